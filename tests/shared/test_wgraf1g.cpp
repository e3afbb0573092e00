/*
 * Tests the Wgraf1g drawing layer against recording canvases that log each call as text, on a 1024
 * x 768 screen graph window and on a recorded printer page. inizio_grafico derives the device
 * size, character cell and margins from WGEN's device and graph size. imposta_finestra then sets
 * world-to-device scales, and each drawing call maps, flips and truncates coordinates before it
 * reaches the canvas. All state lives in module globals shared by every test, so fixtures rebuild
 * it with inizializza_wgraf1g and put the screen device back afterwards.
 */
#include "shared/Wgraf1g.h"

#include "shared/WGEN.h"
#include "tests/support/canvas_registrato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using supporto::CanvasRegistrato;
using supporto::Operazione;
using Strings = std::vector<std::string>;
namespace G = Wgraf1g;

// Screen of a 1024 x 768 graph window, recording canvas as the graph window's.
class SchermoTest : public ::testing::Test {
protected:
    // Canvas and sizes must be set before inizio_grafico, which reads WGEN's graph size to derive
    // the device area: 1024 x 768 gives 1014 x 688.
    void SetUp() override
    {
        G::inizializza_wgraf1g();
        G::canvas_schermo = &canvas;
        G::margine_y_schermo = 0;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::larghezza_grafico = 1024;
        WGEN::altezza_grafico = 768;
        G::inizio_grafico();
    }
    void TearDown() override
    {
        // Otherwise canvas_schermo would still point at this fixture's canvas after the fixture is
        // destroyed.
        G::canvas_schermo = nullptr;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
    }
    // The world window of the worked example: origin (60, 30), x 0..10, y 0..5.
    void finestra_esempio()
    {
        // Origin (60, 30) leaves a 954 x 658 area, giving 95.4 device units per x unit and 131.6
        // per y unit.
        G::finestra_grafico.origine_x = 60;
        G::finestra_grafico.origine_y = 30;
        G::imposta_finestra(0, 10, 0, 5);
    }
    CanvasRegistrato canvas;
};

// Printer with a 4800 x 6800 page and an open document.
class StampanteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G::inizializza_wgraf1g();
        G::canvas_schermo = &schermo;
        WGEN::dispositivo = WGEN::dispositivo_stampante;
        // The page is installed and its document opened before inizio_grafico, so the device size
        // comes from this 4800 x 6800 page.
        stampante = &supporto::installa_stampante_registrata(4800, 6800);
        stampante->BeginDoc();
        G::inizio_grafico();
    }
    void TearDown() override
    {
        G::canvas_schermo = nullptr;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
    }
    CanvasRegistrato& canvas() { return stampante->canvas; }
    CanvasRegistrato schermo;
    supporto::StampanteRegistrata* stampante = nullptr;
};

TEST_F(SchermoTest, InizioEFineGraficoDanno1014Per688EMarginiDelVentiPerCento)
{
    // The device area is 10 pixels narrower and 80 shorter than the window; margins stay zero
    // until fine_grafico.
    EXPECT_EQ(G::larghezza_dispositivo, 1014);
    EXPECT_EQ(G::altezza_dispositivo, 688);
    EXPECT_EQ(G::margine_x, 0.0);
    EXPECT_EQ(G::margine_y, 0.0);
    EXPECT_EQ(G::larghezza_carattere, 6.0);
    EXPECT_EQ(G::altezza_carattere, 6.0);
    EXPECT_EQ(canvas.Font.Size, 8);
    EXPECT_EQ(G::coordinate_mondo, 0);
    EXPECT_EQ(G::grafico_iniziato, 1);
    EXPECT_TRUE(canvas.chiamate.empty());

    // fine_grafico sets each margin to a fifth of the device size: 0.2 * 1014 = 202.8 and 0.2 *
    // 688 = 137.6.
    G::fine_grafico();
    EXPECT_DOUBLE_EQ(G::margine_x, 202.8);
    EXPECT_DOUBLE_EQ(G::margine_y, 137.6);

    // The next start replaces the margins again.
    G::coordinate_mondo = 1;
    G::inizio_grafico();
    EXPECT_EQ(G::margine_x, 0.0);
    EXPECT_EQ(G::coordinate_mondo, 0);
}

TEST_F(SchermoTest, IlMargineInBassoDelloSchermoEQuelloFissatoDalProgramma)
{
    G::margine_y_schermo = 38; // the digitiser on a 768-pixel screen
    G::inizio_grafico();
    // On the screen margine_y is copied from margine_y_schermo at each start, while margine_x
    // stays zero.
    EXPECT_EQ(G::margine_y, 38.0);
    EXPECT_EQ(G::margine_x, 0.0);
    G::margine_y_schermo = 0;
}

TEST(Stampante, PaginaDaNoveDecimiMarginiECellaDelCarattere)
{
    // For 4961 x 7016: 4961 * 0.9 = 4464.9 truncates to 4464. The margin is a tenth of that
    // (446.4), the character width a hundredth (44.64) and the character height an eightieth of
    // 6314 (78.925).
    struct Caso {
        int pagina_l, pagina_a;
        int l, a;
        double margine, cw, ch;
    };
    // Nine tenths as the exact product truncated; margins are a tenth of the width.
    const Caso casi[] = {
        {4800, 6800, 4320, 6120, 432, 43.2, 76.5},
        {4961, 7016, 4464, 6314, 446.40000000000003, 44.64, 78.925},
        {10, 10, 9, 9, 0.9, 0.09, 0.1125},
    };
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagina_l);
        // Each installed page replaces the previous one, and inizio_grafico reads the new size.
        auto& p = supporto::installa_stampante_registrata(c.pagina_l, c.pagina_a);
        p.BeginDoc();
        G::inizio_grafico();
        EXPECT_EQ(G::larghezza_dispositivo, c.l);
        EXPECT_EQ(G::altezza_dispositivo, c.a);
        EXPECT_DOUBLE_EQ(G::margine_x, c.margine);
        EXPECT_DOUBLE_EQ(G::margine_y, c.margine);
        EXPECT_DOUBLE_EQ(G::larghezza_carattere, c.cw);
        EXPECT_DOUBLE_EQ(G::altezza_carattere, c.ch);
        EXPECT_EQ(p.canvas.Font.Size, 10);
    }
    WGEN::dispositivo = WGEN::dispositivo_schermo;
}

TEST_F(SchermoTest, FinestraDelMondoDellEsempioEMappaturaSulloSchermo)
{
    finestra_esempio();
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    // Area is device size minus origin (1014 - 60, 688 - 30); the scales divide it by the ranges
    // 10 and 5.
    EXPECT_EQ(f.larghezza_area, 954.0);
    EXPECT_EQ(f.altezza_area, 658.0);
    EXPECT_DOUBLE_EQ(f.scala_x, 95.4);
    EXPECT_DOUBLE_EQ(f.scala_y, 131.6);
    EXPECT_EQ(f.xmin, 0.0);
    EXPECT_EQ(f.xmax, 10.0);
    EXPECT_EQ(f.ymin, 0.0);
    EXPECT_EQ(f.ymax, 5.0);

    struct Caso {
        int mondo;
        double x, y;
        std::string mossa;
    };
    // Case (5, 2.5): x = 60 + 5 * 95.4 = 537, y = 30 + 2.5 * 131.6 = 359, flipped to 688 - 359 =
    // 329. Device coordinates only flip, so 688 - 0.5 = 687.5 truncates to 687.
    const Caso casi[] = {
        {1, 10, 5, "MoveTo(1014,0)"},
        {1, 0, 0, "MoveTo(60,658)"},
        {1, 5, 2.5, "MoveTo(537,329)"},
        {0, 0, 0, "MoveTo(0,688)"},   // device y = 0: the bottom row
        {0, 0, 688, "MoveTo(0,0)"},   // device y = 688: the top row
        {0, 12.9, 0.5, "MoveTo(12,687)"}, // truncated, never rounded
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        G::coordinate_mondo = static_cast<std::uint8_t>(c.mondo);
        G::sposta(c.x, c.y);
        EXPECT_EQ(canvas.descrizioni(), Strings{c.mossa}) << c.x << "," << c.y;
    }
    // A world position maps before the flip to the device point (1014, 688).
    G::coordinate_mondo = 1;
    EXPECT_DOUBLE_EQ(G::mappa_x(10), 1014);
    EXPECT_DOUBLE_EQ(G::mappa_y(5), 0);
}

TEST_F(SchermoTest, ModoLunghezzaScalaSenzaOrigineEIlSchermoCapovolge)
{
    finestra_esempio();
    G::coordinate_mondo = 1;
    G::modo_lunghezza = 1;
    // In length mode the origin is not added, yet mappa_y still flips against 688, even for device
    // coordinates (688 - 8 = 680).
    EXPECT_DOUBLE_EQ(G::mappa_x(2), 2 * 95.4);
    EXPECT_DOUBLE_EQ(G::mappa_y(1), 688 - 131.6);
    G::coordinate_mondo = 0;
    EXPECT_EQ(G::mappa_x(7.5), 7.5);
    EXPECT_EQ(G::mappa_y(8), 680.0);
    G::modo_lunghezza = 0;
}

TEST_F(StampanteTest, OgniOperazioneHaIlSuoOrdineDiCapovolgimento)
{
    // Height 100 makes the orders visible: the move flips 10.5 to 89.5 and then truncates to 89,
    // while the line and the text truncate to 10 first and then flip to 90.
    G::altezza_dispositivo = 100;
    G::sposta(0, 10.5);
    G::traccia(0, 10.5);
    G::scrivi_testo("Q", 0, 10.5);
    EXPECT_EQ(canvas().descrizioni(),
              (Strings{"MoveTo(0,89)", "LineTo(0,90)", "TextOut(0,90,\" Q\")"}));
    // The mapping itself does not flip on the printer.
    EXPECT_EQ(G::mappa_y(10.5), 10.5);
}

TEST_F(StampanteTest, CorniceDellaPaginaEMondoAZero)
{
    G::coordinate_mondo = 1;
    // The frame spans 1 to width - 1 across and 1 to the full height down, and it drops back to
    // device coordinates.
    G::cornice();
    EXPECT_EQ(G::coordinate_mondo, 0);
    EXPECT_EQ(canvas().descrizioni(), Strings{"Rectangle(1,1,4319,6120)"});
}

TEST_F(SchermoTest, CorniceSulloSchermoNonDisegna)
{
    G::coordinate_mondo = 1;
    // On the screen the frame only resets the coordinate mode.
    G::cornice();
    EXPECT_EQ(G::coordinate_mondo, 0);
    EXPECT_TRUE(canvas.chiamate.empty());
}

TEST(Penne, TabellaDeiColoriSuSchermoEStampante)
{
    struct Caso {
        std::uint16_t indice;
        bool cambia;
        platform::TColor colore;
    };
    // Indices without a colour (8, 9, 13, 15, 1000) leave both colours untouched, yet
    // penna_corrente still records them.
    const Caso casi[] = {
        {G::penna_nera, true, platform::clBlack},     {G::penna_blu, true, platform::clBlue},
        {G::penna_verde, true, platform::clGreen},    {G::penna_azzurra, true, platform::clAqua},
        {G::penna_rossa, true, platform::clRed},      {G::penna_fucsia, true, platform::clFuchsia},
        {G::penna_marrone, true, platform::clMaroon}, {G::penna_grigia, true, platform::clGray},
        {G::penna_oliva, true, platform::clOlive},    {8, false, 0},
        {9, false, 0},                                {13, false, 0},
        {15, false, 0},                               {1000, false, 0},
    };
    const std::uint8_t dispositivi[] = {WGEN::dispositivo_schermo, WGEN::dispositivo_stampante};
    CanvasRegistrato schermo;
    G::canvas_schermo = &schermo;
    auto& p = supporto::installa_stampante_registrata();
    p.BeginDoc();
    // Both devices use the same table and must set the pen colour and the font colour alike.
    for (std::uint8_t d : dispositivi) {
        WGEN::dispositivo = d;
        platform::TCanvas& c = d == WGEN::dispositivo_schermo ? static_cast<platform::TCanvas&>(schermo)
                                                              : p.canvas;
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::to_string(d) + " penna " + std::to_string(k.indice));
            // Sentinel colours show whether imposta_penna wrote each colour.
            c.Pen.Color = 0x123456;
            c.Font.Color = 0x654321;
            G::imposta_penna(k.indice);
            EXPECT_EQ(G::penna_corrente, k.indice);
            EXPECT_EQ(c.Pen.Color, k.cambia ? k.colore : 0x123456u);
            EXPECT_EQ(c.Font.Color, k.cambia ? k.colore : 0x654321u);
            EXPECT_EQ(c.Pen.Width, 1); // the width is the graph window's
        }
    }
    G::canvas_schermo = nullptr;
    WGEN::dispositivo = WGEN::dispositivo_schermo;
}

TEST_F(SchermoTest, CerchioSoloDentroILimitiDellaFinestraDelGrafico)
{
    struct Caso {
        double x, y; // device units; the row is 688 - y
        bool disegnato;
    };
    // Bounds in device units: x from 10 to 1024, and rows from 0 (y 688) to 718 (y -30). Outside
    // them nothing is drawn and ultimo_x and ultimo_y keep -1.
    const Caso casi[] = {
        {9.99, 300, false}, {10, 300, true},     {1024, 300, true}, {1024.01, 300, false},
        {500, 688, true},   {500, 688.01, false}, // row 0 drawn, above it not
        {500, -30, true},   {500, -31, false},    // row 718 = 768 - 50 drawn, 719 not
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        canvas.azzera();
        G::ultimo_x = -1;
        G::ultimo_y = -1;
        G::cerchio(c.x, c.y, 5);
        EXPECT_EQ(canvas.di_tipo(Operazione::Ellipse).size(), c.disegnato ? 1u : 0u);
        EXPECT_EQ(canvas.chiamate.size(), c.disegnato ? 1u : 0u);
        EXPECT_EQ(G::ultimo_x, c.disegnato ? c.x : -1);
        EXPECT_EQ(G::ultimo_y, c.disegnato ? 688 - c.y : -1);
        EXPECT_EQ(G::modo_lunghezza, 0);
    }
    canvas.azzera();
    // Row 688 - 600 = 88; 94.5 gives 94, 105.5 gives 105, 88 + 5.5 gives 93 and 88 - 5.5 gives 82,
    // all truncated.
    G::cerchio(100, 600, 5.5);
    EXPECT_EQ(canvas.descrizioni(), Strings{"Ellipse(94,93,105,82)"});
}

TEST_F(SchermoTest, IlRaggioDelCerchioSegueSoloLaScalaX)
{
    G::finestra_grafico.origine_x = 0;
    G::finestra_grafico.origine_y = 0;
    // With a 1014 x 688 device and zero origin, the scales are 1014 / 1014 = 1 and 688 / 86 = 8.
    G::imposta_finestra(0, 1014, 0, 86); // scala_x 1, scala_y 8
    G::coordinate_mondo = 1;
    // The centre maps to x 500 and row 688 - 43 * 8 = 344; the radius is 20 * 1 = 20, where the y
    // scale would have made it 160.
    G::cerchio(500, 43, 20);
    EXPECT_EQ(canvas.descrizioni(), Strings{"Ellipse(480,364,520,324)"});
}

TEST_F(StampanteTest, CerchioCapovolgePrimaDiTroncareESenzaLimiti)
{
    // Row 6120 - 20.25 = 6099.75, so 6096 and 6102 after truncation. The negative centre is still
    // drawn with no bounds check, and ultimo_y keeps the unflipped y.
    G::cerchio(100.5, 20.25, 3);
    G::cerchio(-50, -50, 1);
    EXPECT_EQ(canvas().descrizioni(),
              (Strings{"Ellipse(97,6096,103,6102)", "Ellipse(-51,6169,-49,6171)"}));
    EXPECT_EQ(G::ultimo_x, -50.0);
    EXPECT_EQ(G::ultimo_y, -50.0);
}

class MarcatoriTest : public SchermoTest {
protected:
    // 1250 x 700 device units, world 0..125 by 0..70: ten device units per world unit.
    void SetUp() override
    {
        // Base setup runs first, then a larger graph window and a second inizio_grafico: 1260 x
        // 780 gives 1250 x 700.
        SchermoTest::SetUp();
        WGEN::larghezza_grafico = 1260;
        WGEN::altezza_grafico = 780;
        G::inizio_grafico();
        G::finestra_grafico.origine_x = 0;
        G::finestra_grafico.origine_y = 0;
        G::imposta_finestra(0, 125, 0, 70);
        G::coordinate_mondo = 1;
    }
};

TEST_F(MarcatoriTest, QuadratoECerchioHannoLUnitaDiUnCentoVenticinquesimo)
{
    // Centre (50, 30) maps to (500, 700 - 300 = 400); the square reaches 5 device units each way
    // and the circle 10.
    G::simbolo(G::simbolo_quadrato, 50, 30);
    EXPECT_EQ(canvas.descrizioni(),
              (Strings{"MoveTo(500,400)", "MoveTo(495,405)", "LineTo(505,405)", "LineTo(505,395)",
                       "LineTo(495,395)", "LineTo(495,405)"}));
    canvas.azzera();
    G::simbolo(G::simbolo_cerchio, 50, 30);
    EXPECT_EQ(canvas.descrizioni(), (Strings{"MoveTo(500,400)", "Ellipse(490,410,510,390)"}));
}

TEST_F(MarcatoriTest, OgniTipoFaLeSueLineeEPrimaSpostaLaPenna)
{
    struct Caso {
        int tipo;
        std::size_t mosse, linee, ellissi;
        Strings testi;
    };
    // Types 0 to 5 draw the shapes counted here; 6, 8, 10 and negatives only move; types above 10
    // write the type less 10 as text, so 210 gives 200.
    const Caso casi[] = {
        {0, 1, 0, 1, {}},  {1, 1, 0, 0, {}},  {2, 2, 4, 0, {}},  {3, 3, 2, 0, {}},
        {4, 5, 4, 0, {}},  {5, 4, 3, 0, {}},  {6, 1, 0, 0, {}},  {8, 1, 0, 0, {}},
        {10, 1, 0, 0, {}}, {-3, 1, 0, 0, {}}, {11, 1, 0, 0, {" 1"}}, {17, 1, 0, 0, {" 7"}},
        {210, 1, 0, 0, {" 200"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        canvas.azzera();
        G::simbolo(c.tipo, 62.5, 35);
        ASSERT_FALSE(canvas.chiamate.empty());
        // Every type first moves the pen to the centre, (625, 350).
        EXPECT_EQ(canvas.chiamate[0].testo_chiamata(), "MoveTo(625,350)");
        EXPECT_EQ(canvas.di_tipo(Operazione::MoveTo).size(), c.mosse);
        EXPECT_EQ(canvas.di_tipo(Operazione::LineTo).size(), c.linee);
        EXPECT_EQ(canvas.di_tipo(Operazione::Ellipse).size(), c.ellissi);
        EXPECT_EQ(canvas.testi(), c.testi);
    }
}

TEST_F(MarcatoriTest, IlTriangoloSiChiudeELaIcsUsaLaScalaYSuEntrambiGliAssi)
{
    G::simbolo(G::simbolo_triangolo, 62.5, 35);
    const auto m = canvas.di_tipo(Operazione::MoveTo);
    const auto l = canvas.di_tipo(Operazione::LineTo);
    ASSERT_EQ(l.size(), 3u);
    // The third stroke ends at the first corner, closing the triangle.
    EXPECT_EQ(l[2].x1, m[1].x1);
    EXPECT_EQ(l[2].y1, m[1].y1);

    // With a y range ten times the x range the X is ten times as wide in device units.
    G::imposta_finestra(0, 125, 0, 700);
    canvas.azzera();
    G::simbolo(G::simbolo_ics, 62.5, 350);
    const auto a = canvas.di_tipo(Operazione::MoveTo);
    const auto b = canvas.di_tipo(Operazione::LineTo);
    EXPECT_EQ(b[0].x1 - a[1].x1, 40); // 0.4 * sy * scala_x = 0.4 * 10 * 10
}

TEST_F(SchermoTest, TestiConBlancoDavantiCancellettoTolto)
{
    struct Caso {
        std::string testo, scritto;
    };
    // One leading # is dropped and a blank is put in front; a # anywhere else stays.
    const Caso casi[] = {{"Q", " Q"}, {"#Q", " Q"}, {"##", " #"}, {"", " "}, {"Q#", " Q#"}};
    for (const Caso& c : casi) {
        canvas.azzera();
        G::scrivi_testo(c.testo, 100.9, 50);
        // 100.9 truncates to 100, and the row is 688 - 50 = 638.
        EXPECT_EQ(canvas.descrizioni(), Strings{"TextOut(100,638,\"" + c.scritto + "\")"});
    }
    const auto& t = canvas.chiamate.back();
    EXPECT_EQ(t.carattere.Name, "times new roman");
    EXPECT_EQ(t.carattere.Size, 12);
}

TEST_F(StampanteTest, TestoInStampaTieneIlCorpoDieciEIlColoreDellaPenna)
{
    // The pen colour set before the text reaches the font.
    G::imposta_penna(G::penna_rossa);
    G::scrivi_testo("Q", 10, 20);
    const auto& t = canvas().chiamate.at(0);
    // Row 6120 - 20 = 6100.
    EXPECT_EQ(t.testo_chiamata(), "TextOut(10,6100,\" Q\")");
    EXPECT_EQ(t.carattere.Name, "times new roman");
    EXPECT_EQ(t.carattere.Size, 10);
    EXPECT_EQ(t.carattere.Color, platform::clRed);
    EXPECT_EQ(G::penna_corrente, G::penna_rossa);
}

TEST_F(SchermoTest, RettangoloUnaMossaQuattroTrattiNessunRiempimento)
{
    // Corners (10, 20) and (110, 70) become rows 668 and 618; the outline ends back at its start.
    G::rettangolo(10, 20, 110, 70);
    EXPECT_EQ(canvas.descrizioni(),
              (Strings{"MoveTo(10,668)", "LineTo(110,668)", "LineTo(110,618)", "LineTo(10,618)",
                       "LineTo(10,668)"}));
    // The pen position is left at the first corner, as a flipped row.
    EXPECT_EQ(G::ultimo_x, 10.0);
    EXPECT_EQ(G::ultimo_y, 668.0);
}

TEST_F(SchermoTest, LineaESpostaTengonoLaPosizioneDellaPenna)
{
    G::linea(1.5, 2.5, 30.75, 40.25);
    // Both ends flip before truncating: 688 - 2.5 = 685.5 gives 685 and 688 - 40.25 = 647.75 gives
    // 647, while the stored pen position keeps the unrounded values.
    EXPECT_EQ(canvas.descrizioni(), (Strings{"MoveTo(1,685)", "LineTo(30,647)"}));
    EXPECT_EQ(G::ultimo_x, 30.75);
    EXPECT_EQ(G::ultimo_y, 688 - 40.25);
    G::scrivi_testo("a", 500, 500);
    EXPECT_EQ(G::ultimo_x, 30.75); // texts leave the pen where it was
}

// Values that are not numbers never reach the canvas; positions far outside the drawing
// are held a million device units beyond it before they become integers.
TEST_F(SchermoTest, ValoriNonFinitiOFuoriMisuraNonArrivanoAlCanvasComeTali)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        double x, y;
        Strings atteso;
    };
    // Clamping: +infinity across becomes 1014 + 1,000,000 and -infinity becomes -1,000,000. In
    // rows, y = +infinity flips to -1,000,000 and -infinity to 688 + 1,000,000. 3e9 is clamped
    // just like infinity.
    const Caso casi[] = {
        {nan, 10, {}},
        {10, nan, {}},
        {inf, 10, {"LineTo(1001014,678)"}},
        {-inf, 10, {"LineTo(-1000000,678)"}},
        {10, inf, {"LineTo(10,-1000000)"}},
        {10, -inf, {"LineTo(10,1000688)"}},
        {1e300, -1e300, {"LineTo(1001014,1000688)"}},
        {3e9, 10, {"LineTo(1001014,678)"}},
    };
    for (const Caso& c : casi) {
        // Starts from a real point so traccia has a point to draw from.
        G::sposta(0, 0);
        canvas.azzera();
        G::traccia(c.x, c.y);
        EXPECT_EQ(canvas.descrizioni(), c.atteso) << c.x << "," << c.y;
        canvas.azzera();
        G::sposta(c.x, c.y);
        EXPECT_EQ(canvas.di_tipo(Operazione::MoveTo).size(), c.atteso.size());
        canvas.azzera();
        G::scrivi_testo("t", c.x, c.y);
        EXPECT_EQ(canvas.di_tipo(Operazione::TextOut).size(), c.atteso.size());
    }
    // In world units: a scale of infinity or a huge radius.
    finestra_esempio();
    G::coordinate_mondo = 1;
    canvas.azzera();
    G::sposta(1e308, 0);
    G::cerchio(5, 2.5, 1e300);
    G::cerchio(5, 2.5, nan);
    EXPECT_EQ(canvas.descrizioni(),
              (Strings{"MoveTo(1001014,658)", "Ellipse(-1000000,1000688,1001014,-1000000)"}));
}

// After a point that is not a number the next draw only moves: no line joins the points
// on either side of it.
TEST_F(SchermoTest, DopoUnPuntoNonNumericoIlTrattoSoloSposta)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN point draws nothing, the next point is only moved to, and only the point after that
    // is joined by a line; linea with a NaN start only moves to its end.
    G::sposta(10, 10);
    G::traccia(nan, 20);
    G::traccia(30, 30);
    G::traccia(40, 40);
    G::linea(nan, 1, 50, 50);
    EXPECT_EQ(canvas.descrizioni(),
              (Strings{"MoveTo(10,678)", "MoveTo(30,658)", "LineTo(40,648)", "MoveTo(50,638)"}));
}

TEST_F(StampanteTest, ValoriNonFinitiInStampa)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Page height 6120 turns -infinity into 6120 + 1,000,000. An infinite centre clamps both sides
    // to 4320 + 1,000,000, while rows 6110 - 1 and 6110 + 1 stay exact.
    G::traccia(1, inf);
    G::sposta(nan, 1);
    G::sposta(1, -inf);
    G::cerchio(inf, 10, 1);
    G::cerchio(nan, 10, 1);
    EXPECT_EQ(canvas().descrizioni(),
              (Strings{"LineTo(1,-1000000)", "MoveTo(1,1006120)", "Ellipse(1004320,6109,1004320,6111)"}));
}

// After "STAMPA" the device stays on the printer while no document is open.
TEST(StampanteChiusa, NienteVieneDisegnatoEIlGraficoSiPreparaComunque)
{
    G::inizializza_wgraf1g();
    auto& p = supporto::installa_stampante_registrata();
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    // Without BeginDoc the page still sets the size (4320 wide), but no later call reaches the
    // canvas; the pen index is recorded without colouring the canvas.
    G::inizio_grafico();
    EXPECT_EQ(G::larghezza_dispositivo, 4320);
    G::cornice();
    G::imposta_penna(G::penna_rossa);
    G::sposta(1, 1);
    G::traccia(2, 2);
    G::rettangolo(1, 1, 5, 5);
    G::cerchio(10, 10, 3);
    G::simbolo(G::simbolo_quadrato, 3, 3);
    G::scrivi_testo("x", 1, 1);
    G::fine_grafico();
    EXPECT_TRUE(p.canvas.chiamate.empty());
    EXPECT_NE(p.canvas.Pen.Color, platform::clRed);
    EXPECT_EQ(G::penna_corrente, G::penna_rossa);
    WGEN::dispositivo = WGEN::dispositivo_schermo;
}

TEST(DispositiviSenzaUscita, NessunoVettorialiESchermoSenzaCanvasNonDisegnano)
{
    CanvasRegistrato schermo;
    auto& p = supporto::installa_stampante_registrata();
    p.BeginDoc();
    // Each device starts afresh with the screen canvas registered and a printer document open, yet
    // neither canvas receives calls.
    const std::uint8_t dispositivi[] = {WGEN::dispositivo_nessuno, 4, WGEN::dispositivo_plotter,
                                        WGEN::dispositivo_dxf, WGEN::dispositivo_vettoriale};
    for (std::uint8_t d : dispositivi) {
        G::inizializza_wgraf1g();
        G::canvas_schermo = &schermo;
        WGEN::dispositivo = d;
        G::inizio_grafico();
        G::cornice();
        G::imposta_penna(G::penna_verde);
        G::linea(1, 1, 2, 2);
        G::cerchio(50, 50, 3);
        G::scrivi_testo("x", 1, 1);
        EXPECT_EQ(G::penna_corrente, G::penna_verde);
        EXPECT_EQ(G::grafico_iniziato, 1);
    }
    // The screen with no graph window canvas registered.
    G::canvas_schermo = nullptr;
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    // With no canvas registered, the screen drawing calls produce no output.
    G::inizio_grafico();
    G::imposta_penna(G::penna_rossa);
    G::linea(1, 1, 2, 2);
    G::cerchio(50, 50, 3);
    G::scrivi_testo("x", 1, 1);
    EXPECT_TRUE(schermo.chiamate.empty());
    EXPECT_TRUE(p.canvas.chiamate.empty());
}

TEST(Avvio, StatoIniziale)
{
    // Each global is changed first so the reset is visible; inizializza_wgraf1g also puts WGEN's
    // HPGL paper back to A4.
    G::penna_corrente = 7;
    G::coordinate_mondo = 1;
    G::margine_x = 3;
    G::finestra_grafico.scala_x = 2;
    WGEN::carta_hpgl = G::carta_a3;
    G::inizializza_wgraf1g();
    EXPECT_EQ(G::penna_corrente, G::penna_blu);
    EXPECT_EQ(G::coordinate_mondo, 0);
    EXPECT_EQ(G::modo_lunghezza, 0);
    EXPECT_EQ(G::margine_x, 0.0);
    EXPECT_EQ(G::finestra_grafico.scala_x, 0.0);
    EXPECT_EQ(WGEN::carta_hpgl, G::carta_a4);
}

} // namespace
