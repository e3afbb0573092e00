#pragma once
// Centring and scaling of the fits' variables, and the way back to the coefficients of
// the powers of the data's own x and y.
//
// A fit in u = (x - centro) / scala, with the centre at the midpoint of the x range and
// the scale its half-width, has u within [-1, 1]: the power sums of the normal equations
// then stay of one size and lose no digits to an offset. The polynomial in u is the same
// polynomial as the one in x; espandi_* rewrites its coefficients for the powers of x.

namespace matem2 {

inline constexpr int max_coefficienti = 15;

struct Asse {
    double centro = 0;
    double scala = 1;
};

// Midpoint and half-width of x[0..n-1] (n >= 1); the scale is 1 when all x are equal.
Asse asse_dei_dati(const double* x, int n);

inline double riduci(const Asse& a, double x) {
    return (x - a.centro) / a.scala;
}

// The polynomial sum_k d[k]·u^k, k = 0..g, with u = (x - centro)/scala, rewritten as
// sum_k c[k]·x^k, the work in long double and each result rounded once. False when a
// coefficient other than 0 leaves the normal doubles: that power of x has no coefficient.
bool espandi_polinomio_esteso(const long double* d, int g, const Asse& a, double* c);

// The same for a surface: d[a][b] multiplies u^a·v^b, u of x and v of y, and c[a][b]
// x^a·y^b. A power absent from a set closed under lowering either exponent stays 0.
inline constexpr int max_potenza_superficie = 4;
using Tabella_potenze = double[max_potenza_superficie + 1][max_potenza_superficie + 1];
using Tabella_estesa = long double[max_potenza_superficie + 1][max_potenza_superficie + 1];
bool espandi_superficie_estesa(const Tabella_estesa& d, const Asse& ax, const Asse& ay,
                               Tabella_potenze& c);

// A polynomial fit as it was solved, sum_k d[k]·u^k with u = riduci(asse, x), and the
// same polynomial for the powers of x as the fit hands it over (printed and stored).
// Raw powers of an x far from 0 cancel in doubles; the form in u does not.
struct Polinomio_centrato {
    Asse asse;
    int grado = -1; // -1: no fit
    double d[max_coefficienti] = {};
    double grezzi[max_coefficienti] = {};
    // The powers of u that the points could not tell from the lower ones, set to 0.
    bool esclusa[max_coefficienti] = {};

    // By Horner in u.
    double valuta(double x) const;
    // Whether c[0..g] are this fit's coefficients of the powers of x.
    bool ha_coefficienti(const double* c, int g) const;
};

// A surface fit as it was solved: sum_k d[k]·f[k](u, v), u of x and v of y.
struct Superficie_centrata {
    Asse ax, ay;
    int termini = 0;
    double (*f[max_coefficienti])(double, double) = {};
    double d[max_coefficienti] = {};
    // The terms that the points could not tell from those before them, set to 0.
    bool esclusa[max_coefficienti] = {};

    double valuta(double x, double y) const;
};

} // namespace matem2
