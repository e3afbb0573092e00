/*
 * Tests platform::carica_figura and the TImage control. It covers how the file extension picks a
 * loader, and the exact messages for damaged, mislabelled, unknown or missing files. It also
 * checks that a failed load keeps the earlier picture, and how AutoSize, Stretch, Proportional,
 * Center and the Max bounds set the control size and picture area. Further tests cover canvas
 * drawings over the picture, magnification by ScalaMassima, and mouse presses. Before each test
 * the fixture writes BMP and JPEG copies of a two-colour picture, with JPEGs written straight
 * through libjpeg.
 */
#include "platform/immagine.h"

#include "platform/errori.h"

#include "tests/support/finestre.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <jpeglib.h>

using platform::TImage;

namespace {

// 64 × 48: the left half red, the right half blue.
QImage due_colori()
{
    // Red for x < 32, blue from 32 on, so samples on each side of the boundary tell left from
    // right.
    QImage i(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            i.setPixel(x, y, x < 32 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return i;
}

// Uses libjpeg's standard error manager, whose default handler ends the process on an error rather
// than returning.
void scrivi_jpeg(const std::string& nome, const QImage& i, bool grigio = false)
{
    std::FILE* f = std::fopen(nome.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(i.width());
    c.image_height = static_cast<JDIMENSION>(i.height());
    // Component count and colour space must be set before jpeg_set_defaults, which reads
    // in_color_space to choose its defaults.
    c.input_components = grigio ? 1 : 3;
    c.in_color_space = grigio ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // Sized for three bytes a pixel; in grey only the first width bytes are filled and written.
    std::vector<unsigned char> riga(static_cast<std::size_t>(i.width() * 3));
    // next_scanline advances by one with each jpeg_write_scanlines call, so this writes rows top
    // to bottom.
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
    // Finishing writes the end of the stream into the file, so it must come before fclose.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

QByteArray contenuto(const std::string& nome)
{
    QFile f(QString::fromStdString(nome));
    // The open result is not checked; a file that cannot be opened reads as an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void scrivi_byte(const std::string& nome, const QByteArray& b)
{
    QFile f(QString::fromStdString(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// The default of 12 covers JPEG loss at quality 95 away from colour edges.
bool vicino(QRgb a, QRgb b, int tolleranza = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolleranza && std::abs(qGreen(a) - qGreen(b)) <= tolleranza &&
           std::abs(qBlue(a) - qBlue(b)) <= tolleranza;
}

// When no Errore is thrown, a marker text is returned, so a test comparing messages fails and
// shows what happened.
std::string messaggio(const std::string& nome)
{
    try {
        platform::carica_figura(nome);
    } catch (const platform::Errore& e) {
        return e.what();
    }
    return "<nessun errore>";
}

class Immagine : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione();
        ASSERT_TRUE(due_colori().save("due.bmp", "BMP"));
        // Upper-case copies let the test check that the extension is matched in any case.
        ASSERT_TRUE(due_colori().save("DUE.BMP", "BMP"));
        scrivi_jpeg("due.jpg", due_colori());
        scrivi_jpeg("due.JPEG", due_colori());
        scrivi_jpeg("grigio.jpg", due_colori(), true);
    }
};

} // namespace

TEST_F(Immagine, LoaderChosenByTheExtensionInAnyCase)
{
    // BMP is lossless and compared exactly; JPEG within vicino's tolerance. The grey file expects
    // each half as qGray of its original colour in all three channels.
    const struct { const char* nome; bool esatta; QRgb sinistra, destra; } casi[] = {
        {"due.bmp", true, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"DUE.BMP", true, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"due.jpg", false, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"due.JPEG", false, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"grigio.jpg", false, qRgb(qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0))),
         qRgb(qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)))},
    };
    for (const auto& c : casi) {
        const QImage i = platform::carica_figura(c.nome);
        ASSERT_EQ(i.size(), QSize(64, 48)) << c.nome;
        for (const QPoint p : {QPoint(3, 5), QPoint(28, 40)})
            EXPECT_TRUE(c.esatta ? i.pixel(p) == c.sinistra : vicino(i.pixel(p), c.sinistra)) << c.nome;
        for (const QPoint p : {QPoint(36, 5), QPoint(60, 40)})
            EXPECT_TRUE(c.esatta ? i.pixel(p) == c.destra : vicino(i.pixel(p), c.destra)) << c.nome;
    }
}

// A damaged or mislabelled file ends with a message and never takes the process down.
TEST_F(Immagine, DamagedPicturesEndWithAMessage)
{
    const QByteArray buono = contenuto("due.jpg");
    ASSERT_GT(buono.size(), 400);
    // Every seventh byte from the middle on becomes 0xFF, stopping two bytes short so the
    // end-of-image marker stays.
    QByteArray rovinato = buono;
    for (int k = static_cast<int>(buono.size()) / 2; k < buono.size() - 2; k += 7)
        rovinato[k] = static_cast<char>(0xFF); // markers in the middle of the scan data

    // A header that announces 60000 × 60000 pixels is refused before any memory is taken.
    QByteArray enorme = buono;
    // First baseline start-of-frame marker; an index of -1 or 0 fails the assertion.
    const int sof = static_cast<int>(enorme.indexOf(QByteArray("\xFF\xC0", 2)));
    ASSERT_GT(sof, 0);
    // In a start-of-frame segment, height sits 5 bytes and width 7 bytes after the marker, each
    // big-endian. Writing EA 60 makes both 60000.
    for (int k : {sof + 5, sof + 7}) {
        enorme[k] = static_cast<char>(0xEA);
        enorme[k + 1] = static_cast<char>(0x60);
    }
    scrivi_byte("enorme.jpg", enorme);
    EXPECT_EQ(messaggio("enorme.jpg"), "L'immagine \"enorme.jpg\" è troppo grande per essere caricata");

    scrivi_byte("tronco.jpg", buono.left(buono.size() / 2));
    scrivi_byte("intestazione.jpg", buono.left(20));
    scrivi_byte("vuoto.jpg", QByteArray());
    scrivi_byte("testo.jpg", "questo non è un JPEG");
    scrivi_byte("rovinato.jpg", rovinato);
    scrivi_byte("bmp.jpg", contenuto("due.bmp"));
    scrivi_byte("jpeg.bmp", buono);
    scrivi_byte("tronco.bmp", contenuto("due.bmp").left(100));

    // The JPEG message is checked only up to the opening parenthesis of the detail that follows.
    const std::string jpeg = "non è un'immagine JPEG valida (";
    const std::string bmp = "non è un'immagine BMP valida";
    const struct { const char* nome; std::string parte; } casi[] = {
        {"tronco.jpg", jpeg},  {"intestazione.jpg", jpeg}, {"vuoto.jpg", jpeg}, {"testo.jpg", jpeg},
        {"rovinato.jpg", jpeg}, {"bmp.jpg", jpeg},          {"jpeg.bmp", bmp},   {"tronco.bmp", bmp},
    };
    for (const auto& c : casi) {
        const std::string m = messaggio(c.nome);
        // rfind with start 0 matches only at position 0, making this a prefix test.
        EXPECT_EQ(m.rfind("Il file \"" + std::string(c.nome) + "\" ", 0), 0u) << c.nome << ": " << m;
        EXPECT_NE(m.find(c.parte), std::string::npos) << m;
    }
}

TEST_F(Immagine, UnknownExtensionOrMissingFile)
{
    // Both files hold a valid BMP, yet are refused, so only the extension decides. "due", "due."
    // and "" have no usable extension.
    scrivi_byte("disegno.wmf", contenuto("due.bmp"));
    scrivi_byte("due.png", contenuto("due.bmp"));
    for (const char* nome : {"disegno.wmf", "due.png", "due", "due.", ""})
        EXPECT_EQ(messaggio(nome), "Tipo di immagine non riconosciuto: \"" + std::string(nome) +
                                       "\" (si possono caricare file .bmp, .jpg e .jpeg)");
    // A known extension on a missing file gives the separate "non esiste" message.
    for (const char* nome : {"manca.bmp", "manca.jpg"})
        EXPECT_EQ(messaggio(nome), "Il file immagine \"" + std::string(nome) + "\" non esiste");
}

TEST_F(Immagine, PictureThatCannotBeReadKeepsTheOneBefore)
{
    TImage im;
    im.Picture().LoadFromFile("due.bmp");
    EXPECT_EQ(im.Picture().Width(), 64);
    EXPECT_EQ(im.Picture().Height(), 48);
    const QImage prima = im.Picture().Immagine();
    scrivi_byte("tronco.jpg", contenuto("due.jpg").left(300));
    EXPECT_THROW(im.Picture().LoadFromFile("tronco.jpg"), platform::Errore);
    EXPECT_THROW(im.Picture().LoadFromFile("manca.bmp"), platform::Errore);
    // After both failed loads the picture equals the one taken before them.
    EXPECT_EQ(im.Picture().Immagine(), prima);
}

// Where the picture is drawn in the control, and the control's size.
TEST_F(Immagine, AutoSizeBoundsStretchAndCentre)
{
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
    // Example: 200 × 100 shrunk in proportion into 100 × 80 becomes 100 × 50, centred at y = (80 −
    // 50) / 2 = 15. The 40 × 20 picture centred in 105 × 105 sits at 32, 42. Stretched in
    // proportion it scales by 105 / 40 to 105 × 52. In "bounded, cut" the area stays 200 × 100,
    // wider than the control.
    const Caso casi[] = {
        {"autosize", &larga, true, false, false, false, 0, 0, {200, 100}, {0, 0, 200, 100}},
        {"bounded, stretched in proportion, centred", &larga, true, true, true, true, 100, 80, {100, 80}, {0, 15, 100, 50}},
        {"bounded, stretched", &larga, true, true, false, false, 100, 80, {100, 80}, {0, 0, 100, 80}},
        {"bounded, shrunk in proportion", &larga, true, false, true, false, 100, 80, {100, 80}, {0, 0, 100, 50}},
        {"bounded, cut", &larga, true, false, false, false, 100, 80, {100, 80}, {0, 0, 200, 100}},
        {"small, centred", &piccola, false, false, true, true, 0, 0, {105, 105}, {32, 42, 40, 20}},
        {"small, stretched in proportion", &piccola, false, true, true, false, 0, 0, {105, 105}, {0, 0, 105, 52}},
        {"autosize small under a large bound", &piccola, true, true, true, true, 819, 614, {40, 20}, {0, 0, 40, 20}},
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
TEST_F(Immagine, CanvasDrawsOverThePictureUntilTheSizeChanges)
{
    TImage im;
    im.AutoSize(true);
    im.Stretch(true);
    im.Proportional(true);
    im.Center(true);
    im.Picture().LoadFromFile("due.bmp");
    ASSERT_EQ(im.size(), QSize(64, 48));
    auto& c = im.Canvas();
    c.Brush.Color = platform::clYellow;
    // The ellipse spans x −6 to 15 and y 11 to 29, covering (4, 20) on the red half.
    c.Ellipse(10 - 16, 20 - 9, 10 + 5, 20 + 9); // a marker as the digitiser draws one
    QImage s = im.Schermata();
    EXPECT_EQ(s.pixel(4, 20), qRgb(255, 255, 0));
    EXPECT_EQ(s.pixel(40, 20), qRgb(0, 0, 255)); // the picture elsewhere

    // With width 32 the picture is shown 32 × 24 at y 12 to 36, so (4, 20) is red again once the
    // marker is gone.
    im.MaxWidth(32); // a zoom that changes the size: markers lost, picture drawn again
    s = im.Schermata();
    EXPECT_EQ(s.size(), QSize(32, 48));
    EXPECT_EQ(s.pixel(4, 20), qRgb(255, 0, 0));

    im.Canvas().Ellipse(0, 12, 10, 22);
    EXPECT_EQ(im.Schermata().pixel(5, 17), qRgb(255, 255, 0));
    // Loading a picture, even the same file, drops the drawings.
    im.Picture().LoadFromFile("due.bmp"); // another picture: drawn afresh
    EXPECT_EQ(im.Schermata().pixel(5, 17), qRgb(255, 0, 0));
}

// ScalaMassima lets AutoSize magnify the picture; a drawing across the borders of the tiles
// that keep it is shown whole, in part as well, until CancellaCanvas.
TEST_F(Immagine, MagnifiedPictureAndDrawingsAcrossTiles)
{
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    // The patterned right half makes any mismatch between tiles or scaling show up as differing
    // pixels.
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
    // Lets AutoSize enlarge the 40 × 20 picture up to eight times, here to 320 × 160.
    im.ScalaMassima(8);
    ASSERT_EQ(im.size(), QSize(320, 160));
    ASSERT_EQ(im.AreaFigura(), QRect(0, 0, 320, 160));

    QImage atteso = figura.scaled(320, 160);
    EXPECT_EQ(im.Schermata(), atteso);
    auto& c = im.Canvas();
    c.Pen.Width = 1;
    c.Brush.Color = platform::clYellow;
    // The canvas call's right and bottom are one past the last pixel kept: 139 − 118 − 1 = 20 and
    // 137 − 119 − 1 = 17 give the QRect drawn into the expected image.
    c.Ellipse(118, 119, 139, 137); // over the corner where four tiles meet
    {
        QPainter p(&atteso);
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 255, 0));
        p.drawEllipse(QRect(118, 119, 20, 17));
    }
    EXPECT_EQ(im.Schermata(), atteso);
    // A part that crosses the same tile corner, checked against the same crop of the expected
    // image.
    const QRect parte(100, 110, 57, 41);
    EXPECT_EQ(im.Schermata(parte), atteso.copy(parte));
    im.CancellaCanvas();
    EXPECT_EQ(im.Schermata(), figura.scaled(320, 160));

    im.MaxWidth(200); // the bound still holds
    // 320 × 160 shrinks to 200 × 100 and is centred in the control's height of 160, at y = 30.
    EXPECT_EQ(im.AreaFigura(), QRect(0, 30, 200, 100));
}

TEST_F(Immagine, MouseDownGivesTheButtonAndThePositionInTheControl)
{
    TImage im;
    im.Picture().LoadFromFile("due.jpg");
    std::vector<std::tuple<platform::TMouseButton, int, int>> visti;
    im.OnMouseDown = [&](platform::TMouseButton b, int x, int y) { visti.emplace_back(b, x, y); };
    const struct { Qt::MouseButton q; platform::TMouseButton b; QPoint p; } casi[] = {
        {Qt::LeftButton, platform::TMouseButton::mbLeft, {12, 34}},
        {Qt::RightButton, platform::TMouseButton::mbRight, {0, 0}},
        {Qt::MiddleButton, platform::TMouseButton::mbMiddle, {63, 47}},
    };
    for (const auto& c : casi) {
        // Shift is added to check that a modifier does not change the reported button. The points
        // include both corners of the 64 × 48 picture.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(c.p), im.mapToGlobal(QPointF(c.p)), c.q, c.q,
                      Qt::ShiftModifier);
        QApplication::sendEvent(&im, &e);
    }
    ASSERT_EQ(visti.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(visti[k], std::make_tuple(casi[k].b, casi[k].p.x(), casi[k].p.y()));
}
