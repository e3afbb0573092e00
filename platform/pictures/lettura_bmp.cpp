// The BMP reader: the header read here, the pixels by Qt's BMP reader.
#include "platform/pictures/lettura_figura.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// What the file header and the bitmap header say, and the file's length.
struct IntestazioneBmp {
    std::uint64_t inizio_pixel = 0, lunghezza_file = 0;
    std::int64_t larghezza = 0, altezza = 0;
    std::uint32_t bit = 0, compressione = 0;
};

enum class Lettura { letta, illeggibile, non_bmp };

Lettura leggi_intestazione(FileAperto& f, IntestazioneBmp& t) {
    unsigned char h[54] = {};
    std::string letti;
    try {
        letti = f.leggi(sizeof h);
        t.lunghezza_file = f.posiziona(0, SEEK_END);
        f.posiziona(0);
    } catch (const ErroreIO&) {
        return Lettura::illeggibile;
    }
    const std::size_t n = letti.size();
    std::copy(letti.begin(), letti.end(), h);
    const auto u = [&](int k, int quanti) {
        std::uint32_t v = 0;
        for (int j = quanti - 1; j >= 0; --j)
            v = (v << 8) | h[k + j];
        return v;
    };
    if (n < 26 || h[0] != 'B' || h[1] != 'M')
        return Lettura::non_bmp;
    t.inizio_pixel = u(10, 4);
    const std::uint32_t dib = u(14, 4);
    if (dib == 12) { // OS/2 core header
        t.larghezza = static_cast<std::int16_t>(u(18, 2));
        t.altezza = static_cast<std::int16_t>(u(20, 2));
        t.bit = u(24, 2);
    } else if (dib >= 40 && n >= 34) {
        t.larghezza = static_cast<std::int32_t>(u(18, 4));
        t.altezza = static_cast<std::int32_t>(u(22, 4));
        t.bit = u(28, 2);
        t.compressione = u(30, 4);
    } else {
        return Lettura::non_bmp;
    }
    t.altezza = std::llabs(t.altezza); // negative: stored top row first
    return Lettura::letta;
}

// Qt's reader fills in the rows of a cut-short file; an uncompressed bitmap whose pixel
// data are shorter than its header says is cut short.
bool troncato(const IntestazioneBmp& t) {
    if (t.larghezza <= 0)
        return false;
    const std::uint64_t riga =
        (std::uint64_t{t.bit} * static_cast<std::uint64_t>(t.larghezza) + 31) / 32 * 4;
    return t.lunghezza_file < t.inizio_pixel + riga * static_cast<std::uint64_t>(t.altezza);
}

// The bytes of the file from the pixels on, 64 KiB at a time; -1 past its end.
class ByteBmp {
public:
    explicit ByteBmp(FileAperto& f) : f_(f) {}
    int prossimo() {
        if (k_ == blocco_.size()) {
            blocco_ = f_.leggi(64 * 1024);
            k_ = 0;
            if (blocco_.empty())
                return -1;
        }
        return static_cast<unsigned char>(blocco_[k_++]);
    }

private:
    FileAperto& f_;
    std::string blocco_;
    std::size_t k_ = 0;
};

// Run-length data (8 or 4 bits a pixel) cut short: the codes stop, at the end of the file or
// at the end-of-picture code, before the last row is reached. Qt's reader would leave the
// rows after them in palette colour 0. The codes are followed as that reader does, a run
// cut at the row's end, without a pixel of memory.
bool rle_troncato(FileAperto& f, const IntestazioneBmp& t) {
    const bool quattro = t.compressione == 2;
    f.posiziona(static_cast<off_t>(t.inizio_pixel));
    ByteBmp b(f);
    const std::int64_t w = t.larghezza;
    std::int64_t x = 0, y = 0;
    while (y < t.altezza - 1) {
        const int n = b.prossimo();
        const int codice = b.prossimo();
        if (codice < 0 || (n == 0 && codice == 1))
            return true;
        if (n > 0) { // a run of n pixels of one colour
            x += std::min<std::int64_t>(n, std::max<std::int64_t>(w - x, 0));
        } else if (codice == 0) { // end of the row
            x = 0;
            ++y;
        } else if (codice == 2) { // a jump right and up
            const int dx = b.prossimo();
            const int dy = b.prossimo();
            if (dy < 0)
                return true;
            x = std::min<std::int64_t>(x + dx, w - 1);
            y += dy;
        } else { // codice pixels as they are, in whole 16-bit words
            const std::int64_t pixel =
                std::min<std::int64_t>(codice, std::max<std::int64_t>(w - x, 0));
            std::int64_t byte = quattro ? (pixel + 1) / 2 : pixel;
            byte += byte & 1;
            for (; byte > 0; --byte)
                if (b.prossimo() < 0)
                    return true;
            x += pixel;
        }
    }
    return false;
}

// Qt's image readers refuse a picture above a process-wide allocation limit (128 MB in
// Qt 6.4, less than an A4 page scanned at 600 dpi); this read gets room for the largest
// picture the loader takes, and the limit is put back after it.
class LimiteAllocazione {
public:
    LimiteAllocazione() : prima_(QImageReader::allocationLimit()) {
        constexpr std::uint64_t mega = std::uint64_t{1} << 20;
        constexpr auto necessari =
            (lettura::massimo_pixel * lettura::byte_per_pixel + mega - 1) / mega;
        if (prima_ != 0) // 0: no limit at all
            QImageReader::setAllocationLimit(std::max(prima_, static_cast<int>(necessari)));
    }
    ~LimiteAllocazione() { QImageReader::setAllocationLimit(prima_); }
    LimiteAllocazione(const LimiteAllocazione&) = delete;
    LimiteAllocazione& operator=(const LimiteAllocazione&) = delete;

private:
    int prima_;
};

} // namespace

QImage carica_bmp(const std::string& nome) {
    FileAperto file = FileAperto::per_leggere(nome);
    lettura::apri(file, nome);
    IntestazioneBmp t;
    switch (leggi_intestazione(file, t)) {
    case Lettura::illeggibile:
        throw lettura::illeggibile(nome);
    case Lettura::non_bmp:
        throw lettura::non_valida(nome, "BMP");
    case Lettura::letta:
        break;
    }
    // A negative width is no picture: Qt's reader refuses it below.
    if (t.larghezza > 0 || t.altezza > 0)
        lettura::controlla_dimensioni(
            nome, static_cast<std::uint64_t>(std::max<std::int64_t>(t.larghezza, 0)),
            static_cast<std::uint64_t>(t.altezza));
    const bool rle = (t.compressione == 1 && t.bit == 8) || (t.compressione == 2 && t.bit == 4);
    try {
        // Checked before Qt's reader takes the memory of all the pixels.
        if (rle ? t.larghezza > 0 && rle_troncato(file, t)
                : (t.compressione == 0 || t.compressione == 3) && troncato(t))
            throw lettura::troncata(nome, "BMP");
        file.posiziona(0); // for Qt's reader, from the start
    } catch (const ErroreIO&) {
        throw lettura::illeggibile(nome);
    }
    QImage i;
    {
        const LimiteAllocazione limite;
        QFile dispositivo;
        if (!dispositivo.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            throw lettura::illeggibile(nome);
        QImageReader r(&dispositivo, "bmp");
        r.setDecideFormatFromContent(false);
        i = r.read();
    }
    if (i.isNull())
        throw lettura::non_valida(nome, "BMP");
    // Shared, not copied, when the reader gave the screen's format already.
    return i.convertToFormat(i.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace platform
