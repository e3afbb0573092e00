#pragma once
// The text report, the power and logarithm helpers, and the storage of the chart drawer's
// shared plot state.
#include "shared/tipi.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class FileTestoScrittura;
}

namespace WGEN {

inline constexpr int max_testi = 200;
inline constexpr int max_caratteri_testo = 130;

extern Ttesti testi;
extern std::uint16_t numero_testi;

void azzera_testi();
void aggiungi_testo(const Tstringa& s);

// The first n characters (code points) of s.
Tstringa primi_caratteri(const Tstringa& s, int n);
// The characters (code points) of s.
std::size_t numero_caratteri(const Tstringa& s);

double log10(double x);
double potenza(double base, double esponente);
double potenza_intera(int n, double x);

// Output devices (values of `dispositivo`).
inline constexpr std::uint8_t dispositivo_schermo = 0;
inline constexpr std::uint8_t dispositivo_stampante = 1;
inline constexpr std::uint8_t dispositivo_nessuno = 2;
inline constexpr std::uint8_t dispositivo_plotter = 3;
inline constexpr std::uint8_t dispositivo_dxf = 5;
inline constexpr std::uint8_t dispositivo_vettoriale = 6;

// Shared plot state; all zero at start.
extern std::uint8_t dispositivo;
extern std::uint16_t larghezza_grafico;
extern std::uint16_t altezza_grafico;
extern std::uint8_t carta_hpgl;
// Output file of the vector devices (the DXF file, the plotter's ".plo" file, the second
// format's records); null while none is open.
extern std::unique_ptr<platform::FileTestoScrittura> file_grafico;
// 1: the last plot file could not be created.
extern std::uint8_t errore_file;
// Text height of the vector devices' text records.
extern double altezza_testo_dxf;

} // namespace WGEN
