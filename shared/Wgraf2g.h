#pragma once
// Chart layer: rounded axis ranges from a 1-2-5 step table, layout, axes with ticks,
// labels and names, point series and sampled curves y = f(x). It draws only through
// the device layer (Wgraf1g).
#include "shared/tipi.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Wgraf2g {

// Settings; the drawing procedures set colonne_etichette and righe_extra.
extern std::uint8_t colonne_etichette;      // label columns left of the plot origin
extern std::uint8_t righe_extra;            // character lines added below the plot
extern std::uint16_t righe_sotto;           // 4: lines kept below the x axis
extern std::uint16_t caratteri_etichetta;   // 9: width of a label column
extern std::uint16_t intervalli_campionamento; // 199: a curve has 200 samples

// Layout of the current chart, set by impaginazione and the axes (device units).
extern double unita_tacca;
extern double unita_freccia;
extern double larghezza_etichetta;
extern double rientro_etichette_y;
extern double quota_asse_x;
extern double ascissa_asse_y;
extern int passo_etichette_x;
extern int passo_etichette_y;

// 1, 2 and 5 times the powers of ten from 1e-5 to 1e8.
extern const std::array<double, 40> passi_scala;
// Entry `indice` of the table, continued by the same 1-2-5 rule past its end.
double passo_tabella(int indice);

// Curve sampling state; the sample blocks exist only while a curve is drawn.
inline constexpr std::uint8_t campione_sposta = 1;
inline constexpr std::uint8_t campione_traccia = 2;
inline constexpr std::uint8_t campione_salta = 3;
extern Tfunzione_modello funzione_corrente;
extern double inizio_funzione;
extern double fine_funzione;
extern std::unique_ptr<double[]> campioni_x; // elements 1..200 used
extern std::unique_ptr<double[]> campioni_y;
extern Tarray<std::uint8_t, 1, 200> stato_campioni;

void inizializza_wgraf2g();

// Names, rounded ranges, layout, world window, pen and both axes. Ends the action with a
// message when the bounds are not finite numbers.
void prepara_grafico(Tstringa nome_x, Tstringa nome_y, std::uint16_t penna, double xmin,
                     double ymin, double xmax, double ymax);
// Points 1..n, with markers and/or joined by lines, in world units.
void traccia_punti(int n, const Tvettore_dati& x, const Tvettore_dati& y, bool linee,
                   bool simboli, std::uint16_t tipo_simbolo, std::uint16_t penna);
// f sampled at 200 points from x1 to x2; samples outside the y range leave gaps.
void traccia_funzione(Tfunzione_modello f, std::uint16_t penna, double x1, double x2);

// Steps of the chart, usable on their own.
void indice_passo(int& indice, double ampiezza);
void intervallo_ottimale(double& minimo, double& massimo, double& passo, double minimo0,
                         double massimo0);
void arrotonda_limite(bool verso_alto, double& limite, double valore, double passo);
void impaginazione(double xmin, double ymin, double xmax, double ymax);
void disegna_assi();
void asse_x();
void asse_y();
void taglia_nome(const Tstringa& s, Tstringa& r);
// The text of a tick label of the current axis, which reads back as the tick's own value, in
// the form of all the axis's labels: fixed with the same decimals while every label fits 7
// characters, else scientific with one exponent ("0.75E+07", "1.25E+07") unless that is
// longer; never cut. A y label is right-justified in 8 characters.
void formato_numero(bool per_asse_y, Tstringa& testo, double v);
void campiona_funzione();
void traccia_curva();

} // namespace Wgraf2g
