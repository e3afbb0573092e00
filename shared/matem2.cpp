#include "shared/matem2.h"

#include "shared/WGEN.h"
#include "shared/matem2_qr.h"
#include "shared/matem2_scala.h"

#include <Eigen/Core>

#include <cmath>
#include <string>

namespace matem2 {

Tarray<Tfunzione_termine, 1, 15> termini_superficie;

namespace {

// Powers of x and y of a term.
struct Potenze {
    int x, y;
};

// The 15 surface terms in coefficient order, each with its powers.
struct Termine {
    Tfunzione_termine f;
    Potenze potenze;
};
constexpr Termine tabella_termini[max_equazioni] = {
    {termine_uno, {0, 0}}, {termine_x, {1, 0}},    {termine_y, {0, 1}},   {termine_x2, {2, 0}},
    {termine_y2, {0, 2}},  {termine_xy, {1, 1}},   {termine_x3, {3, 0}},  {termine_y3, {0, 3}},
    {termine_xy2, {1, 2}}, {termine_x2y, {2, 1}},  {termine_x4, {4, 0}},  {termine_y4, {0, 4}},
    {termine_xy3, {1, 3}}, {termine_x2y2, {2, 2}}, {termine_x3y, {3, 1}},
};

// The powers of a term that is one of the 15; false for an empty or any other entry.
bool potenze_del_termine(Tfunzione_termine f, Potenze& p) {
    for (const Termine& t : tabella_termini)
        if (f != nullptr && t.f == f) {
            p = t.potenze;
            return true;
        }
    return false;
}

// Whether every term is one of the 15, each appears once, and with every term the set
// also holds the terms of one power less of x or of y: then a change of variables in x
// and in y rewrites the surface within the same terms.
bool potenze_chiuse(const Potenze p[], const bool note[], int nterm) {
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

void controlla(bool valido, const char* cosa, int valore) {
    if (!valido)
        throw platform::ErroreInterno(std::string(cosa) + " " + std::to_string(valore));
}

// Gaussian elimination with partial pivoting, then back substitution. Each column takes
// as pivot the row, among those not yet used, with the largest |a| in it, so that every
// multiplier is at most 1 in size and a pivot of rounding noise is met only when the
// whole rest of the column is noise. A pivot counts as 0 only when exactly 0: the column
// then uses no row, singolare is set and its unknown is 0; the other unknowns still solve
// the rows that remain.
void risolvi(Sistema& s, int n, double x[], bool& singolare) {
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

// Hands the coefficients x[1..n] over only when they are sound.
void consegna_coefficienti(const double x[], int n, bool in_limiti, Tvettore_sistema& coeff) {
    for (int i = 1; i <= n; ++i)
        if (!std::isfinite(x[i]))
            in_limiti = false;
    if (!in_limiti)
        throw platform::Errore(messaggio_non_finito);
    for (int i = 1; i <= n; ++i)
        coeff[i] = x[i];
}

// The residuals of a polynomial fit in long double: u from the exact difference x - centro,
// the polynomial by Horner.
class Residui_polinomio final : public Residui_estesi {
public:
    Residui_polinomio(const double* x, const double* y, int n, int grado, const Asse& asse)
        : x_(x), y_(y), n_(n), grado_(grado), centro_(asse.centro), inverso_(1.0L / asse.scala) {}
    void residui(const double c[], double r[]) const override {
        for (int i = 0; i < n_; ++i) {
            const long double u = (static_cast<long double>(x_[i]) - centro_) * inverso_;
            long double s = c[grado_];
            for (int k = grado_ - 1; k >= 0; --k)
                s = s * u + c[k];
            r[i] = static_cast<double>(y_[i] - s);
        }
    }

private:
    const double *x_, *y_;
    int n_, grado_;
    long double centro_, inverso_;
};

// The residuals of the columns as given, summed in long double: the surface's terms in
// u and v as the reflections took them.
class Residui_colonne final : public Residui_estesi {
public:
    explicit Residui_colonne(const Problema_minimi_quadrati& p) : p_(p) {}
    void residui(const double c[], double r[]) const override {
        for (int i = 0; i < p_.righe; ++i) {
            long double s = p_.b[i];
            for (int j = 0; j < p_.colonne; ++j)
                s -= static_cast<long double>(c[j]) * p_.a[j][i];
            r[i] = static_cast<double>(s);
        }
    }

private:
    const Problema_minimi_quadrati& p_;
};

// The columns 1, u, u², ... of the polynomial fit in u = riduci(asse, x), the powers
// formed one factor at a time as potenza_intera forms them.
Asse problema_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                        Problema_minimi_quadrati& p) {
    controlla(grado >= 0 && grado <= max_grado_polinomio, "grado del polinomio", grado);
    controlla(n >= 1 && n <= max_punti, "numero di punti", n);
    const Asse asse = asse_dei_dati(&x[1], n);
    p.righe = n;
    p.colonne = grado + 1;
    using Colonna = Eigen::Map<Eigen::VectorXd>;
    const double* px = &x[1];
    const double* py = &y[1];
    Colonna(p.b, n) = Eigen::Map<const Eigen::VectorXd>(py, n);
    Colonna(p.a[0], n).setOnes();
    if (grado >= 1)
        for (int i = 0; i < n; ++i)
            p.a[1][i] = riduci(asse, px[i]);
    for (int k = 2; k <= grado; ++k)
        Colonna(p.a[k], n) = Colonna(p.a[k - 1], n).cwiseProduct(Colonna(p.a[1], n));
    return asse;
}

} // namespace

void scambia(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

void risolvi_sistema(const Tmatrice_sistema& A, const Tvettore_sistema& b, int n,
                     Tvettore_sistema& x, bool& singolare) {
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

void regressione_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                           Tvettore_sistema& coeff) {
    Polinomio_centrato forma;
    regressione_polinomio_centrata(x, y, grado, n, coeff, forma);
}

void regressione_polinomio_centrata(const Tvettore_dati& x, const Tvettore_dati& y, int grado,
                                    int n, Tvettore_sistema& coeff, Polinomio_centrato& forma) {
    static_assert(max_punti <= max_righe_qr && max_equazioni <= max_colonne_qr);
    Problema_minimi_quadrati p;
    const Asse asse = problema_polinomio(x, y, grado, n, p);
    double d[max_equazioni] = {};
    long double de[max_equazioni] = {};
    bool esclusa[max_equazioni] = {};
    const Residui_polinomio residui(&x[1], &y[1], n, grado, asse);
    risolvi_minimi_quadrati(p, d, esclusa, &residui, de);
    if (esclusa[0] || (grado >= 1 && esclusa[1]))
        throw platform::Errore(messaggio_curva_singolare);
    double c[max_equazioni + 1] = {};
    const bool in_limiti = espandi_polinomio_esteso(de, grado, asse, &c[1]);
    consegna_coefficienti(c, grado + 1, in_limiti, coeff);
    forma = {};
    forma.asse = asse;
    forma.grado = grado;
    for (int k = 0; k <= grado; ++k) {
        forma.d[k] = d[k];
        forma.grezzi[k] = c[k + 1];
        forma.esclusa[k] = esclusa[k];
    }
}

void regressione_superficie(const Tpunti_superficie& punti, int n, int grado,
                            Tvettore_sistema& coeff) {
    Superficie_centrata forma;
    regressione_superficie_centrata(punti, n, grado, coeff, forma);
}

void regressione_superficie_centrata(const Tpunti_superficie& punti, int n, int grado,
                                     Tvettore_sistema& coeff, Superficie_centrata& forma) {
    controlla(grado >= 1 && grado <= 4, "grado della superficie", grado);
    controlla(n >= 1 && n <= max_punti_superficie, "numero di punti", n);
    for (int k = 1; k <= max_equazioni; ++k)
        termini_superficie[k] = tabella_termini[k - 1].f;
    minimi_quadrati_centrati(punti, n, termini_superficie_grado(grado), coeff, forma);
}

void minimi_quadrati(const Tpunti_superficie& punti, int n, int nterm, Tvettore_sistema& coeff) {
    Superficie_centrata forma;
    minimi_quadrati_centrati(punti, n, nterm, coeff, forma);
}

void minimi_quadrati_centrati(const Tpunti_superficie& punti, int n, int nterm,
                              Tvettore_sistema& coeff, Superficie_centrata& forma) {
    controlla(n >= 1 && n <= max_punti_superficie, "numero di punti", n);
    controlla(nterm >= 1 && nterm <= max_equazioni, "numero di termini", nterm);
    Tfunzione_termine f[max_equazioni + 1] = {};
    for (int j = 1; j <= nterm; ++j)
        f[j] = termini_superficie[j];
    Potenze potenze[max_equazioni + 1] = {};
    bool note[max_equazioni + 1] = {};
    // A power of x or y above the first may stay 0 where the points cannot tell it from
    // the terms before it (a table of two temperatures has no curvature along them); the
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
    // One column per term, in the table's order; an empty entry is a column of zeros.
    Problema_minimi_quadrati p;
    p.righe = n;
    p.colonne = nterm;
    for (int i = 0; i < n; ++i) {
        const Tpunto_superficie& q = pp[i];
        const double u = ridotti ? riduci(ax, q.x) : q.x;
        const double v = ridotti ? riduci(ay, q.y) : q.y;
        for (int j = 1; j <= nterm; ++j)
            p.a[j - 1][i] = f[j] != nullptr ? f[j](u, v) : 0.0;
        p.b[i] = q.z;
    }
    double d[max_equazioni] = {};
    long double de[max_equazioni] = {};
    bool esclusa[max_equazioni] = {};
    const Residui_colonne residui(p);
    risolvi_minimi_quadrati(p, d, esclusa, ridotti ? &residui : nullptr, de);
    for (int j = 1; j <= nterm; ++j)
        if (esclusa[j - 1] && !ammesso[j])
            throw platform::Errore(messaggio_superficie_singolare);
    double c[max_equazioni + 1] = {};
    for (int j = 1; j <= nterm; ++j)
        c[j] = d[j - 1];
    bool in_limiti = true;
    if (ridotti) {
        Tabella_estesa estesa = {};
        Tabella_potenze tabella = {};
        for (int j = 1; j <= nterm; ++j)
            estesa[potenze[j].x][potenze[j].y] = de[j - 1];
        in_limiti = espandi_superficie_estesa(estesa, ax, ay, tabella);
        for (int j = 1; j <= nterm; ++j)
            c[j] = tabella[potenze[j].x][potenze[j].y];
    }
    consegna_coefficienti(c, nterm, in_limiti, coeff);
    forma = {};
    forma.ax = ax;
    forma.ay = ay;
    forma.termini = nterm;
    for (int j = 1; j <= nterm; ++j) {
        forma.f[j - 1] = f[j];
        forma.d[j - 1] = d[j - 1];
        forma.esclusa[j - 1] = esclusa[j - 1];
    }
}

namespace {

double valuta(const Tvettore_sistema& coeff, double x, double y, int termini) {
    double somma = 0;
    for (int k = 1; k <= termini; ++k)
        somma = somma + coeff[k] * tabella_termini[k - 1].f(x, y);
    return somma;
}

} // namespace

int termini_superficie_grado(int grado) {
    constexpr int termini[] = {3, 6, 10, 15};
    return grado >= 1 && grado <= 4 ? termini[grado - 1] : 0;
}

double valuta_superficie(int grado, const Tvettore_sistema& coeff, double x, double y) {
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

long double valuta_superficie_estesa(const long double c[], int termini, double x, double y) {
    long double somma = 0;
    for (int k = 0; k < termini && k < max_equazioni; ++k) {
        long double t = c[k];
        for (int i = 0; i < tabella_termini[k].potenze.x; ++i)
            t = t * x;
        for (int i = 0; i < tabella_termini[k].potenze.y; ++i)
            t = t * y;
        somma = somma + t;
    }
    return somma;
}

double valuta_superficie2(const Tvettore_sistema& coeff, double x, double y) {
    return valuta(coeff, x, y, 6);
}

double valuta_superficie3(const Tvettore_sistema& coeff, double x, double y) {
    return valuta(coeff, x, y, 10);
}

double valuta_superficie4(const Tvettore_sistema& coeff, double x, double y) {
    return valuta(coeff, x, y, 15);
}

// Powers by repeated multiplication, left to right.
double termine_uno(double, double) {
    return 1;
}
double termine_x(double x, double) {
    return x;
}
double termine_y(double, double y) {
    return y;
}
double termine_x2(double x, double) {
    return x * x;
}
double termine_y2(double, double y) {
    return y * y;
}
double termine_xy(double x, double y) {
    return x * y;
}
double termine_x3(double x, double) {
    return x * x * x;
}
double termine_y3(double, double y) {
    return y * y * y;
}
double termine_xy2(double x, double y) {
    return x * y * y;
}
double termine_x2y(double x, double y) {
    return x * x * y;
}
double termine_x4(double x, double) {
    return x * x * x * x;
}
double termine_y4(double, double y) {
    return y * y * y * y;
}
double termine_xy3(double x, double y) {
    return x * y * y * y;
}
double termine_x2y2(double x, double y) {
    return x * x * y * y;
}
double termine_x3y(double x, double y) {
    return x * x * x * y;
}

} // namespace matem2
