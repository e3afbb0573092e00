// The main window's commands: picture, calibration, points, zoom, insert/delete, graphs,
// help and exit. The work is done by the digitising core (nucleo.h) and the graphs
// (grafici.h); the handlers check, prompt and dispatch.
#include "kurvex/Scattro.h"

#include "kurvex/ingrandimento.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "shared/browser_unit.h"

namespace Scattro {

bool scarta_punti_non_salvati() {
    return !punti_non_salvati ||
           platform::ChiediSiNo("Ci sono punti non salvati: vuoi scartarli?");
}

void TForm1::caricabmp() {
    if (!scarta_punti_non_salvati())
        return;
    if (!OpenDialog1.Execute())
        return;
    carica_immagine(OpenDialog1.FileName);
    azzera_punti();
}

void TForm1::azzera() {
    if (nome_immagine.empty()) {
        platform::ShowMessage("non hai caricato nessuna immagine!");
        return;
    }
    modo_clic = modo_limiti;
    numero_clic_limiti = 0;
    // The markers of the calibration being replaced go; the points' stay.
    ridisegna_marcatori();
    scrivi_stato("clicca sul piano:" + nome_asse_x + " " + nome_asse_y +
                 " in basso a sinistra per fissare il punto del grafico con " + nome_asse_x +
                 " ed " + nome_asse_y + " minimo");
}

void TForm1::carica_punti() {
    const int p = piani_in_uso();
    if (p >= 1 && !piano_calibrato(piano_xy)) {
        platform::ShowMessage("devi prima fissare i limiti nel piano x,y!");
        return;
    }
    if (p >= 2 && !piano_calibrato(piano_xz)) {
        platform::ShowMessage("devi prima fissare i limiti nel piano x,z!");
        return;
    }
    if (p == 3 && !piano_calibrato(piano_xw)) {
        platform::ShowMessage("devi prima fissare i limiti nel piano x,w!");
        return;
    }
    modo_clic = modo_piano_xy;
    ridisegna_marcatori();
    const std::string& x = nome_asse_x;
    if (p == 1)
        scrivi_stato("clicca sul piano:" + x + " " + nome_asse_y);
    else if (p == 2)
        scrivi_stato("clicca sui piani:" + x + " " + nome_asse_y + " e sul piano:" + x + " " +
                     nome_asse_z);
    else if (p == 3)
        scrivi_stato("clicca sul piano:" + x + " " + nome_asse_y + " e sul piano: " + x + " " +
                     nome_asse_z + " e sul piano:" + x + " " + nome_asse_w);
}

void TForm1::clicco_punto(int X, int Y) {
    scrivi_diagnostica();
    const auto x = static_cast<std::uint16_t>(X);
    const auto y = static_cast<std::uint16_t>(Y);
    Caption("X=" + platform::intero(x, 4) + " y=" + platform::intero(y, 4));
    applica_clic(x, y);
}

void TForm1::nuovacurva() {
    ingrandisci(*Image1, fattore_zoom_piu);
}

void TForm1::BitBtn8Click() {
    ingrandisci(*Image1, fattore_zoom_meno);
}

void TForm1::BitBtn13Click() {
    modo_clic = modo_clic == modo_cancello ? modo_inserisco : modo_cancello;
    const bool cancello = modo_clic == modo_cancello;
    BitBtn13->Caption(cancello ? "cancello" : "inserisco");
    // From the program's folder, wherever it was started from; a missing picture ends here
    // with the loader's message.
    BitBtn13->GlyphLoadFromFile(cartella_programma + (cancello ? "clear.bmp" : "insert.bmp"));
}

void TForm1::BitBtn10Click() {
    mostra_grafico_piano(piano_xy);
}
void TForm1::BitBtn11Click() {
    mostra_grafico_piano(piano_xz);
}
void TForm1::BitBtn12Click() {
    mostra_grafico_piano(piano_xw);
}

void TForm1::BitBtn15Click() {
    browser_unit::mostra_guida("");
}

// Closing asks first about unsaved points (OnClose).
void TForm1::vaialcalcolo() {
    Close();
}

} // namespace Scattro
