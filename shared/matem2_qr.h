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

// The residuals b - A·c of a problem's columns as exactly as the caller can form them
// (in long double from the data themselves), rounded to doubles into r[0..righe-1].
class Residui_estesi {
public:
    virtual void residui(const double c[], double r[]) const = 0;

protected:
    ~Residui_estesi() = default;
};

// Householder reflections column by column, in the columns' order; c[0..colonne-1] is
// the solution, with c[j] = 0 and esclusa[j] true for each column left out.
// With residui, the solution is refined by one step of the seminormal equations,
// Rᵀ·R·δ = Aᵀ·r on those residuals, and written to c_esteso as well (c holds it rounded):
// the reflections in doubles leave errors of a few units of the doubles' last digit,
// which the residuals taken in long double correct. A correction larger than 1e-8 of the
// largest coefficient is not taken: there the columns are too near dependent for it.
void risolvi_minimi_quadrati(const Problema_minimi_quadrati& p, double c[], bool esclusa[],
                             const Residui_estesi* residui = nullptr,
                             long double c_esteso[] = nullptr);

} // namespace matem2
