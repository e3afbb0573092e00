#pragma once
// The regression engine: model kinds and functions, the fit of each kind, the report
// with its residual table and the drawing procedure of the graph.
#include "shared/matem2_scala.h"
#include "shared/tipi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace REGR_pas {

inline constexpr std::uint16_t tipo_punteggiata = 1;
inline constexpr std::uint16_t tipo_potenza = 2;
inline constexpr std::uint16_t tipo_polinomio = 3;
inline constexpr std::uint16_t tipo_esponenziale = 4;
inline constexpr std::uint16_t tipo_polinomio_fratto = 5;
inline constexpr std::uint16_t tipo_temperatura_tempo = 6;
inline constexpr std::uint16_t tipo_superficie = 7;
inline constexpr std::uint16_t tipo_saturazione = 8;

// Names of the kinds in the report, indexed 1..8.
extern const Tarray<const char*, 1, 8> nomi_tipi;

// The residual table lists at most this many points; its statistics take every one.
inline constexpr int max_righe_tabella = 180;

extern Tfunzione_modello modello; // nullptr for kinds 1 and 7
extern Tvettore_sistema coeff_polinomio;
extern double coefficiente_a, coefficiente_b;
extern double coefficiente_m;
extern Tvettore_dati reciproci_y;
extern Tpunti_superficie punti_superficie;
extern std::uint8_t errore_calcolo;
// The last polynomial fit (kinds 3 and 5) in the centred form it was solved in: the
// polynomial models evaluate it while the data set holds its coefficients.
extern matem2::Polinomio_centrato forma_polinomio;
// The last surface fit (kind 7) in its centred form.
extern matem2::Superficie_centrata forma_superficie;

// The residual table's fields.
inline constexpr int larghezza_tabella = 10;
inline constexpr int decimali_tabella = 4;

// The report's line when the printed coefficients, evaluated exactly at the points, miss
// a value of the table's Yint (Zint) as it shows it by more than one unit of its last
// digit; cifra names that digit as WGEN::Colonna::cifra_mancata does.
std::string avviso_coefficienti_curva(const std::string& cifra);
std::string avviso_coefficienti_superficie(const std::string& cifra);
// That line for the polynomial kinds (3 and 5) at points 1..n, from the texts of the
// coefficients of x^0, x^1, ... as printed; empty when they give every Yint shown.
std::string avviso_polinomio(const std::vector<std::string>& stampati, int n);
// The line after the coefficients naming the terms (by the report's numbers, ascending)
// that the points leave out; empty when there are none.
std::string termini_non_determinati(const std::vector<int>& numeri);
// The same line for terms 1..termini, term k + 1 left out where esclusa[k].
std::string termini_non_determinati(const bool esclusa[], int termini);
// A surface report after its coefficient lines: the line of the terms left out, the
// warning judged on the printed coefficients of terms 1..stampati.size(), and the table
// of points 1..n with their fitted zint[i] (its Zint and err% columns blank without
// con_zint).
void righe_superficie(const std::vector<std::string>& stampati, const Tpunti_superficie& punti,
                      int n, const std::vector<double>& zint, const bool esclusa[], bool con_zint);

double modello_potenza(double x);
double modello_esponenziale(double x);
double modello_temperatura_tempo(double x);
double modello_saturazione(double x);
double modello_polinomio(double x);
double modello_polinomio_fratto(double x);

void scegli_modello();

// The temperature-time fit of T = tf - (tf - ti)·e^(-m·t) on t_iniziale and t_finale.
void calcola_m(Tvettore_dati x, Tvettore_dati y, std::uint16_t n, double& m);

// One row of a residual table: the model at X[i], the difference Y - Yint and, when Y is
// not 0, the percent error (of the opposite sign for the saturation curve). False when a
// value is not a finite number.
struct RigaResiduo {
    double yint = 0;
    double differenza = 0;
    double errore = 0;
    bool ha_errore = false;
};
bool riga_residuo(int i, bool saturazione, RigaResiduo& r);

void tabella_residui();
void tabella_errori();
void tabella_errori_saturazione();

// The work of a calculation without its windows: reads the grid, checks, fits and writes
// the report, with the degree and the two temperature texts as the main window holds
// them. Returns true when a report was written; a refusal shows its message and leaves
// coefficients, report and model as they were. A failure of the fit (platform::Errore)
// is passed on, with nothing changed.
bool esegui_regressione(int grado_letto, const std::string& testo_t_iniziale,
                        const std::string& testo_t_finale);
bool esegui_superficie(int grado_letto);

// Kinds 1..6 and 8: esegui_regressione with the main window's controls, then the report
// window and the graph window.
void calcola_regressione();
// Kind 7: esegui_superficie, then the report window.
void calcola_superficie();

void disegna_grafico();
void mostra_grafico();

} // namespace REGR_pas
