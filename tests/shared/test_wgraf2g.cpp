#include "shared/Wgraf2g.h"

#include "platform/pictures/canvas_immagine.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/finestre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using supporto::CanvasRegistrato;
using supporto::Operazione;
using Strings = std::vector<std::string>;
namespace G = Wgraf1g;
namespace C = Wgraf2g;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// A chart on the screen of a 1024 x 768 graph window, as the drawing procedures set it up.
class GraficoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione(); // texts are measured in their fonts
        G::inizializza_wgraf1g();
        C::inizializza_wgraf2g();
        G::canvas_schermo = &canvas;
        G::margine_y_schermo = 0;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::larghezza_grafico = 1024;
        WGEN::altezza_grafico = 768;
        G::inizio_grafico();
        C::colonne_etichette = 1;
        C::righe_extra = 0;
    }
    void TearDown() override
    {
        G::canvas_schermo = nullptr;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
    }
    // Every coordinate handed to the canvas stays near the drawing.
    void tutto_vicino_al_disegno() const
    {
        for (const auto& c : canvas.chiamate) {
            EXPECT_LT(std::abs(c.x1), 2000) << c.testo_chiamata();
            EXPECT_LT(std::abs(c.y1), 2000) << c.testo_chiamata();
        }
    }
    CanvasRegistrato canvas;
};

TEST(TabellaPassi, ValoriUnoDueCinqueEProseguimentoOltreLaFine)
{
    ASSERT_EQ(C::passi_scala.size(), 40u);
    EXPECT_EQ(C::passi_scala[0], 1e-5);
    EXPECT_EQ(C::passi_scala[1], 2e-5);
    EXPECT_EQ(C::passi_scala[15], 1.0);
    EXPECT_EQ(C::passi_scala[18], 10.0);
    EXPECT_EQ(C::passi_scala[38], 5e7);
    EXPECT_EQ(C::passi_scala[39], 1e8);
    for (std::size_t i = 1; i < C::passi_scala.size(); ++i)
        EXPECT_LT(C::passi_scala[i - 1], C::passi_scala[i]);
    EXPECT_EQ(C::passo_tabella(39), 1e8);
    EXPECT_EQ(C::passo_tabella(40), 2e8);
    EXPECT_EQ(C::passo_tabella(41), 5e8);
    EXPECT_EQ(C::passo_tabella(42), 1e9);
    EXPECT_EQ(C::passo_tabella(906), 1e297);
    EXPECT_EQ(C::passo_tabella(1000), inf);
}

TEST(IndicePasso, LaPrimaVoceSopraLAmpiezza)
{
    struct Caso {
        double ampiezza;
        int indice;
    };
    const Caso casi[] = {
        {0, 1},     {9.99e-6, 1}, {1e-5, 1},  {2e-5, 2}, {5.6, 18},   {9.99, 18},
        {10, 19},   {1, 16},      {5e7, 39},  {1e8, 40}, {1.9e8, 40}, {3e9, 44},
        {1e300, 916},
    };
    for (const Caso& c : casi) {
        int indice = -7;
        C::indice_passo(indice, c.ampiezza);
        EXPECT_EQ(indice, c.indice) << c.ampiezza;
    }
}

TEST(ArrotondaLimite, VersoLAltoOVersoZeroSecondoIlSegno)
{
    struct Caso {
        bool verso_alto;
        double valore, passo, atteso;
    };
    const Caso casi[] = {
        {false, -3, 0.5, -3.5}, {true, -6, 0.5, -6},  {false, 2, 0.5, 2},
        {true, 10, 1, 11},      {false, 0, 1, 0},     {true, 0, 1, 0},
        {true, 7.9, 0.5, 8},    {false, 2.3, 0.5, 2}, {true, -6.2, 0.5, -6},
        {false, -6.2, 0.5, -6.5},
    };
    for (const Caso& c : casi) {
        double limite = 99;
        C::arrotonda_limite(c.verso_alto, limite, c.valore, c.passo);
        EXPECT_EQ(limite, c.atteso) << c.verso_alto << " " << c.valore;
    }
}

TEST(IntervalloOttimale, PassoEdEstremiArrotondati)
{
    struct Caso {
        double minimo0, massimo0, passo, minimo, massimo;
    };
    const Caso casi[] = {
        {0, 10, 1, 0, 11},           // 10 already a multiple still moves one step up
        {2.3, 7.9, 0.5, 2, 8},
        {2, 6, 0.25, 2, 6.25},       // equal y bounds 4 and 4 after the widening
        {0, 9.99, 0.5, 0, 10},
        {0, 1e8, 1e7, 0, 1.1e8},     // the table goes on past 1e8
        {0, 3e9, 2.5e8, 0, 3.25e9},
        {-5e11, 5e11, 1e11, -6e11, 6e11},
    };
    for (const Caso& c : casi) {
        double minimo = 0, massimo = 0, passo = 0;
        C::intervallo_ottimale(minimo, massimo, passo, c.minimo0, c.massimo0);
        EXPECT_EQ(passo, c.passo) << c.minimo0 << ".." << c.massimo0;
        EXPECT_DOUBLE_EQ(minimo, c.minimo) << c.minimo0 << ".." << c.massimo0;
        EXPECT_DOUBLE_EQ(massimo, c.massimo) << c.minimo0 << ".." << c.massimo0;
    }
    // Equal bounds that are not 0: one step of 1e-6 around them.
    double minimo = 0, massimo = 0, passo = 0;
    C::intervallo_ottimale(minimo, massimo, passo, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(passo, 1e-6); // 2e-5 / 20
    EXPECT_LE(minimo, 0.5);
    EXPECT_GT(massimo, 0.5);
    EXPECT_NEAR(massimo - minimo, 1e-6, 1e-12);
}

// The labels of one axis, from its lower bound up every second step: each reads back as its
// tick's own value, and all of them are written in one form, fixed with the same decimals or
// scientific with the same exponent and decimals ("0" in either).
TEST(FormatoNumero, EtichetteDiUnAsseInUnaForma)
{
    struct Caso {
        double minimo, massimo, passo;
        Strings testi;
    };
    const Caso casi[] = {
        {2, 8, 0.5, {"2", "3", "4", "5", "6", "7"}},
        {-1.25, 1.25, 0.25, {"-1.25", "-0.75", "-0.25", "0.25", "0.75"}},
        {-1.5, 1.5, 0.25, {"-1.5", "-1.0", "-0.5", "0", "0.5", "1.0"}},
        {42.5, 90, 2.5, {"42.5", "47.5", "52.5", "57.5", "62.5", "67.5", "72.5", "77.5", "82.5", "87.5"}},
        {0, 37.5, 2.5, {"0", "5", "10", "15", "20", "25", "30", "35"}},
        {0, 0.00025, 0.000025, {"0", "0.00005", "0.00010", "0.00015", "0.00020"}},
        {0.15, 0.35, 0.01, {"0.15", "0.17", "0.19", "0.21", "0.23", "0.25", "0.27", "0.29", "0.31", "0.33"}},
        // Beyond the room of 7 characters: scientific, one exponent for the axis.
        {7.5e6, 4.25e7, 2.5e6,
         {"0.75E+07", "1.25E+07", "1.75E+07", "2.25E+07", "2.75E+07", "3.25E+07", "3.75E+07"}},
        {0, 2.1e7, 1e6,
         {"0", "0.2E+07", "0.4E+07", "0.6E+07", "0.8E+07", "1.0E+07", "1.2E+07", "1.4E+07", "1.6E+07",
          "1.8E+07", "2.0E+07"}},
        {-1e6, -1e5, 5e4,
         {"-1.0E+06", "-0.9E+06", "-0.8E+06", "-0.7E+06", "-0.6E+06", "-0.5E+06", "-0.4E+06", "-0.3E+06",
          "-0.2E+06"}},
        {7.5e299, 1.05e300, 2.5e298,
         {"0.75E+300", "0.80E+300", "0.85E+300", "0.90E+300", "0.95E+300", "1.00E+300"}},
        // A scientific form no shorter than the fixed one: fixed.
        {1000000, 1000001.25, 0.25, {"1000000.0", "1000000.5", "1000001.0"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.minimo);
        for (const bool y : {false, true}) {
            G::Tfinestra_grafico& f = G::finestra_grafico;
            (y ? f.ymin : f.xmin) = c.minimo;
            (y ? f.ymax : f.xmax) = c.massimo;
            (y ? f.passo_y : f.passo_x) = c.passo;
            Strings t;
            for (std::size_t k = 0; k < c.testi.size(); ++k) {
                Tstringa testo = "?";
                C::formato_numero(y, testo, c.minimo + 2.0 * k * c.passo);
                // A y label is right-justified in 8 characters; a longer one stays whole.
                if (y) {
                    EXPECT_EQ(testo.size(), std::max<std::size_t>(8, testo.find_first_not_of(' ') + c.testi[k].size()));
                }
                t.push_back(testo.substr(testo.find_first_not_of(' ')));
            }
            EXPECT_EQ(t, c.testi);
        }
    }
}

// A value that is no label of the axis is written true in the axis's form too.
TEST(FormatoNumero, ValoreFuoriDalleEtichette)
{
    G::Tfinestra_grafico& f = G::finestra_grafico;
    f.xmin = 0;
    f.xmax = 4.25;
    f.passo_x = 0.25;
    Tstringa testo;
    C::formato_numero(false, testo, 2.0000000000000004); // the label 2 of the axis, as the others
    EXPECT_EQ(testo, "2.0");
    C::formato_numero(false, testo, 0.25);
    EXPECT_EQ(testo, "0.25");
}

TEST(TagliaNome, PrimiOttoCaratteri)
{
    Tstringa r;
    C::taglia_nome("abcdefghij", r);
    EXPECT_EQ(r, "abcdefgh");
    C::taglia_nome("Δpressione", r);
    EXPECT_EQ(r, "Δpressio");
    C::taglia_nome("Q", r);
    EXPECT_EQ(r, "Q");
}

TEST_F(GraficoTest, ImpaginazioneOrigineEFinestra)
{
    C::righe_extra = 2;
    C::impaginazione(0, 2, 11, 8);
    EXPECT_EQ(G::finestra_grafico.origine_x, 54.0); // one label column of 9 characters
    EXPECT_EQ(G::finestra_grafico.origine_y, 36.0); // (4 + 2) lines of 6
    EXPECT_EQ(C::unita_tacca, 6.0);
    EXPECT_EQ(C::unita_freccia, 6.0);
    EXPECT_EQ(C::rientro_etichette_y, 42.0);
    EXPECT_EQ(C::larghezza_etichetta, 54.0);
    EXPECT_EQ(C::quota_asse_x, 36.0);
    EXPECT_EQ(G::finestra_grafico.larghezza_area, 960.0);
    // 688 - 36, less the room at the screen's top for a whole marker and the pen of 1: the
    // marker's radius is the area's width / 125, 7.68, taken as 8, and one row more.
    EXPECT_EQ(G::finestra_grafico.altezza_area, 642.0);
    EXPECT_EQ(G::coordinate_mondo, 0);

    // The margins that the device leaves move the origin.
    G::margine_x = 10;
    G::margine_y = 20;
    C::colonne_etichette = 2;
    C::righe_extra = 0;
    C::impaginazione(0, 2, 11, 8);
    EXPECT_EQ(G::finestra_grafico.origine_x, 118.0);
    EXPECT_EQ(G::finestra_grafico.origine_y, 44.0);
}

TEST_F(GraficoTest, AssiTaccheEtichetteDelGraficoDiEsempio)
{
    C::prepara_grafico("x", "y", G::penna_blu, 0, 2.3, 10, 7.9);
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    EXPECT_EQ(f.xmin, 0.0);
    EXPECT_EQ(f.xmax, 11.0);
    EXPECT_EQ(f.passo_x, 1.0);
    EXPECT_EQ(f.ymin, 2.0);
    EXPECT_EQ(f.ymax, 8.0);
    EXPECT_EQ(f.passo_y, 0.5);
    EXPECT_EQ(f.nome_x, "x");
    EXPECT_EQ(f.asse_x, 1);
    EXPECT_EQ(G::penna_corrente, G::penna_blu);

    // x axis: 12 ticks for i = 0..11 (none at i = 11 is long), y axis: 12 for i = 0..11.
    EXPECT_EQ(canvas.di_tipo(Operazione::MoveTo).size(), 32u);
    EXPECT_EQ(canvas.di_tipo(Operazione::LineTo).size(), 32u);
    EXPECT_EQ(canvas.testi(),
              (Strings{" 0", " 2", " 4", " 6", " 8", " 10", " x", " 2", " 3", " 4", " 5", " 6",
                       " 7", " y"}));
    for (const auto& c : canvas.chiamate)
        EXPECT_EQ(c.penna.Color, platform::clBlue) << c.testo_chiamata();

    const Strings d = canvas.descrizioni();
    // Axis line and arrowhead at the right end.
    EXPECT_EQ(Strings(d.begin(), d.begin() + 8),
              (Strings{"MoveTo(54,664)", "LineTo(1014,664)", "MoveTo(1014,664)", "LineTo(1005,670)",
                       "MoveTo(1005,670)", "LineTo(1005,658)", "MoveTo(1005,658)",
                       "LineTo(1014,664)"}));
    // First long tick and its label, then a short one.
    EXPECT_EQ(Strings(d.begin() + 8, d.begin() + 13),
              (Strings{"MoveTo(54,664)", "LineTo(54,670)", "TextOut(48,677,\" 0\")", "MoveTo(141,664)",
                       "LineTo(141,667)"}));
    // The short tick at the arrow tip (i = 11), then the name below the axis end.
    const auto nome = std::find(d.begin(), d.end(), "TextOut(996,677,\" x\")");
    ASSERT_NE(nome, d.end());
    EXPECT_EQ(*(nome - 2), "MoveTo(1013,664)");
    EXPECT_EQ(*(nome - 1), "LineTo(1013,667)");
    // y axis: line, arrowhead at the top, labels ending a character before their tick.
    EXPECT_EQ(*(nome + 1), "MoveTo(54,664)");
    EXPECT_EQ(*(nome + 2), "LineTo(54,10)"); // room for a marker at the top: ceil(960 / 125), the pen, 1
    EXPECT_NE(std::find(d.begin(), d.end(), "TextOut(30,657,\" 2\")"), d.end());
    EXPECT_EQ(d.back(), "TextOut(-3,9,\" y\")");
}

TEST_F(GraficoTest, NomeLungoTagliatoAOttoMaPostoComeSeFosseDiDieci)
{
    struct Caso {
        std::string nome, scritto, salvato;
        bool sopra; // no room after the last label: above the arrowhead
    };
    const Caso casi[] = {
        {"abcdefghij", " abcdefgh", "abcdefgh", true},
        {"temperatura", " temperat", "temperat", false}, // stored with 10, written with 8
        {"Δpressione", " Δpressio", "Δpressio", false},
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        C::prepara_grafico(c.nome, "y", G::penna_blu, 0, 2.3, 10, 7.9);
        const Strings t = canvas.testi();
        // The label 10 at the axis end is kept (its tick at 926.7, beyond 1014 - 15 * 6). The
        // name would touch it where the layout puts it (1014 - 12 * 6): it stands a gap after
        // it, or above the arrowhead where it has no room there; a gap inside the drawing.
        EXPECT_EQ(Strings(t.begin(), t.begin() + 7),
                  (Strings{" 0", " 2", " 4", " 6", " 8", " 10", c.scritto}));
        const auto scritti = canvas.di_tipo(Operazione::TextOut);
        EXPECT_EQ(scritti[5].x1, 920);
        EXPECT_GT(scritti[5].x1 + canvas.TextWidth(" 10") + 6, 942);
        EXPECT_LE(scritti[6].x1 + canvas.TextWidth(c.scritto), 1014 - 6);
        if (c.sopra) {
            EXPECT_LE(scritti[6].y1 + canvas.TextHeight(c.scritto), 664 - 6 - 6); // arrowhead, gap
        } else {
            EXPECT_EQ(scritti[6].y1, scritti[5].y1);
            EXPECT_GE(scritti[6].x1, scritti[5].x1 + canvas.TextWidth(" 10") + 6 - 1);
        }
        EXPECT_EQ(G::finestra_grafico.nome_x, c.salvato);
    }
}

TEST_F(GraficoTest, EtichettaYDiOttoCifreInFormaBreve)
{
    C::prepara_grafico("x", "y", G::penna_blu, 0, -999999, 10, -100000);
    EXPECT_EQ(G::finestra_grafico.ymin, -1000000.0);
    EXPECT_EQ(G::finestra_grafico.passo_y, 50000.0);
    const Strings t = canvas.testi();
    ASSERT_GE(t.size(), 9u);
    EXPECT_EQ(t[7], " -1.0E+06"); // all the axis's labels in the form that the widest needs
    EXPECT_EQ(t[8], " -0.9E+06");
}

TEST_F(GraficoTest, LimitiYUgualiAllargatiEIntervalliRovesciati)
{
    struct Caso {
        double xmin, ymin, xmax, ymax;
        double x0, x1, y0, y1, py;
    };
    const Caso casi[] = {
        {0, 4, 10, 4, 0, 11, 2, 6.25, 0.25},
        {10, 2.3, 0, 7.9, 0, 11, 2, 8, 0.5},        // x bounds in reverse order
        {0, -4, 10, -4, 0, 11, -6.25, -2, 0.25},    // -4 and -4 widen to -2 and -6
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        C::prepara_grafico("x", "y", G::penna_blu, c.xmin, c.ymin, c.xmax, c.ymax);
        const G::Tfinestra_grafico& f = G::finestra_grafico;
        EXPECT_EQ(f.xmin, c.x0);
        EXPECT_EQ(f.xmax, c.x1);
        EXPECT_EQ(f.ymin, c.y0);
        EXPECT_EQ(f.ymax, c.y1);
        EXPECT_EQ(f.passo_y, c.py);
        EXPECT_GT(f.scala_x, 0);
        EXPECT_GT(f.scala_y, 0);
        EXPECT_GT(canvas.testi().size(), 8u); // ticks and labels on both axes
    }
}

// An axis with no range (both bounds 0) is widened by one unit on each side.
TEST_F(GraficoTest, AssiSenzaAmpiezzaVengonoAllargati)
{
    C::prepara_grafico("x", "y", G::penna_blu, 0, 0, 0, 0);
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    EXPECT_EQ(f.xmin, -1.25);
    EXPECT_EQ(f.xmax, 1.25);
    EXPECT_EQ(f.passo_x, 0.25);
    EXPECT_EQ(f.ymin, -1.25);
    EXPECT_EQ(f.ymax, 1.25);
    EXPECT_TRUE(std::isfinite(f.scala_x));
    EXPECT_TRUE(std::isfinite(f.scala_y));
    const Strings t = canvas.testi();
    EXPECT_EQ(Strings(t.begin(), t.begin() + 5), (Strings{" -1.25", " -0.75", " -0.25", " 0.25", " 0.75"}));
    tutto_vicino_al_disegno();

    // Equal bounds far from 0 that the step of 1e-6 cannot separate.
    canvas.azzera();
    C::prepara_grafico("x", "y", G::penna_blu, 1e300, 5, 1e300, 6);
    EXPECT_LT(G::finestra_grafico.xmin, G::finestra_grafico.xmax);
    EXPECT_TRUE(std::isfinite(G::finestra_grafico.scala_x));
    tutto_vicino_al_disegno();
}

TEST_F(GraficoTest, LimitiNonFinitiFermanoIlDisegnoConUnMessaggio)
{
    struct Caso {
        double xmin, ymin, xmax, ymax;
        const char* messaggio;
    };
    const char* non_numeri = "i limiti degli assi non sono numeri validi!";
    const char* ampio = "l'intervallo degli assi è troppo ampio!";
    const Caso casi[] = {
        {nan, 0, 1, 1, non_numeri},     {0, nan, 1, 1, non_numeri},
        {0, 0, inf, 1, non_numeri},     {0, 0, 1, -inf, non_numeri},
        {-1e308, 0, 1e308, 1, ampio},   {0, 1.5e308, 1, 1.5e308, ampio},
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        try {
            C::prepara_grafico("x", "y", G::penna_blu, c.xmin, c.ymin, c.xmax, c.ymax);
            ADD_FAILURE() << "nessun errore per " << c.xmin << " " << c.ymin;
        } catch (const platform::Errore& e) {
            EXPECT_STREQ(e.what(), c.messaggio);
        }
        EXPECT_TRUE(canvas.chiamate.empty());
    }
}

TEST_F(GraficoTest, GraficoGrandeContinuaLaTabella)
{
    C::prepara_grafico("x", "y", G::penna_blu, 0, 0, 3e9, 1);
    EXPECT_EQ(G::finestra_grafico.passo_x, 2.5e8);
    EXPECT_EQ(G::finestra_grafico.xmax, 3.25e9);
    const Strings t = canvas.testi();
    EXPECT_EQ(Strings(t.begin(), t.begin() + 3), (Strings{" 0", " 0.5E+09", " 1.0E+09"}));
    tutto_vicino_al_disegno();
}

TEST_F(GraficoTest, PuntiConMarcatoriNumeriELinee)
{
    C::prepara_grafico("x", "y", G::penna_blu, 0, 0, 10, 10);
    Tvettore_dati x, y;
    x[1] = 1, y[1] = 1;
    x[2] = 2, y[2] = 4;
    x[3] = 3, y[3] = 9;

    canvas.azzera();
    C::traccia_punti(3, x, y, false, true, G::simbolo_cerchio, G::penna_rossa);
    EXPECT_EQ(canvas.di_tipo(Operazione::Ellipse).size(), 3u);
    EXPECT_EQ(canvas.di_tipo(Operazione::LineTo).size(), 0u);
    EXPECT_EQ(canvas.chiamate.back().penna.Color, platform::clRed);
    EXPECT_EQ(G::finestra_grafico.numero_punti, 3);
    EXPECT_EQ(G::finestra_grafico.simboli_punti, 1);
    EXPECT_EQ(G::finestra_grafico.linee_punti, 0);
    EXPECT_EQ(G::coordinate_mondo, 1);

    canvas.azzera();
    C::traccia_punti(3, x, y, false, true, G::simbolo_punti, G::penna_blu);
    EXPECT_EQ(canvas.testi(), (Strings{" 1", " 2", " 3"}));

    // Each line comes after the marker of its second point.
    canvas.azzera();
    C::traccia_punti(2, x, y, true, true, G::simbolo_croce, G::penna_blu);
    std::vector<Operazione> ordine;
    for (const auto& c : canvas.chiamate)
        ordine.push_back(c.operazione);
    EXPECT_EQ(ordine, (std::vector<Operazione>{Operazione::MoveTo, Operazione::MoveTo,
                                               Operazione::MoveTo, Operazione::LineTo}));
    EXPECT_EQ(G::finestra_grafico.linee_punti, 1);

    struct Caso {
        int n;
        bool linee, simboli;
        std::uint16_t tipo;
        std::size_t chiamate;
    };
    const Caso casi[] = {
        {0, true, true, 0, 0}, {-2, true, true, 0, 0}, {3, false, true, 7, 0},
        {3, false, false, 0, 0}, {3, true, false, 0, 4},
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        C::traccia_punti(c.n, x, y, c.linee, c.simboli, c.tipo, G::penna_blu);
        EXPECT_EQ(canvas.chiamate.size(), c.chiamate) << c.n << " " << c.tipo;
    }
}

std::vector<double> ascisse_chieste;

double meta(double x)
{
    ascisse_chieste.push_back(x);
    return x / 2;
}
double alta_all_inizio(double x) { return x < 49.5 ? 1000 : 50; }
double con_buchi(double x)
{
    if (x >= 100 && x < 110)
        return nan;
    if (x >= 150 && x < 155)
        return -inf;
    if (x >= 170 && x < 172)
        return 110; // on the upper bound: inside
    return 10;
}
double guasta(double x)
{
    if (x > 50)
        throw std::runtime_error("guasto");
    return x;
}

class CurvaTest : public GraficoTest {
protected:
    void SetUp() override
    {
        GraficoTest::SetUp();
        C::prepara_grafico("x", "y", G::penna_blu, 0, 0, 199, 100); // y 0..110
        canvas.azzera();
    }
    std::size_t mosse() const { return canvas.di_tipo(Operazione::MoveTo).size(); }
    std::size_t tratti() const { return canvas.di_tipo(Operazione::LineTo).size(); }
};

TEST_F(CurvaTest, DuecentoCampioniDaX1AX2)
{
    ASSERT_EQ(G::finestra_grafico.ymax, 110.0);
    ascisse_chieste.clear();
    C::traccia_funzione(meta, G::penna_verde, 0, 199);
    ASSERT_EQ(ascisse_chieste.size(), 200u);
    for (std::size_t k = 0; k < ascisse_chieste.size(); ++k)
        EXPECT_EQ(ascisse_chieste[k], static_cast<double>(k));
    EXPECT_EQ(mosse(), 1u);
    EXPECT_EQ(tratti(), 199u);
    EXPECT_EQ(canvas.chiamate.front().operazione, Operazione::MoveTo);
    EXPECT_EQ(canvas.chiamate.back().penna.Color, platform::clGreen);
    EXPECT_EQ(G::coordinate_mondo, 0);
    EXPECT_EQ(C::campioni_x, nullptr);
    EXPECT_EQ(C::campioni_y, nullptr);

    ascisse_chieste.clear();
    C::traccia_funzione(meta, G::penna_verde, 2, 3);
    ASSERT_EQ(ascisse_chieste.size(), 200u);
    EXPECT_EQ(ascisse_chieste.front(), 2.0);
    EXPECT_DOUBLE_EQ(ascisse_chieste.back(), 3.0);
}

TEST_F(CurvaTest, CampioniFuoriScalaONonNumericiLascianoUnBuco)
{
    struct Caso {
        Tfunzione_modello f;
        std::size_t mosse, tratti;
        int prima_traccia; // sample whose move starts the curve
    };
    const Caso casi[] = {
        // Samples 1..50 above ymax leave no trace; sample 51 starts with a move.
        {alta_all_inizio, 1, 149, 51},
        // Gaps at samples 101..110 (NaN) and 151..155 (-inf): a move after each.
        {con_buchi, 3, 182, 1},
    };
    for (const Caso& c : casi) {
        canvas.azzera();
        C::traccia_funzione(c.f, G::penna_verde, 0, 199);
        EXPECT_EQ(mosse(), c.mosse);
        EXPECT_EQ(tratti(), c.tratti);
        ASSERT_FALSE(canvas.chiamate.empty());
        const double X = G::finestra_grafico.origine_x +
                         (c.prima_traccia - 1) * G::finestra_grafico.scala_x;
        EXPECT_EQ(canvas.chiamate.front().x1, static_cast<int>(X));
    }
    EXPECT_EQ(C::stato_campioni[100], C::campione_traccia);
    EXPECT_EQ(C::stato_campioni[101], C::campione_salta);
    EXPECT_EQ(C::stato_campioni[110], C::campione_salta);
    EXPECT_EQ(C::stato_campioni[111], C::campione_sposta);
    EXPECT_EQ(C::stato_campioni[171], C::campione_traccia);
}

TEST_F(CurvaTest, UnaFunzioneCheFallisceFermaLaCurvaELiberaICampioni)
{
    EXPECT_THROW(C::traccia_funzione(guasta, G::penna_verde, 0, 199), std::runtime_error);
    EXPECT_EQ(C::campioni_x, nullptr);
    EXPECT_EQ(C::campioni_y, nullptr);
    EXPECT_TRUE(canvas.chiamate.empty());
    EXPECT_THROW(C::traccia_funzione(nullptr, G::penna_verde, 0, 1), platform::Errore);
}

double con_salto(double x) { return x > 4 && x < 6 ? 1000 : 5; }

// The chart as the graph window's image shows it: blue axes and labels, a green curve
// that stays inside the y range and leaves a gap where the function leaves it.
TEST(GraficoDisegnato, AssiBluCurvaVerdeConIlBuco)
{
    finestre::applicazione();
    platform::TCanvasImmagine tela(1024, 768);
    G::inizializza_wgraf1g();
    C::inizializza_wgraf2g();
    G::canvas_schermo = &tela;
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    WGEN::larghezza_grafico = 1024;
    WGEN::altezza_grafico = 768;
    C::colonne_etichette = 1;
    C::righe_extra = 0;
    G::inizio_grafico();
    C::prepara_grafico("x", "y", G::penna_blu, 0, 0, 10, 9); // x 0..11, y 0..9.5
    C::traccia_funzione(con_salto, G::penna_verde, 0, 10);
    G::fine_grafico();
    G::canvas_schermo = nullptr;

    const QImage& i = tela.Immagine();
    const QRgb blu = 0xFF000000u | platform::clBlue;
    const QRgb verde = 0xFF000000u | platform::clGreen;
    for (int x = 60; x < 1000; x += 7)
        EXPECT_EQ(i.pixel(x, 664), blu) << x; // the x axis at row 688 - 24
    // The curve y = 5 lies on this row; the gap spans x 4..6.
    const int riga = static_cast<int>(688 - (24 + 5 * G::finestra_grafico.scala_y));
    for (int y = 20; y < 660; y += 7) {
        if (std::abs(y - riga) > 3) {
            EXPECT_EQ(i.pixel(54, y), blu) << y; // the y axis at column 54
        }
    }
    const double sx = G::finestra_grafico.scala_x;
    const int inizio_buco = static_cast<int>(54 + 4.1 * sx);
    const int fine_buco = static_cast<int>(54 + 5.9 * sx);
    int verdi_fuori = 0, verdi_nel_buco = 0, verdi = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            if (i.pixel(x, y) != verde)
                continue;
            ++verdi;
            if (std::abs(y - riga) > 2)
                ++verdi_fuori;
            if (x > inizio_buco && x < fine_buco)
                ++verdi_nel_buco;
        }
    EXPECT_GT(verdi, 500);
    EXPECT_EQ(verdi_fuori, 0);
    EXPECT_EQ(verdi_nel_buco, 0);
}

TEST(GraficoInStampa, SullaPaginaConDocumentoENullaSenza)
{
    finestre::applicazione();
    G::inizializza_wgraf1g();
    C::inizializza_wgraf2g();
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    C::colonne_etichette = 1;
    C::righe_extra = 0;
    auto& p = supporto::installa_stampante_registrata();

    // No document open (after "STAMPA" the device stays on the printer): nothing drawn.
    G::inizio_grafico();
    G::cornice();
    C::prepara_grafico("x", "y", G::penna_blu, 0, 2.3, 10, 7.9);
    C::traccia_funzione([](double x) { return x; }, G::penna_verde, 0, 10);
    G::fine_grafico();
    EXPECT_TRUE(p.canvas.chiamate.empty());

    p.BeginDoc();
    G::inizio_grafico();
    G::cornice();
    C::prepara_grafico("x", "y", G::penna_blu, 0, 2.3, 10, 7.9);
    p.EndDoc();
    EXPECT_EQ(G::finestra_grafico.origine_x, 9 * 43.2 + 432);
    EXPECT_EQ(G::finestra_grafico.origine_y, 4 * 76.5 + 432);
    const Strings d = p.canvas.descrizioni();
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0], "Rectangle(1,1,4319,6120)");
    EXPECT_EQ(d[1], "MoveTo(820,5382)");
    WGEN::dispositivo = WGEN::dispositivo_schermo;
}

} // namespace
