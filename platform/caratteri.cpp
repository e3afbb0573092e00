/*
 * Turns the programs' font and colour values into Qt's.
 */
#include "platform/caratteri.h"

namespace platform {

QFont qfont(const TFont& f)
{
    QFont q(QString::fromStdString(f.Name));
    // A size of zero or less becomes 8 points.
    q.setPointSize(f.Size > 0 ? f.Size : 8);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    return q;
}

QColor qcolor(TColor c)
{
    // Bits 16–23 give red, 8–15 green and 0–7 blue; higher bits are ignored.
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF));
}

} // namespace platform
