#pragma once
// Font names and colours of the programs mapped onto Qt. "Times New Roman", "Courier New",
// "Arial" and "Verdana" resolve through fontconfig to the metric-compatible fonts.
#include "platform/canvas.h"

#include <QColor>
#include <QFont>

namespace platform {

QFont qfont(const TFont& f);
QColor qcolor(TColor c);

} // namespace platform
