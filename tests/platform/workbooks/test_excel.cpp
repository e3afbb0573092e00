/*
 * Tests the workbook layer in four parts. formule parses typed numbers, cell names and a small
 * formula language, and the Excel object model takes workbooks, sheets, cells and widths in the
 * order callers use. SaveAs writes a zip archive that openpyxl, run as an outside Python tool, and
 * the layer's own Open both read back. Every failing call raises platform::Errore. A failed save
 * must give the same ErroreIO text as a text file written to the same place, and it must leave any
 * earlier file unchanged with nothing beside it.
 */
#include "platform/workbooks/excel.h"

#include "platform/errors/errori.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "tests/support/file_prova.h"
#include "tests/support/python_sistema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

using platform::Valore;
namespace formule = platform::formule;

namespace {

using supporto::nomi_in;

// The formulas of the two programs' check cells.
const char* formula_polinomio_xy =
    "=$B$3+$B$4*d3+$B$5*d3*d3+$B$6*d3^3+$B$7*d3^4+$B$8*d3^5+$B$9*d3^6+$B$10*d3^7";
// This formula points to rows 63 to 70 and is already written with upper-case references, so its
// stored text is just the formula without the '='.
const char* formula_polinomio_xw =
    "=$B$63+$B$64*D63+$B$65*D63*D63+$B$66*D63^3+$B$67*D63^4+$B$68*D63^5+$B$69*D63^6+$B$70*D63^7";

// Returns the whole file as bytes, or an empty string when it cannot be opened.
std::string testo_di(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace

// numero_da_testo accepts blanks before and after the number, a sign, a decimal point at either
// end and an exponent. It refuses tabs, commas, hex, infinities, NaN, trailing text and values
// that overflow, such as 1e400. A subnormal value such as 4.94e-324 is still accepted.
TEST(NumeroDaTesto, TypedTextsThatAreNumbers) {
    const struct {
        const char* testo;
        std::optional<double> atteso;
    } casi[] = {
        {"    1", 1.0},
        {"   2.500", 2.5},
        {"   -0.12345678901", -0.12345678901},
        {"+3", 3.0},
        {"1.5E+0036", 1.5e36},
        {".5", 0.5},
        {"5.", 5.0},
        {"7 ", 7.0},
        {"-1e-3", -0.001},
        // the scientific form of the programs' coefficients
        {" 1.234567890E-14", 1.234567890e-14},
        {"  -1.23456789012E-14", -1.23456789012e-14},
        {"-1.234567890E-14", -1.234567890e-14},
        {"1.500000000E-100", 1.5e-100},
        {"4.940656458E-324", 4.940656458e-324},
        {"   1.0000000000E+36", 1e36},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"INF", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"1e400", std::nullopt},
        {"- 3", std::nullopt},
        {"Oggi:12/05/2024", std::nullopt},
        {"2.5x", std::nullopt},
        {"\t4", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(formule::numero_da_testo(c.testo), c.atteso) << '"' << c.testo << '"';
}

// riferimento gives {row, column}, both counted from 1, and ignores '$' and letter case. Columns
// stop at XFD (16384) and rows at 1048576, and at most three letters are allowed.
TEST(Riferimento, CellNamesWithinTheSheet) {
    const struct {
        const char* testo;
        std::optional<formule::Posizione> atteso;
    } casi[] = {
        {"A1", formule::Posizione{1, 1}},
        {"$B$3", formule::Posizione{3, 2}},
        {"d63", formule::Posizione{63, 4}},
        {"XFD1048576", formule::Posizione{1048576, 16384}},
        {"C200", formule::Posizione{200, 3}},
        {"XFE1", std::nullopt},
        {"A0", std::nullopt},
        {"A1048577", std::nullopt},
        {"1A", std::nullopt},
        {"A", std::nullopt},
        {"ABCD1", std::nullopt},
        {"A1B", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(formule::riferimento(c.testo), c.atteso) << c.testo;
    // nome_colonna is the reverse for columns: after Z the names go on with two letters, so 27 is
    // AA.
    EXPECT_EQ(formule::nome_colonna(1), "A");
    EXPECT_EQ(formule::nome_colonna(26), "Z");
    EXPECT_EQ(formule::nome_colonna(27), "AA");
    EXPECT_EQ(formule::nome_colonna(16384), "XFD");
}

// testo_memorizzato drops the leading '=' and upper-cases cell references only; quoted text and a
// quoted sheet name are left as written.
TEST(Formula, StoredTextHasUpperCaseReferences) {
    EXPECT_EQ(formule::testo_memorizzato("=$A$3*d3^$B$3"), "$A$3*D3^$B$3");
    EXPECT_EQ(formule::testo_memorizzato(formula_polinomio_xy),
              "$B$3+$B$4*D3+$B$5*D3*D3+$B$6*D3^3+$B$7*D3^4+$B$8*D3^5+$B$9*D3^6+$B$10*D3^7");
    EXPECT_EQ(formule::testo_memorizzato(formula_polinomio_xw),
              std::string(formula_polinomio_xw + 1));
    EXPECT_EQ(formule::testo_memorizzato("=\"abc\"&'Foglio a'!b1"), "\"abc\"&'Foglio a'!B1");
}

TEST(Formula, ValuesOfTheFormsTheProgramsWrite) {
    // B3..B6 coefficients, B7..B10 empty, D3 the x; A3/B3 also factor and exponent.
    const auto cella = [](formule::Posizione p) -> std::optional<double> {
        if (p == formule::Posizione{3, 2})
            return 1.5;
        if (p == formule::Posizione{4, 2})
            return -0.25;
        if (p == formule::Posizione{5, 2})
            return 0.125;
        if (p == formule::Posizione{6, 2})
            return 3.0;
        if (p == formule::Posizione{3, 4})
            return 2.5;
        if (p == formule::Posizione{3, 1})
            return 2.0;
        if (p == formule::Posizione{1, 26})
            return std::nullopt; // Z1: a text
        // Every other cell, B7 to B10 among them, is empty and reads as 0.
        return 0.0;
    };
    const double x = 2.5;
    // The expected value worked out term by term for x = 2.5: 1.5 - 0.625 + 0.78125 + 46.875 =
    // 48.53125.
    const double polinomio = 1.5 + -0.25 * x + 0.125 * x * x + 3.0 * std::pow(x, 3.0) +
                             0 * std::pow(x, 4.0) + 0 * std::pow(x, 5.0) + 0 * std::pow(x, 6.0) +
                             0 * std::pow(x, 7.0);
    const struct {
        const char* formula;
        std::optional<double> atteso;
    } casi[] = {
        {formula_polinomio_xy, polinomio},
        {"=$A$3*d3^$B$3", 2.0 * std::pow(2.5, 1.5)},
        {"=-2^2", 4.0},   // unary minus binds tighter than ^
        {"=2^3^2", 64.0}, // ^ groups from the left
        {"=1+2*3-4/8", 1.0 + 6.0 - 0.5},
        {"=(1+2)*3", 9.0},
        {"= 1 + 2 ", 3.0},
        {"=1.5E+2", 150.0},
        {"=1.234567890E-14*1E+14", 1.234567890e-14 * 1e14},
        {"=2-1.5E-06", 2 - 1.5e-6},
        {"=$B$7*D3", 0.0}, // an empty cell counts as 0
        {"=1/0", std::nullopt},
        {"=1/$B$7", std::nullopt},
        {"=0^0", std::nullopt},
        {"=0^-1", std::nullopt},
        {"=(-8)^(1/3)", std::nullopt},
        {"=10^400", std::nullopt},
        {"=Z1+1", std::nullopt},       // a text in arithmetic
        {"=SUM(B3:B6)", std::nullopt}, // functions are not evaluated
        {"=B3 B4", std::nullopt},
        {"=1+", std::nullopt},
        {"=(1", std::nullopt},
        {"=", std::nullopt},
        {"1+1", std::nullopt},
        {"=Foglio1!A1", std::nullopt},
    };
    // valuta gives nullopt, not a special number, for every case above that has no value.
    for (const auto& c : casi)
        EXPECT_EQ(formule::valuta(c.formula, cella), c.atteso) << c.formula;
}

// testo_generale writes at most 15 significant digits without trailing zeros, and uses an exponent
// from 1E15 upwards and below 1E-5. The caller gives the separator. For example, 0.1+0.2 rounds to
// 0.3, and 999999999999999.9 rounds up to 1E15.
TEST(TestoGenerale, FifteenSignificantDigits) {
    const struct {
        double x;
        char sep;
        const char* atteso;
    } casi[] = {
        {0, ',', "0"},
        {1.5, ',', "1,5"},
        {-2.5, '.', "-2.5"},
        {2.0, ',', "2"},
        {1.0 / 3.0, ',', "0,333333333333333"},
        {2.0 / 3.0, '.', "0.666666666666667"},
        {123456789012345.0, '.', "123456789012345"},
        {1e15, '.', "1E15"},
        {1234567890123456.0, '.', "1.23456789012346E15"},
        {0.00001, '.', "0.00001"},
        {0.000001, '.', "1E-6"},
        {-1.5e-7, ',', "-1,5E-7"},
        {1e20, '.', "1E20"},
        {0.1 + 0.2, '.', "0.3"},
        {999999999999999.9, '.', "1E15"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::testo_generale(c.x, c.sep), c.atteso) << c.x;
}

// VarToStr writes every kind of value as text except an error value, which throws. Numbers and
// dates follow the default QLocale.
TEST(VarToStr, TextFormOfEachKindOfValue) {
    EXPECT_EQ(platform::VarToStr(Valore::vuoto()), "");
    EXPECT_EQ(platform::VarToStr(Valore::di_testo("  3.25")), "  3.25");
    EXPECT_EQ(platform::VarToStr(Valore::di_numero(1.5)), "1.5");
    EXPECT_EQ(platform::VarToStr(Valore::di_booleano(true)), "True");
    EXPECT_EQ(platform::VarToStr(Valore::di_booleano(false)), "False");
    EXPECT_NE(platform::VarToStr(Valore::di_data(45366.5)).find("12:00:00"), std::string::npos);
    EXPECT_THROW(platform::VarToStr(Valore::di_errore("#DIV/0!")), platform::Errore);

    // An Italian system writes one and a half with a comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(platform::VarToStr(Valore::di_numero(1.5)), "1,5");
    EXPECT_EQ(platform::VarToStr(Valore::di_data(45366.0)),
              QLocale().toString(QDate(2024, 3, 15), QLocale::ShortFormat).toStdString());
    // Restores the C locale so later tests see '.' as the separator.
    QLocale::setDefault(QLocale::c());
}

// MatriceValori is indexed from 1, row then column, and its cells start empty. Any index outside
// 1..righe or 1..colonne throws ErroreInterno.
TEST(MatriceValori, IndexedFromOneAndChecked) {
    platform::MatriceValori m(200, 3);
    m(200, 3) = Valore::di_numero(7);
    EXPECT_EQ(m(200, 3).numero, 7);
    EXPECT_EQ(m(1, 1).tipo, Valore::Tipo::Vuoto);
    EXPECT_THROW(m(0, 1), platform::ErroreInterno);
    EXPECT_THROW(m(201, 1), platform::ErroreInterno);
    EXPECT_THROW(m(1, 4), platform::ErroreInterno);
}

// The sequence callers use: add a workbook, rename the sheet, size the selected column, write
// cells as text, read a range back and Quit.
TEST(Excel, CallersSequenceBuildsOneNamedSheet) {
    platform::Excel xl;
    xl.Visible = false;
    // A new workbook has one sheet, named Foglio1.
    xl.Workbooks().Add(-4167);
    EXPECT_EQ(xl.Workbooks().Count(), 1);
    EXPECT_EQ(xl.ActiveWorkBook().WorkSheets().Count(), 1);
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "Foglio1");
    xl.ActiveSheet().Name = "foglio1";
    xl.Workbooks(1).WorkSheets(1).Name = "FOGLIO1"; // the same sheet: no clash with itself
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "FOGLIO1");
    // The selection here is column 1, so larghezze gets that single entry.
    xl.Selection().ColumnWidth = 16;
    EXPECT_EQ(xl.ActiveSheet().larghezze.at(1), 16);
    EXPECT_EQ(xl.ActiveSheet().larghezze.size(), 1u);

    // Text that reads as a number is stored as a number with its blanks dropped; other text stays
    // text.
    xl.Cells(3, 1).Value = "    1";
    xl.Cells(3, 2).Value = "   -0.12345678901";
    xl.Cells(2, 1).Value = "progr";
    xl.Cells(3, 4).Value = "     2.500";
    // Evaluated when read: A3 is 1 and B3 is -0.12345678901, so E3 = 1 * 2.5^-0.12345678901.
    xl.Cells(3, 5).Value = "=$A$3*d3^$B$3";
    const Valore a3 = xl.Cells(3, 1).Value;
    EXPECT_EQ(a3, Valore::di_numero(1));
    EXPECT_EQ(xl.Cells(2, 1).Value.get(), Valore::di_testo("progr"));
    EXPECT_EQ(xl.Cells(3, 5).Value.get(), Valore::di_numero(1.0 * std::pow(2.5, -0.12345678901)));
    EXPECT_EQ(xl.Cells(9, 9).Value.get().tipo, Valore::Tipo::Vuoto);
    // Text for a negative zero is stored as +0, so the sign bit is clear.
    xl.Cells(4, 3).Value = " -0.000";
    EXPECT_FALSE(std::signbit(xl.Cells(4, 3).Value.get().numero));
    xl.Cells(2, 1).Value = ""; // an empty text clears the cell
    EXPECT_EQ(xl.ActiveSheet().celle.count({2, 1}), 0u);

    // Reading a range gives a matrix of its full size, 200 x 3, with empty values where nothing
    // was written.
    const platform::MatriceValori m = xl.Range("A1", xl.Cells().Item(200, 3)).Value;
    EXPECT_EQ(m.righe(), 200);
    EXPECT_EQ(m.colonne(), 3);
    EXPECT_EQ(m(3, 2), Valore::di_numero(-0.12345678901));

    // After Quit, chiusa is true and a second Quit does not throw.
    xl.DisplayAlerts = false;
    xl.Quit();
    EXPECT_TRUE(xl.chiusa());
    EXPECT_NO_THROW(xl.Quit());
}

// Each misuse throws platform::Errore. The cases are: no workbook yet, a workbook or sheet index
// past the count, a cell outside the row and column limits, a bad range name, column widths of 256
// or -1, a text of 32768 characters, and a range too large to read as a matrix.
TEST(Excel, FailingCallsRaiseErrore) {
    platform::Excel xl;
    EXPECT_THROW(xl.ActiveSheet(), platform::Errore); // no workbook yet
    EXPECT_THROW(xl.Cells(1, 1), platform::Errore);
    EXPECT_THROW(xl.Workbooks(1), platform::Errore);
    xl.Workbooks().Add(-4167);
    EXPECT_THROW(xl.Workbooks(2), platform::Errore);
    EXPECT_THROW(xl.Workbooks(1).WorkSheets(2), platform::Errore);
    EXPECT_THROW(xl.Cells(0, 1), platform::Errore);
    EXPECT_THROW(xl.Cells(1, 0), platform::Errore);
    EXPECT_THROW(xl.Cells(1048577, 1), platform::Errore);
    EXPECT_THROW(xl.Cells(1, 16385), platform::Errore);
    EXPECT_THROW(xl.Range("A1", "nonsense"), platform::Errore);
    EXPECT_THROW(xl.Selection().ColumnWidth = 256, platform::Errore);
    EXPECT_THROW(xl.Selection().ColumnWidth = -1, platform::Errore);
    EXPECT_THROW(xl.Cells(1, 1).Value = std::string(32768, 'x'), platform::Errore);
    EXPECT_THROW(platform::MatriceValori m = xl.Range("A1", "XFD1048576").Value, platform::Errore);

    const char* nomi_sbagliati[] = {"",     "12345678901234567890123456789012",
                                    "a:b",  "a/b",
                                    "a\\b", "a?b",
                                    "a*b",  "a[b",
                                    "a]b",  "'x",
                                    "x'"};
    for (const char* nome : nomi_sbagliati)
        EXPECT_THROW(xl.ActiveSheet().Name = nome, platform::Errore) << nome;
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "Foglio1");
    // 31 characters are accepted.
    EXPECT_NO_THROW(xl.ActiveSheet().Name = "1234567890123456789012345678901");
    // The new sheet becomes active, so giving it the same 31-character name now clashes with the
    // first sheet.
    xl.ActiveWorkBook().WorkSheets().Add();
    EXPECT_THROW(xl.ActiveSheet().Name = "1234567890123456789012345678901", platform::Errore);

    // After Quit the object refuses new workbooks and any access to the old ones.
    xl.Quit();
    EXPECT_THROW(xl.Workbooks().Add(-4167), platform::Errore);
    EXPECT_THROW(xl.ActiveSheet(), platform::Errore);
    EXPECT_THROW(xl.Workbooks(1).WorkSheets(1).Cells(1, 1), platform::Errore);
}

// WorkSheets().Add puts the new sheet first and makes it active; the old sheet moves to index 2.
TEST(Excel, SheetsAddedBeforeTheActiveOne) {
    platform::Excel xl;
    auto& libro = xl.Workbooks().Add(-4167);
    auto& secondo = libro.WorkSheets().Add();
    EXPECT_EQ(secondo.Name.get(), "Foglio2");
    EXPECT_EQ(&xl.ActiveSheet(), &secondo);
    EXPECT_EQ(&libro.WorkSheets(1), &secondo);
    EXPECT_EQ(libro.WorkSheets(2).Name.get(), "Foglio1");
    libro.WorkSheets(2).Activate();
    EXPECT_EQ(libro.attivo, 2);
    // A range cannot be built from cells of two different sheets.
    EXPECT_THROW(libro.WorkSheets(2).Range("A1", secondo.Cells(2, 2)), platform::Errore);
    xl.Quit();
}

// A1 and B1 refer to each other, so the cycle gives no value instead of looping.
TEST(Excel, FormulaCyclesAndChainsEndWithoutAValue) {
    platform::Excel xl;
    xl.Workbooks().Add(-4167);
    xl.Cells(1, 1).Value = "=B1+1";
    xl.Cells(1, 2).Value = "=A1*2";
    EXPECT_EQ(xl.ActiveSheet().valore_formula(1, 1), std::nullopt);
    // A long chain of doubling formulas is worked out once per cell.
    xl.Cells(1, 3).Value = "1";
    // C1 is 1 and each C(r) is twice C(r-1), so C60 = 2^59. Worked out without reuse, the two
    // references per cell would mean about 2^59 evaluations, so the test finishes only if each
    // cell is evaluated once.
    for (int r = 2; r <= 60; ++r)
        xl.Cells(r, 3).Value = "=C" + std::to_string(r - 1) + "+C" + std::to_string(r - 1);
    EXPECT_EQ(xl.ActiveSheet().valore_formula(60, 3), std::ldexp(1.0, 59));
    xl.Quit();
}

// --- Saving, read back by openpyxl as an outside tool ------------------------------

namespace {

// Loads the file twice: once for formulas as written, and once with data_only for the values
// cached in the file. It prints JSON holding the sheet names, the active sheet's index, each
// sheet's custom column widths, and for each non-empty cell its type, value and cached value.
const char* lettura_openpyxl = R"(
import sys, json, openpyxl
nome = sys.argv[1]
with open(nome, 'rb') as f:
    wb = openpyxl.load_workbook(f)
with open(nome, 'rb') as f:
    wv = openpyxl.load_workbook(f, data_only=True)
out = {"fogli": wb.sheetnames, "attivo": wb.index(wb.active), "celle": {}, "larghezze": {}}
for ws in wb.worksheets:
    out["larghezze"][ws.title] = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            out["celle"][ws.title + "!" + c.coordinate] = [c.data_type, c.value, wv[ws.title][c.coordinate].value]
print(json.dumps(out))
)";

// A non-zero exit records a failure with the script's error output, and the unparsable output then
// gives an empty object.
QJsonObject leggi_con_openpyxl(const std::string& nome) {
    const auto r = supporto::esegui_python(lettura_openpyxl, {nome});
    EXPECT_EQ(r.codice, 0) << r.errori;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.uscita)).object();
}

// A workbook laid out as the regression program's polynomial sheet, with a
// second sheet added and left active.
double scrivi_esempio(platform::Excel& xl, const std::string& nome) {
    xl.Workbooks().Add(-4167);
    // Renamed twice through two paths, as the callers do; the sheet ends up named FOGLIO1.
    xl.ActiveSheet().Name = "foglio1";
    xl.Workbooks(1).WorkSheets(1).Name = "FOGLIO1";
    // Width 16 goes to the selected column, column A.
    xl.Selection().ColumnWidth = 16;
    xl.Cells(1, 1).Value = "Oggi:15/03/2024 10:20:30";
    xl.Cells(2, 1).Value = "progr";
    xl.Cells(2, 2).Value = "termine";
    const char* coefficienti[] = {"   1.50000000000", "  -0.25000000000", "   0.12500000000",
                                  "   3.00000000000"};
    // Rows 3 to 12 take 1..10 in column A and the four coefficients followed by zeros in column B.
    // Ten gets three blanks instead of four, so every number fills five places.
    for (int k = 1; k <= 10; ++k) {
        xl.Cells(2 + k, 1).Value = (k < 10 ? "    " : "   ") + std::to_string(k);
        xl.Cells(2 + k, 2).Value = k <= 4 ? coefficienti[k - 1] : "0";
    }
    // D3 is the x that the check formula in E3 uses.
    xl.Cells(3, 4).Value = "     2.500";
    xl.Cells(3, 5).Value = formula_polinomio_xy;
    xl.Cells(4, 5).Value = "=E3/3";              // a formula on a formula
    xl.Cells(5, 5).Value = "=SUM(B3:B12)";       // outside the evaluator: no cached value
    xl.Cells(6, 5).Value = "=1/B12";             // a sheet error: no cached value
    xl.Cells(14, 1).Value = "  ciao";            // a text with leading blanks
    xl.Cells(14, 2).Value = "1,5";               // not a number for the sheet
    xl.Cells(14, 3).Value = "caffè \x01 x\xffy"; // control and invalid bytes
    xl.Cells(16, 1).Value = "  2.500";
    // dati is added last, so it is first in order and active when saved.
    auto& dati = xl.ActiveWorkBook().WorkSheets().Add();
    dati.Name = "dati";
    dati.Cells(1, 1).Value = "  -7";
    // A range width applies to each column in it, here B and C.
    dati.Range("B1", "C1").ColumnWidth = 8.5;
    xl.Visible = false;
    xl.ActiveWorkBook().SaveAs(nome);
    xl.DisplayAlerts = false;
    xl.Quit();

    // The same polynomial at D3 = 2.5, giving 48.53125, which the saved E3 must cache.
    const double x = 2.5;
    return 1.5 + -0.25 * x + 0.125 * x * x + 3.0 * std::pow(x, 3.0) + 0 * std::pow(x, 4.0) +
           0 * std::pow(x, 5.0) + 0 * std::pow(x, 6.0) + 0 * std::pow(x, 7.0);
}

} // namespace

TEST(SaveAs, OpenpyxlReadsNumbersTextsFormulasSheetsAndWidths) {
    const std::string nome =
        QDir::current().absoluteFilePath("regressione_OUTPUT.xls").toStdString();
    // The old file is removed first, so openpyxl cannot read a stale one.
    QFile::remove(QString::fromStdString(nome));
    platform::Excel xl;
    const double y = scrivi_esempio(xl, nome);

    const QJsonObject o = leggi_con_openpyxl(nome);
    // dati was added in front of FOGLIO1 and left active, so its index is 0.
    EXPECT_EQ(o["fogli"].toArray(), QJsonArray({"dati", "FOGLIO1"}));
    EXPECT_EQ(o["attivo"].toInt(), 0);
    const QJsonObject larghezze = o["larghezze"].toObject();
    // The stored width may differ a little from the 16 given; the range allows for that.
    const double a = larghezze["FOGLIO1"].toObject()["A"].toDouble();
    EXPECT_GE(a, 16.0);
    EXPECT_LT(a, 17.0);
    // Only column A has a custom width on FOGLIO1.
    EXPECT_EQ(larghezze["FOGLIO1"].toObject().size(), 1);
    EXPECT_EQ(larghezze["dati"].toObject().keys(), QStringList({"B", "C"}));

    const QJsonObject celle = o["celle"].toObject();
    const auto cella = [&](const char* dove) { return celle[dove].toArray(); };
    const auto atteso = [](const char* tipo, QJsonValue valore, QJsonValue calcolato) {
        return QJsonArray({tipo, valore, calcolato});
    };
    // Each entry is [type, value, cached value] as openpyxl reports them: 's' is text, 'n' a
    // number and 'f' a formula.
    EXPECT_EQ(cella("FOGLIO1!A1"),
              atteso("s", "Oggi:15/03/2024 10:20:30", "Oggi:15/03/2024 10:20:30"));
    EXPECT_EQ(cella("FOGLIO1!A3"), atteso("n", 1, 1));
    EXPECT_EQ(cella("FOGLIO1!A12"), atteso("n", 10, 10));
    EXPECT_EQ(cella("FOGLIO1!B4"), atteso("n", -0.25, -0.25));
    EXPECT_EQ(cella("FOGLIO1!B12"), atteso("n", 0, 0));
    EXPECT_EQ(cella("FOGLIO1!D3"), atteso("n", 2.5, 2.5));
    // The formula is saved with upper-case references, and the value worked out on save is cached
    // beside it.
    EXPECT_EQ(cella("FOGLIO1!E3"),
              atteso("f",
                     "=$B$3+$B$4*D3+$B$5*D3*D3+$B$6*D3^3+$B$7*D3^4+$B$8*D3^5+$B$9*D3^6+$B$10*D3^7",
                     y));
    EXPECT_EQ(cella("FOGLIO1!E4"), atteso("f", "=E3/3", y / 3));
    // A formula the evaluator gives no value for keeps no cached value, not even 0.
    EXPECT_EQ(cella("FOGLIO1!E5")[1], "=SUM(B3:B12)");
    EXPECT_TRUE(cella("FOGLIO1!E5")[2].toString().isEmpty())
        << "a cached value where none was worked out";
    EXPECT_EQ(cella("FOGLIO1!E6")[1], "=1/B12");
    EXPECT_TRUE(cella("FOGLIO1!E6")[2].toString().isEmpty());
    // A text that is not a number keeps its leading blanks.
    EXPECT_EQ(cella("FOGLIO1!A14"), atteso("s", "  ciao", "  ciao"));
    EXPECT_EQ(cella("FOGLIO1!B14"), atteso("s", "1,5", "1,5"));
    // The control character is stored escaped; an invalid byte became U+FFFD.
    EXPECT_EQ(cella("FOGLIO1!C14")[1], QString::fromUtf8("caffè _x0001_ x\xEF\xBF\xBDy"));
    EXPECT_EQ(cella("FOGLIO1!A16"), atteso("n", 2.5, 2.5));
    EXPECT_EQ(cella("dati!A1"), atteso("n", -7, -7));
    // 33 cells: 32 on FOGLIO1 (A1, two in row 2, twenty in rows 3 to 12, D3, E3 to E6, three in
    // row 14 and A16) and A1 on dati.
    EXPECT_EQ(celle.size(), 33);
}

// The layer's own Open reads the same file back: sheets in saved order, the saved active sheet
// active, numbers, texts and cached formula values.
TEST(SaveAs, OwnReaderReadsTheSavedWorkbookBack) {
    const std::string nome = "ritorno.xlsx";
    platform::Excel scrittura;
    const double y = scrivi_esempio(scrittura, nome);

    platform::Excel xl;
    xl.Visible = false;
    // This name ends in .xlsx, unlike the .xls names of the other tests.
    auto& libro = xl.Workbooks().Open(nome);
    ASSERT_EQ(libro.WorkSheets().Count(), 2);
    EXPECT_EQ(libro.WorkSheets(1).Name.get(), "dati");
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "dati");
    libro.WorkSheets(2).Activate();
    const platform::MatriceValori m = xl.Range("A1", xl.Cells().Item(200, 3)).Value;
    EXPECT_EQ(m(1, 1), Valore::di_testo("Oggi:15/03/2024 10:20:30"));
    EXPECT_EQ(m(3, 1), Valore::di_numero(1));
    EXPECT_EQ(m(3, 2), Valore::di_numero(1.5));
    EXPECT_EQ(m(14, 1), Valore::di_testo("  ciao"));
    // The invalid byte comes back as U+FFFD in UTF-8, and the control character comes back as
    // itself.
    EXPECT_EQ(m(14, 3), Valore::di_testo("caffè \x01 x\xEF\xBF\xBDy"));
    EXPECT_EQ(m(16, 1), Valore::di_numero(2.5));
    // Written with '.', the separator of the default locale the tests run in.
    EXPECT_EQ(platform::VarToStr(m(16, 1)), "2.5");
    EXPECT_EQ(m(200, 3).tipo, Valore::Tipo::Vuoto);
    const platform::MatriceValori e = xl.Range("E3", "E6").Value;
    EXPECT_EQ(e(1, 1), Valore::di_numero(y));
    EXPECT_EQ(e(2, 1), Valore::di_numero(y / 3));
    // E5 had no cached value, so it reads as empty text, not as a number.
    EXPECT_EQ(e(3, 1).tipo, Valore::Tipo::Testo); // no cached value: an empty result
    xl.Quit();
}

// The new content starts with the zip signature "PK", the mode is 0666 less the process umask, and
// no hidden temporary remains.
TEST(SaveAs, ReplacesAnExistingFileWithOrdinaryPermissions) {
    const std::string nome = "sostituito.xls";
    {
        QFile f(QString::fromStdString(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio contenuto");
    }
    platform::Excel xl;
    xl.Workbooks().Add(-4167);
    xl.Cells(1, 1).Value = "nuovo";
    xl.ActiveWorkBook().SaveAs(nome);
    xl.Quit();
    EXPECT_EQ(testo_di(nome).substr(0, 2), "PK");
    struct stat st {};
    ASSERT_EQ(stat(nome.c_str(), &st), 0);
    // umask can be read only by setting it, so the old mask is put straight back.
    const mode_t maschera = umask(0);
    umask(maschera);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~maschera);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir::current().entryList({".sostituito.xls.*"}, QDir::Hidden | QDir::Files).size(),
              0);
}

// A place refused says so in the runtime's text, the one a text file written there gives.
TEST(SaveAs, UnwritablePlacesGiveTheRuntimeTexts) {
    QDir().mkpath("una_cartella");
    QDir().mkpath("sola_lettura");
    // Read and execute only, so a non-root user cannot create files inside.
    ASSERT_EQ(chmod("sola_lettura", 0555), 0);
    struct Caso {
        std::string nome;
        const char* testo;
    };
    // Each target is first tried with FileTestoScrittura to get the runtime's text, and SaveAs
    // must give that same text as well as the listed one.
    std::vector<Caso> casi = {
        {"manca/del/tutto/x.xls", "File not found"},
        {"/proc/x.xls", "File not found"},
        {"/sys/x.xls", "File access denied"},
        {"una_cartella", "Impossibile salvare su \"una_cartella\": è una cartella, non un file"},
        {"manca/", "Invalid filename"},
        {"", "Invalid filename"},
    };
    if (geteuid() != 0) // the superuser writes into any folder
        casi.push_back({"sola_lettura/x.xls", "File access denied"});
    for (const auto& c : casi) {
        platform::Excel xl;
        xl.Workbooks().Add(-4167);
        xl.Cells(1, 1).Value = "x";
        std::string testo_file;
        try {
            platform::FileTestoScrittura f(c.nome);
            f.chiudi();
        } catch (const platform::ErroreIO& e) {
            testo_file = e.what();
        }
        try {
            xl.ActiveWorkBook().SaveAs(c.nome);
            // Reached only if SaveAs did not throw.
            ADD_FAILURE() << "saved under " << c.nome;
        } catch (const platform::ErroreIO& e) {
            EXPECT_EQ(std::string(e.what()), c.testo) << c.nome;
            EXPECT_EQ(std::string(e.what()), testo_file) << c.nome;
        }
    }
    // Write permission is restored so the folder can be removed later.
    chmod("sola_lettura", 0755);
}

// SaveAs throws before Quit, so xl is destroyed without it. A throw from the destructor during
// that unwinding would end the run instead of passing the expectation.
TEST(Excel, DestructorCleansUpAfterAFailureSkippedQuit) {
    // A failing call leaves Quit unsent; the object still releases everything.
    EXPECT_THROW(
        {
            platform::Excel xl;
            xl.Workbooks().Add(-4167);
            xl.Cells(1, 1).Value = "x";
            xl.ActiveWorkBook().SaveAs("manca/x.xls");
            xl.Quit();
        },
        platform::Errore);
}

// ---- writes that the system refuses ----

namespace {

namespace fs = std::filesystem;

// A workbook of 200 rows of numbers: about 11 kB written, its sheet part about 38 kB
// before compression.
void salva_tabella(const std::string& nome) {
    platform::Excel xl;
    xl.Workbooks().Add(-4167);
    xl.ActiveSheet().Name = "FOGLIO1";
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 5; ++c)
            xl.Cells(r, c).Value = platform::reale(r * 1.2345678901 + c, 16, 10);
    xl.ActiveWorkBook().SaveAs(nome);
    xl.Quit();
}

// What a save that fails shows, "" when it does not fail.
std::string errore_di(const std::function<void()>& salva) {
    // Only platform::Errore is caught; any other exception reaches the test.
    try {
        salva();
    } catch (const platform::Errore& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Files may not grow past a limit: the workbook's own write (the archive) or one of the
// library's temporary parts is refused. Either way the save shows the text that the
// program's text files show for the same refusal, and the earlier file stays as it was.
TEST(SaveAs, SizeLimitedWriteShowsTheRuntimesText) {
    // For each size limit, the text file and the save must fail with the same text, and the
    // earlier file must stay as it was with nothing else in the folder.
    const std::string cartella = "limitato";
    fs::remove_all(cartella);
    fs::create_directory(cartella);
    const std::string nome = cartella + "/dati_OUTPUT.xls";
    const std::string vecchio = "la cartella di prima\r\n";
    const struct {
        rlim_t limite;
        const char* dove;
    } casi[] = {
        {100, "the archive's first bytes"},
        {4000, "the archive, and the theme part"},
        {9000, "the sheet part, cut while the archive fits"},
        {30000, "the sheet part, its first blocks written"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dove);
        // The earlier content is written again before each case, outside the limit.
        supporto::scrivi_file(nome, vecchio);
        std::string testo_file, testo_cartella;
        {
            // corti is scoped to this block, so the checks and the final unlimited save run after
            // it is gone.
            const supporto::FileCorti corti(c.limite);
            testo_file = errore_di([&] {
                platform::FileTestoScrittura f(cartella + "/testo.txt");
                // One byte over the limit, so the text file's write is refused.
                f.scrivi(std::string(c.limite + 1, 'x'));
                f.chiudi();
            });
            testo_cartella = errore_di([&] { salva_tabella(nome); });
        }
        // EFBIG is the errno of a write past the file size limit; its ErroreIO text is the
        // yardstick for both writers.
        EXPECT_EQ(testo_file, platform::ErroreIO(EFBIG).what());
        EXPECT_EQ(testo_cartella, testo_file);
        EXPECT_EQ(supporto::leggi_file(nome), vecchio);
        // Only the target remains, with no temporary parts left beside it.
        EXPECT_EQ(nomi_in(cartella), std::vector<std::string>{"dati_OUTPUT.xls"});
    }
    // Without a limit the same workbook is written and reads back.
    salva_tabella(nome);
    platform::Excel xl;
    xl.Workbooks().Open(nome);
    const platform::MatriceValori m = xl.Range("A1", xl.Cells().Item(200, 3)).Value;
    // Row 200, column 3: 200 * 1.2345678901 + 3 = 249.91357802.
    EXPECT_NEAR(m(200, 3).numero, 200 * 1.2345678901 + 3, 1e-9);
    xl.Quit();
}

// A full disk of its own (where the system gives the tests one): the save shows "Disk full",
// the earlier file stays as it was and nothing is left beside it. (/dev/full, a device, is
// refused before a write: see the table of targets of both writers.)
TEST(SaveAs, FullDiskShowsDiskFull) {
    const std::string disco = fs::absolute("disco_pieno").string();
    fs::create_directories(disco);
    const struct {
        bool parti_sul_disco;
        const char* caso;
    } casi[] = {
        {false, "the workbook's archive refused"},
        {true, "the library's temporary parts on the full disk too"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Runs the lambda with a small disk of 256 KB at disco; an empty result means the system
        // offers none, and the test is skipped.
        const auto esito = supporto::su_disco_piccolo(disco, 256 * 1024, [&] {
            const std::string nome = disco + "/dati_OUTPUT.xls";
            const std::string vecchio = "la cartella di prima\r\n";
            supporto::scrivi_file(nome, vecchio);
            // A filler file takes the remaining room, so the save finds the disk full.
            if (!supporto::riempi_disco(disco + "/riempimento"))
                return std::string("il disco non si riempie");
            if (c.parti_sul_disco)
                ::setenv("TMPDIR", disco.c_str(), 1);
            std::string r = errore_di([&] { salva_tabella(nome); });
            // One string gathers the error text, whether the earlier file changed, and the names
            // left in the folder, so a single comparison checks all three.
            r += supporto::leggi_file(nome) == vecchio ? " | come prima" : " | cambiato";
            for (const std::string& n : nomi_in(disco))
                r += " | " + n;
            return r;
        });
        if (!esito)
            GTEST_SKIP() << "no file system of its own for the test on this system";
        // Expected: "Disk full", the earlier file unchanged, and only the target and the filler in
        // the folder.
        EXPECT_EQ(*esito, "Disk full | come prima | dati_OUTPUT.xls | riempimento");
    }
}
