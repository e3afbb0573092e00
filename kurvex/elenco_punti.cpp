// The point list of the parameters dialog and its printed report: in a fixed-pitch font
// the values line up under the axis names of their plane.
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "kurvex/percorso_corto.h"
#include "kurvex/piani.h"
#include "kurvex/varianti.h"
#include "platform/numbers/numeri.h"
#include "platform/rich_text/testo_ricco.h"
#include "shared/WGEN.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int caratteri_riga = 80;
// An A4 page within its margins of 5 mm holds 66 characters of the list's font.
constexpr int caratteri_pagina = 66;
constexpr int cifre_nome = 8;

// The name padded with blanks, or cut, to exactly n characters.
std::string a_misura(const std::string& nome, int n, int spazi) {
    return WGEN::tronca_stringa(nome + std::string(static_cast<std::size_t>(spazi), ' '), n);
}

std::size_t caratteri(const std::string& s) {
    return WGEN::numero_caratteri(s);
}

// s right-aligned in n characters.
std::string a_destra(const std::string& s, std::size_t n) {
    const std::size_t c = caratteri(s);
    return c >= n ? s : std::string(n - c, ' ') + s;
}

// The decimals that tell apart two values a tenth of a picture pixel apart on an axis
// calibrated from (p_min, v_min) to (p_max, v_max); -1 when the calibration maps nothing.
int decimali_asse(double v_min, double v_max, double p_min, double p_max) {
    const double passo = std::fabs((v_max - v_min) / (p_max - p_min)) / 10;
    if (!std::isfinite(passo) || !(passo > 0))
        return -1;
    int d = 0;
    while (d < 20 && std::pow(10.0, -d) > passo)
        ++d;
    return d;
}

// A value with those decimals; without them, with 3 decimals where they write it exactly,
// else as it is kept.
std::string testo_valore(double v, int decimali) {
    return decimali < 0 ? platform::reale_fedele_fisso(v, 0, 3) : platform::reale(v, 0, decimali);
}

// One column of the list: its head (empty for a plane the choice does not use), the text
// of each row that has a point, and its width.
struct Colonna {
    std::string nome;
    std::vector<std::string> celle;
    std::size_t larghezza = 0;
};

Colonna colonna(const std::string& nome, const Tvettore_dati& valori, int punti, int decimali) {
    Colonna c{WGEN::tronca_stringa(nome, cifre_nome), {}, 0};
    c.larghezza = caratteri(c.nome);
    for (int i = 1; i <= punti; ++i) {
        c.celle.push_back(testo_valore(valori[i], decimali));
        c.larghezza = std::max(c.larghezza, caratteri(c.celle.back()));
    }
    return c;
}

// The characters that a line of the list can hold on the screen and on the page, within
// caratteri_riga; a scroll bar is counted as shown.
int caratteri_in_riga(const platform::TRichEdit& elenco) {
    const QFontMetricsF m(elenco.document()->defaultFont());
    const double spazio =
        elenco.contentsRect().width() -
        elenco.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &elenco) -
        2 * elenco.document()->documentMargin();
    const int sullo_schermo = static_cast<int>(spazio / m.horizontalAdvance(QLatin1Char('0')));
    return std::max(1, std::min({caratteri_riga, caratteri_pagina, sullo_schermo}));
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

    // Every stored point is listed, also those of planes the choice does not use; a plane
    // with fewer points leaves its columns blank.
    const int decimali_x =
        decimali_asse(valore_minimo_x, valore_massimo_x, pixel_minimo_x, pixel_massimo_x);
    std::vector<Colonna> colonne;
    for (int p = 0; p < 3; ++p) {
        const Piano& q = piani[p];
        const bool nominato = p < in_uso;
        colonne.push_back(colonna(nominato ? nome_asse_x : "", q.ascisse, q.conta(), decimali_x));
        colonne.push_back(colonna(
            nominato ? q.nome : "", q.valori, q.conta(),
            decimali_asse(q.valore_minimo, q.valore_massimo, q.pixel_minimo, q.pixel_massimo)));
    }
    if (in_uso >= 1) {
        std::string nomi = "punto.....";
        for (std::size_t k = 0; k < static_cast<std::size_t>(2 * in_uso); ++k)
            nomi += " " + a_destra(colonne[k].nome, colonne[k].larghezza);
        elenco.Lines().Add(nomi);
    }
    for (int i = 1; i <= righe; ++i) {
        std::string riga = "   " + platform::intero(i, 3) + "    ";
        for (const Colonna& c : colonne)
            if (c.larghezza > 0)
                riga += " " + a_destra(i <= static_cast<int>(c.celle.size())
                                           ? c.celle[static_cast<std::size_t>(i - 1)]
                                           : std::string(),
                                       c.larghezza);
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
    const std::string basso =
        "minimo valore  " + nome + " " + platform::reale_fedele_fisso(minimo, 7, 3);
    const std::string alto =
        "massimo valore " + nome + " " + platform::reale_fedele_fisso(massimo, 7, 3);
    // A pair longer than the list's line, on the screen or on the page: one line each.
    const std::string riga = basso + " " + alto;
    if (!BtnRightDlg ||
        caratteri(riga) <= static_cast<std::size_t>(caratteri_in_riga(*BtnRightDlg->RichEdit1))) {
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
// file written is named at once.
void TBtnRightDlg::BitBtn1Click() {
    namespace S = Scattro;
    S::elenca_punti();
    const std::string testa = "immagine=";
    const std::size_t riga = static_cast<std::size_t>(caratteri_in_riga(*RichEdit1));
    aggiungi_riga_elenco(testa +
                         S::percorso_accorciato(S::nome_immagine, [&](const std::string& p) {
                             return caratteri(testa + p) <= riga;
                         }));
    riga_limiti(1, S::valore_minimo_x, S::valore_massimo_x);
    riga_limiti(2, S::valore_minimo_y, S::valore_massimo_y);
    riga_limiti(3, S::valore_minimo_z, S::valore_massimo_z);
    riga_limiti(4, S::valore_minimo_w, S::valore_massimo_w);
    stampa_elenco();
    S::avvisa_file_stampa();
}

} // namespace Finestra
