/*
 * Checks the digitiser's core: calibration by clicks, the pixel-to-value maps of the four
 * quantities, which plane a click lands in, and adding, finding and removing points, along with
 * markers, the diagnostic trace and the reset. The core keeps its state in globals, so the fixture
 * builds the main window, a private trace and an 800×700 picture, then resets every global before
 * each test. The core draws markers on whatever canvas_marcatori points to and writes its trace to
 * traccia_diagnostica. The fixture points both at its own objects and clears them in TearDown
 * before those objects are destroyed. Clicks go through applica_clic, either one by one or through
 * the fixture's clic helper, while calibra and calibra_tre_piani set up calibrations directly.
 */
#include "kurvex/nucleo.h"

#include "kurvex/Scattro.h"
#include "platform/pictures/canvas_immagine.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "tests/support/calibrazione_prova.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/finestre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Scattro;

namespace {

using platform::TColor;

using supporto::calibra_tre_piani;

// Each test gets a fresh main window, picture and trace, and a known state of the core's globals.
class Nucleo : public ::testing::Test {
protected:
    // The order matters. The application must exist before any widget, and the new window has to
    // become Form1, the window whose Panel1 the core writes its status line to.
    void SetUp() override {
        finestre::applicazione();
        finestra = std::make_unique<TForm1>();
        ASSERT_EQ(Form1, finestra.get());
        traccia_propria = std::make_unique<platform::TRichEdit>();
        // Called last because it stores the addresses of tela and traccia_propria in the core's
        // globals.
        reimposta();
    }
    // Every global of the core as the tests start from.
    void reimposta() {
        // Every entry is zeroed here because azzera_punti clears only entries 1 to 100, and
        // entries 101 to 200 could still hold values from an earlier test.
        for (Tvettore_dati* a :
             {&ascisse_xy, &ordinate_xy, &ascisse_xz, &ordinate_xz, &ascisse_xw, &ordinate_xw})
            a->riempi(0);
        // azzera_punti leaves the limits, axis names, curve choice, click mode and picture name
        // alone, so the next lines set each of them.
        azzera_punti();
        valore_minimo_x = valore_minimo_y = valore_minimo_z = valore_minimo_w = 0;
        // Every quantity starts with limits 0 and 10.
        valore_massimo_x = valore_massimo_y = valore_massimo_z = valore_massimo_w = 10;
        nome_asse_x = "Q", nome_asse_y = "H", nome_asse_z = "Rend%", nome_asse_w = "Npsh";
        // This choice uses all three planes, so a calibration takes six clicks.
        scelta_curve = scelta_q_h_rend_npsh;
        modo_clic = modo_limiti;
        nome_immagine.clear();
        canvas_marcatori = &tela;
        traccia_diagnostica = traccia_propria.get();
    }
    // The globals are cleared before the objects they point to are destroyed, so the core never
    // holds a pointer to a destroyed picture or trace.
    void TearDown() override {
        canvas_marcatori = nullptr;
        traccia_diagnostica = nullptr;
        finestra.reset();
        traccia_propria.reset();
    }

    // The status line is the main window's Panel1 caption.
    static std::string stato() { return Form1->Panel1->Caption(); }
    // The alpha byte is masked off, so colours compare as 0xRRGGBB.
    QRgb colore(int x, int y) const { return tela.Immagine().pixel(x, y) & 0xFFFFFFu; }
    std::vector<std::string> righe_traccia() const { return finestre::righe(traccia().Lines()); }
    // A fresh picture, all white.
    void pulisci() { tela.Riempi(platform::clWhite); }
    // The points stored at these clicks, one by one.
    static void clic(std::initializer_list<std::pair<int, int>> clic) {
        // Each pair is cast to the uint16 column and row that applica_clic takes. All clicks in
        // these tests lie within 0..800.
        for (auto [X, Y] : clic)
            applica_clic(static_cast<std::uint16_t>(X), static_cast<std::uint16_t>(Y));
    }

    std::unique_ptr<TForm1> finestra;
    // 800 columns by 700 rows holds every click used here, the farthest being column 700 and row
    // 600.
    platform::TCanvasImmagine tela{800, 700};
    std::unique_ptr<platform::TRichEdit> traccia_propria;
    platform::TRichEdit& traccia() const { return *traccia_propria; }
};

// The fill of the marker of a click at (X, Y) and the colour of its outline.
constexpr int centro(int X) {
    // A click at column 300 draws an ellipse spanning columns 284 to 305, so column 294 falls in
    // its fill.
    return X - 6;
}
constexpr int bordo_sinistro(int X) {
    // For a click at column 300 this gives 284, the ellipse's left edge, where the outline is
    // drawn.
    return X - 16;
}

// Each plane in use takes two calibration clicks: x-y the lower-left and upper-right corners, and
// z and w a low row and a high row each. The list of prompts for a choice is therefore 2, 4 or 6
// long, and the seventh click always falls past the last step.
TEST_F(Nucleo, CalibrationFollowsTheStepsOfTheCurveChoice) {
    // Lower-left, upper-right, the z plane's low and high rows, the w plane's, one more.
    const std::vector<std::pair<int, int>> clic = {{100, 500}, {600, 100}, {120, 450}, {130, 250},
                                                   {140, 300}, {150, 150}, {160, 200}};
    // The prompts are compared character for character, doubled spaces included.
    const std::string fine = " passa al bottone piano curve per definire i punti";
    const std::string p1 = " clicca in alto a destra per fissare Q massimo ed H massimo";
    const std::string p2 =
        " clicca in basso a sinistra sul piano Q Rend% per fissare il valore minimo di:Rend%";
    const std::string p3 =
        " clicca in alto a destra sul piano  Q Rend% per fissare il valore massimo di:Rend%";
    const std::string p4 =
        " clicca in basso  a sinistra sul piano Q Npsh per fissare il valore minimo valore di:Npsh";
    const std::string p5 =
        " clicca in alto a destra sul piano Q Npsh per fissare il valore massimo valore di:Npsh";
    struct Caso {
        std::uint16_t scelta;
        std::vector<std::string> richieste; // the prompt after each click that is taken
    };
    // With three planes, clicks 1 to 6 are taken and click 7 is not. With one plane, only clicks 1
    // and 2 are taken.
    const Caso casi[] = {
        {scelta_q_h, {p1, fine}},
        {scelta_q_h_rend, {p1, p2, p3, fine}},
        {scelta_q_h_npsh, {p1, p2, p3, fine}},
        {scelta_q_h_rend_npsh, {p1, p2, p3, p4, p5, fine}},
        {scelta_q_h_wass_npsh, {p1, p2, p3, p4, p5, fine}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scelta);
        reimposta();
        pulisci();
        scelta_curve = c.scelta;
        nome_asse_z = "Rend%", nome_asse_w = "Npsh";
        for (std::size_t k = 0; k < clic.size(); ++k) {
            const auto [X, Y] = clic[k];
            // Setting a known caption first shows whether the click rewrote the status line.
            Form1->Panel1->Caption("prima");
            applica_clic(static_cast<std::uint16_t>(X), static_cast<std::uint16_t>(Y));
            // The counter grows on every click, including those past the last step.
            EXPECT_EQ(numero_clic_limiti, k + 1);
            const bool preso = k < c.richieste.size();
            const std::string t = " Xm= " + std::to_string(X) + " Ym= " + std::to_string(Y) + " ";
            // A click past the last step leaves the status line and the picture alone.
            EXPECT_EQ(stato(), preso ? t + c.richieste[k] : "prima") << k;
            // A yellow fill marks a calibration click that was taken. White means nothing was
            // painted on the freshly cleared picture.
            EXPECT_EQ(colore(centro(X), Y), preso ? 0xFFFF00u : 0xFFFFFFu) << k;
            if (preso) {
                EXPECT_EQ(colore(bordo_sinistro(X), Y), 0x000000u) << k;
            }
        }
        // The z rows are stored only when at least two planes are in use, and the w rows only when
        // all three are.
        const int piani = piani_in_uso(c.scelta);
        EXPECT_EQ(pixel_minimo_x, 100);
        EXPECT_EQ(pixel_minimo_y, 500);
        EXPECT_EQ(pixel_massimo_x, 600);
        EXPECT_EQ(pixel_massimo_y, 100);
        // The z and w clicks keep only their rows.
        EXPECT_EQ(pixel_minimo_z, piani >= 2 ? 450 : 0);
        EXPECT_EQ(pixel_massimo_z, piani >= 2 ? 250 : 0);
        EXPECT_EQ(pixel_minimo_w, piani == 3 ? 300 : 0);
        EXPECT_EQ(pixel_massimo_w, piani == 3 ? 150 : 0);
        // Calibration clicks never change the click mode.
        EXPECT_EQ(modo_clic, modo_limiti);
    }
}

// After the four clicks for two planes, the counter is reset to 0 and one more click is made. That
// click is step 1 again, so it replaces only the lower-left x and y, while the upper-right corner
// and the z rows stay.
TEST_F(Nucleo, RecalibrationReplacesOnlyTheStepsClickedAgain) {
    scelta_curve = scelta_q_h_rend;
    clic({{100, 500}, {600, 100}, {120, 450}, {130, 250}});
    numero_clic_limiti = 0; // "Limiti"
    clic({{90, 510}});
    EXPECT_EQ(pixel_minimo_x, 90);
    EXPECT_EQ(pixel_minimo_y, 510);
    EXPECT_EQ(pixel_massimo_x, 600);
    EXPECT_EQ(pixel_minimo_z, 450);
    EXPECT_EQ(pixel_massimo_z, 250);
}

// Each number is right-aligned in four characters and widens when it needs more, as with 12345.
TEST_F(Nucleo, CoordinateTextAndPlanesInUse) {
    EXPECT_EQ(testo_coordinate(12, 345), " Xm=  12 Ym= 345 ");
    EXPECT_EQ(testo_coordinate(12345, 0), " Xm=12345 Ym=   0 ");
    // Indexed by choice: choice 0 uses no plane, choice 1 uses one, choices 2 to 4 use two, and
    // choices 5 to 8 use three.
    const int attesi[] = {0, 1, 2, 2, 2, 3, 3, 3, 3};
    for (std::uint16_t s = 0; s <= 8; ++s)
        EXPECT_EQ(piani_in_uso(s), attesi[s]) << s;
}

// Sets the calibration of one quantity: 'x', 'y', 'z' or 'w'.
void calibra(char q, double p_min, double p_max, double v_min, double v_max) {
    // The letter's position in "xyzw" selects the row of both tables. Only those four letters are
    // passed.
    double* pixel[][2] = {{&pixel_minimo_x, &pixel_massimo_x},
                          {&pixel_minimo_y, &pixel_massimo_y},
                          {&pixel_minimo_z, &pixel_massimo_z},
                          {&pixel_minimo_w, &pixel_massimo_w}};
    double* valori[][2] = {{&valore_minimo_x, &valore_massimo_x},
                           {&valore_minimo_y, &valore_massimo_y},
                           {&valore_minimo_z, &valore_massimo_z},
                           {&valore_minimo_w, &valore_massimo_w}};
    const std::size_t k = std::string("xyzw").find(q);
    *pixel[k][0] = p_min, *pixel[k][1] = p_max;
    *valori[k][0] = v_min, *valori[k][1] = v_max;
}

// Pairs the two maps of one quantity. A pixel comes in as uint16, but the pixel going out is
// int64, so negative columns and pixel_indefinito both fit.
struct Mappe {
    char quantita;
    double (*in_valore)(std::uint16_t);
    std::int64_t (*in_pixel)(double);
};
const Mappe mappe[] = {{'x', pixel_in_x, x_in_pixel},
                       {'y', pixel_in_y, y_in_pixel},
                       {'z', pixel_in_z, z_in_pixel},
                       {'w', pixel_in_w, w_in_pixel}};

// The calibrations include reversed pixel ranges such as 612 to 40, falling values, and a range
// one pixel wide. Pixels 0 to 1200 go well beyond each calibrated span, yet every one must come
// back unchanged.
TEST_F(Nucleo, EveryPixelMapsToAValueAndBack) {
    struct Calibrazione {
        double p_min, p_max, v_min, v_max;
    };
    const Calibrazione calibrazioni[] = {
        {100, 600, 0, 10},     {612, 40, 0, 10},      {37, 811, 0.1, 0.9},
        {500, 80, -3.5, 42.7}, {50, 750, 1000, -250}, {3, 4, 0, 1e-3},
    };
    for (const Mappe& m : mappe)
        for (const Calibrazione& c : calibrazioni) {
            SCOPED_TRACE(std::string(1, m.quantita) + " " + std::to_string(c.p_min) + ".." +
                         std::to_string(c.p_max));
            calibra(m.quantita, c.p_min, c.p_max, c.v_min, c.v_max);
            // The low pixel gives the low value exactly. The high pixel gives the high value only
            // within floating-point rounding.
            EXPECT_EQ(m.in_valore(static_cast<std::uint16_t>(c.p_min)), c.v_min);
            EXPECT_DOUBLE_EQ(m.in_valore(static_cast<std::uint16_t>(c.p_max)), c.v_max);
            for (int p = 0; p <= 1200; ++p)
                ASSERT_EQ(m.in_pixel(m.in_valore(static_cast<std::uint16_t>(p))), p) << p;
        }
}

TEST_F(Nucleo, ValuesBetweenPixelsAreTruncatedTowardZero) {
    calibra('x', 100, 600, 0, 10);  // 50 pixels a unit
    calibra('y', 500, 100, 0, 100); // 4 rows a unit, upward
    struct Caso {
        std::int64_t (*mappa)(double);
        double valore;
        std::int64_t pixel;
    };
    const Caso casi[] = {
        {x_in_pixel, 2.499, 224},                           // 224.95
        {x_in_pixel, 5, 350},     {x_in_pixel, -1.007, 49}, // 49.65
        {x_in_pixel, -2.107, -5},                           // -5.35, toward zero
        {x_in_pixel, 12.3, 715},  {y_in_pixel, 25.1, 399},  // 399.6
        {y_in_pixel, 125.2, -0},                            // -0.8
        {y_in_pixel, 125.3, -1},                            // -1.2
        {y_in_pixel, -0.3, 501},                            // 501.2
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.mappa(c.valore), c.pixel) << c.valore;
    // With 50 pixels per unit from column 100, column 350 is 5, and column 0 lies 100 pixels
    // before the minimum, giving -2.
    EXPECT_DOUBLE_EQ(pixel_in_x(350), 5);
    EXPECT_DOUBLE_EQ(pixel_in_y(300), 50);
    EXPECT_DOUBLE_EQ(pixel_in_x(0), -2);
}

// Every map, for each quantity, must return a fixed result instead of dividing by zero or
// converting a value that has no integer.
TEST_F(Nucleo, MappingsThatCannotBeMadeGiveDefinedResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Mappe& m : mappe) {
        SCOPED_TRACE(std::string(1, m.quantita));
        // Two equal calibration pixels: every pixel has the low limit's value.
        calibra(m.quantita, 300, 300, 2, 8);
        // With both calibration pixels at 300, any pixel, here 500, gives the low value 2, and any
        // value, here 5, gives pixel 300.
        EXPECT_EQ(m.in_valore(500), 2);
        EXPECT_EQ(m.in_pixel(5), 300);
        // Limits that do not part, values that are no number or lie beyond any picture.
        calibra(m.quantita, 100, 600, 5, 5);
        // Equal limits, infinities, NaN, and values whose pixel would be far beyond any picture,
        // such as 1e300 or -1e12, all give pixel_indefinito.
        EXPECT_EQ(m.in_pixel(5), pixel_indefinito);
        calibra(m.quantita, 100, 600, 0, 10);
        for (double v : {nan, inf, -inf, 1e300, -1e12})
            EXPECT_EQ(m.in_pixel(v), pixel_indefinito) << v;
        calibra(m.quantita, 100, 600, 0, nan);
        EXPECT_EQ(m.in_pixel(1), pixel_indefinito);
        // Cast to the uint16 of a click, the pixel_indefinito value becomes 65535, the largest
        // possible column.
        EXPECT_EQ(static_cast<std::uint16_t>(pixel_indefinito), 65535);
    }
}

// The bands are checked in x-y, x-z, x-w order and the last one holding the click wins, so (300,
// 275), which lies in all three, goes to x-w. A click outside every band goes to the plane of the
// current mode. In insert mode it adds nothing, as at column 601, one past the x range.
TEST_F(Nucleo, ClickGoesToTheLastBandThatHoldsIt) {
    struct Caso {
        std::uint8_t modo;
        int X, Y;
        std::uint16_t piano; // 0: no point added
        std::uint8_t modo_dopo;
    };
    const Caso casi[] = {
        {modo_piano_xy, 300, 120, piano_xy, modo_piano_xy},
        {modo_piano_xy, 300, 400, piano_xz, modo_piano_xz},
        {modo_piano_xy, 300, 275, piano_xw, modo_piano_xw}, // in all three bands
        {modo_piano_xz, 300, 200, piano_xw, modo_piano_xw},
        {modo_piano_xw, 300, 120, piano_xy, modo_piano_xy},
        {modo_piano_xy, 100, 500, piano_xy, modo_piano_xy}, // the band's corner
        // Outside every band: the plane of the last band hit; nothing while inserting.
        {modo_piano_xy, 700, 200, piano_xy, modo_piano_xy},
        {modo_piano_xz, 300, 550, piano_xz, modo_piano_xz},
        {modo_inserisco, 700, 200, 0, modo_inserisco},
        {modo_inserisco, 300, 120, piano_xy, modo_piano_xy},
        {modo_inserisco, 601, 400, 0, modo_inserisco},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        reimposta();
        calibra_tre_piani();
        // Choice q_h uses only x-y, yet the x-z and x-w bands still catch clicks, as these cases
        // show.
        scelta_curve = scelta_q_h; // the bands are tested whatever the choice
        modo_clic = c.modo;
        applica_clic(static_cast<std::uint16_t>(c.X), static_cast<std::uint16_t>(c.Y));
        EXPECT_EQ(modo_clic, c.modo_dopo);
        // Exactly one plane gains a point, or none does.
        EXPECT_EQ(numero_punti_xy, c.piano == piano_xy ? 1 : 0);
        EXPECT_EQ(numero_punti_xz, c.piano == piano_xz ? 1 : 0);
        EXPECT_EQ(numero_punti_xw, c.piano == piano_xw ? 1 : 0);
    }
}

// Under this calibration, column 350 is x = (350−100)/50 = 5 and row 480 is y = (500−480)/4 = 5.
// Entries are numbered from 1, so the second click is stored at entry 2. The status line shows the
// count, the entry number and both values with three decimals.
TEST_F(Nucleo, AddedPointIsStoredReportedAndMarked) {
    calibra_tre_piani();
    modo_clic = modo_piano_xy;
    clic({{350, 120}, {350, 480}});
    ASSERT_EQ(numero_punti_xy, 2);
    EXPECT_DOUBLE_EQ(ascisse_xy[2], 5);
    EXPECT_DOUBLE_EQ(ordinate_xy[2], 5);
    EXPECT_EQ(stato(), " x= 350 y= 480 numero punti=  2  PUNTO:  2 Q=  5.000 H=  5.000");
    EXPECT_EQ(colore(centro(350), 120), 0xFF0000u); // a row of x-y only
    EXPECT_EQ(colore(bordo_sinistro(350), 120), 0x000000u);
    // Values of the other planes come from their own rows; the colour from the row.
    clic({{300, 400}});
    ASSERT_EQ(numero_punti_xz, 1);
    EXPECT_DOUBLE_EQ(ascisse_xz[1], 4);
    // Under the same calibration, row 400 of the x-z plane gives 12.5.
    EXPECT_DOUBLE_EQ(ordinate_xz[1], 12.5);
    EXPECT_EQ(stato(), " x= 300 y= 400 numero punti=  1  PUNTO:  1 Q=  4.000 Rend%= 12.500");
    EXPECT_EQ(colore(centro(300), 400), 0x008000u);
    clic({{500, 275}});
    ASSERT_EQ(numero_punti_xw, 1);
    EXPECT_DOUBLE_EQ(ordinate_xw[1], 10.0 / 6);
    EXPECT_EQ(stato(), " x= 500 y= 275 numero punti=  1  PUNTO:  1 Q=  8.000 Npsh=  1.667");
    EXPECT_EQ(colore(centro(500), 275), 0x0000FFu);
}

// The 200 clicks form a grid 20 wide and 10 high: columns 110 to 490 in steps of 20, and rows 120
// to 390 in steps of 30. The 201st click is refused, and it changes neither the arrays nor the
// picture.
TEST_F(Nucleo, TwoHundredPointsAndNoMore) {
    calibra_tre_piani();
    pixel_minimo_z = pixel_massimo_z = pixel_minimo_w = pixel_massimo_w = 0; // x-y alone
    modo_clic = modo_piano_xy;
    for (int i = 0; i < 200; ++i)
        clic({{110 + (i % 20) * 20, 120 + (i / 20) * 30}});
    ASSERT_EQ(numero_punti_xy, 200);
    const Tvettore_dati x = ascisse_xy, y = ordinate_xy;
    const QImage prima = tela.Immagine();
    clic({{580, 480}});
    EXPECT_EQ(numero_punti_xy, 200);
    EXPECT_EQ(stato(), "punto non aggiunto: il piano Q H ha già 200 punti");
    EXPECT_EQ(ascisse_xy, x);
    EXPECT_EQ(ordinate_xy, y);
    EXPECT_EQ(tela.Immagine(), prima);
    // Deleting one makes room again.
    modo_clic = modo_cancello;
    // In delete mode, the click at (110, 120) hits the first grid point, which frees one place.
    clic({{110, 120}});
    EXPECT_EQ(numero_punti_xy, 199);
    modo_clic = modo_piano_xy;
    clic({{580, 480}});
    EXPECT_EQ(numero_punti_xy, 200);
}

// Each case breaks one part of the x-y map. The click is then refused with a message naming the
// reason, and it leaves the picture and the arrays as they were. A NaN limit is reported the same
// way as two equal limits.
TEST_F(Nucleo, PlaneWithoutAMappingTakesNoPoint) {
    struct Caso {
        const char* nome;
        void (*guasta)();
        std::string stato;
    };
    const Caso casi[] = {
        {"x-y non calibrato", [] { pixel_minimo_y = pixel_massimo_y = 0; },
         "punto non aggiunto: il piano Q H non è calibrato: premi Limiti e clicca i punti di "
         "riferimento"},
        {"colonne uguali", [] { pixel_massimo_x = pixel_minimo_x; },
         "punto non aggiunto: i due clic di Q sono sulla stessa colonna: ripeti Limiti"},
        {"righe uguali", [] { pixel_massimo_y = pixel_minimo_y; },
         "punto non aggiunto: i due clic di H sono sulla stessa riga: ripeti Limiti"},
        {"limiti x uguali", [] { valore_massimo_x = valore_minimo_x; },
         "punto non aggiunto: il minimo e il massimo di Q devono essere due numeri diversi: "
         "correggili in Parametri e punti"},
        {"limiti y uguali", [] { valore_minimo_y = valore_massimo_y; },
         "punto non aggiunto: il minimo e il massimo di H devono essere due numeri diversi: "
         "correggili in Parametri e punti"},
        {"limite non numerico", [] { valore_massimo_y = std::nan(""); },
         "punto non aggiunto: il minimo e il massimo di H devono essere due numeri diversi: "
         "correggili in Parametri e punti"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        reimposta();
        calibra_tre_piani();
        c.guasta();
        EXPECT_FALSE(piano_utilizzabile(piano_xy));
        pulisci();
        const QImage prima = tela.Immagine();
        // Right after "piano curve" a click outside every band goes to x-y.
        modo_clic = modo_piano_xy;
        clic({{350, 50}});
        EXPECT_EQ(numero_punti_xy, 0);
        EXPECT_EQ(stato(), c.stato);
        EXPECT_EQ(tela.Immagine(), prima);
        // Entry 1 is still the 0 that reimposta put there, so nothing was written before the
        // refusal.
        EXPECT_EQ(ascisse_xy[1], 0);
    }
}

// Clicks at (300, 400) lie in both the x-y and x-z bands. With equal z limits, x-z is passed over:
// x-y takes the point, the mode stays x-y, and the fill is red as for an x-y-only row.
TEST_F(Nucleo, BandsOfPlanesWithoutAMappingAreSkipped) {
    calibra_tre_piani();
    // Equal z limits: the x-z band takes no click and its colour test plays no part.
    valore_massimo_z = valore_minimo_z;
    modo_clic = modo_piano_xy;
    clic({{300, 400}});
    EXPECT_EQ(numero_punti_xz, 0);
    ASSERT_EQ(numero_punti_xy, 1);
    EXPECT_EQ(modo_clic, modo_piano_xy);
    EXPECT_EQ(colore(centro(300), 400), 0xFF0000u);
    // A plane never calibrated has both rows at 0, a band on the top row: no point there.
    pixel_minimo_w = pixel_massimo_w = 0;
    modo_clic = modo_inserisco;
    clic({{300, 0}});
    EXPECT_EQ(numero_punti_xw, 0);
    EXPECT_EQ(numero_punti_xy, 1);
    // In insert mode nothing is added, and the mode is unchanged.
    EXPECT_EQ(modo_clic, modo_inserisco);
    // The last band hit was x-w; now it cannot take the point and says why.
    modo_clic = modo_piano_xw;
    clic({{700, 0}});
    EXPECT_EQ(numero_punti_xw, 0);
    EXPECT_EQ(stato(), "punto non aggiunto: il piano Q Npsh non è calibrato: premi Limiti e "
                       "clicca i punti di riferimento");
    // Entry 1 holds finite numbers after the refusal.
    EXPECT_TRUE(std::isfinite(ascisse_xw[1]) && std::isfinite(ordinate_xw[1]));
}

// Point 1 of x-y at column 300 and row 400 (x = 4, y = 25).
void punto_a_300_400() {
    // Under calibra_tre_piani, x = 4 is column 100 + 4·50 = 300 and y = 25 is row 500 − 25·4 =
    // 400.
    numero_punti_xy = 1;
    ascisse_xy[1] = 4;
    ordinate_xy[1] = 25;
}

// A point is found when both its column and its row lie within 9 of the click, so the reach is a
// square. (309, 391) is found, while 310 or 390 are not. The status line is written only when a
// point is found.
TEST_F(Nucleo, PointFoundWithinNinePixels) {
    calibra_tre_piani();
    struct Caso {
        int X, Y;
        bool trovato;
    };
    const Caso casi[] = {
        {300, 400, true},  {309, 409, true},  {291, 391, true},
        {309, 391, true},  {310, 400, false}, {290, 400, false},
        {300, 410, false}, {300, 390, false}, {310, 410, false},
    };
    for (const Caso& c : casi) {
        punto_a_300_400();
        Form1->Panel1->Caption("prima");
        EXPECT_EQ(cerca_punto_xy(static_cast<std::uint16_t>(c.X), static_cast<std::uint16_t>(c.Y)),
                  c.trovato ? 1 : 0)
            << c.X << "," << c.Y;
        EXPECT_EQ(stato(), c.trovato ? "ho trovato il punto=  1 Q= 4.000 H=25.000" : "prima");
    }
    // Of two points in reach the later one wins.
    numero_punti_xy = 3;
    ascisse_xy[2] = 4.1, ordinate_xy[2] = 24; // (305, 404)
    ascisse_xy[3] = 9, ordinate_xy[3] = 90;   // far away
    // (302, 402) is within 9 of both (300, 400) and (305, 404). Entry 2, the later one, is
    // returned.
    EXPECT_EQ(cerca_punto_xy(302, 402), 2);
    // A value just left of the picture wraps to a column no click reaches.
    ascisse_xy[3] = -2.1; // column -5
    ordinate_xy[3] = 25;
    // Column 0 is 5 columns from −5 by arithmetic, yet this point is not found.
    EXPECT_EQ(cerca_punto_xy(0, 400), 0);
}

// Removing entry k, from 1 to the count, moves each later entry down one place and lowers the
// count by one. Removing entry 0, or entry 6 when the count is 5, changes nothing. The same runs
// for each of the three planes through tables indexed by the plane number minus 1.
TEST_F(Nucleo, RemovalShiftsTheLaterPoints) {
    struct Caso {
        std::uint16_t togli;
        std::vector<double> restano;
    };
    const Caso casi[] = {
        {3, {1, 2, 4, 5}},    {5, {1, 2, 3, 4}},    {1, {2, 3, 4, 5}},
        {0, {1, 2, 3, 4, 5}}, {6, {1, 2, 3, 4, 5}},
    };
    for (const Caso& c : casi)
        for (std::uint16_t p = piano_xy; p <= piano_xw; ++p) {
            Tvettore_dati* x[] = {&ascisse_xy, &ascisse_xz, &ascisse_xw};
            Tvettore_dati* v[] = {&ordinate_xy, &ordinate_xz, &ordinate_xw};
            std::uint16_t* n[] = {&numero_punti_xy, &numero_punti_xz, &numero_punti_xw};
            void (*togli[])(std::uint16_t) = {togli_punto_xy, togli_punto_xz, togli_punto_xw};
            for (int i = 1; i <= 5; ++i)
                (*x[p - 1])[i] = i, (*v[p - 1])[i] = 10 * i;
            *n[p - 1] = 5;
            togli[p - 1](c.togli);
            ASSERT_EQ(*n[p - 1], c.restano.size()) << c.togli;
            for (std::size_t i = 0; i < c.restano.size(); ++i) {
                EXPECT_EQ((*x[p - 1])[static_cast<int>(i) + 1], c.restano[i]);
                EXPECT_EQ((*v[p - 1])[static_cast<int>(i) + 1], 10 * c.restano[i]);
            }
            // The entry that was last stays as it was.
            EXPECT_EQ((*x[p - 1])[5], 5);
        }
}

// The click at (302, 404) is within reach of both x-y points. Entry 2, the later one, is removed,
// so entry 1 with y = 25 stays. The x-z point at (300, 410) is also removed. The x-w point at row
// 210 is out of reach.
TEST_F(Nucleo, DeletionClickRemovesOnePointInEachPlane) {
    calibra_tre_piani();
    punto_a_300_400();
    ascisse_xy[2] = 4, ordinate_xy[2] = 23.5; // (300, 406): the one taken in x-y
    numero_punti_xy = 2;
    numero_punti_xz = 2;
    ascisse_xz[1] = 4, ordinate_xz[1] = 10; // (300, 410)
    ascisse_xz[2] = 8, ordinate_xz[2] = 10; // (500, 410), out of reach
    numero_punti_xw = 1;
    ascisse_xw[1] = 4, ordinate_xw[1] = 6; // (300, 210), out of reach
    tela.Brush.Color = platform::clRed;
    // All markers are drawn before the click, so the checks below can tell whether the removed
    // points' markers were painted over.
    ridisegna_marcatori();
    modo_clic = modo_cancello;
    clic({{302, 404}});
    ASSERT_EQ(numero_punti_xy, 1);
    EXPECT_EQ(ordinate_xy[1], 25);
    ASSERT_EQ(numero_punti_xz, 1);
    EXPECT_EQ(ascisse_xz[1], 8);
    EXPECT_EQ(numero_punti_xw, 1);
    // The x-z report stays; no white marker is painted over the removed points (the main
    // window's picture shows through there, see its tests).
    EXPECT_EQ(stato(), "ho trovato il punto=  1 Q= 4.000 Rend%=10.000");
    EXPECT_NE(colore(centro(300), 410), 0xFFFFFFu);
    EXPECT_NE(colore(centro(300), 406), 0xFFFFFFu);
    EXPECT_EQ(colore(centro(300), 210), 0x0000FFu);
    EXPECT_EQ(modo_clic, modo_cancello);
}

// Only x-y loses its point. x-z has both rows at 0, and x-w has equal limits and equal rows, so
// deletion passes over both.
TEST_F(Nucleo, DeletionSkipsPlanesNotCalibratedOrWithoutAMapping) {
    calibra_tre_piani();
    punto_a_300_400();
    numero_punti_xz = 1;
    ascisse_xz[1] = 4, ordinate_xz[1] = 10;
    numero_punti_xw = 1;
    ascisse_xw[1] = 4, ordinate_xw[1] = 6;
    pixel_minimo_z = pixel_massimo_z = 0;        // x-z not calibrated
    valore_minimo_w = valore_massimo_w = 3;      // x-w calibrated, limits that do not part
    pixel_minimo_w = 400, pixel_massimo_w = 400; // and its rows equal
    modo_clic = modo_cancello;
    clic({{300, 400}});
    EXPECT_EQ(numero_punti_xy, 0);
    EXPECT_EQ(numero_punti_xz, 1);
    EXPECT_EQ(numero_punti_xw, 1);
}

// The fill depends on which bands in use hold the row: red for x-y alone, green for x-y and x-z,
// blue for all three. Planes outside the curve choice are left out. With no band, the fill keeps
// the brush colour when mantieni is true and is white otherwise. Calibration mode with evidenzia
// gives yellow, and delete mode gives white even with evidenzia. Rows 100 and 500 count as inside
// x-y, while row 501 does not.
TEST_F(Nucleo, MarkerColourFollowsTheRow) {
    struct Caso {
        const char* nome;
        std::uint16_t scelta;
        int Y;
        bool mantieni, evidenzia;
        std::uint8_t modo;
        TColor atteso;
    };
    const TColor rosso = platform::clRed, verde = 0x008000, blu = platform::clBlue,
                 giallo = platform::clYellow, bianco = platform::clWhite,
                 prima = platform::clFuchsia;
    const Caso casi[] = {
        {"solo x-y", scelta_q_h_rend_npsh, 120, true, false, modo_piano_xy, rosso},
        {"x-y e x-z", scelta_q_h_rend_npsh, 400, true, false, modo_piano_xy, verde},
        {"un piano", scelta_q_h, 400, true, false, modo_piano_xy, rosso},
        {"tre piani", scelta_q_h_rend_npsh, 275, true, false, modo_piano_xy, blu},
        {"w fuori uso", scelta_q_h_wass, 275, true, false, modo_piano_xy, verde},
        {"nessun piano", scelta_q_h_rend_npsh, 600, true, false, modo_piano_xy, prima},
        {"nessun piano, bianco", scelta_q_h_rend_npsh, 600, false, false, modo_piano_xy, bianco},
        {"limite", scelta_q_h_rend_npsh, 400, true, true, modo_limiti, giallo},
        {"cancello", scelta_q_h_rend_npsh, 275, true, false, modo_cancello, bianco},
        {"cancello, limite", scelta_q_h_rend_npsh, 275, true, true, modo_cancello, bianco},
        {"bordo alto di x-y", scelta_q_h, 100, true, false, modo_piano_xy, rosso},
        {"bordo basso di x-y", scelta_q_h, 500, true, false, modo_piano_xy, rosso},
        {"sotto x-y", scelta_q_h, 501, true, false, modo_piano_xy, prima},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        calibra_tre_piani();
        pulisci();
        scelta_curve = c.scelta;
        modo_clic = c.modo;
        tela.Brush.Color = prima;
        disegna_marcatore(300, c.Y, c.mantieni, c.evidenzia);
        EXPECT_EQ(colore(centro(300), c.Y), c.atteso);
        EXPECT_EQ(colore(bordo_sinistro(300), c.Y), 0x000000u);
        // The outline also passes through column X+4 and row Y−9, while row Y−11 lies above the
        // marker.
        EXPECT_EQ(colore(300 + 4, c.Y), 0x000000u);
        EXPECT_EQ(colore(centro(300), c.Y - 9), 0x000000u);
        EXPECT_EQ(colore(centro(300), c.Y - 11), 0xFFFFFFu);
    }
    // A plane whose mapping is not determined is left out of the tests.
    calibra_tre_piani();
    valore_massimo_z = valore_minimo_z;
    modo_clic = modo_piano_xy;
    disegna_marcatore(300, 400, false, false);
    // With equal z limits, row 400 counts as x-y only, so the fill is red.
    EXPECT_EQ(colore(centro(300), 400), rosso);
}

// Each point up to each plane's count gets one ellipse, from (X−16, Y−9) to (X+5, Y+9), drawn with
// a pen of width 1. The curve choice plays no part. A point with a NaN column gets no ellipse, and
// neither does an entry beyond the count.
TEST_F(Nucleo, PlaneCurvesRedrawsEveryMappablePoint) {
    supporto::CanvasRegistrato registrato;
    canvas_marcatori = &registrato;
    calibra_tre_piani();
    punto_a_300_400();
    numero_punti_xz = 2;
    ascisse_xz[1] = 2, ordinate_xz[1] = 10;            // (200, 410)
    ascisse_xz[2] = std::nan(""), ordinate_xz[2] = 10; // no column: no marker
    numero_punti_xw = 1;
    ascisse_xw[1] = 6, ordinate_xw[1] = 2; // (400, 270)
    ascisse_xw[2] = 7, ordinate_xw[2] = 3; // beyond the count
    scelta_curve = scelta_q_h;             // all three planes are drawn whatever the choice
    modo_clic = modo_piano_xy;
    ridisegna_marcatori();
    EXPECT_EQ(registrato.descrizioni(),
              (std::vector<std::string>{"Ellipse(284,391,305,409)", "Ellipse(184,401,205,419)",
                                        "Ellipse(384,261,405,279)"}));
    for (const auto& c : registrato.chiamate)
        EXPECT_EQ(c.penna.Width, 1);
    // Limits that no longer part leave the plane's points without markers.
    registrato.azzera();
    valore_massimo_y = valore_minimo_y;
    ridisegna_marcatori();
    // With equal y limits, the x-y point loses its marker, and the x-z and x-w ellipses remain.
    EXPECT_EQ(registrato.chiamate.size(), 2u);
    canvas_marcatori = nullptr;
    ridisegna_marcatori(); // nothing to draw on
}

// The trace starts with the calibration pixels and a column header. Then comes one row per x-y
// point: its values, its pixel, and the x-z entry with the same number together with a pixel. The
// trace font is set to "courier new".
TEST_F(Nucleo, TraceOfASmallCase) {
    calibra_tre_piani();
    punto_a_300_400();
    numero_punti_xy = 2;
    ascisse_xy[2] = 2, ordinate_xy[2] = 50; // (200, 300)
    numero_punti_xz = 1;
    ascisse_xz[1] = 4, ordinate_xz[1] = 10; // (300, 410); its entry 2 is 0
    scrivi_diagnostica();
    EXPECT_EQ(righe_traccia(), (std::vector<std::string>{
                                   "x0=  100 xf=  600 Y0=  500 YF=  100 Z0=  450 zf=  250",
                                   "ord..x......Y......Xm.....Ym.....x2.....Z......",
                                   "   1   4.000 25.000    300    400  4.000 10.000    300    410",
                                   "   2   2.000 50.000    200    300  0.000  0.000    300    410",
                               }));
    EXPECT_EQ(traccia().Font().Name, "courier new");
    // A deletion click adds a line for every point examined.
    modo_clic = modo_cancello;
    clic({{298, 405}});
    const std::vector<std::string> r = righe_traccia();
    // The deletion click adds three lines to the four already there: one per x-y point examined,
    // then one with the click and the x-z point.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[4], "X= 300 y= 298");
    EXPECT_EQ(r[5], "X= 200 y= 298");
    EXPECT_EQ(r[6], "X= 298 Y= 405 xm= 300 Ym 410");
}

// Points are added and the trace is written even when the x-z limits are equal and the z and w
// rows are 0, which makes entries beyond the count unmappable.
TEST_F(Nucleo, TraceNeverMakesAClickFail) {
    calibra_tre_piani();
    scelta_curve = scelta_q_h;
    // Entries beyond the x-z count, through x-z limits that do not part.
    for (int i = 1; i <= 200; ++i)
        ascisse_xz[i] = 1, ordinate_xz[i] = 7;
    valore_minimo_z = valore_massimo_z = 0;
    pixel_minimo_z = pixel_massimo_z = 0;
    pixel_minimo_w = pixel_massimo_w = 0;
    modo_clic = modo_piano_xy;
    for (int i = 0; i < 5; ++i) {
        scrivi_diagnostica();
        clic({{150 + 10 * i, 200}});
    }
    scrivi_diagnostica();
    EXPECT_EQ(numero_punti_xy, 5);
    // Seven lines are a header, the column titles and one row for each of the five points. Each
    // call therefore replaces the trace instead of adding to it.
    EXPECT_EQ(traccia().Lines().Count(), 7);
    traccia_diagnostica = nullptr; // no trace: nothing written, nothing fails
    scrivi_diagnostica();
    clic({{400, 200}});
    // With no trace set, the click still adds its point.
    EXPECT_EQ(numero_punti_xy, 6);
}

// The reset zeroes the counts, the calibration click counter and all eight calibration pixels. It
// sets every degree to 4 and every interpolation to interpolazione_pol.
TEST_F(Nucleo, ResetClearsPointsAndCalibration) {
    calibra_tre_piani();
    for (int i = 1; i <= 200; ++i)
        ascisse_xy[i] = ordinate_xz[i] = ordinate_xw[i] = i;
    numero_punti_xy = 7, numero_punti_xz = 3, numero_punti_xw = 200;
    grado_xy = 2, grado_xz = 0, grado_xw = 9;
    interpolazione_xy = interpolazione_xz = interpolazione_xw = interpolazione_pot;
    numero_clic_limiti = 4;
    modo_clic = modo_cancello;
    nome_immagine = "/immagini/pompa.bmp";
    azzera_punti();
    EXPECT_EQ(numero_clic_limiti, 0);
    // Each plane's count is now 0.
    for (std::uint16_t n : {numero_punti_xy, numero_punti_xz, numero_punti_xw})
        EXPECT_EQ(n, 0);
    for (std::uint16_t g : {grado_xy, grado_xz, grado_xw})
        EXPECT_EQ(g, 4);
    for (std::uint16_t t : {interpolazione_xy, interpolazione_xz, interpolazione_xw})
        EXPECT_EQ(t, interpolazione_pol);
    for (double p : {pixel_minimo_x, pixel_massimo_x, pixel_minimo_y, pixel_massimo_y,
                     pixel_minimo_z, pixel_massimo_z, pixel_minimo_w, pixel_massimo_w})
        EXPECT_EQ(p, 0);
    // Entries 1 to 100 cleared, 101 to 200 kept.
    EXPECT_EQ(ascisse_xy[100], 0);
    EXPECT_EQ(ordinate_xz[1], 0);
    EXPECT_EQ(ascisse_xy[101], 101);
    EXPECT_EQ(ordinate_xw[200], 200);
    // Limits, names, choice, mode and picture stay.
    EXPECT_EQ(valore_massimo_y, 100);
    EXPECT_EQ(nome_asse_z, "Rend%");
    EXPECT_EQ(scelta_curve, scelta_q_h_rend_npsh);
    EXPECT_EQ(modo_clic, modo_cancello);
    EXPECT_EQ(nome_immagine, "/immagini/pompa.bmp");
}

// A plane counts as calibrated unless its rows are both 0. For x-y the columns decide instead, and
// x-y rows at 0 only make it unusable. Clearing the x columns makes every plane unusable, since
// each maps x through them. Using a plane also needs distinct columns, distinct rows and distinct
// limits. Plane numbers 0 and 4 are rejected by both checks.
TEST_F(Nucleo, CalibrationChecks) {
    struct Caso {
        const char* nome;
        void (*imposta)();
        bool calibrato[3];
        bool utilizzabile[3];
    };
    const Caso casi[] = {
        {"tutto calibrato", [] {}, {true, true, true}, {true, true, true}},
        {"x-y dalle colonne",
         [] { pixel_minimo_y = pixel_massimo_y = 0; },
         {true, true, true},
         {false, true, true}},
        {"nessuna colonna",
         [] { pixel_minimo_x = pixel_massimo_x = 0; },
         {false, true, true},
         {false, false, false}},
        {"una riga di z", [] { pixel_massimo_z = 0; }, {true, true, true}, {true, true, true}},
        {"w mai calibrato",
         [] { pixel_minimo_w = pixel_massimo_w = 0; },
         {true, true, false},
         {true, true, false}},
        {"limiti di z uguali",
         [] { valore_massimo_z = 0; },
         {true, true, true},
         {true, false, true}},
        {"righe di w uguali",
         [] { pixel_massimo_w = pixel_minimo_w; },
         {true, true, true},
         {true, true, false}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        calibra_tre_piani();
        c.imposta();
        for (std::uint16_t p = piano_xy; p <= piano_xw; ++p) {
            EXPECT_EQ(piano_calibrato(p), c.calibrato[p - 1]) << p;
            EXPECT_EQ(piano_utilizzabile(p), c.utilizzabile[p - 1]) << p;
        }
        EXPECT_FALSE(piano_calibrato(0));
        EXPECT_FALSE(piano_utilizzabile(4));
    }
}

} // namespace
