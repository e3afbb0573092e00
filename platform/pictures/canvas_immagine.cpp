/*
 * Keeps an RGB32 image at 96 dots per inch as a drawing surface: drawing calls paint into it
 * through disegna, and resizing or filling replaces its pixels; each change then calls OnChange if
 * it is set.
 */
#include "platform/pictures/canvas_immagine.h"

#include "platform/pictures/caratteri.h"

#include <QPainter>

#include <algorithm>

namespace platform {

namespace {
// 96 dots per inch.
constexpr int punti_per_metro = 3780;
} // namespace

QImage immagine_schermo(int larghezza, int altezza, TColor sfondo)
{
    // Negative sizes become 0, which gives a null image, on which Riempi and disegna do nothing.
    QImage i(std::max(larghezza, 0), std::max(altezza, 0), QImage::Format_RGB32);
    i.setDotsPerMeterX(punti_per_metro);
    i.setDotsPerMeterY(punti_per_metro);
    i.fill(qcolor(sfondo));
    return i;
}

const QImage& superficie_schermo()
{
    // Built once, on first use, and shared by every text measurement.
    static const QImage i = immagine_schermo(1, 1, clWhite);
    return i;
}

TCanvasImmagine::TCanvasImmagine(int larghezza, int altezza, TColor sfondo)
    : immagine_(immagine_schermo(larghezza, altezza, sfondo))
{
}

void TCanvasImmagine::Dimensiona(int larghezza, int altezza, TColor sfondo)
{
    // At the same size there is no new image and no OnChange, even when sfondo differs.
    if (immagine_.width() == larghezza && immagine_.height() == altezza)
        return;
    QImage i = immagine_schermo(larghezza, altezza, sfondo);
    if (!immagine_.isNull() && !i.isNull()) {
        QPainter p(&i);
        p.drawImage(0, 0, immagine_);
    }
    immagine_ = std::move(i);
    if (OnChange)
        OnChange();
}

void TCanvasImmagine::Riempi(TColor c)
{
    if (immagine_.isNull())
        return;
    immagine_.fill(qcolor(c));
    if (OnChange)
        OnChange();
}

void TCanvasImmagine::disegna(const std::function<void(QPainter&)>& f)
{
    if (immagine_.isNull())
        return;
    QPainter p(&immagine_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // Only rows 0 to righe_ - 1 take paint.
    if (righe_ > 0)
        p.setClipRect(0, 0, immagine_.width(), righe_);
    f(p);
    p.end();
    if (OnChange)
        OnChange();
}

} // namespace platform
