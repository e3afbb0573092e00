#pragma once
// The regression engine: model kinds and functions, the fit of each kind, the report
// with its residual table and the drawing procedure of the graph.
#include "shared/matem2_scala.h"
#include "shared/tipi.h"

#include <cstdint>
#include <string>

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

extern Tfunzione_modello modello;          // nullptr for kinds 1 and 7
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

// The report's line when the printed coefficients, evaluated in doubles at the points,
// miss the fitted values by more than the table's last decimal.
inline constexpr const char* avviso_coefficienti_curva =
    "attenzione: i coefficienti stampati non danno Yint alla 4a decimale; trasla X, ad "
    "esempio sottraendo il primo valore di X";
inline constexpr const char* avviso_coefficienti_superficie =
    "attenzione: i coefficienti stampati non danno Zint alla 4a decimale; trasla X e Y, ad "
    "esempio sottraendo i loro primi valori";
// The table's last decimal.
inline constexpr double ultima_decimale = 1e-4;
// Whether a raw value misses the fitted one by more than the table's last decimal.
bool fuori_ultima_decimale(double grezzo, double fit);
// Whether the data set's polynomial, evaluated from its raw coefficients, misses the
// fitted values at points 1..n (kinds 3 and 5).
bool coefficienti_lontani_dal_fit(int n);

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
