#pragma once
// The vector devices of the device layer: the HPGL plotter (dispositivo_plotter), the DXF
// drawing file (dispositivo_dxf) and the second line/text format (dispositivo_vettoriale).
// Positions arrive mapped, in device units; nothing here flips y.
//
// Files: the DXF file is nome_file_grafico itself; the plotter in mode 3 writes its
// commands, one a line, into nome_file_grafico + ".plo"; the second format writes its
// records into nome_file_grafico + ".vet". Each is created at the start of a plot and
// put in place at its end.
#include "shared/tipi.h"

#include <cstdint>
#include <string>

namespace Wgraf1g {

// HPGL: one command to the plotter; a command, a blank, v truncated and ";"; the same
// with x and y separated by ","; the start of the output.
void invia_hpgl(const std::string& comando);
void comando_hpgl(const std::string& comando, double v);
void comando_hpgl_xy(const std::string& comando, double x, double y);
void inizio_hpgl();

// DXF: open (and report a file that cannot be created), head and close the file; one
// number line; the colour group; one entity.
void dxf_apri();
void dxf_inizio();
void dxf_fine();
void dxf_numero(double v);
void dxf_colore(std::uint16_t penna);
void dxf_linea(std::uint16_t numero, std::uint16_t penna, double x1, double y1, double x2,
               double y2);
void dxf_cerchio(std::uint16_t numero, std::uint16_t penna, double x, double y, double r);
void dxf_testo(const Tstringa& testo, std::uint16_t numero, std::uint16_t penna, double x, double y,
               double altezza, double angolo);

// Second format: the line colour of a pen; one record.
std::uint16_t colore_vettoriale(std::uint16_t penna);
void vettoriale_linea(std::uint16_t penna, double x1, double y1, double x2, double y2);
void vettoriale_testo(const Tstringa& testo, std::uint16_t penna, double x, double y,
                      double altezza, double angolo);

// A line or a text to the DXF file or the second format, by dispositivo (nothing on
// other devices).
void entita_linea(std::uint16_t numero, std::uint16_t penna, double x1, double y1, double x2,
                  double y2);
void entita_testo(const Tstringa& testo, std::uint16_t numero, std::uint16_t penna, double x,
                  double y, double altezza, double angolo);

// The arms of the device layer's operations on the vector devices.
bool su_vettoriale();
// The plotter sheet's offset of positions (0 on the other devices).
double scostamento_x();
double scostamento_y();
void inizio_vettoriale();
void fine_vettoriale();
void penna_vettoriale(std::uint16_t indice);
void sposta_vettoriale(double X, double Y);
// From the pen position before the call (x1, y1) to (X, Y).
void traccia_vettoriale(double x1, double y1, double X, double Y);
void cerchio_vettoriale(double X, double Y, double R);
// testo already carries its leading blank.
void testo_vettoriale(const Tstringa& testo, double X, double Y);

} // namespace Wgraf1g
