#pragma once
// A canvas over a QPainter: the drawing vocabulary of the charts with the state in Pen,
// Font and Brush read at each call. No antialiasing, so colours stay exact.
#include "platform/pictures/canvas.h"

#include <QPoint>

#include <functional>

class QFontMetrics;
class QPainter;
class QPaintDevice;

namespace platform {

class TCanvasQt : public TCanvas {
public:
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& s) override;
    int TextWidth(const std::string& s) const override;
    int TextHeight(const std::string& s) const override;

    QPoint PenPos() const { return penna_; }

protected:
    // Runs f on a painter of the surface; does nothing when there is no surface to draw on.
    virtual void disegna(const std::function<void(QPainter&)>& f) = 0;
    // The surface whose resolution the texts take; null: 96 dots per inch.
    virtual const QPaintDevice* superficie() const { return nullptr; }

private:
    // The metrics of Font on the surface, as TextOut draws with them.
    QFontMetrics metriche() const;

    QPoint penna_;
};

} // namespace platform
