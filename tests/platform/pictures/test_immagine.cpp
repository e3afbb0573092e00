#include "platform/windows/immagine.h"

#include "platform/errors/errori.h"

#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/jpeg_prova.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::TImage;

namespace {

// 64 × 48: the left half red, the right half blue.
QImage due_colori() {
    QImage i(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            i.setPixel(x, y, x < 32 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return i;
}

void scrivi_jpeg(const std::string& nome, const QImage& i, bool grigio = false) {
    std::FILE* f = std::fopen(nome.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(i.width());
    c.image_height = static_cast<JDIMENSION>(i.height());
    c.input_components = grigio ? 1 : 3;
    c.in_color_space = grigio ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> riga(static_cast<std::size_t>(i.width() * 3));
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < i.width(); ++x) {
            const QRgb p = i.pixel(x, y);
            if (grigio) {
                riga[static_cast<std::size_t>(x)] = static_cast<unsigned char>(qGray(p));
            } else {
                riga[static_cast<std::size_t>(3 * x)] = static_cast<unsigned char>(qRed(p));
                riga[static_cast<std::size_t>(3 * x + 1)] = static_cast<unsigned char>(qGreen(p));
                riga[static_cast<std::size_t>(3 * x + 2)] = static_cast<unsigned char>(qBlue(p));
            }
        }
        JSAMPROW r = riga.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

QByteArray contenuto(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void scrivi_byte(const std::string& nome, const QByteArray& b) {
    QFile f(QString::fromStdString(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

bool vicino(QRgb a, QRgb b, int tolleranza = 12) {
    return std::abs(qRed(a) - qRed(b)) <= tolleranza &&
           std::abs(qGreen(a) - qGreen(b)) <= tolleranza &&
           std::abs(qBlue(a) - qBlue(b)) <= tolleranza;
}

std::string messaggio(const std::string& nome) {
    try {
        platform::carica_figura(nome);
    } catch (const platform::Errore& e) {
        return e.what();
    }
    return "<nessun errore>";
}

class Immagine : public ::testing::Test {
protected:
    void SetUp() override {
        finestre::applicazione();
        ASSERT_TRUE(due_colori().save("due.bmp", "BMP"));
        ASSERT_TRUE(due_colori().save("DUE.BMP", "BMP"));
        scrivi_jpeg("due.jpg", due_colori());
        scrivi_jpeg("due.JPEG", due_colori());
        scrivi_jpeg("grigio.jpg", due_colori(), true);
    }
};

} // namespace

TEST_F(Immagine, LoaderChosenByTheExtensionInAnyCase) {
    const struct {
        const char* nome;
        bool esatta;
        QRgb sinistra, destra;
    } casi[] = {
        {"due.bmp", true, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"DUE.BMP", true, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"due.jpg", false, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"due.JPEG", false, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"grigio.jpg", false,
         qRgb(qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0))),
         qRgb(qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)))},
    };
    for (const auto& c : casi) {
        const QImage i = platform::carica_figura(c.nome);
        ASSERT_EQ(i.size(), QSize(64, 48)) << c.nome;
        for (const QPoint p : {QPoint(3, 5), QPoint(28, 40)})
            EXPECT_TRUE(c.esatta ? i.pixel(p) == c.sinistra : vicino(i.pixel(p), c.sinistra))
                << c.nome;
        for (const QPoint p : {QPoint(36, 5), QPoint(60, 40)})
            EXPECT_TRUE(c.esatta ? i.pixel(p) == c.destra : vicino(i.pixel(p), c.destra)) << c.nome;
    }
}

namespace {

// A bitmap header of w × h pixels at 24 bits and no pixels after it.
QByteArray intestazione_bmp(std::uint32_t w, std::uint32_t h) {
    QByteArray t(54, '\0');
    const auto u32 = [&](int k, std::uint32_t v) {
        for (int j = 0; j < 4; ++j)
            t[k + j] = static_cast<char>((v >> (8 * j)) & 0xFF);
    };
    t[0] = 'B';
    t[1] = 'M';
    u32(2, 54);
    u32(10, 54);
    u32(14, 40);
    u32(18, w);
    u32(22, h);
    t[26] = 1;
    t[28] = 24;
    return t;
}

// The JPEG with its frame header saying w × h pixels.
QByteArray jpeg_di(QByteArray jpeg, int w, int h) {
    const int sof = static_cast<int>(jpeg.indexOf(QByteArray("\xFF\xC0", 2)));
    EXPECT_GT(sof, 0);
    jpeg[sof + 5] = static_cast<char>(h >> 8);
    jpeg[sof + 6] = static_cast<char>(h & 0xFF);
    jpeg[sof + 7] = static_cast<char>(w >> 8);
    jpeg[sof + 8] = static_cast<char>(w & 0xFF);
    return jpeg;
}

std::string non_valida(const std::string& nome, const char* tipo) {
    return "Il file \"" + nome + "\" non è un'immagine " + tipo + " valida";
}
std::string troncata(const std::string& nome, const char* tipo) {
    return "L'immagine " + std::string(tipo) + " \"" + nome +
           "\" è troncata: il file finisce prima della fine dell'immagine";
}
std::string troppo_grande(const std::string& nome, const char* lati) {
    return "L'immagine \"" + nome + "\" di " + lati +
           " pixel è troppo grande per essere caricata (al massimo 100 milioni di pixel, come "
           "10000 × 10000)";
}
std::string illeggibile(const std::string& nome) {
    return "Il file immagine \"" + nome + "\" non può essere letto";
}

} // namespace

// A damaged, cut-short, mislabelled or huge file ends with its own Italian message, and
// never takes the process down.
TEST_F(Immagine, DamagedPicturesEndWithAMessageOfTheirKind) {
    const QByteArray buono = contenuto("due.jpg");
    ASSERT_GT(buono.size(), 400);
    QByteArray rovinato = buono;
    for (int k = static_cast<int>(buono.size()) / 2; k < buono.size() - 2; k += 7)
        rovinato[k] = static_cast<char>(0xFF); // markers in the middle of the scan data

    scrivi_byte("tronco.jpg", buono.left(buono.size() / 2));
    scrivi_byte("intestazione.jpg", buono.left(20));
    scrivi_byte("vuoto.jpg", QByteArray());
    scrivi_byte("testo.jpg", "# questo non è un JPEG");
    scrivi_byte("rovinato.jpg", rovinato);
    scrivi_byte("bmp.jpg", contenuto("due.bmp"));
    scrivi_byte("jpeg.bmp", buono);
    scrivi_byte("vuoto.bmp", QByteArray());
    scrivi_byte("tronco.bmp", contenuto("due.bmp").left(100));
    // Refused from the header, before any memory is taken: one pixel more than 10000 × 10000.
    scrivi_byte("enorme.jpg", jpeg_di(buono, 60000, 60000));
    scrivi_byte("oltre.jpg", jpeg_di(buono, 10001, 10000));
    scrivi_byte("oltre.bmp", intestazione_bmp(10001, 10000));
    scrivi_byte("lunga.bmp", intestazione_bmp(1000001, 100));
    // At the bound the header passes, and the missing pixels are what is wrong.
    scrivi_byte("limite.bmp", intestazione_bmp(10000, 10000));

    const struct {
        const char* nome;
        std::string messaggio;
    } casi[] = {
        {"tronco.jpg", troncata("tronco.jpg", "JPEG")},
        {"intestazione.jpg", troncata("intestazione.jpg", "JPEG")},
        {"vuoto.jpg", non_valida("vuoto.jpg", "JPEG")},
        {"testo.jpg", non_valida("testo.jpg", "JPEG")},
        {"rovinato.jpg", non_valida("rovinato.jpg", "JPEG")},
        {"bmp.jpg", non_valida("bmp.jpg", "JPEG")},
        {"jpeg.bmp", non_valida("jpeg.bmp", "BMP")},
        {"vuoto.bmp", non_valida("vuoto.bmp", "BMP")},
        {"tronco.bmp", troncata("tronco.bmp", "BMP")},
        {"enorme.jpg", troppo_grande("enorme.jpg", "60000 × 60000")},
        {"oltre.jpg", troppo_grande("oltre.jpg", "10001 × 10000")},
        {"oltre.bmp", troppo_grande("oltre.bmp", "10001 × 10000")},
        {"lunga.bmp", troppo_grande("lunga.bmp", "1000001 × 100")},
        {"limite.bmp", troncata("limite.bmp", "BMP")},
    };
    for (const auto& c : casi)
        EXPECT_EQ(messaggio(c.nome), c.messaggio);
}

// A run-length bitmap of 1 KB may say it is 1 × 100,000,000 pixels (within the pixel
// bound): no click reaches a side past 65535, so it is refused from its header, taking no
// pixel memory. Sides of 65535 pass to the pixels.
TEST_F(Immagine, SideLongerThanAClickReachesIsRefusedFromTheHeader) {
    const auto rle = [](std::uint32_t w, std::uint32_t h) {
        QByteArray t = intestazione_bmp(w, h);
        t[28] = 8; // 8 bits a pixel
        t[30] = 1; // run-length coded
        return t + QByteArray(1024, '\0');
    };
    scrivi_byte("alta.bmp", rle(1, 100000000));
    scrivi_byte("larga.bmp", rle(100000000, 1));
    scrivi_byte("al_limite.bmp", rle(1, 65535));
    const struct {
        const char* nome;
        const char* dimensioni;
    } casi[] = {{"alta.bmp", "1 × 100000000"}, {"larga.bmp", "100000000 × 1"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string testo;
        const supporto::Misura m = supporto::misura(c.nome, [&] { testo = messaggio(c.nome); });
        EXPECT_EQ(testo, std::string("L'immagine \"") + c.nome + "\" di " + c.dimensioni +
                             " pixel ha un lato più lungo di 65535 pixel e non viene caricata");
        EXPECT_LT(m.picco, 16u << 20);
        EXPECT_LT(m.byte_letti, supporto::poche_letture);
    }
    EXPECT_EQ(messaggio("al_limite.bmp").find("65535 pixel e non"), std::string::npos);
}

// libjpeg decodes no side over 65500: a longer one is refused for its side, not for a
// pixel count it does not have. A side of 65500 passes to the pixels.
TEST_F(Immagine, JpegSideOver65500IsRefusedForItsSide) {
    const QByteArray buono = contenuto("due.jpg");
    const struct {
        const char* nome;
        int w, h;
    } oltre[] = {{"alta.jpg", 1, 65501}, {"altissima.jpg", 1, 65535}, {"larga.jpg", 65501, 1}};
    for (const auto& c : oltre) {
        scrivi_byte(c.nome, jpeg_di(buono, c.w, c.h));
        EXPECT_EQ(messaggio(c.nome), std::string("L'immagine \"") + c.nome + "\" di " +
                                         std::to_string(c.w) + " × " + std::to_string(c.h) +
                                         " pixel ha un lato più lungo di 65500 pixel e non viene "
                                         "caricata");
    }
    for (const auto& [w, h] : {std::pair{1, 65500}, std::pair{65500, 1}}) {
        scrivi_byte("al_limite.jpg", jpeg_di(buono, w, h));
        const std::string testo = messaggio("al_limite.jpg");
        EXPECT_EQ(testo.find("lato più lungo"), std::string::npos) << testo;
        EXPECT_EQ(testo.find("troppo grande"), std::string::npos) << testo;
    }
}

namespace {

// A run-length bitmap of w × h pixels, 8 or 4 bits a pixel, palette colour 1 red and 2 blue,
// its codes after the palette.
QByteArray bmp_rle(std::uint32_t w, std::uint32_t h, int bit, const QByteArray& codici) {
    QByteArray t = intestazione_bmp(w, h);
    const int colori = 1 << bit;
    const std::uint32_t inizio = 54 + 4 * colori;
    for (int j = 0; j < 4; ++j)
        t[10 + j] = static_cast<char>((inizio >> (8 * j)) & 0xFF);
    t[28] = static_cast<char>(bit);
    t[30] = bit == 8 ? 1 : 2;
    QByteArray tavolozza(4 * colori, '\0');
    tavolozza[4 + 2] = static_cast<char>(0xFF); // colour 1: blue, green, red, 0
    tavolozza[8] = static_cast<char>(0xFF);
    return t + tavolozza + codici;
}

QByteArray byte(std::initializer_list<int> b) {
    QByteArray r;
    for (const int v : b)
        r += static_cast<char>(v);
    return r;
}

// The rows of the 64 × 48 picture of two colours in run-length codes: the first row in
// pixels as they are (an odd count, padded to whole words), the others in runs.
QByteArray righe_rle(int bit, int righe) {
    const int rosso = bit == 8 ? 1 : 0x11, blu = bit == 8 ? 2 : 0x22;
    QByteArray r;
    for (int y = 0; y < righe; ++y) {
        if (y == 0 && bit == 8)
            r += byte({0, 3, 1, 1, 1, 0, 29, rosso});
        else if (y == 0)
            r += byte({0, 5, 0x11, 0x11, 0x10, 0, 27, rosso});
        else
            r += byte({32, rosso});
        r += byte({32, blu, 0, 0});
    }
    return r;
}

} // namespace

// A run-length bitmap whose codes stop before its last row, at the end of the file or at
// the end-of-picture code, is cut short as an uncompressed one is, and Qt's reader is not
// left to fill the rest with colour 0. A bitmap of 10000 × 10000 holding only its end code
// is refused before its pixels take memory.
TEST_F(Immagine, RunLengthBitmapThatStopsEarlyIsCutShort) {
    const QByteArray fine = byte({0, 1});
    for (const int bit : {8, 4}) {
        SCOPED_TRACE(bit);
        scrivi_byte("rle.bmp", bmp_rle(64, 48, bit, righe_rle(bit, 48) + fine));
        // Rows 1 to 46 skipped by a jump: nothing is missing.
        scrivi_byte("salto.bmp",
                    bmp_rle(64, 48, bit,
                            righe_rle(bit, 1) + byte({0, 2, 0, 46}) + righe_rle(bit, 1) + fine));
        scrivi_byte("due_righe.bmp", bmp_rle(64, 48, bit, righe_rle(bit, 2) + fine));
        scrivi_byte("due_righe_senza_fine.bmp", bmp_rle(64, 48, bit, righe_rle(bit, 2)));
        const QImage intera = platform::carica_figura("rle.bmp");
        ASSERT_EQ(intera.size(), QSize(64, 48));
        for (const int y : {0, 47}) {
            EXPECT_EQ(intera.pixel(0, y), qRgb(255, 0, 0)) << y;
            EXPECT_EQ(intera.pixel(63, y), qRgb(0, 0, 255)) << y;
        }
        EXPECT_EQ(platform::carica_figura("salto.bmp").pixel(63, 0), qRgb(0, 0, 255));
        for (const char* nome : {"due_righe.bmp", "due_righe_senza_fine.bmp"})
            EXPECT_EQ(messaggio(nome), troncata(nome, "BMP"));
    }
    const QByteArray solo_fine = bmp_rle(10000, 10000, 8, fine);
    ASSERT_EQ(solo_fine.size(), 1080);
    scrivi_byte("solo_fine.bmp", solo_fine);
    std::string testo;
    const supporto::Misura m =
        supporto::misura("solo_fine", [&] { testo = messaggio("solo_fine.bmp"); });
    EXPECT_EQ(testo, troncata("solo_fine.bmp", "BMP"));
    EXPECT_LT(m.picco, 16u << 20);
}

// What is not a regular file this process can read is refused at once, from the one open
// that every read then uses: a FIFO or /dev/zero would block it or never end.
TEST_F(Immagine, FileThatCannotBeReadIsToldSo) {
    for (const char* nome : {"errore.jpg", "errore.bmp", "zero.jpg", "zero.bmp", "tubo.bmp",
                             "tubo.jpg", "cartella.bmp"})
        std::filesystem::remove(nome);
    std::vector<std::string> nomi;
    // A regular file whose every read fails (EIO), for root too.
    for (const char* nome : {"errore.jpg", "errore.bmp"}) {
        ASSERT_EQ(::symlink("/proc/self/mem", nome), 0);
        nomi.push_back(nome);
    }
    ASSERT_EQ(::symlink("/dev/zero", "zero.jpg"), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero.bmp"), 0);
    ASSERT_EQ(::mkfifo("tubo.bmp", 0600), 0);
    ASSERT_EQ(::mkfifo("tubo.jpg", 0600), 0);
    ASSERT_EQ(::mkdir("cartella.bmp", 0700), 0);
    nomi.insert(nomi.end(), {"zero.jpg", "zero.bmp", "tubo.bmp", "tubo.jpg", "cartella.bmp"});
    // Root reads a file without permissions all the same: that case only for another user.
    if (::geteuid() != 0) {
        std::filesystem::remove("chiuso.jpg");
        scrivi_byte("chiuso.jpg", contenuto("due.jpg"));
        ASSERT_EQ(::chmod("chiuso.jpg", 0), 0);
        nomi.push_back("chiuso.jpg");
    }
    for (const std::string& nome : nomi) {
        SCOPED_TRACE(nome);
        // Behind a watchdog: a reader that blocks on the FIFO ends the run, naming it.
        std::string testo;
        const supporto::Misura m = supporto::misura(nome, [&] { testo = messaggio(nome); });
        EXPECT_EQ(testo, illeggibile(nome));
        EXPECT_LT(m.byte_letti, supporto::poche_letture);
    }
}

// A progressive JPEG is read to its 100th scan; one more and it is refused before the
// rest is decoded.
TEST_F(Immagine, JpegInMoreThanAHundredScansIsRefused) {
    QImage figura(600, 400, QImage::Format_RGB32);
    figura.fill(qRgb(30, 140, 60));
    scrivi_byte("cento.jpg", supporto::jpeg_in_scansioni(figura, 100));
    scrivi_byte("centouno.jpg", supporto::jpeg_in_scansioni(figura, 101));
    const QImage cento = platform::carica_figura("cento.jpg");
    ASSERT_EQ(cento.size(), figura.size());
    EXPECT_TRUE(vicino(cento.pixel(300, 200), qRgb(30, 140, 60)));
    EXPECT_EQ(messaggio("centouno.jpg"),
              "L'immagine JPEG \"centouno.jpg\" ha più di 100 scansioni progressive e non viene "
              "caricata");
}

// The largest picture loaded, as a 24-bit bitmap of 300 MB: more than Qt's own reader
// takes by default.
TEST_F(Immagine, PictureOfTenThousandByTenThousandLoads) {
    constexpr int lato = 10000;
    {
        std::FILE* f = std::fopen("grande.bmp", "wb");
        ASSERT_NE(f, nullptr);
        QByteArray t = intestazione_bmp(lato, lato);
        const std::uint32_t riga = 3 * lato;
        const std::uint64_t totale = 54 + std::uint64_t{riga} * lato;
        for (int j = 0; j < 4; ++j)
            t[2 + j] = static_cast<char>((totale >> (8 * j)) & 0xFF);
        std::fwrite(t.constData(), 1, static_cast<std::size_t>(t.size()), f);
        // Bottom row first: the lower half red, the upper half blue (stored as B, G, R).
        std::vector<unsigned char> rossa(riga), blu(riga);
        for (std::size_t x = 0; x < riga; x += 3) {
            rossa[x + 2] = 255;
            blu[x] = 255;
        }
        for (int y = 0; y < lato; ++y)
            std::fwrite((y < lato / 2 ? rossa : blu).data(), 1, riga, f);
        ASSERT_EQ(std::fclose(f), 0);
    }
    const QImage i = platform::carica_figura("grande.bmp");
    std::remove("grande.bmp");
    ASSERT_EQ(i.size(), QSize(lato, lato));
    EXPECT_EQ(i.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(i.pixel(lato - 1, lato / 2 - 1), qRgb(0, 0, 255));
    EXPECT_EQ(i.pixel(lato - 1, lato / 2), qRgb(255, 0, 0));
    EXPECT_EQ(i.pixel(0, lato - 1), qRgb(255, 0, 0));
}

TEST_F(Immagine, UnknownExtensionOrMissingFile) {
    scrivi_byte("disegno.wmf", contenuto("due.bmp"));
    scrivi_byte("due.png", contenuto("due.bmp"));
    for (const char* nome : {"disegno.wmf", "due.png", "due", "due.", ""})
        EXPECT_EQ(messaggio(nome), "Tipo di immagine non riconosciuto: \"" + std::string(nome) +
                                       "\" (si possono caricare file .bmp, .jpg e .jpeg)");
    for (const char* nome : {"manca.bmp", "manca.jpg"})
        EXPECT_EQ(messaggio(nome), "Il file immagine \"" + std::string(nome) + "\" non esiste");
}

TEST_F(Immagine, PictureThatCannotBeReadKeepsTheOneBefore) {
    TImage im;
    im.Picture().LoadFromFile("due.bmp");
    EXPECT_EQ(im.Picture().Width(), 64);
    EXPECT_EQ(im.Picture().Height(), 48);
    const QImage prima = im.Picture().Immagine();
    scrivi_byte("tronco.jpg", contenuto("due.jpg").left(300));
    EXPECT_THROW(im.Picture().LoadFromFile("tronco.jpg"), platform::Errore);
    EXPECT_THROW(im.Picture().LoadFromFile("manca.bmp"), platform::Errore);
    EXPECT_EQ(im.Picture().Immagine(), prima);
}

// Where the picture is drawn in the control, and the control's size.
TEST_F(Immagine, AutoSizeBoundsStretchAndCentre) {
    QImage larga(200, 100, QImage::Format_RGB32);
    larga.fill(Qt::green);
    QImage piccola(40, 20, QImage::Format_RGB32);
    piccola.fill(Qt::green);

    struct Caso {
        const char* nome;
        const QImage* figura;
        bool autosize, stretch, proporzionale, centro;
        int max_w, max_h;
        QSize controllo;
        QRect area;
    };
    const Caso casi[] = {
        {"autosize", &larga, true, false, false, false, 0, 0, {200, 100}, {0, 0, 200, 100}},
        {"bounded, stretched in proportion, centred",
         &larga,
         true,
         true,
         true,
         true,
         100,
         80,
         {100, 80},
         {0, 15, 100, 50}},
        {"bounded, stretched",
         &larga,
         true,
         true,
         false,
         false,
         100,
         80,
         {100, 80},
         {0, 0, 100, 80}},
        {"bounded, shrunk in proportion",
         &larga,
         true,
         false,
         true,
         false,
         100,
         80,
         {100, 80},
         {0, 0, 100, 50}},
        {"bounded, cut", &larga, true, false, false, false, 100, 80, {100, 80}, {0, 0, 200, 100}},
        {"small, centred", &piccola, false, false, true, true, 0, 0, {105, 105}, {32, 42, 40, 20}},
        {"small, stretched in proportion",
         &piccola,
         false,
         true,
         true,
         false,
         0,
         0,
         {105, 105},
         {0, 0, 105, 52}},
        {"autosize small under a large bound",
         &piccola,
         true,
         true,
         true,
         true,
         819,
         614,
         {40, 20},
         {0, 0, 40, 20}},
    };
    for (const auto& c : casi) {
        TImage im;
        im.AutoSize(c.autosize);
        im.Stretch(c.stretch);
        im.Proportional(c.proporzionale);
        im.Center(c.centro);
        im.MaxWidth(c.max_w);
        im.MaxHeight(c.max_h);
        im.Picture().Assign(*c.figura);
        EXPECT_EQ(im.size(), c.controllo) << c.nome;
        EXPECT_EQ(im.AreaFigura(), c.area) << c.nome;
    }

    // A zoom: a larger bound lets the control grow towards its picture, a bound of 0 none.
    TImage im;
    im.AutoSize(true);
    im.MaxWidth(150);
    im.MaxHeight(60);
    im.Picture().Assign(larga);
    EXPECT_EQ(im.size(), QSize(150, 60));
    im.MaxWidth(180);
    im.MaxHeight(72);
    EXPECT_EQ(im.size(), QSize(180, 72));
    im.MaxWidth(0);
    im.MaxHeight(0);
    EXPECT_EQ(im.size(), QSize(200, 100));
}

// Markers are drawn over the picture in the control's coordinates and go when the control
// changes size.
TEST_F(Immagine, CanvasDrawsOverThePictureUntilTheSizeChanges) {
    TImage im;
    im.AutoSize(true);
    im.Stretch(true);
    im.Proportional(true);
    im.Center(true);
    im.Picture().LoadFromFile("due.bmp");
    ASSERT_EQ(im.size(), QSize(64, 48));
    auto& c = im.Canvas();
    c.Brush.Color = platform::clYellow;
    c.Ellipse(10 - 16, 20 - 9, 10 + 5, 20 + 9); // a marker as the digitiser draws one
    QImage s = im.Schermata();
    EXPECT_EQ(s.pixel(4, 20), qRgb(255, 255, 0));
    EXPECT_EQ(s.pixel(40, 20), qRgb(0, 0, 255)); // the picture elsewhere

    im.MaxWidth(32); // a zoom that changes the size: markers lost, picture drawn again
    s = im.Schermata();
    EXPECT_EQ(s.size(), QSize(32, 48));
    EXPECT_EQ(s.pixel(4, 20), qRgb(255, 0, 0));

    im.Canvas().Ellipse(0, 12, 10, 22);
    EXPECT_EQ(im.Schermata().pixel(5, 17), qRgb(255, 255, 0));
    im.Picture().LoadFromFile("due.bmp"); // another picture: drawn afresh
    EXPECT_EQ(im.Schermata().pixel(5, 17), qRgb(255, 0, 0));
}

// ScalaMassima lets AutoSize magnify the picture; a drawing across the borders of the tiles
// that keep it is shown whole, in part as well, until CancellaCanvas.
TEST_F(Immagine, MagnifiedPictureAndDrawingsAcrossTiles) {
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            figura.setPixel(x, y, qRgb(0, 0, (x * 7 + y * 13) % 256));
    TImage im;
    im.AutoSize(true);
    im.Stretch(true);
    im.Proportional(true);
    im.Center(true);
    im.Picture().Assign(figura);
    EXPECT_EQ(im.size(), QSize(40, 20));
    im.ScalaMassima(8);
    ASSERT_EQ(im.size(), QSize(320, 160));
    ASSERT_EQ(im.AreaFigura(), QRect(0, 0, 320, 160));

    QImage atteso = figura.scaled(320, 160);
    EXPECT_EQ(im.Schermata(), atteso);
    auto& c = im.Canvas();
    c.Pen.Width = 1;
    c.Brush.Color = platform::clYellow;
    c.Ellipse(118, 119, 139, 137); // over the corner where four tiles meet
    {
        QPainter p(&atteso);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 255, 0));
        p.drawEllipse(QRect(118, 119, 20, 17));
    }
    EXPECT_EQ(im.Schermata(), atteso);
    const QRect parte(100, 110, 57, 41);
    EXPECT_EQ(im.Schermata(parte), atteso.copy(parte));
    im.CancellaCanvas();
    EXPECT_EQ(im.Schermata(), figura.scaled(320, 160));

    im.MaxWidth(200); // the bound still holds
    EXPECT_EQ(im.AreaFigura(), QRect(0, 30, 200, 100));
}

TEST_F(Immagine, MouseDownGivesTheButtonAndThePositionInTheControl) {
    TImage im;
    im.Picture().LoadFromFile("due.jpg");
    std::vector<std::tuple<platform::TMouseButton, int, int>> visti;
    im.OnMouseDown = [&](platform::TMouseButton b, int x, int y) { visti.emplace_back(b, x, y); };
    const struct {
        Qt::MouseButton q;
        platform::TMouseButton b;
        QPoint p;
    } casi[] = {
        {Qt::LeftButton, platform::TMouseButton::mbLeft, {12, 34}},
        {Qt::RightButton, platform::TMouseButton::mbRight, {0, 0}},
        {Qt::MiddleButton, platform::TMouseButton::mbMiddle, {63, 47}},
    };
    for (const auto& c : casi) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(c.p), im.mapToGlobal(QPointF(c.p)), c.q,
                      c.q, Qt::ShiftModifier);
        QApplication::sendEvent(&im, &e);
    }
    ASSERT_EQ(visti.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(visti[k], std::make_tuple(casi[k].b, casi[k].p.x(), casi[k].p.y()));
}
