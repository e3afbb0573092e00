#pragma once
// The orientation a camera records in a JPEG's Exif block, and the picture turned upright
// by it, as picture viewers show it.
#include <QImage>

#include <cstddef>

namespace platform {

// The orientation (1 to 8) of IFD0 in the contents of an APP1 marker (what follows the
// marker's length: "Exif\0\0", then the TIFF header in either byte order). 1 where the
// block is not Exif, is cut short or damaged, has no orientation or one outside 1 to 8.
int orientamento_exif(const unsigned char* dati, std::size_t n);

// The picture as it is shown for an orientation: 2 to 8 mirror and turn it (5 to 8 swap
// width and height); 1 or any other value leave it as it is.
QImage raddrizza(const QImage& figura, int orientamento);

} // namespace platform
