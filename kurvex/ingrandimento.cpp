#include "kurvex/ingrandimento.h"

#include "kurvex/nucleo.h"
#include "platform/immagine.h"
#include "platform/numeri.h"

namespace Scattro {

namespace {

// The click mode as it was, whatever happens in between.
struct ModoRipristinato {
    std::uint8_t modo = modo_clic;
    ~ModoRipristinato() { modo_clic = modo; }
};

} // namespace

std::string testo_massimi(const platform::TImage& immagine) {
    return " Xmax=" + platform::intero(immagine.MaxWidth(), 4) +
           "  Ymax=" + platform::intero(immagine.MaxHeight(), 4);
}

void ingrandisci(platform::TImage& immagine, double fattore) {
    const QSize controllo = immagine.size();
    immagine.MaxWidth(platform::frazione(immagine.MaxWidth(), fattore));
    immagine.MaxHeight(platform::frazione(immagine.MaxHeight(), fattore));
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
