// The fits on the shapes of data where sums of raw powers lose their digits: decimal x
// symmetric about 0, x far from 0, surfaces of both kinds, the line fits far from 0.
// Each fit is compared with the least-squares answer computed here in long double by
// orthogonal reflections on centred data, rewritten for the powers of x by the binomial
// theorem.
#include "shared/matem2.h"

#include "shared/WGEN.h"
#include "tests/support/minimi_quadrati_esatti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using supporto::Reale;
using supporto::Vettore;

// The unit of double rounding; confronta measures every deviation as a multiple of it.
constexpr double eps = std::numeric_limits<double>::epsilon();

// Takes the rows and right-hand side by value and moves them on to the support solver, so the
// caller's vectors stay untouched only if it passes copies, as every call here does.
Vettore minimi_quadrati_qr(std::vector<Vettore> a, Vettore b)
{
    return supporto::minimi_quadrati_esatti(std::move(a), std::move(b));
}

// Builds C(n, k) by multiplying in (n-k+i)/i one step at a time; after step i the product equals
// C(n-k+i, i), a whole number. For example, n=4, k=2 gives 1·3/1 = 3, then 3·4/2 = 6. k=0 returns
// 1.
Reale binomiale(int n, int k)
{
    Reale r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Centre and half-width of a range, in long double.
struct Asse {
    Reale centro, scala;
    // Maps a value onto the reduced variable, with the subtraction and division done in long
    // double.
    Reale riduci(double x) const { return (x - centro) / scala; }
    // The share of ((x - centro)/scala)^k in the coefficient of x^j.
    Reale quota(int k, int j) const
    {
        // From ((x-c)/s)^k = Σ C(k,j) x^j (-c)^(k-j) / s^k. For example, with k=2, j=1, c=1 and
        // s=2 this gives 2·(-1)/4 = -0.5, the x coefficient of (x²-2x+1)/4. Callers only pass j ≤
        // k.
        return binomiale(k, j) * std::pow(-centro, static_cast<Reale>(k - j)) /
               std::pow(scala, static_cast<Reale>(k));
    }
};

// Narrows the support library's exact axis into the local struct, keeping only its centre and
// scale.
Asse asse(const std::vector<double>& x)
{
    const supporto::AsseEsatto a = supporto::asse_esatto(x);
    return {a.centro, a.scala};
}

Reale massimo_assoluto(const std::vector<double>& v)
{
    // Starting from 0 means an empty vector gives 0.
    Reale m = 0;
    for (double x : v)
        m = std::max<Reale>(m, std::abs(x));
    return m;
}

// The least-squares answer on the points: rows of the basis in x (the powers of the
// coefficients, point by point) and in the centred variables, the reference coefficients
// in both.
struct Riferimento {
    // One row per point, with the same column order in both: raw monomials in potenze and reduced
    // monomials in centrate.
    std::vector<Vettore> potenze, centrate;
    // d holds the coefficients in the reduced basis, and atteso holds the same fit rewritten for
    // raw powers; atteso is used only to size the tolerance.
    Vettore d, atteso;
};

// The fit's values at the points, its coefficients taken exactly, against the least-squares
// values. What doubles allow: a few eps of the largest |y|, and of the terms of the
// polynomial at the point, whose coefficients have to be written in doubles.
void confronta(const std::string& caso, const Tvettore_sistema& c, const Riferimento& r,
               Reale ymax)
{
    // There is one coefficient per column; the fit's vector is 1-based, so column j is c[j+1].
    const std::size_t m = r.d.size();
    Reale peggiore = 0;
    for (std::size_t i = 0; i < r.potenze.size(); ++i) {
        Reale valore = 0, atteso = 0, termini = 0;
        for (std::size_t j = 0; j < m; ++j) {
            // Evaluates the fit's polynomial at the point in long double, so any error comes from
            // its coefficients and not from this sum.
            valore += c[static_cast<int>(j + 1)] * r.potenze[i][j];
            // Sums the sizes of the reference terms at this point. When large terms cancel, as far
            // from 0, the tolerance grows with them.
            termini += std::abs(r.atteso[j] * r.potenze[i][j]);
            // The reference value is taken in the reduced basis, which avoids the cancellation
            // that the rewritten coefficients would bring.
            atteso += r.d[j] * r.centrate[i][j];
        }
        // The error at the point is expressed in eps times (largest |y| + term sizes); the worst
        // point is kept.
        peggiore = std::max(peggiore, std::abs(valore - atteso) / (eps * (ymax + termini)));
    }
    // The allowance grows with the number of coefficients; a parabola (m=3) may be off by up to
    // 192 such units.
    EXPECT_LE(peggiore, 64 * static_cast<Reale>(m)) << caso << ": error in eps of the values";
}

// Each value is one multiply-add from primo, not a running sum, so no drift builds up. For
// example, da_a(-4, 25, 0.37) ends at -4 + 24·0.37 = 4.88.
std::vector<double> da_a(double primo, int quanti, double passo)
{
    std::vector<double> v;
    for (int k = 0; k < quanti; ++k)
        v.push_back(primo + k * passo);
    return v;
}

// k/10 for k = da..a: the doubles nearest to the decimals.
std::vector<double> decimi(int da, int a)
{
    std::vector<double> v;
    // Dividing k by 10 gives the double nearest each decimal, which repeated addition of 0.1 would
    // not.
    for (int k = da; k <= a; ++k)
        v.push_back(k / 10.0);
    return v;
}

// A small wobble that no polynomial of low degree follows.
double rumore(std::size_t i) { return std::sin(1.7 * static_cast<double>(i) + 0.3); }

} // namespace

// ---------------------------------------------------------------- polynomial fit

TEST(FormeDeiDati, Polinomio)
{
    const struct {
        const char* caso;
        int grado;
        std::vector<double> x;
        // y also receives the point's index so that rumore can add a wobble that varies from point
        // to point.
        std::function<double(double x, std::size_t i)> y;
    } casi[] = {
        {"parabola su -0.3, -0.1, 0.1, 0.3", 2, {-0.3, -0.1, 0.1, 0.3},
         [](double x, std::size_t) { return 1 + 2 * x + 3 * x * x; }},
        {"cubica su -0.5..0.5 per 0.1", 3, decimi(-5, 5),
         [](double x, std::size_t) { return 1 - x + 0.5 * x * x + 2 * x * x * x; }},
        {"parabola di grado 4 su -1..1 per 0.1", 4, decimi(-10, 10),
         [](double x, std::size_t) { return 1 + 2 * x + 3 * x * x; }},
        {"grado 5 su -1..1 per 0.1", 5, decimi(-10, 10),
         [](double x, std::size_t i) { return 1 + 2 * x + 3 * x * x + 0.01 * rumore(i); }},
        {"dati ordinari, grado 1", 1, da_a(-4, 25, 0.37),
         [](double x, std::size_t) { return std::sin(x) + 0.3 * x; }},
        {"dati ordinari, grado 4", 4, da_a(-4, 25, 0.37),
         [](double x, std::size_t) { return std::sin(x) + 0.3 * x; }},
        {"dati ordinari, grado 8", 8, da_a(-4, 25, 0.37),
         [](double x, std::size_t) { return std::sin(x) + 0.3 * x; }},
        {"anni 1900..2100, grado 7", 7, da_a(1900, 101, 2),
         [](double x, std::size_t i) {
             // x runs from 1900 to 1900 + 100·2 = 2100; the curve is built from x - 1900.
             return 14 + 0.005 * (x - 1900) + 0.3 * std::sin((x - 1900) / 25) + 0.05 * rumore(i);
         }},
        {"retta per 1.7e9 + 60k", 1, da_a(1.7e9, 5, 60),
         [](double x, std::size_t) { return 0.5 * x + 3; }},
        {"parabola per 1e6 + 4k", 2, da_a(1e6, 10, 4),
         [](double x, std::size_t i) {
             // The curve is written in the offset from 1e6, but the fit sees the raw x near 1e6.
             const double t = x - 1e6;
             return 5 + 0.2 * t - 0.01 * t * t + rumore(i);
         }},
    };
    for (const auto& c : casi) {
        Tvettore_dati x, y;
        std::vector<double> ys;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            // The data vectors are 1-based, hence i + 1.
            x[static_cast<int>(i + 1)] = c.x[i];
            y[static_cast<int>(i + 1)] = c.y(c.x[i], i);
            ys.push_back(y[static_cast<int>(i + 1)]);
        }
        const int n = static_cast<int>(c.x.size());
        Tvettore_sistema coeff;
        // Fills coeff from index 1 with the coefficients of rising powers of x.
        matem2::regressione_polinomio(x, y, c.grado, n, coeff);

        const Asse a = asse(c.x);
        Riferimento r;
        for (double xi : c.x) {
            Vettore riga, centrata;
            for (int k = 0; k <= c.grado; ++k) {
                // Raw powers xi^k are computed in long double so that the rows match what the
                // fit's coefficients multiply.
                riga.push_back(std::pow(static_cast<Reale>(xi), static_cast<Reale>(k)));
                centrata.push_back(std::pow(a.riduci(xi), static_cast<Reale>(k)));
            }
            r.potenze.push_back(riga);
            r.centrate.push_back(centrata);
        }
        // The reference is solved on the reduced columns, where the powers stay within [-1, 1] in
        // size if scala is the half-width.
        r.d = minimi_quadrati_qr(r.centrate, Vettore(ys.begin(), ys.end()));
        r.atteso.assign(r.d.size(), 0);
        // Each centred power k ≥ j contributes to x^j. For degree 1 this gives atteso0 = d0 -
        // d1·c/s and atteso1 = d1/s.
        for (int j = 0; j <= c.grado; ++j)
            for (int k = j; k <= c.grado; ++k)
                r.atteso[static_cast<std::size_t>(j)] += r.d[static_cast<std::size_t>(k)] * a.quota(k, j);
        confronta(c.caso, coeff, r, massimo_assoluto(ys));
    }
}

// ---------------------------------------------------------------- surface fit

namespace {

// Powers of x and y of the 15 surface terms, in coefficient order.
constexpr int potenze[15][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}, {1, 1}, {3, 0}, {0, 3},
                                {1, 2}, {2, 1}, {4, 0}, {0, 4}, {1, 3}, {2, 2}, {3, 1}};

// Builds a full grid with x in the outer loop, giving |xs|·|ys| points; for example, 9
// temperatures by 5 gives 45.
std::vector<Tpunto_superficie> griglia(const std::vector<double>& xs,
                                       const std::vector<double>& ys,
                                       const std::function<double(double, double)>& z)
{
    std::vector<Tpunto_superficie> p;
    for (double x : xs)
        for (double y : ys)
            p.push_back({x, y, z(x, y)});
    return p;
}

} // namespace

TEST(FormeDeiDati, Superficie)
{
    const auto quadrica = [](double x, double y) {
        return 1 + 2 * x + 3 * y + 4 * x * x - y * y + 0.5 * x * y;
    };
    const auto quartica = [](double x, double y) {
        return 1 - x + 2 * y + x * x * y - 3 * x * x * x * x + x * y * y * y + 0.5 * x * x * y * y;
    };
    // A refrigerating capacity over evaporating and condensing temperatures in kelvin.
    const auto capacita = [](double te, double tc) {
        // Shifts kelvin to Celsius so that the surface's terms stay moderate while the fit sees
        // values near 250–310.
        const double e = te - 273.15, k = tc - 273.15;
        return 1000 + 30 * e - 12 * k + 0.4 * e * e - 0.1 * e * k + 0.02 * k * k * k / 40 +
               std::sin(e * k / 300);
    };
    const auto ondulata = [](double x, double y) {
        // The surface is simple in offsets from (1e6, 500); the sine adds a misfit that a
        // quadratic cannot absorb.
        const double t = x - 1e6, s = y - 500;
        return 3 + 0.1 * t - 0.2 * s + 0.004 * t * s + std::sin(t + 2 * s);
    };
    const struct {
        const char* caso;
        int grado;
        std::vector<Tpunto_superficie> punti;
    } casi[] = {
        {"grado 2 su x, y = ±0.1, ±0.3", 2,
         griglia({-0.3, -0.1, 0.1, 0.3}, {-0.3, -0.1, 0.1, 0.3}, quadrica)},
        {"grado 4 su x, y = -0.2..0.2 per 0.1", 4, griglia(decimi(-2, 2), decimi(-2, 2), quartica)},
        {"grado 2 per x = 1e6 + 10i, y = 500 + 2j", 2,
         griglia(da_a(1e6, 5, 10), da_a(500, 5, 2), ondulata)},
        {"grado 3 sulle temperature in kelvin", 3,
         griglia(da_a(248.15, 9, 5), da_a(303.15, 5, 5), capacita)},
        {"grado 4 sulle temperature in kelvin", 4,
         griglia(da_a(248.15, 9, 5), da_a(303.15, 5, 5), capacita)},
    };
    for (const auto& c : casi) {
        Tpunti_superficie punti;
        std::vector<double> xs, ys, zs;
        for (std::size_t i = 0; i < c.punti.size(); ++i) {
            // Both the point array and its count follow the same 1-based convention as the
            // polynomial data.
            punti[static_cast<int>(i + 1)] = c.punti[i];
            xs.push_back(c.punti[i].x);
            ys.push_back(c.punti[i].y);
            zs.push_back(c.punti[i].z);
        }
        Tvettore_sistema coeff;
        matem2::regressione_superficie(punti, static_cast<int>(c.punti.size()), c.grado, coeff);

        // Only the first m rows of potenze are read; rows 0–5 have total degree ≤ 2, rows 0–9 ≤ 3,
        // and all 15 ≤ 4.
        const std::size_t m = static_cast<std::size_t>(matem2::termini_superficie_grado(c.grado));
        const Asse ax = asse(xs), ay = asse(ys);
        // Evaluates x^a·y^b for table row k; the same function serves raw and reduced coordinates.
        const auto monomio = [](Reale x, Reale y, std::size_t k) {
            return std::pow(x, static_cast<Reale>(potenze[k][0])) *
                   std::pow(y, static_cast<Reale>(potenze[k][1]));
        };
        Riferimento r;
        for (const auto& p : c.punti) {
            Vettore riga, centrata;
            for (std::size_t k = 0; k < m; ++k) {
                riga.push_back(monomio(p.x, p.y, k));
                // x and y are reduced each on its own axis, so each surface term factors into one
                // power per axis.
                centrata.push_back(monomio(ax.riduci(p.x), ay.riduci(p.y), k));
            }
            r.potenze.push_back(riga);
            r.centrate.push_back(centrata);
        }
        r.d = minimi_quadrati_qr(r.centrate, Vettore(zs.begin(), zs.end()));
        r.atteso.assign(m, 0);
        // The rewrite is the product of two binomial expansions, so term k reaches term j only if
        // it has at least as many powers of x and of y. For example, xy contributes to x as
        // (1/sx)·(-cy/sy).
        for (std::size_t j = 0; j < m; ++j) {
            const int i0 = potenze[j][0], j0 = potenze[j][1];
            for (std::size_t k = 0; k < m; ++k)
                if (potenze[k][0] >= i0 && potenze[k][1] >= j0)
                    r.atteso[j] +=
                        r.d[k] * ax.quota(potenze[k][0], i0) * ay.quota(potenze[k][1], j0);
        }
        confronta(c.caso, coeff, r, massimo_assoluto(zs));
    }
}

// ---------------------------------------------------------------- two-parameter fits

TEST(FormeDeiDati, DueParametriLontanoDaZero)
{
    using Fit = void (*)(const Tvettore_dati&, const Tvettore_dati&, int, double&, double&);
    // y makes the data; u and v map x and y to a line v = p + q·u; a turns the intercept p into
    // the fit's first parameter. Power gives b = 1.5 and a = 10^p = 2; exponential gives b = 1e-6
    // and a = e^p = 3; saturation gives b = -1e6 and a = p = 2.
    const struct {
        const char* caso;
        Fit fit;
        double (*y)(double);
        double (*u)(double);
        double (*v)(double);
        Reale (*a)(Reale p);
    } casi[] = {
        {"potenza", matem2::regressione_potenza, [](double x) { return 2 * std::pow(x, 1.5); },
         [](double x) { return WGEN::log10(x); }, [](double y) { return WGEN::log10(y); },
         [](Reale p) { return std::pow(10.0L, p); }},
        {"esponenziale", matem2::regressione_esponenziale,
         [](double x) { return 3 * std::exp(1e-6 * x); }, [](double x) { return x; },
         [](double y) { return std::log(y); }, [](Reale p) { return std::exp(p); }},
        {"saturazione", matem2::regressione_saturazione,
         [](double x) { return std::pow(10.0, 2 - 1e6 / x); }, [](double x) { return 1 / x; },
         [](double y) { return WGEN::log10(y); }, [](Reale p) { return p; }},
    };
    // 21 points from 1e6 to 1e6 + 200, so u varies in a narrow range far from 0.
    const std::vector<double> xs = da_a(1e6, 21, 10);
    for (const auto& c : casi) {
        Tvettore_dati x, y;
        std::vector<double> us;
        Vettore vs;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            x[static_cast<int>(i + 1)] = xs[i];
            y[static_cast<int>(i + 1)] = c.y(xs[i]);
            us.push_back(c.u(xs[i]));
            vs.push_back(c.v(y[static_cast<int>(i + 1)]));
        }
        double a = 0, b = 0;
        c.fit(x, y, static_cast<int>(xs.size()), a, b);

        const Asse au = asse(us);
        std::vector<Vettore> righe;
        for (double u : us)
            righe.push_back({1, au.riduci(u)});
        const Vettore d = minimi_quadrati_qr(righe, vs);
        // Undoes the reduction: v = d0 + d1(u - c)/s gives slope d1/s and intercept d0 - slope·c.
        const Reale q = d[1] / au.scala, p = d[0] - q * au.centro;
        // Both parameters must agree to twelve significant digits.
        EXPECT_NEAR(b, q, 1e-12 * std::abs(q)) << c.caso;
        EXPECT_NEAR(a, c.a(p), 1e-12 * std::abs(c.a(p))) << c.caso;
    }
}
