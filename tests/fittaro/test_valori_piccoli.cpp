// Numbers near 10^-6 through "&Calcola" and "&Salva i dati su disco": every report field
// shows its value's digits, and the workbook holds every value whole.
#include "fittaro/REGR_pas.h"

#include "platform/numbers/numeri.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/matem2.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using supporto::a1;

// The numbers of a report line, split on blanks.
std::vector<double> numeri_di(const std::string& riga) {
    std::vector<double> v;
    std::istringstream in(riga);
    for (std::string parola; in >> parola;) {
        double x = NAN;
        EXPECT_TRUE(platform::prova_numero(parola, x)) << riga;
        v.push_back(x);
    }
    return v;
}

// The report rows that follow the header line.
Righe righe_dopo(const Righe& r, const std::string& intestazione, std::size_t quante) {
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i] == intestazione && i + quante < r.size())
            return Righe(r.begin() + static_cast<long>(i + 1),
                         r.begin() + static_cast<long>(i + 1 + quante));
    ADD_FAILURE() << "no " << intestazione;
    return {};
}

const std::string intestazione_residui =
    "     punto.........X.........Y......Yint......errore%.. differenza";
const std::string intestazione_superficie = "...punto........X........Y........Z.....Zint.....err%";

class ValoriPiccoli : public supporto::ProvaFinestraPrincipale {
protected:
    Righe calcola(int tipo, int grado, const std::vector<std::vector<double>>& punti) {
        supporto::griglia_valori(punti);
        f->RadioGroup1->ItemIndex(tipo - 1);
        f->SpinEdit1->Value(grado);
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        EXPECT_FALSE(chiudi.viste().empty()) << ::testing::PrintToString(supporto::messaggi());
        return chiudi.viste().empty() ? Righe{} : chiudi.viste()[0].righe;
    }
};

// A value shown to the digits its field has room for: a few per cent at the least.
void vicino(double letto, double valore, const std::string& riga) {
    EXPECT_NE(letto, 0) << riga;
    EXPECT_LE(std::fabs(letto - valore), 0.03 * std::fabs(valore)) << riga;
}

// x from 1e-6 to 5e-6: the residual table shows X, Y, Yint and the difference with their
// digits, none of them as 0.0000.
TEST_F(ValoriPiccoli, TabellaDeiResiduiVicinoA1EMeno6) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 5; ++i)
        punti.push_back({i * 1e-6, 2e-6 + 3 * i * 1e-6 + (i % 2 ? 4e-8 : -6e-8)});
    const Righe r = calcola(tipo_polinomio, 1, punti);
    const Righe righe = righe_dopo(r, intestazione_residui, 5);
    ASSERT_EQ(righe.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        const std::string& riga = righe[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(riga);
        EXPECT_EQ(riga.size(), 7u + 3 + 5 * 10);
        const std::vector<double> v = numeri_di(riga);
        ASSERT_EQ(v.size(), 6u);
        const double yint = modello(valori_x[i]);
        vicino(v[1], valori_x[i], riga);
        vicino(v[2], valori_y[i], riga);
        vicino(v[3], yint, riga);
        vicino(v[5], valori_y[i] - yint, riga);
        EXPECT_NEAR(v[4], (valori_y[i] - yint) / valori_y[i] * 100, 1e-4);
    }
}

// The surface report of points near 10^-6 shows them too, in its fields of 9.
TEST_F(ValoriPiccoli, RapportoDellaSuperficieVicinoA1EMeno6) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            punti.push_back(
                {i * 1e-6, j * 2e-6, 1e-6 + 2 * i * 1e-6 + 3 * j * 2e-6 + 1e-9 * ((i + j) % 3)});
    const Righe r = calcola(tipo_superficie, 2, punti);
    const Righe righe = righe_dopo(r, intestazione_superficie, 9);
    ASSERT_EQ(righe.size(), 9u);
    for (int i = 1; i <= 9; ++i) {
        const std::string& riga = righe[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(riga);
        // err% in scientific form with its signs: one blank wider than its 8.
        EXPECT_EQ(riga.size(), 3u + 5 + 4 * 9 + 9);
        const std::vector<double> v = numeri_di(riga);
        ASSERT_EQ(v.size(), 6u);
        vicino(v[1], valori_x[i], riga);
        vicino(v[2], valori_y[i], riga);
        vicino(v[3], valori_z[i], riga);
        vicino(v[4], matem2::valuta_superficie(2, coeff_polinomio, valori_x[i], valori_y[i]), riga);
    }
}

// A fit that goes through its points: the difference and the error read 0, not the
// rounding of the arithmetic written in scientific form.
TEST_F(ValoriPiccoli, UnaCurvaCheTrovaIPuntiMostraZero) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 7; ++i) {
        const double x = 0.1 * i;
        punti.push_back({x, 0.1 + 0.2 * x + 0.3 * x * x});
    }
    const Righe r = calcola(tipo_polinomio, 2, punti);
    int con_arrotondamento = 0;
    for (int i = 1; i <= 7; ++i)
        con_arrotondamento += valori_y[i] - modello(valori_x[i]) != 0;
    ASSERT_GT(con_arrotondamento, 0) << "a fit without rounding shows nothing here";
    const Righe righe = righe_dopo(r, intestazione_residui, 7);
    ASSERT_EQ(righe.size(), 7u);
    for (const std::string& riga : righe)
        EXPECT_EQ(riga.substr(riga.size() - 20), "    0.0000    0.0000") << riga;
}

// The workbook of a save after that calculation: every value at its full value, the check
// cell's x included.
TEST_F(ValoriPiccoli, CartellaConIValoriInteri) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 6; ++i)
        punti.push_back({i * 1e-6, 2e-6 + 3 * i * 1e-6 + (i % 2 ? 4e-8 : -6e-8)});
    calcola(tipo_polinomio, 1, punti);
    const std::string nome = fs::absolute("piccoli.txt").string();
    fs::remove("piccoli_OUTPUT.xls");
    platform::Risposte::file(nome);
    f->BitBtn4->Click();
    const auto foglio = supporto::leggi_foglio(fs::absolute("piccoli_OUTPUT.xls").string());
    EXPECT_EQ(foglio.numero("D3"), valori_x[5]);
    EXPECT_NEAR(foglio.ricalcolato("E3"), modello(valori_x[5]), 1e-18);
    for (int p = 1; p <= 6; ++p) {
        const int riga = 13 + p;
        const double x = valori_x[p], y = valori_y[p], yint = modello(x);
        EXPECT_EQ(foglio.numero(a1('A', riga)), x);
        EXPECT_EQ(foglio.numero(a1('B', riga)), y);
        EXPECT_EQ(foglio.numero(a1('C', riga)), yint);
        EXPECT_EQ(foglio.numero(a1('D', riga)), y - yint);
        EXPECT_EQ(foglio.numero(a1('E', riga)), (yint - y) * 100 / y);
    }
}

} // namespace
