#include "kurvex/varianti.h"

#include "kurvex/percorso_corto.h"
#include "platform/pictures/canvas.h"
#include "platform/printing/printer.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"

#include <algorithm>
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
    const double origine_y = G::finestra_grafico.origine_y;
    double y = std::trunc(origine_y - 4 * G::altezza_carattere);
    // On the screen its text is taller than the band: it goes under the x axis's labels,
    // which hang from 2.25 character heights below the axis.
    if (WGEN::dispositivo == WGEN::dispositivo_schermo)
        y = std::min(y, std::floor(origine_y - 2.25 * G::altezza_carattere) - G::altezza_testo_schermo());
    // The whole name where it fits between the margins, else shortened from its left: the
    // file name stays on the page and on the screen.
    const double x = std::trunc(G::margine_x);
    const double spazio = G::larghezza_dispositivo - 2 * x;
    G::scrivi_testo(
        Scattro::percorso_accorciato(
            s, [spazio](const std::string& t) { return G::larghezza_testo(t) <= spazio; }),
        x, y);
    G::coordinate_mondo = G::grafico_iniziato;
}

} // namespace Wgraf2g
