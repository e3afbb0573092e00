/*
 * Decides whether each plane's points admit a polynomial or power-law fit, runs that fit into
 * shared result variables, and draws the graph window's chart from them. motivo_senza_curva is the
 * single gate: interpolazione_definita and interpola_piano consult it before fitting, and
 * disegna_grafico uses it to choose between a red curve and a one-line reason. interpola_piano
 * writes coefficienti and forma_curva, or costante_a and costante_b, and curva_polinomio and
 * curva_potenza read them back as Wgraf2g evaluates the curve across the x range.
 * mostra_grafico_piano selects the plane's drawing procedure, sets the screen device and shows the
 * graph window, which then calls that procedure to paint.
 */
#include "kurvex/grafici.h"

#include "kurvex/nucleo.h"
#include "kurvex/piani.h"
#include "kurvex/varianti.h"
#include "platform/errors/errori.h"
#include "platform/pictures/canvas.h"
#include "platform/printing/printer.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "shared/matem2.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Scattro {

std::array<double, grado_massimo + 1> coefficienti{};
// Set by disegna_grafico before each fit; curva_polinomio clamps it to grado_massimo.
std::uint16_t grado_valutazione = 0;
double costante_a = 0;
double costante_b = 0;

namespace {

// The last polynomial fit in the centred form it was solved in; curva_polinomio evaluates
// it while coefficienti hold its coefficients.
matem2::Polinomio_centrato forma_curva;

// Distinct x among the plane's points, counted up to `basta`.
int ascisse_distinte(const Piano& q, int basta) {
    // Example: x = 1, 1, 2 with basta 2 gives 2, because the second 1 matches the first and is not
    // counted.
    int distinte = 0;
    // Indices run 1..punti. The loop stops once basta distinct values are found, so a caller only
    // pays for the count it needs.
    for (int i = 1; i <= q.punti && distinte < basta; ++i) {
        bool nuova = true;
        for (int k = 1; k < i && nuova; ++k)
            nuova = q.ascisse[k] != q.ascisse[i];
        distinte += nuova;
    }
    return distinte;
}

bool punti_finiti(const Piano& q) {
    for (int i = 1; i <= q.punti; ++i)
        if (!std::isfinite(q.ascisse[i]) || !std::isfinite(q.valori[i]))
            return false;
    return true;
}

bool punti_positivi(const Piano& q) {
    // Written as !(v > 0) so that a NaN fails along with zero and negative values.
    for (int i = 1; i <= q.punti; ++i)
        if (!(q.ascisse[i] > 0) || !(q.valori[i] > 0))
            return false;
    return true;
}

// One line at the top of the chart, right of the vertical axis and clear of its name (at
// most 10 characters), in black (the curve would be red, the title is olive), in device
// units on the screen and on the printer.
void scrivi_motivo(const std::string& motivo) {
    namespace G = Wgraf1g;
    // World coordinates are switched off so the position below is read in device units. They are
    // restored afterwards so the rest of the chart still draws in world units.
    const std::uint16_t coordinate = G::coordinate_mondo;
    G::coordinate_mondo = 0;
    if (WGEN::dispositivo == WGEN::dispositivo_schermo) {
        if (G::canvas_schermo)
            G::canvas_schermo->Font.Color = platform::clBlack;
    } else if (WGEN::dispositivo == WGEN::dispositivo_stampante) {
        platform::TCanvas& c = platform::Printer().Canvas();
        c.Font.Size = 14;
        c.Font.Color = platform::clBlack;
    }
    // The x is truncated to a whole device unit: the chart origin plus four character widths.
    G::scrivi_testo(motivo, std::trunc(G::finestra_grafico.origine_x + 4 * G::larghezza_carattere),
                    G::altezza_dispositivo);
    G::coordinate_mondo = coordinate;
}

void disegna_grafico(std::uint16_t numero) {
    const Piano q = piano(numero);
    Wgraf1g::inizio_grafico();
    // This happens before grado_valutazione copies the degree below, so curva_polinomio evaluates
    // degree 4 for such a plane.
    if (q.grado == 0)
        q.grado = 4;
    if (Grafgen::Form8)
        Grafgen::Form8->Caption("funzione " + nome_asse_x + " " + q.nome);
    Wgraf2g::righe_extra = 0;
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::prepara_grafico(nome_asse_x, q.nome, Wgraf1g::penna_blu, valore_minimo_x,
                             q.valore_minimo, valore_massimo_x, q.valore_massimo);
    // The stored points are drawn as blue circles before any curve, so a failed fit still shows
    // them.
    Wgraf2g::traccia_punti(q.conta(), q.ascisse, q.valori, false, true, Wgraf1g::simbolo_cerchio,
                           Wgraf1g::penna_blu);
    // Set before the fit so the curve is evaluated at exactly the degree that is fitted.
    grado_valutazione = q.grado;
    // A fit that cannot be made leaves the chart without a curve, and one line says why.
    std::string motivo = motivo_senza_curva(numero, q.interpolazione);
    if (motivo.empty()) {
        // Any kind that passed motivo_senza_curva is either POL or POT, so a false pol means the
        // power law.
        const bool pol = q.interpolazione == interpolazione_pol;
        // interpola_piano repeats the check and can still fail in floating point; that failure
        // gets its own reason in the else branch.
        if (interpola_piano(numero, q.interpolazione))
            Wgraf2g::traccia_funzione(pol ? curva_polinomio : curva_potenza, Wgraf1g::penna_rossa,
                                      valore_minimo_x, valore_massimo_x);
        else
            motivo = "nessuna curva: i punti non determinano la curva nei numeri del calcolo";
    }
    if (!motivo.empty())
        scrivi_motivo(motivo);
    Wgraf2g::titolo_grafico(nome_immagine);
}

} // namespace

// Uses the centred form while forma_curva still matches coefficienti up to degree g. Otherwise it
// uses the plain power sum: with coefficients 1, 2, 3 and g = 2, x = 2 gives 1 + 2·2 + 3·4 = 17.
double curva_polinomio(double x) {
    double somma = 0;
    const int g = std::min<int>(grado_valutazione, grado_massimo);
    if (forma_curva.ha_coefficienti(coefficienti.data(), g))
        return forma_curva.valuta(x);
    for (int k = 0; k <= g; ++k)
        somma = WGEN::potenza_intera(k, x) * coefficienti[static_cast<std::size_t>(k)] + somma;
    return somma;
}

double curva_potenza(double x) {
    return costante_a * WGEN::potenza(x, costante_b);
}

// The checks run in a fixed order, and the first one that fails gives the message. For example, a
// POL plane of degree 4 whose x are 1, 2, 3 yields "il grado 4 chiede almeno 5 valori diversi di
// …, i punti ne hanno 3".
std::string motivo_senza_curva(std::uint16_t numero, std::uint16_t tipo) {
    const std::string no = "nessuna curva: ";
    if (!piano_esistente(numero))
        return no + "il piano " + std::to_string(numero) + " non esiste";
    const Piano q = piano(numero);
    const std::string piano_xv = nome_asse_x + " " + q.nome;
    if (q.punti < 1)
        return no + "il piano " + piano_xv + " non ha punti";
    if (q.punti > max_punti_piano)
        return no + "il piano " + piano_xv + " ha più di " + std::to_string(max_punti_piano) +
               " punti";
    if (!punti_finiti(q))
        return no + "un punto del piano " + piano_xv + " non ha valori numerici";
    if (tipo == interpolazione_pol) {
        if (q.grado > grado_massimo)
            return no + "il grado " + std::to_string(q.grado) + " supera " +
                   std::to_string(grado_massimo) + ", il più alto che si interpola";
        // Counting stops at grado + 1, which is all the test below needs.
        const int distinte = ascisse_distinte(q, q.grado + 1);
        if (distinte < q.grado + 1)
            return no + "il grado " + std::to_string(q.grado) + " chiede almeno " +
                   std::to_string(q.grado + 1) + " valori diversi di " + nome_asse_x +
                   ", i punti ne hanno " + std::to_string(distinte);
        return {};
    }
    if (tipo == interpolazione_pot) {
        if (!punti_positivi(q))
            return no + "la potenza (POT) chiede " + nome_asse_x + " e " + q.nome +
                   " maggiori di zero in ogni punto";
        if (ascisse_distinte(q, 2) < 2)
            return no + "la potenza (POT) chiede almeno 2 valori diversi di " + nome_asse_x;
        return {};
    }
    // Any kind other than POL or POT ends here, after the checks on the points themselves.
    return no + "il tipo di interpolazione " + std::to_string(tipo) + " non è né POL né POT";
}

bool interpolazione_definita(std::uint16_t numero, std::uint16_t tipo) {
    return motivo_senza_curva(numero, tipo).empty();
}

// It reruns the full check itself, so callers do not need to call interpolazione_definita first.
bool interpola_piano(std::uint16_t numero, std::uint16_t tipo) {
    if (!interpolazione_definita(numero, tipo))
        return false;
    const Piano q = piano(numero);
    try {
        if (tipo == interpolazione_pol) {
            Tvettore_sistema c;
            // The solver also stores its centred form in forma_curva, which curva_polinomio
            // prefers while it matches coefficienti.
            matem2::regressione_polinomio_centrata(q.ascisse, q.valori, q.grado, q.punti, c,
                                                   forma_curva);
            for (int k = 0; k <= q.grado; ++k)
                coefficienti[static_cast<std::size_t>(k)] = c[k + 1];
        } else {
            double a = 0, b = 0;
            // Results go into locals first, so a throw leaves the previous costante_a and
            // costante_b in place.
            matem2::regressione_potenza(q.ascisse, q.valori, q.punti, a, b);
            costante_a = a;
            costante_b = b;
        }
    } catch (const platform::Errore&) {
        // Points that still do not determine the curve in floating point.
        return false;
    }
    return true;
}

void disegna_grafico_xy() {
    disegna_grafico(piano_xy);
}
void disegna_grafico_xz() {
    disegna_grafico(piano_xz);
}
void disegna_grafico_xw() {
    disegna_grafico(piano_xw);
}

// Returns without showing anything when the plane is out of range, the graph window is absent, or
// a calibration pixel or the points are missing.
void mostra_grafico_piano(std::uint16_t numero) {
    if (!piano_esistente(numero) || !Grafgen::Form8)
        return;
    const Piano q = piano(numero);
    // Only exact zeros count as unset, the value azzera_punti leaves behind.
    if (q.pixel_minimo == 0.0 || q.pixel_massimo == 0.0 || pixel_minimo_x == 0.0 ||
        pixel_massimo_x == 0.0 || q.punti == 0)
        return;
    static constexpr Tprocedura_disegno procedure[] = {disegna_grafico_xy, disegna_grafico_xz,
                                                       disegna_grafico_xw};
    // The screen is selected before the window paints, so a previous print does not redirect the
    // drawing.
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    // Indexed from piano_xy, in the order xy, xz, xw.
    Grafgen::procedura_disegno = procedure[numero - piano_xy];
    // A print names its file at once, over the graph window.
    Grafgen::avviso_stampa = avvisa_file_stampa;
    Grafgen::Form8->visualizza();
}

} // namespace Scattro
