#include "kurvex/kurvex_prg.h"

#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/applicazione.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/Wgraf1g.h"
#include "shared/browser_unit.h"

#include <memory>

namespace kurvex_prg {

namespace {

// The graph window that its module keeps goes before the application object does.
struct FinestraDelGrafico {
    FinestraDelGrafico() { Grafgen::crea_form8(); }
    ~FinestraDelGrafico() { Grafgen::libera_form8(); }
    FinestraDelGrafico(const FinestraDelGrafico&) = delete;
    FinestraDelGrafico& operator=(const FinestraDelGrafico&) = delete;
};

} // namespace

int avvio_kurvex(int argc, char** argv) {
    platform::TApplicazione applicazione(argc, argv);
    platform::titolo_applicazione = "kurvex";
    // Where the digitiser's copy of the shared modules differs from the regression program's.
    browser_unit::pagina_guida = "istruzioni.htm";
    Wgraf1g::margine_y_schermo = platform::frazione(platform::Screen.Height(), 0.05);
    Grafgen::pulsanti_in_proporzione = true;

    Scattro::TForm1 form1; // the main window
    Finestra::TBtnRightDlg btn_right_dlg;
    const FinestraDelGrafico form8;
    // Created as the program always did; mostra_guida shows a new viewer for each request.
    auto browser = std::make_unique<browser_unit::Tmiobrowser>();
    browser_unit::miobrowser = browser.get();

    return applicazione.Run(form1);
}

} // namespace kurvex_prg
