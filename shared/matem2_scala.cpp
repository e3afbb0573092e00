#include "shared/matem2_scala.h"

#include <cfloat>
#include <cmath>

namespace matem2 {

namespace {

// c[k] / scala^k by k divisions: scala^k itself may lie outside the doubles.
bool dividi_potenze(double* c, int g, double scala)
{
    bool in_limiti = true;
    if (scala == 1)
        return in_limiti;
    for (int k = 1; k <= g; ++k) {
        if (c[k] == 0)
            continue;
        for (int j = 0; j < k; ++j)
            c[k] = c[k] / scala;
        if (std::abs(c[k]) < DBL_MIN)
            in_limiti = false;
    }
    return in_limiti;
}

// p(t) with t = x - centro rewritten as a polynomial in x: Horner's shift, g passes of
// synthetic multiplication by (x - centro).
void trasla(double* c, int g, double centro)
{
    if (centro == 0)
        return;
    for (int i = 0; i < g; ++i)
        for (int k = g - 1; k >= i; --k)
            c[k] = c[k] - centro * c[k + 1];
}

// The highest power with a coefficient other than 0.
int grado_effettivo(const double* c, int g)
{
    while (g > 0 && c[g] == 0)
        --g;
    return g;
}

} // namespace

Asse asse_dei_dati(const double* x, int n)
{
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

bool espandi_polinomio(double* c, int g, const Asse& a)
{
    g = grado_effettivo(c, g);
    const bool in_limiti = dividi_potenze(c, g, a.scala);
    trasla(c, g, a.centro);
    return in_limiti;
}

bool espandi_superficie(Tabella_potenze& c, const Asse& ax, const Asse& ay)
{
    constexpr int g = max_potenza_superficie;
    bool in_limiti = true;
    // First along x for every power of v, then along y for every power of x.
    for (int b = 0; b <= g; ++b) {
        double linea[g + 1];
        for (int a = 0; a <= g; ++a)
            linea[a] = c[a][b];
        in_limiti = espandi_polinomio(linea, g, ax) && in_limiti;
        for (int a = 0; a <= g; ++a)
            c[a][b] = linea[a];
    }
    for (int a = 0; a <= g; ++a)
        in_limiti = espandi_polinomio(c[a], g, ay) && in_limiti;
    return in_limiti;
}

double Polinomio_centrato::valuta(double x) const
{
    if (grado < 0)
        return 0;
    const double u = riduci(asse, x);
    double s = d[grado];
    for (int k = grado - 1; k >= 0; --k)
        s = s * u + d[k];
    return s;
}

bool Polinomio_centrato::ha_coefficienti(const double* c, int g) const
{
    if (g != grado)
        return false;
    for (int k = 0; k <= g; ++k)
        if (!(c[k] == grezzi[k]))
            return false;
    return true;
}

double Superficie_centrata::valuta(double x, double y) const
{
    const double u = riduci(ax, x), v = riduci(ay, y);
    double s = 0;
    for (int k = 0; k < termini; ++k)
        if (f[k])
            s = s + d[k] * f[k](u, v);
    return s;
}

} // namespace matem2
