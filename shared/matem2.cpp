#include "shared/matem2.h"

#include "shared/WGEN.h"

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

// Elimination toward a lower-triangular matrix by adjacent rows, column by column from
// the right, then forward substitution. No pivot search; zero tests are exact.
// A zero pivot sets singolare and its unknown to 0.
void risolvi(Sistema& s, int n, double x[], bool& singolare)
{
    auto& a = s.a;
    auto& b = s.b;
    for (int k = n; k >= 2; --k) {
        for (int r = 1; r <= k - 1; ++r) {
            if (a[r][k] == 0)
                continue;
            if (a[r + 1][k] == 0) {
                for (int c = 1; c <= n; ++c)
                    scambia(a[r][c], a[r + 1][c]);
                scambia(b[r], b[r + 1]);
            } else {
                const double f = -a[r][k] / a[r + 1][k];
                for (int c = 1; c <= n; ++c)
                    a[r + 1][c] = a[r + 1][c] * f;
                b[r + 1] = b[r + 1] * f;
                for (int c = 1; c <= n; ++c)
                    a[r][c] = a[r][c] + a[r + 1][c];
                b[r] = b[r] + b[r + 1];
            }
        }
    }
    for (int i = 1; i <= n; ++i)
        if (a[i][i] == 0)
            singolare = true;
    for (int i = 1; i <= n; ++i) {
        double somma = 0;
        for (int j = 1; j <= i - 1; ++j)
            somma = somma + a[i][j] * x[j];
        x[i] = a[i][i] == 0 ? 0.0 : (b[i] - somma) / a[i][i];
    }
}

// Solves the fit's system and hands the coefficients over only when they are sound.
void risolvi_fit(Sistema& s, int n, Tvettore_sistema& coeff, const char* messaggio_singolare)
{
    double x[max_equazioni + 1] = {};
    bool singolare = false;
    risolvi(s, n, x, singolare);
    if (singolare)
        throw platform::Errore(messaggio_singolare);
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(x[i]))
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

void somme_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                     Sistema& s)
{
    controlla(grado >= 0 && grado <= max_grado_polinomio, "grado del polinomio", grado);
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    static constexpr auto somme =
        tabella_somme(std::make_integer_sequence<int, max_grado_polinomio + 1>{});
    double S[2 * max_grado_polinomio + 2];
    double C[max_grado_polinomio + 2];
    somme[static_cast<std::size_t>(grado)](&x[1], &y[1], n, S, C);
    for (int j = 1; j <= grado + 1; ++j) {
        for (int k = 1; k <= grado + 1; ++k)
            s.a[j][k] = S[j + k - 2];
        s.b[j] = C[j - 1];
    }
}

struct Retta {
    double p, q;
};

// Least-squares line v = p + q·u through the points (u_i, v_i), i = 1..n.
Retta retta(const double u[], const double v[], int n)
{
    double su = 0, sv = 0, suv = 0, suu = 0;
    bool diversi = false;
    for (int i = 1; i <= n; ++i) {
        su = su + u[i];
        sv = sv + v[i];
        suv = suv + u[i] * v[i];
        suu = suu + u[i] * u[i];
        if (u[i] != u[1])
            diversi = true;
    }
    const double denominatore = su * su - n * suu;
    if (!diversi || denominatore == 0)
        throw platform::Errore(messaggio_x_uguali);
    const double q = (su * sv - n * suv) / denominatore;
    const double p = (sv - q * su) / n;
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
    somme_polinomio(x, y, grado, n, s);
    risolvi_fit(s, grado + 1, coeff, messaggio_curva_singolare);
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
    Sistema s;
    const Tpunto_superficie* pp = &punti[1];
    for (int i = 0; i < n; ++i) {
        const Tpunto_superficie& q = pp[i];
        // Each term once per point; an empty entry contributes nothing.
        double t[max_equazioni + 1] = {};
        bool presente[max_equazioni + 1] = {};
        for (int j = 1; j <= nterm; ++j) {
            presente[j] = f[j] != nullptr;
            if (presente[j])
                t[j] = f[j](q.x, q.y);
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
    risolvi_fit(s, nterm, coeff, messaggio_superficie_singolare);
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
