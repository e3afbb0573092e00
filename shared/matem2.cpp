#include "shared/matem2.h"

#include "shared/WGEN.h"
#include "shared/matem2_scala.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace matem2 {

Tarray<Tfunzione_termine, 1, 15> termini_superficie;

namespace {

// The 15 surface terms in coefficient order.
constexpr Tfunzione_termine tutti_i_termini[max_equazioni] = {
    termine_uno, termine_x,   termine_y,   termine_x2,   termine_y2,
    termine_xy,  termine_x3,  termine_y3,  termine_xy2,  termine_x2y,
    termine_x4,  termine_y4,  termine_xy3, termine_x2y2, termine_x3y,
};

// Powers of x and y of each of them.
struct Potenze {
    int x, y;
};
constexpr Potenze potenze_dei_termini[max_equazioni] = {
    {0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}, {1, 1}, {3, 0}, {0, 3},
    {1, 2}, {2, 1}, {4, 0}, {0, 4}, {1, 3}, {2, 2}, {3, 1},
};

// The powers of a term that is one of the 15; false for an empty or any other entry.
bool potenze_del_termine(Tfunzione_termine f, Potenze& p)
{
    for (int k = 0; k < max_equazioni; ++k)
        if (f != nullptr && tutti_i_termini[k] == f) {
            p = potenze_dei_termini[k];
            return true;
        }
    return false;
}

// Whether every term is one of the 15, each appears once, and with every term the set
// also holds the terms of one power less of x or of y: then a change of variables in x
// and in y rewrites the surface within the same terms.
bool potenze_chiuse(const Potenze p[], const bool note[], int nterm)
{
    constexpr int g = max_potenza_superficie;
    bool presente[g + 1][g + 1] = {};
    for (int j = 1; j <= nterm; ++j) {
        if (!note[j] || presente[p[j].x][p[j].y])
            return false;
        presente[p[j].x][p[j].y] = true;
    }
    for (int j = 1; j <= nterm; ++j)
        if ((p[j].x > 0 && !presente[p[j].x - 1][p[j].y]) ||
            (p[j].y > 0 && !presente[p[j].x][p[j].y - 1]))
            return false;
    return true;
}

// Working copy of a system, indices 1..15 as in Tmatrice_sistema (row and column 0 unused).
struct Sistema {
    double a[max_equazioni + 1][max_equazioni + 1] = {};
    double b[max_equazioni + 1] = {};
};

void controlla(bool valido, const char* cosa, int valore)
{
    if (!valido)
        throw platform::ErroreInterno(std::string(cosa) + " " + std::to_string(valore));
}

// Gaussian elimination with partial pivoting, then back substitution. Each column takes
// as pivot the row, among those not yet used, with the largest |a| in it, so that every
// multiplier is at most 1 in size and a pivot of rounding noise is met only when the
// whole rest of the column is noise. A pivot counts as 0 only when exactly 0: the column
// then uses no row, singolare is set, its unknown is 0 and senza_pivot[k] (when given)
// true; the other unknowns still solve the rows that remain.
void risolvi(Sistema& s, int n, double x[], bool& singolare, bool* senza_pivot = nullptr)
{
    auto& a = s.a;
    auto& b = s.b;
    int riga_del_pivot[max_equazioni + 1] = {}; // 0: the column has none
    int riga = 1;
    for (int k = 1; k <= n; ++k) {
        int p = riga;
        for (int r = riga + 1; r <= n; ++r)
            if (std::abs(a[r][k]) > std::abs(a[p][k]))
                p = r;
        if (a[p][k] == 0) {
            singolare = true;
            continue;
        }
        if (p != riga) {
            for (int c = k; c <= n; ++c)
                scambia(a[riga][c], a[p][c]);
            scambia(b[riga], b[p]);
        }
        for (int r = riga + 1; r <= n; ++r) {
            const double f = a[r][k] / a[riga][k];
            if (f == 0)
                continue;
            for (int c = k + 1; c <= n; ++c)
                a[r][c] = a[r][c] - f * a[riga][c];
            b[r] = b[r] - f * b[riga];
            a[r][k] = 0;
        }
        riga_del_pivot[k] = riga++;
    }
    for (int k = n; k >= 1; --k) {
        const int r = riga_del_pivot[k];
        if (senza_pivot)
            senza_pivot[k] = r == 0;
        if (r == 0) {
            x[k] = 0;
            continue;
        }
        double somma = b[r];
        for (int j = k + 1; j <= n; ++j)
            somma = somma - a[r][j] * x[j];
        x[k] = somma / a[r][k];
    }
}

// Solves the fit's system into x[1..n]. A column without pivot ends the user's action,
// unless ammesso[k] allows its unknown to be 0 (the points cannot tell that term from the
// others, and any value of it fits them as well).
void risolvi_fit(Sistema& s, int n, double x[], const char* messaggio_singolare,
                 const bool* ammesso = nullptr)
{
    bool singolare = false;
    bool senza_pivot[max_equazioni + 1] = {};
    risolvi(s, n, x, singolare, senza_pivot);
    for (int k = 1; k <= n; ++k)
        if (senza_pivot[k] && !(ammesso && ammesso[k]))
            throw platform::Errore(messaggio_singolare);
}

// Hands the coefficients x[1..n] over only when they are sound.
void consegna_coefficienti(const double x[], int n, bool in_limiti, Tvettore_sistema& coeff)
{
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(x[i]))
            in_limiti = false;
    if (!in_limiti)
        throw platform::Errore(messaggio_non_finito);
    for (int i = 1; i <= n; ++i)
        coeff[i] = x[i];
}

// Two doubles in one register (SSE2 and up); lane arithmetic is plain IEEE double.
typedef double Coppia __attribute__((vector_size(16)));

// Sums S_m = Σ_i x_i^m (m = 0..2G) and C_m = Σ_i y_i·x_i^m (m = 0..G), i ascending.
// The powers grow one factor at a time as potenza_intera forms them, so S_m has the
// bits of every M[j,k] with j+k-2 = m. Two points run side by side: their powers in
// the two lanes, then regrouped by pairs of exponents for the sums, point i before i+1.
template <int G>
void somme_fisse(const double* px, const double* py, int n, double* S, double* C)
{
    constexpr int coppie_s = G + 1;       // exponents 0..2G+1 (the last one unused)
    constexpr int coppie_c = (G + 2) / 2; // exponents 0..G (+1 unused when G is even)
    Coppia s[coppie_s] = {};
    Coppia c[coppie_c] = {};
    int i = 0;
    for (; i + 1 < n; i += 2) {
        const Coppia x = {px[i], px[i + 1]};
        const Coppia y = {py[i], py[i + 1]};
        Coppia p = {1.0, 1.0};
#pragma GCC unroll 16
        for (int k = 0; k < coppie_s; ++k) {
            const Coppia pari = p;
            p = p * x;
            const Coppia dispari = p;
            p = p * x;
            s[k] = s[k] + __builtin_shufflevector(pari, dispari, 0, 2);
            s[k] = s[k] + __builtin_shufflevector(pari, dispari, 1, 3);
            if (k < coppie_c) {
                const Coppia yp = pari * y;
                const Coppia yd = dispari * y;
                c[k] = c[k] + __builtin_shufflevector(yp, yd, 0, 2);
                c[k] = c[k] + __builtin_shufflevector(yp, yd, 1, 3);
            }
        }
    }
    if (i < n) {
        const double x = px[i];
        const Coppia y = {py[i], py[i]};
        double p = 1;
        for (int k = 0; k < coppie_s; ++k) {
            Coppia potenze;
            potenze[0] = p;
            p = p * x;
            potenze[1] = p;
            p = p * x;
            s[k] = s[k] + potenze;
            if (k < coppie_c)
                c[k] = c[k] + potenze * y;
        }
    }
    for (int k = 0; k < coppie_s; ++k) {
        S[2 * k] = s[k][0];
        S[2 * k + 1] = s[k][1];
    }
    for (int k = 0; k < coppie_c; ++k) {
        C[2 * k] = c[k][0];
        C[2 * k + 1] = c[k][1];
    }
}

using Somme = void (*)(const double*, const double*, int, double*, double*);

template <int... G>
constexpr auto tabella_somme(std::integer_sequence<int, G...>)
{
    return std::array<Somme, sizeof...(G)>{somme_fisse<G>...};
}

// The normal equations in u = (x - centro)/scala; returns the axis of u.
Asse somme_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                     Sistema& s)
{
    controlla(grado >= 0 && grado <= max_grado_polinomio, "grado del polinomio", grado);
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    static constexpr auto somme =
        tabella_somme(std::make_integer_sequence<int, max_grado_polinomio + 1>{});
    const Asse asse = asse_dei_dati(&x[1], n);
    double u[max_punti];
    for (int i = 0; i < n; ++i)
        u[i] = riduci(asse, x[i + 1]);
    double S[2 * max_grado_polinomio + 2];
    double C[max_grado_polinomio + 2];
    somme[static_cast<std::size_t>(grado)](u, &y[1], n, S, C);
    for (int j = 1; j <= grado + 1; ++j) {
        for (int k = 1; k <= grado + 1; ++k)
            s.a[j][k] = S[j + k - 2];
        s.b[j] = C[j - 1];
    }
    return asse;
}

struct Retta {
    double p, q;
};

// Least-squares line v = p + q·u through the points (u_i, v_i), i = 1..n, from sums
// about the means: q = S(u-um)(v-vm) / S(u-um)², p = vm - q·um. Deviations from the mean
// keep the digits that sums of raw squares lose when the u lie far from 0.
Retta retta(const double u[], const double v[], int n)
{
    double su = 0, sv = 0;
    bool diversi = false;
    for (int i = 1; i <= n; ++i) {
        su = su + u[i];
        sv = sv + v[i];
        if (u[i] != u[1])
            diversi = true;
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
    const double p = vm - q * um;
    return {p, q};
}

void consegna(double va, double vb, double& a, double& b)
{
    if (!std::isfinite(va) || !std::isfinite(vb))
        throw platform::Errore(messaggio_non_finito);
    a = va;
    b = vb;
}

} // namespace

void scambia(double& a, double& b)
{
    const double t = a;
    a = b;
    b = t;
}

void risolvi_sistema(const Tmatrice_sistema& A, const Tvettore_sistema& b, int n,
                     Tvettore_sistema& x, bool& singolare)
{
    controlla(n >= 1 && n <= max_equazioni, "dimensione del sistema", n);
    Sistema s;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            s.a[i][j] = A[i][j];
        s.b[i] = b[i];
    }
    double soluzione[max_equazioni + 1] = {};
    risolvi(s, n, soluzione, singolare);
    for (int i = 1; i <= n; ++i)
        x[i] = soluzione[i];
}

void equazioni_normali_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado,
                                 int n, Tmatrice_sistema& M, Tvettore_sistema& c)
{
    Sistema s;
    somme_polinomio(x, y, grado, n, s);
    for (int j = 1; j <= grado + 1; ++j) {
        for (int k = 1; k <= grado + 1; ++k)
            M[j][k] = s.a[j][k];
        c[j] = s.b[j];
    }
}

void regressione_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                           Tvettore_sistema& coeff)
{
    Sistema s;
    const Asse asse = somme_polinomio(x, y, grado, n, s);
    double c[max_equazioni + 1] = {};
    risolvi_fit(s, grado + 1, c, messaggio_curva_singolare);
    const bool in_limiti = espandi_polinomio(&c[1], grado, asse);
    consegna_coefficienti(c, grado + 1, in_limiti, coeff);
}

void regressione_potenza(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                         double& b)
{
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        if (!(x[i] > 0) || !(y[i] > 0))
            throw platform::Errore(messaggio_dominio_potenza);
        u[i] = WGEN::log10(x[i]);
        v[i] = WGEN::log10(y[i]);
    }
    const Retta r = retta(u, v, n);
    consegna(WGEN::potenza(10, r.p), r.q, a, b);
}

void regressione_esponenziale(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                              double& b)
{
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        if (!(y[i] > 0))
            throw platform::Errore(messaggio_dominio_esponenziale);
        u[i] = x[i];
        v[i] = std::log(y[i]);
    }
    const Retta r = retta(u, v, n);
    consegna(std::exp(r.p), r.q, a, b);
}

void regressione_saturazione(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                             double& b)
{
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    double u[max_punti + 1], v[max_punti + 1];
    for (int i = 1; i <= n; ++i) {
        if (x[i] == 0 || !(y[i] > 0))
            throw platform::Errore(messaggio_dominio_saturazione);
        u[i] = 1 / x[i];
        v[i] = WGEN::log10(y[i]);
    }
    const Retta r = retta(u, v, n);
    consegna(r.p, r.q, a, b);
}

void regressione_superficie(const Tpunti_superficie& punti, int n, int grado,
                            Tvettore_sistema& coeff)
{
    controlla(grado >= 1 && grado <= 4, "grado della superficie", grado);
    controlla(n >= 1 && n <= max_punti_superficie, "numero di punti", n);
    for (int k = 1; k <= max_equazioni; ++k)
        termini_superficie[k] = tutti_i_termini[k - 1];
    minimi_quadrati(punti, n, termini_superficie_grado(grado), coeff);
}

void minimi_quadrati(const Tpunti_superficie& punti, int n, int nterm, Tvettore_sistema& coeff)
{
    controlla(n >= 1 && n <= max_punti_superficie, "numero di punti", n);
    controlla(nterm >= 1 && nterm <= max_equazioni, "numero di termini", nterm);
    Tfunzione_termine f[max_equazioni + 1] = {};
    for (int j = 1; j <= nterm; ++j)
        f[j] = termini_superficie[j];
    Potenze potenze[max_equazioni + 1] = {};
    bool note[max_equazioni + 1] = {};
    // A power of x or y above the first may stay 0 where the points cannot tell it from
    // the lower ones (a table of two temperatures has no curvature along them); the
    // constant and the plane must be determined.
    bool ammesso[max_equazioni + 1] = {};
    for (int j = 1; j <= nterm; ++j) {
        note[j] = potenze_del_termine(f[j], potenze[j]);
        ammesso[j] = note[j] && potenze[j].x + potenze[j].y >= 2;
    }
    // x and y centred and scaled apart when the terms allow the way back; else as given.
    const bool ridotti = potenze_chiuse(potenze, note, nterm);
    const Tpunto_superficie* pp = &punti[1];
    Asse ax, ay;
    if (ridotti) {
        double xs[max_punti_superficie], ys[max_punti_superficie];
        for (int i = 0; i < n; ++i) {
            xs[i] = pp[i].x;
            ys[i] = pp[i].y;
        }
        ax = asse_dei_dati(xs, n);
        ay = asse_dei_dati(ys, n);
    }
    Sistema s;
    for (int i = 0; i < n; ++i) {
        const Tpunto_superficie& q = pp[i];
        const double u = ridotti ? riduci(ax, q.x) : q.x;
        const double v = ridotti ? riduci(ay, q.y) : q.y;
        // Each term once per point; an empty entry contributes nothing.
        double t[max_equazioni + 1] = {};
        bool presente[max_equazioni + 1] = {};
        for (int j = 1; j <= nterm; ++j) {
            presente[j] = f[j] != nullptr;
            if (presente[j])
                t[j] = f[j](u, v);
        }
        for (int j = 1; j <= nterm; ++j) {
            if (!presente[j])
                continue;
            for (int k = j; k <= nterm; ++k)
                if (presente[k])
                    s.a[j][k] = s.a[j][k] + t[j] * t[k];
            s.b[j] = s.b[j] + t[j] * q.z;
        }
    }
    for (int j = 2; j <= nterm; ++j)
        for (int k = 1; k <= j - 1; ++k)
            s.a[j][k] = s.a[k][j];
    double c[max_equazioni + 1] = {};
    risolvi_fit(s, nterm, c, messaggio_superficie_singolare, ammesso);
    bool in_limiti = true;
    if (ridotti) {
        Tabella_potenze tabella = {};
        for (int j = 1; j <= nterm; ++j)
            tabella[potenze[j].x][potenze[j].y] = c[j];
        in_limiti = espandi_superficie(tabella, ax, ay);
        for (int j = 1; j <= nterm; ++j)
            c[j] = tabella[potenze[j].x][potenze[j].y];
    }
    consegna_coefficienti(c, nterm, in_limiti, coeff);
}

namespace {

double valuta(const Tvettore_sistema& coeff, double x, double y, int termini)
{
    double somma = 0;
    for (int k = 1; k <= termini; ++k)
        somma = somma + coeff[k] * tutti_i_termini[k - 1](x, y);
    return somma;
}

} // namespace

int termini_superficie_grado(int grado)
{
    constexpr int termini[] = {3, 6, 10, 15};
    return grado >= 1 && grado <= 4 ? termini[grado - 1] : 0;
}

double valuta_superficie(int grado, const Tvettore_sistema& coeff, double x, double y)
{
    switch (grado) {
    case 2:
        return valuta_superficie2(coeff, x, y);
    case 3:
        return valuta_superficie3(coeff, x, y);
    case 4:
        return valuta_superficie4(coeff, x, y);
    default:
        return 0;
    }
}

double valuta_superficie2(const Tvettore_sistema& coeff, double x, double y)
{
    return valuta(coeff, x, y, 6);
}

double valuta_superficie3(const Tvettore_sistema& coeff, double x, double y)
{
    return valuta(coeff, x, y, 10);
}

double valuta_superficie4(const Tvettore_sistema& coeff, double x, double y)
{
    return valuta(coeff, x, y, 15);
}

// Powers by repeated multiplication, left to right.
double termine_uno(double, double) { return 1; }
double termine_x(double x, double) { return x; }
double termine_y(double, double y) { return y; }
double termine_x2(double x, double) { return x * x; }
double termine_y2(double, double y) { return y * y; }
double termine_xy(double x, double y) { return x * y; }
double termine_x3(double x, double) { return x * x * x; }
double termine_y3(double, double y) { return y * y * y; }
double termine_xy2(double x, double y) { return x * y * y; }
double termine_x2y(double x, double y) { return x * x * y; }
double termine_x4(double x, double) { return x * x * x * x; }
double termine_y4(double, double y) { return y * y * y * y; }
double termine_xy3(double x, double y) { return x * y * y * y; }
double termine_x2y2(double x, double y) { return x * x * y * y; }
double termine_x3y(double x, double y) { return x * x * x * y; }

} // namespace matem2
