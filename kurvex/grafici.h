#pragma once
// Fitting each plane by a polynomial of its degree or a power law, and the three drawing
// procedures of the graph window. The fit results hold the most recent fit only: every
// user fits its plane right before reading them.
#include <array>
#include <cstdint>
#include <string>

namespace Scattro {

inline constexpr std::uint16_t grado_massimo = 14;

// Entry k multiplies x^k.
extern std::array<double, grado_massimo + 1> coefficienti;
extern std::uint16_t grado_valutazione; // the degree curva_polinomio evaluates
extern double costante_a;               // y = a * x^b
extern double costante_b;

double curva_polinomio(double x);
double curva_potenza(double x);

// Why the plane's fit by this kind cannot be made, in one Italian line ("nessuna curva: ...");
// empty when it can: a kind of 1 or 2, its stored degree within 0..14 (the drawing
// procedures turn a 0 into 4 first, the export fits it as it stands), at least degree + 1
// distinct x for the polynomial, two distinct x and every x and value > 0 for the power law.
std::string motivo_senza_curva(std::uint16_t piano, std::uint16_t tipo);
bool interpolazione_definita(std::uint16_t piano, std::uint16_t tipo);
// Fits the plane into coefficienti, or costante_a and costante_b. Returns false, with the
// results untouched, when the plane, the kind or the fit is not defined.
bool interpola_piano(std::uint16_t piano, std::uint16_t tipo);

// The drawing procedures: axes from the calibration, the points, the fitted curve, the
// picture's name as title. A plane whose fit cannot be made gets no curve and, at the top
// of the chart, the line of motivo_senza_curva (no box: it would come back at every
// redraw).
void disegna_grafico_xy();
void disegna_grafico_xz();
void disegna_grafico_xw();

// A graph button: with the plane's four calibration pixels set and at least one point,
// the screen device, the plane's drawing procedure and the graph window shown modally; a
// print from it that went to a file (no printer) is named at once (avvisa_file_stampa).
void mostra_grafico_piano(std::uint16_t piano);

} // namespace Scattro
