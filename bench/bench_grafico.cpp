// Timing of a full chart redraw in the graph window: axes, 200 points, one curve, drawn
// into the window image of a 1920 x 1080 screen.
#include "bench/con_finestre.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

double curva(double x) { return 2.0 + 0.8 * x - 0.01 * x * x; }

Tvettore_dati punti_x, punti_y;

void disegno()
{
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::righe_extra = 0;
    Wgraf2g::prepara_grafico("PORTATA", "PREVALENZA", Wgraf1g::penna_blu, 0, 0, 60, 40);
    Wgraf2g::traccia_punti(200, punti_x, punti_y, false, true, Wgraf1g::simbolo_cerchio,
                           Wgraf1g::penna_blu);
    Wgraf2g::traccia_funzione(curva, Wgraf1g::penna_verde, 0, 60);
}

void ridisegno_completo(benchmark::State& stato)
{
    platform::ImpostaSchermo(1920, 1080);
    for (int i = 1; i <= 200; ++i) {
        punti_x[i] = 0.3 * i;
        punti_y[i] = curva(punti_x[i]) * (1.0 + 0.05 * std::sin(i));
    }
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    Grafgen::procedura_disegno = disegno;
    Grafgen::TForm8& f = Grafgen::crea_form8();
    f.Show(); // the activation lays the window out and draws once
    QCoreApplication::processEvents();
    for (auto _ : stato) {
        Grafgen::ridisegna();
        benchmark::DoNotOptimize(f.Canvas().Immagine().constBits());
    }
    stato.counters["pixel"] = f.Canvas().Immagine().width() * f.Canvas().Immagine().height();
    f.Hide();
    Grafgen::libera_form8();
    platform::ImpostaSchermo(0, 0);
}
BENCHMARK(ridisegno_completo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return esegui_con_finestre(argc, argv);
}
