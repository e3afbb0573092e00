/*
 * Checks in a screenshot that a text is drawn whole inside its area. It takes the bounding box of
 * the ink of one colour and checks its margins. It then paints the same text in red off-screen at
 * several pixel sizes and compares widths where the height matches. It also finds a picture inside
 * a screenshot and works out a grid cell's rectangle from the grid's headers.
 */
#include "tests/support/testi_interi.h"

#include "platform/windows/griglia.h"

#include <QFont>
#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace supporto {

// Thresholds on channel differences: pure red (255, 0, 0) passes, while grey (128, 128, 128) fails
// all three tests.
bool rosso(QRgb c) { return qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60; }
bool blu(QRgb c) { return qBlue(c) - qRed(c) > 80 && qBlue(c) - qGreen(c) > 80; }
bool nero(QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; }

QRect inchiostro(const QImage& im, const QRect& zona, const Colore& colore)
{
    QRect r;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (im.valid(x, y) && colore(im.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

QRect inchiostro_scritto(const QFont& f, const QString& testo)
{
    QImage im(2000, 200, QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        QPainter p(&im);
        p.setFont(f);
        p.setPen(Qt::red);
        // With TextShowMnemonic an '&' marks the next letter instead of being drawn, as in a
        // label.
        p.drawText(im.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, testo);
    }
    return inchiostro(im, im.rect(), rosso);
}

QRect figura_mostrata(const QImage& im, const QImage& figura)
{
    // Pixels of the figure's bottom-left colour count as background and match anything. Only the
    // figure's other pixels are compared, with alpha ignored. The first position found, row by
    // row, is returned, or an empty QRect.
    const QRgb fondo = figura.pixel(0, figura.height() - 1);
    for (int y0 = 0; y0 + figura.height() <= im.height(); ++y0)
        for (int x0 = 0; x0 + figura.width() <= im.width(); ++x0) {
            bool tutta = true;
            for (int y = 0; y < figura.height() && tutta; ++y)
                for (int x = 0; x < figura.width() && tutta; ++x) {
                    const QRgb c = figura.pixel(x, y);
                    tutta = c == fondo || (im.pixel(x0 + x, y0 + y) & 0xFFFFFFu) == (c & 0xFFFFFFu);
                }
            if (tutta)
                return QRect(x0, y0, figura.width(), figura.height());
        }
    return {};
}

QRect zona_cella(const platform::TStringGrid& g, int col, int row)
{
    const QHeaderView& h = *g.horizontalHeader();
    const QHeaderView& v = *g.verticalHeader();
    const QRect righe = h.geometry(), colonne = v.geometry();
    // Column 0 and row 0 are the header areas themselves. Column c > 0 starts at the horizontal
    // header's left plus the viewport position of section c − 1, and rows work the same way on the
    // vertical header.
    const int x = col == 0 ? colonne.left() : righe.left() + h.sectionViewportPosition(col - 1);
    const int w = col == 0 ? colonne.width() : h.sectionSize(col - 1);
    const int y = row == 0 ? righe.top() : colonne.top() + v.sectionViewportPosition(row - 1);
    const int a = row == 0 ? righe.height() : v.sectionSize(row - 1);
    return QRect(x, y, w, a);
}

void controlla_intero(const QImage& im, const QRect& zona, int sinistra, int destra, const QFont& f,
                      const QString& testo, const Colore& colore)
{
    SCOPED_TRACE(testo.toStdString());
    const QRect t = inchiostro(im, zona, colore);
    // With no ink the test stops here, since the measurements below need a box.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_GE(t.left(), zona.left() + sinistra);
    EXPECT_LE(t.right(), zona.right() - destra);
    // Written whole in the size of the font whose letters are as tall, it is as wide.
    // The font itself first: a size in points may fall between two pixel sizes.
    int scarto = t.width();
    // px = 3 tries the font f unchanged; later passes use pixel sizes 4 up to f's own. Only
    // renderings of the same ink height count. If none matches, the whole found width stands as
    // the difference.
    for (int px = 3; px <= QFontInfo(f).pixelSize(); ++px) {
        QFont g = f;
        if (px > 3)
            g.setPixelSize(px);
        const QRect r = inchiostro_scritto(g, testo);
        if (r.height() == t.height())
            scarto = std::min(scarto, std::abs(r.width() - t.width()));
    }
    // The allowance grows with the text: a 100-pixel-wide text may differ by 2 + 4 = 6 pixels.
    EXPECT_LE(scarto, 2 + t.width() / 25);
}

} // namespace supporto
