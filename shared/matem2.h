#pragma once
// Linear solver and least-squares fits: polynomial, power law, exponential, saturation
// curve and polynomial surface z = f(x, y) of degree 1 to 4.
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
inline constexpr const char* messaggio_non_finito =
    "Il risultato supera i limiti dei numeri reali";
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
// with partial pivoting. Sets singolare (never clears it) when a pivot is exactly 0, that
// is when the whole rest of its column is 0; that unknown is then 0.
void risolvi_sistema(const Tmatrice_sistema& A, const Tvettore_sistema& b, int n,
                     Tvettore_sistema& x, bool& singolare);

// Normal equations that the polynomial fit solves, M[1..g+1][1..g+1] and c[1..g+1], in
// u = (x - centro)/scala: centro = x_min/2 + x_max/2, scala = x_max/2 - x_min/2, or 1 when
// all x are equal. The fit then rewrites the solution for the powers of x.
void equazioni_normali_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado,
                                 int n, Tmatrice_sistema& M, Tvettore_sistema& c);

// coeff[1..grado+1]: coefficients of x^0 .. x^grado (grado 0..14, n 1..200 points),
// fitted in u as equazioni_normali_polinomio and rewritten for the powers of x.
void regressione_polinomio(const Tvettore_dati& x, const Tvettore_dati& y, int grado, int n,
                           Tvettore_sistema& coeff);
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
// centred and scaled apart, then rewritten for the powers of x and y. A term of degree 2
// or more that the points cannot tell from the others (a pivot of exactly 0) gets 0.
void regressione_superficie(const Tpunti_superficie& punti, int n, int grado,
                            Tvettore_sistema& coeff);
// Least squares of z on the first nterm entries of termini_superficie.
void minimi_quadrati(const Tpunti_superficie& punti, int n, int nterm, Tvettore_sistema& coeff);

// Terms of a surface of degree 1..4: 3, 6, 10, 15; 0 for any other degree.
int termini_superficie_grado(int grado);
// The surface of degree 2, 3 or 4 at (x, y), as valuta_superficie2..4; 0 for another degree.
double valuta_superficie(int grado, const Tvettore_sistema& coeff, double x, double y);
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
