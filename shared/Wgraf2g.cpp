#include "shared/Wgraf2g.h"

#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/pictures/canvas.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace Wgraf2g {

using Wgraf1g::finestra_grafico;

std::uint8_t colonne_etichette = 0;
std::uint8_t righe_extra = 0;
std::uint16_t righe_sotto = 4;
std::uint16_t caratteri_etichetta = 9;
std::uint16_t intervalli_campionamento = 199;

double unita_tacca = 0;
double unita_freccia = 0;
double larghezza_etichetta = 0;
double rientro_etichette_y = 0;
double quota_asse_x = 0;
double ascissa_asse_y = 0;
int passo_etichette_x = 2;
int passo_etichette_y = 2;

const std::array<double, 40> passi_scala = {
    1e-5, 2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 1e-3, 2e-3, 5e-3, 1e-2, 2e-2, 5e-2, 1e-1, 2e-1,
    5e-1, 1e0,  2e0,  5e0,  1e1,  2e1,  5e1,  1e2,  2e2,  5e2,  1e3,  2e3,  5e3,  1e4,
    2e4,  5e4,  1e5,  2e5,  5e5,  1e6,  2e6,  5e6,  1e7,  2e7,  5e7,  1e8};

Tfunzione_modello funzione_corrente = nullptr;
double inizio_funzione = 0;
double fine_funzione = 0;
std::unique_ptr<double[]> campioni_x;
std::unique_ptr<double[]> campioni_y;
Tarray<std::uint8_t, 1, 200> stato_campioni;

namespace {

const char* const limiti_non_validi = "i limiti degli assi non sono numeri validi!";
const char* const intervallo_troppo_ampio = "l'intervallo degli assi è troppo ampio!";

// The characters a tick label has room for: the label column's, less the blank in front
// and the gap to the tick.
constexpr std::size_t stanza_etichetta = 7;

// The gap between a label and its tick, and between a name and its axis.
double scarto() { return Wgraf1g::larghezza_carattere; }

// How every label of one axis is written: fixed with the same decimals, or scientific
// with one exponent and the same decimals of the mantissa ("0.75E+07", "1.25E+07").
struct FormaAsse {
    bool scientifica = false;
    int decimali = 0;
    int esponente = 0;
};

// v in fixed notation with d decimals; empty where that would run past a sane length.
std::string forma_fissa(double v, int d)
{
    if (!(std::fabs(v) < 1e15))
        return {};
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    return std::string(buf, r.ptr);
}

// v as a mantissa with d decimals times the power of ten e: 0.75E+300.
std::string forma_esponenziale(double v, int d, int e)
{
    const std::string mantissa = forma_fissa(v / std::pow(10.0, e), d);
    const int a = std::abs(e);
    return mantissa + (e < 0 ? "E-" : "E+") + (a < 10 ? "0" : "") + std::to_string(a);
}

// The text reads back as v: within a millionth of a step, far below the distance of two
// decimals that the step's digits need.
bool fedele(const std::string& testo, double v, double passo)
{
    double letto = 0;
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), letto);
    return !testo.empty() && r.ec == std::errc() && r.ptr == testo.data() + testo.size() &&
           std::fabs(letto - v) <= std::fabs(passo) * 1e-6;
}

// The text of a label in the axis's form; 0 is "0" in either.
std::string testo_in_forma(double v, const FormaAsse& forma)
{
    if (v == 0)
        return "0";
    return forma.scientifica ? forma_esponenziale(v, forma.decimali, forma.esponente)
                             : forma_fissa(v, forma.decimali);
}

// The fewest decimals (from `da` up) that write every value true; -1 when none does.
template <class T> int decimali_fedeli(const std::vector<double>& valori, double passo, int da, T&& scrivi)
{
    for (int d = da; d <= 17; ++d) {
        bool tutti = true;
        for (double v : valori)
            tutti = tutti && (v == 0 || fedele(scrivi(v, d), v, passo));
        if (tutti)
            return d;
    }
    return -1;
}

std::size_t piu_lungo(const std::vector<double>& valori, const FormaAsse& forma)
{
    std::size_t n = 0;
    for (double v : valori)
        n = std::max(n, testo_in_forma(v, forma).size());
    return n;
}

// The form of the labels valori of an axis of step passo: fixed while every label fits the
// room; else scientific, with the exponent of the largest label, unless that is longer.
FormaAsse forma_etichette(const std::vector<double>& valori, double passo)
{
    FormaAsse fissa;
    fissa.decimali = decimali_fedeli(valori, passo, 0, [](double v, int d) { return forma_fissa(v, d); });
    const bool fissa_possibile = fissa.decimali >= 0;
    if (fissa_possibile && piu_lungo(valori, fissa) <= stanza_etichetta)
        return fissa;
    double massimo = 0;
    for (double v : valori)
        massimo = std::max(massimo, std::fabs(v));
    if (massimo == 0 || !std::isfinite(massimo))
        return fissa_possibile ? fissa : FormaAsse{};
    FormaAsse sci;
    sci.scientifica = true;
    sci.esponente = static_cast<int>(std::floor(std::log10(massimo)));
    // log10 of a value just below a power of ten may round up to it.
    if (std::pow(10.0, sci.esponente) > massimo)
        --sci.esponente;
    const int e = sci.esponente;
    sci.decimali = decimali_fedeli(valori, passo, 1, [e](double v, int d) { return forma_esponenziale(v, d, e); });
    if (sci.decimali < 0)
        return fissa_possibile ? fissa : FormaAsse{};
    if (fissa_possibile && piu_lungo(valori, fissa) < piu_lungo(valori, sci))
        return fissa;
    return sci;
}

// A quotient of a range by its step as a loop bound; held to a sane size.
int conteggio(double q)
{
    const double c = std::trunc(q);
    if (!(c > -1))
        return -1;
    return c > 1e6 ? 1000000 : static_cast<int>(c);
}

// i is a multiple of the label step: the quotient compared with its integral part.
bool multiplo(int i, int passo)
{
    const double q = static_cast<double>(i) / passo;
    return q == std::trunc(q);
}

// The labelled tick values of the axis from minimo to massimo: every passo_etichette-th
// tick below the arrowhead.
std::vector<double> valori_etichette(double minimo, double massimo, double passo, int passo_etichette)
{
    std::vector<double> valori;
    if (!(passo > 0))
        return valori;
    const int conta = conteggio((massimo - minimo) / passo);
    for (int i = 0; i < conta && i <= 1000; ++i)
        if (multiplo(i, passo_etichette))
            valori.push_back(minimo + i * passo);
    return valori;
}

// The text of the label v on the axis from minimo to massimo, in the form of all the axis's
// labels. The form of the last axis asked for is kept: an axis asks once for each label.
std::string testo_etichetta(double v, double minimo, double massimo, double passo, int passo_etichette)
{
    struct Memoria {
        double minimo = 0, massimo = 0, passo = 0;
        int passo_etichette = 0;
        FormaAsse forma;
        bool valida = false;
    };
    static Memoria m;
    if (!m.valida || m.minimo != minimo || m.massimo != massimo || m.passo != passo ||
        m.passo_etichette != passo_etichette) {
        m = {minimo, massimo, passo, passo_etichette,
             forma_etichette(valori_etichette(minimo, massimo, passo, passo_etichette), passo), true};
    }
    std::string testo = testo_in_forma(v, m.forma);
    if (v == 0 || fedele(testo, v, passo))
        return testo;
    // A value that is no label of the axis: the form that writes it true too.
    std::vector<double> valori = valori_etichette(minimo, massimo, passo, passo_etichette);
    valori.push_back(v);
    testo = testo_in_forma(v, forma_etichette(valori, passo));
    if (fedele(testo, v, passo))
        return testo;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v); // the shortest text that reads back
    testo.assign(buf, r.ptr);
    std::replace(testo.begin(), testo.end(), 'e', 'E');
    return testo;
}

// Step and rounded bounds of one axis. An axis that still has no range after the
// rounding (both bounds 0, or bounds so large that the step cannot part them) is
// widened by one unit, or by the size of its bound, on each side.
void intervallo_asse(double& minimo, double& massimo, double& passo)
{
    const double minimo0 = minimo;
    const double massimo0 = massimo;
    // A rounded range holds fewer than 22 steps; far more means the step is lost in it.
    auto senza_ampiezza = [&] { return minimo == massimo || !((massimo - minimo) / passo <= 100); };
    if (!std::isfinite(massimo0 - minimo0))
        throw platform::Errore(intervallo_troppo_ampio);
    intervallo_ottimale(minimo, massimo, passo, minimo0, massimo0);
    if (senza_ampiezza()) {
        const double w = minimo0 == 0 ? 1.0 : std::fabs(minimo0);
        intervallo_ottimale(minimo, massimo, passo, minimo0 - w, massimo0 + w);
    }
    if (!std::isfinite(minimo) || !std::isfinite(massimo) || !std::isfinite(passo) ||
        !std::isfinite(massimo - minimo) || senza_ampiezza())
        throw platform::Errore(intervallo_troppo_ampio);
}

void linea_asse_x()
{
    const double xe = finestra_grafico.origine_x + finestra_grafico.larghezza_area;
    const double ye = finestra_grafico.origine_y;
    Wgraf1g::linea(finestra_grafico.origine_x, ye, xe, ye);
    const double u = unita_freccia;
    Wgraf1g::linea(xe, ye, xe - 1.5 * u, ye - u);
    Wgraf1g::linea(xe - 1.5 * u, ye - u, xe - 1.5 * u, ye + u);
    Wgraf1g::linea(xe - 1.5 * u, ye + u, xe, ye);
}

void linea_asse_y()
{
    const double a = ascissa_asse_y;
    const double ye = finestra_grafico.origine_y + finestra_grafico.altezza_area;
    Wgraf1g::linea(a, finestra_grafico.origine_y, a, ye);
    const double u = unita_freccia;
    Wgraf1g::linea(a, ye, a - u, ye - u);
    Wgraf1g::linea(a - u, ye - u, a + u, ye - u);
    Wgraf1g::linea(a + u, ye - u, a, ye);
}

// The ticks and labels of the x axis. Every label is written at its tick; one that would run
// past the drawing's right edge stands further left, as long as it still reaches its tick,
// and a label that would touch the one before it is left out. Gives where the last label
// written ends (the origin when there is none).
double tacche_x(int conta)
{
    const Wgraf1g::Tfinestra_grafico& f = finestra_grafico;
    const double cw = Wgraf1g::larghezza_carattere;
    const double ch = Wgraf1g::altezza_carattere;
    const double bordo = Wgraf1g::larghezza_dispositivo - scarto();
    double fine = f.origine_x;
    bool prima = true;
    for (int i = 0; i <= conta; ++i) {
        const double X = f.origine_x + i * f.passo_x * f.scala_x;
        const double v = f.xmin + i * f.passo_x;
        if (!multiplo(i, passo_etichette_x)) {
            Wgraf1g::linea(X, quota_asse_x, X, quota_asse_x - 0.6 * unita_tacca);
        } else if (i < conta) {
            Wgraf1g::linea(X, quota_asse_x, X, quota_asse_x - unita_tacca);
            Tstringa testo;
            formato_numero(false, testo, v);
            const double w = Wgraf1g::larghezza_testo(testo);
            const double x = std::min(X - cw, bordo - w);
            if (x <= X && (prima || x >= fine + scarto())) {
                Wgraf1g::scrivi_testo(testo, x, f.origine_y - unita_tacca - 1.25 * ch);
                fine = x + w;
                prima = false;
            }
        }
    }
    return fine;
}

// The y label of tick i of the range from ymin as it is written: no blanks in front, since
// it is placed by its measured width.
Tstringa etichetta_y(double ymin, double ymax, int i)
{
    const double passo = finestra_grafico.passo_y;
    return testo_etichetta(ymin + i * passo, ymin, ymax, passo, passo_etichette_y);
}

// The labelled ticks of the y range from ymin to ymax.
template <class F> void per_ogni_etichetta_y(double ymin, double ymax, F&& f)
{
    const int conta = conteggio((ymax - ymin) / finestra_grafico.passo_y);
    for (int i = 0; i < conta; ++i)
        if (multiplo(i, passo_etichette_y))
            f(i);
}

// Where the y axis's name starts: as far left of the axis as the layout puts it, and
// never nearer than a gap.
double x_nome_y()
{
    const double x = ascissa_asse_y - rientro_etichette_y - unita_tacca - 1.5 * Wgraf1g::larghezza_carattere;
    return std::min(x, ascissa_asse_y - scarto() - Wgraf1g::larghezza_testo(finestra_grafico.nome_y));
}

// The room that the y axis's labels and name need left of the axis, from the left margin:
// a label ends a gap before its tick, the name a gap before the axis (when it does not
// fit where the layout puts it).
double spazio_asse_y(double ymin, double ymax)
{
    double spazio = 0;
    if (finestra_grafico.passo_y > 0 && (ymax - ymin) / finestra_grafico.passo_y <= 1000) {
        per_ogni_etichetta_y(ymin, ymax, [&](int i) {
            spazio = std::max(spazio, Wgraf1g::larghezza_testo(etichetta_y(ymin, ymax, i)) + scarto() + unita_tacca);
        });
    }
    const double nome = Wgraf1g::larghezza_testo(finestra_grafico.nome_y);
    if (nome + scarto() > rientro_etichette_y + unita_tacca + 1.5 * Wgraf1g::larghezza_carattere)
        spazio = std::max(spazio, nome + scarto());
    return spazio;
}

} // namespace

double passo_tabella(int indice)
{
    if (indice < 0)
        throw platform::ErroreInterno("indice di passo " + std::to_string(indice));
    if (indice < static_cast<int>(passi_scala.size()))
        return passi_scala[static_cast<std::size_t>(indice)];
    // Past the end the table goes on as 1, 2, 5 times the next powers of ten; the
    // text form gives the nearest double to the decimal value, as the table holds.
    static const char* const cifre[] = {"1e", "2e", "5e"};
    // Beyond the range of double strtod gives infinity.
    const std::string testo = cifre[indice % 3] + std::to_string(indice / 3 - 5);
    return std::strtod(testo.c_str(), nullptr);
}

void inizializza_wgraf2g()
{
    intervalli_campionamento = 199;
    righe_sotto = 4;
    caratteri_etichetta = 9;
}

void indice_passo(int& indice, double ampiezza)
{
    indice = 1;
    if (ampiezza < passi_scala[0])
        return;
    // The first entry above the span; an infinite entry ends the search.
    while (!(passo_tabella(indice) > ampiezza) && std::isfinite(passo_tabella(indice)))
        ++indice;
}

void arrotonda_limite(bool verso_alto, double& limite, double valore, double passo)
{
    if (valore == 0) {
        limite = 0;
        return;
    }
    const double k = ((verso_alto && valore > 0) || (!verso_alto && valore < 0)) ? 1 : 0;
    const double r = (std::trunc(std::fabs(valore / passo)) + k) * passo;
    limite = valore < 0 ? -r : r;
}

void intervallo_ottimale(double& minimo, double& massimo, double& passo, double minimo0,
                         double massimo0)
{
    int indice = 0;
    indice_passo(indice, std::fabs(massimo0 - minimo0));
    passo = passo_tabella(indice) / 20;
    arrotonda_limite(false, minimo, minimo0, passo);
    arrotonda_limite(true, massimo, massimo0, passo);
}

void impaginazione(double xmin, double ymin, double xmax, double ymax)
{
    const double cw = Wgraf1g::larghezza_carattere;
    const double ch = Wgraf1g::altezza_carattere;
    Wgraf1g::coordinate_mondo = 0;
    unita_tacca = 1.0 * ch;
    unita_freccia = cw;
    rientro_etichette_y = 7 * cw;
    larghezza_etichetta = caratteri_etichetta * cw;
    passo_etichette_x = 2;
    passo_etichette_y = 2;
    // The label columns grow where the y labels or the y name need more room.
    finestra_grafico.origine_x =
        std::max(colonne_etichette * larghezza_etichetta, spazio_asse_y(ymin, ymax)) + Wgraf1g::margine_x;
    finestra_grafico.origine_y = (righe_sotto + righe_extra) * ch + Wgraf1g::margine_y;
    Wgraf1g::imposta_finestra(xmin, xmax, ymin, ymax);
    // The screen's drawing starts at the window's top row: a point at the top of the range
    // keeps room there for its whole marker (a radius of the area's width / 125) and the pen.
    if (WGEN::dispositivo == WGEN::dispositivo_schermo) {
        Wgraf1g::Tfinestra_grafico& f = finestra_grafico;
        const int penna = Wgraf1g::canvas_schermo ? Wgraf1g::canvas_schermo->Pen.Width : 1;
        f.altezza_area = std::max(f.altezza_area - (std::ceil(f.larghezza_area / 125) + penna + 1), 1.0);
        f.scala_y = f.altezza_area / (ymax - ymin);
    }
    quota_asse_x = finestra_grafico.origine_y;
}

void prepara_grafico(Tstringa nome_x, Tstringa nome_y, std::uint16_t penna, double xmin,
                     double ymin, double xmax, double ymax)
{
    finestra_grafico.nome_x = WGEN::primi_caratteri(nome_x, 10);
    finestra_grafico.nome_y = WGEN::primi_caratteri(nome_y, 10);
    finestra_grafico.asse_x = 1;
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) ||
        !std::isfinite(ymax))
        throw platform::Errore(limiti_non_validi);
    if (ymin == ymax) {
        ymin = ymin * 0.5;
        ymax = ymax * 1.5;
    }
    // Bounds in reverse order (equal negative y bounds after the widening) are swapped,
    // so that every axis runs upward from its minimum.
    if (xmin > xmax)
        std::swap(xmin, xmax);
    if (ymin > ymax)
        std::swap(ymin, ymax);
    intervallo_asse(xmin, xmax, finestra_grafico.passo_x);
    intervallo_asse(ymin, ymax, finestra_grafico.passo_y);
    impaginazione(xmin, ymin, xmax, ymax);
    Wgraf1g::imposta_penna(penna);
    disegna_assi();
}

void disegna_assi()
{
    if (finestra_grafico.asse_x == 1)
        asse_x();
    asse_y();
}

void asse_x()
{
    Wgraf1g::Tfinestra_grafico& f = finestra_grafico;
    const std::size_t L = WGEN::numero_caratteri(f.nome_x);
    if (L > 8)
        taglia_nome(f.nome_x, f.nome_x);
    const int conta = conteggio((f.xmax - f.xmin) / f.passo_x);
    linea_asse_x();
    const double cw = Wgraf1g::larghezza_carattere;
    const double ch = Wgraf1g::altezza_carattere;
    const double fine_etichette = tacche_x(conta);
    // The name ends a gap inside the drawing (on paper, inside its frame), below the axis
    // near its right end, where the labels leave it room; else right after the last label;
    // else above the arrowhead.
    const double larghezza = Wgraf1g::larghezza_dispositivo;
    const double w = Wgraf1g::larghezza_testo(f.nome_x);
    const double x_ultimo = larghezza - scarto() - w;
    const double x_nome = std::min(larghezza - (L + 2) * cw, x_ultimo);
    const double y_sotto = f.origine_y - unita_tacca - 1.25 * ch;
    if (fine_etichette + scarto() <= x_nome)
        Wgraf1g::scrivi_testo(f.nome_x, x_nome, y_sotto);
    else if (fine_etichette + scarto() <= x_ultimo)
        Wgraf1g::scrivi_testo(f.nome_x, fine_etichette + scarto(), y_sotto);
    else
        Wgraf1g::scrivi_testo(f.nome_x, x_ultimo,
                              f.origine_y + unita_freccia + scarto() + Wgraf1g::altezza_testo(f.nome_x));
}

void asse_y()
{
    const Wgraf1g::Tfinestra_grafico& f = finestra_grafico;
    const double cw = Wgraf1g::larghezza_carattere;
    const double ch = Wgraf1g::altezza_carattere;
    const bool dxf = WGEN::dispositivo == WGEN::dispositivo_dxf;
    ascissa_asse_y = f.origine_x;
    const int conta = conteggio((f.ymax - f.ymin) / f.passo_y);
    linea_asse_y();
    // Every label ends a gap before the end of its tick.
    const double fine_etichette = ascissa_asse_y - unita_tacca - scarto();
    for (int i = 0; i <= conta; ++i) {
        const double Y = f.origine_y + i * f.passo_y * f.scala_y;
        if (!multiplo(i, passo_etichette_y)) {
            Wgraf1g::linea(ascissa_asse_y, Y, ascissa_asse_y - 0.75 * unita_tacca, Y);
        } else if (i < conta) {
            Wgraf1g::linea(ascissa_asse_y, Y, ascissa_asse_y - unita_tacca, Y);
            const Tstringa testo = etichetta_y(f.ymin, f.ymax, i);
            const double xl = std::max(fine_etichette - Wgraf1g::larghezza_testo(testo), 0.0);
            // A DXF text stands on its point: level with the tick.
            Wgraf1g::scrivi_testo(testo, xl, dxf ? Y : Y + 1.05 * cw);
        }
    }
    Wgraf1g::scrivi_testo(f.nome_y, x_nome_y(), Wgraf1g::altezza_dispositivo - 1.5 * ch);
}

void taglia_nome(const Tstringa& s, Tstringa& r)
{
    r = WGEN::primi_caratteri(s, 8);
}

void formato_numero(bool per_asse_y, Tstringa& testo, double v)
{
    const Wgraf1g::Tfinestra_grafico& f = finestra_grafico;
    testo = per_asse_y ? testo_etichetta(v, f.ymin, f.ymax, f.passo_y, passo_etichette_y)
                       : testo_etichetta(v, f.xmin, f.xmax, f.passo_x, passo_etichette_x);
    // Right-justified in 8 characters; a longer text stays whole.
    if (per_asse_y && testo.size() < 8)
        testo.insert(0, 8 - testo.size(), ' ');
}

void traccia_punti(int n, const Tvettore_dati& x, const Tvettore_dati& y, bool linee,
                   bool simboli, std::uint16_t tipo_simbolo, std::uint16_t penna)
{
    Wgraf1g::imposta_penna(penna);
    finestra_grafico.numero_punti = n;
    finestra_grafico.linee_punti = linee ? 1 : 0;
    finestra_grafico.simboli_punti = simboli ? 1 : 0;
    for (int k = 1; k <= n; ++k) {
        Wgraf1g::coordinate_mondo = 1;
        if (simboli && tipo_simbolo < Wgraf1g::simbolo_punti)
            Wgraf1g::simbolo(tipo_simbolo, x[k], y[k]);
        else if (simboli && tipo_simbolo == Wgraf1g::simbolo_punti)
            Wgraf1g::simbolo(k + 10, x[k], y[k]);
        if (linee && k > 1)
            Wgraf1g::linea(x[k - 1], y[k - 1], x[k], y[k]);
    }
}

void campiona_funzione()
{
    campioni_x = std::make_unique<double[]>(201);
    campioni_y = std::make_unique<double[]>(201);
    const int m = std::min(intervalli_campionamento + 1, 200);
    const double dx = (fine_funzione - inizio_funzione) / intervalli_campionamento;
    for (int k = 1; k <= m; ++k) {
        const double xk = inizio_funzione + (k - 1) * dx;
        campioni_x[static_cast<std::size_t>(k)] = xk;
        campioni_y[static_cast<std::size_t>(k)] = funzione_corrente(xk);
    }
}

void traccia_curva()
{
    Wgraf1g::coordinate_mondo = 1;
    if (campioni_x && campioni_y) {
        const int m = std::min(intervalli_campionamento + 1, 200);
        stato_campioni[1] = campione_sposta;
        for (int k = 2; k <= m; ++k)
            stato_campioni[k] = campione_traccia;
        for (int k = 1; k <= m; ++k) {
            const double xk = campioni_x[static_cast<std::size_t>(k)];
            const double yk = campioni_y[static_cast<std::size_t>(k)];
            // A sample outside the y range, or not a number, leaves a gap.
            if (yk > finestra_grafico.ymax || yk < finestra_grafico.ymin ||
                !std::isfinite(yk) || !std::isfinite(xk)) {
                stato_campioni[k] = campione_salta;
                if (k < m)
                    stato_campioni[k + 1] = campione_sposta;
            }
            if (stato_campioni[k] == campione_sposta)
                Wgraf1g::sposta(xk, yk);
            else if (stato_campioni[k] == campione_traccia)
                Wgraf1g::traccia(xk, yk);
        }
    }
    Wgraf1g::coordinate_mondo = 0;
    campioni_x.reset();
    campioni_y.reset();
}

void traccia_funzione(Tfunzione_modello f, std::uint16_t penna, double x1, double x2)
{
    if (!f)
        throw platform::ErroreInterno("funzione del grafico non impostata");
    Wgraf1g::imposta_penna(penna);
    funzione_corrente = f;
    inizio_funzione = x1;
    fine_funzione = x2;
    // The sample blocks go with the curve, also when the function fails.
    struct Rilascio {
        ~Rilascio()
        {
            campioni_x.reset();
            campioni_y.reset();
        }
    } rilascio;
    campiona_funzione();
    traccia_curva();
}

} // namespace Wgraf2g
