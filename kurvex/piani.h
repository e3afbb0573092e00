#pragma once
// The three planes seen through one record, the linear mappings they share and the lines
// added to the diagnostic trace; for the core's own files and the graphs.
#include "kurvex/nucleo.h"

#include <cstdint>
#include <string>

namespace Scattro {

// One plane: its points and settings, its vertical quantity's name, limits and
// calibration rows. The horizontal quantity is common to all three.
struct Piano {
    std::uint16_t numero; // piano_xy, piano_xz or piano_xw
    Tvettore_dati& ascisse;
    Tvettore_dati& valori;
    std::uint16_t& punti;
    std::uint16_t& grado;
    std::uint16_t& interpolazione;
    std::string& nome;
    double& valore_minimo;
    double& valore_massimo;
    double& pixel_minimo;
    double& pixel_massimo;

    // The points that can be read: the count, held within the arrays.
    int conta() const { return punti < max_punti_piano ? punti : max_punti_piano; }
    // The value at a control row, and the control row of a value.
    double valore_di_riga(std::uint16_t riga) const;
    std::int64_t riga_di_valore(double v) const;
    // The marker position of point i, its column and its row; false when either cannot be
    // mapped.
    bool posizione(int i, std::int64_t& px, std::int64_t& pv) const;
};

bool piano_esistente(std::uint16_t numero);
// The record of plane 1, 2 or 3 (any other number is a fault of the program).
Piano piano(std::uint16_t numero);

// v_min + (v_max - v_min) * (p - p_min) / (p_max - p_min) in extended precision; v_min when
// the two pixels coincide. p and the pixels are positions on the picture.
double da_pixel(double p, double p_min, double p_max, double v_min, double v_max);
// The position on the picture of v: p_min + (v - v_min) * (p_max - p_min) / (v_max - v_min),
// in extended precision; not a number when the limits coincide.
long double posizione_di_valore(double v, double p_min, double p_max, double v_min, double v_max);
// A control position as a whole pixel, truncated toward zero; pixel_indefinito for what is
// no pixel.
std::int64_t pixel_intero(long double r);
inline bool pixel_definito(std::int64_t p) {
    return p != pixel_indefinito;
}
// The low 16 bits, as the callers keep a pixel.
inline std::uint16_t pixel_16(std::int64_t p) {
    return static_cast<std::uint16_t>(p);
}

// Why the plane takes no click, in Italian; empty when it does.
std::string motivo_inutilizzabile(std::uint16_t numero);

// One more line at the end of the diagnostic trace (none without a trace).
void aggiungi_traccia(const std::string& riga);

} // namespace Scattro
