/*
 * These tests check TCanvasImmagine, which draws into a QImage with a pen, a brush, a font and a
 * current pen position. Each test makes a fresh canvas, sets the Pen, Brush or Font fields, then
 * draws and reads the result back through Immagine(). The helper area turns one colour's pixels
 * into a bounding box, so extents can be checked within tolerances instead of pixel by pixel. The
 * fixture calls finestre::applicazione() before any canvas is built.
 */
#include "platform/pictures/canvas_immagine.h"

#include "tests/support/finestre.h"

#include <QColor>
#include <QRect>

#include <gtest/gtest.h>

namespace {

using platform::TCanvasImmagine;

// The opaque alpha byte is ORed in so the colour matches what QImage::pixel returns for an opaque
// pixel.
QRgb rgb(platform::TColor c) { return 0xFF000000u | c; }

// The bounding box of the pixels of one colour.
QRect area(const QImage& i, platform::TColor c)
{
    // A default QRect is null, and uniting a null rectangle with another gives that other one. The
    // result therefore stays null when no pixel matches, which EmptyBoxesDrawNothing relies on.
    QRect r;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (i.pixel(x, y) == rgb(c))
                r |= QRect(x, y, 1, 1);
    return r;
}

class Canvas : public ::testing::Test {
protected:
    void SetUp() override { finestre::applicazione(); }
};

TEST_F(Canvas, LineInPenColourAndWidth)
{
    // For widths 1, 2 and 5, a horizontal line is expected to be exactly that many rows tall.
    const struct { int larghezza; int righe; } casi[] = {{1, 1}, {2, 2}, {5, 5}};
    for (const auto& c : casi) {
        TCanvasImmagine tela(100, 60);
        tela.Pen.Color = platform::clBlue;
        tela.Pen.Width = c.larghezza;
        tela.MoveTo(10, 30);
        tela.LineTo(60, 30);
        const QRect r = area(tela.Immagine(), platform::clBlue);
        EXPECT_GE(r.left(), 10 - c.larghezza) << c.larghezza;
        EXPECT_LE(r.left(), 10) << c.larghezza;
        // The right bound of 59 lets the end point at x = 60 be left out, while the cap may reach
        // up to the pen width beyond it.
        EXPECT_GE(r.right(), 59) << c.larghezza;
        EXPECT_LE(r.right(), 60 + c.larghezza) << c.larghezza;
        EXPECT_EQ(r.height(), c.righe) << c.larghezza;
        EXPECT_EQ(tela.PenPos(), QPoint(60, 30));
        // No antialiasing: only the pen's colour and the background.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb p = tela.Immagine().pixel(x, y);
                ASSERT_TRUE(p == rgb(platform::clBlue) || p == rgb(platform::clWhite)) << x << "," << y;
            }
    }
}

TEST_F(Canvas, LinesFollowThePenPosition)
{
    TCanvasImmagine tela(50, 50);
    tela.Pen.Color = platform::clRed;
    tela.MoveTo(5, 5);
    tela.LineTo(5, 40);
    tela.LineTo(40, 40);
    const QImage& i = tela.Immagine();
    EXPECT_EQ(i.pixel(5, 20), rgb(platform::clRed));
    EXPECT_EQ(i.pixel(20, 40), rgb(platform::clRed));
    EXPECT_EQ(i.pixel(20, 20), rgb(platform::clWhite));
}

TEST_F(Canvas, EllipseFilledWithBrushOutlinedWithPen)
{
    TCanvasImmagine tela(100, 100);
    tela.Pen.Color = platform::clGreen;
    tela.Brush.Color = platform::clYellow;
    // Corners in either order, as the device layer hands them on the screen.
    tela.Ellipse(20, 80, 80, 20);
    const QImage& i = tela.Immagine();
    EXPECT_EQ(i.pixel(50, 50), rgb(platform::clYellow));
    const QRect contorno = area(i, platform::clGreen);
    EXPECT_GE(contorno.left(), 19);
    EXPECT_LE(contorno.left(), 21);
    EXPECT_GE(contorno.right(), 78);
    EXPECT_LE(contorno.right(), 80);
    EXPECT_GE(contorno.top(), 19);
    EXPECT_LE(contorno.bottom(), 80);
    // (21,21) lies inside the bounding box but outside the curve.
    EXPECT_EQ(i.pixel(21, 21), rgb(platform::clWhite)); // a corner of the box stays outside
}

TEST_F(Canvas, RectangleCoversItsBoxWithoutTheFarEdges)
{
    TCanvasImmagine tela(60, 60);
    tela.Pen.Color = platform::clBlack;
    tela.Brush.Color = platform::clAqua;
    tela.Rectangle(10, 10, 30, 20);
    const QImage& i = tela.Immagine();
    // Rectangle(10,10,30,20) outlines 10..29 by 10..19, so the right and bottom edges are
    // excluded.
    EXPECT_EQ(area(i, platform::clBlack), QRect(QPoint(10, 10), QPoint(29, 19)));
    EXPECT_EQ(i.pixel(20, 15), rgb(platform::clAqua));
}

TEST_F(Canvas, EmptyBoxesDrawNothing)
{
    TCanvasImmagine tela(20, 20);
    tela.Pen.Color = platform::clBlack;
    tela.Brush.Color = platform::clBlack;
    // A box of zero width (5 to 5) and then one of zero height.
    tela.Ellipse(5, 5, 5, 9);
    tela.Rectangle(5, 5, 9, 5);
    EXPECT_TRUE(area(tela.Immagine(), platform::clBlack).isNull());
}

TEST_F(Canvas, TextAnchoredAtItsTopLeftInFontColour)
{
    TCanvasImmagine tela(300, 100);
    tela.Font.Name = "times new roman";
    tela.Font.Size = 12;
    tela.Font.Color = platform::clRed;
    tela.TextOut(40, 30, " Q 123");
    const QRect r = area(tela.Immagine(), platform::clRed);
    ASSERT_FALSE(r.isNull());
    EXPECT_GE(r.left(), 40);
    EXPECT_GE(r.top(), 30);
    // 12 points at 96 dpi are 16 pixels: the glyphs stand within one line of that height.
    EXPECT_GE(r.height(), 8);
    // This leaves up to 20 pixels below the anchor, 4 more than the 16-pixel line.
    EXPECT_LE(r.bottom(), 30 + 20);
    EXPECT_EQ(tela.Immagine().logicalDpiY(), 96);
}

TEST_F(Canvas, FontSizeScalesTheText)
{
    auto altezza = [](int punti) {
        TCanvasImmagine tela(400, 200);
        tela.Font.Size = punti;
        tela.TextOut(0, 0, "HHH");
        return area(tela.Immagine(), platform::clBlack).height();
    };
    // Three times the point size must give more than twice the height, which leaves room for
    // rounding and hinting.
    EXPECT_GT(altezza(24), altezza(8) * 2);
}

TEST_F(Canvas, ResizeKeepsTheDrawingAndFillsTheRest)
{
    TCanvasImmagine tela(20, 20, platform::clWhite);
    tela.Pen.Color = platform::clBlue;
    tela.MoveTo(0, 5);
    tela.LineTo(15, 5);
    int cambi = 0;
    tela.OnChange = [&] { ++cambi; };
    // The canvas grows to 40 × 30: the old 20 × 20 pixels are kept, the new area is gray, and
    // OnChange fires once.
    tela.Dimensiona(40, 30, platform::clGray);
    const QImage& i = tela.Immagine();
    EXPECT_EQ(i.size(), QSize(40, 30));
    EXPECT_EQ(i.pixel(10, 5), rgb(platform::clBlue));
    EXPECT_EQ(i.pixel(10, 10), rgb(platform::clWhite));
    EXPECT_EQ(i.pixel(30, 25), rgb(platform::clGray));
    EXPECT_EQ(cambi, 1);
}

TEST_F(Canvas, EmptyCanvasIgnoresDrawing)
{
    TCanvasImmagine tela;
    tela.MoveTo(1, 1);
    tela.LineTo(5, 5);
    tela.TextOut(0, 0, "x");
    EXPECT_TRUE(tela.Immagine().isNull());
    // The image stays null and nothing is drawn, yet LineTo still moves the pen position.
    EXPECT_EQ(tela.PenPos(), QPoint(5, 5));
}

} // namespace
