/*
 * Paints the 16×16 button pictures. figura_pulsante fills a fresh opaque image with fondo, gives
 * the painter a thin black pen and hands it to disegna. disegna draws the chosen figure with plain
 * lines, rectangles, ellipses and polygons. Each case changes the pen and brush as it goes and
 * never restores them; this works because every picture gets its own painter. The helpers grafico
 * and lente are shared by the chart, curve and zoom figures.
 */
#include "kurvex/figure_pulsanti.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace Scattro {

namespace {

// Every pixel not covered by a figure keeps this colour.
const QColor fondo(255, 0, 255);
const QColor verde_scuro(0, 128, 0);
const QColor marrone(128, 0, 0);
const QColor giallo_cartella(240, 200, 60);

// A small chart: axes and a curve of the given colour through three points.
void grafico(QPainter& p, const QColor& colore) {
    // The axes use whatever pen the caller left. The curve is then drawn with a 2-pixel pen of the
    // given colour and no fill, and that pen stays set on return.
    p.drawLine(2, 1, 2, 14);
    p.drawLine(2, 14, 15, 14);
    QPainterPath curva(QPointF(3, 12));
    curva.quadTo(QPointF(8, 1), QPointF(14, 4));
    p.setPen(QPen(colore, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curva);
}

// The lens is filled white and outlined with the current pen, with a thick brown handle toward the
// lower right. The minus stroke runs along y = 5, and for plus a vertical stroke at x = 5 crosses
// it.
void lente(QPainter& p, bool piu) {
    p.setBrush(Qt::white);
    p.drawEllipse(1, 1, 9, 9);
    p.setPen(QPen(marrone, 3));
    p.drawLine(10, 10, 14, 14);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(3, 5, 8, 5);
    if (piu)
        p.drawLine(5, 3, 5, 8);
}

void disegna(QPainter& p, FiguraPulsante f) {
    switch (f) {
    case FiguraPulsante::carica_immagine: // a framed landscape
        p.setBrush(QColor(170, 210, 255));
        p.drawRect(1, 2, 13, 11);
        p.setBrush(verde_scuro);
        p.drawPolygon(
            QPolygon({QPoint(2, 12), QPoint(6, 6), QPoint(9, 10), QPoint(11, 8), QPoint(13, 12)}));
        p.setBrush(Qt::yellow);
        p.drawEllipse(9, 3, 3, 3);
        break;
    case FiguraPulsante::parametri: // a list with a pencil
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 10, 13);
        // Rows at y = 4, 7 and 10, since 13 is past 11.
        for (int y = 4; y <= 11; y += 3)
            p.drawLine(3, y, 9, y);
        p.setPen(QPen(QColor(200, 120, 0), 2));
        p.drawLine(8, 13, 14, 5);
        break;
    case FiguraPulsante::limiti: // a cross-hair on a yellow calibration mark
        p.setBrush(Qt::yellow);
        p.drawEllipse(4, 4, 7, 7);
        p.drawLine(7, 0, 7, 15);
        p.drawLine(0, 7, 15, 7);
        break;
    case FiguraPulsante::piano_curve: // a curve with a red point on it
        grafico(p, Qt::black);
        // grafico left a 2-pixel coloured pen, so it is replaced by a thin black one before the
        // red point.
        p.setPen(Qt::black);
        p.setBrush(Qt::red);
        p.drawEllipse(6, 4, 4, 4);
        break;
    case FiguraPulsante::carica_file: // an open folder
        p.setBrush(giallo_cartella);
        p.drawRect(1, 4, 11, 9);
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
        break;
    case FiguraPulsante::salva_file: // a diskette
        p.setBrush(QColor(40, 40, 140));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(3, 9, 9, 5);
        break;
    case FiguraPulsante::zoom_piu:
        lente(p, true);
        break;
    case FiguraPulsante::zoom_meno:
        lente(p, false);
        break;
    case FiguraPulsante::grafico_xy:
        grafico(p, Qt::red);
        break;
    case FiguraPulsante::grafico_xz:
        grafico(p, verde_scuro);
        break;
    case FiguraPulsante::grafico_xw:
        grafico(p, Qt::blue);
        break;
    case FiguraPulsante::esporta_excel: // a green sheet of cells
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 13);
        p.setPen(verde_scuro);
        // k takes 4 and 8, so two lines each way make a three-by-three grid.
        for (int k = 4; k <= 11; k += 4) {
            p.drawLine(2, k, 13, k);
            p.drawLine(k, 2, k, 13);
        }
        p.setPen(QPen(verde_scuro, 2));
        p.drawLine(5, 5, 11, 11);
        p.drawLine(11, 5, 5, 11);
        break;
    case FiguraPulsante::documentazione: // a blue book
        p.setBrush(QColor(60, 90, 200));
        p.drawRect(2, 1, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 3, 7, 3);
        p.drawLine(3, 12, 12, 12);
        break;
    case FiguraPulsante::esci: // an arrow leaving through a door
        p.setBrush(marrone);
        p.drawRect(1, 1, 7, 13);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(6, 8, 14, 8);
        p.drawLine(14, 8, 11, 5);
        p.drawLine(14, 8, 11, 11);
        break;
    case FiguraPulsante::cancella: // an eraser over a cleared field
        p.setBrush(Qt::white);
        p.drawRect(1, 9, 13, 5);
        p.setBrush(QColor(220, 60, 60));
        p.drawPolygon(QPolygon({QPoint(5, 8), QPoint(10, 2), QPoint(14, 5), QPoint(9, 11)}));
        break;
    }
}

} // namespace

QImage figura_pulsante(FiguraPulsante f) {
    // RGB32 has no alpha channel, so the picture is fully opaque.
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(fondo);
    QPainter p(&i);
    p.setPen(Qt::black);
    disegna(p, f);
    return i;
}

} // namespace Scattro
