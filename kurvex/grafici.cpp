#include "kurvex/grafici.h"

// Placeholder bodies; the fits and graphs follow.
namespace Scattro {

std::array<double, grado_massimo + 1> coefficienti{};
std::uint16_t grado_valutazione = 0;
double costante_a = 0;
double costante_b = 0;

double curva_polinomio(double) { return 0; }
double curva_potenza(double) { return 0; }
bool interpolazione_definita(std::uint16_t, std::uint16_t) { return false; }
bool interpola_piano(std::uint16_t, std::uint16_t) { return false; }
void disegna_grafico_xy() {}
void disegna_grafico_xz() {}
void disegna_grafico_xw() {}
void mostra_grafico_piano(std::uint16_t) {}

} // namespace Scattro
