// Markers of points and calibration clicks over the picture, and the hidden trace.
#include "kurvex/nucleo.h"

#include "kurvex/piani.h"
#include "platform/numbers/numeri.h"
#include "platform/pictures/canvas.h"
#include "platform/rich_text/testo_ricco.h"

#include <cstdlib>

namespace Scattro {

namespace {

// The box of a marker at (X, Y) that its ellipse can touch, one pixel to spare: the
// ellipse's box is X - 16 .. X + 5 by Y - 9 .. Y + 9.
constexpr int marcatore_sinistra = 17, marcatore_destra = 5;
constexpr int marcatore_alto = 10, marcatore_basso = 9;

// The row lies within the limits of a plane whose calibration determines a mapping.
bool riga_nel_piano(std::uint16_t numero, int Y) {
    if (!piano_utilizzabile(numero))
        return false;
    const Piano q = piano(numero);
    const double v = q.valore_di_riga(static_cast<std::uint16_t>(Y));
    return q.valore_minimo <= v && v <= q.valore_massimo;
}

} // namespace

void disegna_marcatore(int X, int Y, bool mantieni_pennello, bool evidenzia) {
    platform::TCanvas* c = canvas_marcatori;
    if (!c)
        return;
    c->Pen.Width = 1;
    if (!mantieni_pennello)
        c->Brush.Color = platform::clWhite;
    if (modo_clic == modo_cancello) {
        // A marker drawn while deleting is white whatever its row: no colour test is needed.
        c->Brush.Color = platform::clWhite;
    } else if (evidenzia) {
        c->Brush.Color = platform::clYellow;
    } else {
        const int piani = piani_in_uso();
        if (riga_nel_piano(piano_xy, Y))
            c->Brush.Color = platform::clRed;
        if (piani >= 2 && riga_nel_piano(piano_xz, Y))
            c->Brush.Color = platform::clGreen;
        if (piani == 3 && riga_nel_piano(piano_xw, Y))
            c->Brush.Color = platform::clBlue;
    }
    c->Ellipse(X - 16, Y - 9, X + 5, Y + 9);
}

void marca_punto(int X, int Y, bool mantieni_pennello) {
    disegna_marcatore(X, Y, mantieni_pennello, false);
}

void marca_limite(int X, int Y) {
    disegna_marcatore(X, Y, true, true);
}

namespace {

// The click mode as it was, whatever happens in between.
struct ModoRipristinato {
    std::uint8_t modo = modo_clic;
    ~ModoRipristinato() { modo_clic = modo; }
};

template <class Scelta> void ridisegna(Scelta scelto) {
    // While deleting, markers are painted white: the stored points keep their colours here.
    const ModoRipristinato modo;
    if (modo_clic == modo_cancello)
        modo_clic = modo_inserisco;
    for (std::uint16_t p = piano_xy; p <= piano_xw; ++p) {
        // A calibration that maps no value to a pixel would stack every marker on one spot.
        if (!piano_utilizzabile(p))
            continue;
        const Piano q = piano(p);
        for (int i = 1; i <= q.conta(); ++i) {
            std::int64_t px = 0, pv = 0;
            // A point that cannot be mapped has no marker.
            if (q.posizione(i, px, pv) && scelto(pixel_16(px), pixel_16(pv)))
                marca_punto(pixel_16(px), pixel_16(pv), true);
        }
    }
}

} // namespace

void ridisegna_marcatori() {
    cancella_marcatori();
    ridisegna([](int, int) { return true; });
}

void togli_marcatore(int X, int Y) {
    cancella_marcatori(X - marcatore_sinistra, Y - marcatore_alto, X + marcatore_destra,
                       Y + marcatore_basso);
    // A marker at (x, y) meets that box when the two boxes overlap.
    constexpr int dx = marcatore_sinistra + marcatore_destra;
    constexpr int dy = marcatore_alto + marcatore_basso;
    ridisegna([X, Y](int x, int y) { return std::abs(x - X) <= dx && std::abs(y - Y) <= dy; });
}

void aggiungi_traccia(const std::string& riga) {
    if (traccia_diagnostica)
        traccia_diagnostica->Lines().Add(riga);
}

void scrivi_diagnostica() {
    platform::TRichEdit* t = traccia_diagnostica;
    if (!t)
        return;
    using platform::intero;
    using platform::reale;
    t->Lines().Clear();
    t->FontName("courier new");
    t->Lines().Add("x0=" + reale(pixel_minimo_x, 5, 0) + " xf=" + reale(pixel_massimo_x, 5, 0) +
                   " Y0=" + reale(pixel_minimo_y, 5, 0) + " YF=" + reale(pixel_massimo_y, 5, 0) +
                   " Z0=" + reale(pixel_minimo_z, 5, 0) + " zf=" + reale(pixel_massimo_z, 5, 0));
    t->Lines().Add("ord..x......Y......Xm.....Ym.....x2.....Z......");
    // A pixel is mapped again only from a value above 0; otherwise the one before stays.
    std::int64_t pixel[4] = {0, 0, 0, 0};
    auto mappa = [&pixel](int k, double v, std::int64_t (*f)(double)) {
        if (v > 0)
            pixel[k] = f(v);
        return intero(pixel[k], 7);
    };
    const Piano xy = piano(piano_xy);
    const Piano xz = piano(piano_xz);
    for (int i = 1; i <= xy.conta(); ++i) {
        std::string riga = (intero(i, 4) + "     ").substr(0, 5);
        riga += reale(xy.ascisse[i], 7, 3) + reale(xy.valori[i], 7, 3);
        riga += mappa(0, xy.ascisse[i], x_in_pixel) + mappa(1, xy.valori[i], y_in_pixel);
        riga += reale(xz.ascisse[i], 7, 3) + reale(xz.valori[i], 7, 3);
        riga += mappa(2, xz.ascisse[i], x_in_pixel) + mappa(3, xz.valori[i], z_in_pixel);
        t->Lines().Add(riga);
    }
}

} // namespace Scattro
