#include "kurvex/varianti.h"

#include "platform/canvas.h"
#include "platform/printer.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"

#include <cmath>

namespace WGEN {

Tstringa tronca_stringa(Tstringa s, int n) {
    if (n <= 0)
        return {};
    return primi_caratteri(s, n < max_caratteri_testo ? n : max_caratteri_testo);
}

} // namespace WGEN

namespace Wgraf2g {

void titolo_grafico(Tstringa s) {
    namespace G = Wgraf1g;
    G::grafico_iniziato = G::coordinate_mondo;
    G::coordinate_mondo = 0;
    if (WGEN::dispositivo == WGEN::dispositivo_schermo) {
        if (G::canvas_schermo) {
            G::canvas_schermo->Font.Size = 12;
            G::canvas_schermo->Font.Color = platform::clOlive;
        }
    } else if (WGEN::dispositivo == WGEN::dispositivo_stampante) {
        platform::TCanvas& c = platform::Printer().Canvas();
        c.Font.Size = 18;
        c.Font.Color = platform::clRed;
    }
    G::scrivi_testo(WGEN::primi_caratteri(s, WGEN::max_caratteri_testo), std::trunc(G::margine_x),
                    std::trunc(G::finestra_grafico.origine_y - 4 * G::altezza_carattere));
    G::coordinate_mondo = G::grafico_iniziato;
}

} // namespace Wgraf2g
