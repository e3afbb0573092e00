/*
 * Finds the Exif orientation and turns a picture by it. orientamento_exif checks the "Exif\0\0"
 * signature and the TIFF header, then walks the first directory's 12-byte entries through
 * LettoreTiff, and any failure gives 1. Each read in LettoreTiff checks its bounds and returns
 * false rather than go past the block. raddrizza builds a new picture and fills each shown pixel
 * from the stored pixel the orientation maps it to.
 */
#include "platform/pictures/orientamento.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint16_t tag_orientamento = 0x0112;
constexpr std::uint16_t tipo_short = 3;

// Reads the TIFF block's numbers in its own byte order; every read is bounded.
class LettoreTiff {
public:
    LettoreTiff(const unsigned char* dati, std::size_t n, bool intel) : d_(dati), n_(n), intel_(intel) {}

    bool u16(std::size_t a, std::uint16_t& v) const
    {
        // Written as n_ - a < 2 rather than a + 2 > n_, so an offset near the top of size_t cannot
        // wrap around.
        if (a > n_ || n_ - a < 2)
            return false;
        v = intel_ ? static_cast<std::uint16_t>(d_[a] | d_[a + 1] << 8)
                   : static_cast<std::uint16_t>(d_[a] << 8 | d_[a + 1]);
        return true;
    }
    bool u32(std::size_t a, std::uint32_t& v) const
    {
        std::uint16_t p = 0, s = 0;
        if (!u16(a, p) || !u16(a + 2, s))
            return false;
        // Bytes 01 02 03 04 give 0x04030201 in Intel order (low half first) and 0x01020304 in
        // Motorola order.
        v = intel_ ? (std::uint32_t{s} << 16 | p) : (std::uint32_t{p} << 16 | s);
        return true;
    }

private:
    const unsigned char* d_;
    std::size_t n_;
    bool intel_;
};

} // namespace

int orientamento_exif(const unsigned char* dati, std::size_t n)
{
    constexpr char firma[] = {'E', 'x', 'i', 'f', 0, 0};
    // Six signature bytes plus the eight of the TIFF header (order mark, 42, directory offset): a
    // block under 14 bytes gives 1 before any read.
    if (!dati || n < sizeof firma + 8 || std::memcmp(dati, firma, sizeof firma) != 0)
        return 1;
    const unsigned char* tiff = dati + sizeof firma;
    const std::size_t t = n - sizeof firma;
    bool intel = false;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        intel = true;
    else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    const LettoreTiff r(tiff, t, intel);
    std::uint16_t quarantadue = 0, voci = 0;
    std::uint32_t ifd0 = 0;
    // ifd0 counts from the start of the TIFF header, not from the start of the marker.
    if (!r.u16(2, quarantadue) || quarantadue != 42 || !r.u32(4, ifd0) || !r.u16(ifd0, voci))
        return 1;
    // A directory that claims more entries than the block holds is damaged.
    if (std::size_t{ifd0} + 2 + 12 * std::size_t{voci} > t)
        return 1;
    for (std::uint32_t k = 0; k < voci; ++k) {
        const std::size_t voce = std::size_t{ifd0} + 2 + 12 * std::size_t{k};
        std::uint16_t tag = 0, tipo = 0, valore = 0;
        std::uint32_t quanti = 0;
        if (!r.u16(voce, tag) || !r.u16(voce + 2, tipo) || !r.u32(voce + 4, quanti) ||
            !r.u16(voce + 8, valore))
            return 1;
        if (tag != tag_orientamento)
            continue;
        // Only the first orientation entry counts: a malformed one gives 1 without looking
        // further.
        if (tipo != tipo_short || quanti != 1 || valore < 1 || valore > 8)
            return 1;
        return valore;
    }
    return 1;
}

QImage raddrizza(const QImage& figura, int orientamento)
{
    if (orientamento < 2 || orientamento > 8 || figura.isNull())
        return figura;
    // Other depths are converted to ARGB32 so every row can be read as QRgb values below.
    const QImage s = figura.depth() == 32 ? figura : figura.convertToFormat(QImage::Format_ARGB32);
    const int w = s.width(), h = s.height();
    const bool scambia = orientamento >= 5;
    QImage d(scambia ? h : w, scambia ? w : h, s.format());
    // A failed allocation returns the null picture, which carica_jpeg reports as too large.
    if (d.isNull())
        return d;
    // For each shown pixel (x, y), the stored pixel it comes from.
    const auto sorgente = [&](int x, int y) -> QPoint {
        switch (orientamento) {
        case 2: return {w - 1 - x, y};
        case 3: return {w - 1 - x, h - 1 - y};
        case 4: return {x, h - 1 - y};
        case 5: return {y, x};
        // Example for 6 with a stored 4 × 3 picture: the shown picture is 3 × 4, and its top-left
        // pixel (0, 0) comes from stored (0, 2), the bottom-left corner, a quarter turn clockwise.
        case 6: return {y, h - 1 - x};
        case 7: return {w - 1 - y, h - 1 - x};
        default: return {w - 1 - y, x}; // 8
        }
    };
    for (int y = 0; y < d.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(d.scanLine(y));
        for (int x = 0; x < d.width(); ++x) {
            const QPoint p = sorgente(x, y);
            riga[x] = reinterpret_cast<const QRgb*>(s.constScanLine(p.y()))[p.x()];
        }
    }
    return d;
}

} // namespace platform
