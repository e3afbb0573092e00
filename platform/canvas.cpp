/*
 * Measures text in the canvas's font against the paint device that superficie_schermo returns, so
 * results are in that device's units.
 */
#include "platform/canvas.h"

#include "platform/canvas_immagine.h"
#include "platform/caratteri.h"

#include <QFontMetrics>

namespace platform {

int TCanvas::TextWidth(const std::string& s) const
{
    return QFontMetrics(qfont(Font), &superficie_schermo()).horizontalAdvance(QString::fromStdString(s));
}

int TCanvas::TextHeight(const std::string&) const
{
    // This is the font's line height, and the text passed in does not change it.
    return QFontMetrics(qfont(Font), &superficie_schermo()).height();
}

} // namespace platform
