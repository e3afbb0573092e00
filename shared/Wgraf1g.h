#pragma once
// Device layer of the chart drawer: a world window mapped onto the current device
// (`WGEN::dispositivo`), pens, moves and draws, circles, point markers and texts.
// Device units grow to the right and upward from 0 at the bottom edge of the drawing;
// every position handed to a canvas is truncated toward zero.
#include "shared/tipi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class TCanvas;
}

namespace Wgraf1g {

// Pens (shared by every device).
inline constexpr std::uint16_t penna_nera = 0;
inline constexpr std::uint16_t penna_blu = 1;
inline constexpr std::uint16_t penna_verde = 2;
inline constexpr std::uint16_t penna_azzurra = 3;
inline constexpr std::uint16_t penna_rossa = 4;
inline constexpr std::uint16_t penna_fucsia = 5;
inline constexpr std::uint16_t penna_marrone = 6;
inline constexpr std::uint16_t penna_grigia = 7;
inline constexpr std::uint16_t penna_oliva = 14;

// Point markers; a type above 10 writes the number type - 10.
inline constexpr int simbolo_cerchio = 0;
inline constexpr int simbolo_croce = 1; // draws nothing
inline constexpr int simbolo_quadrato = 2;
inline constexpr int simbolo_ics = 3;
inline constexpr int simbolo_asterisco = 4;
inline constexpr int simbolo_triangolo = 5;
inline constexpr int simbolo_punti = 6;

// Plotter sheets (values of `WGEN::carta_hpgl`).
inline constexpr std::uint8_t carta_a4 = 0;
inline constexpr std::uint8_t carta_a3 = 1;

// Plotter output mode (`Timpostazioni_plotter::modo_plotter`): the commands go into the
// file nome_file_grafico + ".plo".
inline constexpr std::uint8_t plotter_su_file = 3;

struct Timpostazioni_plotter {
    // 3: into a ".plo" file; 0 or 1: to the plotter's port, with the speed command at the
    // start of a plot; 1 also sends the end command.
    std::uint8_t modo_plotter = 0;
    // The whole name of the DXF file; the base name of the ".plo" and ".vet" files.
    std::string nome_file_grafico;
};

struct Tfinestra_grafico {
    double origine_x = 0;       // device x of the plot origin
    double origine_y = 0;       // device y of the plot origin
    double larghezza_area = 0;  // larghezza_dispositivo - origine_x
    double altezza_area = 0;    // altezza_dispositivo - origine_y
    int numero_punti = 0;       // points of the last series drawn
    double passo_x = 0;         // tick steps, world units
    double passo_y = 0;
    double xmin = 0, xmax = 0;  // world bounds of the plot area
    double ymin = 0, ymax = 0;
    double scala_x = 0;         // device units per world unit
    double scala_y = 0;
    std::string nome_x;         // axis names, at most 10 characters
    std::string nome_y;
    std::uint8_t linee_punti = 0;   // the last series was joined by lines
    std::uint8_t simboli_punti = 0; // the last series had markers
    int asse_x = 0;                 // 1: the x axis is drawn
};

extern Tfinestra_grafico finestra_grafico;

// 1: positions are world values mapped through finestra_grafico; 0: device units.
extern std::uint8_t coordinate_mondo;
// 1 only while cerchio maps its radius: the mapping scales a length.
extern std::uint8_t modo_lunghezza;
extern std::uint16_t larghezza_dispositivo;
extern std::uint16_t altezza_dispositivo;
extern double margine_x;
extern double margine_y;
extern double larghezza_carattere;
extern double altezza_carattere;
extern double ultimo_x; // pen position in device units, before truncation
extern double ultimo_y;
extern std::uint16_t penna_corrente;
extern std::uint8_t grafico_iniziato;

// State of the vector devices.
extern std::uint16_t numero_entita; // last DXF entity or vector record written; never reset
extern Timpostazioni_plotter impostazioni_plotter;
extern int velocita_plotter;     // sent at the start of a plot in modes 0 and 1
extern int ultima_penna_plotter; // the pen index last sent
// Plotter pens for the indexes 15, 2, 3, 4, 5, 12, 7 and 14, in this order; an entry of 0
// selects pen 1.
extern std::array<std::uint8_t, 8> penne_plotter;
// The plotter's port in modes 0 and 1: each command as it is sent. None on this system
// by default, and the commands are dropped.
extern std::function<void(const std::string&)> porta_plotter;

// The screen device: the graph window registers its canvas here (null: nothing is drawn).
extern platform::TCanvas* canvas_schermo;
// Bottom margin of a chart on the screen, set by inizio_grafico; 0 for the regression
// program, the digitiser sets trunc(screen height * 0.05) at start-up.
extern double margine_y_schermo;
// The rows of the screen canvas a chart may use, from the top: the graph window sets the
// top of its buttons at every activation. 0: the device keeps the height the window's
// size gives it.
extern int righe_schermo;

// The height in pixels of a text written on the screen: the cell that TextOut fills,
// hanging down from the text's point.
int altezza_testo_schermo();

void inizializza_wgraf1g();

void inizio_grafico();
void fine_grafico();
void cornice();
void imposta_finestra(double xmin, double xmax, double ymin, double ymax);
void imposta_penna(std::uint16_t indice);
void sposta(double x, double y);
void traccia(double x, double y);
void linea(double x1, double y1, double x2, double y2);
void rettangolo(double x1, double y1, double x2, double y2);
void cerchio(double x, double y, double r);
void simbolo(int tipo, double x, double y);
void scrivi_testo(Tstringa testo, double x, double y);
// The width in device units of testo as scrivi_testo writes it on the current device (its
// blank in front included): measured in the canvas's font on the screen and the printer;
// one character cell a character on the vector devices, whose readers choose their own
// fonts, and wherever there is no canvas to measure on.
double larghezza_testo(Tstringa testo);
// The height in device units of testo as scrivi_testo writes it, measured as its width is.
double altezza_testo(Tstringa testo);

// The mapping to device units (y flipped on the screen), as the operations use it.
double mappa_x(double x);
double mappa_y(double y);

} // namespace Wgraf1g
