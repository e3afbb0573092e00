#pragma once
// A canvas that paints into an image of its own, at 96 dpi (font sizes are screen points).
#include "platform/pictures/canvas_qt.h"

#include <QImage>

namespace platform {

// An image of 96 dots per inch, so that font point sizes are those of the screen, filled
// with sfondo.
QImage immagine_schermo(int larghezza, int altezza, TColor sfondo);
// One such image, for measuring texts at the screen's resolution.
const QImage& superficie_schermo();

class TCanvasImmagine : public TCanvasQt {
public:
    TCanvasImmagine() = default;
    TCanvasImmagine(int larghezza, int altezza, TColor sfondo = clWhite);

    const QImage& Immagine() const { return immagine_; }
    // New size; the old content stays at the top left, the rest is filled with sfondo.
    void Dimensiona(int larghezza, int altezza, TColor sfondo);
    void Riempi(TColor c);
    // Drawing stops above this row (0: the whole image), as over a window's buttons.
    void RigheDisegnabili(int righe) { righe_ = righe; }

    // Called after each change of the image (the window shows it again).
    std::function<void()> OnChange;

protected:
    void disegna(const std::function<void(QPainter&)>& f) override;
    const QPaintDevice* superficie() const override
    {
        return immagine_.isNull() ? nullptr : &immagine_;
    }

private:
    QImage immagine_;
    int righe_ = 0;
};

} // namespace platform
