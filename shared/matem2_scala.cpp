#include "shared/matem2_scala.h"

#include <cfloat>
#include <cmath>

namespace matem2 {

namespace {

// The conversion runs in long double: its divisions and the synthetic multiplications
// cancel digits where x lies far from 0, and the extra bits keep those of the fit.
using Esteso = long double;

// c[k] / scala^k by k divisions: scala^k itself may lie outside the doubles.
void dividi_potenze(Esteso* c, int g, double scala) {
    if (scala == 1)
        return;
    for (int k = 1; k <= g; ++k)
        for (int j = 0; j < k && c[k] != 0; ++j)
            c[k] = c[k] / scala;
}

// p(t) with t = x - centro rewritten as a polynomial in x: Horner's shift, g passes of
// synthetic multiplication by (x - centro).
void trasla(Esteso* c, int g, double centro) {
    if (centro == 0)
        return;
    for (int i = 0; i < g; ++i)
        for (int k = g - 1; k >= i; --k)
            c[k] = c[k] - centro * c[k + 1];
}

// The highest power with a coefficient other than 0.
int grado_effettivo(const Esteso* c, int g) {
    while (g > 0 && c[g] == 0)
        --g;
    return g;
}

void espandi_esteso(Esteso* c, int g, const Asse& a) {
    g = grado_effettivo(c, g);
    dividi_potenze(c, g, a.scala);
    trasla(c, g, a.centro);
}

// The coefficients rounded to doubles; false when one other than 0 leaves the normal
// doubles (below the smallest or beyond the largest): that power of x has no coefficient.
bool in_doppia(const Esteso* e, double* c, int n) {
    bool in_limiti = true;
    for (int k = 0; k < n; ++k) {
        c[k] = static_cast<double>(e[k]);
        if (e[k] != 0 && !(std::abs(c[k]) >= DBL_MIN))
            in_limiti = false;
    }
    return in_limiti;
}

} // namespace

Asse asse_dei_dati(const double* x, int n) {
    double minimo = x[0], massimo = x[0];
    for (int i = 1; i < n; ++i) {
        if (x[i] < minimo)
            minimo = x[i];
        if (x[i] > massimo)
            massimo = x[i];
    }
    // Halves first, so that no sum leaves the doubles.
    const double meta = 0.5 * massimo - 0.5 * minimo;
    return {0.5 * minimo + 0.5 * massimo, meta == 0 ? 1.0 : meta};
}

bool espandi_polinomio_esteso(const long double* d, int g, const Asse& a, double* c) {
    Esteso e[max_coefficienti] = {};
    for (int k = 0; k <= g; ++k)
        e[k] = d[k];
    espandi_esteso(e, g, a);
    return in_doppia(e, c, g + 1);
}

bool espandi_superficie_estesa(const Tabella_estesa& d, const Asse& ax, const Asse& ay,
                               Tabella_potenze& c) {
    constexpr int g = max_potenza_superficie;
    Esteso e[g + 1][g + 1];
    for (int a = 0; a <= g; ++a)
        for (int b = 0; b <= g; ++b)
            e[a][b] = d[a][b];
    // First along x for every power of v, then along y for every power of x.
    for (int b = 0; b <= g; ++b) {
        Esteso linea[g + 1];
        for (int a = 0; a <= g; ++a)
            linea[a] = e[a][b];
        espandi_esteso(linea, g, ax);
        for (int a = 0; a <= g; ++a)
            e[a][b] = linea[a];
    }
    bool in_limiti = true;
    for (int a = 0; a <= g; ++a) {
        espandi_esteso(e[a], g, ay);
        in_limiti = in_doppia(e[a], c[a], g + 1) && in_limiti;
    }
    return in_limiti;
}

double Polinomio_centrato::valuta(double x) const {
    if (grado < 0)
        return 0;
    const double u = riduci(asse, x);
    double s = d[grado];
    for (int k = grado - 1; k >= 0; --k)
        s = s * u + d[k];
    return s;
}

bool Polinomio_centrato::ha_coefficienti(const double* c, int g) const {
    if (g != grado)
        return false;
    for (int k = 0; k <= g; ++k)
        if (!(c[k] == grezzi[k]))
            return false;
    return true;
}

double Superficie_centrata::valuta(double x, double y) const {
    const double u = riduci(ax, x), v = riduci(ay, y);
    double s = 0;
    for (int k = 0; k < termini; ++k)
        if (f[k])
            s = s + d[k] * f[k](u, v);
    return s;
}

} // namespace matem2
