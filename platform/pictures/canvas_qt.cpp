#include "platform/pictures/canvas_qt.h"

#include "platform/pictures/canvas_immagine.h"
#include "platform/pictures/caratteri.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {
// The font of TextOut: without antialiasing, so that colours stay exact.
QFont carattere(const TFont& f)
{
    QFont q = qfont(f);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

QPen penna(const TPen& p)
{
    QPen q(qcolor(p.Color));
    q.setWidth(std::max(p.Width, 1));
    // Wide pens end and join round, as the system's pens do.
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    return q;
}

// The box from (x1, y1) to (x2, y2), right and bottom edges excluded, in either order.
QRect scatola(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    // A stroked QRect covers its width plus one pixel.
    return QRect(l, t, r - l - 1, b - t - 1);
}
} // namespace

void TCanvasQt::MoveTo(int x, int y) { penna_ = QPoint(x, y); }

void TCanvasQt::LineTo(int x, int y)
{
    const QPoint da = penna_, a(x, y);
    disegna([&](QPainter& p) {
        p.setPen(penna(Pen));
        p.drawLine(da, a);
    });
    penna_ = a;
}

void TCanvasQt::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return; // an empty box
    disegna([&](QPainter& p) {
        p.setPen(penna(Pen));
        p.setBrush(qcolor(Brush.Color));
        p.drawEllipse(scatola(x1, y1, x2, y2));
    });
}

void TCanvasQt::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    disegna([&](QPainter& p) {
        p.setPen(penna(Pen));
        p.setBrush(qcolor(Brush.Color));
        p.drawRect(scatola(x1, y1, x2, y2));
    });
}

void TCanvasQt::TextOut(int x, int y, const std::string& s)
{
    const QString testo = QString::fromStdString(s);
    disegna([&](QPainter& p) {
        p.setFont(carattere(Font));
        const QFontMetrics m = p.fontMetrics();
        // As the class library does: the text's cell is filled with the brush first.
        p.fillRect(QRect(x, y, m.horizontalAdvance(testo), m.height()), qcolor(Brush.Color));
        p.setPen(qcolor(Font.Color));
        p.drawText(QPoint(x, y + m.ascent()), testo);
    });
}

QFontMetrics TCanvasQt::metriche() const
{
    if (const QPaintDevice* d = superficie())
        return QFontMetrics(carattere(Font), d);
    return QFontMetrics(carattere(Font), &superficie_schermo());
}

int TCanvasQt::TextWidth(const std::string& s) const
{
    return metriche().horizontalAdvance(QString::fromStdString(s));
}

int TCanvasQt::TextHeight(const std::string&) const
{
    return metriche().height();
}

} // namespace platform
