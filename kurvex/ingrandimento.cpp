#include "kurvex/ingrandimento.h"

#include "kurvex/nucleo.h"
#include "platform/immagine.h"
#include "platform/numeri.h"

#include <algorithm>
#include <limits>

namespace Scattro {

std::string testo_massimi(const platform::TImage& immagine) {
    return " Xmax=" + platform::intero(immagine.MaxWidth(), 4) +
           "  Ymax=" + platform::intero(immagine.MaxHeight(), 4);
}

int massimo_dopo_zoom(int massimo, int controllo, double fattore) {
    if (fattore > 1) {
        if (massimo <= 0)
            return 0;
        const int m = platform::frazione(massimo, fattore);
        if (m > massimo || massimo == std::numeric_limits<int>::max())
            return m;
        return massimo + 1;
    }
    const int base = massimo > 0 ? massimo : controllo;
    if (base <= massimo_minimo_zoom)
        return base;
    return std::max(platform::frazione(base, fattore), massimo_minimo_zoom);
}

void ingrandisci(platform::TImage& immagine, double fattore) {
    const QSize controllo = immagine.size();
    const int w = immagine.MaxWidth(), h = immagine.MaxHeight();
    immagine.MaxWidth(massimo_dopo_zoom(w, controllo.width(), fattore));
    immagine.MaxHeight(massimo_dopo_zoom(h, controllo.height(), fattore));
    // A very long or tall picture can vanish before the bound is reached.
    if (!immagine.Picture().Vuota() && immagine.AreaFigura().isEmpty()) {
        immagine.MaxWidth(w);
        immagine.MaxHeight(h);
    }
    // A control that changed size painted its picture again, without the markers.
    if (immagine.size() != controllo)
        ridisegna_marcatori();
    scrivi_stato(testo_massimi(immagine));
}

} // namespace Scattro
