// Finding, storing, adding, removing and deleting the points of a plane.
#include "kurvex/nucleo.h"

#include "kurvex/piani.h"
#include "platform/numbers/numeri.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Scattro {

namespace {

// A value read off the picture for the status line, with at least 4 significant digits: 3
// decimals, more below 1 (0.000625 is 0.0006250); far below, in scientific form.
std::string valore_letto(double v, int w) {
    // Four significant digits need 3 - floor(log10|v|) decimals; for 1234 that gives 0, so the
    // floor of 3 decimals holds.
    constexpr int cifre = 4;
    int d = 3;
    // Zero and non-finite values keep 3 decimals, since log10 gives them no usable result; for
    // 0.000625, floor(log10) is -4, which gives 7 decimals.
    if (std::isfinite(v) && v != 0)
        d = std::max(d, cifre - 1 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    // More than 15 decimals means |v| below 1e-12, and then the scientific form replaces the fixed
    // one.
    if (d > 15)
        return platform::coefficiente(v, w, d);
    return platform::reale(v, w, d);
}

std::string riga_traccia(const Piano& q, std::uint16_t X, std::uint16_t Y, std::uint16_t px,
                         std::uint16_t pv) {
    using platform::intero;
    // Only the x-z plane's trace shows the click's Y and the marker's row.
    if (q.numero == piano_xz)
        return "X=" + intero(X, 4) + " Y=" + intero(Y, 4) + " xm=" + intero(px, 4) + " Ym" +
               intero(pv, 4);
    return "X=" + intero(px, 4) + " y=" + intero(X, 4);
}

// Traces each point from 1 to conta(). A point matches when its marker lies within 9 pixels of the
// click on both axes, and a later match overrides an earlier one. A point without a marker
// position is traced but never matches. The result is 0 when no point matches.
std::uint16_t cerca_punto(const Piano& q, std::uint16_t X, std::uint16_t Y) {
    std::uint16_t trovato = 0;
    for (int i = 1; i <= q.conta(); ++i) {
        std::int64_t px = 0, pv = 0;
        const bool definito = q.posizione(i, px, pv);
        aggiungi_traccia(riga_traccia(q, X, Y, pixel_16(px), pixel_16(pv)));
        if (definito && std::abs(X - int{pixel_16(px)}) < 10 &&
            std::abs(Y - int{pixel_16(pv)}) < 10)
            trovato = static_cast<std::uint16_t>(i);
    }
    // The values reported are the ones stored at the found index.
    if (trovato > 0)
        scrivi_stato("ho trovato il punto=" + platform::intero(trovato, 3) + " " + nome_asse_x +
                     "=" + valore_letto(q.ascisse[trovato], 6) + " " + q.nome + "=" +
                     valore_letto(q.valori[trovato], 6));
    return trovato;
}

void aggiungi_punto(const Piano& q, std::uint16_t X, std::uint16_t Y) {
    const std::string nome_piano = nome_asse_x + " " + q.nome;
    // Each refusal writes its reason on the status line and leaves the plane unchanged.
    if (q.punti >= max_punti_piano) {
        scrivi_stato("punto non aggiunto: il piano " + nome_piano + " ha già " +
                     std::to_string(max_punti_piano) + " punti");
        return;
    }
    const std::string motivo = motivo_inutilizzabile(q.numero);
    if (!motivo.empty()) {
        scrivi_stato("punto non aggiunto: " + motivo);
        return;
    }
    // Both conversions are tested before the count changes, so a click whose value overflows
    // stores nothing.
    if (!std::isfinite(pixel_in_x(X)) || !std::isfinite(q.valore_di_riga(Y))) {
        scrivi_stato("punto non aggiunto: i suoi valori superano i limiti dei numeri reali");
        return;
    }
    // The count is raised before memorizza_punto stores at index punti, so points occupy indices 1
    // to punti.
    ++q.punti;
    punti_non_salvati = true;
    memorizza_punto(X, Y, q.numero);
    marca_punto(X, Y, true);
}

// An index outside 1 to conta() does nothing. Later points move down one place: removing point 2
// of 4 moves 3 to 2 and 4 to 3, leaving 3.
void togli_punto(const Piano& q, std::uint16_t i) {
    const int n = q.conta();
    if (i < 1 || i > n)
        return;
    for (int k = i; k < n; ++k) {
        q.ascisse[k] = q.ascisse[k + 1];
        q.valori[k] = q.valori[k + 1];
    }
    q.punti = static_cast<std::uint16_t>(n - 1);
    punti_non_salvati = true;
}

// Acts only on a calibrated plane, and only on a point found under the click.
void elimina_punto(const Piano& q, std::uint16_t X, std::uint16_t Y) {
    if (!piano_calibrato(q.numero))
        return;
    const std::uint16_t i = cerca_punto(q, X, Y);
    if (i < 1)
        return;
    // A found point has a marker position; its marker goes with it.
    std::int64_t px = 0, pv = 0;
    // The marker position is read before removal, because togli_punto shifts the indices and i
    // would then name the next point.
    const bool marcato = q.posizione(i, px, pv);
    togli_punto(q, i);
    if (marcato)
        togli_marcatore(pixel_16(px), pixel_16(pv));
}

} // namespace

// Each wrapper hands one fixed plane to the shared routine.
std::uint16_t cerca_punto_xy(std::uint16_t X, std::uint16_t Y) {
    return cerca_punto(piano(piano_xy), X, Y);
}
std::uint16_t cerca_punto_xz(std::uint16_t X, std::uint16_t Y) {
    return cerca_punto(piano(piano_xz), X, Y);
}
std::uint16_t cerca_punto_xw(std::uint16_t X, std::uint16_t Y) {
    return cerca_punto(piano(piano_xw), X, Y);
}

// Stores at index punti, which the caller has already raised, then reports both values on the
// status line with at least 4 significant digits.
void memorizza_punto(std::uint16_t X, std::uint16_t Y, std::uint16_t numero) {
    const Piano q = piano(numero);
    const int k = q.punti;
    const double x = pixel_in_x(X);
    const double v = q.valore_di_riga(Y);
    q.ascisse[k] = x;
    q.valori[k] = v;
    using platform::intero;
    scrivi_stato(" x=" + intero(X, 4) + " y=" + intero(Y, 4) + " " +
                 "numero punti=" + intero(k, 3) + "  PUNTO:" + intero(k, 3) + " " + nome_asse_x +
                 "=" + valore_letto(x, 7) + " " + q.nome + "=" + valore_letto(v, 7));
}

void aggiungi_punto_xy(std::uint16_t X, std::uint16_t Y) {
    aggiungi_punto(piano(piano_xy), X, Y);
}
void aggiungi_punto_xz(std::uint16_t X, std::uint16_t Y) {
    aggiungi_punto(piano(piano_xz), X, Y);
}
void aggiungi_punto_xw(std::uint16_t X, std::uint16_t Y) {
    aggiungi_punto(piano(piano_xw), X, Y);
}

void togli_punto_xy(std::uint16_t i) {
    togli_punto(piano(piano_xy), i);
}
void togli_punto_xz(std::uint16_t i) {
    togli_punto(piano(piano_xz), i);
}
void togli_punto_xw(std::uint16_t i) {
    togli_punto(piano(piano_xw), i);
}

void elimina_punto_xy(std::uint16_t X, std::uint16_t Y) {
    elimina_punto(piano(piano_xy), X, Y);
}
void elimina_punto_xz(std::uint16_t X, std::uint16_t Y) {
    elimina_punto(piano(piano_xz), X, Y);
}
void elimina_punto_xw(std::uint16_t X, std::uint16_t Y) {
    elimina_punto(piano(piano_xw), X, Y);
}

} // namespace Scattro
