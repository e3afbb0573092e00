// "&Calcola" of 200 points at degree 8, from the grid's texts to the finished report lines;
// the result windows are not shown.
#include "fittaro/REGR_pas.h"
#include "fittaro/immissione_dati.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/griglia.h"
#include "shared/WGEN.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

int argc = 1;
char nome[] = "bench_calcola";
char* argv[] = {nome, nullptr};

// Application, main window and point grid, made once.
REGR_pas::TForm2& prepara()
{
    static std::unique_ptr<QApplication> app;
    static std::unique_ptr<REGR_pas::TForm2> finestra;
    if (!app) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QApplication>(argc, argv);
        finestra = std::make_unique<REGR_pas::TForm2>();
        immissione_dati::crea_griglia_input();
        // The windows go before the application object does.
        std::atexit([] {
            immissione_dati::libera_griglia_input();
            finestra.reset();
            app.reset();
        });
    }
    auto& g = *immissione_dati::griglia_input->StringGrid1;
    for (int i = 1; i <= 200; ++i) {
        const double x = 0.5 + 0.05 * i;
        g.Cells(1, i, platform::reale(x, 12, 5));
        g.Cells(2, i, platform::reale(3.0 * std::pow(x, 1.7) * (1.0 + 0.01 * std::sin(i)), 12, 5));
        g.Cells(3, i, "");
    }
    REGR_pas::dati_regressione.tipo = REGR_pas::tipo_polinomio;
    REGR_pas::tipo_corrente = REGR_pas::tipo_polinomio;
    return *finestra;
}

void calcola_200_punti_grado_8(benchmark::State& stato)
{
    prepara();
    for (auto _ : stato) {
        // As CALCOLA: the grid is read, then the calculation reads it again.
        REGR_pas::npunti_corrente = REGR_pas::punti_da_griglia();
        const bool fatto = REGR_pas::esegui_regressione(8, "", "");
        benchmark::DoNotOptimize(fatto);
        benchmark::DoNotOptimize(WGEN::testi[WGEN::numero_testi]);
    }
    // Heading, 9 coefficients, count and column heads, 180 rows, the line on the rows
    // listed, 3 statistics.
    if (WGEN::numero_testi != 3 + 9 + 2 + 180 + 1 + 3)
        stato.SkipWithError("report incomplete");
}
BENCHMARK(calcola_200_punti_grado_8)->Unit(benchmark::kMicrosecond);

} // namespace
// Its two largest parts: one reading of the grid, and the residual table of 180 rows.
namespace {

void lettura_griglia(benchmark::State& stato)
{
    prepara();
    for (auto _ : stato)
        benchmark::DoNotOptimize(REGR_pas::punti_da_griglia());
}
BENCHMARK(lettura_griglia)->Unit(benchmark::kMicrosecond);

void tabella_180_righe(benchmark::State& stato)
{
    prepara();
    REGR_pas::esegui_regressione(8, "", "");
    for (auto _ : stato) {
        WGEN::azzera_testi();
        REGR_pas::tabella_residui();
    }
}
BENCHMARK(tabella_180_righe)->Unit(benchmark::kMicrosecond);

} // namespace
