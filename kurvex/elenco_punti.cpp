// The point list of the parameters dialog and its printed report: in a fixed-pitch font
// the values line up under the axis names of their plane.
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "kurvex/percorso_corto.h"
#include "kurvex/piani.h"
#include "kurvex/varianti.h"
#include "platform/numeri.h"
#include "platform/printer.h"
#include "platform/testo_ricco.h"
#include "shared/WGEN.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int caratteri_riga = 80;

// The name padded with blanks, or cut, to exactly n characters.
std::string a_misura(const std::string& nome, int n, int spazi) {
    return WGEN::tronca_stringa(nome + std::string(static_cast<std::size_t>(spazi), ' '), n);
}

std::string n8(const std::string& nome) {
    return a_misura(nome, 8, 12);
}

// A value in its column of 8: as campo writes it when that text keeps the value, else the
// value whole after one blank, the column then wider.
std::string colonna_valore(double v) {
    const std::string s = platform::campo(v, 8, 3);
    double letto = 0;
    if (!std::isfinite(v) || (platform::prova_numero(s, letto) && letto == v))
        return s;
    return " " + platform::reale_fedele(v, 7, 3);
}

} // namespace

namespace Scattro {

void elenca_punti() {
    if (!Finestra::BtnRightDlg)
        return;
    platform::TRichEdit& elenco = *Finestra::BtnRightDlg->RichEdit1;
    const Piano piani[] = {piano(piano_xy), piano(piano_xz), piano(piano_xw)};
    const int in_uso = piani_in_uso();
    int righe = 0;
    for (const Piano& q : piani)
        righe = std::max(righe, q.conta());

    elenco.FontName("COURIER NEW");
    elenco.FontSize(14);
    elenco.Lines().Clear();

    std::string testa;
    for (int p = 0; p < in_uso; ++p) {
        const std::string parte = p == 0 ? "punti piano " : " piano ";
        testa = WGEN::tronca_stringa(testa + parte + nome_asse_x + " " + piani[p].nome + " =" +
                                         platform::intero(piani[p].punti, 3),
                                     caratteri_riga);
    }
    elenco.Lines().Add(testa);
    if (in_uso >= 1) {
        std::string colonne = "punto.....";
        for (int p = 0; p < in_uso; ++p)
            colonne += (p == 0 ? "" : " ") + n8(nome_asse_x) + n8(piani[p].nome);
        elenco.Lines().Add(colonne);
    }
    // Every stored point is listed, also those of planes the choice does not use.
    for (int i = 1; i <= righe; ++i) {
        std::string riga = "   " + platform::intero(i, 3) + "    ";
        for (const Piano& q : piani) {
            if (i <= q.conta())
                riga += colonna_valore(q.ascisse[i]) + colonna_valore(q.valori[i]);
            else
                riga += std::string(16, ' ');
        }
        elenco.Lines().Add(riga);
    }
}

} // namespace Scattro

namespace Finestra {

void aggiungi_riga_elenco(const std::string& riga) {
    if (BtnRightDlg)
        BtnRightDlg->RichEdit1->Lines().Add(WGEN::tronca_stringa(riga, caratteri_riga));
}

void riga_limiti(std::uint16_t asse, double minimo, double massimo) {
    const std::string* nomi[] = {&Scattro::nome_asse_x, &Scattro::nome_asse_y,
                                 &Scattro::nome_asse_z, &Scattro::nome_asse_w};
    if (asse < 1 || asse > 4)
        return;
    const std::string nome = a_misura(*nomi[asse - 1], 10, 10);
    const std::string basso = "minimo valore  " + nome + " " + platform::reale_fedele(minimo, 7, 3);
    const std::string alto = "massimo valore " + nome + " " + platform::reale_fedele(massimo, 7, 3);
    // Values written whole can make the pair longer than a line: then one line each.
    const std::string riga = basso + " " + alto;
    if (WGEN::numero_caratteri(riga) <= caratteri_riga) {
        aggiungi_riga_elenco(riga);
    } else {
        aggiungi_riga_elenco(basso);
        aggiungi_riga_elenco(alto);
    }
}

void stampa_elenco() {
    if (BtnRightDlg)
        BtnRightDlg->RichEdit1->Print("");
}

// Each press prints the list as it is now, with the picture and the limits once; the lines
// added stay in the list on the screen until it is next rebuilt. Without a printer the
// status line names the file written.
void TBtnRightDlg::BitBtn1Click() {
    namespace S = Scattro;
    S::elenca_punti();
    const std::string testa = "immagine=";
    aggiungi_riga_elenco(testa +
                         S::percorso_accorciato(S::nome_immagine, [&](const std::string& p) {
                             return WGEN::numero_caratteri(testa + p) <= caratteri_riga;
                         }));
    riga_limiti(1, S::valore_minimo_x, S::valore_massimo_x);
    riga_limiti(2, S::valore_minimo_y, S::valore_massimo_y);
    riga_limiti(3, S::valore_minimo_z, S::valore_massimo_z);
    riga_limiti(4, S::valore_minimo_w, S::valore_massimo_w);
    stampa_elenco();
    // A print that went to the printer leaves no file's name.
    if (!platform::UltimoFileStampa().empty())
        S::scrivi_stato(platform::AvvisoFileStampa());
}

} // namespace Finestra
