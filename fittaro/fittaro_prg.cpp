#include "fittaro/fittaro_prg.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/compressori.h"
#include "fittaro/immissione_dati.h"
#include "fittaro/vedo_testi.h"
#include "platform/windows/applicazione.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/browser_unit.h"

#include <memory>

namespace fittaro_prg {

namespace {

// The windows the modules keep go before the application object does.
struct FinestreDeiModuli {
    ~FinestreDeiModuli() {
        vedo_testi::libera_AboutBox();
        Grafgen::libera_form8();
        immissione_dati::libera_griglia_input();
        compressori::libera_griglia_input2();
    }
};

} // namespace

int avvio_fittaro(int argc, char** argv) {
    platform::TApplicazione applicazione(argc, argv);
    platform::titolo_applicazione = "fittaro";
    browser_unit::pagina_guida = "fittaro.htm";

    REGR_pas::TForm2 form2; // the main window
    REGR_pas::Form2 = &form2;
    FinestreDeiModuli finestre;
    compressori::crea_griglia_input2();
    immissione_dati::crea_griglia_input();
    Grafgen::crea_form8();
    vedo_testi::crea_AboutBox();
    // Created as the program always did; mostra_guida shows a new viewer for each request.
    auto browser = std::make_unique<browser_unit::Tmiobrowser>();
    browser_unit::miobrowser = browser.get();

    return applicazione.Run(form2);
}

} // namespace fittaro_prg
