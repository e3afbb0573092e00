#include "kurvex/ingrandimento.h"

#include "kurvex/nucleo.h"
#include "platform/immagine.h"
#include "platform/numeri.h"

#include <cmath>

namespace Scattro {

namespace {

// A pixel p of a side that started at da with length lato_da, on the side that starts at
// a with length lato_a.
double riscala(double p, int da, int lato_da, int a, int lato_a) {
    if (p == 0)
        return 0;
    const double v = a + (p + 0.5 - da) * lato_a / lato_da - 0.5;
    const double r = std::round(v);
    return r == 0 ? 1 : r; // 0 would read as "not set"
}

// The click mode as it was, whatever happens in between.
struct ModoRipristinato {
    std::uint8_t modo = modo_clic;
    ~ModoRipristinato() { modo_clic = modo; }
};

} // namespace

void riscala_calibrazione(const QRect& prima, const QRect& dopo) {
    if (prima.isEmpty() || dopo.isEmpty() || prima == dopo)
        return;
    const auto colonna = [&](double& p) {
        p = riscala(p, prima.left(), prima.width(), dopo.left(), dopo.width());
    };
    const auto riga = [&](double& p) {
        p = riscala(p, prima.top(), prima.height(), dopo.top(), dopo.height());
    };
    colonna(pixel_minimo_x);
    colonna(pixel_massimo_x);
    for (double* p : {&pixel_minimo_y, &pixel_massimo_y, &pixel_minimo_z, &pixel_massimo_z,
                      &pixel_minimo_w, &pixel_massimo_w})
        riga(*p);
}

std::string testo_massimi(const platform::TImage& immagine) {
    return " Xmax=" + platform::intero(immagine.MaxWidth(), 4) +
           "  Ymax=" + platform::intero(immagine.MaxHeight(), 4);
}

void ingrandisci(platform::TImage& immagine, double fattore) {
    const QRect prima = immagine.AreaFigura();
    const QSize controllo = immagine.size();
    immagine.MaxWidth(platform::frazione(immagine.MaxWidth(), fattore));
    immagine.MaxHeight(platform::frazione(immagine.MaxHeight(), fattore));
    riscala_calibrazione(prima, immagine.AreaFigura());
    // A control that changed size painted its picture again, without the markers. While
    // deleting, markers are painted white: the stored points keep their colours here.
    if (immagine.size() != controllo) {
        const ModoRipristinato modo;
        if (modo_clic == modo_cancello)
            modo_clic = modo_inserisco;
        ridisegna_marcatori();
    }
    scrivi_stato(testo_massimi(immagine));
}

} // namespace Scattro
