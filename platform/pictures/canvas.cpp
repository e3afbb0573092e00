/*
 * Default text measures for any canvas: Font is mapped to Qt and measured on the shared 96 dpi
 * image.
 */
#include "platform/pictures/canvas.h"

#include "platform/pictures/canvas_immagine.h"
#include "platform/pictures/caratteri.h"

#include <QFontMetrics>

namespace platform {

int TCanvas::TextWidth(const std::string& s) const
{
    return QFontMetrics(qfont(Font), &superficie_schermo()).horizontalAdvance(QString::fromStdString(s));
}

// One line's height, whatever s holds.
int TCanvas::TextHeight(const std::string&) const
{
    return QFontMetrics(qfont(Font), &superficie_schermo()).height();
}

} // namespace platform
