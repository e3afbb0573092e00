/*
 * Reads a workbook back through openpyxl in a Python child and checks its cells for gtest. The
 * script prints one JSON array per line. leggi_foglio sorts those lines into the sheet names, the
 * active sheet's name, the custom column widths and the active sheet's non-empty cells. Each cell
 * carries its type, stored value, cached value and a recalculation done in Python. The accessors
 * find cells through trova, which records a non-fatal failure when a cell is absent or of another
 * type, so the test goes on with an empty text or NAN.
 */
#include "tests/support/foglio_openpyxl.h"

#include "tests/support/python_sistema.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace supporto {

namespace {

// One JSON array a line: the sheets, the widths, then the cells.
const char* const leggi = R"py(
import sys, json, re, openpyxl
with open(sys.argv[1], 'rb') as f:
    wb = openpyxl.load_workbook(f)
with open(sys.argv[1], 'rb') as f:
    valori = openpyxl.load_workbook(f, data_only=True)
ws = wb.active

# A formula of + - * / ^, numbers and cell references worked out here from the cells'
# stored values, as a spreadsheet recalculating the sheet would (no chained ^ or unary
# minus before ^ in the programs' formulas, where Python's ** would differ).
def ricalcola(formula, profondita=0):
    def valore(m):
        v = ws[m.group(1) + m.group(2)].value
        if isinstance(v, str) and v.startswith("="):
            v = ricalcola(v, profondita + 1) if profondita < 10 else None
            if v is None:
                raise ValueError(m.group(0))
        return "(" + repr(float(v if v is not None else 0)) + ")"
    try:
        testo = re.sub(r"\$?([A-Z]+)\$?([0-9]+)", valore, formula[1:].upper())
        return eval(testo.replace("^", "**"), {"__builtins__": {}})
    except Exception: # a text in arithmetic, a function, another sheet
        return None

print(json.dumps(["fogli", wb.sheetnames, ws.title]))
for k, d in ws.column_dimensions.items():
    if d.customWidth:
        print(json.dumps(["larghezza", k, d.width]))
for riga in ws.iter_rows():
    for c in riga:
        if c.value is not None:
            print(json.dumps(["cella", c.coordinate, c.data_type, c.value,
                              valori[ws.title][c.coordinate].value,
                              ricalcola(c.value) if c.data_type == "f" else None]))
)py";

// A wrong type is reported, but the cell is still returned and its value read.
const CellaLetta* trova(const FoglioLetto& f, const std::string& a1, const char* tipo) {
    const auto it = f.celle.find(a1);
    if (it == f.celle.end()) {
        ADD_FAILURE() << a1 << " is empty";
        return nullptr;
    }
    EXPECT_EQ(it->second.tipo, tipo) << a1;
    return &it->second;
}

} // namespace

std::string FoglioLetto::testo(const std::string& a1) const {
    const CellaLetta* c = trova(*this, a1, "s");
    return c ? c->valore.toString().toStdString() : std::string();
}

double FoglioLetto::numero(const std::string& a1) const {
    const CellaLetta* c = trova(*this, a1, "n");
    if (!c)
        return NAN;
    // For a plain number, openpyxl gives the same value with and without data_only, so any
    // difference is reported.
    EXPECT_EQ(c->valore, c->calcolato) << a1;
    return c->valore.toDouble(NAN);
}

std::string FoglioLetto::formula(const std::string& a1) const {
    const CellaLetta* c = trova(*this, a1, "f");
    return c ? c->valore.toString().toStdString() : std::string();
}

double FoglioLetto::calcolato(const std::string& a1) const {
    const auto it = celle.find(a1);
    // No type check and no failure: the result is NAN for a missing cell or for a cached value
    // that is not a number, such as the null of a formula with no stored result.
    return it == celle.end() ? NAN : it->second.calcolato.toDouble(NAN);
}

double FoglioLetto::ricalcolato(const std::string& a1) const {
    const CellaLetta* c = trova(*this, a1, "f");
    // A formula the Python side could not work out arrives as JSON null, which is read as NAN.
    return c ? c->ricalcolato.toDouble(NAN) : NAN;
}

FoglioLetto leggi_foglio(const std::string& nome) {
    FoglioLetto f;
    const auto r = esegui_python(leggi, {nome});
    // A failed script is reported, but its output, possibly empty, is still parsed. A line that is
    // not a JSON array gives an empty array, whose tag matches none of the branches.
    EXPECT_EQ(r.codice, 0) << r.errori;
    std::istringstream righe(r.uscita);
    for (std::string riga; std::getline(righe, riga);) {
        const QJsonArray a = QJsonDocument::fromJson(QByteArray::fromStdString(riga)).array();
        const std::string tipo = a[0].toString().toStdString();
        if (tipo == "fogli") {
            for (const auto& n : a[1].toArray())
                f.fogli.push_back(n.toString().toStdString());
            f.nome = a[2].toString().toStdString();
        } else if (tipo == "larghezza") {
            f.larghezze[a[1].toString().toStdString()] = a[2].toDouble();
        } else if (tipo == "cella") {
            f.celle[a[1].toString().toStdString()] = {a[2].toString().toStdString(), a[3], a[4],
                                                      a[5]};
        }
    }
    return f;
}

std::string a1(char colonna, int riga) {
    // operator+(char, std::string) builds the text, so a1('B', 12) is "B12". Only single-letter
    // columns can be named.
    return colonna + std::to_string(riga);
}

} // namespace supporto
