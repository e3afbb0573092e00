#pragma once
// The picture loader picks the reader by the file's extension, in any letter case: ".bmp"
// through Qt's BMP reader, ".jpg" and ".jpeg" through libjpeg, turned upright by its Exif
// orientation. Pictures up to 10000 × 10000 pixels load. Any other extension, a file that is
// missing or cannot be read (not a regular file, no permission, a read error), one that is not
// a picture of its kind, one cut short, a picture larger than that (refused from its header,
// before its pixels take memory) or a JPEG in more than 100 scans ends the action with an
// Italian message (platform::Errore) and changes nothing.
//
// What the BMP and JPEG readers share: the checks made before a picture is decoded, and the
// Italian message of each way a picture can fail to load. Every message names the file.
#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"

#include <QImage>

#include <cstdint>
#include <string>

namespace platform {

QImage carica_figura(const std::string& nome);
QImage carica_bmp(const std::string& nome);
QImage carica_jpeg(const std::string& nome);

} // namespace platform

namespace platform::lettura {

// The largest picture loaded: 10000 × 10000 pixels, 400 MB at 4 bytes a pixel.
inline constexpr std::uint64_t massimo_pixel = 100'000'000;
inline constexpr std::uint64_t byte_per_pixel = 4;

// No click position addresses a side longer than this (a reader may allow less).
inline constexpr std::uint64_t massimo_lato = 65535;

// The picture file opened once, checked at the open: a name that is not a regular file this
// process may read (a FIFO or a device would block the reader or never end) is refused.
// Every read of the picture is made from file.
void apri(FileAperto& file, const std::string& nome);

// A picture of more than massimo_pixel pixels, or with a side longer than massimo_lato, is
// refused, naming its size, before its pixels take any memory.
void controlla_dimensioni(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza);

// tipo is the kind of picture the extension promised: "BMP" or "JPEG".
Errore illeggibile(const std::string& nome);
Errore non_valida(const std::string& nome, const std::string& tipo);
Errore troncata(const std::string& nome, const std::string& tipo);
Errore troppo_grande(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza);
Errore lato_troppo_lungo(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza,
                         std::uint64_t lato);

} // namespace platform::lettura
