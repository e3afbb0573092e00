#include "kurvex/varianti.h"

#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/finestre.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace G = Wgraf1g;

TEST(TroncaStringa, FirstCharactersOrTheWholeText) {
    const std::string lungo(200, 'k');
    struct Caso {
        std::string s;
        int n;
        std::string atteso;
    };
    const Caso casi[] = {
        {"abcdefghijkl", 8, "abcdefgh"},
        {"abcde", 8, "abcde"},
        {"abcdefgh", 8, "abcdefgh"},
        {"abcdefgh", 0, ""},
        {"abcdefgh", -3, ""},
        {"", 8, ""},
        {"Portata èè m³/h", 10, "Portata èè"}, // characters, not bytes
        {lungo, 150, std::string(130, 'k')},   // a Tstringa holds 130
    };
    for (const Caso& c : casi)
        EXPECT_EQ(WGEN::tronca_stringa(c.s, c.n), c.atteso) << c.s << " " << c.n;
}

class Titolo : public ::testing::Test {
protected:
    void SetUp() override {
        finestre::applicazione(); // texts on the screen are measured in its fonts
        G::inizializza_wgraf1g();
        Wgraf2g::inizializza_wgraf2g();
        Wgraf2g::righe_extra = 0;
        Wgraf2g::colonne_etichette = 1;
        G::canvas_schermo = &schermo;
        stampante = &supporto::installa_stampante_registrata();
    }
    void TearDown() override {
        G::canvas_schermo = nullptr;
        G::margine_y_schermo = 0;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        platform::ImpostaPrinter(nullptr);
    }

    // A chart started on the current device, as a drawing procedure leaves it.
    static void grafico() {
        G::inizio_grafico();
        Wgraf2g::prepara_grafico("Q", "H", G::penna_blu, 0, 0, 10, 100);
    }

    supporto::CanvasRegistrato schermo;
    supporto::StampanteRegistrata* stampante = nullptr;
};

TEST_F(Titolo, OnA1024By768ScreenInTheBandBelowTheChart) {
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    WGEN::larghezza_grafico = 1024;
    WGEN::altezza_grafico = 768;
    G::margine_y_schermo = platform::frazione(768, 0.05);
    grafico();
    EXPECT_EQ(G::margine_y, 38);
    EXPECT_EQ(G::finestra_grafico.origine_y, 62); // 4 lines of 6 above the margin
    for (std::uint8_t mondo : {0, 1}) {
        schermo.azzera();
        G::coordinate_mondo = mondo;
        Wgraf2g::titolo_grafico("/dati/pompa.bmp");
        EXPECT_EQ(G::coordinate_mondo, mondo);
        EXPECT_EQ(G::grafico_iniziato, mondo);
        // Under the x axis's labels, which hang 17 rows from device y 62 - 13.5: at
        // device point (0, 48 - 17), row 688 - 31 of the window's drawing.
        EXPECT_EQ(G::altezza_testo_schermo(), 17);
        ASSERT_EQ(schermo.descrizioni(),
                  std::vector<std::string>{"TextOut(0,657,\" /dati/pompa.bmp\")"});
        const supporto::Chiamata& t = schermo.chiamate[0];
        EXPECT_EQ(t.carattere.Size, 12);
        EXPECT_EQ(t.carattere.Color, platform::clOlive);
    }
}

TEST_F(Titolo, OnThePrinterRedAndLarger) {
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    stampante->BeginDoc();
    grafico();
    stampante->canvas.azzera();
    G::coordinate_mondo = 1;
    Wgraf2g::titolo_grafico("pompa.jpg");
    stampante->EndDoc();
    // 4320 x 6120 of drawing, margins of 432, lines of 76.5: (432, 738 - 306).
    ASSERT_EQ(stampante->canvas.descrizioni(),
              std::vector<std::string>{"TextOut(432,5688,\" pompa.jpg\")"});
    EXPECT_EQ(stampante->canvas.chiamate[0].carattere.Size, 18);
    EXPECT_EQ(stampante->canvas.chiamate[0].carattere.Color, platform::clRed);
    EXPECT_EQ(G::coordinate_mondo, 1);
    EXPECT_TRUE(schermo.chiamate.empty());
}

// A name wider than the device between its margins is shortened from its left, on the
// screen and on the printer: the file name stays, and a name that fits stands whole, also
// past 130 characters.
TEST_F(Titolo, LongNameShortenedFromTheLeftAndOtherDevicesUntouched) {
    const std::string cartelle = "/archivio/cataloghi dei fornitori di pompe/serie 2024 alta "
                                 "prevalenza/curve caratteristiche misurate al banco";
    std::string lungo;
    for (int k = 0; k < 5; ++k)
        lungo += cartelle;
    lungo += "/pompa centrifuga 4.bmp"; // wider than a page in its printed font
    ASSERT_GT(lungo.size(), 500u);
    const std::string medio = cartelle + "/pompa.bmp"; // 139 characters
    struct Caso {
        const char* nome;
        std::uint8_t dispositivo;
        std::string titolo;
        std::string fine; // what the text written ends with
        bool intero;
    };
    const std::vector<Caso> casi = {
        {"screen, long path", WGEN::dispositivo_schermo, lungo, "/pompa centrifuga 4.bmp", false},
        {"screen, no folders", WGEN::dispositivo_schermo, std::string(300, 'a'),
         std::string(60, 'a'), false},
        {"screen, past 130", WGEN::dispositivo_schermo, medio, medio, true},
        {"printer, long path", WGEN::dispositivo_stampante, lungo, "/pompa centrifuga 4.bmp",
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        WGEN::dispositivo = c.dispositivo;
        WGEN::larghezza_grafico = 1024;
        WGEN::altezza_grafico = 768;
        supporto::CanvasRegistrato& tela =
            c.dispositivo == WGEN::dispositivo_schermo ? schermo : stampante->canvas;
        if (c.dispositivo == WGEN::dispositivo_stampante)
            stampante->BeginDoc();
        grafico();
        tela.azzera();
        Wgraf2g::titolo_grafico(c.titolo);
        ASSERT_EQ(tela.testi().size(), 1u);
        const std::string t = tela.testi()[0];
        EXPECT_EQ(t.substr(t.size() - c.fine.size()), c.fine) << t;
        EXPECT_EQ(t == " " + c.titolo, c.intero) << t;
        if (!c.intero) {
            EXPECT_EQ(t.substr(0, 4), " \u2026") << t;
        }
        // Within the device: from the left margin to the right one.
        const supporto::Chiamata scritto = tela.di_tipo(supporto::Operazione::TextOut)[0];
        platform::TCanvas& misura = tela;
        const platform::TFont prima = misura.Font;
        misura.Font = scritto.carattere;
        EXPECT_LE(scritto.x1 + misura.TextWidth(t), G::larghezza_dispositivo - scritto.x1) << t;
        misura.Font = prima;
        if (c.dispositivo == WGEN::dispositivo_stampante)
            stampante->EndDoc();
    }

    WGEN::dispositivo = WGEN::dispositivo_schermo;
    schermo.Font.Size = 9;
    schermo.azzera();
    WGEN::dispositivo = WGEN::dispositivo_nessuno;
    G::coordinate_mondo = 1;
    Wgraf2g::titolo_grafico("pompa.jpg");
    EXPECT_TRUE(schermo.chiamate.empty());
    EXPECT_EQ(schermo.Font.Size, 9);
    EXPECT_EQ(G::coordinate_mondo, 1);
}

} // namespace
