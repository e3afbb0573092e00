/*
 * Writes the results workbook. ricorda_calcolo copies the engine's globals into ultimo_calcolo
 * when a calculation ends, and esporta_excel later writes one sheet from such a record, choosing
 * polynomial, power-law or surface layout by its kind. The sheet writers share a Tesportazione.
 * While the model function fills the table, ModelloDelCalcolo swaps the record's degree and
 * coefficients into dati_regressione.
 */
#include "fittaro/esporta_excel.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/motore.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "platform/workbooks/excel.h"
#include "platform/workbooks/excel_celle.h"
#include "shared/matem2.h"

#include <algorithm>

namespace REGR_pas {

// Each call to ricorda_calcolo replaces the whole record.
std::optional<Tcalcolo_excel> ultimo_calcolo;

void ricorda_calcolo() {
    Tcalcolo_excel c;
    c.tipo = tipo_corrente;
    c.grado = grado_corrente;
    c.coeff = dati_regressione.coeff;
    c.coeff_polinomio = coeff_polinomio;
    c.modello = modello;
    // For other kinds the copy stays empty, and the surface writer falls back to evaluating the
    // polynomial.
    if (tipo_corrente == tipo_superficie)
        c.forma_superficie = forma_superficie;
    ultimo_calcolo = c;
}

namespace {

using platform::data_ora;
using platform::scrivi_cella;
using platform::scrivi_cella_coefficiente;

const char* const intestazioni_tabella[5] = {"X", "Y", "Y int", "differenza", "errore %"};

// Every number at its full value, which the sheet takes as a number.
void scrivi_valore(platform::Excel& xl, int riga, int colonna, double v) {
    // A thin wrapper, so that every value in the sheets goes through the same full-precision
    // writer.
    scrivi_cella_coefficiente(xl, riga, colonna, v);
}

// The models read their degree and coefficients from dati_regressione when called: for
// the table they see the calculation's, and the data set gets its own back afterwards.
class ModelloDelCalcolo {
public:
    // Saves the data set's degree and coefficients, then puts the calculation's in their place.
    // The destructor restores them, also when a write throws; copying is deleted so that the
    // restore happens once.
    explicit ModelloDelCalcolo(const Tcalcolo_excel& c)
        : grado_(dati_regressione.grado), coeff_(dati_regressione.coeff) {
        dati_regressione.grado = static_cast<std::uint8_t>(c.grado);
        dati_regressione.coeff = c.coeff;
    }
    ~ModelloDelCalcolo() {
        dati_regressione.grado = grado_;
        dati_regressione.coeff = coeff_;
    }
    ModelloDelCalcolo(const ModelloDelCalcolo&) = delete;
    ModelloDelCalcolo& operator=(const ModelloDelCalcolo&) = delete;

private:
    std::uint8_t grado_;
    Tarray<double, 1, 10> coeff_;
};

// The point table of the polynomial and power-law sheets from row prima on, column by
// column: X, Y, f(X), Y - f(X), (f(X) - Y) x 100 / Y (empty for Y = 0).
void tabella_punti(Tesportazione& e, int prima) {
    // Headings go on row prima - 1. With prima 14, point 1 is on row 14 and point n on row 13 + n.
    platform::Excel& xl = e.excel;
    for (int c = 0; c < 5; ++c)
        scrivi_cella(xl, prima - 1, c + 1, intestazioni_tabella[c]);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, prima + p - 1, 1, valori_x[p]);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, prima + p - 1, 2, valori_y[p]);
    const Tfunzione_modello f = e.calcolo.modello;
    // X and Y are written even without a fit; the three fitted columns need both a calculation and
    // a model.
    if (!e.calcolato || f == nullptr)
        return;
    const ModelloDelCalcolo modello_del_calcolo(e.calcolo);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, prima + p - 1, 3, f(valori_x[p]));
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, prima + p - 1, 4, valori_y[p] - f(valori_x[p]));
    for (int p = 1; p <= e.n; ++p) {
        const double y = valori_y[p];
        // With Y = 0 the cell stays empty and no division happens. Y = 4 with f(X) = 5 gives 25.
        if (y != 0)
            scrivi_valore(xl, prima + p - 1, 5, (f(valori_x[p]) - y) * 100 / y);
    }
}

// The check of the polynomial sheet: the polynomial at D3 up to the power 7, and up to
// the degree fitted above that (B3..B12 hold ten coefficients).
std::string formula_polinomio(int grado) {
    // The fixed part covers B3..B10, terms 0 to 7. Cells past the degree hold "0", so those terms
    // add nothing.
    std::string f = "=$B$3+$B$4*d3+$B$5*d3*d3+$B$6*d3^3+$B$7*d3^4+$B$8*d3^5+$B$9*d3^6+$B$10*d3^7";
    // Degree 9 adds B11*d3^8 and B12*d3^9; degree 7 or lower adds nothing. The min stops at B12,
    // the last coefficient cell.
    for (int k = 8; k <= std::min(grado, 9); ++k)
        f += "+$B$" + std::to_string(k + 3) + "*d3^" + std::to_string(k);
    return f;
}

} // namespace

void foglio_polinomio(Tesportazione& e) {
    platform::Excel& xl = e.excel;
    const Tcalcolo_excel& c = e.calcolo;
    scrivi_cella(xl, 1, 1, "Oggi:" + data_ora());
    scrivi_cella(xl, 2, 1, "progr");
    scrivi_cella(xl, 2, 2, "termine");
    for (int k = 1; k <= 10; ++k) {
        scrivi_cella(xl, 2 + k, 1, platform::intero(k, 5));
        if (!e.calcolato)
            continue;
        // Degree 2 fills B3..B5 with coefficients and writes "0" into B6..B12.
        if (k <= c.grado + 1)
            scrivi_cella_coefficiente(xl, 2 + k, 2, c.coeff_polinomio[k]);
        else
            scrivi_cella(xl, 2 + k, 2, "0");
    }
    scrivi_cella(xl, 2, 4, "x");
    scrivi_cella(xl, 2, 5, "y");
    // The check formula evaluates at D3, which holds point 5's X.
    scrivi_valore(xl, 3, 4, valori_x[5]);
    if (e.calcolato)
        scrivi_cella(xl, 3, 5, formula_polinomio(c.grado));
    // Starts at 14 so the headings on row 13 fall just below the ten coefficient rows, which end
    // at row 12.
    tabella_punti(e, 14);
}

void foglio_potenza(Tesportazione& e) {
    platform::Excel& xl = e.excel;
    const Tcalcolo_excel& c = e.calcolo;
    scrivi_cella(xl, 1, 1, data_ora());
    scrivi_cella(xl, 2, 1, "termine A");
    scrivi_cella(xl, 2, 2, "termine B");
    scrivi_cella(xl, 1, 3, "verifica valore x");
    if (e.calcolato) {
        scrivi_cella_coefficiente(xl, 3, 1, c.coeff[1]);
        scrivi_cella_coefficiente(xl, 3, 2, c.coeff[2]);
    }
    scrivi_cella(xl, 2, 4, "x");
    scrivi_cella(xl, 2, 5, "y");
    scrivi_valore(xl, 3, 4, valori_x[1]);
    // A3 * D3^B3: the power law evaluated at point 1's X.
    if (e.calcolato)
        scrivi_cella(xl, 3, 5, "=$A$3*d3^$B$3");
    tabella_punti(e, 6);
}

void foglio_superficie(Tesportazione& e) {
    platform::Excel& xl = e.excel;
    const Tcalcolo_excel& c = e.calcolo;
    const char* const intestazioni[5] = {"X", "Y", "Z", "Z int", "errore %"};
    for (int k = 0; k < 5; ++k)
        scrivi_cella(xl, 1, k + 1, intestazioni[k]);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, p + 1, 1, valori_x[p]);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, p + 1, 2, valori_y[p]);
    for (int p = 1; p <= e.n; ++p)
        scrivi_valore(xl, p + 1, 3, valori_z[p]);
    if (e.calcolato) {
        // The fit's own values where its centred form is known, as in the report.
        const auto zint = [&c](int p) {
            // Evaluates the centred form that was solved when it was recorded; otherwise the
            // polynomial of the given degree.
            return c.forma_superficie ? c.forma_superficie->valuta(valori_x[p], valori_y[p])
                                      : matem2::valuta_superficie(c.grado, c.coeff_polinomio,
                                                                  valori_x[p], valori_y[p]);
        };
        for (int p = 1; p <= e.n; ++p)
            scrivi_valore(xl, p + 1, 4, zint(p));
        for (int p = 1; p <= e.n; ++p) {
            const double z = valori_z[p];
            if (z != 0)
                scrivi_valore(xl, p + 1, 5, (zint(p) - z) * 100 / z);
        }
    }
    scrivi_cella(xl, 3, 8, "termine");
    if (!e.calcolato)
        return;
    // One row per term of the degree, from row 5 down in columns H and I.
    for (int k = 1; k <= matem2::termini_superficie_grado(c.grado); ++k) {
        scrivi_cella(xl, k + 4, 8, platform::intero(k, 5));
        scrivi_cella_coefficiente(xl, k + 4, 9, c.coeff_polinomio[k]);
    }
}

void esporta_excel(const std::string& nome, std::uint16_t n,
                   const std::optional<Tcalcolo_excel>& calcolo) {
    // Without a record, the kind and degree come from the current globals, and calcolato is false,
    // so no coefficients or fitted columns are written.
    Tcalcolo_excel c;
    if (calcolo) {
        c = *calcolo;
    } else {
        c.tipo = dati_regressione.tipo;
        c.grado = grado_corrente;
    }

    platform::Excel xl;
    // Caps the table at 200 points.
    Tesportazione e{xl, std::min<int>(n, max_punti), c, calcolo.has_value()};
    xl.Workbooks().Add(-4167);
    xl.ActiveSheet().Name = "foglio1";
    xl.Workbooks(1).WorkSheets(1).Name = "FOGLIO1";
    xl.Selection().ColumnWidth = 16;
    // Any other kind leaves the sheet empty but still saves it.
    switch (c.tipo) {
    case tipo_polinomio:
        foglio_polinomio(e);
        break;
    case tipo_potenza:
        foglio_potenza(e);
        break;
    case tipo_superficie:
        foglio_superficie(e);
        break;
    default:
        break;
    }
    xl.Visible = false;
    // A failing save throws here, so the message below is never shown.
    xl.ActiveWorkBook().SaveAs(nome);
    platform::ShowMessage("salvato il file EXCEL :" + nome);
    xl.DisplayAlerts = false;
    xl.Quit();
}

void esporta_excel(const std::string& nome, std::uint16_t n) {
    // A recorded calculation is used as it is. With no record and no model, the empty record gives
    // a sheet of points alone.
    if (ultimo_calcolo || modello == nullptr) {
        esporta_excel(nome, n, ultimo_calcolo);
        return;
    }
    // A model without a recorded calculation: the engine's variables as they stand.
    Tcalcolo_excel c;
    c.tipo = dati_regressione.tipo;
    c.grado = grado_corrente;
    c.coeff = dati_regressione.coeff;
    c.coeff_polinomio = coeff_polinomio;
    c.modello = modello;
    esporta_excel(nome, n, c);
}

} // namespace REGR_pas
