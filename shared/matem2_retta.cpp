// The two-parameter fits: each turns the points into pairs (u, v) and fits the straight
// line v = p + q·u by least squares.
#include "shared/matem2.h"

#include "shared/WGEN.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace matem2 {

namespace {

void controlla_punti(int n) {
    if (n < 1 || n > max_punti)
        throw platform::ErroreInterno("numero di punti " + std::to_string(n));
}

// The exponent of the power of two just above a largest magnitude: dividing by it is
// exact and brings every value within [-1, 1], so that no square or product of two of
// them leaves the doubles. Kept within the normal doubles, so that the factor is exact.
int esponente_di_scala(double massimo) {
    if (!(massimo > 0) || !std::isfinite(massimo))
        return 0;
    return std::clamp(std::ilogb(massimo) + 1, -1000, 1000);
}

struct Retta {
    double p, q;
};

// Least-squares line v = p + q·u through the points (u_i·2^eu, v_i), i = 1..n, from sums
// about the means of u and v scaled into [-1, 1]: q = S(u-um)(v-vm) / S(u-um)² and
// p = vm - q·um, with the scales put back at the end. Deviations from the mean keep the
// digits that sums of raw squares lose when the u lie far from 0.
Retta retta(double u[], int eu, double v[], int n) {
    bool diversi = false;
    double massimo_u = 0, massimo_v = 0;
    for (int i = 1; i <= n; ++i) {
        diversi = diversi || u[i] != u[1];
        massimo_u = std::max(massimo_u, std::fabs(u[i]));
        massimo_v = std::max(massimo_v, std::fabs(v[i]));
    }
    const int esponente_u = esponente_di_scala(massimo_u), ev = esponente_di_scala(massimo_v);
    eu = eu + esponente_u;
    const double fu = std::ldexp(1.0, -esponente_u), fv = std::ldexp(1.0, -ev);
    double su = 0, sv = 0;
    for (int i = 1; i <= n; ++i) {
        u[i] = u[i] * fu;
        v[i] = v[i] * fv;
        su = su + u[i];
        sv = sv + v[i];
    }
    const double um = su / n, vm = sv / n;
    double suu = 0, suv = 0;
    for (int i = 1; i <= n; ++i) {
        const double du = u[i] - um;
        suu = suu + du * du;
        suv = suv + du * (v[i] - vm);
    }
    if (!diversi || suu == 0)
        throw platform::Errore(messaggio_x_uguali);
    const double q = suv / suu;
    return {std::ldexp(vm - q * um, ev), std::ldexp(q, ev - eu)};
}

// a = e^p or 10^p of a line that fitted: beyond the normal doubles it has no value.
double coefficiente_a(double potenza_di_p, const Retta& r) {
    if (std::isfinite(r.p) && std::isfinite(r.q) &&
        !(potenza_di_p >= DBL_MIN && potenza_di_p <= DBL_MAX))
        throw platform::Errore(messaggio_coefficiente_a);
    return potenza_di_p;
}

void consegna(double va, double vb, double& a, double& b) {
    if (!std::isfinite(va) || !std::isfinite(vb))
        throw platform::Errore(messaggio_non_finito);
    a = va;
    b = vb;
}

} // namespace

void regressione_potenza(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                         double& b) {
    controlla_punti(n);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        if (!(x[i] > 0) || !(y[i] > 0))
            throw platform::Errore(messaggio_dominio_potenza);
        u[i] = WGEN::log10(x[i]);
        v[i] = WGEN::log10(y[i]);
    }
    const Retta r = retta(u, 0, v, n);
    consegna(coefficiente_a(WGEN::potenza(10, r.p), r), r.q, a, b);
}

void regressione_esponenziale(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                              double& b) {
    controlla_punti(n);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        if (!(y[i] > 0))
            throw platform::Errore(messaggio_dominio_esponenziale);
        u[i] = x[i];
        v[i] = std::log(y[i]);
    }
    const Retta r = retta(u, 0, v, n);
    consegna(coefficiente_a(std::exp(r.p), r), r.q, a, b);
}

void regressione_saturazione(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                             double& b) {
    controlla_punti(n);
    double minimo = INFINITY;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == 0 || !(y[i] > 0))
            throw platform::Errore(messaggio_dominio_saturazione);
        minimo = std::fmin(minimo, std::fabs(x[i]));
    }
    // 1/x as 2^e/x times 2^-e, with 2^e the power of two at the smallest |x|: no
    // reciprocal then leaves the doubles, and one that falls below them is 0 beside 1.
    const int e = std::isfinite(minimo) ? std::clamp(std::ilogb(minimo), -1000, 1000) : 0;
    const double fattore = std::ldexp(1.0, -e);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        u[i] = 1 / (x[i] * fattore);
        v[i] = WGEN::log10(y[i]);
    }
    const Retta r = retta(u, -e, v, n);
    consegna(r.p, r.q, a, b);
}

} // namespace matem2
