#include "kurvex/ingrandimento.h"

#include "kurvex/nucleo.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/immagine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Scattro {

namespace {

int spazio_w = 0, spazio_h = 0;

// The start-up gave the picture a room.
bool spazio_fissato() {
    return spazio_w > 0 && spazio_h > 0;
}

// The room of a side at a magnification: the side itself, massimo_minimo_zoom at least (a
// maximum of 0 would bound nothing).
int spazio(int l, double m) {
    const double v = std::floor(l * m);
    return v < massimo_minimo_zoom               ? massimo_minimo_zoom
           : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(v);
}

// The magnification the control shows: the one a zoom step set, while the control's room
// is still the one that step gave it; else what the room lets through, the side that it
// bounds deciding.
double ingrandimento_mostrato(const platform::TImage& immagine) {
    const platform::TPicture& figura = immagine.Picture();
    const double scala = immagine.ScalaMassima();
    if (immagine.MaxWidth() == spazio(figura.Width(), scala) &&
        immagine.MaxHeight() == spazio(figura.Height(), scala))
        return scala;
    const QRect a = immagine.AreaFigura();
    return std::min(double(a.width()) / figura.Width(), double(a.height()) / figura.Height());
}

} // namespace

void fissa_spazio_figura(platform::TImage& immagine, int larghezza, int altezza) {
    spazio_w = larghezza;
    spazio_h = altezza;
    immagine.MaxWidth(larghezza);
    immagine.MaxHeight(altezza);
}

void adatta_nuova_figura(platform::TImage& immagine) {
    immagine.ScalaMassima(1);
    immagine.MaxWidth(spazio_w);
    immagine.MaxHeight(spazio_h);
}

std::string testo_massimi(const platform::TImage& immagine) {
    return " Xmax=" + platform::intero(immagine.MaxWidth(), 4) +
           "  Ymax=" + platform::intero(immagine.MaxHeight(), 4);
}

std::string testo_zoom(const platform::TImage& immagine) {
    std::string t = testo_massimi(immagine);
    if (!immagine.Picture().Vuota() && !immagine.AreaFigura().isEmpty()) {
        const double p = 100 * ingrandimento_mostrato(immagine);
        const int decimali =
            p >= 10 || !(p > 0) ? 0 : std::min(9, 1 - static_cast<int>(std::floor(std::log10(p))));
        t += "  ingrandimento " + platform::reale(p, 0, decimali) + "%";
    }
    return t;
}

namespace {

// A maximum after one step without a picture: times fattore, truncated. Growing adds at
// least one pixel; shrinking stops at massimo_minimo_zoom and never grows a maximum
// already below it. A maximum of 0 bounds nothing: growing keeps it, shrinking starts from
// the control's size.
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

// The largest magnification of a picture of that size: ingrandimento_massimo, less for a
// picture so large that its magnified side would pass the 65535 pixels a click position
// holds; never below its own size.
double ingrandimento_possibile(int larghezza, int altezza) {
    const int lato_lungo = std::max({larghezza, altezza, 1});
    const double possibile = double(std::numeric_limits<std::uint16_t>::max()) / lato_lungo;
    return std::max(1.0, std::min(ingrandimento_massimo, possibile));
}

// The magnification of a picture of that size at its fit, as a new picture starts: the
// whole picture in the room of the start-up, at its own size at most.
double ingrandimento_adattato(int larghezza, int altezza) {
    const double w = std::max(larghezza, 1), h = std::max(altezza, 1);
    if (!spazio_fissato())
        return std::min(1.0, massimo_minimo_zoom / std::max(w, h));
    return std::min({1.0, spazio_w / w, spazio_h / h});
}

// The magnification shown after one step from the one shown now: times fattore, stopping
// at the picture's own size on the way through it, and held within the limits: up to
// possibile, down to adattato, the picture's fit (a picture shown smaller already is not
// shrunk). At a limit it stays as it is.
double ingrandimento_dopo_zoom(double mostrato, double fattore, double possibile, double adattato) {
    const double m = mostrato * fattore;
    if (fattore > 1) {
        if (mostrato < 1)
            return std::min(m, 1.0);
        return std::max(mostrato, std::min(m, possibile));
    }
    if (mostrato > 1)
        return std::max(m, 1.0);
    return std::min(mostrato, std::max(m, adattato));
}

} // namespace

void ingrandisci(platform::TImage& immagine, double fattore) {
    const QSize controllo = immagine.size();
    const platform::TPicture& figura = immagine.Picture();
    if (figura.Vuota() || immagine.AreaFigura().isEmpty()) {
        immagine.MaxWidth(massimo_dopo_zoom(immagine.MaxWidth(), controllo.width(), fattore));
        immagine.MaxHeight(massimo_dopo_zoom(immagine.MaxHeight(), controllo.height(), fattore));
    } else {
        const int w = immagine.MaxWidth(), h = immagine.MaxHeight();
        const double scala = immagine.ScalaMassima();
        const double prima = ingrandimento_mostrato(immagine);
        const double adattato = ingrandimento_adattato(figura.Width(), figura.Height());
        const double dopo = ingrandimento_dopo_zoom(
            prima, fattore, ingrandimento_possibile(figura.Width(), figura.Height()), adattato);
        if (dopo != prima) {
            if (dopo <= adattato && spazio_fissato()) {
                adatta_nuova_figura(immagine);
            } else {
                immagine.ScalaMassima(dopo);
                immagine.MaxWidth(spazio(figura.Width(), dopo));
                immagine.MaxHeight(spazio(figura.Height(), dopo));
            }
            // A very long or tall picture can vanish before the bound is reached.
            if (immagine.AreaFigura().isEmpty()) {
                immagine.ScalaMassima(scala);
                immagine.MaxWidth(w);
                immagine.MaxHeight(h);
            }
        }
    }
    // A control that changed size painted its picture again, without the markers.
    if (immagine.size() != controllo)
        ridisegna_marcatori();
    scrivi_stato(testo_zoom(immagine));
}

} // namespace Scattro
