/*
 * Tests of the workbook export. Each test fills the grid, runs a fit through `calcola` (which does
 * what "&Calcola" does) and saves through `salva` (data-set file first, then the workbook). It
 * then reads the workbook back, mostly through a Python openpyxl script parsed into `Cartella`,
 * and checks single cells. Tests share the REGR_pas globals: points, coefficients,
 * `npunti_corrente`, `dati_regressione` and `ultimo_calcolo`. `SetUp` and several loops reset
 * these first. A fit is recorded only when `ricorda_calcolo` runs after it.
 */
#include "fittaro/esporta_excel.h"

#include "fittaro/REGR_pas.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/spin_edit.h"
#include "platform/workbooks/excel.h"
#include "shared/matem2.h"
#include "tests/support/python_sistema.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <string>
#include <vector>

using namespace REGR_pas;

namespace {

// The workbook as openpyxl sees it: sheet names, custom widths of the active sheet and
// its cells as [data type, value or formula, cached value].
const char* const lettura_openpyxl = R"(
import sys, json, openpyxl
nome = sys.argv[1]
with open(nome, 'rb') as f:
    wb = openpyxl.load_workbook(f)
with open(nome, 'rb') as f:
    wv = openpyxl.load_workbook(f, data_only=True)
ws = wb.active
out = {"fogli": wb.sheetnames, "celle": {},
       "larghezze": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            out["celle"][c.coordinate] = [c.data_type, c.value, wv[ws.title][c.coordinate].value]
print(json.dumps(out))
)";

// The workbook as the script printed it: `celle` maps A1 coordinates to arrays of [openpyxl data
// type, value or formula text, cached value from the data_only load]. Cells whose value is None
// are left out.
struct Cartella {
    QStringList fogli;
    QJsonObject larghezze;
    QJsonObject celle;

    // True only for cells that hold something, since the script skips empty cells.
    bool c_e(const std::string& a1) const { return celle.contains(QString::fromStdString(a1)); }
    QJsonArray cella(const std::string& a1) const {
        return celle[QString::fromStdString(a1)].toArray();
    }
    // Fails the test unless the cell is of openpyxl's string type "s", then returns its text.
    std::string testo(const std::string& a1) const {
        const QJsonArray c = cella(a1);
        EXPECT_EQ(c[0].toString(), "s") << a1;
        return c[1].toString().toStdString();
    }
    // A number stored as a number, its cached value the same.
    double numero(const std::string& a1) const {
        const QJsonArray c = cella(a1);
        EXPECT_EQ(c[0].toString(), "n") << a1;
        // The value equals the cached value only when the cell holds a literal number rather than
        // a formula. NaN comes back when the value is not a number.
        EXPECT_EQ(c[1], c[2]) << a1;
        return c[1].toDouble(NAN);
    }
    // A cell of type "f"; its value is the formula text with its leading "=".
    std::string formula(const std::string& a1) const {
        const QJsonArray c = cella(a1);
        EXPECT_EQ(c[0].toString(), "f") << a1;
        return c[1].toString().toStdString();
    }
    // The cached result openpyxl found for the cell, NaN when it found none (null).
    double calcolato(const std::string& a1) const { return cella(a1)[2].toDouble(NAN); }
};

Cartella leggi_con_openpyxl(const std::string& nome) {
    // A failing script is reported with its error output but still parsed; unparsable output gives
    // an empty object and so an empty workbook.
    const auto r = supporto::esegui_python(lettura_openpyxl, {nome});
    EXPECT_EQ(r.codice, 0) << r.errori;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.uscita)).object();
    Cartella c;
    for (const auto& f : o["fogli"].toArray())
        c.fogli << f.toString();
    c.larghezze = o["larghezze"].toObject();
    c.celle = o["celle"].toObject();
    return c;
}

std::string a1(const char* colonna, int riga) {
    // For example, ("B", 3) gives "B3".
    return colonna + std::to_string(riga);
}

// A coefficient or a table value as the sheet got it: its full value.
double coefficiente_scritto(double v) {
    double r = NAN;
    // Writes v with numero_esatto and parses it back; the check fails unless the text reads back
    // as exactly v, so the tests can compare cells with plain equality. r starts as NaN so a
    // failed parse cannot match.
    EXPECT_TRUE(platform::prova_numero(platform::numero_esatto(v), r));
    EXPECT_EQ(r, v);
    return r;
}
double in_tabella(double v) {
    return coefficiente_scritto(v);
}

// The polynomial check cell evaluated at D3: B3 to B10 hold the terms of degree 0 to 7. A fit of
// degree 8 adds "+$B$11*D3^8" (see the degree test).
const std::string formula_fino_a_7 =
    "=$B$3+$B$4*D3+$B$5*D3*D3+$B$6*D3^3+$B$7*D3^4+$B$8*D3^5+$B$9*D3^6+$B$10*D3^7";

class EsportaExcel : public ::testing::Test {
protected:
    void SetUp() override {
        // `ultimo_calcolo` is cleared so that no calculation recorded by an earlier test reaches
        // this one's workbook.
        f = &supporto::azzera_regressione();
        ultimo_calcolo.reset();
    }

    // A calculation as "&Calcola" does it for kind and degree on the grid's points.
    void calcola(int tipo, int grado, const std::vector<std::vector<double>>& punti) {
        supporto::griglia_valori(punti);
        // The radio group is indexed from 0 while the kinds count from 1.
        f->RadioGroup1->ItemIndex(tipo - 1);
        f->SpinEdit1->Value(grado);
        npunti_corrente = punti_da_griglia(); // as "&Calcola" starts
        const bool fatto =
            tipo == tipo_superficie ? esegui_superficie(grado) : esegui_regressione(grado, "", "");
        ASSERT_TRUE(fatto) << ::testing::PrintToString(supporto::messaggi());
        // Records this fit so that the export uses it even if degree or kind change before the
        // save.
        ricorda_calcolo();
    }

    // The save of the main window: the data-set file, then the workbook.
    std::string salva(const std::string& base) {
        const std::string nome =
            QDir::current().absoluteFilePath(QString::fromStdString(base)).toStdString();
        // The old workbook is removed first so that a file left by an earlier run cannot satisfy
        // the checks.
        QFile::remove(QString::fromStdString(nome + "_OUTPUT.xls"));
        scrivi_dati(nome + ".txt");
        esporta_excel(nome + "_OUTPUT.xls", npunti_corrente);
        return nome + "_OUTPUT.xls";
    }

    TForm2* f = nullptr;
};

void controlla_foglio(const Cartella& c) {
    // Exactly one sheet, named FOGLIO1; only column A has a custom width, between 16 and 17.
    EXPECT_EQ(c.fogli, QStringList{"FOGLIO1"});
    EXPECT_EQ(c.larghezze.keys(), QStringList{"A"});
    const double a = c.larghezze["A"].toDouble();
    EXPECT_GE(a, 16.0);
    EXPECT_LT(a, 17.0);
}

// At x = 3 the curve gives 1 + 6 + 4.5 = 11.5; the stored 0 makes that point's percent error
// undefined.
std::vector<std::vector<double>> quadratica_con_zero() {
    // y = 1 + 2x + 0.5x^2, but the third point measured 0
    return {{1, 3.5}, {2, 7}, {3, 0}, {4, 17}, {5, 23.5}, {6, 31}};
}

// Polynomial layout: A1 date stamp, row 2 headings, rows 3 to 12 the ten coefficient slots with
// the check point in D3/E3, row 13 table headings, and point p on row 13 + p.
TEST_F(EsportaExcel, PolinomioRilettoDaOpenpyxl) {
    calcola(tipo_polinomio, 2, quadratica_con_zero());
    const Cartella c = leggi_con_openpyxl(salva("poli"));
    controlla_foglio(c);

    EXPECT_EQ(c.testo("A1").rfind("Oggi:", 0), 0u) << c.testo("A1");
    EXPECT_GT(c.testo("A1").size(), 5u);
    // Day/month/year and the 24-hour clock in any locale (the tests run in the C one).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Oggi:\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromStdString(c.testo("A1")))
                    .hasMatch())
        << c.testo("A1");
    EXPECT_EQ(c.testo("A2"), "progr");
    EXPECT_EQ(c.testo("B2"), "termine");
    EXPECT_EQ(c.testo("D2"), "x");
    EXPECT_EQ(c.testo("E2"), "y");
    // Indexed 1 to 10 like `coeff_polinomio`; a degree-2 fit fills slots 1 to 3 and leaves the
    // rest at 0.
    double b[11] = {};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(c.numero(a1("A", 2 + k)), k);
        b[k] = c.numero(a1("B", 2 + k));
        EXPECT_EQ(b[k], k <= 3 ? coefficiente_scritto(coeff_polinomio[k]) : 0.0) << k;
    }
    EXPECT_NE(b[3], 0.0);
    const double d3 = c.numero("D3");
    // The fifth point of `quadratica_con_zero` has x = 5.
    EXPECT_EQ(d3, 5.0); // the fifth point's X
    EXPECT_EQ(c.formula("E3"), formula_fino_a_7);
    // With B6 to B10 at 0, the degree-7 formula reduces to the quadratic: 1 + 2·5 + 0.5·25 = 23.5
    // for the exact curve.
    EXPECT_DOUBLE_EQ(c.calcolato("E3"), b[1] + b[2] * d3 + b[3] * d3 * d3);

    const char* intestazioni[] = {"X", "Y", "Y int", "differenza", "errore %"};
    const char* colonne[] = {"A", "B", "C", "D", "E"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(c.testo(a1(colonne[k], 13)), intestazioni[k]);
    for (int p = 1; p <= 6; ++p) {
        const int r = 13 + p;
        const double x = valori_x[p], y = valori_y[p], yint = modello(x);
        EXPECT_EQ(c.numero(a1("A", r)), in_tabella(x));
        EXPECT_EQ(c.numero(a1("B", r)), in_tabella(y));
        EXPECT_EQ(c.numero(a1("C", r)), in_tabella(yint));
        EXPECT_EQ(c.numero(a1("D", r)), in_tabella(y - yint));
        // The third point (y = 0) has no percent error; every other point is checked against (yint
        // − y)·100/y.
        if (y != 0) {
            EXPECT_EQ(c.numero(a1("E", r)), in_tabella((yint - y) * 100 / y));
        }
    }
    // The point measured 0 has no percent error, and nothing lies below the table.
    EXPECT_FALSE(c.c_e("E16"));
    EXPECT_NE(c.numero("E15"), 0.0);
    // Six points fill rows 14 to 19, so row 20 must be empty in every table column.
    for (const char* col : colonne)
        EXPECT_FALSE(c.c_e(a1(col, 20))) << col;
}

// The same workbook read through the platform's own Excel reader: column and row are 1-based.
TEST_F(EsportaExcel, PolinomioRilettoDalNostroLettore) {
    calcola(tipo_polinomio, 2, quadratica_con_zero());
    const std::string nome = salva("poli_nostro");
    platform::Excel xl;
    xl.Workbooks().Open(nome);
    platform::Foglio& foglio = xl.ActiveSheet();
    EXPECT_EQ(foglio.Name.get(), "FOGLIO1");
    using T = platform::Valore::Tipo;
    const auto valore = [&](int r, int col) { return foglio.Cells(r, col).Value.get(); };
    EXPECT_EQ(valore(1, 1).tipo, T::Testo);
    EXPECT_EQ(valore(14, 1), platform::Valore::di_numero(1));
    // B16 is the measured 0 of point 3, kept as a number and not as an empty cell.
    EXPECT_EQ(valore(16, 2), platform::Valore::di_numero(0));
    EXPECT_EQ(valore(16, 5).tipo, T::Vuoto);
    // E3 holds the check formula; this reader gives it as a number.
    EXPECT_EQ(valore(3, 5).tipo, T::Numero);
    EXPECT_EQ(valore(3, 2), platform::Valore::di_numero(coefficiente_scritto(coeff_polinomio[1])));
    xl.Quit();
}

// The check formula reaches the degree fitted; up to 7 its text is the usual one.
TEST_F(EsportaExcel, FormulaDiVerificaFinoAlGradoCalcolato) {
    std::vector<std::vector<double>> punti;
    // x runs from 0.5 to 5 in steps of 0.5 and y = √x + 1, so no polynomial fits exactly and every
    // slot up to the degree is nonzero.
    for (int i = 1; i <= 10; ++i)
        punti.push_back({i * 0.5, std::sqrt(i * 0.5) + 1});
    // Degrees 1 and 7 give the usual formula text; degree 8 is the first one past it.
    for (int grado : {1, 7, 8}) {
        SCOPED_TRACE(grado);
        calcola(tipo_polinomio, grado, punti);
        const Cartella c = leggi_con_openpyxl(salva("grado" + std::to_string(grado)));
        EXPECT_EQ(c.formula("E3"),
                  grado == 8 ? formula_fino_a_7 + "+$B$11*D3^8" : formula_fino_a_7);
        const double d3 = c.numero("D3");
        double atteso = 0;
        for (int k = 1; k <= 10; ++k) {
            const double bk = c.numero(a1("B", 2 + k));
            // Slots up to degree + 1 are filled and the rest are 0. For degree 1 that is B3 and
            // B4, with B5 to B12 at 0.
            EXPECT_EQ(bk == 0, k > grado + 1) << k;
            atteso += bk * std::pow(d3, k - 1);
        }
        // Relative tolerance, since terms up to D3^8 may be large.
        EXPECT_NEAR(c.calcolato("E3"), atteso, 1e-9 * std::fabs(atteso));
        // the polynomial at the fifth point, as the table has it
        EXPECT_NEAR(c.calcolato("E3"), modello(valori_x[5]), 1e-6);
    }
}

// Degree, kind or slots changed between the calculation and the save: the workbook is
// the calculation's, and the data set keeps what the save gave it.
TEST_F(EsportaExcel, IlFoglioEQuelloDellUltimoCalcolo) {
    struct Caso {
        const char* nome;
        int grado_al_salvataggio;
        int voce_al_salvataggio;
    };
    // Each case changes the spin edit and the radio item after the fit; the kind it leaves is the
    // item plus 1.
    const Caso casi[] = {{"grado", 5, 2}, {"tipo", 2, 1}, {"grado e tipo", 9, 6}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        supporto::azzera_regressione();
        ultimo_calcolo.reset();
        // A fit of degree 5 first leaves slots 4 to 6 filled.
        calcola(tipo_polinomio, 5, quadratica_con_zero());
        calcola(tipo_polinomio, 2, quadratica_con_zero());
        const Cartella base = leggi_con_openpyxl(salva("base"));

        f->SpinEdit1->Value(caso.grado_al_salvataggio);
        f->RadioGroup1->ItemIndex(caso.voce_al_salvataggio);
        // Copied so that the save can be shown to keep the coefficients and not refit them.
        const auto coeff = dati_regressione.coeff;
        const Cartella dopo = leggi_con_openpyxl(salva("dopo"));
        EXPECT_EQ(dati_regressione.grado, caso.grado_al_salvataggio);
        // The data set takes the degree and kind the form shows at save time.
        EXPECT_EQ(dati_regressione.tipo, caso.voce_al_salvataggio + 1);
        EXPECT_EQ(dati_regressione.coeff, coeff);

        QJsonObject attese = base.celle, trovate = dopo.celle;
        // A1 holds the time of writing, which differs between the two saves.
        attese.remove("A1");
        trovate.remove("A1");
        EXPECT_EQ(trovate, attese);
        EXPECT_EQ(dopo.numero("B6"), 0.0);
    }
}

// "&Salva i dati su disco" after the degree was changed: the save fits the points with the
// degree the file will carry, and the workbook beside the data file holds that fit.
TEST_F(EsportaExcel, SalvataggioDallaFinestraPrincipale) {
    calcola(tipo_polinomio, 2, quadratica_con_zero());
    // The degree changes after the fit; this save refits with degree 4, unlike `salva`.
    f->SpinEdit1->Value(4);
    const std::string base = QDir::current().absoluteFilePath("finestra").toStdString();
    QFile::remove(QString::fromStdString(base + "_OUTPUT.xls"));
    platform::Risposte::azzera();
    // Queues the file name the save dialog will answer with.
    platform::Risposte::file(base + ".txt");
    f->salva_sudisco();
    // the save dialog and the workbook's message
    EXPECT_EQ(supporto::messaggi(),
              (std::vector<std::string>{"", "salvato il file EXCEL :" + base + "_OUTPUT.xls"}));
    EXPECT_EQ(dati_regressione.grado, 4);
    const Cartella c = leggi_con_openpyxl(base + "_OUTPUT.xls");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(c.numero(a1("B", 2 + k)), coefficiente_scritto(coeff_polinomio[k])) << k;
    EXPECT_NE(c.numero("B7"), 0.0);
    EXPECT_EQ(c.numero("B8"), 0.0);
    // C14 is the first point's fitted y, at x = 1.
    EXPECT_EQ(c.numero("C14"), in_tabella(modello(1)));
}

// Before any calculation the sheet of the data set's kind has no fitted columns.
TEST_F(EsportaExcel, SenzaCalcoloNessunaColonnaCalcolata) {
    struct Caso {
        int tipo;
        int prima_riga;
        std::vector<const char*> vuote;
        std::vector<const char*> piene;
    };
    // Table rows start at 14 for the polynomial, 6 for the power curve and 2 for the surface,
    // whose Z in column C is measured data and so present.
    const Caso casi[] = {{tipo_polinomio, 14, {"C", "D", "E"}, {"A", "B"}},
                         {tipo_potenza, 6, {"C", "D", "E"}, {"A", "B"}},
                         {tipo_superficie, 2, {"D", "E"}, {"A", "B", "C"}}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        supporto::azzera_regressione();
        supporto::griglia_valori({{1, 2, 3}, {2, 5, 4}, {3, 10, 5}});
        // Points are taken from the grid but no fit is run, so only measured columns may be
        // written.
        punti_da_griglia();
        f->RadioGroup1->ItemIndex(caso.tipo - 1);
        f->SpinEdit1->Value(2);
        const Cartella c = leggi_con_openpyxl(salva("senza_calcolo"));
        controlla_foglio(c);
        // The three points fill three table rows.
        for (int r = caso.prima_riga; r < caso.prima_riga + 3; ++r) {
            for (const char* col : caso.vuote)
                EXPECT_FALSE(c.c_e(a1(col, r))) << col << r;
            for (const char* col : caso.piene)
                EXPECT_TRUE(c.c_e(a1(col, r))) << col << r;
        }
    }
}

// A calculation whose results were not recorded still gives its fitted columns.
TEST_F(EsportaExcel, CalcoloNonRegistratoUsaLeVariabiliDelMotore) {
    supporto::griglia_valori(quadratica_con_zero());
    f->RadioGroup1->ItemIndex(tipo_polinomio - 1);
    f->SpinEdit1->Value(2);
    // Fits without `ricorda_calcolo`, and the reset below makes sure nothing is recorded; the
    // export must read the engine's own variables.
    ASSERT_TRUE(esegui_regressione(2, "", ""));
    ultimo_calcolo.reset();
    const Cartella c = leggi_con_openpyxl(salva("non_registrato"));
    EXPECT_EQ(c.numero("C14"), in_tabella(modello(1)));
    EXPECT_EQ(c.numero("B5"), coefficiente_scritto(coeff_polinomio[3]));
    // B6 is slot 4, which a degree-2 fit leaves at 0.
    EXPECT_EQ(c.numero("B6"), 0.0);
}

TEST_F(EsportaExcel, PotenzaRilettaDaOpenpyxl) {
    std::vector<std::vector<double>> punti;
    // y = 2·x^1.5 exactly, so the fit gives A = 2 and B = 1.5.
    for (int x = 2; x <= 9; ++x)
        punti.push_back({double(x), 2 * std::pow(x, 1.5)});
    calcola(tipo_potenza, 2, punti);
    const Cartella c = leggi_con_openpyxl(salva("potenza"));
    controlla_foglio(c);

    // For this kind A1 is not the "Oggi:" stamp, only non-empty.
    EXPECT_NE(c.testo("A1").rfind("Oggi:", 0), 0u);
    EXPECT_FALSE(c.testo("A1").empty());
    EXPECT_EQ(c.testo("A2"), "termine A");
    EXPECT_EQ(c.testo("B2"), "termine B");
    EXPECT_EQ(c.testo("C1"), "verifica valore x");
    EXPECT_EQ(c.testo("D2"), "x");
    EXPECT_EQ(c.testo("E2"), "y");
    const double a = c.numero("A3"), b = c.numero("B3");
    EXPECT_EQ(a, coefficiente_scritto(dati_regressione.coeff[1]));
    EXPECT_EQ(b, coefficiente_scritto(dati_regressione.coeff[2]));
    EXPECT_NEAR(a, 2, 1e-9);
    EXPECT_NEAR(b, 1.5, 1e-9);
    // Power layout: coefficients in A3/B3, check point in D3/E3, headings on row 5, point p on row
    // 5 + p.
    EXPECT_EQ(c.numero("D3"), 2.0); // the first point's X
    EXPECT_EQ(c.formula("E3"), "=$A$3*D3^$B$3");
    EXPECT_NEAR(c.calcolato("E3"), a * std::pow(2.0, b), 1e-12);

    EXPECT_EQ(c.testo("A5"), "X");
    EXPECT_EQ(c.testo("E5"), "errore %");
    for (int p = 1; p <= 8; ++p) {
        const int r = 5 + p;
        const double x = valori_x[p], y = valori_y[p], yint = modello(x);
        EXPECT_EQ(c.numero(a1("A", r)), in_tabella(x));
        EXPECT_EQ(c.numero(a1("B", r)), in_tabella(y));
        EXPECT_EQ(c.numero(a1("C", r)), in_tabella(yint));
        EXPECT_EQ(c.numero(a1("D", r)), in_tabella(y - yint));
        EXPECT_EQ(c.numero(a1("E", r)), in_tabella((yint - y) * 100 / y));
    }
    // Eight points fill rows 6 to 13.
    EXPECT_FALSE(c.c_e("A14"));
}

TEST_F(EsportaExcel, SuperficieRilettaDaOpenpyxl) {
    struct Caso {
        int grado;
        std::vector<double> xs, ys;
        int termini;
    };
    // z = 1 + 2x + 3y + xy is 0 at (-1, 0.5)
    const Caso casi[] = {{2, {-1, 1, 2}, {0.5, 1, 2}, 6}, {3, {-1, 1, 2, 3}, {0.5, 1, 2, 4}, 10}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.grado);
        supporto::azzera_regressione();
        std::vector<std::vector<double>> punti;
        for (double x : caso.xs)
            for (double y : caso.ys)
                punti.push_back({x, y, 1 + 2 * x + 3 * y + x * y});
        calcola(tipo_superficie, caso.grado, punti);
        const int n = static_cast<int>(punti.size());
        const Cartella c = leggi_con_openpyxl(salva("superficie"));
        controlla_foglio(c);

        const char* intestazioni[] = {"X", "Y", "Z", "Z int", "errore %"};
        const char* colonne[] = {"A", "B", "C", "D", "E"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(c.testo(a1(colonne[k], 1)), intestazioni[k]);
        int zeri = 0;
        for (int p = 1; p <= n; ++p) {
            // Row 1 holds the headings, so point p is on row p + 1.
            const int r = p + 1;
            const double x = valori_x[p], y = valori_y[p], z = valori_z[p];
            // The fit as it was solved, as in the report; its raw coefficients give the same
            // values up to rounding.
            const double zint = forma_superficie.valuta(x, y);
            EXPECT_NEAR(zint,
                        caso.grado == 2 ? matem2::valuta_superficie2(coeff_polinomio, x, y)
                                        : matem2::valuta_superficie3(coeff_polinomio, x, y),
                        1e-12);
            EXPECT_EQ(c.numero(a1("A", r)), in_tabella(x));
            EXPECT_EQ(c.numero(a1("B", r)), in_tabella(y));
            EXPECT_EQ(c.numero(a1("C", r)), in_tabella(z));
            EXPECT_EQ(c.numero(a1("D", r)), in_tabella(zint));
            if (z == 0) {
                ++zeri;
                EXPECT_FALSE(c.c_e(a1("E", r)));
            } else {
                EXPECT_EQ(c.numero(a1("E", r)), in_tabella((zint - z) * 100 / z));
            }
        }
        // Only (−1, 0.5) gives 1 − 2 + 1.5 − 0.5 = 0 on either grid.
        EXPECT_EQ(zeri, 1);
        EXPECT_FALSE(c.c_e(a1("A", n + 2)));
        EXPECT_EQ(c.testo("H3"), "termine");
        for (int k = 1; k <= caso.termini; ++k) {
            // Surface coefficients go in H/I from row 5: term k on row k + 4, with nothing after
            // the last.
            EXPECT_EQ(c.numero(a1("H", k + 4)), k);
            EXPECT_EQ(c.numero(a1("I", k + 4)), coefficiente_scritto(coeff_polinomio[k]));
        }
        EXPECT_FALSE(c.c_e(a1("H", caso.termini + 5)));
        EXPECT_FALSE(c.c_e(a1("I", caso.termini + 5)));
    }
}

// n = 0: headers, coefficients and check cells, no table row.
TEST_F(EsportaExcel, NessunPunto) {
    struct Caso {
        int tipo;
        int grado;
        std::string intestazione;
        std::string prima_riga;
        std::vector<std::string> scritte;
    };
    // Cells that must still be written with no points: the table heading, and the coefficient and
    // check cells of each kind. For the surface, I10 is the sixth coefficient of a degree-2 fit.
    const Caso casi[] = {{tipo_polinomio, 2, "A13", "A14", {"B3", "D3", "E3"}},
                         {tipo_potenza, 2, "A5", "A6", {"A3", "B3", "D3", "E3"}},
                         {tipo_superficie, 2, "A1", "A2", {"H3", "H5", "I10"}}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        supporto::azzera_regressione();
        calcola(caso.tipo, caso.grado,
                {{1, 2, 3}, {2, 3, 5}, {3, 5, 6}, {4, 6, 7}, {5, 8, 9}, {6, 9, 1}, {7, 1, 2}});
        // Clearing the point values after the fit leaves `npunti_corrente` at 0 once the save has
        // run, as checked below.
        for (auto* v : {&valori_x, &valori_y, &valori_z})
            v->riempi(0);
        const Cartella c = leggi_con_openpyxl(salva("vuoto"));
        EXPECT_EQ(npunti_corrente, 0);
        EXPECT_TRUE(c.c_e(caso.intestazione));
        EXPECT_FALSE(c.c_e(caso.prima_riga));
        for (const auto& a : caso.scritte)
            EXPECT_TRUE(c.c_e(a)) << a;
        if (caso.tipo == tipo_polinomio) {
            // D3 is the fifth point's x, now 0.
            EXPECT_EQ(c.numero("D3"), 0.0);
        }
    }
}

// Kinds without a sheet: one empty sheet, the message and the save all the same.
TEST_F(EsportaExcel, AltriTipiFoglioVuoto) {
    // For each of these kinds the workbook is checked both with and without a recorded fit.
    for (int tipo : {1, 4, 5, 6, 8}) {
        for (bool calcolato : {false, true}) {
            SCOPED_TRACE(::testing::Message() << tipo << (calcolato ? " calcolato" : ""));
            supporto::azzera_regressione();
            ultimo_calcolo.reset();
            supporto::griglia_valori({{1, 2}, {2, 3}});
            punti_da_griglia();
            if (calcolato) {
                // The kind is set and recorded directly, while the form then shows the polynomial;
                // the export must follow the recorded kind and still write nothing.
                tipo_corrente = static_cast<std::uint16_t>(tipo);
                ricorda_calcolo();
                f->RadioGroup1->ItemIndex(tipo_polinomio - 1); // the kind shown changed since
            } else {
                f->RadioGroup1->ItemIndex(tipo - 1);
            }
            const std::string nome = salva("altro");
            const Cartella c = leggi_con_openpyxl(nome);
            controlla_foglio(c);
            // No cell at all, yet the sheet, its width and the message are as for any other save.
            EXPECT_TRUE(c.celle.isEmpty());
            EXPECT_EQ(supporto::messaggi(),
                      std::vector<std::string>{"salvato il file EXCEL :" + nome});
        }
    }
}

// The message comes once the workbook is on disk; a failed write shows none.
TEST_F(EsportaExcel, MessaggioDopoLaScrittura) {
    calcola(tipo_polinomio, 2, quadratica_con_zero());
    platform::Risposte::azzera();
    const std::string nome = QDir::current().absoluteFilePath("messaggio_OUTPUT.xls").toStdString();
    QFile::remove(QString::fromStdString(nome));
    bool scritto_prima = false;
    // Runs when a message is shown and records whether the workbook already exists at that moment.
    platform::Risposte::osserva([&](const platform::FinestraMostrata&) {
        scritto_prima = QFile::exists(QString::fromStdString(nome));
    });
    esporta_excel(nome, npunti_corrente);
    EXPECT_TRUE(scritto_prima);
    EXPECT_EQ(supporto::messaggi(), std::vector<std::string>{"salvato il file EXCEL :" + nome});

    platform::Risposte::azzera();
    const std::string impossibile =
        QDir::current().absoluteFilePath("cartella_che_non_esiste/x_OUTPUT.xls").toStdString();
    // A path in a directory that does not exist makes the write throw `platform::Errore`; no
    // message is shown and no file is left.
    EXPECT_THROW(esporta_excel(impossibile, npunti_corrente), platform::Errore);
    EXPECT_TRUE(supporto::messaggi().empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(impossibile)));
}

} // namespace
