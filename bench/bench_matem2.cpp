// Timing of the fits on full point sets.
#include "shared/matem2.h"
#include "shared/matem2_qr.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Both vectors are filled from index 1, as every loop here indexes them.
struct Punti {
    Tvettore_dati x, y;
};

// Point i lies at x = 0.5 + 0.05·i on a power curve of exponent 1.7, with a ripple of up to 1%
// from sin(i). For n = 200, x runs from 0.55 to 10.5.
Punti punti_curva(int n)
{
    Punti p;
    for (int i = 1; i <= n; ++i) {
        const double x = 0.5 + 0.05 * i;
        p.x[i] = x;
        p.y[i] = 3.0 * std::pow(x, 1.7) * (1.0 + 0.01 * std::sin(i));
    }
    return p;
}

void polinomio(benchmark::State& stato)
{
    const Punti p = punti_curva(200);
    const int grado = static_cast<int>(stato.range(0));
    Tvettore_sistema coeff;
    for (auto _ : stato) {
        matem2::regressione_polinomio(p.x, p.y, grado, 200, coeff);
        benchmark::DoNotOptimize(coeff);
    }
}
// The same 200 points are fitted at degree 8 and at degree 14.
BENCHMARK(polinomio)->Arg(8)->Arg(14);

// Takes any two-parameter fit with this signature, which returns its parameters through a and b.
template <void (*fit)(const Tvettore_dati&, const Tvettore_dati&, int, double&, double&)>
void due_parametri(benchmark::State& stato)
{
    const Punti p = punti_curva(200);
    double a = 0, b = 0;
    for (auto _ : stato) {
        fit(p.x, p.y, 200, a, b);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK_TEMPLATE(due_parametri, matem2::regressione_potenza)->Name("potenza");
BENCHMARK_TEMPLATE(due_parametri, matem2::regressione_esponenziale)->Name("esponenziale");
BENCHMARK_TEMPLATE(due_parametri, matem2::regressione_saturazione)->Name("saturazione");

void superficie(benchmark::State& stato)
{
    Tpunti_superficie punti;
    for (int i = 1; i <= 100; ++i) {
        // A 10 × 10 grid with x and y each running from -4.5 to 4.5 in steps of 1. i = 1 gives
        // (-4.5, -4.5) and i = 11 gives (-4.5, -3.5).
        const double x = (i - 1) % 10 - 4.5, y = (i - 1) / 10 - 4.5;
        punti[i] = {x, y, 1 + 2 * x + 3 * y + x * y * y - 0.1 * x * x * x * x + std::sin(i)};
    }
    Tvettore_sistema coeff;
    for (auto _ : stato) {
        matem2::regressione_superficie(punti, 100, 4, coeff);
        benchmark::DoNotOptimize(coeff);
    }
}
BENCHMARK(superficie);

// The orthogonal solve alone, on the 200 x 9 columns of a fit of degree 8.
void minimi_quadrati_200x9(benchmark::State& stato)
{
    matem2::Problema_minimi_quadrati p;
    p.righe = 200;
    p.colonne = 9;
    for (int i = 0; i < 200; ++i) {
        // u runs from -1 at i = 0 to 1 at i = 199.
        const double u = -1 + i / 99.5;
        double potenza = 1;
        for (int k = 0; k < 9; ++k) {
            // Column k holds u to the power k, giving a 200 × 9 matrix of powers stored column
            // first.
            p.a[k][i] = potenza;
            potenza = potenza * u;
        }
        p.b[i] = std::sin(3 * u);
    }
    double c[9];
    bool esclusa[9];
    for (auto _ : stato) {
        // Every iteration solves a fresh copy of p, so each run starts from the same problem, and
        // the copy is timed along with the solve.
        matem2::Problema_minimi_quadrati q = p;
        matem2::risolvi_minimi_quadrati(q, c, esclusa);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(minimi_quadrati_200x9);

} // namespace
