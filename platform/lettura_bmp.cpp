// The BMP reader: the header read here, the pixels by Qt's BMP reader.
#include "platform/immagine.h"

#include "platform/lettura_figura.h"

#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

struct ChiudiFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// What the file header and the bitmap header say, and the file's length.
struct IntestazioneBmp {
    std::uint64_t inizio_pixel = 0, lunghezza_file = 0;
    std::int64_t larghezza = 0, altezza = 0;
    std::uint32_t bit = 0, compressione = 0;
};

enum class Lettura { letta, illeggibile, non_bmp };

Lettura leggi_intestazione(const std::string& nome, IntestazioneBmp& t)
{
    std::unique_ptr<std::FILE, ChiudiFile> f(std::fopen(nome.c_str(), "rb"));
    if (!f)
        return Lettura::illeggibile;
    unsigned char h[54] = {};
    const std::size_t n = std::fread(h, 1, sizeof h, f.get());
    if (std::ferror(f.get()) || std::fseek(f.get(), 0, SEEK_END) != 0)
        return Lettura::illeggibile;
    const long fine = std::ftell(f.get());
    if (fine < 0)
        return Lettura::illeggibile;
    t.lunghezza_file = static_cast<std::uint64_t>(fine);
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
bool troncato(const IntestazioneBmp& t)
{
    if (t.larghezza <= 0)
        return false;
    if (t.compressione != 0 && t.compressione != 3) // run-length data have no fixed length
        return false;
    const std::uint64_t riga =
        (std::uint64_t{t.bit} * static_cast<std::uint64_t>(t.larghezza) + 31) / 32 * 4;
    return t.lunghezza_file < t.inizio_pixel + riga * static_cast<std::uint64_t>(t.altezza);
}

// Qt's image readers refuse a picture above a process-wide allocation limit (128 MB in
// Qt 6.4, less than an A4 page scanned at 600 dpi); this read gets room for the largest
// picture the loader takes, and the limit is put back after it.
class LimiteAllocazione {
public:
    LimiteAllocazione() : prima_(QImageReader::allocationLimit())
    {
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

QImage carica_bmp(const std::string& nome)
{
    lettura::controlla_file(nome);
    IntestazioneBmp t;
    switch (leggi_intestazione(nome, t)) {
    case Lettura::illeggibile:
        throw lettura::illeggibile(nome);
    case Lettura::non_bmp:
        throw lettura::non_valida(nome, "BMP");
    case Lettura::letta:
        break;
    }
    if (t.larghezza > 0)
        lettura::controlla_dimensioni(nome, static_cast<std::uint64_t>(t.larghezza),
                                      static_cast<std::uint64_t>(t.altezza));
    if (troncato(t))
        throw lettura::troncata(nome, "BMP");
    QImage i;
    {
        const LimiteAllocazione limite;
        QImageReader r(qtesto(nome), "bmp");
        r.setDecideFormatFromContent(false);
        i = r.read();
    }
    if (i.isNull())
        throw lettura::non_valida(nome, "BMP");
    // Shared, not copied, when the reader gave the screen's format already.
    return i.convertToFormat(i.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace platform
