/*
 * Checks that a loaded JPEG is turned and mirrored as its Exif orientation says, and that a
 * missing or damaged Exif block counts as orientation 1. Test pictures are grids of coloured
 * blocks built by a_blocchi. The support helpers wrap them with an APP1 block, scrivi puts the
 * bytes on disk, and platform::carica_figura reads them back, with vicino allowing for JPEG loss.
 * The second test calls platform::orientamento_exif directly on altered copies of one good block.
 * It then repeats one case through the loader.
 */
#include "platform/pictures/orientamento.h"

#include "platform/errors/errori.h"
#include "platform/windows/immagine.h"

#include "tests/support/exif_prova.h"
#include "tests/support/finestre.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using supporto::blocco_exif;
using supporto::jpeg_con_app1;

// Side of each block in pixels; every size and sample point below derives from it, so a block's
// centre lies lato / 2 = 8 pixels in from its edges.
constexpr int lato = 16;

// Six blocks of lato × lato pixels, one colour each, "abc" over "def": no turn or mirror
// of it looks like another.
QRgb colore(char c)
{
    switch (c) {
    case 'a': return qRgb(255, 0, 0);
    case 'b': return qRgb(0, 160, 0);
    case 'c': return qRgb(0, 0, 255);
    case 'd': return qRgb(255, 255, 0);
    case 'e': return qRgb(0, 0, 0);
    default: return qRgb(255, 255, 255);
    }
}

// The pixel (x, y) takes the letter at y / lato * colonne + x / lato; with colonne 3, the pixel
// (20, 5) reads index 1, 'b'.
QImage a_blocchi(const std::string& righe, int colonne)
{
    const int n = static_cast<int>(righe.size()) / colonne;
    QImage i(colonne * lato, n * lato, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(x, y, colore(righe[static_cast<std::size_t>(y / lato * colonne + x / lato)]));
    return i;
}

bool vicino(QRgb a, QRgb b)
{
    // Wide enough for JPEG loss around a block's centre, while each listed colour still differs
    // from the others by more than this in some channel.
    constexpr int t = 40;
    return std::abs(qRed(a) - qRed(b)) <= t && std::abs(qGreen(a) - qGreen(b)) <= t &&
           std::abs(qBlue(a) - qBlue(b)) <= t;
}

void scrivi(const std::string& nome, const QByteArray& b)
{
    QFile f(QString::fromStdString(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

class Orientamento : public ::testing::Test {
protected:
    void SetUp() override { finestre::applicazione(); }
};

} // namespace

// The picture stored as "abc/def" and shown as the orientation says, in both byte orders,
// in colour and in grey.
TEST_F(Orientamento, EveryOrientationShowsThePictureUpright)
{
    // For each orientation, the letters as they should appear row by row. For 6 there are two
    // columns, "da", "eb", "fc", which is abc/def turned a quarter clockwise. Orientations 5 to 8
    // swap width and height.
    const struct { int o; int colonne; const char* mostrata; } casi[] = {
        {1, 3, "abcdef"}, {2, 3, "cbafed"}, {3, 3, "fedcba"}, {4, 3, "defabc"},
        {5, 2, "adbecf"}, {6, 2, "daebfc"}, {7, 2, "fcebda"}, {8, 2, "cfbead"},
    };
    const QImage memorizzata = a_blocchi("abcdef", 3);
    for (const bool intel : {true, false}) {
        for (const bool grigio : {false, true}) {
            for (const auto& c : casi) {
                SCOPED_TRACE(testing::Message() << "orientamento " << c.o << (intel ? " II" : " MM")
                                                << (grigio ? " grigio" : ""));
                const QImage sorgente =
                    grigio ? memorizzata.convertToFormat(QImage::Format_Grayscale8) : memorizzata;
                // Each case overwrites the same o.jpg before loading it.
                scrivi("o.jpg", jpeg_con_app1(sorgente, blocco_exif(c.o, intel)));
                const QImage i = platform::carica_figura("o.jpg");
                const std::string attesa = c.mostrata;
                // Orientations 1 to 4 give 48 × 32, orientations 5 to 8 give 32 × 48.
                ASSERT_EQ(i.size(), QSize(c.colonne * lato, 6 / c.colonne * lato));
                for (int k = 0; k < 6; ++k) {
                    // The block's colour as stored: in grey, as Qt made it grey.
                    const int dove = static_cast<int>(attesa[static_cast<std::size_t>(k)] - 'a');
                    // The expected colour is sampled from the source, not taken from colore, so
                    // the grey run compares against Qt's own grey. 'e' at index 4 sits at column
                    // 1, row 1 of the stored grid.
                    const QRgb voluto = sorgente.pixel(dove % 3 * lato + lato / 2, dove / 3 * lato + lato / 2);
                    // Centre of the k-th shown block in the loaded picture, laid out with the
                    // shown column count.
                    const QPoint centro(k % c.colonne * lato + lato / 2, k / c.colonne * lato + lato / 2);
                    EXPECT_TRUE(vicino(i.pixel(centro), voluto)) << "blocco " << attesa[static_cast<std::size_t>(k)];
                }
            }
        }
    }
}

// A block that is not Exif, is cut short or says something out of range leaves the picture
// as stored.
TEST_F(Orientamento, DamagedOrMissingExifMeansUpright)
{
    // The reference block: orientation 6, Intel byte order, expected back as 6.
    const QByteArray buono = blocco_exif(6, true);
    // Copies buono and overwrites con.size() bytes at offset da, so the block keeps its length and
    // only the named field changes.
    const auto cambia = [&](int da, QByteArray con) { return QByteArray(buono).replace(da, con.size(), con); };
    const struct { const char* cosa; QByteArray blocco; int atteso; } casi[] = {
        {"Intel", buono, 6},
        {"Motorola", blocco_exif(8, false), 8},
        {"vuoto", QByteArray(), 1},
        {"solo la firma", QByteArray("Exif\0\0", 6), 1},
        {"XMP", QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41), 1},
        {"ordine dei byte ignoto", cambia(6, "XX"), 1},
        {"manca il 42", cambia(8, QByteArray("\x2B\0", 2)), 1},
        {"IFD0 oltre la fine", cambia(10, QByteArray("\xF0\0\0\0", 4)), 1},
        {"IFD0 all'ultimo byte", cambia(10, QByteArray("\x31\0\0\0", 4)), 1},
        {"IFD0 a 4 GiB", cambia(10, QByteArray("\xFF\xFF\xFF\xFF", 4)), 1},
        {"voci oltre la fine", cambia(14, QByteArray("\xFF\x7F", 2)), 1},
        {"voce tagliata", buono.left(48), 1},
        {"valore 0", cambia(48, QByteArray("\0\0", 2)), 1},
        {"valore 9", cambia(48, QByteArray("\x09\0", 2)), 1},
        {"tipo LONG", cambia(42, QByteArray("\x04\0", 2)), 1},
        {"due valori", cambia(44, QByteArray("\x02\0\0\0", 4)), 1},
        {"nessun orientamento", cambia(40, QByteArray("\x13\x01", 2)), 1},
        {"nessuna voce", cambia(14, QByteArray("\0\0", 2)), 1},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(platform::orientamento_exif(reinterpret_cast<const unsigned char*>(c.blocco.constData()),
                                              static_cast<std::size_t>(c.blocco.size())),
                  c.atteso)
            << c.cosa;
    }
    // A null pointer with length zero must also give 1 rather than fail.
    EXPECT_EQ(platform::orientamento_exif(nullptr, 0), 1);

    // Through the loader: a damaged block loads the picture as it is stored.
    scrivi("rotto.jpg", jpeg_con_app1(a_blocchi("abcdef", 3), buono.left(30)));
    // A block cut to 30 bytes: the loader keeps the stored 48 × 32 layout, with red 'a' at the top
    // left.
    const QImage i = platform::carica_figura("rotto.jpg");
    EXPECT_EQ(i.size(), QSize(3 * lato, 2 * lato));
    EXPECT_TRUE(vicino(i.pixel(lato / 2, lato / 2), colore('a')));
}
