// The report says what its printed formula gives: the printed coefficients, read back from
// the text and evaluated here in long double at the points, against the Yint (Zint) the
// table shows; the warning stands exactly when they miss a shown value by more than one
// unit of its last digit. Also the line of the terms the points leave out, and the one
// form of each column.
#include "fittaro/motore.h"

#include "fittaro/REGR_pas.h"
#include "platform/errors/errori.h"
#include "shared/matem2.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;
using supporto::parole;
using supporto::riga_che_inizia;

namespace {

long double letto(const std::string& testo) {
    return std::strtold(testo.c_str(), nullptr);
}

// One unit of the last digit of a printed number.
long double unita(const std::string& testo) {
    const std::size_t e = testo.find('E');
    const std::string mantissa = testo.substr(0, e);
    const std::size_t punto = mantissa.find('.');
    const long decimali =
        punto == std::string::npos ? 0 : static_cast<long>(mantissa.size() - punto - 1);
    const long esponente = e == std::string::npos ? 0 : std::stol(testo.substr(e + 1));
    return std::pow(10.0L, static_cast<long double>(esponente - decimali));
}

bool ha_riga_che_inizia(const Righe& r, const std::string& inizio) {
    return riga_che_inizia(r, inizio) >= 0;
}

const std::string avviso = "attenzione: i coefficienti stampati non danno ";

// Whether the printed values miss a shown one, and the text of that shown value.
struct Confronto {
    bool mancano = false;
    std::string mostrato;
};

// The printed formula's value at each row of the table under `intestazione` against that
// row's field number `campo` (counted from 0 on the blank-separated fields).
Confronto confronta(const Righe& r, const std::string& intestazione, std::size_t righe,
                    std::size_t campo, const std::function<long double(std::size_t)>& valore) {
    Confronto c;
    const int tabella = riga_che_inizia(r, intestazione);
    EXPECT_GE(tabella, 0) << intestazione;
    for (std::size_t i = 0; tabella >= 0 && i < righe; ++i) {
        const std::string& riga = r[static_cast<std::size_t>(tabella) + 1 + i];
        const std::vector<std::string> campi = parole(riga);
        EXPECT_GT(campi.size(), campo) << riga;
        if (campi.size() <= campo)
            break;
        const std::string& mostrato = campi[campo];
        if (!c.mancano && std::fabs(valore(i) - letto(mostrato)) > unita(mostrato)) {
            c.mancano = true;
            c.mostrato = mostrato;
        }
    }
    return c;
}

struct CasoCurva {
    const char* caso;
    int tipo, grado;
    std::vector<std::vector<double>> punti;
    bool avviso;
    const char* cifra; // the digit the warning names
};

std::vector<std::vector<double>> punti(int n, const std::function<double(int)>& x,
                                       const std::function<double(double, int)>& y) {
    std::vector<std::vector<double>> p;
    for (int k = 0; k < n; ++k)
        p.push_back({x(k), y(x(k), k)});
    return p;
}

double due_decimali(double v) {
    return std::round(v * 100) / 100;
}

class MotoreStampati : public ::testing::Test {
protected:
    void SetUp() override { supporto::azzera_regressione(); }
};

} // namespace

TEST_F(MotoreStampati, AvvisoDaiCoefficientiStampati) {
    const CasoCurva casi[] = {
        {"anni 2000..2023, due decimali, grado 4", tipo_polinomio, 4,
         punti(
             24, [](int k) { return 2000.0 + k; },
             [](double, int k) { return due_decimali(100 + 0.8 * k + 3 * std::sin(k / 2.0)); }),
         true, "alla 4a decimale"},
        {"x = 1e5..1e5+10, grado 3", tipo_polinomio, 3,
         punti(
             11, [](int k) { return 1e5 + k; },
             [](double, int k) { return 5 + 0.3 * k - 0.02 * k * k + std::sin(k); }),
         true, "alla 4a decimale"},
        {"valori vicini a 1e12, grado 2", tipo_polinomio, 2,
         punti(
             10, [](int k) { return 1.0 + k; },
             [](double x, int k) { return 1e12 + 4567.89 + 123.45 * x + 7 * (k % 3); }),
         true, "alle unità"},
        {"x = 1..10, grado 2", tipo_polinomio, 2,
         punti(
             10, [](int k) { return 1.0 + k; },
             [](double x, int) { return 3 - 2 * x + 0.5 * x * x + std::cos(x); }),
         false, ""},
        {"x = 0..20, y = 1 + x + ... + x^5", tipo_polinomio, 5,
         punti(
             21, [](int k) { return 1.0 * k; },
             [](double x, int) {
                 return 1 + x + x * x + x * x * x + x * x * x * x + x * x * x * x * x;
             }),
         false, ""},
        {"fratto, x = 1..8, grado 2", tipo_polinomio_fratto, 2,
         punti(
             8, [](int k) { return 1.0 + k; },
             [](double x, int k) { return 1 / (1 + x + 0.1 * x * x) + 1e-3 * (k % 2); }),
         false, ""},
    };
    for (const CasoCurva& c : casi) {
        SCOPED_TRACE(c.caso);
        supporto::azzera_regressione();
        supporto::griglia_valori(c.punti);
        dati_regressione.tipo = static_cast<std::uint8_t>(c.tipo);
        ASSERT_TRUE(esegui_regressione(c.grado, "", ""));
        const Righe r = supporto::rapporto();
        const int primo = riga_che_inizia(r, "Termine nr:  1");
        ASSERT_GE(primo, 0);
        std::vector<long double> coeff;
        for (int k = 0; k <= c.grado; ++k) {
            const std::string& riga = r[static_cast<std::size_t>(primo + k)];
            coeff.push_back(letto(riga.substr(riga.find('=') + 1)));
        }
        const Confronto confronto =
            confronta(r, "     punto...", c.punti.size(), 3, [&](std::size_t i) {
                const long double x = c.punti[i][0];
                long double p = 0;
                for (std::size_t k = coeff.size(); k-- > 0;)
                    p = p * x + coeff[k];
                return c.tipo == tipo_polinomio_fratto ? 1 / p : p;
            });
        EXPECT_EQ(confronto.mancano, c.avviso) << "shown " << confronto.mostrato;
        const std::string riga_avviso = r[static_cast<std::size_t>(primo + c.grado + 1)];
        EXPECT_EQ(riga_avviso.rfind(avviso, 0) == 0, confronto.mancano) << riga_avviso;
        if (c.avviso) {
            EXPECT_EQ(riga_avviso, avviso_coefficienti_curva(c.cifra));
        }
    }
}

TEST_F(MotoreStampati, AvvisoDellaSuperficie) {
    std::vector<std::vector<double>> diagonale, griglia;
    // Condensing temperatures 40 above the evaporating ones, within 0.001.
    for (int k = 0; k < 12; ++k) {
        const double te = -20 + 2.5 * k;
        const double tc = te + 40 + 0.001 * std::sin(1.3 * k);
        diagonale.push_back(
            {tc, te, 5 + 0.1 * te - 0.03 * tc + 0.002 * te * tc + 0.3 * std::cos(2.0 * k)});
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            griglia.push_back({30.0 + 5 * i, -20.0 + 5 * j,
                               4 + 0.1 * j - 0.05 * i + 0.01 * i * j + 0.02 * std::sin(i + j)});
    const struct {
        const char* caso;
        std::vector<std::vector<double>> punti;
        bool avviso;
    } casi[] = {
        {"tc = te + 40 ± 0.001, grado 2", diagonale, true},
        {"tabella 4 x 4, grado 2", griglia, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        supporto::azzera_regressione();
        supporto::griglia_valori(c.punti);
        npunti_corrente = punti_da_griglia();
        ASSERT_TRUE(esegui_superficie(2));
        const Righe r = supporto::rapporto();
        std::vector<long double> coeff;
        for (int k = 1; k <= 6; ++k)
            coeff.push_back(letto(parole(r[static_cast<std::size_t>(1 + k)])[1]));
        const Confronto confronto =
            confronta(r, "...punto........X........Y........Z.....Zint.....err%", c.punti.size(), 4,
                      [&](std::size_t i) {
                          const long double x = c.punti[i][0], y = c.punti[i][1];
                          return coeff[0] + coeff[1] * x + coeff[2] * y + coeff[3] * x * x +
                                 coeff[4] * y * y + coeff[5] * x * y;
                      });
        EXPECT_EQ(confronto.mancano, c.avviso) << "shown " << confronto.mostrato << "\n"
                                               << ::testing::PrintToString(r);
        // After the six coefficients and the line of the terms left out, if any.
        const std::string& dopo = r[r[8].rfind("i punti non determinano", 0) == 0 ? 9 : 8];
        EXPECT_EQ(dopo.rfind(avviso, 0) == 0, confronto.mancano) << dopo;
        if (c.avviso) {
            EXPECT_EQ(dopo, avviso_coefficienti_superficie("alla 4a decimale"));
        }
    }
}

// x = 1, 1 + 1e-7, 1 + 2e-7, 5, 6, 7 at degree 5: the cluster cannot tell the fifth power
// from the others; the line after the coefficients says so, and its coefficient is 0.
TEST_F(MotoreStampati, TermineNonDeterminatoNelGruppo) {
    supporto::griglia_valori(
        {{1, 2}, {1 + 1e-7, 2.1}, {1 + 2e-7, 1.9}, {5, 3}, {6, 3.5}, {7, 2.5}});
    dati_regressione.tipo = tipo_polinomio;
    ASSERT_TRUE(esegui_regressione(5, "", ""));
    const Righe r = supporto::rapporto();
    const int primo = riga_che_inizia(r, "Termine nr:  1");
    ASSERT_GE(primo, 0);
    EXPECT_EQ(coeff_polinomio[6], 0.0);
    EXPECT_EQ(r[static_cast<std::size_t>(primo + 6)],
              "i punti non determinano il termine 6: posto a 0");
    // An ordinary fit has no such line.
    supporto::azzera_regressione();
    supporto::griglia_valori({{1, 2}, {2, 2.1}, {3, 1.9}, {5, 3}, {6, 3.5}, {7, 2.5}});
    dati_regressione.tipo = tipo_polinomio;
    ASSERT_TRUE(esegui_regressione(5, "", ""));
    EXPECT_FALSE(ha_riga_che_inizia(supporto::rapporto(), "i punti non determinano"));
}

TEST(TerminiNonDeterminati, Testo) {
    EXPECT_EQ(termini_non_determinati({}), "");
    EXPECT_EQ(termini_non_determinati({6}), "i punti non determinano il termine 6: posto a 0");
    EXPECT_EQ(termini_non_determinati({4, 9}),
              "i punti non determinano i termini 4 e 9: posti a 0");
    EXPECT_EQ(termini_non_determinati({4, 5, 9}),
              "i punti non determinano i termini 4, 5 e 9: posti a 0");
}

namespace {

// Whether every text is in scientific form with this many significant digits.
void tutti_scientifici(const std::vector<std::string>& testi, std::size_t cifre) {
    for (const std::string& t : testi) {
        const std::size_t e = t.find('E');
        ASSERT_NE(e, std::string::npos) << t;
        std::size_t n = 0;
        for (std::size_t i = 0; i < e; ++i)
            n += std::isdigit(static_cast<unsigned char>(t[i])) != 0;
        EXPECT_EQ(n, cifre) << t;
    }
}

// The report of a calculation of this kind, and the fields of its residual table's rows.
Righe calcola(int tipo, int grado, const std::vector<std::vector<double>>& p,
              const std::string& ti = "", const std::string& tf = "") {
    supporto::griglia_valori(p);
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo);
    EXPECT_TRUE(esegui_regressione(grado, ti, tf));
    return supporto::rapporto();
}

std::vector<std::vector<std::string>> campi_dei_residui(const Righe& r, std::size_t n) {
    std::vector<std::vector<std::string>> v;
    const int tabella = riga_che_inizia(r, "     punto...");
    EXPECT_GE(tabella, 0);
    for (std::size_t i = 0; tabella >= 0 && i < n; ++i) {
        const std::string& riga = r[static_cast<std::size_t>(tabella) + 1 + i];
        EXPECT_EQ(riga.size(), 60u) << riga;
        v.push_back(parole(riga));
        EXPECT_EQ(v.back().size(), 6u) << riga;
        v.back().resize(6);
    }
    return v;
}

} // namespace

// Y from 1.2e-5 to 6.1e-5: the Y and Yint columns are both in one scientific form, the
// largest value too, and every value read back within a unit of its last digit.
TEST_F(MotoreStampati, ColonneInUnaFormaSuValoriPiccoli) {
    const std::vector<double> y = {1.2e-5, 2.5e-5, 3.7e-5, 4.9e-5, 6.1e-5};
    std::vector<std::vector<double>> p;
    for (std::size_t i = 0; i < y.size(); ++i)
        p.push_back({1.0 + static_cast<double>(i), y[i]});
    const Righe r = calcola(tipo_polinomio, 1, p);
    std::vector<std::string> ys, yint;
    const auto campi = campi_dei_residui(r, y.size());
    ASSERT_EQ(campi.size(), y.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        const std::vector<std::string>& c = campi[i];
        ys.push_back(c[2]);
        yint.push_back(c[3]);
        EXPECT_LE(std::fabs(letto(c[2]) - y[i]), unita(c[2]) / 2) << c[2];
        EXPECT_LE(std::fabs(letto(c[3]) - modello(p[i][0])), unita(c[3]) / 2) << c[3];
    }
    tutti_scientifici(ys, 4);
    tutti_scientifici(yint, 4);
}

// Temperature-time errors near 1e-6 %: the error column and its minimum, maximum and mean
// in one scientific form, the minimum with its sign.
TEST_F(MotoreStampati, ErroriDellaTemperaturaTempo) {
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 8; ++i) {
        const double t = i;
        const double T = 80 - 60 * std::exp(-0.05 * t);
        p.push_back({t, T * (1 + (i % 2 ? 1e-8 : -1.3e-8))});
    }
    const Righe r = calcola(tipo_temperatura_tempo, 1, p, "20", "80");
    const auto campi = campi_dei_residui(r, 8);
    ASSERT_EQ(campi.size(), 8u);
    std::vector<std::string> errori;
    double minimo = 1, massimo = -1;
    for (int i = 1; i <= 8; ++i) {
        errori.push_back(campi[static_cast<std::size_t>(i - 1)][4]);
        const double e = (valori_y[i] - modello(valori_x[i])) / valori_y[i] * 100;
        minimo = std::min(minimo, e);
        massimo = std::max(massimo, e);
    }
    const int min = riga_che_inizia(r, "errore minimo =");
    ASSERT_GE(min, 0);
    std::vector<std::string> riassunti;
    for (int k = 0; k < 3; ++k) {
        const std::string& riga = r[static_cast<std::size_t>(min + k)];
        riassunti.push_back(riga.substr(riga.find('=') + 1));
        while (riassunti.back()[0] == ' ')
            riassunti.back().erase(0, 1);
    }
    tutti_scientifici(errori, 3);
    tutti_scientifici(riassunti, 3);
    ASSERT_LT(minimo, 0);
    EXPECT_EQ(riassunti[0][0], '-');
    EXPECT_LE(std::fabs(letto(riassunti[0]) - minimo), unita(riassunti[0]) / 2);
    EXPECT_LE(std::fabs(letto(riassunti[1]) - massimo), unita(riassunti[1]) / 2);
}

// An exponential whose A leaves the doubles, an overflow and an underflow: one message
// that names A and says to shift X, not a point that cannot be computed.
TEST_F(MotoreStampati, EsponenzialeConAFuoriDaiReali) {
    const struct {
        const char* caso;
        std::vector<std::vector<double>> punti;
    } casi[] = {
        {"2·e^(x-1000), x = 1000..1010", punti(
                                             11, [](int k) { return 1000.0 + k; },
                                             [](double x, int) { return 2 * std::exp(x - 1000); })},
        {"50·e^(-0.01(x-1e5)), x = 1e5..1e5+600",
         punti(
             31, [](int k) { return 1e5 + 20.0 * k; },
             [](double x, int) { return 50 * std::exp(-0.01 * (x - 1e5)); })},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        supporto::azzera_regressione();
        supporto::griglia_valori(c.punti);
        dati_regressione.tipo = tipo_esponenziale;
        std::string messaggio;
        try {
            esegui_regressione(1, "", "");
        } catch (const platform::Errore& e) {
            messaggio = e.what();
        }
        EXPECT_EQ(messaggio, matem2::messaggio_coefficiente_a);
        EXPECT_TRUE(supporto::messaggi().empty()) << ::testing::PrintToString(supporto::messaggi());
    }
}
