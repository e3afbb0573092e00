#pragma once
// The digitising core: three planes of points (x-y, x-z, x-w) sharing the horizontal
// axis, their limits and calibration pixels, the curve choice, the click mode and the
// calibration counter; pixel-to-value mappings, calibration, markers, finding, adding and
// deleting points. State is kept in unit globals, read and written by the other modules.
// A click's or a marker's pixel is a position within the picture control, y downward,
// held as unsigned 16 bits. The calibration pixels are positions on the picture itself, at
// its natural size, so that they hold whatever the zoom and wherever the picture is shown.
#include "shared/tipi.h"

#include <cstdint>
#include <string>

namespace platform {
class TCanvas;
class TImage;
class TRichEdit;
} // namespace platform

namespace Scattro {

// Planes.
inline constexpr std::uint16_t piano_xy = 1;
inline constexpr std::uint16_t piano_xz = 2;
inline constexpr std::uint16_t piano_xw = 3;

// Fit kinds of a plane.
inline constexpr std::uint16_t interpolazione_pol = 1;
inline constexpr std::uint16_t interpolazione_pot = 2;

// Curve choices (values of scelta_curve).
inline constexpr std::uint16_t scelta_q_h = 1;
inline constexpr std::uint16_t scelta_q_h_rend = 2;
inline constexpr std::uint16_t scelta_q_h_wass = 3;
inline constexpr std::uint16_t scelta_q_h_npsh = 4;
inline constexpr std::uint16_t scelta_q_h_rend_npsh = 5;
inline constexpr std::uint16_t scelta_q_h_wass_npsh = 6;

// Click modes (values of modo_clic).
inline constexpr std::uint8_t modo_limiti = 0;
inline constexpr std::uint8_t modo_piano_xy = 1;
inline constexpr std::uint8_t modo_piano_xz = 2;
inline constexpr std::uint8_t modo_piano_xw = 3;
inline constexpr std::uint8_t modo_cancello = 4;
inline constexpr std::uint8_t modo_inserisco = 5;

inline constexpr std::uint16_t max_punti_piano = 200;
inline constexpr std::size_t max_caratteri_nome_asse = 80;

// Points: point i of a plane is (ascisse[i], ordinate[i]), i = 1..count.
extern Tvettore_dati ascisse_xy, ordinate_xy;
extern Tvettore_dati ascisse_xz, ordinate_xz;
extern Tvettore_dati ascisse_xw, ordinate_xw;
extern std::uint16_t numero_punti_xy, numero_punti_xz, numero_punti_xw;
extern std::uint16_t grado_xy, grado_xz, grado_xw;
extern std::uint16_t interpolazione_xy, interpolazione_xz, interpolazione_xw;

// Values at the low and high calibration pixel of each quantity.
extern double valore_minimo_x, valore_massimo_x;
extern double valore_minimo_y, valore_massimo_y;
extern double valore_minimo_z, valore_massimo_z;
extern double valore_minimo_w, valore_massimo_w;

// Calibration pixels, on the picture at its natural size (0: not set). x: columns; y, z, w:
// rows. A click on a picture shown at its natural size gives whole values.
extern double pixel_minimo_x, pixel_massimo_x;
extern double pixel_minimo_y, pixel_massimo_y;
extern double pixel_minimo_z, pixel_massimo_z;
extern double pixel_minimo_w, pixel_massimo_w;

extern std::string nome_asse_x, nome_asse_y, nome_asse_z, nome_asse_w;
extern std::uint16_t scelta_curve;
extern std::uint8_t modo_clic;
extern std::uint16_t numero_clic_limiti;
extern std::string nome_immagine; // full path of the loaded picture; empty: none

// Where the core draws its markers (the main window's canvas over the picture) and writes
// its hidden trace; set by the main window. Null: nothing is drawn or traced.
extern platform::TCanvas* canvas_marcatori;
extern platform::TRichEdit* traccia_diagnostica;
// The control that shows the picture, set by the main window: clicks and markers map
// through where it shows the picture now. Without it, or without a picture, a control
// pixel is the picture pixel of the same number.
extern const platform::TImage* figura_mostrata;

// The status line (the main window's Panel1); defined with the main window.
void scrivi_stato(const std::string& testo);
// After a print that went to a PDF file: a message, over the window the user is in, and
// the status line name the file with its full path. A print on a printer says nothing.
void avvisa_file_stampa();

// The axis names of the curve choice, as the parameters dialog sets them: Q and H, and the
// z and w names of choices 2 to 6 (a choice that names no z or w keeps the name held).
void nomi_assi_della_scelta();

// Planes in use for a curve choice: 1 for 1; 2 for 2..4; 3 for 5, 6 and above; 0 for 0.
int piani_in_uso(std::uint16_t scelta);
int piani_in_uso();

void azzera_punti();

// What x_in_pixel ... w_in_pixel give for a value they cannot map (not a number, beyond
// the range of pixels, or limits that do not part): such a point has no marker and no
// click finds it. Its low 16 bits are 65535, a column or row outside any picture.
inline constexpr std::int64_t pixel_indefinito = -(std::int64_t{1} << 32) - 1;

double pixel_in_x(std::uint16_t p);
double pixel_in_y(std::uint16_t p);
double pixel_in_z(std::uint16_t p);
double pixel_in_w(std::uint16_t p);
std::int64_t x_in_pixel(double v);
std::int64_t y_in_pixel(double v);
std::int64_t z_in_pixel(double v);
std::int64_t w_in_pixel(double v);

// A plane counts as calibrated when its two tested calibration pixels are not both 0.
bool piano_calibrato(std::uint16_t piano);
// Its calibration determines a mapping: x pixels differ, vertical pixels differ, x limits
// differ and its vertical limits differ. Only such a plane takes clicks.
bool piano_utilizzabile(std::uint16_t piano);

void disegna_marcatore(int X, int Y, bool mantieni_pennello, bool evidenzia);
void marca_punto(int X, int Y, bool mantieni_pennello);
void marca_limite(int X, int Y);

std::uint16_t cerca_punto_xy(std::uint16_t X, std::uint16_t Y);
std::uint16_t cerca_punto_xz(std::uint16_t X, std::uint16_t Y);
std::uint16_t cerca_punto_xw(std::uint16_t X, std::uint16_t Y);

void memorizza_punto(std::uint16_t X, std::uint16_t Y, std::uint16_t piano);
void aggiungi_punto_xy(std::uint16_t X, std::uint16_t Y);
void aggiungi_punto_xz(std::uint16_t X, std::uint16_t Y);
void aggiungi_punto_xw(std::uint16_t X, std::uint16_t Y);
void togli_punto_xy(std::uint16_t i);
void togli_punto_xz(std::uint16_t i);
void togli_punto_xw(std::uint16_t i);
void elimina_punto_xy(std::uint16_t X, std::uint16_t Y);
void elimina_punto_xz(std::uint16_t X, std::uint16_t Y);
void elimina_punto_xw(std::uint16_t X, std::uint16_t Y);

void fissa_limite(std::uint16_t X, std::uint16_t Y);
std::string testo_coordinate(std::uint16_t X, std::uint16_t Y);
void scrivi_diagnostica();

// What a click in the picture does in the current mode (after the caption and the trace):
// delete, calibrate, or choose the plane by band and add.
void applica_clic(std::uint16_t X, std::uint16_t Y);
// The picture as the job is now: every marker drawn before is removed, then the markers of
// the stored points of each plane whose calibration maps them, x-y first, keep-brush true
// ("piano curve"), in their own colours also while deleting.
void ridisegna_marcatori();
// Removes every marker drawn over the picture, or those drawn within the box from
// (sinistra, alto) to (destra, basso), both corners included; defined with the main window.
void cancella_marcatori();
void cancella_marcatori(int sinistra, int alto, int destra, int basso);
// Removes the marker drawn at (X, Y), so that the picture shows through, and draws again
// the markers of the stored points that it overlapped.
void togli_marcatore(int X, int Y);

// Points were added or deleted since the last reset (start-up, a picture loaded, a project
// read) or the last project saved.
extern bool punti_non_salvati;

} // namespace Scattro
