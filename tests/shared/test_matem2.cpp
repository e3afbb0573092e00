/*
 * Tests the matem2 numeric routines: the linear-system solver with its singular flag, the
 * polynomial, power, exponential and saturation fits, and the surface fits built on the shared
 * terms table with their evaluators. Each test fills 1-based vectors through the small helpers
 * below, calls one routine, and compares its results with exact values or with the message that
 * `fallimento` catches. Outputs start full of `segnaposto`, so a test can tell which entries a
 * call wrote and can prove that a failing call wrote nothing. `termini_superficie` is global
 * state: `regressione_superficie` fills it, while the `minimi_quadrati` tests overwrite it and
 * leave it changed for later tests.
 */
#include "shared/matem2.h"

#include "shared/WGEN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using matem2::Tmatrice_sistema;

// Tests compare entries with this exact value through EXPECT_EQ, so any entry that still equals it
// after a call was not written by that call.
constexpr double segnaposto = 12345.678; // what the caller's variables held before

// The message of the failure a call raises: "interno" for a fault of the program,
// "" when it raises none.
std::string fallimento(const std::function<void()>& chiamata) {
    // Handlers are tried in order, so an ErroreInterno is reported as "interno" even if it would
    // also match the Errore handler. Any other exception leaves this function and fails the test.
    try {
        chiamata();
    } catch (const platform::ErroreInterno&) {
        return "interno";
    } catch (const platform::Errore& e) {
        return e.what();
    }
    return "";
}

// Serves two purposes: it is the starting content of an output, and, compared with == after a
// failing call, it proves that the call left the output untouched.
Tvettore_sistema vettore_segnaposto() {
    Tvettore_sistema v;
    v.riempi(segnaposto);
    return v;
}

// Copies 0-based rows into the 1-based indices the routines read. For example, {{2, 1}, {1, 3}}
// sets A[1][1] = 2, A[1][2] = 1, A[2][1] = 1 and A[2][2] = 3. Entries outside the given rows and
// columns are not set here.
Tmatrice_sistema matrice(const std::vector<std::vector<double>>& righe) {
    Tmatrice_sistema A;
    for (std::size_t i = 0; i < righe.size(); ++i)
        for (std::size_t j = 0; j < righe[i].size(); ++j)
            A[static_cast<int>(i + 1)][static_cast<int>(j + 1)] = righe[i][j];
    return A;
}

// Same 1-based copy for a vector: {3, 5} becomes r[1] = 3 and r[2] = 5.
Tvettore_sistema vettore(const std::vector<double>& v) {
    Tvettore_sistema r;
    for (std::size_t i = 0; i < v.size(); ++i)
        r[static_cast<int>(i + 1)] = v[i];
    return r;
}

// One data set for the curve fits: points x[1..n] and y[1..n], where n counts how many slots are
// filled.
struct Dati {
    Tvettore_dati x, y;
    int n = 0;
};

// Increments n before storing each point, so the first point lands in slot 1. For example, x = {1,
// 3} with f(x) = 2x gives n = 2, x[1] = 1, y[1] = 2, x[2] = 3, y[2] = 6.
Dati dati(const std::vector<double>& x, const std::function<double(double)>& f) {
    Dati d;
    for (double xi : x) {
        ++d.n;
        d.x[d.n] = xi;
        d.y[d.n] = f(xi);
    }
    return d;
}

// Inclusive range built by repeated addition. With the steps used here (1, 0.5, 0.25) the sums are
// exact in binary, so the last value is included: da_a(-3, 3, 0.5) gives 13 values and da_a(-1,
// 1.5, 0.25) gives 11.
std::vector<double> da_a(double primo, double ultimo, double passo = 1) {
    std::vector<double> v;
    for (double x = primo; x <= ultimo; x += passo)
        v.push_back(x);
    return v;
}

} // namespace

// ---------------------------------------------------------------- solver

TEST(RisolviSistema, Casi2x2) {
    // Each case gives A, b, the expected x and the expected flag. For "regolare", 2x + y = 3 and x
    // + 3y = 5 give y = 3 - 2x, then -5x = -4, so x = 0.8 and y = 1.4.
    const struct {
        const char* caso;
        std::vector<std::vector<double>> A;
        std::vector<double> b, atteso;
        bool singolare;
    } casi[] = {
        {"regolare", {{2, 1}, {1, 3}}, {3, 5}, {0.8, 1.4}, false},
        {"scambio delle righe", {{0, 1}, {1, 0}}, {2, 3}, {3, 2}, false},
        {"riga r già a zero", {{1, 0}, {2, 1}}, {1, 4}, {1, 2}, false},
        // A tiny pivot in place: without the exchange x[1] comes out as 0.
        {"pivot minuscolo", {{1e-20, 1}, {1, 1}}, {1, 2}, {1, 1}, false},
        // Equal rows: the second pivot is 0; its unknown is 0 and the rest still solves.
        {"righe uguali", {{1, 2}, {1, 2}}, {3, 3}, {3, 0}, true},
        {"matrice nulla", {{0, 0}, {0, 0}}, {1, 1}, {0, 0}, true},
    };
    for (const auto& c : casi) {
        // The output starts as placeholders so that x[3], which lies beyond n = 2, can show it was
        // never written.
        Tvettore_sistema x = vettore_segnaposto();
        bool singolare = false;
        matem2::risolvi_sistema(matrice(c.A), vettore(c.b), 2, x, singolare);
        EXPECT_EQ(singolare, c.singolare) << c.caso;
        // The tolerance is absolute, 1e-15, which holds for these expected values near 0 to 3.
        EXPECT_NEAR(x[1], c.atteso[0], 1e-15) << c.caso;
        EXPECT_NEAR(x[2], c.atteso[1], 1e-15) << c.caso;
        EXPECT_EQ(x[3], segnaposto) << c.caso << ": only x[1..n] is written";
    }
}

// The solver only ever sets the flag and never clears it, so the caller must reset it to false
// before each call. Here it starts true and a regular system leaves it true.
TEST(RisolviSistema, SingolareNonVieneMaiAzzerato) {
    Tvettore_sistema x;
    bool singolare = true;
    matem2::risolvi_sistema(matrice({{2, 1}, {1, 3}}), vettore({3, 5}), 2, x, singolare);
    EXPECT_TRUE(singolare);
}

TEST(RisolviSistema, UnaEquazione) {
    Tvettore_sistema x;
    bool singolare = false;
    // 4x = 3 gives exactly 0.75, so exact equality holds.
    matem2::risolvi_sistema(matrice({{4}}), vettore({3}), 1, x, singolare);
    EXPECT_EQ(x[1], 0.75);
    EXPECT_FALSE(singolare);

    // A 1x1 zero matrix: the flag, false after the previous call, becomes true, and the unknown is
    // written as 0 even though it held 0.75 before.
    matem2::risolvi_sistema(matrice({{0}}), vettore({3}), 1, x, singolare);
    EXPECT_TRUE(singolare);
    EXPECT_EQ(x[1], 0.0);
}

TEST(RisolviSistema, QuindiciIncogniteConAngoloNullo) {
    // A regular matrix with zeros in awkward places, 0 top-left included.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-1, 1);
    Tmatrice_sistema A;
    Tvettore_sistema atteso, b;
    for (int i = 1; i <= 15; ++i) {
        for (int j = 1; j <= 15; ++j)
            A[i][j] = (i + j) % 4 == 0 ? 0.0 : d(gen);
        // A diagonal of 20 outweighs each row's random entries, except A[1][1] = 0, which forces a
        // row exchange at the very first step.
        A[i][i] = i == 1 ? 0.0 : 20.0;
        // The known solution runs from -6.5 to 7.5; b is then built as A times it, so the answer
        // is known exactly.
        atteso[i] = i - 7.5;
    }
    // Rows 1 and 2 each get a 20 in the other's diagonal column, so the zero corner does not make
    // the matrix singular.
    A[1][2] = 20.0;
    A[2][1] = 20.0;
    for (int i = 1; i <= 15; ++i) {
        double s = 0;
        for (int j = 1; j <= 15; ++j)
            s += A[i][j] * atteso[j];
        b[i] = s;
    }
    // Kept to check afterwards that solving does not change the caller's matrix.
    const Tmatrice_sistema copia = A;
    Tvettore_sistema x;
    bool singolare = false;
    matem2::risolvi_sistema(A, b, 15, x, singolare);
    EXPECT_FALSE(singolare);
    for (int i = 1; i <= 15; ++i)
        EXPECT_NEAR(x[i], atteso[i], 1e-12) << "x[" << i << "]";
    EXPECT_TRUE(A == copia);
}

TEST(RisolviSistema, DimensioneFuoriIntervallo) {
    // Sizes outside 1..15: each one raises an internal fault before x is written.
    for (int n : {0, -1, 16}) {
        Tvettore_sistema x = vettore_segnaposto();
        bool singolare = false;
        EXPECT_EQ(fallimento([&] {
                      matem2::risolvi_sistema(Tmatrice_sistema{}, Tvettore_sistema{}, n, x,
                                              singolare);
                  }),
                  "interno")
            << n;
        EXPECT_TRUE(x == vettore_segnaposto());
    }
}

TEST(Scambia, ScambiaIValori) {
    double a = 1.5, b = -2;
    // Both values must come back exchanged.
    matem2::scambia(a, b);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 1.5);
}

// ---------------------------------------------------------------- polynomial fit

TEST(RegressionePolinomio, PolinomiEsatti) {
    // Coefficients are listed lowest power first, so coeff[k] multiplies x^(k-1). Tolerances widen
    // with degree, from 1e-13 for the line to 1e-8 for degree 5.
    const struct {
        const char* caso;
        int grado;
        std::vector<double> x, coeff;
        double tolleranza;
    } casi[] = {
        {"retta per due punti", 1, {1, 3}, {-1, 2}, 1e-13},
        {"parabola con x negativi", 2, da_a(-2, 2), {1, 2, 3}, 1e-12},
        {"cubica con x negativi", 3, da_a(-3, 3, 0.5), {0.5, -1, 0, 2}, 1e-10},
        {"grado 5 su 11 punti", 5, da_a(-1, 1.5, 0.25), {1, 0, -2, 0.5, 0, 1}, 1e-8},
    };
    for (const auto& c : casi) {
        const auto f = [&](double x) {
            double s = 0;
            for (std::size_t k = 0; k < c.coeff.size(); ++k)
                s += c.coeff[k] * std::pow(x, static_cast<double>(k));
            return s;
        };
        const Dati d = dati(c.x, f);
        Tvettore_sistema coeff = vettore_segnaposto();
        matem2::regressione_polinomio(d.x, d.y, c.grado, d.n, coeff);
        // Degree g has g + 1 coefficients; the entry after them must keep the placeholder.
        for (int k = 1; k <= c.grado + 1; ++k)
            EXPECT_NEAR(coeff[k], c.coeff[static_cast<std::size_t>(k - 1)], c.tolleranza)
                << c.caso << ", coeff " << k;
        EXPECT_EQ(coeff[c.grado + 2], segnaposto) << c.caso;
    }
}

// A degree-0 fit is the mean of y. Here y is -2.9, -2.975, -2.6 and 1.9, which sum to -6.575, so
// the mean is -1.64375.
TEST(RegressionePolinomio, GradoZeroDaLaMedia) {
    const Dati d = dati({-1, 0.5, 2, 7}, [](double x) { return 0.1 * x * x - 3; });
    double somma = 0;
    for (int i = 1; i <= d.n; ++i)
        somma = somma + d.y[i];
    Tvettore_sistema coeff = vettore_segnaposto();
    matem2::regressione_polinomio(d.x, d.y, 0, d.n, coeff);
    EXPECT_NEAR(coeff[1], somma / d.n, 4e-16 * std::abs(somma / d.n));
    EXPECT_EQ(coeff[2], segnaposto);
}

// Data from which no curve follows. Equal x, or a single point for two unknowns, give a singular
// system. x = 1e200 already squares past the largest double (about 1.8e308), and a NaN in y gives
// non-finite sums. Either kind of failure must leave the coefficients as they were.
TEST(RegressionePolinomio, PuntiCheNonDeterminanoLaCurva) {
    const double grande = 1e200;
    const double nan = std::nan("");
    const struct {
        const char* caso;
        int grado;
        std::vector<double> x, y;
        const char* messaggio;
    } casi[] = {
        {"tutti gli x uguali", 1, {2, 2, 2}, {1, 2, 3}, matem2::messaggio_curva_singolare},
        {"un punto, grado 1", 1, {2}, {5}, matem2::messaggio_curva_singolare},
        {"potenze oltre i limiti",
         2,
         {grande, -grande, 1},
         {1, 2, 3},
         matem2::messaggio_non_finito},
        {"dato non numerico", 1, {1, 2, 3}, {1, nan, 3}, matem2::messaggio_non_finito},
    };
    for (const auto& c : casi) {
        Dati d;
        // Built by hand because here y is given directly rather than computed from x.
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            ++d.n;
            d.x[d.n] = c.x[i];
            d.y[d.n] = c.y[i];
        }
        Tvettore_sistema coeff = vettore_segnaposto();
        EXPECT_EQ(fallimento([&] { matem2::regressione_polinomio(d.x, d.y, c.grado, d.n, coeff); }),
                  c.messaggio)
            << c.caso;
        EXPECT_TRUE(coeff == vettore_segnaposto()) << c.caso << ": coefficients untouched";
    }
}

TEST(RegressionePolinomio, LimitiDiGradoEPunti) {
    const Dati d = dati(da_a(1, 200), [](double x) { return x; });
    // Degree -1 and 15 are refused, as are point counts 0, -3 and 201; the final call shows that
    // 200 points are accepted.
    const struct { int grado, n; } casi[] = {{-1, 10}, {15, 10}, {1, 0}, {1, -3}, {1, 201}};
    for (const auto& c : casi) {
        Tvettore_sistema coeff = vettore_segnaposto();
        EXPECT_EQ(fallimento([&] { matem2::regressione_polinomio(d.x, d.y, c.grado, c.n, coeff); }),
                  "interno")
            << "grado " << c.grado << ", n " << c.n;
        EXPECT_TRUE(coeff == vettore_segnaposto());
    }
    Tvettore_sistema coeff;
    EXPECT_EQ(fallimento([&] { matem2::regressione_polinomio(d.x, d.y, 1, 200, coeff); }), "");
}

// ---------------------------------------------------------------- two-parameter fits

namespace {

using Fit = void (*)(const Tvettore_dati&, const Tvettore_dati&, int, double&, double&);

} // namespace

// The three models as the lambdas define them: power y = a·x^b (2x³), exponential y = a·e^(bx)
// (3e^(0.5x)), and saturation y = 10^(a + b/x) (10^(2 - 100/x)). Exact data must give back a and
// b.
TEST(DueParametri, CurveEsatte) {
    const struct {
        const char* caso;
        Fit fit;
        std::vector<double> x;
        double (*f)(double);
        double a, b;
    } casi[] = {
        {"potenza", matem2::regressione_potenza, da_a(1, 30),
         [](double x) { return 2 * x * x * x; }, 2, 3},
        {"esponenziale", matem2::regressione_esponenziale, da_a(1, 30),
         [](double x) { return 3 * std::exp(0.5 * x); }, 3, 0.5},
        {"esponenziale con x negativi", matem2::regressione_esponenziale, da_a(-5, 5),
         [](double x) { return 0.5 * std::exp(-2 * x); }, 0.5, -2},
        {"saturazione",
         matem2::regressione_saturazione,
         {50, 100, 200},
         [](double x) { return std::pow(10.0, 2 - 100 / x); },
         2,
         -100},
        {"saturazione con x negativi",
         matem2::regressione_saturazione,
         {-4, -2, 1, 3},
         [](double x) { return std::pow(10.0, 0.5 + 1 / x); },
         0.5,
         1},
    };
    for (const auto& c : casi) {
        const Dati d = dati(c.x, c.f);
        double a = segnaposto, b = segnaposto;
        c.fit(d.x, d.y, d.n, a, b);
        // Relative tolerance; every expected a and b here is non-zero, so the bound is never 0.
        EXPECT_NEAR(a, c.a, 1e-10 * std::abs(c.a)) << c.caso;
        EXPECT_NEAR(b, c.b, 1e-10 * std::abs(c.b)) << c.caso;
    }
}

// The line through the transformed points, computed in long double from sums about the
// means: the exact least-squares answer for these data, also where squares of the
// transformed values leave the doubles (1/x near 1e155 and beyond, x near 1e155).
TEST(DueParametri, RettaEsatta) {
    using L = long double;
    // Computes primo + k·passo by multiplication, so rounding does not build up: decimi(0.7, 13,
    // 0.9) runs from 0.7 to 11.5.
    const auto decimi = [](double primo, int quanti, double passo) {
        std::vector<double> v;
        for (int k = 0; k < quanti; ++k)
            v.push_back(primo + k * passo);
        return v;
    };
    // base + k·scala for k = 1..20; for example, per_k(1e-155, 0) gives 1e-155 up to 2e-154.
    const auto per_k = [](double scala, double base) {
        std::vector<double> v;
        for (int k = 1; k <= 20; ++k)
            v.push_back(base + k * scala);
        return v;
    };
    const auto log10l_ = [](L v) { return std::log10(v); };
    const auto uno = [](L v) { return v; };
    const auto inverso = [](L v) { return 1 / v; };
    const auto ln = [](L v) { return std::log(v); };
    // u and v map x and y onto the line each fit solves: power uses log10 of both; exponential
    // uses x and ln y; saturation uses 1/x and log10 y. a maps the intercept back: 10^p, e^p, or p
    // itself.
    const struct {
        const char* caso;
        Fit fit;
        std::vector<double> x;
        std::function<double(double)> y;
        std::function<L(L)> u, v, a;
    } casi[] = {
        {"potenza", matem2::regressione_potenza, decimi(0.7, 13, 0.9),
         [](double x) { return 1.3 + std::sqrt(x); }, log10l_, log10l_,
         [](L p) { return std::pow(10.0L, p); }},
        {"esponenziale", matem2::regressione_esponenziale, decimi(0.7, 13, 0.9),
         [](double x) { return 1.3 + std::sqrt(x); }, uno, ln, [](L p) { return std::exp(p); }},
        {"saturazione", matem2::regressione_saturazione, decimi(0.7, 13, 0.9),
         [](double x) { return 1.3 + std::sqrt(x); }, inverso, log10l_, uno},
        {"saturazione, x = k·1e-155", matem2::regressione_saturazione, per_k(1e-155, 0),
         [](double x) { return std::pow(10.0, 2 - 3e-155 / x) * (1 + 0.01 * std::sin(1e155 * x)); },
         inverso, log10l_, uno},
        {"saturazione, x = k·1e-163", matem2::regressione_saturazione, per_k(1e-163, 0),
         [](double x) { return std::pow(10.0, 2 - 3e-163 / x) * (1 + 0.01 * std::sin(1e163 * x)); },
         inverso, log10l_, uno},
        {"saturazione, x = k·1e-310", matem2::regressione_saturazione, per_k(1e-310, 0),
         [](double x) { return std::pow(10.0, 0.5 - 1e-310 / x); }, inverso, log10l_, uno},
        {"esponenziale, x = 1e155 + k·1e154", matem2::regressione_esponenziale, per_k(1e154, 1e155),
         [](double x) { return 3 * std::exp(1e-155 * x) * (1 + 0.01 * std::sin(1e-154 * x)); }, uno,
         ln, [](L p) { return std::exp(p); }},
    };
    for (const auto& c : casi) {
        Dati d;
        for (double xi : c.x) {
            ++d.n;
            d.x[d.n] = xi;
            d.y[d.n] = c.y(xi);
        }
        // First pass: the means of u and v.
        L su = 0, sv = 0;
        for (int i = 1; i <= d.n; ++i) {
            su += c.u(d.x[i]);
            sv += c.v(d.y[i]);
        }
        const L um = su / d.n, vm = sv / d.n;
        // Second pass: sums over deviations from the means, which avoid the cancellation of Σu² −
        // n·ū² when the u are large or close together.
        L suu = 0, suv = 0;
        for (int i = 1; i <= d.n; ++i) {
            const L du = c.u(d.x[i]) - um;
            suu += du * du;
            suv += du * (c.v(d.y[i]) - vm);
        }
        // Slope q = Σdu·dv / Σdu²; intercept vm − q·um, then mapped back through the case's a
        // function.
        const L q = suv / suu, a_esatto = c.a(vm - q * um);
        double a = 0, b = 0;
        // ASSERT ends the test here if the fit raises a failure, since a and b would not be set.
        ASSERT_EQ(fallimento([&] { c.fit(d.x, d.y, d.n, a, b); }), "") << c.caso;
        EXPECT_NEAR(b, q, 1e-12L * std::abs(q)) << c.caso;
        EXPECT_NEAR(a, a_esatto, 1e-12L * std::abs(a_esatto)) << c.caso;
    }
}

// Domains as the cases show them. Power needs x > 0 and y > 0. Exponential needs y > 0 and accepts
// any x. Saturation needs x ≠ 0 and y > 0, and accepts negative x. Every model refuses a single
// point or equal x.
TEST(DueParametri, DatiRifiutati) {
    using matem2::messaggio_dominio_esponenziale;
    using matem2::messaggio_dominio_potenza;
    using matem2::messaggio_dominio_saturazione;
    using matem2::messaggio_x_uguali;
    const Fit potenza = matem2::regressione_potenza;
    const Fit esponenziale = matem2::regressione_esponenziale;
    const Fit saturazione = matem2::regressione_saturazione;
    const struct {
        const char* caso;
        Fit fit;
        std::vector<double> x, y;
        const char* messaggio;
    } casi[] = {
        {"potenza, un punto", potenza, {2}, {3}, messaggio_x_uguali},
        {"potenza, x uguali", potenza, {2, 2, 2}, {3, 4, 5}, messaggio_x_uguali},
        {"potenza, x nullo", potenza, {1, 0, 3}, {1, 2, 3}, messaggio_dominio_potenza},
        {"potenza, x negativo", potenza, {1, -2, 3}, {1, 2, 3}, messaggio_dominio_potenza},
        {"potenza, y nullo", potenza, {1, 2, 3}, {1, 2, 0}, messaggio_dominio_potenza},
        {"potenza, y negativo", potenza, {1, 2, 3}, {-1, 2, 3}, messaggio_dominio_potenza},
        {"potenza, a oltre i limiti",
         potenza,
         {1e300, 1e301},
         {1, 0.01},
         matem2::messaggio_coefficiente_a},
        {"esponenziale, un punto", esponenziale, {2}, {3}, messaggio_x_uguali},
        {"esponenziale, x uguali", esponenziale, {-1, -1}, {3, 4}, messaggio_x_uguali},
        {"esponenziale, y nullo", esponenziale, {1, 2}, {0, 1}, messaggio_dominio_esponenziale},
        {"esponenziale, y negativo", esponenziale, {1, 2}, {1, -1}, messaggio_dominio_esponenziale},
        {"esponenziale, a oltre i limiti",
         esponenziale,
         {1000, 1001},
         {1, std::exp(-1.0)},
         matem2::messaggio_coefficiente_a},
        {"saturazione, un punto", saturazione, {2}, {3}, messaggio_x_uguali},
        {"saturazione, x uguali", saturazione, {4, 4}, {3, 5}, messaggio_x_uguali},
        {"saturazione, x nullo", saturazione, {1, 0}, {1, 2}, messaggio_dominio_saturazione},
        {"saturazione, y nullo", saturazione, {1, 2}, {1, 0}, messaggio_dominio_saturazione},
        {"saturazione, y negativo", saturazione, {1, 2}, {-1, 2}, messaggio_dominio_saturazione},
        // Equal x whose u, scaled and less their mean, leave a sum of squares of rounding
        // noise (3.7e-32 for three x of 0.1): no line, not a huge slope.
        {"potenza, x = 0.1 tre volte", potenza, {0.1, 0.1, 0.1}, {1, 2, 3}, messaggio_x_uguali},
        {"potenza, x = 1e-300", potenza, {1e-300, 1e-300}, {1, 2}, messaggio_x_uguali},
        {"esponenziale, x = 0.1 tre volte",
         esponenziale,
         {0.1, 0.1, 0.1},
         {1, 2, 3},
         messaggio_x_uguali},
        {"esponenziale, x = 1e5 + 0.1",
         esponenziale,
         {1e5 + 0.1, 1e5 + 0.1, 1e5 + 0.1},
         {1, 2, 3},
         messaggio_x_uguali},
        {"saturazione, x = 0.1 tre volte",
         saturazione,
         {0.1, 0.1, 0.1},
         {1, 2, 3},
         messaggio_x_uguali},
        {"saturazione, x = -7 tre volte", saturazione, {-7, -7, -7}, {1, 2, 3}, messaggio_x_uguali},
    };
    for (const auto& c : casi) {
        Dati d;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            ++d.n;
            d.x[d.n] = c.x[i];
            d.y[d.n] = c.y[i];
        }
        double a = segnaposto, b = segnaposto;
        EXPECT_EQ(fallimento([&] { c.fit(d.x, d.y, d.n, a, b); }), c.messaggio) << c.caso;
        // A refused call writes neither output.
        EXPECT_EQ(a, segnaposto) << c.caso;
        EXPECT_EQ(b, segnaposto) << c.caso;
    }
}

// A line that fits, with a = e^p or 10^p beyond the doubles: the message names A and
// says to shift X, whether a overflows or vanishes.
TEST(DueParametri, CoefficienteAFuoriDaiReali) {
    // In the first case b = 1 and a = 2·e^-1000, which vanishes below the smallest double. In the
    // second, a = 50·e^1000, which overflows. In the third, b = -80 and a = (1e5)^80 = 1e400,
    // which also overflows.
    const struct {
        const char* caso;
        Fit fit;
        std::function<double(double)> f;
        double da, a, passo;
    } casi[] = {
        {"2·e^(x-1000), x = 1000..1010", matem2::regressione_esponenziale,
         [](double x) { return 2 * std::exp(x - 1000); }, 1000, 1010, 1},
        {"50·e^(-0.01(x-1e5)), x = 1e5..1e5+600", matem2::regressione_esponenziale,
         [](double x) { return 50 * std::exp(-0.01 * (x - 1e5)); }, 1e5, 1e5 + 600, 20},
        {"(x/1e5)^-80, x = 1e5..2e5", matem2::regressione_potenza,
         [](double x) { return std::pow(x / 1e5, -80); }, 1e5, 2e5, 1e4},
    };
    for (const auto& c : casi) {
        std::vector<double> x;
        // Integer steps at these sizes add exactly, so the ends are included: 11, 31 and 11
        // points.
        for (double v = c.da; v <= c.a; v += c.passo)
            x.push_back(v);
        const Dati d = dati(x, c.f);
        double a = segnaposto, b = segnaposto;
        EXPECT_EQ(fallimento([&] { c.fit(d.x, d.y, d.n, a, b); }), matem2::messaggio_coefficiente_a)
            << c.caso;
        EXPECT_EQ(a, segnaposto) << c.caso;
    }
}

TEST(DueParametri, NumeroDiPuntiFuoriIntervallo) {
    // y = x on 1..200 stays positive and non-zero, which meets every model's domain; then only the
    // count decides: 0 and 201 are refused, 200 is accepted.
    const Dati d = dati(da_a(1, 200), [](double x) { return x; });
    for (Fit fit : {Fit{matem2::regressione_potenza}, Fit{matem2::regressione_esponenziale},
                    Fit{matem2::regressione_saturazione}}) {
        for (int n : {0, 201}) {
            double a = segnaposto, b = segnaposto;
            EXPECT_EQ(fallimento([&] { fit(d.x, d.y, n, a, b); }), "interno") << n;
            EXPECT_EQ(a, segnaposto);
        }
        double a = 0, b = 0;
        EXPECT_EQ(fallimento([&] { fit(d.x, d.y, 200, a, b); }), "");
    }
}

// ---------------------------------------------------------------- surface

namespace {

// Points punti[1..n], each with x, y and z.
struct Superficie {
    Tpunti_superficie punti;
    int n = 0;
};

// A lato by lato grid: x centred on 0 in steps of 1, y from -1 in steps of 0.5. For lato 3 that
// gives x = -1, 0, 1 and y = -1, -0.5, 0.
Superficie griglia(int lato, double (*z)(double, double)) {
    Superficie s;
    for (int i = 0; i < lato; ++i)
        for (int j = 0; j < lato; ++j) {
            const double x = i - (lato - 1) / 2.0, y = 0.5 * j - 1;
            s.punti[++s.n] = {x, y, z(x, y)};
        }
    return s;
}

} // namespace

// Coefficients follow the terms table: 1, x, y, x², y², xy, x³, y³, xy², x²y, x⁴, y⁴, xy³, x²y²,
// x³y. Degree 1 uses the first 3 terms, degree 2 the first 6, degree 3 the first 10, and degree 4
// all 15.
TEST(RegressioneSuperficie, SuperficiEsatte) {
    const struct {
        const char* caso;
        int grado;
        Superficie punti;
        std::vector<double> coeff;
    } casi[] = {
        {"piano su quattro punti",
         1,
         [] {
             Superficie s;
             // Four points for three unknowns, all lying exactly on z = 1 + 2x + 3y.
             const double p[4][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 3}};
             for (const auto& q : p)
                 s.punti[++s.n] = {q[0], q[1], 1 + 2 * q[0] + 3 * q[1]};
             return s;
         }(),
         {1, 2, 3}},
        {"grado 2 su griglia 3x3",
         2,
         griglia(3, [](double x, double y) { return 1 + 2 * x + 3 * y + x * y; }),
         {1, 2, 3, 0, 0, 1}},
        // Two values of y tell no y² from 1 and y: its coefficient stays 0.
        {"grado 2 su due sole y",
         2,
         [] {
             Superficie s;
             // At y = 6 and 18, y² = 24y − 108 (36 and 324), so the y² column is a combination of
             // the 1 and y columns.
             for (double y : {6, 18})
                 for (double x = 30; x <= 50; x += 5)
                     s.punti[++s.n] = {x, y, 1 + 2 * x + 3 * y + 0.5 * x * x - 0.25 * x * y};
             return s;
         }(),
         {1, 2, 3, 0.5, 0, -0.25}},
        {"grado 3 su griglia 4x4",
         3,
         griglia(4, [](double x, double y) { return 2 - x + 0.5 * y * y * y + x * x * y; }),
         {2, -1, 0, 0, 0, 0, 0, 0.5, 0, 1}},
        {"grado 4 su griglia 5x5",
         4,
         griglia(5,
                 [](double x, double y) {
                     return 1 + x * y - 0.25 * x * x * x * x + 2 * x * x * y * y + x * x * x * y;
                 }),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.25, 0, 0, 2, 1}},
    };
    for (const auto& c : casi) {
        Tvettore_sistema coeff = vettore_segnaposto();
        matem2::regressione_superficie(c.punti.punti, c.punti.n, c.grado, coeff);
        const int m = static_cast<int>(c.coeff.size());
        for (int k = 1; k <= m; ++k)
            EXPECT_NEAR(coeff[k], c.coeff[static_cast<std::size_t>(k - 1)], 1e-9)
                << c.caso << ", coeff " << k;
        // Degree 4 writes all 15 entries, so only the lower degrees leave an entry after their
        // terms to check.
        if (m < 15) {
            EXPECT_EQ(coeff[m + 1], segnaposto) << c.caso;
        }
    }
}

TEST(RegressioneSuperficie, RiempieLaTabellaDeiTermini) {
    const matem2::Tfunzione_termine attesi[] = {
        matem2::termine_uno, matem2::termine_x,    matem2::termine_y,   matem2::termine_x2,
        matem2::termine_y2,  matem2::termine_xy,   matem2::termine_x3,  matem2::termine_y3,
        matem2::termine_xy2, matem2::termine_x2y,  matem2::termine_x4,  matem2::termine_y4,
        matem2::termine_xy3, matem2::termine_x2y2, matem2::termine_x3y,
    };
    // Cleared to null first, so any entry the fit fails to write would not match its expected
    // function.
    matem2::termini_superficie.riempi(nullptr);
    const Superficie s = griglia(3, [](double x, double y) { return x + y; });
    Tvettore_sistema coeff;
    // A degree-1 fit, which uses 3 terms, still fills all 15 entries of the table.
    matem2::regressione_superficie(s.punti, s.n, 1, coeff);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(matem2::termini_superficie[k], attesi[k - 1]) << k;
}

TEST(MinimiQuadrati, UsaLaTabellaDeiTermini) {
    // A line z = a + b·y through the table's own choice of terms.
    matem2::termini_superficie.riempi(nullptr);
    matem2::termini_superficie[1] = matem2::termine_uno;
    matem2::termini_superficie[2] = matem2::termine_y;
    const Superficie s = griglia(3, [](double, double y) { return 4 - 2 * y; });
    Tvettore_sistema coeff = vettore_segnaposto();
    // Uses the first nterm entries of the table as they stand, without filling it.
    matem2::minimi_quadrati(s.punti, s.n, 2, coeff);
    EXPECT_NEAR(coeff[1], 4, 1e-14);
    EXPECT_NEAR(coeff[2], -2, 1e-14);
    EXPECT_EQ(coeff[3], segnaposto);

    // Terms without their lower powers: fitted in x and y as they are.
    matem2::termini_superficie[2] = matem2::termine_x2;
    const Superficie q = griglia(3, [](double x, double) { return 4 - 2 * x * x; });
    // coeff is not reset, because both entries are overwritten.
    matem2::minimi_quadrati(q.punti, q.n, 2, coeff);
    EXPECT_NEAR(coeff[1], 4, 1e-14);
    EXPECT_NEAR(coeff[2], -2, 1e-14);

    // An empty entry contributes nothing, so its equation is singular.
    coeff = vettore_segnaposto();
    // Entry 3 is still null from riempi(nullptr).
    EXPECT_EQ(fallimento([&] { matem2::minimi_quadrati(s.punti, s.n, 3, coeff); }),
              matem2::messaggio_superficie_singolare);
    EXPECT_TRUE(coeff == vettore_segnaposto());
}

TEST(RegressioneSuperficie, PuntiCheNonDeterminanoLaSuperficie) {
    Superficie tutti_uguali;
    // Every point at (1, 1) gives each term the same value at every point, so the equations are
    // singular.
    for (int i = 1; i <= 10; ++i)
        tutti_uguali.punti[++tutti_uguali.n] = {1, 1, static_cast<double>(i)};
    // z = (x/1e100)^4: the coefficient of x^4, 1e-400, lies below every double.
    Superficie enormi = griglia(5, [](double x, double) { return x * x * x * x; });
    // x is scaled after z has been computed, so z stays between 0 and 16 while the x⁴ terms reach
    // 16e400, beyond the doubles.
    for (int i = 1; i <= enormi.n; ++i)
        enormi.punti[i].x *= 1e100;
    const struct {
        const char* caso;
        Superficie s;
        int grado;
        const char* messaggio;
    } casi[] = {
        {"punti coincidenti", tutti_uguali, 2, matem2::messaggio_superficie_singolare},
        {"termini oltre i limiti", enormi, 4, matem2::messaggio_non_finito},
    };
    for (const auto& c : casi) {
        Tvettore_sistema coeff = vettore_segnaposto();
        const std::string m =
            fallimento([&] { matem2::regressione_superficie(c.s.punti, c.s.n, c.grado, coeff); });
        EXPECT_EQ(m, c.messaggio) << c.caso;
        EXPECT_TRUE(coeff == vettore_segnaposto()) << c.caso;
    }
}

TEST(RegressioneSuperficie, LimitiDiGradoEPunti) {
    const Superficie s = griglia(10, [](double x, double y) { return x - y; });
    // Degree must stay within 1..4 and the point count within 1..100; 0, 5, 0 and 101 are refused.
    // The final call shows that 100 points at degree 4 are accepted.
    const struct { int n, grado; } casi[] = {{10, 0}, {10, 5}, {0, 2}, {101, 2}};
    for (const auto& c : casi) {
        Tvettore_sistema coeff = vettore_segnaposto();
        EXPECT_EQ(fallimento([&] { matem2::regressione_superficie(s.punti, c.n, c.grado, coeff); }),
                  "interno")
            << "n " << c.n << ", grado " << c.grado;
        EXPECT_TRUE(coeff == vettore_segnaposto());
    }
    // minimi_quadrati refuses 0 terms and 16 terms.
    for (int nterm : {0, 16}) {
        Tvettore_sistema coeff = vettore_segnaposto();
        EXPECT_EQ(fallimento([&] { matem2::minimi_quadrati(s.punti, 10, nterm, coeff); }),
                  "interno")
            << nterm;
    }
    Tvettore_sistema coeff;
    EXPECT_EQ(fallimento([&] { matem2::regressione_superficie(s.punti, 100, 4, coeff); }), "");
}

// ---------------------------------------------------------------- evaluators and terms

TEST(Termini, ValoriConSegni) {
    // A negative y checks the signs of the odd powers: for example, xy³ = 2·(-27) = -54.
    const double x = 2, y = -3;
    const struct {
        matem2::Tfunzione_termine f;
        double atteso;
    } casi[] = {
        {matem2::termine_uno, 1},   {matem2::termine_x, 2},     {matem2::termine_y, -3},
        {matem2::termine_x2, 4},    {matem2::termine_y2, 9},    {matem2::termine_xy, -6},
        {matem2::termine_x3, 8},    {matem2::termine_y3, -27},  {matem2::termine_xy2, 18},
        {matem2::termine_x2y, -12}, {matem2::termine_x4, 16},   {matem2::termine_y4, 81},
        {matem2::termine_xy3, -54}, {matem2::termine_x2y2, 36}, {matem2::termine_x3y, -24},
    };
    int k = 0;
    for (const auto& c : casi)
        EXPECT_EQ(c.f(x, y), c.atteso) << "termine " << ++k;
}

TEST(ValutaSuperficie, SommaDeiTerminiPerGrado) {
    // Only the first three coefficients are non-zero: 1 + 2·1 + 3·1 = 6.
    EXPECT_EQ(matem2::valuta_superficie2(vettore({1, 2, 3, 0, 0, 0}), 1, 1), 6);

    // Every coefficient 1: the sum of the first 6, 10 or 15 terms at (2, -3);
    // coefficients beyond the degree's terms are ignored.
    Tvettore_sistema uni;
    uni.riempi(1);
    // At (2, -3) the first six terms are 1, 2, -3, 4, 9, -6, summing to 7. Degree 3 adds 8, -27,
    // 18 and -12, giving -6. Degree 4 adds 16, 81, -54, 36 and -24, giving 49.
    EXPECT_EQ(matem2::valuta_superficie2(uni, 2, -3), 1 + 2 - 3 + 4 + 9 - 6);
    EXPECT_EQ(matem2::valuta_superficie3(uni, 2, -3), 7 + 8 - 27 + 18 - 12);
    EXPECT_EQ(matem2::valuta_superficie4(uni, 2, -3), -6 + 16 + 81 - 54 + 36 - 24);
}

TEST(ValutaSuperficie, RitrovaIPuntiDelFit) {
    // z = 3 − xy + 0.5x² is exact at degree 2, so fits of degree 2, 3 and 4 on the 25 grid points
    // all reproduce every z. This holds only if each evaluator uses the fit's term order.
    const Superficie s = griglia(5, [](double x, double y) { return 3 - x * y + 0.5 * x * x; });
    for (int grado = 2; grado <= 4; ++grado) {
        Tvettore_sistema coeff;
        matem2::regressione_superficie(s.punti, s.n, grado, coeff);
        for (int i = 1; i <= s.n; ++i) {
            const auto& p = s.punti[i];
            // The evaluator must match the degree of the fitted coefficients.
            const double z = grado == 2   ? matem2::valuta_superficie2(coeff, p.x, p.y)
                             : grado == 3 ? matem2::valuta_superficie3(coeff, p.x, p.y)
                                          : matem2::valuta_superficie4(coeff, p.x, p.y);
            EXPECT_NEAR(z, p.z, 1e-9) << "grado " << grado << ", punto " << i;
        }
    }
}
