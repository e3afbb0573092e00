/*
 * Lays out one block per plane in use and fills each one in the workbook. The layout is computed
 * once and up front by disposizione_blocchi. Each block's writer then runs the fit through
 * interpola_piano, which leaves its result in Scattro's shared state (coefficienti, or costante_a
 * and costante_b). The block's writer reads that state back right away, before the next plane's
 * fit overwrites it. blocco_errori closes each block by evaluating the fitted curve, or nothing
 * when the fit failed, at every stored point.
 */
#include "kurvex/esporta_piani.h"

#include "kurvex/Scattro.h"
#include "kurvex/grafici.h"
#include "kurvex/piani.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "platform/workbooks/excel.h"
#include "platform/workbooks/excel_celle.h"

#include <algorithm>
#include <cmath>

namespace Finestra {

namespace {

using platform::data_ora;
using platform::scrivi_cella;
using platform::scrivi_cella_coefficiente;

// The pitch of the usual block starts: plane n starts at 2 + 30·n, so rows 2, 32 and 62.
constexpr int passo_blocchi = 30;
// For a fit of degree below 7, the formula still names coefficient cells up to base + 8. The cells
// beyond the fit's degree are never written and count as zero in the sheet's arithmetic.
constexpr int termini_formula = 7; // the check formula has x^0 to x^7 at least

// A number whole: as w characters with d decimals write it when they write it exactly,
// else its shortest text that reads back the same; what is no number leaves the cell empty.
void scrivi_cella_fedele(platform::Excel& xl, int riga, int colonna, double v, int w, int d) {
    if (std::isfinite(v))
        scrivi_cella(xl, riga, colonna, platform::reale_fedele(v, w, d));
}

std::string riga(int r) {
    return std::to_string(r);
}

// The polynomial at the x of row base + 1 from the coefficients below the base row; the
// x-w plane's formula names that cell in capitals.
std::string formula_polinomio(const Tblocco& b, int grado) {
    // Example: with base 2 the x is d3 and the coefficients are $B$3, $B$4 and so on, one row per
    // power. This matches the rows where blocco_polinomio writes the terms.
    const std::string x = (b.piano == Scattro::piano_xw ? "D" : "d") + riga(b.base + 1);
    const auto c = [&](int k) { return "$B$" + riga(b.base + 1 + k); };
    std::string f = "=" + c(0) + "+" + c(1) + "*" + x + "+" + c(2) + "*" + x + "*" + x;
    for (int k = 3; k <= std::max(termini_formula, grado); ++k)
        f += "+" + c(k) + "*" + x + "^" + std::to_string(k);
    return f;
}

std::string formula_potenza(const Tblocco& b) {
    const std::string r = riga(b.base + 1);
    // a·x^b, with a in A and b in B of the row below the base, the same cells where blocco_potenza
    // writes the constants.
    return "=$A$" + r + "*d" + r + "^$B$" + r;
}

// D b, E b: the axis names; D b+1: the first point's x, when there is one.
void nomi_e_prima_ascissa(platform::Excel& xl, const Tblocco& b, const Scattro::Piano& q) {
    scrivi_cella(xl, b.base, 4, Scattro::nome_asse_x);
    scrivi_cella(xl, b.base, 5, q.nome);
    if (q.conta() >= 1)
        scrivi_cella_fedele(xl, b.base + 1, 4, q.ascisse[1], 10, 3);
}

} // namespace

std::vector<Tblocco> disposizione_blocchi() {
    namespace S = Scattro;
    // At least the x-y block is laid out, even when no plane is in use.
    const int piani = std::max(1, S::piani_in_uso());
    std::vector<Tblocco> blocchi;
    int ultima = 0;
    for (int n = S::piano_xy; n < S::piano_xy + piani; ++n) {
        const S::Piano q = S::piano(static_cast<std::uint16_t>(n));
        Tblocco b;
        b.piano = static_cast<std::uint16_t>(n);
        const int solita = 2 + passo_blocchi * (n - S::piano_xy);
        // Example: x-y with degree 3 and 20 points has base 2, header max(12, 7) = 12, first point
        // 16 and last row 35. The usual start of x-z is 32, but 35 ≥ 32, so x-z moves to 37.
        b.base = ultima >= solita ? ultima + 2 : solita; // one empty row ends the points above
        int coefficienti = b.base + 1;
        if (q.interpolazione == S::interpolazione_pol && q.grado <= S::grado_massimo)
            coefficienti = b.base + 1 + q.grado;
        b.intestazione = std::max(b.base + 10, coefficienti + 1);
        b.prima_riga = b.intestazione + 4;
        // A plane without points ends at its header row.
        b.ultima_riga = q.conta() > 0 ? b.prima_riga + q.conta() - 1 : b.intestazione;
        ultima = b.ultima_riga;
        blocchi.push_back(b);
    }
    return blocchi;
}

bool blocco_polinomio(platform::Excel& xl, const Tblocco& b) {
    namespace S = Scattro;
    const S::Piano q = S::piano(b.piano);
    // The degree is set before the fit, which takes it from this shared value, not from the plane.
    S::grado_valutazione = q.grado;
    const bool fatto = S::interpola_piano(b.piano, S::interpolazione_pol);
    scrivi_cella(xl, b.base, 1, "grado");
    scrivi_cella(xl, b.base, 2, "termine");
    // A degree above grado_massimo writes no term rows. The formula is then still written if the
    // fit succeeds.
    if (q.grado <= S::grado_massimo) {
        for (int k = 0; k <= q.grado; ++k) {
            scrivi_cella(xl, b.base + 1 + k, 1, platform::intero(k, 5));
            if (fatto)
                scrivi_cella_coefficiente(xl, b.base + 1 + k, 2,
                                          S::coefficienti[static_cast<std::size_t>(k)]);
        }
    }
    nomi_e_prima_ascissa(xl, b, q);
    if (fatto)
        scrivi_cella(xl, b.base + 1, 5, formula_polinomio(b, q.grado));
    // A null curve leaves the fitted, difference and percent columns empty, but the x and value
    // columns are still filled.
    blocco_errori(xl, b, fatto ? S::curva_polinomio : nullptr);
    return fatto;
}

bool blocco_potenza(platform::Excel& xl, const Tblocco& b) {
    namespace S = Scattro;
    const S::Piano q = S::piano(b.piano);
    const bool fatto = S::interpola_piano(b.piano, S::interpolazione_pot);
    scrivi_cella(xl, b.base, 1, "costante a");
    scrivi_cella(xl, b.base, 2, "costante b");
    if (fatto) {
        scrivi_cella_coefficiente(xl, b.base + 1, 1, S::costante_a);
        scrivi_cella_coefficiente(xl, b.base + 1, 2, S::costante_b);
    }
    nomi_e_prima_ascissa(xl, b, q);
    if (fatto)
        scrivi_cella(xl, b.base + 1, 5, formula_potenza(b));
    blocco_errori(xl, b, fatto ? S::curva_potenza : nullptr);
    return fatto;
}

// A value of 0 has no percent error: its cell stays empty.
void blocco_errori(platform::Excel& xl, const Tblocco& b, Tfunzione_modello curva) {
    const Scattro::Piano q = Scattro::piano(b.piano);
    const int h = b.intestazione;
    scrivi_cella(xl, h, 1, Scattro::nome_asse_x);
    scrivi_cella(xl, h, 2, q.nome);
    scrivi_cella(xl, h, 3, q.nome + " interpolato");
    scrivi_cella(xl, h, 4, "differenza");
    scrivi_cella(xl, h, 5, "errore %");
    for (int k = 1; k <= q.conta(); ++k) {
        const int r = b.prima_riga + k - 1;
        const double x = q.ascisse[k];
        const double v = q.valori[k];
        scrivi_cella_fedele(xl, r, 1, x, 7, 3);
        scrivi_cella_fedele(xl, r, 2, v, 7, 3);
        // Without a fit, only x and the stored value are written for the point.
        if (!curva)
            continue;
        const double f = curva(x);
        scrivi_cella_fedele(xl, r, 3, f, 7, 3);
        scrivi_cella_fedele(xl, r, 4, f - v, 7, 3);
        if (v != 0)
            scrivi_cella_fedele(xl, r, 5, (f - v) * 100 / v, 7, 3);
    }
}

void esporta_piani_excel(const std::string& nome) {
    namespace S = Scattro;
    const std::vector<Tblocco> blocchi = disposizione_blocchi();
    platform::Excel xl;
    xl.Workbooks().Add(-4167);
    xl.ActiveSheet().Name = "foglio1";
    xl.Workbooks(1).WorkSheets(1).Name = "FOGLIO1";
    xl.Selection().ColumnWidth = 16;
    scrivi_cella(xl, 1, 1, "Oggi:" + data_ora());
    std::string righe = "righe di inizio dei punti per fittaro:";
    for (const Tblocco& b : blocchi) {
        const S::Piano q = S::piano(b.piano);
        const bool fatto = q.interpolazione == S::interpolazione_pol ? blocco_polinomio(xl, b)
                                                                     : blocco_potenza(xl, b);
        // The x-y block is always first, so the list reads like "...: x y 16, x z 51".
        righe += (b.piano == S::piano_xy ? " " : ", ") + S::nome_asse_x + " " + q.nome + " " +
                 riga(b.prima_riga) + (fatto ? "" : " (senza interpolazione)");
    }
    xl.Visible = false;
    xl.ActiveWorkBook().SaveAs(nome);
    // The status and the message follow only a save that returned.
    S::scrivi_stato(righe);
    platform::ShowMessage("salvato il file EXCEL :" + nome);
    xl.DisplayAlerts = false;
    xl.Quit();
}

} // namespace Finestra

namespace Scattro {

void TForm1::BitBtn14Click() {
    // The filter is set again on every press, before the dialog opens.
    SaveDialog1.Filter = "*.xls|*.xls";
    if (SaveDialog1.Execute())
        Finestra::esporta_piani_excel(SaveDialog1.FileName);
}

} // namespace Scattro
