// The fits where the points do not determine every power, or determine it only barely:
// compressor tables with few temperatures, two evaporating temperatures, near-duplicate
// and clustered x, x far from 0. Each fit is compared with the least-squares answer
// computed here in long double on the powers that the points determine (a term x^a·y^b
// of a full table with nx condensing and ny evaporating temperatures is determined when
// a < nx and b < ny), at the points and at check points between the rows.
#include "shared/matem2.h"
#include "shared/matem2_qr.h"

#include "tests/support/minimi_quadrati_esatti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using supporto::Reale;
using supporto::Vettore;

using supporto::potenze_termini;
constexpr auto potenza = supporto::potenza_esatta;

// A compressor table: z[r][c] at evaporating temperature te[r] (y) and condensing
// temperature tc[c] (x); the points row by row.
struct Tabella {
    std::vector<double> tc, te;
    std::vector<std::vector<double>> z;
};

Tabella tabella(const std::vector<double>& tc, const std::vector<double>& te,
                const std::function<double(double tc, double te)>& f) {
    Tabella t{tc, te, {}};
    for (double e : te) {
        t.z.emplace_back();
        for (double c : tc)
            t.z.back().push_back(f(c, e));
    }
    return t;
}

// The least-squares surface of a table on its determined terms, in long double.
supporto::SuperficieEsatta superficie_esatta(const Tabella& t, int grado) {
    std::vector<double> x, y, z;
    for (std::size_t r = 0; r < t.te.size(); ++r)
        for (std::size_t c = 0; c < t.tc.size(); ++c) {
            x.push_back(t.tc[c]);
            y.push_back(t.te[r]);
            z.push_back(t.z[r][c]);
        }
    return supporto::superficie_esatta(x, y, z, grado);
}

struct Controllo {
    double x, y;
};

// Fits the table and compares with the exact answer: the undetermined terms at 0, the
// fitted values (from the fit's centred form, and from its raw coefficients taken
// exactly) within tolleranza of the range of z, at every point and at the check points.
// Returns the worst error of the centred form, in units of that range.
Reale confronta_superficie(const std::string& caso, const Tabella& t, int grado,
                           const std::vector<Controllo>& controlli, Reale tolleranza) {
    Tpunti_superficie punti;
    int n = 0;
    double zmin = t.z[0][0], zmax = t.z[0][0];
    std::vector<Controllo> dove = controlli;
    for (std::size_t r = 0; r < t.te.size(); ++r)
        for (std::size_t c = 0; c < t.tc.size(); ++c) {
            punti[++n] = {t.tc[c], t.te[r], t.z[r][c]};
            zmin = std::min(zmin, t.z[r][c]);
            zmax = std::max(zmax, t.z[r][c]);
            dove.push_back({t.tc[c], t.te[r]});
        }
    const Reale ampiezza = zmax - zmin;
    Tvettore_sistema coeff;
    matem2::Superficie_centrata forma;
    matem2::regressione_superficie_centrata(punti, n, grado, coeff, forma);
    const supporto::SuperficieEsatta esatta = superficie_esatta(t, grado);
    for (int k = 0; k < esatta.termini; ++k)
        if (esatta.indeterminato[static_cast<std::size_t>(k)]) {
            EXPECT_EQ(coeff[k + 1], 0.0) << caso << ": undetermined term " << k + 1;
        }
    Reale peggiore = 0;
    for (const Controllo& p : dove) {
        const Reale atteso = esatta(p.x, p.y);
        // Raw coefficients in doubles carry a rounding of each term, which x far from 0
        // makes large beside the value.
        Reale grezzo = 0, termini = 0;
        for (int k = 0; k < esatta.termini; ++k) {
            const Reale t = coeff[k + 1] * potenza(p.x, potenze_termini[k][0]) *
                            potenza(p.y, potenze_termini[k][1]);
            grezzo += t;
            termini += std::abs(t);
        }
        const Reale arrotondamento = 64 * esatta.termini * DBL_EPSILON * termini;
        const Reale errore = std::abs(forma.valuta(p.x, p.y) - atteso) / ampiezza;
        peggiore = std::max(peggiore, errore);
        EXPECT_LE(errore, tolleranza) << caso << " at (" << p.x << ", " << p.y << ")";
        EXPECT_LE(std::abs(grezzo - atteso), 100 * tolleranza * ampiezza + arrotondamento)
            << caso << ", raw coefficients at (" << p.x << ", " << p.y << ")";
    }
    return peggiore;
}

// The capacities of a catalogue table, by row from te = -30 to 0 in steps of 5, one
// value per condensing temperature.
const std::vector<std::vector<double>> capacita_catalogo = {
    {2.810, 2.080, 1.190}, {3.243, 2.357, 1.312}, {3.860, 2.820, 1.620}, {4.678, 3.482, 2.128},
    {5.710, 4.360, 2.850}, {6.973, 5.467, 3.803}, {8.480, 6.820, 5.000}};
const std::vector<double> te_catalogo = {-30, -25, -20, -15, -10, -5, 0};

// A smooth capacity over condensing and evaporating temperatures, in kW.
double capacita(double tc, double te) {
    return 8 + 0.25 * te - 0.12 * tc + 0.003 * te * te - 0.002 * te * tc + 1e-4 * tc * tc +
           2e-5 * te * te * te + std::sin(0.05 * te * tc) * 0.05;
}

} // namespace

// ---------------------------------------------------------------- the rank rule

TEST(RegolaDelRango, ColonneDipendentiEQuasiDipendenti) {
    // Columns of 6 rows: 1, t, then a third column as given, and b.
    const std::vector<double> t = {-1, -0.6, -0.2, 0.2, 0.6, 1};
    const std::vector<double> b = {1, 0.5, -0.3, 0.2, 0.9, 2};
    const auto scarto = [&](std::size_t i) { return i % 2 == 0 ? 1.0 : -1.0; }; // ⟂ 1, t
    const struct {
        const char* caso;
        std::function<double(std::size_t i)> terza;
        bool esclusa;
        double tolleranza = 1e-6; // of the fitted values
    } casi[] = {
        {"esattamente 1 + 2t", [&](std::size_t i) { return 1 + 2 * t[i]; }, true},
        {"colonna nulla", [](std::size_t) { return 0.0; }, true},
        {"1 + 2t più 1e-15 di sé", [&](std::size_t i) { return 1 + 2 * t[i] + 3e-15 * scarto(i); },
         true},
        {"1 + 2t più 1e-9 di sé", [&](std::size_t i) { return 1 + 2 * t[i] + 3e-9 * scarto(i); },
         false},
        // Its part orthogonal to 1 and t is 1.0e-11 of its norm: above the rule's share.
        {"1 + 2t più 1e-11 di sé",
         [&](std::size_t i) { return 1 + 2 * t[i] + 1.7e-11 * scarto(i); }, false, 1e-4},
        {"t al quadrato", [&](std::size_t i) { return t[i] * t[i]; }, false},
    };
    for (const auto& c : casi) {
        matem2::Problema_minimi_quadrati p;
        p.righe = static_cast<int>(t.size());
        p.colonne = 3;
        std::vector<Vettore> righe;
        for (std::size_t i = 0; i < t.size(); ++i) {
            p.a[0][i] = 1;
            p.a[1][i] = t[i];
            p.a[2][i] = c.terza(i);
            p.b[i] = b[i];
            righe.push_back({1, t[i], c.terza(i)});
        }
        double x[3];
        bool esclusa[3];
        matem2::risolvi_minimi_quadrati(p, x, esclusa);
        EXPECT_FALSE(esclusa[0]) << c.caso;
        EXPECT_FALSE(esclusa[1]) << c.caso;
        EXPECT_EQ(esclusa[2], c.esclusa) << c.caso;
        const Vettore atteso = supporto::minimi_quadrati_esatti(righe, Vettore(b.begin(), b.end()),
                                                                {false, false, c.esclusa});
        // The fitted values: a nearly dependent column has large coefficients that cancel.
        for (std::size_t i = 0; i < t.size(); ++i) {
            const Reale valore = x[0] + x[1] * righe[i][1] + x[2] * righe[i][2];
            EXPECT_NEAR(valore, supporto::combinazione(atteso, righe[i]), c.tolleranza) << c.caso;
        }
        if (c.esclusa) {
            EXPECT_EQ(x[2], 0.0) << c.caso;
        }
    }
}

// A column whose squared norm overflows has no share to measure: it is not taken for one
// that the others span, and what the reflections make of it reaches the caller.
TEST(RegolaDelRango, ColonnaDiNormaInfinita) {
    matem2::Problema_minimi_quadrati p;
    p.righe = 4;
    p.colonne = 2;
    for (int i = 0; i < 4; ++i) {
        p.a[0][i] = 1;
        p.a[1][i] = 1e160 * (i + 1);
        p.b[i] = i;
    }
    double x[2];
    bool esclusa[2];
    matem2::risolvi_minimi_quadrati(p, x, esclusa);
    EXPECT_FALSE(esclusa[0]);
    EXPECT_FALSE(esclusa[1]);
    EXPECT_NE(x[1], 0.0);
}

// ---------------------------------------------------------------- compressor tables

TEST(SuperficiIndeterminate, TabelleDiCatalogo) {
    // A kelvin table, 3 evaporating by 6 condensing temperatures, in W.
    const Tabella kelvin =
        tabella({303.15, 308.15, 313.15, 318.15, 323.15, 328.15}, {263.15, 268.15, 273.15},
                [](double tc, double te) { return 1000 * capacita(tc - 273.15, te - 273.15); });
    const struct {
        const char* caso;
        Tabella t;
        int grado;
        std::vector<Controllo> controlli;
    } casi[] = {
        {"tc 30, 40, 50, grado 4",
         {{30, 40, 50}, te_catalogo, capacita_catalogo},
         4,
         {{33.1, 0}, {45, -12.5}, {35, -27.5}}},
        {"tc 30, 40, 55, grado 4",
         {{30, 40, 55}, te_catalogo, capacita_catalogo},
         4,
         {{33.1, 0}, {47.5, -12.5}, {35, -27.5}}},
        {"tc 30, 40, 55, grado 3",
         {{30, 40, 55}, te_catalogo, capacita_catalogo},
         3,
         {{33.1, 0}, {47.5, -12.5}}},
        {"5 condensazioni per 4 evaporazioni, grado 4",
         tabella({30, 35, 40, 45, 50}, {-20, -10, 0, 10}, capacita),
         4,
         {{32.5, -15}, {47.5, 5}, {41, -3}}},
        {"kelvin, 3 evaporazioni per 6 condensazioni, grado 4",
         kelvin,
         4,
         {{305.65, 265.65}, {320.5, 270.65}, {326, 264}}},
        // Every power determined, but raw powers of x and y cancel to the last digit.
        {"x = 1e6 + 10i, y = 500 + 2j, grado 3",
         tabella({1e6, 1e6 + 10, 1e6 + 20, 1e6 + 30, 1e6 + 40}, {500, 502, 504, 506, 508},
                 [](double x, double y) {
                     const double t = (x - 1e6) / 10, v = (y - 500) / 2;
                     return 3 + t - 0.5 * v + 0.1 * t * t * v + std::sin(t + 2 * v);
                 }),
         3,
         {{1e6 + 15, 503}, {1e6 + 37, 501}}},
    };
    for (const auto& c : casi)
        confronta_superficie(c.caso, c.t, c.grado, c.controlli, 1e-9);
}

// Two evaporating temperatures, one decimal each, at degree 2: y² is undetermined.
TEST(SuperficiIndeterminate, DueEvaporazioniACaso) {
    std::mt19937 gen(27);
    std::uniform_int_distribution<int> decimi(-400, 150);
    const std::vector<double> tc = {30, 35, 40, 45, 50};
    for (int prova = 0; prova < 300; ++prova) {
        const int a = decimi(gen), b = decimi(gen);
        if (a == b)
            continue;
        const double te1 = std::min(a, b) / 10.0, te2 = std::max(a, b) / 10.0;
        const Tabella t = tabella(tc, {te1, te2}, capacita);
        const std::string caso = "te " + std::to_string(te1) + ", " + std::to_string(te2);
        confronta_superficie(caso, t, 2, {{33.1, (te1 + te2) / 2}, {47, te1 + 0.3 * (te2 - te1)}},
                             1e-9);
        if (HasFailure())
            break;
    }
    // The pair of the window's own sample, which centring maps onto -1 and 1, and one
    // that it does not.
    confronta_superficie("te 6, 18", tabella(tc, {6, 18}, capacita), 2, {{33.1, 12}}, 1e-9);
    confronta_superficie("te -20, -6.7", tabella(tc, {-20, -6.7}, capacita), 2, {{33.1, -13}},
                         1e-9);
}

// Three or four condensing temperatures, seven evaporating ones, one decimal each.
TEST(SuperficiIndeterminate, TabelleACasoDiTreEQuattroColonne) {
    std::mt19937 gen(30);
    std::uniform_real_distribution<double> rumore(-0.02, 0.02);
    const auto temperature = [&](int quante, int da, int a) {
        std::uniform_int_distribution<int> decimi(da, a);
        std::set<int> scelte;
        while (static_cast<int>(scelte.size()) < quante)
            scelte.insert(decimi(gen));
        std::vector<double> v;
        for (int s : scelte)
            v.push_back(s / 10.0);
        return v;
    };
    for (int colonne : {3, 4})
        for (int grado : {3, 4})
            for (int prova = 0; prova < 50; ++prova) {
                const std::vector<double> tc = temperature(colonne, 250, 600);
                const std::vector<double> te = temperature(7, -400, 150);
                const Tabella t = tabella(
                    tc, te, [&](double c, double e) { return capacita(c, e) * (1 + rumore(gen)); });
                const std::string caso = std::to_string(colonne) + " colonne, grado " +
                                         std::to_string(grado) + ", prova " + std::to_string(prova);
                confronta_superficie(
                    caso, t, grado,
                    {{(tc[0] + tc[1]) / 2, (te[2] + te[3]) / 2}, {tc.back() - 0.7, te[0] + 0.4}},
                    1e-9);
                if (HasFailure())
                    return;
            }
}

// ---------------------------------------------------------------- polynomial fits

TEST(PolinomiAlLimite, XVicineAmmassateELontane) {
    const auto punti = [](int da, int a, const std::function<double(int)>& x) {
        std::vector<double> v;
        for (int k = da; k <= a; ++k)
            v.push_back(x(k));
        return v;
    };
    std::vector<double> ammassate = punti(0, 9, [](int k) { return 0.001 * k; });
    for (int k = 0; k <= 9; ++k)
        ammassate.push_back(9.991 + 0.001 * k);
    const struct {
        const char* caso;
        int grado;
        std::vector<double> x;
        std::function<double(double x, std::size_t i)> y;
        std::vector<double> controlli;
        Reale tolleranza; // of the size of the curve: the range of y or more
    } casi[] = {
        {"x = 1, 1+1e-8, 1+2e-8, 2, 3",
         3,
         {1, 1 + 1e-8, 1 + 2e-8, 2, 3},
         [](double, std::size_t i) {
             return std::vector<double>{1, 1.5, 1.2, 3, 2}[i];
         },
         {1.5, 2.5, 1 + 1.5e-8},
         1e-6},
        {"x in 0..0.009 e 9.991..10, grado 6",
         6,
         ammassate,
         [](double x, std::size_t) { return std::sin(x) + 0.1 * x * x; },
         {0.0045, 5, 9.9955},
         1e-6},
        {"x = 1000 + 0.1k, grado 8",
         8,
         punti(0, 149, [](int k) { return 1000 + 0.1 * k; }),
         [](double, std::size_t i) { return 5 + std::sin(0.1 * static_cast<double>(i) / 3); },
         {1009.2, 1000.05, 1014.85},
         1e-9},
        {"x = -1e5 + k, grado 5",
         5,
         punti(0, 20, [](int k) { return -1e5 + k; }),
         [](double, std::size_t i) { return std::sin(static_cast<double>(i) / 3); },
         {-1e5 + 0.5, -1e5 + 10.5, -1e5 + 19.5},
         1e-9},
    };
    for (const auto& c : casi) {
        Tvettore_dati x, y;
        std::vector<double> ys;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            x[static_cast<int>(i + 1)] = c.x[i];
            y[static_cast<int>(i + 1)] = c.y(c.x[i], i);
            ys.push_back(y[static_cast<int>(i + 1)]);
        }
        const supporto::PolinomioEsatto esatto = supporto::polinomio_esatto(c.x, ys, c.grado);
        Tvettore_sistema coeff;
        matem2::Polinomio_centrato forma;
        matem2::regressione_polinomio_centrata(x, y, c.grado, static_cast<int>(c.x.size()), coeff,
                                               forma);
        std::vector<double> dove = c.controlli;
        dove.insert(dove.end(), c.x.begin(), c.x.end());
        // Near-duplicate x with distinct y make a curve that swings far beyond the data.
        Reale ampiezza =
            *std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end());
        for (double v : dove)
            ampiezza = std::max(ampiezza, std::abs(esatto(v)));
        for (double v : dove) {
            const Reale atteso = esatto(v);
            EXPECT_LE(std::abs(forma.valuta(v) - atteso) / ampiezza, c.tolleranza)
                << c.caso << " at x = " << v;
        }
        for (int k = 0; k <= c.grado; ++k) {
            EXPECT_NE(forma.d[k], 0.0) << c.caso << ": every power is determined";
            EXPECT_EQ(forma.grezzi[k], coeff[k + 1]) << c.caso;
        }
    }
}

// Fewer points than terms: once every row holds a kept column, the later ones are left
// out, and the surface through the points is the plane.
TEST(RegolaDelRango, PiuTerminiCheRighe)
{
    Tpunti_superficie punti;
    const double p[3][2] = {{0, 0}, {1, 0}, {0, 2}};
    for (int i = 0; i < 3; ++i)
        punti[i + 1] = {p[i][0], p[i][1], 1 + 2 * p[i][0] + 3 * p[i][1]};
    Tvettore_sistema coeff;
    matem2::regressione_superficie(punti, 3, 2, coeff);
    const double attesi[6] = {1, 2, 3, 0, 0, 0};
    for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(coeff[k], attesi[k - 1], 1e-14) << k;
}

// Values near the largest doubles: the reflections' sums over 200 of them stay finite.
TEST(PolinomiAlLimite, YVicineAlMassimoDeiReali)
{
    Tvettore_dati x, y;
    for (int i = 1; i <= 200; ++i) {
        x[i] = i;
        y[i] = 1.5e307 * (1 + 0.03 * i);
    }
    Tvettore_sistema coeff;
    matem2::regressione_polinomio(x, y, 1, 200, coeff);
    EXPECT_NEAR(coeff[1] / 1.5e307, 1, 1e-12);
    EXPECT_NEAR(coeff[2] / 1.5e307, 0.03, 1e-12);
}
