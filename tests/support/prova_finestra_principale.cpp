/*
 * Creates the report and graph windows once per suite and frees them at the end, resetting the
 * screen size. Before each test, it sets a 1024×768 screen, resets the data set, runs the main
 * form's start-up and clears the recorded answers. leggi_nell_immissione registers work for the
 * next modal window before pressing the button that opens it.
 */
#include "tests/support/prova_finestra_principale.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/immissione_dati.h"
#include "fittaro/vedo_testi.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "tests/support/finestre.h"
#include "tests/support/regressione.h"

namespace supporto {

void ProvaFinestraPrincipale::SetUpTestSuite()
{
    azzera_regressione();
    vedo_testi::crea_AboutBox();
    Grafgen::crea_form8();
}

void ProvaFinestraPrincipale::TearDownTestSuite()
{
    vedo_testi::libera_AboutBox();
    Grafgen::libera_form8();
    platform::ImpostaSchermo(0, 0);
}

void ProvaFinestraPrincipale::SetUp()
{
    platform::ImpostaSchermo(1024, 768);
    f = &azzera_regressione();
    f->INIZIAFORM();
    // Cleared after INIZIAFORM, so boxes shown during start-up are not counted by the test.
    platform::Risposte::azzera();
}

void ProvaFinestraPrincipale::leggi_nell_immissione(const std::vector<std::string>& file,
                                                    const std::function<void(QWidget&)>& poi) {
    // Registered before the click that opens the entry window; file and poi are captured by value.
    finestre::alla_prossima_modale([file, poi](QWidget& w) {
        for (const std::string& nome : file) {
            // Each name is set as the answer before the read button is pressed, one read per file,
            // in order.
            platform::Risposte::file(nome);
            immissione_dati::griglia_input->BitBtn2->Click(); // "lettura punti ..."
        }
        if (poi)
            poi(w);
    });
    f->SpeedButton4->Click(); // "&Immissione dati"
}

} // namespace supporto
