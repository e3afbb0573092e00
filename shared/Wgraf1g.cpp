#include "shared/Wgraf1g.h"

#include "platform/numbers/numeri.h"
#include "platform/pictures/canvas.h"
#include "platform/pictures/caratteri.h"
#include "platform/printing/printer.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g_vettoriali.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Wgraf1g {

Tfinestra_grafico finestra_grafico;
std::uint8_t coordinate_mondo = 0;
std::uint8_t modo_lunghezza = 0;
std::uint16_t larghezza_dispositivo = 0;
std::uint16_t altezza_dispositivo = 0;
double margine_x = 0;
double margine_y = 0;
double larghezza_carattere = 0;
double altezza_carattere = 0;
double ultimo_x = 0;
double ultimo_y = 0;
std::uint16_t penna_corrente = penna_blu;
std::uint8_t grafico_iniziato = 0;

std::uint16_t numero_entita = 0;
Timpostazioni_plotter impostazioni_plotter;
int velocita_plotter = 10;
int ultima_penna_plotter = 0;
std::array<std::uint8_t, 8> penne_plotter{};
std::function<void(const std::string&)> porta_plotter;

platform::TCanvas* canvas_schermo = nullptr;
double margine_y_schermo = 0;
int righe_schermo = 0;

namespace {

// The font of a chart's texts; on the screen also its size.
constexpr const char* carattere_testi = "times new roman";
constexpr int punti_testi_schermo = 12;

bool su_schermo() { return WGEN::dispositivo == WGEN::dispositivo_schermo; }
bool su_stampante() { return WGEN::dispositivo == WGEN::dispositivo_stampante; }

// The printer's canvas only while a document is open: outside one nothing is drawn.
platform::TCanvas* canvas_stampante()
{
    platform::TPrinter& p = platform::Printer();
    return p.Printing() ? &p.Canvas() : nullptr;
}

// The canvas of the current device, or null when nothing is to be drawn on it
// (no canvas, no open document, or a vector device).
platform::TCanvas* canvas_attuale()
{
    if (su_schermo())
        return canvas_schermo;
    if (su_stampante())
        return canvas_stampante();
    return nullptr; // the vector devices write through their own arms
}

// Positions far outside the drawing are held this many device units beyond it, so that
// the truncation to int is always defined.
constexpr double fuori_disegno = 1e6;

double limita(double v, double estensione)
{
    if (v > estensione + fuori_disegno)
        return estensione + fuori_disegno;
    if (v < -fuori_disegno)
        return -fuori_disegno;
    return v;
}

// Truncation toward zero of a device x or y (infinities are held by limita).
int tx(double v) { return static_cast<int>(limita(v, larghezza_dispositivo)); }
int ty(double v) { return static_cast<int>(limita(v, altezza_dispositivo)); }

bool definiti(double a, double b) { return !std::isnan(a) && !std::isnan(b); }

void ultimo_punto(double x, double y)
{
    ultimo_x = x;
    ultimo_y = y;
}

// Pen table; false for an index that keeps the current colour.
bool colore_penna(std::uint16_t indice, platform::TColor& colore)
{
    switch (indice) {
    case penna_nera: colore = platform::clBlack; return true;
    case penna_blu: colore = platform::clBlue; return true;
    case penna_verde: colore = platform::clGreen; return true;
    case penna_azzurra: colore = platform::clAqua; return true;
    case penna_rossa: colore = platform::clRed; return true;
    case penna_fucsia: colore = platform::clFuchsia; return true;
    case penna_marrone: colore = platform::clMaroon; return true;
    case penna_grigia: colore = platform::clGray; return true;
    case penna_oliva: colore = platform::clOlive; return true;
    default: return false;
    }
}

// The text that scrivi_testo writes: without a "#" in front, with a blank in front.
void come_scritto(Tstringa& testo)
{
    if (!testo.empty() && testo[0] == '#')
        testo.erase(0, 1);
    testo.insert(0, " ");
}

void segno_cerchio(double x, double y, double sx) { cerchio(x, y, sx); }

void segno_quadrato(double x, double y, double sx, double sy)
{
    rettangolo(x - sx / 2, y - sy / 2, x + sx / 2, y + sy / 2);
}

void segno_ics(double x, double y, double s)
{
    linea(x - 0.2 * s, y - 0.4 * s, x + 0.2 * s, y + 0.4 * s);
    linea(x - 0.2 * s, y + 0.4 * s, x + 0.2 * s, y - 0.4 * s);
}

void segno_asterisco(double x, double y, double s)
{
    linea(x - 1.2 * s, y - 0.65 * s, x + 1.2 * s, y + 0.65 * s);
    linea(x - 1.2 * s, y + 0.65 * s, x + 1.2 * s, y - 0.65 * s);
    linea(x, y + 0.65 * s, x, y - 0.65 * s);
    linea(x - 1.2 * s, y, x + 1.2 * s, y);
}

void segno_triangolo(double x, double y, double s)
{
    linea(x - 0.2 * s, y - s / 2, x + 0.2 * s, y - s / 2);
    linea(x + 0.2 * s, y - s / 2, x, y + s / 2);
    linea(x, y + s / 2, x - 0.2 * s, y - s / 2);
}

} // namespace

void inizializza_wgraf1g()
{
    WGEN::carta_hpgl = carta_a4;
    finestra_grafico = Tfinestra_grafico{};
    coordinate_mondo = 0;
    modo_lunghezza = 0;
    larghezza_dispositivo = 0;
    altezza_dispositivo = 0;
    righe_schermo = 0;
    margine_x = 0;
    margine_y = 0;
    larghezza_carattere = 0;
    altezza_carattere = 0;
    ultimo_x = 0;
    ultimo_y = 0;
    penna_corrente = penna_blu;
    grafico_iniziato = 0;
    numero_entita = 0;
    impostazioni_plotter = Timpostazioni_plotter{};
    velocita_plotter = 10;
    ultima_penna_plotter = 0;
    penne_plotter.fill(0);
}

double mappa_x(double x)
{
    const Tfinestra_grafico& f = finestra_grafico;
    // Positions on the plotter carry its sheet's offset; lengths do not.
    if (coordinate_mondo == 1 && modo_lunghezza == 0)
        return (x - f.xmin) * f.scala_x + f.origine_x + scostamento_x();
    if (coordinate_mondo == 1 && modo_lunghezza == 1)
        return x * f.scala_x;
    if (modo_lunghezza == 0)
        return x + scostamento_x();
    return x;
}

double mappa_y(double y)
{
    const Tfinestra_grafico& f = finestra_grafico;
    double r = y;
    if (coordinate_mondo == 1 && modo_lunghezza == 0)
        r = (y - f.ymin) * f.scala_y + f.origine_y + scostamento_y();
    else if (coordinate_mondo == 1 && modo_lunghezza == 1)
        r = y * f.scala_y;
    else if (modo_lunghezza == 0)
        r = y + scostamento_y();
    // The canvas's rows grow downward; on the printer each operation flips instead.
    if (su_schermo())
        r = altezza_dispositivo - r;
    return r;
}

int altezza_testo_schermo()
{
    platform::TFont f = canvas_schermo ? canvas_schermo->Font : platform::TFont{};
    f.Name = carattere_testi;
    f.Size = punti_testi_schermo;
    return QFontMetrics(platform::qfont(f)).height();
}

void inizio_grafico()
{
    coordinate_mondo = 0;
    if (su_schermo()) {
        larghezza_dispositivo = static_cast<std::uint16_t>(
            WGEN::larghezza_grafico > 10 ? WGEN::larghezza_grafico - 10 : 0);
        int alto = WGEN::altezza_grafico > 80 ? WGEN::altezza_grafico - 80 : 0;
        // Device y 0 is the bottom row of the drawing; a text written there hangs below
        // it, and still stays above the window's buttons, a row clear of them.
        if (righe_schermo > 0)
            alto = std::min(alto, std::max(righe_schermo - altezza_testo_schermo() - 1, 0));
        altezza_dispositivo = static_cast<std::uint16_t>(alto);
        margine_x = 0;
        margine_y = margine_y_schermo;
        larghezza_carattere = 6;
        altezza_carattere = 6;
        if (canvas_schermo)
            canvas_schermo->Font.Size = 8;
    } else if (su_stampante()) {
        platform::TPrinter& p = platform::Printer();
        larghezza_dispositivo = static_cast<std::uint16_t>(platform::frazione(p.PageWidth(), 0.9));
        altezza_dispositivo = static_cast<std::uint16_t>(platform::frazione(p.PageHeight(), 0.9));
        margine_x = larghezza_dispositivo * 0.1;
        margine_y = larghezza_dispositivo * 0.1;
        larghezza_carattere = larghezza_dispositivo / 100.0;
        altezza_carattere = altezza_dispositivo / 80.0;
        if (platform::TCanvas* c = canvas_stampante())
            c->Font.Size = 10;
    } else if (su_vettoriale()) {
        inizio_vettoriale();
    }
    grafico_iniziato = 1;
}

void fine_grafico()
{
    if (su_vettoriale())
        fine_vettoriale();
    margine_x = larghezza_dispositivo * 0.2;
    margine_y = altezza_dispositivo * 0.2;
}

void cornice()
{
    coordinate_mondo = 0;
    if (su_stampante()) {
        if (platform::TCanvas* c = canvas_stampante())
            c->Rectangle(1, 1, larghezza_dispositivo - 1, altezza_dispositivo);
    }
}

void imposta_finestra(double xmin, double xmax, double ymin, double ymax)
{
    Tfinestra_grafico& f = finestra_grafico;
    f.larghezza_area = larghezza_dispositivo - f.origine_x;
    f.altezza_area = altezza_dispositivo - f.origine_y;
    f.xmin = xmin;
    f.xmax = xmax;
    f.ymin = ymin;
    f.ymax = ymax;
    f.scala_x = f.larghezza_area / (xmax - xmin);
    f.scala_y = f.altezza_area / (ymax - ymin);
}

void imposta_penna(std::uint16_t indice)
{
    penna_corrente = indice;
    if (su_vettoriale()) {
        penna_vettoriale(indice);
        return;
    }
    platform::TColor colore = platform::clBlack;
    if (!colore_penna(indice, colore))
        return;
    if (platform::TCanvas* c = canvas_attuale()) {
        c->Pen.Color = colore;
        c->Font.Color = colore;
    }
}

void sposta(double x, double y)
{
    modo_lunghezza = 0;
    const double X = mappa_x(x);
    const double Y = mappa_y(y);
    ultimo_punto(X, Y);
    if (su_vettoriale()) {
        sposta_vettoriale(X, Y);
        return;
    }
    platform::TCanvas* c = canvas_attuale();
    if (!c || !definiti(X, Y))
        return;
    if (su_schermo())
        c->MoveTo(tx(X), ty(Y));
    else
        c->MoveTo(tx(X), ty(altezza_dispositivo - Y));
}

void traccia(double x, double y)
{
    modo_lunghezza = 0;
    const double X = mappa_x(x);
    const double Y = mappa_y(y);
    // The vector devices draw their line from the previous ultimo_x, ultimo_y. From a
    // position that was not a number no line is drawn: the pen only moves.
    const bool da_punto = definiti(ultimo_x, ultimo_y);
    const double x1 = ultimo_x;
    const double y1 = ultimo_y;
    ultimo_punto(X, Y);
    if (su_vettoriale()) {
        traccia_vettoriale(x1, y1, X, Y);
        return;
    }
    platform::TCanvas* c = canvas_attuale();
    if (!c || !definiti(X, Y))
        return;
    const int cx = tx(X);
    const int cy = su_schermo() ? ty(Y) : altezza_dispositivo - ty(Y);
    if (da_punto)
        c->LineTo(cx, cy);
    else
        c->MoveTo(cx, cy);
}

void linea(double x1, double y1, double x2, double y2)
{
    sposta(x1, y1);
    traccia(x2, y2);
}

void rettangolo(double x1, double y1, double x2, double y2)
{
    sposta(x1, y1);
    traccia(x2, y1);
    traccia(x2, y2);
    traccia(x1, y2);
    traccia(x1, y1);
}

void cerchio(double x, double y, double r)
{
    modo_lunghezza = 1;
    const double R = mappa_x(r);
    modo_lunghezza = 0;
    const double X = mappa_x(x);
    const double Y = mappa_y(y);
    if (su_schermo()) {
        // The bounds come from the graph window's size, not from the device's.
        if (!(X >= 10 && X <= WGEN::larghezza_grafico && Y >= 0 &&
              Y <= static_cast<int>(WGEN::altezza_grafico) - 50))
            return;
        if (canvas_schermo && !std::isnan(R))
            canvas_schermo->Ellipse(tx(X - R), ty(Y + R), tx(X + R), ty(Y - R));
        ultimo_punto(X, Y);
    } else if (su_stampante()) {
        platform::TCanvas* c = canvas_stampante();
        if (c && definiti(X, Y) && !std::isnan(R)) {
            const double Yc = altezza_dispositivo - Y;
            c->Ellipse(tx(X - R), ty(Yc - R), tx(X + R), ty(Yc + R));
        }
        ultimo_punto(X, Y);
    } else if (su_vettoriale()) {
        cerchio_vettoriale(X, Y, R);
        ultimo_punto(X, Y);
    }
}

void simbolo(int tipo, double x, double y)
{
    sposta(x, y);
    const Tfinestra_grafico& f = finestra_grafico;
    const double sx = (f.xmax - f.xmin) / 125;
    const double sy = (f.ymax - f.ymin) / 70;
    switch (tipo) {
    case simbolo_cerchio: segno_cerchio(x, y, sx); break;
    case simbolo_quadrato: segno_quadrato(x, y, sx, sy); break;
    case simbolo_ics: segno_ics(x, y, sy); break;
    case simbolo_asterisco: segno_asterisco(x, y, 0.8 * sy); break;
    case simbolo_triangolo: segno_triangolo(x, y, sy); break;
    default:
        if (tipo > 10)
            scrivi_testo(std::to_string(tipo - 10), x, y);
        break;
    }
}

void scrivi_testo(Tstringa testo, double x, double y)
{
    come_scritto(testo);
    // coordinate_testo: the mapped position.
    const double X = mappa_x(x);
    const double Y = mappa_y(y);
    if (su_vettoriale()) {
        // The mapped position, as on the screen: a text in world units (a point's number)
        // lands at its point.
        testo_vettoriale(testo, X, Y);
        return;
    }
    platform::TCanvas* c = canvas_attuale();
    if (!c || !definiti(X, Y))
        return;
    c->Font.Name = carattere_testi;
    if (su_schermo()) {
        c->Font.Size = punti_testi_schermo;
        c->TextOut(tx(X), ty(Y), testo);
    } else {
        c->TextOut(tx(X), altezza_dispositivo - ty(Y), testo);
    }
}

namespace {

// A measure of testo as it is written on the current device's canvas, in the font that
// scrivi_testo sets; in character cells without a canvas.
template <class C, class M> double misura_testo(Tstringa testo, C&& in_celle, M&& misura)
{
    come_scritto(testo);
    platform::TCanvas* c = canvas_attuale();
    if (!c)
        return in_celle(testo);
    const platform::TFont prima = c->Font;
    c->Font.Name = carattere_testi;
    if (su_schermo())
        c->Font.Size = punti_testi_schermo;
    const int m = misura(*c, testo);
    c->Font = prima;
    return m;
}

} // namespace

double larghezza_testo(Tstringa testo)
{
    return misura_testo(
        testo, [](const Tstringa& t) { return static_cast<double>(WGEN::numero_caratteri(t)) * larghezza_carattere; },
        [](platform::TCanvas& c, const Tstringa& t) { return c.TextWidth(t); });
}

double altezza_testo(Tstringa testo)
{
    return misura_testo(
        testo, [](const Tstringa&) { return altezza_carattere; },
        [](platform::TCanvas& c, const Tstringa& t) { return c.TextHeight(t); });
}

} // namespace Wgraf1g
