/*
 * Tests of the digitiser's curve fitting and chart drawing: when a plane's points can be fitted,
 * which coefficients come out, and how the graph procedures draw points, curve, axis labels, title
 * and a "nessuna curva" reason. The helpers write a plane's points, degree and fit kind into the
 * globals the core reads, through the references that `piano` binds. The Disegno fixture runs a
 * drawing procedure on a recording canvas and checks the recorded calls. The FinestraGrafico
 * fixture opens the graph window through mostra_grafico_piano, captures it from a modal hook and
 * checks pixels, button tops and printed PDF text. All tests share global state: calibra resets
 * the calibration and all three planes, and each TearDown puts back the canvas, device and drawing
 * procedure.
 */
#include "kurvex/grafici.h"

#include "kurvex/nucleo.h"
#include "platform/numbers/numeri.h"
#include "platform/pictures/caratteri.h"
#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "tests/support/calibrazione_prova.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Scattro;

namespace {

namespace G = Wgraf1g;
using Punti = std::vector<std::pair<double, double>>;

// Every member is a reference into one plane's globals, so a copy of Piano still writes the
// plane's own storage.
struct Piano {
    Tvettore_dati& x;
    Tvettore_dati& v;
    std::uint16_t& n;
    std::uint16_t& grado;
    std::uint16_t& tipo;
};
// Any number other than piano_xz or piano_xw, plane 4 included, falls through to the x-y plane's
// globals.
Piano piano(std::uint16_t p) {
    if (p == piano_xz)
        return {ascisse_xz, ordinate_xz, numero_punti_xz, grado_xz, interpolazione_xz};
    if (p == piano_xw)
        return {ascisse_xw, ordinate_xw, numero_punti_xw, grado_xw, interpolazione_xw};
    return {ascisse_xy, ordinate_xy, numero_punti_xy, grado_xy, interpolazione_xy};
}

// The plane holds these points, this degree and fit kind.
void imposta(std::uint16_t p, const Punti& punti, std::uint16_t grado, std::uint16_t tipo) {
    const Piano q = piano(p);
    // Both vectors are cleared first, so no entry of an earlier, longer set stays past the new
    // count.
    q.x.riempi(0);
    q.v.riempi(0);
    for (std::size_t i = 0; i < punti.size(); ++i) {
        // The vectors are filled from entry 1: the first point goes to entry 1, and entry 0 stays
        // 0.
        q.x[static_cast<int>(i) + 1] = punti[i].first;
        q.v[static_cast<int>(i) + 1] = punti[i].second;
    }
    // The point count is stored as 16 bits, next to the degree and the fit kind.
    q.n = static_cast<std::uint16_t>(punti.size());
    q.grado = grado;
    q.tipo = tipo;
}

// Points of y = f(x) at x = 1, 2, ..., n.
Punti sulla_curva(int n, double (*f)(double)) {
    // For example, sulla_curva(3, parabola) gives (1, 6), (2, 17), (3, 34).
    Punti r;
    for (int i = 1; i <= n; ++i)
        r.emplace_back(i, f(i));
    return r;
}

// n points at x = 0.5, 1, 1.5, ... rising from 51.
Punti fitti(int n) {
    // fitti(16) gives 16 distinct x from 0.5 to 8 with y from 51 to 66, so a shortage of x values
    // is never the reason a fit is refused.
    Punti r;
    for (int i = 1; i <= n; ++i)
        r.emplace_back(0.5 * i, 50 + i);
    return r;
}

// At x = 3 this gives 1 + 6 + 27 = 34, the value curva_polinomio(3) is expected to return.
double parabola(double x) {
    return 1 + 2 * x + 3 * x * x;
}
// Positive for every x > 0, so a power fit of its points should give factor 2 and exponent 3.
double cubica(double x) {
    return 2 * x * x * x;
}
// Within 0..100 over the whole x range 0..10.
double discesa(double x) {
    // From 80 at x = 0 down to 30 at x = 10.
    return 80 - 0.5 * x * x;
}

// The calibration of the core tests, with axis names and a picture.
void calibra() {
    supporto::calibra_tre_piani();
    nome_asse_x = "Portata", nome_asse_y = "Altezza", nome_asse_z = "Rend%", nome_asse_w = "Npsh";
    nome_immagine = "/dati/pompa_centrifuga.bmp";
    scelta_curve = scelta_q_h_rend_npsh;
    // All three planes start empty, with degree 4 and a polynomial fit, so no test sees another
    // test's points.
    for (std::uint16_t p = piano_xy; p <= piano_xw; ++p)
        imposta(p, {}, 4, interpolazione_pol);
}

// Each case is checked twice: interpolazione_definita must predict what interpola_piano then
// returns.
TEST(Interpolazione, WhichFitsCanBeMade) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        std::uint16_t piano;
        Punti punti;
        std::uint16_t grado, tipo;
        bool definita;
    };
    const Caso casi[] = {
        {"parabola", piano_xy, {{1, 6}, {2, 17}, {3, 34}}, 2, interpolazione_pol, true},
        {"x ripetute", piano_xz, {{1, 6}, {1, 7}, {2, 17}}, 2, interpolazione_pol, false},
        {"retta su due x", piano_xz, {{1, 6}, {1, 7}, {2, 17}}, 1, interpolazione_pol, true},
        {"media di un punto", piano_xw, {{1, 6}}, 0, interpolazione_pol, true},
        {"grado 15", piano_xy, sulla_curva(20, parabola), 15, interpolazione_pol, false},
        {"grado 200", piano_xy, sulla_curva(20, parabola), 200, interpolazione_pol, false},
        {"nessun punto", piano_xy, {}, 0, interpolazione_pol, false},
        {"x non numerico", piano_xy, {{1, 6}, {nan, 7}, {2, 17}}, 1, interpolazione_pol, false},
        {"potenza", piano_xz, sulla_curva(5, cubica), 4, interpolazione_pot, true},
        {"potenza con x 0", piano_xz, {{0, 1}, {1, 2}, {2, 16}}, 4, interpolazione_pot, false},
        {"potenza con x < 0", piano_xz, {{-1, 1}, {1, 2}, {2, 16}}, 4, interpolazione_pot, false},
        {"potenza con valore 0", piano_xw, {{1, 0}, {2, 16}}, 4, interpolazione_pot, false},
        {"potenza con valore < 0", piano_xw, {{1, -2}, {2, 16}}, 4, interpolazione_pot, false},
        {"potenza su una x", piano_xw, {{2, 2}, {2, 16}}, 4, interpolazione_pot, false},
        {"potenza di un punto", piano_xw, {{2, 2}}, 4, interpolazione_pot, false},
        {"tipo 3", piano_xy, {{1, 6}, {2, 17}, {3, 34}}, 2, 3, false},
        {"tipo 0", piano_xy, {{1, 6}, {2, 17}, {3, 34}}, 2, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        imposta(c.piano, c.punti, c.grado, c.tipo);
        // The x-ripetute case asks degree 2 of two distinct x and is refused, while the next case
        // asks degree 1 of the same points and is accepted.
        EXPECT_EQ(interpolazione_definita(c.piano, c.tipo), c.definita);
        // A fit that cannot be made leaves the last results as they were.
        coefficienti.fill(7);
        costante_a = 7, costante_b = 7;
        EXPECT_EQ(interpola_piano(c.piano, c.tipo), c.definita);
        if (!c.definita) {
            EXPECT_EQ(coefficienti[0], 7);
            EXPECT_EQ(costante_a, 7);
            EXPECT_EQ(costante_b, 7);
        }
    }
    // Plane numbers 0 and 4 are refused by both calls, even with valid x-y points.
    imposta(piano_xy, {{1, 6}, {2, 17}}, 1, interpolazione_pol);
    EXPECT_FALSE(interpolazione_definita(0, interpolazione_pol));
    EXPECT_FALSE(interpola_piano(4, interpolazione_pol));
}

// The fitted points lie exactly on the curve, so every coefficient must match within 1e-9.
TEST(Interpolazione, FitsOfThePlanesOwnPoints) {
    // x = -2..2 on y = 1 + 2x + 3x^2; the degree-2 fit writes entries 0 to 2 only.
    Punti p;
    for (int x = -2; x <= 2; ++x)
        p.emplace_back(x, parabola(x));
    imposta(piano_xz, p, 2, interpolazione_pol);
    imposta(piano_xy, sulla_curva(6, discesa), 2, interpolazione_pol);
    // Sentinel 99: entry 3 keeping it shows that the degree-2 fit stops at entry 2.
    coefficienti.fill(99);
    ASSERT_TRUE(interpola_piano(piano_xz, interpolazione_pol));
    EXPECT_NEAR(coefficienti[0], 1, 1e-9);
    EXPECT_NEAR(coefficienti[1], 2, 1e-9);
    EXPECT_NEAR(coefficienti[2], 3, 1e-9);
    EXPECT_EQ(coefficienti[3], 99);
    // grado_valutazione sets how many terms curva_polinomio sums: degree 2 at x = 3 gives 1 + 6 +
    // 27 = 34.
    grado_valutazione = 2;
    EXPECT_NEAR(curva_polinomio(3), 34, 1e-9);
    grado_valutazione = 0;
    EXPECT_NEAR(curva_polinomio(3), 1, 1e-9); // the constant term at least
    grado_valutazione = 60000;                // never beyond the 15 coefficients
    // With every coefficient 1 and x = 1, each term is 1, so the result counts the terms used.
    coefficienti.fill(1);
    EXPECT_EQ(curva_polinomio(1), 15);

    // y = 2 x^3 in plane x-w, other points in x-z: the factor and exponent of x-w.
    imposta(piano_xw, sulla_curva(30, cubica), 4, interpolazione_pot);
    // x-z is given different points, so the factor and exponent can only come from x-w.
    imposta(piano_xz, sulla_curva(5, discesa), 4, interpolazione_pot);
    ASSERT_TRUE(interpola_piano(piano_xw, interpolazione_pot));
    EXPECT_NEAR(costante_a, 2, 1e-9);
    EXPECT_NEAR(costante_b, 3, 1e-9);
    // 2 times 2 cubed is 16.
    EXPECT_NEAR(curva_potenza(2), 16, 1e-8);
    EXPECT_TRUE(std::isnan(curva_potenza(-1))); // a sample the chart skips
}

// The drawing procedures on a recording screen of 1024 x 768, as the graph window runs
// them: plot start, frame, procedure, plot end.
class Disegno : public ::testing::Test {
protected:
    // Each drawing goes to the member canvas schermo at a fixed 1024 x 768 size, with the default
    // calibration.
    void SetUp() override {
        finestre::applicazione(); // texts on the screen are measured in its fonts
        G::inizializza_wgraf1g();
        Wgraf2g::inizializza_wgraf2g();
        G::canvas_schermo = &schermo;
        G::margine_y_schermo = platform::frazione(768, 0.05);
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::larghezza_grafico = 1024;
        WGEN::altezza_grafico = 768;
        Grafgen::libera_form8();
        calibra();
    }
    // canvas_schermo points at the member canvas, which is destroyed with the fixture, so the
    // pointer and the procedure are cleared here.
    void TearDown() override {
        G::canvas_schermo = nullptr;
        G::margine_y_schermo = 0;
        Grafgen::procedura_disegno = nullptr;
    }

    // The recording is cleared first, so each check sees one drawing only; ridisegna then runs the
    // procedure set here.
    void disegna(Tprocedura_disegno procedura) {
        schermo.azzera();
        Grafgen::procedura_disegno = procedura;
        Grafgen::ridisegna();
    }
    // In these tests, blue Ellipse calls count the plotted points and red LineTo calls count the
    // curve's segments.
    std::vector<supporto::Chiamata> di_colore(supporto::Operazione o, platform::TColor c) const {
        std::vector<supporto::Chiamata> r;
        for (const auto& k : schermo.di_tipo(o))
            if (k.penna.Color == c)
                r.push_back(k);
        return r;
    }

    supporto::CanvasRegistrato schermo;
};

// Each plane gets the same five points with degree 2, drawn by its own procedure and fit kind.
TEST_F(Disegno, PointsCurveAndTitleOfEachPlane) {
    struct Caso {
        std::uint16_t piano;
        Tprocedura_disegno procedura;
        std::uint16_t tipo;
    };
    const Caso casi[] = {
        {piano_xy, disegna_grafico_xy, interpolazione_pol},
        {piano_xz, disegna_grafico_xz, interpolazione_pot},
        {piano_xw, disegna_grafico_xw, interpolazione_pol},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.piano);
        imposta(c.piano, {{1, 8}, {3, 7.5}, {5, 6}, {7, 5.5}, {9, 4}}, 2, c.tipo);
        disegna(c.procedura);
        EXPECT_EQ(di_colore(supporto::Operazione::Ellipse, platform::clBlue).size(), 5u);
        // The curve is drawn as many short segments, more than 150.
        EXPECT_GT(di_colore(supporto::Operazione::LineTo, platform::clRed).size(), 150u);
        // The title is the last thing drawn: olive, under the x axis's labels, at device
        // point (0, 31).
        ASSERT_FALSE(schermo.chiamate.empty());
        const supporto::Chiamata& t = schermo.chiamate.back();
        EXPECT_EQ(t.testo_chiamata(), "TextOut(0,657,\" /dati/pompa_centrifuga.bmp\")");
        EXPECT_EQ(t.carattere.Color, platform::clOlive);
        EXPECT_EQ(t.carattere.Size, 12);
        EXPECT_EQ(G::finestra_grafico.origine_y, 62);
    }
    // schermo is cleared on every drawing, so these are the texts of the last drawing only, the
    // x-w plane, whose axes are Portata and Npsh.
    const std::vector<std::string> t = schermo.testi();
    EXPECT_NE(std::find(t.begin(), t.end(), " Portata"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), " Npsh"), t.end());
    for (const std::string& s : t)
        EXPECT_EQ(s.find("nessuna curva"), std::string::npos) << s;
}

// The first points lie inside the calibration; the second set adds (30, 500), far beyond it.
TEST_F(Disegno, AxesFromTheCalibrationAndCurveOverItsWholeRange) {
    // The same axes for points far apart and for points beyond the calibration.
    imposta(piano_xy, {{4, 20}, {5, 22}, {6, 21}}, 2, interpolazione_pol);
    disegna(disegna_grafico_xy);
    const G::Tfinestra_grafico prima = G::finestra_grafico;
    imposta(piano_xy, {{4, discesa(4)}, {6, discesa(6)}, {8, discesa(8)}, {30, 500}}, 2,
            interpolazione_pol);
    disegna(disegna_grafico_xy);
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    // The window's ranges are unchanged, so the axes come from the calibration, not from the
    // points.
    EXPECT_EQ(f.xmin, prima.xmin);
    EXPECT_EQ(f.xmax, prima.xmax);
    EXPECT_EQ(f.ymin, prima.ymin);
    EXPECT_EQ(f.ymax, prima.ymax);
    EXPECT_LE(f.xmax, 12);
    EXPECT_LE(f.ymax, 120);
    // The curve runs from x = 0 to x = 10, whatever the points' x.
    imposta(piano_xy, {{4, discesa(4)}, {5, discesa(5)}, {6, discesa(6)}}, 2, interpolazione_pol);
    disegna(disegna_grafico_xy);
    const auto curva = di_colore(supporto::Operazione::LineTo, platform::clRed);
    ASSERT_FALSE(curva.empty());
    // Maps a world x to a device column with the window's scale and origin, as the drawing code
    // does.
    const auto colonna = [&f](double x) { return (x - f.xmin) * f.scala_x + f.origine_x; };
    // Start values every real column replaces.
    int sinistra = 100000, destra = -1;
    for (const auto& k : curva)
        sinistra = std::min(sinistra, k.x1), destra = std::max(destra, k.x1);
    // The segments record their end points, so the leftmost is expected at x = 0.05 and the
    // rightmost at x = 10, though the points only span 4 to 6.
    EXPECT_NEAR(sinistra, colonna(0.05), 1.5);
    EXPECT_NEAR(destra, colonna(10), 1);
}

// A fit that cannot be made: the points and no curve, and one line at the top of the chart,
// right of the vertical axis, that says why; no box.
TEST_F(Disegno, UndefinedFitDrawsNoCurveAndSaysWhy) {
    // Each case gives the exact reason the chart prints after "nessuna curva: ".
    struct Caso {
        const char* nome;
        Punti punti;
        std::uint16_t grado, tipo;
        std::string motivo;
    };
    const std::string positivi =
        "la potenza (POT) chiede Portata e Altezza maggiori di zero in ogni punto";
    // In the poche-x case degree 3 needs 4 distinct x, but the points have only 2 and 3. In the
    // last case degree 0 is taken as 4, so 5 distinct x are needed and the points have 3.
    const Caso casi[] = {
        {"grado 15", fitti(16), 15, interpolazione_pol,
         "il grado 15 supera 14, il più alto che si interpola"},
        {"grado 65535", fitti(16), 65535, interpolazione_pol,
         "il grado 65535 supera 14, il più alto che si interpola"},
        {"poche x", {{2, 50}, {2, 60}, {3, 40}}, 3, interpolazione_pol,
         "il grado 3 chiede almeno 4 valori diversi di Portata, i punti ne hanno 2"},
        {"potenza con x 0", {{0, 50}, {2, 60}, {3, 40}}, 3, interpolazione_pot, positivi},
        {"potenza con valore 0", {{1, 50}, {2, 0}, {3, 40}}, 3, interpolazione_pot, positivi},
        {"potenza con valore < 0", {{1, 50}, {2, -1}}, 3, interpolazione_pot, positivi},
        {"potenza su una x", {{2, 50}, {2, 60}}, 3, interpolazione_pot,
         "la potenza (POT) chiede almeno 2 valori diversi di Portata"},
        {"tipo 3", sulla_curva(5, discesa), 3, 3,
         "il tipo di interpolazione 3 non è né POL né POT"},
        {"degree 0 of few points", {{2, 50}, {3, 60}, {4, 40}}, 0, interpolazione_pol,
         "il grado 4 chiede almeno 5 valori diversi di Portata, i punti ne hanno 3"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        imposta(piano_xy, c.punti, c.grado, c.tipo);
        disegna(disegna_grafico_xy);
        // No red curve segment is drawn, but every point still gets its blue ellipse and the
        // chart's blue lines are still drawn.
        EXPECT_TRUE(di_colore(supporto::Operazione::LineTo, platform::clRed).empty());
        EXPECT_EQ(di_colore(supporto::Operazione::Ellipse, platform::clBlue).size(),
                  c.punti.size());
        EXPECT_GT(di_colore(supporto::Operazione::LineTo, platform::clBlue).size(), 10u);
        EXPECT_EQ(motivo_senza_curva(piano_xy, c.tipo), "nessuna curva: " + c.motivo);
        // The reason, in black, just before the title, which stays the last thing drawn.
        const auto testi = schermo.di_tipo(supporto::Operazione::TextOut);
        ASSERT_GE(testi.size(), 2u);
        // The second-to-last text is the reason: at row 0, 24 pixels right of the vertical axis's
        // origin.
        const supporto::Chiamata& m = testi[testi.size() - 2];
        EXPECT_EQ(m.testo_chiamata(), "TextOut(" + std::to_string(int(G::finestra_grafico.origine_x) + 24) +
                                          ",0,\" nessuna curva: " + c.motivo + "\")");
        EXPECT_EQ(m.carattere.Color, platform::clBlack);
        EXPECT_EQ(schermo.testi().back(), " /dati/pompa_centrifuga.bmp");
        // No message box is raised; the reason only appears on the chart.
        EXPECT_TRUE(platform::Risposte::mostrate().empty());
    }
    // A plane with no point has no curve either (its graph button does nothing).
    imposta(piano_xz, {}, 2, interpolazione_pol);
    // The empty plane's reason names the plane by its axis names.
    EXPECT_EQ(motivo_senza_curva(piano_xz, interpolazione_pol),
              "nessuna curva: il piano Portata Rend% non ha punti");
}

// The y labels of a plane whose range runs to 2e7, or needs four digits: whole, each its
// tick's own value, all in one form, each ending a gap before its tick, none over another text.
TEST_F(Disegno, AxisLabelsWholeTrueAndClear) {
    struct Caso {
        double massimo;
        std::vector<std::string> attese;
    };
    const Caso casi[] = {
        {2e7, {"0", "0.5E+07", "1.0E+07", "1.5E+07", "2.0E+07"}},
        {9000, {"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.massimo);
        // The calibration's y range sets the axis range, so the labels follow c.massimo.
        valore_minimo_y = 0;
        valore_massimo_y = c.massimo;
        imposta(piano_xy, {{1, 0.1 * c.massimo}, {5, 0.5 * c.massimo}, {9, 0.9 * c.massimo}}, 1,
                interpolazione_pol);
        disegna(disegna_grafico_xy);
        const G::Tfinestra_grafico& f = G::finestra_grafico;
        // Device rows grow downward, so the x axis's row is the device height minus the origin's
        // y.
        const int riga_asse = static_cast<int>(G::altezza_dispositivo - f.origine_y);
        std::vector<std::pair<QRect, std::string>> celle, etichette;
        for (const supporto::Chiamata& t : schermo.di_tipo(supporto::Operazione::TextOut)) {
            supporto::CanvasRegistrato misura;
            misura.Font = t.carattere;
            // Each text's box is measured on a fresh canvas with the font the text was drawn in.
            const QRect r(t.x1, t.y1, misura.TextWidth(t.testo), misura.TextHeight(t.testo));
            // Texts are drawn with leading blanks, which are removed before comparing.
            const std::string testo = t.testo.substr(t.testo.find_first_not_of(' '));
            if (testo == nome_asse_y)
                continue;
            celle.push_back({r, testo});
            // Labels lie left of the vertical axis and above the x axis's row; they are recorded
            // from the bottom up.
            if (r.left() < f.origine_x && r.top() < riga_asse)
                etichette.push_back({r, testo});
        }
        std::vector<std::string> testi;
        for (std::size_t k = 0; k < etichette.size(); ++k) {
            const auto& [r, testo] = etichette[k]; // from the bottom up
            testi.push_back(testo);
            // The labels fall on every second tick: for 9000 they step by 1000, so passo_y is 500,
            // and for 2e7 they step by 0.5E+07.
            EXPECT_NEAR(std::stod(testo), f.ymin + 2.0 * k * f.passo_y, f.passo_y * 1e-6) << testo;
            // Each label ends at least a tick's length plus 3 pixels left of the axis.
            EXPECT_LE(r.right(), f.origine_x - Wgraf2g::unita_tacca - 3) << testo;
        }
        EXPECT_EQ(testi, c.attese);
        // Every pair of texts, labels included, must not overlap.
        for (std::size_t i = 0; i < celle.size(); ++i)
            for (std::size_t j = i + 1; j < celle.size(); ++j)
                EXPECT_FALSE(celle[i].first.intersects(celle[j].first))
                    << celle[i].second << " / " << celle[j].second;
    }
}

// Drawing takes degree 0 as 4 and writes 4 back to grado_xz. The 8 points give enough distinct x
// for that degree, so the curve is drawn.
TEST_F(Disegno, DegreeZeroMeansFourAndIsKept) {
    imposta(piano_xz, sulla_curva(8, [](double x) { return 40 - x * x / 3 + x * x * x / 100; }), 0,
            interpolazione_pol);
    disegna(disegna_grafico_xz);
    EXPECT_EQ(grado_xz, 4);
    EXPECT_EQ(grado_valutazione, 4);
    EXPECT_FALSE(di_colore(supporto::Operazione::LineTo, platform::clRed).empty());
}

// The graph window on a 1024 x 768 screen with the digitiser's settings.
class FinestraGrafico : public ::testing::Test {
protected:
    // The graph window opens on a 1024 x 768 screen, with a y margin of 5% of its height and
    // proportional buttons.
    void SetUp() override {
        finestre::applicazione();
        platform::ImpostaSchermo(1024, 768);
        platform::Risposte::azzera();
        finestre::cancella_stampe();
        G::inizializza_wgraf1g();
        Wgraf2g::inizializza_wgraf2g();
        G::margine_y_schermo = platform::frazione(platform::Screen.Height(), 0.05);
        Grafgen::pulsanti_in_proporzione = true;
        WGEN::dispositivo = WGEN::dispositivo_stampante; // left there by an earlier print
        Grafgen::crea_form8();
        calibra();
        // By default x-y holds 9 points exactly on discesa, fitted at degree 2.
        imposta(piano_xy, sulla_curva(9, discesa), 2, interpolazione_pol);
    }
    // Puts back the screen device, the printer, the screen size and the globals changed in SetUp,
    // and clears the print folder.
    void TearDown() override {
        Grafgen::libera_form8();
        platform::ImpostaPrinter(nullptr);
        platform::ImpostaSchermo(0, 0);
        platform::Risposte::azzera();
        G::margine_y_schermo = 0;
        Grafgen::pulsanti_in_proporzione = false;
        Grafgen::procedura_disegno = nullptr;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        finestre::cancella_stampe();
    }

    // The window pixel of a world point of the chart on the screen.
    static QPoint pixel(double x, double y) {
        const G::Tfinestra_grafico& f = G::finestra_grafico;
        // The same mapping as the drawing code; y is then flipped, since window rows grow
        // downward.
        const double X = (x - f.xmin) * f.scala_x + f.origine_x;
        const double Y = G::altezza_dispositivo - ((y - f.ymin) * f.scala_y + f.origine_y);
        return {static_cast<int>(X), static_cast<int>(Y)};
    }
    static bool vicino(const QImage& im, QPoint p, int r, QRgb colore) {
        // Searches the square of side 2r + 1 around p; the mask drops alpha, so only RGB is
        // compared.
        for (int j = p.y() - r; j <= p.y() + r; ++j)
            for (int i = p.x() - r; i <= p.x() + r; ++i)
                if (im.valid(i, j) && (im.pixel(i, j) & 0xFFFFFFu) == colore)
                    return true;
        return false;
    }
    static int conta(const QImage& im, const QRect& zona, QRgb colore) {
        int n = 0;
        // Counts matching pixels in the zone, both edges included.
        for (int j = zona.top(); j <= zona.bottom(); ++j)
            for (int i = zona.left(); i <= zona.right(); ++i)
                n += im.valid(i, j) && (im.pixel(i, j) & 0xFFFFFFu) == colore;
        return n;
    }

    // What the window showed, and its buttons' tops.
    struct Vista {
        std::string titolo;
        QImage immagine;
        QImage disegno; // the chart alone, without the buttons
        int quota_uscita = 0, quota_stampa = 0;
    };
    // The hook runs while the modal graph window is open: it records what the window shows and, if
    // stampa is set, presses its print button. When mostra_grafico_piano opens no window, the hook
    // never runs and the result is empty.
    std::vector<Vista> mostra(std::uint16_t piano, bool stampa = false) {
        std::vector<Vista> viste;
        supporto::ChiudiModali chiudi([&](QWidget&) {
            Grafgen::TForm8& f = *Grafgen::Form8;
            viste.push_back(
                {f.Caption(), finestre::immagine(f), f.Canvas().Immagine(), f.Button1->Top(),
                 f.BitBtn2->Top()});
            if (stampa)
                f.BitBtn2->Click();
        });
        mostra_grafico_piano(piano);
        return viste;
    }

    // Plain 24-bit RGB values, to compare with masked pixels.
    static constexpr QRgb blu = 0x0000FF, rosso = 0xFF0000, oliva = 0x808000;
};

TEST_F(FinestraGrafico, ChartOfThePlaneOnTheScreen) {
    const std::vector<Vista> v = mostra(piano_xy);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].titolo, "funzione Portata Altezza");
    // Both buttons sit at the same top, 668.
    EXPECT_EQ(v[0].quota_uscita, 668);
    EXPECT_EQ(v[0].quota_stampa, 668);
    // Showing the window selects the x-y procedure and puts the device back to the screen, though
    // SetUp left it on the printer.
    EXPECT_EQ(Grafgen::procedura_disegno, disegna_grafico_xy);
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_schermo);
    const QImage& im = v[0].immagine;
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(vicino(im, pixel(i, discesa(i)), 4, blu)) << "punto " << i;
    for (double x = 0.5; x < 10; x += 0.75)
        EXPECT_TRUE(vicino(im, pixel(x, discesa(x)), 2, rosso)) << "curva a " << x;
    // The title hangs from row 650 - 31 at the left edge, olive, in a drawing that stays
    // above the buttons.
    EXPECT_EQ(G::altezza_dispositivo, 650);
    // The title fills the band of rows 619 to 635 at the left edge; no olive pixel appears above
    // it.
    EXPECT_GT(conta(im, QRect(0, 619, 300, 17), oliva), 50);
    EXPECT_EQ(conta(im, QRect(0, 0, 1014, 618), oliva), 0);
    EXPECT_TRUE(platform::Risposte::mostrate().empty());
}

// On the small and the large screen every chart stays above the buttons, and none of its
// texts runs over another.
TEST_F(FinestraGrafico, ChartAboveTheButtonsAndTextsApart) {
    // The x-w plane is drawn at degree 3, so its window can differ from the other planes'.
    imposta(piano_xz, sulla_curva(9, discesa), 2, interpolazione_pol);
    imposta(piano_xw, sulla_curva(9, discesa), 3, interpolazione_pol);
    for (const QSize schermo : {QSize(1024, 768), QSize(1280, 1024)}) {
        platform::ImpostaSchermo(schermo.width(), schermo.height());
        G::margine_y_schermo = platform::frazione(schermo.height(), 0.05);
        for (const std::uint16_t piano : {piano_xy, piano_xz, piano_xw}) {
            SCOPED_TRACE(std::to_string(schermo.height()) + " piano " + std::to_string(piano));
            supporto::CanvasRegistrato testi;
            const std::vector<Vista> v = mostra(piano);
            ASSERT_EQ(v.size(), 1u);
            const QImage& d = v[0].disegno;
            // The higher of the two button tops; every non-white pixel of the chart must lie above
            // it.
            const int quota = std::min(v[0].quota_uscita, v[0].quota_stampa);
            ASSERT_GT(quota, 0);
            int sopra = 0, sotto = 0;
            for (int y = 0; y < d.height(); ++y)
                for (int x = 0; x < d.width(); ++x)
                    if ((d.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                        ++(y < quota ? sopra : sotto);
            EXPECT_GT(sopra, 2000);
            EXPECT_EQ(sotto, 0);

            // The same chart on a recording canvas: the cells its texts fill.
            platform::TCanvas* finestra = G::canvas_schermo;
            G::canvas_schermo = &testi;
            Grafgen::ridisegna();
            G::canvas_schermo = finestra;
            std::vector<std::pair<QRect, std::string>> celle;
            for (const supporto::Chiamata& t : testi.di_tipo(supporto::Operazione::TextOut)) {
                const QFontMetrics m(platform::qfont(t.carattere));
                const QString s = QString::fromStdString(t.testo);
                // The leading blank of every text is drawn as white ground.
                const int bianco = m.horizontalAdvance(QLatin1Char(' '));
                celle.push_back({QRect(t.x1 + bianco, t.y1, m.horizontalAdvance(s) - bianco,
                                       m.height()),
                                 t.testo});
            }
            // Each text's cell, its leading blank left out, must not overlap any other.
            EXPECT_GT(celle.size(), 10u);
            for (std::size_t i = 0; i < celle.size(); ++i)
                for (std::size_t j = i + 1; j < celle.size(); ++j)
                    EXPECT_FALSE(celle[i].first.intersects(celle[j].first))
                        << celle[i].second << " / " << celle[j].second;
        }
    }
}

TEST_F(FinestraGrafico, UndefinedFitShowsPointsTitleAndReasonWithoutCurve) {
    // Only 2 distinct x for degree 3, so the chart has points and a reason but no curve.
    imposta(piano_xy, {{2, 50}, {2, 60}, {5, 40}}, 3, interpolazione_pol);
    const std::vector<Vista> v = mostra(piano_xy);
    ASSERT_EQ(v.size(), 1u);
    const QImage& im = v[0].immagine;
    EXPECT_EQ(conta(im, QRect(0, 0, 1014, 700), rosso), 0);
    EXPECT_TRUE(vicino(im, pixel(5, 40), 4, blu));
    EXPECT_GT(conta(im, QRect(0, 619, 300, 17), oliva), 50);
    // The reason in black across the top of the chart, right of the axis.
    const QRect riga(70, 0, 944, 20);
    EXPECT_GT(conta(im, riga, 0x000000), 100);
    // No black pixel below the reason line, so the reason is the only black text.
    EXPECT_EQ(conta(im, QRect(0, 21, 1014, 628), 0x000000), 0);
    EXPECT_TRUE(platform::Risposte::mostrate().empty());
    // A chart whose curve is drawn has no such line.
    imposta(piano_xy, sulla_curva(9, discesa), 2, interpolazione_pol);
    // The same window with a fitted curve shows no black in that band.
    const std::vector<Vista> con_curva = mostra(piano_xy);
    ASSERT_EQ(con_curva.size(), 1u);
    EXPECT_EQ(conta(con_curva[0].immagine, riga, 0x000000), 0);
}

TEST_F(FinestraGrafico, ButtonDoesNothingWithoutCalibrationOrPoints) {
    imposta(piano_xz, sulla_curva(5, discesa), 2, interpolazione_pol);
    struct Caso {
        const char* nome;
        std::uint16_t piano;
        void (*guasta)();
    };
    // Each case spoils one requirement: a calibration value set to 0, a plane with no points, or
    // plane 4.
    const Caso casi[] = {
        {"z alto mancante", piano_xz, [] { pixel_massimo_z = 0; }},
        {"x basso mancante", piano_xz, [] { pixel_minimo_x = 0; }},
        {"x alto mancante", piano_xy, [] { pixel_massimo_x = 0; }},
        {"y basso mancante", piano_xy, [] { pixel_minimo_y = 0; }},
        {"nessun punto", piano_xw, [] {}},
        {"piano 4", 4, [] {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        calibra();
        // calibra runs first, so each case spoils only its own value.
        c.guasta();
        WGEN::dispositivo = WGEN::dispositivo_stampante;
        // The button opens no window and leaves the device as it was, so it returns before
        // switching the device to the screen.
        EXPECT_TRUE(mostra(c.piano).empty());
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
    }
}

TEST_F(FinestraGrafico, PrintedChartSaysWhyItHasNoCurve) {
    // Prints go to PDF files named in sequence, starting at stampa_001.pdf.
    platform::ImpostaPrinter(platform::StampanteDiSistema());
    // Degree 15 on 20 points: the printed chart also carries the reason.
    imposta(piano_xy, sulla_curva(20, discesa), 15, interpolazione_pol);
    ASSERT_EQ(mostra(piano_xy, true).size(), 1u);
    ASSERT_EQ(finestre::stampe(), std::vector<std::string>{"stampa_001.pdf"});
    const std::string t = finestre::testo_pdf("stampa_001.pdf");
    EXPECT_NE(t.find("nessuna curva: il grado 15 supera 14"), std::string::npos) << t;
    EXPECT_NE(t.find("/dati/pompa_centrifuga.bmp"), std::string::npos) << t;
}

TEST_F(FinestraGrafico, PrintedChartShowsTitleAndAxisNames) {
    platform::ImpostaPrinter(platform::StampanteDiSistema());
    ASSERT_EQ(mostra(piano_xy, true).size(), 1u);
    ASSERT_EQ(finestre::stampe(), std::vector<std::string>{"stampa_001.pdf"});
    const std::string t = finestre::testo_pdf("stampa_001.pdf");
    EXPECT_NE(t.find("/dati/pompa_centrifuga.bmp"), std::string::npos) << t;
    EXPECT_NE(t.find("Portata"), std::string::npos) << t;
    EXPECT_NE(t.find("Altezza"), std::string::npos) << t;
    EXPECT_NE(t.find("100"), std::string::npos) << t;
    // After a print the device stays on the printer until the next graph button is pressed.
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
    // The next graph button draws on the screen again.
    const std::vector<Vista> v = mostra(piano_xy);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(vicino(v[0].immagine, pixel(5, discesa(5)), 4, blu));
    EXPECT_EQ(finestre::stampe().size(), 1u);
}

} // namespace
