// Reports of fits whose raw coefficients cannot carry the curve in doubles (x far from 0)
// and of tables that do not determine every power: the fitted columns against the
// least-squares answer computed here in long double, through the report path.
#include "fittaro/motore.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/esporta_excel.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/minimi_quadrati_esatti.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;
using supporto::riga_che_inizia;

namespace {

// The numbers of a report row.
std::vector<double> numeri(const std::string& riga) {
    std::istringstream in(riga);
    std::vector<double> v;
    std::string campo;
    while (in >> campo)
        v.push_back(std::stod(campo));
    return v;
}

class MotoreCentrato : public ::testing::Test {
protected:
    void SetUp() override { supporto::azzera_regressione(); }
};

} // namespace

// x = 1000 + 0.1k, pressures in hPa, and x = -1e5 + k: the printed coefficients miss the
// curve by far in doubles, so the table and the graph's model take the fit's own form,
// and one line after the coefficients says to shift x.
TEST_F(MotoreCentrato, CurveConXLontaneDaZero) {
    const struct {
        const char* caso;
        int tipo, grado, punti;
        double (*x)(int k);
        double (*y)(int k);
    } casi[] = {
        {"polinomio di grado 8, x = 1000 + 0.1k", tipo_polinomio, 8, 150,
         [](int k) { return 1000 + 0.1 * k; }, [](int k) { return 5 + std::sin(0.1 * k / 3); }},
        {"polinomio di grado 5, x = -1e5 + k", tipo_polinomio, 5, 21,
         [](int k) { return -1e5 + k; }, [](int k) { return std::sin(k / 3.0); }},
        {"polinomio fratto di grado 6, x = 1000 + 0.1k", tipo_polinomio_fratto, 6, 100,
         [](int k) { return 1000 + 0.1 * k; }, [](int k) { return 2 + std::cos(0.1 * k / 4); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        supporto::azzera_regressione();
        std::vector<std::vector<double>> p;
        for (int k = 0; k < c.punti; ++k)
            p.push_back({c.x(k), c.y(k)});
        supporto::griglia_valori(p);
        dati_regressione.tipo = static_cast<std::uint8_t>(c.tipo);
        ASSERT_TRUE(esegui_regressione(c.grado, "", ""));
        const bool fratto = c.tipo == tipo_polinomio_fratto;
        std::vector<double> xs, ys;
        for (int i = 1; i <= c.punti; ++i) {
            xs.push_back(valori_x[i]);
            ys.push_back(fratto ? 1 / valori_y[i] : valori_y[i]);
        }
        const supporto::PolinomioEsatto esatto = supporto::polinomio_esatto(xs, ys, c.grado);
        const auto curva = [&](double x) { return fratto ? 1 / esatto(x) : esatto(x); };

        const Righe r = supporto::rapporto();
        const int primo_termine = riga_che_inizia(r, "Termine nr:  1");
        ASSERT_GE(primo_termine, 0);
        EXPECT_EQ(r[static_cast<std::size_t>(primo_termine + c.grado + 1)],
                  avviso_coefficienti_curva("alla 4a decimale"));
        const int tabella = riga_che_inizia(r, "     punto...");
        ASSERT_GE(tabella, 0);
        for (int i = 1; i <= c.punti; ++i) {
            // Fields of 10 after the row number: X, Y, Yint, errore%, differenza.
            const std::string& riga = r[static_cast<std::size_t>(tabella + i)];
            ASSERT_EQ(riga.size(), 60u) << riga;
            const double atteso = static_cast<double>(curva(xs[static_cast<std::size_t>(i - 1)]));
            EXPECT_NEAR(std::stod(riga.substr(30, 10)), atteso, 6e-5) << "Yint, " << riga;
            EXPECT_NEAR(std::stod(riga.substr(50, 10)), valori_y[i] - atteso, 6e-5)
                << "difference, " << riga;
        }
        // The model the graph draws, between the points too.
        for (double x : {xs[0] + 0.05, xs[xs.size() / 2] + 0.05, xs.back() - 0.05})
            EXPECT_NEAR(modello(x), static_cast<double>(curva(x)), 1e-9) << "x = " << x;
        // The printed coefficients stay the raw ones.
        for (int k = 1; k <= c.grado + 1; ++k)
            EXPECT_EQ(dati_regressione.coeff[k], coeff_polinomio[k]);
    }
}

// A data set read back with its coefficients alone: the model takes them as they stand.
TEST_F(MotoreCentrato, CoefficientiLettiSenzaIlLoroFit) {
    supporto::griglia_valori({{1, 6}, {2, 17}, {3, 34}, {4, 57}, {5, 86}});
    dati_regressione.tipo = tipo_polinomio;
    ASSERT_TRUE(esegui_regressione(2, "", ""));
    dati_regressione.coeff[1] = 2;
    dati_regressione.coeff[2] = 0;
    dati_regressione.coeff[3] = 1;
    EXPECT_EQ(modello(3), 11);
}

// Kind 7 on a catalogue table of three condensing temperatures at degree 4: x³, x⁴ and
// x³y are undetermined and 0, and Zint is the exact fit on the others. Points far from 0
// get the line that says to shift X and Y.
TEST_F(MotoreCentrato, SuperficiConTerminiIndeterminatiEPuntiLontani) {
    std::vector<std::vector<double>> catalogo;
    const double capacita[7][3] = {
        {2.810, 2.080, 1.190}, {3.243, 2.357, 1.312}, {3.860, 2.820, 1.620}, {4.678, 3.482, 2.128},
        {5.710, 4.360, 2.850}, {6.973, 5.467, 3.803}, {8.480, 6.820, 5.000}};
    const double tc[3] = {30, 40, 55};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            catalogo.push_back({tc[c], -30 + 5.0 * r, capacita[r][c]});
    std::vector<std::vector<double>> lontani;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            lontani.push_back({1e6 + 10 * i, 500 + 2.0 * j,
                               3 + i - 0.5 * j + 0.1 * i * i * j + std::sin(i + 2.0 * j)});
    const struct {
        const char* caso;
        std::vector<std::vector<double>> punti;
        int grado;
        std::vector<int> indeterminati;
        bool avviso;
    } casi[] = {
        {"tc 30, 40, 55, grado 4", catalogo, 4, {7, 11, 15}, false},
        {"x = 1e6 + 10i, y = 500 + 2j, grado 3", lontani, 3, {}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        supporto::azzera_regressione();
        supporto::griglia_valori(c.punti);
        npunti_corrente = punti_da_griglia();
        ASSERT_TRUE(esegui_superficie(c.grado));
        const int n = static_cast<int>(c.punti.size());
        std::vector<double> xs, ys, zs;
        for (int i = 1; i <= n; ++i) {
            xs.push_back(valori_x[i]);
            ys.push_back(valori_y[i]);
            zs.push_back(valori_z[i]);
        }
        const supporto::SuperficieEsatta esatta = supporto::superficie_esatta(xs, ys, zs, c.grado);
        const Righe r = supporto::rapporto();
        const int termini = esatta.termini;
        for (int k : c.indeterminati) {
            EXPECT_EQ(coeff_polinomio[k], 0.0) << k;
            EXPECT_EQ(numeri(r[static_cast<std::size_t>(1 + k)]),
                      (std::vector<double>{1.0 * k, 0}));
        }
        // After the coefficients, the line of the terms left out, then the warning.
        const std::size_t dopo = static_cast<std::size_t>(2 + termini);
        const bool esclusi = !c.indeterminati.empty();
        if (esclusi) {
            EXPECT_EQ(r[dopo], termini_non_determinati(c.indeterminati));
        }
        EXPECT_EQ(r[dopo + esclusi] == avviso_coefficienti_superficie("alla 4a decimale"),
                  c.avviso);
        const int tabella =
            riga_che_inizia(r, "...punto........X........Y........Z.....Zint.....err%");
        ASSERT_EQ(tabella, 2 + termini + (esclusi ? 1 : 0) + (c.avviso ? 1 : 0));
        for (int i = 1; i <= n; ++i) {
            const std::vector<double> v = numeri(r[static_cast<std::size_t>(tabella + i)]);
            ASSERT_GE(v.size(), 5u);
            EXPECT_NEAR(v[4], static_cast<double>(esatta(valori_x[i], valori_y[i])), 6e-5)
                << "Zint, point " << i;
        }
        // The workbook's Z int column is the same fit, at its full value.
        const std::string cartella = std::filesystem::absolute("superficie_OUTPUT.xls").string();
        esporta_excel(cartella, static_cast<std::uint16_t>(n), ultimo_calcolo);
        const supporto::FoglioLetto foglio = supporto::leggi_foglio(cartella);
        for (int i = 1; i <= n; ++i) {
            const double z = static_cast<double>(esatta(valori_x[i], valori_y[i]));
            EXPECT_NEAR(foglio.numero(supporto::a1('D', i + 1)), z, 1e-8 * std::max(1.0, std::abs(z)))
                << "Z int, point " << i;
        }
    }
}
