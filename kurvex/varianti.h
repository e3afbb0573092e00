#pragma once
// The two shared-module routines that only the digitiser calls.
#include "shared/tipi.h"

namespace WGEN {
// The first n characters of s when n is less than its length (none when n <= 0), else s.
Tstringa tronca_stringa(Tstringa s, int n);
} // namespace WGEN

namespace Wgraf2g {
// The picture's name at the left edge of the band below a chart, in device units: olive,
// size 12 on the screen, under the x axis's labels; red, size 18 on the printer. A name
// wider than the device between its margins is shortened from its left.
void titolo_grafico(Tstringa s);
} // namespace Wgraf2g
