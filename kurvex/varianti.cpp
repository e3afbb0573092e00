#include "kurvex/varianti.h"

// Placeholder bodies.
namespace WGEN {
Tstringa tronca_stringa(Tstringa s, int) { return s; }
} // namespace WGEN

namespace Wgraf2g {
void titolo_grafico(Tstringa) {}
} // namespace Wgraf2g
