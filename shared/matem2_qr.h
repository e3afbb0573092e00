#pragma once
// Least squares by an orthogonal factorisation that leaves out the columns the rows
// cannot tell from the columns before them.

namespace matem2 {

inline constexpr int max_righe_qr = 200;
inline constexpr int max_colonne_qr = 15;

// A column is left out when its part orthogonal to the columns kept before it is at most
// this share of its own norm. A column that the earlier ones span in exact arithmetic
// comes out near 1e-16; points 1e-8 apart, or clusters 1e-9 wide, still tell a column
// from the others at 1e-9 or more.
inline constexpr double tolleranza_rango = 1e-12;

// min |A·c - b| for A of righe × colonne, stored by columns: a[j][i] is row i of column j.
struct Problema_minimi_quadrati {
    int righe = 0;
    int colonne = 0;
    double a[max_colonne_qr][max_righe_qr];
    double b[max_righe_qr];
};

// The same columns and b in long double, as exact as the caller can form them.
struct Problema_esteso {
    long double a[max_colonne_qr][max_righe_qr];
    long double b[max_righe_qr];
};

// Householder reflections column by column, in the columns' order; c[0..colonne-1] is
// the solution, with c[j] = 0 and esclusa[j] true for each column left out.
// With esteso, the solution is refined by one step of the seminormal equations on the
// residual of the long-double columns, and written to c_esteso as well (c holds it
// rounded): the reflections in doubles leave errors of a few units of the doubles' last
// digit, which this step corrects. A step that does not bring Aᵀ·r nearer 0 is not taken.
void risolvi_minimi_quadrati(const Problema_minimi_quadrati& p, double c[], bool esclusa[],
                             const Problema_esteso* esteso = nullptr,
                             long double c_esteso[] = nullptr);

} // namespace matem2
