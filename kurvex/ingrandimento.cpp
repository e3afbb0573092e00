#include "kurvex/ingrandimento.h"

#include "kurvex/nucleo.h"
#include "platform/immagine.h"
#include "platform/numeri.h"

#include <algorithm>
#include <cstdint>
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

double ingrandimento_possibile(int larghezza, int altezza) {
    const int lato = std::max({larghezza, altezza, 1});
    const double possibile = double(std::numeric_limits<std::uint16_t>::max()) / lato;
    return std::max(1.0, std::min(ingrandimento_massimo, possibile));
}

namespace {

// The magnification after one step, from the one the control allows now (scala) and the
// one it shows (mostrata): magnifying starts from the picture's own size.
double scala_dopo_zoom(double scala, double mostrata, double fattore, double possibile) {
    if (fattore > 1)
        return mostrata < 1 ? 1 : std::min(scala * fattore, possibile);
    return std::max(scala * fattore, 1.0);
}

} // namespace

void ingrandisci(platform::TImage& immagine, double fattore) {
    const QSize controllo = immagine.size();
    const int w = immagine.MaxWidth(), h = immagine.MaxHeight();
    const double scala = immagine.ScalaMassima();
    const platform::TPicture& figura = immagine.Picture();
    if (!figura.Vuota()) {
        const double mostrata = double(immagine.AreaFigura().width()) / figura.Width();
        immagine.ScalaMassima(scala_dopo_zoom(
            scala, mostrata, fattore, ingrandimento_possibile(figura.Width(), figura.Height())));
    }
    immagine.MaxWidth(massimo_dopo_zoom(w, controllo.width(), fattore));
    immagine.MaxHeight(massimo_dopo_zoom(h, controllo.height(), fattore));
    // A very long or tall picture can vanish before the bound is reached.
    if (!figura.Vuota() && immagine.AreaFigura().isEmpty()) {
        immagine.MaxWidth(w);
        immagine.MaxHeight(h);
        immagine.ScalaMassima(scala);
    }
    // A control that changed size painted its picture again, without the markers.
    if (immagine.size() != controllo)
        ridisegna_marcatori();
    scrivi_stato(testo_massimi(immagine));
}

} // namespace Scattro
