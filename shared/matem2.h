#pragma once
// Linear solver and least-squares fits: polynomial, power law, exponential, saturation
// curve and polynomial surface z = f(x, y) of degree 1 to 4.
#include "shared/matem2_scala.h"
#include "shared/tipi.h"

namespace matem2 {

// 15 x 15, indices 1..15: A[riga][colonna].
using Tmatrice_sistema = Tarray<Tarray<double, 1, 15>, 1, 15>;
using Tfunzione_termine = double (*)(double x, double y);

inline constexpr int max_equazioni = 15;
inline constexpr int max_grado_polinomio = 14;
inline constexpr int max_punti = 200;
inline constexpr int max_punti_superficie = 100;

// Messages of the failures that end the user's action (platform::Errore).
inline constexpr const char* messaggio_curva_singolare =
    "I punti non determinano la curva: il sistema è singolare";
inline constexpr const char* messaggio_superficie_singolare =
    "I punti non determinano la superficie: il sistema è singolare";
inline constexpr const char* messaggio_non_finito = "Il risultato supera i limiti dei numeri reali";
// y = a·e^(b·x) and y = a·x^b where the line fits but a = e^p or 10^p lies outside the
// normal doubles: X far from where the curve has a size.
inline constexpr const char* messaggio_coefficiente_a =
    "Il coefficiente A esce dai limiti dei numeri reali: trasla X, ad esempio sottraendo il "
    "primo valore di X";
inline constexpr const char* messaggio_x_uguali = "Servono almeno due punti con X diverse";
inline constexpr const char* messaggio_dominio_potenza =
    "Curva di potenza: tutti gli X e gli Y devono essere >0";
inline constexpr const char* messaggio_dominio_esponenziale =
    "Esponenziale: tutti gli Y devono essere >0";
inline constexpr const char* messaggio_dominio_saturazione =
    "Curva saturazione: gli X devono essere diversi da 0 e gli Y >0";

// Terms of the surface polynomial; coefficient k multiplies entry k.
// Filled by regressione_superficie before every surface fit.
extern Tarray<Tfunzione_termine, 1, 15> termini_superficie;

// Solves A·x = b on rows and columns 1..n (n in 1..15) and writes x[1..n], by elimination
// with partial pivoting (the fits do not use it). Sets singolare (never clears it) when a
// pivot is exactly 0, that is when the whole rest of its column is 0; that unknown is then 0.
void risolvi_sistema(const Tmatrice_sistema& A, const Tvettore_sistema& b, int n,
                     Tvettore_sistema& x, bool& singolare);

// coeff[1..grado+1]: coefficients of x^0 .. x^grado (grado 0..14, n 1..200 points). The
// least squares are solved in u = (x - centro)/scala, centro = x_min/2 + x_max/2 and
// scala = x_max/2 - x_min/2 (1 when all x are equal), by an orthogonal factorisation of
// the columns 1, u, u², ... in this order; a power that the points cannot tell from the
// lower ones (risolvi_minimi_quadrati) gets 0. Without the constant or the first power
// the fit is refused.
void regressione_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                           Tvettore_sistema& coeff);
// The same, and the fit in u as it was solved, to evaluate it without raw powers of x.
void regressione_polinomio_centrata(const Tvettore_dati& x, const Tvettore_dati& y, int grado,
                                    int n, Tvettore_sistema& coeff, Polinomio_centrato& forma);
// The line fits turn the points into pairs (u, v) and fit v = p + q·u, the u and the v
// scaled by a power of two near their largest magnitude before any sum.
// y = a·x^b
void regressione_potenza(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                         double& b);
// y = a·e^(b·x)
void regressione_esponenziale(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                              double& b);
// log10 y = a + b/x
void regressione_saturazione(const Tvettore_dati& x, const Tvettore_dati& y, int n, double& a,
                             double& b);

// coeff[1..m], m = 3, 6, 10, 15 for grado 1..4 (n 1..100 points). Fitted in x and y
// centred and scaled apart, by an orthogonal factorisation of the terms' columns in the
// table's order, then rewritten for the powers of x and y. A term of degree 2 or more
// that the points cannot tell from the terms before it gets 0; without the constant or
// a first power the fit is refused.
void regressione_superficie(const Tpunti_superficie& punti, int n, int grado,
                            Tvettore_sistema& coeff);
void regressione_superficie_centrata(const Tpunti_superficie& punti, int n, int grado,
                                     Tvettore_sistema& coeff, Superficie_centrata& forma);
// Least squares of z on the first nterm entries of termini_superficie.
void minimi_quadrati(const Tpunti_superficie& punti, int n, int nterm, Tvettore_sistema& coeff);
void minimi_quadrati_centrati(const Tpunti_superficie& punti, int n, int nterm,
                              Tvettore_sistema& coeff, Superficie_centrata& forma);

// Terms of a surface of degree 1..4: 3, 6, 10, 15; 0 for any other degree.
int termini_superficie_grado(int grado);
// The surface of degree 2, 3 or 4 at (x, y), as valuta_superficie2..4; 0 for another degree.
double valuta_superficie(int grado, const Tvettore_sistema& coeff, double x, double y);
// Σ c[k-1]·term k(x, y), k = 1..termini (1..15), in long double: what coefficients read
// from their printed texts give, without the rounding of doubles.
long double valuta_superficie_estesa(const long double c[], int termini, double x, double y);
double valuta_superficie2(const Tvettore_sistema& coeff, double x, double y);
double valuta_superficie3(const Tvettore_sistema& coeff, double x, double y);
double valuta_superficie4(const Tvettore_sistema& coeff, double x, double y);

double termine_uno(double x, double y);
double termine_x(double x, double y);
double termine_y(double x, double y);
double termine_x2(double x, double y);
double termine_y2(double x, double y);
double termine_xy(double x, double y);
double termine_x3(double x, double y);
double termine_y3(double x, double y);
double termine_xy2(double x, double y);
double termine_x2y(double x, double y);
double termine_x4(double x, double y);
double termine_y4(double x, double y);
double termine_xy3(double x, double y);
double termine_x2y2(double x, double y);
double termine_x3y(double x, double y);

void scambia(double& a, double& b);

} // namespace matem2
