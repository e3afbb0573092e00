#pragma once
// What the BMP and JPEG readers share: the checks made before a picture is decoded, and the
// Italian message of each way a picture can fail to load. Every message names the file.
#include "platform/errori.h"
#include "platform/file_da_leggere.h"

#include <cstdint>
#include <string>

namespace platform::lettura {

// The largest picture loaded: 10000 × 10000 pixels, 400 MB at 4 bytes a pixel.
inline constexpr std::uint64_t massimo_pixel = 100'000'000;
inline constexpr std::uint64_t byte_per_pixel = 4;

// No click position addresses a side longer than this (a reader may allow less).
inline constexpr std::uint64_t massimo_lato = 65535;

// The picture file opened once, checked at the open: a name that is not a regular file this
// process may read (a FIFO or a device would block the reader or never end) is refused.
// Every read of the picture is made from file.
void apri(FileInLettura& file, const std::string& nome);

// A picture of more than massimo_pixel pixels, or with a side longer than lato, is refused,
// naming its size, before its pixels take any memory.
void controlla_dimensioni(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza,
                          std::uint64_t lato = massimo_lato);

// tipo is the kind of picture the extension promised: "BMP" or "JPEG".
Errore illeggibile(const std::string& nome);
Errore non_valida(const std::string& nome, const std::string& tipo);
Errore troncata(const std::string& nome, const std::string& tipo);
Errore troppo_grande(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza);
Errore lato_troppo_lungo(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza,
                         std::uint64_t lato);

} // namespace platform::lettura
