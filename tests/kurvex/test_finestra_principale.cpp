// The digitiser's main window: layout, a chart picture made here digitised through real
// clicks on the picture control, zoom, refused pictures, the insert/delete toggle, graphs
// and help.
#include "kurvex/Scattro.h"

#include "kurvex/Finestra.h"
#include "kurvex/ingrandimento.h"
#include "kurvex/progetto.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "tests/support/diagramma.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/jpeg_prova.h"
#include "tests/support/modali.h"
#include "tests/support/pdf_parole.h"
#include "tests/support/scatole.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Scattro;
using platform::Risposte;
using platform::TipoFinestra;
namespace fs = std::filesystem;

namespace {

const std::string cartella_kurvex = std::string(FIXTURES_DIR) + "/../../kurvex/dati/";

using supporto::clicca;
using supporto::Diagramma;
using supporto::disegna;
using supporto::marcatore;
using supporto::messaggi;
using supporto::prevalenza;

class FinestraKurvex : public supporto::ProvaDiagramma {};

// ---- layout ----

TEST_F(FinestraKurvex, DisposizioneSuSchermo1024x768) {
    // m = 7, s = 42, h = 39, w = 153: the buttons at left 861, one every 42 pixels.
    const std::vector<std::pair<platform::TBitBtn*, const char*>> colonna = {
        {f->BitBtn6, "Carica immagine"}, {f->BitBtn2, "Parametri e punti"},
        {f->BitBtn1, "Limiti"},          {f->BitBtn7, "piano curve"},
        {f->BitBtn3, "carica file"},     {f->BitBtn5, "salva file"},
        {f->BitBtn9, "zoom+"},           {f->BitBtn8, "zoom-"},
        {f->BitBtn10, "grafico xy"},     {f->BitBtn11, "grafico xz"},
        {f->BitBtn12, "grafico xw"},     {f->BitBtn13, "Inserisco"},
        {f->BitBtn14, "Esporta Excel"},  {f->BitBtn15, "documentazione"},
        {f->BitBtn4, "&Esci"},
    };
    for (std::size_t k = 0; k < colonna.size(); ++k) {
        const auto& [b, testo] = colonna[k];
        EXPECT_EQ(b->geometry(), QRect(861, 7 + 42 * int(k), 153, 39)) << testo;
        EXPECT_EQ(b->Caption(), testo);
    }
    EXPECT_EQ(f->BitBtn4->Top(), 595);
    EXPECT_EQ(f->Panel1->geometry(), QRect(0, 634, 1019, 58));
    EXPECT_EQ(f->Image1->geometry(), QRect(0, 0, 819, 537));
    EXPECT_EQ(f->Image1->MaxWidth(), 819);
    EXPECT_EQ(f->Image1->MaxHeight(), 614);
    EXPECT_EQ(f->RichEdit1->geometry(), QRect(0, 0, 368, 614));
    EXPECT_FALSE(f->RichEdit1->Visible());
    EXPECT_EQ(f->Width(), 1024);
    EXPECT_EQ(f->Height(), 768);
    EXPECT_EQ(f->Left(), 0);
    EXPECT_EQ(f->Top(), 0);

    // 720 x 0.7 is 504 exactly, not the 503 of a product rounded first.
    platform::ImpostaSchermo(1280, 720);
    f->inizia();
    EXPECT_EQ(f->Image1->Height(), 504);
    EXPECT_EQ(f->Image1->MaxHeight(), 576);
}

TEST_F(FinestraKurvex, CaratteriDeiControlli) {
    struct Carattere {
        const char* controllo;
        platform::TFont font;
        const char* nome;
        int punti;
        platform::TColor colore;
    };
    const char* times = "Times New Roman";
    const char* courier = "Courier new";
    const auto blu = platform::clBlue, nero = platform::clBlack;
    const std::vector<Carattere> casi = {
        {"Limiti", f->BitBtn1->Font(), courier, 12, blu},
        {"Parametri e punti", f->BitBtn2->Font(), courier, 12, blu},
        {"carica file", f->BitBtn3->Font(), courier, 12, blu},
        {"&Esci", f->BitBtn4->Font(), courier, 12, blu},
        {"salva file", f->BitBtn5->Font(), courier, 12, blu},
        {"Carica immagine", f->BitBtn6->Font(), courier, 12, blu},
        {"piano curve", f->BitBtn7->Font(), courier, 12, blu},
        {"zoom-", f->BitBtn8->Font(), times, 16, blu},
        {"zoom+", f->BitBtn9->Font(), times, 16, blu},
        {"grafico xy", f->BitBtn10->Font(), times, 14, blu},
        {"grafico xw", f->BitBtn12->Font(), times, 14, blu},
        {"Inserisco", f->BitBtn13->Font(), "System", 10, nero},
        {"Esporta Excel", f->BitBtn14->Font(), "System", 10, nero},
        {"documentazione", f->BitBtn15->Font(), courier, 12, nero},
        {"Panel1", f->Panel1->Font(), "times new roman", 20, nero},
        {"RichEdit1", f->RichEdit1->Font(), "times new roman", 10, nero},
    };
    for (const Carattere& c : casi) {
        EXPECT_EQ(c.font.Name, c.nome) << c.controllo;
        EXPECT_EQ(c.font.Size, c.punti) << c.controllo;
        EXPECT_EQ(c.font.Color, c.colore) << c.controllo;
    }
    EXPECT_EQ(f->Font().Name, "System");
    EXPECT_EQ(f->Color(), platform::clBtnFace);
    EXPECT_EQ(f->BitBtn1->Hint(), "azzera  tutti i dati ");
}

TEST_F(FinestraKurvex, StatoIniziale) {
    EXPECT_EQ(f->Caption(), "cattura curve");
    EXPECT_EQ(scelta_curve, scelta_q_h);
    for (double v : {valore_minimo_x, valore_minimo_y, valore_minimo_z, valore_minimo_w})
        EXPECT_EQ(v, 0);
    for (double v : {valore_massimo_x, valore_massimo_y, valore_massimo_z, valore_massimo_w})
        EXPECT_EQ(v, 10);
    EXPECT_EQ(numero_clic_limiti, 0);
    EXPECT_EQ(nome_asse_x + nome_asse_y + nome_asse_z + nome_asse_w, "QHZW");
    EXPECT_EQ(nome_immagine, "");
    EXPECT_EQ(f->Panel1->Caption(), "");
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_FALSE(f->Edit1->isVisible());
    EXPECT_TRUE(f->RichEdit1->isHidden());
    // The core draws over the picture and traces into the hidden control.
    EXPECT_EQ(canvas_marcatori, &f->Image1->Canvas());
    EXPECT_EQ(traccia_diagnostica, f->RichEdit1);
    // Every button but the toggle shows a picture of two glyphs.
    for (platform::TBitBtn* b :
         {f->BitBtn1, f->BitBtn2, f->BitBtn3, f->BitBtn4, f->BitBtn5, f->BitBtn6, f->BitBtn7,
          f->BitBtn8, f->BitBtn9, f->BitBtn10, f->BitBtn14, f->BitBtn15}) {
        EXPECT_EQ(b->NumGlyphs(), 2) << b->Caption();
        EXPECT_EQ(b->Glyph().size(), QSize(32, 16)) << b->Caption();
    }
    // A picture grown by the zoom stays under the buttons.
    f->Image1->MaxWidth(0);
    f->Image1->SetBounds(0, 0, 1024, 600);
    for (platform::TBitBtn* b : {f->BitBtn1, f->BitBtn3, f->BitBtn6})
        EXPECT_EQ(f->childAt(b->geometry().center()), b) << b->Caption();
}

// ---- digitising ----

// The chart's curve through the window as a user reads it: the picture loaded from the
// file dialog, calibrated and clicked through mouse events, the points fitted.
TEST_F(FinestraKurvex, DigitalizzaUnaCurvaNota) {
    for (const char* nome : {"diagramma.bmp", "diagramma.jpg"}) {
        SCOPED_TRACE(nome);
        azzera_punti();
        modo_clic = modo_limiti;
        const Diagramma d;
        const std::string percorso = carica(nome, d);
        ASSERT_EQ(nome_immagine, percorso);
        EXPECT_EQ(f->Image1->Picture().Width(), 1000);
        EXPECT_EQ(f->Panel1->Caption(), " Xmax= 819  Ymax= 614");
        // 1000 x 500 shown in at most 819 x 614: 819 x 409, centred in a control 500 high.
        EXPECT_EQ(f->Image1->AreaFigura(), QRect(0, 45, 819, 409));

        valore_minimo_x = 0;
        valore_massimo_x = 100;
        valore_minimo_y = 0;
        valore_massimo_y = 50;
        f->BitBtn1->Click();
        EXPECT_EQ(f->Panel1->Caption(), "clicca sul piano:Q H in basso a sinistra per fissare il "
                                        "punto del grafico con Q ed H minimo");
        const QPoint basso = posto(d, 0, 0), alto = posto(d, 100, 50);
        clicca(*f->Image1, basso);
        EXPECT_EQ(f->Panel1->Caption(),
                  testo_coordinate(basso.x(), basso.y()) +
                      " clicca in alto a destra per fissare Q massimo ed H massimo");
        clicca(*f->Image1, alto);
        EXPECT_EQ(f->Panel1->Caption(), testo_coordinate(alto.x(), alto.y()) +
                                            " passa al bottone piano curve per definire i punti");
        // The calibration is held on the picture: the frame's corners, within half a
        // displayed pixel.
        const double sx = supporto::scala_x(*f->Image1), sy = supporto::scala_y(*f->Image1);
        EXPECT_NEAR(pixel_minimo_x, d.x0, 0.5 / sx);
        EXPECT_NEAR(pixel_minimo_y, d.y0, 0.5 / sy);
        EXPECT_NEAR(pixel_massimo_x, d.x1, 0.5 / sx);
        EXPECT_NEAR(pixel_massimo_y, d.y1, 0.5 / sy);
        EXPECT_EQ(marcatore(*f->Image1, basso), platform::clYellow);
        EXPECT_EQ(marcatore(*f->Image1, alto), platform::clYellow);

        f->BitBtn7->Click();
        EXPECT_EQ(modo_clic, modo_piano_xy);
        EXPECT_EQ(f->Panel1->Caption(), "clicca sul piano:Q H");
        clicca_curva(d, {5, 15, 25, 35, 45, 55, 65, 75, 85, 95});
        const QPoint ultimo = posto(d, 95, prevalenza(95));
        EXPECT_EQ(f->Caption(),
                  "X=" + platform::intero(ultimo.x(), 4) + " y=" + platform::intero(ultimo.y(), 4));

        // An error of e in every point moves the fitted curve by about e: two displayed
        // pixels of H cover the click, the calibration clicks and the picture's scaling.
        grado_xy = 2;
        ASSERT_TRUE(interpola_piano(piano_xy, interpolazione_pol));
        grado_valutazione = 2;
        const double e = 2 * passo_h();
        for (int q = 0; q <= 100; q += 10)
            EXPECT_NEAR(curva_polinomio(q), prevalenza(q), e) << "Q=" << q;
        EXPECT_NEAR(coefficienti[0], 45.0, e);
        EXPECT_NEAR(coefficienti[1], -0.05, 8 * e / 100);
        EXPECT_NEAR(coefficienti[2], -0.002, 8 * e / 10000);
    }
}

// The graph of the clicked plane, printed: the page carries the axes' names, their
// limits and the picture's name under the chart, within the page; the status line then
// names the file the print went to. A path of more than 130 characters is shortened from
// its left, on the page and on the screen, and keeps its file name.
TEST_F(FinestraKurvex, GraficoDelPianoStampato) {
    const QTemporaryDir cartella("/tmp/kx");
    ASSERT_TRUE(cartella.isValid());
    struct Caso {
        const char* nome;
        std::string sotto; // folders under the temporary one
    };
    const std::vector<Caso> casi = {
        {"breve", ""},
        {"oltre 130 caratteri",
         "/cataloghi dei fornitori di pompe/serie 2024 alta prevalenza/curve caratteristiche "
         "misurate al banco/impianto di prova numero tre"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string dir = cartella.path().toStdString() + c.sotto;
        fs::create_directories(dir);
        azzera_punti();
        modo_clic = modo_limiti;
        const Diagramma d;
        const std::string percorso = carica(dir + "/pompa.bmp", d);
        EXPECT_EQ(WGEN::numero_caratteri(percorso) > 130, !c.sotto.empty());
        calibra(d);
        f->BitBtn7->Click();
        clicca_curva(d, {10, 30, 50, 70, 90});
        finestre::cancella_stampe();
        std::string titolo;
        std::vector<std::string> testi_schermo, avvisi;
        Risposte::azzera();
        finestre::alla_prossima_modale([&](QWidget& w) {
            finestre::aspetta_eventi();
            titolo = Grafgen::Form8->Caption();
            ASSERT_EQ(&w, Grafgen::Form8);
            Grafgen::Form8->BitBtn2->Click(); // "STAMPA"
            avvisi = messaggi(TipoFinestra::Messaggio); // over the graph window
        });
        f->BitBtn10->Click();
        EXPECT_EQ(titolo, "funzione Q H");
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
        const std::vector<std::string> stampe = finestre::stampe();
        ASSERT_EQ(stampe.size(), 1u);
        // The file named at once with its full path, and so in the status line.
        const std::string avviso = "stampa scritta nel file " + fs::absolute(stampe[0]).string();
        EXPECT_EQ(avvisi, std::vector<std::string>{avviso});
        EXPECT_EQ(f->Panel1->Caption(), avviso);
        const std::string testo = finestre::testo_pdf(stampe[0]);
        if (c.sotto.empty()) {
            EXPECT_NE(testo.find(percorso), std::string::npos) << testo;
        } else {
            EXPECT_EQ(testo.find(percorso), std::string::npos) << testo;
            EXPECT_NE(testo.find("\u2026/"), std::string::npos) << testo;
            EXPECT_NE(testo.find("numero tre/pompa.bmp"), std::string::npos) << testo;
        }
        for (const char* etichetta : {"Q", "H", "100", "50"})
            EXPECT_NE(testo.find(etichetta), std::string::npos) << etichetta << "\n" << testo;
        supporto::parole_dentro_i_margini(stampe[0], 14);
        finestre::cancella_stampe();

        // The next graph is drawn on the screen again, and what prints nothing says nothing.
        // Its title, in olive under the chart, runs across the window when the path is long,
        // where 130 characters would stop short of it, and stays inside.
        f->Panel1->Caption("prima");
        QImage schermo;
        finestre::alla_prossima_modale([&](QWidget& w) {
            finestre::aspetta_eventi();
            schermo = finestre::immagine(w);
        });
        f->BitBtn10->Click();
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_schermo);
        EXPECT_TRUE(finestre::stampe().empty());
        EXPECT_EQ(f->Panel1->Caption(), "prima");
        int destra = -1;
        for (int y = schermo.height() / 2; y < schermo.height(); ++y)
            for (int x = 0; x < schermo.width(); ++x)
                if ((schermo.pixel(x, y) & 0xFFFFFF) == platform::clOlive)
                    destra = std::max(destra, x);
        ASSERT_GE(destra, 0);
        EXPECT_LT(destra, 1024 - 10);
        if (!c.sotto.empty()) {
            EXPECT_GT(destra, 900);
        }
    }
}

// The plane's graph, then a failure on the printer half way through the page.
void grafico_che_fallisce_in_stampa() {
    disegna_grafico_xy();
    if (WGEN::dispositivo == WGEN::dispositivo_stampante)
        throw platform::Errore("la stampante si è fermata");
}

// A print that fails names no file, not even the one of an earlier print whose file was
// removed since (its name would be the first free one again).
TEST_F(FinestraKurvex, StampaFallitaNonNominaFile) {
    const Diagramma d;
    carica("pompa.bmp", d);
    calibra(d);
    f->BitBtn7->Click();
    clicca_curva(d, {10, 50, 90});
    finestre::cancella_stampe();
    finestre::alla_prossima_modale([&](QWidget&) {
        finestre::aspetta_eventi();
        Grafgen::Form8->BitBtn2->Click(); // "STAMPA"
    });
    f->BitBtn10->Click();
    ASSERT_EQ(finestre::stampe(), std::vector<std::string>{"stampa_001.pdf"});
    ASSERT_EQ(f->Panel1->Caption(),
              "stampa scritta nel file " + fs::absolute("stampa_001.pdf").string());
    finestre::cancella_stampe();

    f->Panel1->Caption("prima");
    Risposte::azzera();
    finestre::alla_prossima_modale([&](QWidget&) {
        finestre::aspetta_eventi();
        Grafgen::procedura_disegno = grafico_che_fallisce_in_stampa;
        Grafgen::Form8->BitBtn2->Click();
    });
    f->BitBtn10->Click();
    EXPECT_EQ(messaggi(TipoFinestra::Errore),
              std::vector<std::string>{"la stampante si è fermata."});
    EXPECT_TRUE(finestre::stampe().empty());
    EXPECT_EQ(f->Panel1->Caption(), "prima");
}

// zoom+ magnifies a picture smaller than its room, zoom- brings it back to its own size,
// one press each, where it stops: that is its fit; the calibration stays on its pixels. While deleting, the markers drawn again keep their colours.
TEST_F(FinestraKurvex, ZoomSenzaCambiareLaFiguraECancellando) {
    const Diagramma d{400, 300, 40, 260, 380, 20};
    carica("piccola.bmp", d);
    calibra(d);
    f->BitBtn7->Click();
    clicca_curva(d, {20, 60});
    const double prima[] = {pixel_minimo_x, pixel_minimo_y, pixel_massimo_x, pixel_massimo_y};
    f->BitBtn9->Click();
    EXPECT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 480, 360));
    EXPECT_EQ(f->Panel1->Caption(), " Xmax= 480  Ymax= 360  ingrandimento 120%");
    const double dopo[] = {pixel_minimo_x, pixel_minimo_y, pixel_massimo_x, pixel_massimo_y};
    EXPECT_TRUE(std::equal(std::begin(prima), std::end(prima), std::begin(dopo)));

    f->BitBtn8->Click(); // back at the fit, in the room of the start-up
    EXPECT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 400, 300));
    EXPECT_EQ(f->Panel1->Caption(), " Xmax= 819  Ymax= 614  ingrandimento 100%");
    const std::string stato = f->Panel1->Caption();
    f->BitBtn8->Click(); // the whole picture is in view already
    ASSERT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 400, 300));
    EXPECT_EQ(f->Panel1->Caption(), stato);
    modo_clic = modo_cancello;
    f->BitBtn9->Click();
    EXPECT_EQ(modo_clic, modo_cancello);
    for (int i = 1; i <= numero_punti_xy; ++i) {
        const QPoint m(int(x_in_pixel(ascisse_xy[i])), int(y_in_pixel(ordinate_xy[i])));
        EXPECT_EQ(marcatore(*f->Image1, m), platform::clRed) << "point " << i;
    }
    EXPECT_NE(f->Panel1->Caption(), stato);
}

// Each press of the zoom changes what is shown, up to a limit, where the count stops: at
// 8 times the picture (less for a picture whose magnified side would pass 65535 pixels)
// zoom+ changes nothing, and the next zoom- shrinks it at once; at its fit (the whole
// picture in the room of the start-up, as it was loaded) zoom- changes nothing, and the
// next zoom+ grows it at once. The status line gives the magnification after every step,
// with the digits that show it.
TEST_F(FinestraKurvex, ZoomFermoAiLimiti) {
    struct Caso {
        const char* nome;
        Diagramma d;
        double massimo;      // the magnification at the top
        const char* in_fondo; // the status line at the fit
    };
    const std::vector<Caso> casi = {
        {"800x600", {800, 600, 40, 560, 760, 40}, 8, " Xmax= 819  Ymax= 614  ingrandimento 100%"},
        {"9000x1000",
         {9000, 1000, 100, 950, 8900, 50},
         65535.0 / 9000,
         " Xmax= 819  Ymax= 614  ingrandimento 9.1%"},
        {"300x8000",
         {300, 8000, 20, 7900, 280, 100},
         8,
         " Xmax= 819  Ymax= 614  ingrandimento 7.7%"},
    };
    const auto mostrata = [&] { return f->Image1->AreaFigura().size(); };
    const auto percento = [&] {
        const std::string t = f->Panel1->Caption();
        const std::size_t i = t.find("  ingrandimento ");
        return i == std::string::npos ? -1 : std::stoi(t.substr(i + 16));
    };
    // Presses the button until the status line stays as it was; the presses made.
    const auto fino_al_limite = [&](platform::TBitBtn* b) {
        int premuti = 0;
        std::string prima;
        do {
            prima = f->Panel1->Caption();
            b->Click();
            ++premuti;
        } while (f->Panel1->Caption() != prima && premuti < 60);
        return premuti;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        carica(std::string(c.nome) + ".bmp", c.d);
        const QRect adattata = f->Image1->AreaFigura();
        EXPECT_LT(fino_al_limite(f->BitBtn9), 60);
        EXPECT_EQ(percento(), std::lround(100 * c.massimo));
        const QSize in_cima = mostrata();
        // Within the pixel that the proportional fit of the other side can take off.
        EXPECT_LE(in_cima.width(), std::floor(c.d.larghezza * c.massimo));
        EXPECT_GE(in_cima.width(),
                  std::floor(c.d.larghezza * c.massimo) - c.d.larghezza / c.d.altezza);
        const std::string stato = f->Panel1->Caption();
        for (int k = 0; k < 5; ++k) {
            f->BitBtn9->Click(); // past the limit: nothing moves, not even the count
            EXPECT_EQ(mostrata(), in_cima);
            EXPECT_EQ(f->Panel1->Caption(), stato);
        }
        f->BitBtn8->Click();
        EXPECT_LT(mostrata().width(), in_cima.width());
        EXPECT_EQ(percento(), std::lround(80 * c.massimo));

        EXPECT_LT(fino_al_limite(f->BitBtn8), 60);
        const QSize in_fondo = mostrata();
        EXPECT_EQ(f->Image1->AreaFigura(), adattata);
        const std::string stato_fondo = f->Panel1->Caption();
        EXPECT_EQ(stato_fondo, c.in_fondo);
        for (int k = 0; k < 5; ++k) {
            f->BitBtn8->Click();
            EXPECT_EQ(mostrata(), in_fondo);
            EXPECT_EQ(f->Panel1->Caption(), stato_fondo);
        }
        f->BitBtn9->Click();
        EXPECT_GT(mostrata().width(), in_fondo.width());
    }
}

// However the last picture was zoomed, the next one starts at its fit: its own size when
// it fits the room of the start-up, else shrunk into it. So does a project's picture.
TEST_F(FinestraKurvex, OgniFiguraNuovaParteAdattata) {
    const Diagramma piccola{640, 480, 40, 440, 600, 40};
    const Diagramma grande{1600, 1200, 40, 1160, 1560, 40};
    struct Caso {
        const char* nome;
        platform::TBitBtn* pulsante;
        int premuti;
    };
    const std::vector<Caso> casi = {
        {"tre zoom-", f->BitBtn8, 3}, {"sei zoom+", f->BitBtn9, 6}, {"nessuno", f->BitBtn9, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        carica("prima.bmp", grande);
        for (int k = 0; k < c.premuti; ++k)
            c.pulsante->Click();
        carica("seconda.bmp", piccola);
        EXPECT_EQ(f->Image1->AreaFigura().size(), QSize(640, 480));
        EXPECT_EQ(f->Panel1->Caption(), " Xmax= 819  Ymax= 614");
        for (int k = 0; k < c.premuti; ++k)
            c.pulsante->Click();
        carica("terza.bmp", grande);
        // 1600 x 1200 into 819 x 614: the height decides.
        EXPECT_EQ(f->Image1->AreaFigura().size(), QSize(818, 614));
    }
    // A project read loads its picture at its fit as well.
    f->BitBtn9->Click();
    f->BitBtn9->Click();
    nome_immagine = fs::absolute("seconda.bmp").string();
    Finestra::salva_progetto("adattata.txt");
    for (int k = 0; k < 3; ++k)
        f->BitBtn8->Click();
    Finestra::leggi_progetto("adattata.txt");
    EXPECT_EQ(f->Image1->AreaFigura().size(), QSize(640, 480));
}

// The room of the picture through the zoom: truncated products; zoom- stops at 32 pixels
// and zoom+ always grows by one pixel at least; 0 is no bound at all.
TEST_F(FinestraKurvex, MassimiDelloZoom) {
    struct Caso {
        int massimo;
        platform::TBitBtn* pulsante;
        int dopo;
    };
    const std::vector<Caso> casi = {
        {819, f->BitBtn8, 655}, {655, f->BitBtn8, 524}, {524, f->BitBtn8, 419},
        {819, f->BitBtn9, 982}, {5, f->BitBtn9, 6},     {4, f->BitBtn9, 5},
        {1, f->BitBtn9, 2},     {40, f->BitBtn8, 32},   {33, f->BitBtn8, 32},
        {32, f->BitBtn8, 32},   {20, f->BitBtn8, 20},   {1, f->BitBtn8, 1},
        {0, f->BitBtn9, 0},
    };
    for (const Caso& c : casi) {
        f->Image1->MaxWidth(c.massimo);
        f->Image1->MaxHeight(c.massimo);
        c.pulsante->Click();
        EXPECT_EQ(f->Image1->MaxWidth(), c.dopo) << c.massimo << c.pulsante->Caption();
        EXPECT_EQ(f->Image1->MaxHeight(), c.dopo) << c.massimo << c.pulsante->Caption();
        EXPECT_EQ(f->Panel1->Caption(),
                  " Xmax=" + platform::intero(c.dopo, 4) + "  Ymax=" + platform::intero(c.dopo, 4));
    }
    // Without a bound, zoom- starts from the control's size.
    f->Image1->MaxWidth(0);
    f->Image1->MaxHeight(0);
    const QSize controllo = f->Image1->size();
    f->BitBtn8->Click();
    EXPECT_EQ(f->Image1->MaxWidth(), platform::frazione(controllo.width(), 0.8));
    EXPECT_EQ(f->Image1->MaxHeight(), platform::frazione(controllo.height(), 0.8));
}

// The value after "nome=" in a status line, up to the next blank.
std::string valore_nello_stato(const std::string& stato, const std::string& nome) {
    const std::size_t i = stato.find(" " + nome + "=");
    if (i == std::string::npos)
        return {};
    std::size_t da = i + nome.size() + 2;
    while (da < stato.size() && stato[da] == ' ')
        ++da;
    return stato.substr(da, stato.find(' ', da) - da);
}

// Its significant digits: from the first one that is not 0, up to an exponent.
int cifre_significative(const std::string& testo) {
    int n = 0;
    bool prima = false;
    for (char c : testo.substr(0, testo.find('E'))) {
        if (c < '0' || c > '9')
            continue;
        prima = prima || c != '0';
        n += prima;
    }
    return n;
}

// A value clicked, and one found by a deletion click, show at least 4 significant digits
// in the status line, whatever the units: in m³/s as in m³/h, where 3 decimals stay.
TEST_F(FinestraKurvex, ValoriCliccatiConQuattroCifre) {
    const Diagramma d;
    carica("unita.bmp", d);
    calibra(d);
    struct Caso {
        double q_massimo;
        int decimali_q; // as the status line writes the Q clicked at 5 %
    };
    const Caso casi[] = {{100, 3}, {0.0125, 7}, {1.25e-7, 12}, {1.25e-14, -1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.q_massimo);
        azzera_punti();
        calibra(d);
        valore_massimo_x = c.q_massimo;
        f->BitBtn7->Click();
        modo_clic = modo_piano_xy;
        const QPoint p = posto(d, 5, prevalenza(5));
        clicca(*f->Image1, p);
        ASSERT_EQ(numero_punti_xy, 1);
        const std::string stato = f->Panel1->Caption();
        const std::string q = valore_nello_stato(stato, "Q");
        const std::string h = valore_nello_stato(stato, "H");
        EXPECT_GE(cifre_significative(q), 4) << stato;
        if (c.decimali_q >= 0) {
            EXPECT_EQ(q.size() - q.find('.') - 1, std::size_t(c.decimali_q)) << stato;
        } else {
            EXPECT_NE(q.find('E'), std::string::npos) << stato;
        }
        EXPECT_NEAR(std::stod(q), ascisse_xy[1], 5e-4 * ascisse_xy[1]) << stato;
        EXPECT_EQ(h, platform::reale(ordinate_xy[1], 0, 3)) << stato; // H keeps 3 decimals
        modo_clic = modo_cancello;
        clicca(*f->Image1, p);
        ASSERT_EQ(numero_punti_xy, 0);
        const std::string trovato = f->Panel1->Caption();
        EXPECT_EQ(trovato.rfind("ho trovato il punto=  1", 0), 0u) << trovato;
        EXPECT_EQ(valore_nello_stato(trovato, "Q"), q) << trovato;
    }
}

// Every click on the picture, in any mode, writes its position into the window's caption.
TEST_F(FinestraKurvex, OgniClicScriveLaPosizione) {
    const Diagramma d;
    carica("posizione.bmp", d);
    for (std::uint8_t modo : {modo_limiti, modo_piano_xy, modo_cancello, modo_inserisco}) {
        modo_clic = modo;
        f->Caption("prima");
        clicca(*f->Image1, QPoint(12, 345));
        EXPECT_EQ(f->Caption(), "X=  12 y= 345") << int(modo);
    }
}

// ---- refused pictures ----

// A JPEG of the chart whose frame header claims a size that no memory holds.
std::string jpeg_enorme() {
    QByteArray dati;
    {
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(Qt::white);
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        i.save(&b, "JPG");
    }
    const int sof = dati.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    // Height and width: two bytes each after the marker, length and precision.
    for (int k : {5, 7}) {
        dati[sof + k] = char(0xEA);
        dati[sof + k + 1] = char(0x60);
    }
    return dati.toStdString();
}

// A bitmap header of 100000 x 100000 pixels and nothing after it.
std::string bmp_enorme() {
    std::string h(54, '\0');
    const auto u32 = [&](int k, std::uint32_t v) {
        for (int j = 0; j < 4; ++j)
            h[k + j] = char((v >> (8 * j)) & 0xFF);
    };
    h[0] = 'B';
    h[1] = 'M';
    u32(2, 54);
    u32(10, 54);
    u32(14, 40);
    u32(18, 100000);
    u32(22, 100000);
    h[26] = 1;
    h[28] = 24;
    return h;
}

TEST_F(FinestraKurvex, ImmaginiRifiutateNonToccanoNulla) {
    const Diagramma d;
    const std::string buona = carica("buona.jpg", d);
    calibra(d);
    f->BitBtn7->Click();
    clicca_curva(d, {30, 60});
    const std::string jpeg = supporto::leggi_file(buona);
    ASSERT_GT(jpeg.size(), 1000u);
    const auto salvata = [&](const char* formato) {
        QByteArray dati;
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        disegna(d).save(&b, formato);
        return dati.toStdString();
    };
    const std::string png = salvata("PNG"), bmp = salvata("BMP");
    // Files that are no file's contents: made here rather than written.
    const auto collega = [](const char* a) {
        return [a](const std::string& nome) { ASSERT_EQ(::symlink(a, nome.c_str()), 0); };
    };
    struct Caso {
        const char* nome;
        std::string contenuto;
        const char* messaggio;
        std::function<void(const std::string&)> crea = {};
    };
    const std::vector<Caso> casi = {
        {"testo.bmp", "questo non è un diagramma\r\n", "non è un'immagine BMP valida"},
        {"vuota.bmp", "", "non è un'immagine BMP valida"},
        {"vuota.jpg", "", "non è un'immagine JPEG valida"},
        {"troncata.jpg", jpeg.substr(0, jpeg.size() / 2), "è troncata"},
        {"troncata.bmp", bmp.substr(0, bmp.size() / 2), "è troncata"},
        {"testo.jpeg", "GIF89a non è una foto", "non è un'immagine JPEG valida"},
        {"enorme.jpg", jpeg_enorme(), "di 60000 × 60000 pixel è troppo grande"},
        {"enorme.bmp", bmp_enorme(), "di 100000 × 100000 pixel è troppo grande"},
        {"scansioni.jpg", supporto::jpeg_in_scansioni(disegna(d), 101).toStdString(),
         "ha più di 100 scansioni progressive"},
        {"diagramma.png", png, "Tipo di immagine non riconosciuto"},
        {"mancante.jpg", {}, "non esiste"},
        {"illeggibile.jpg", {}, "non può essere letto", collega("/proc/self/mem")}, // EIO
        {"zero.bmp", {}, "non può essere letto", collega("/dev/zero")},
        {"tubo.jpg", {}, "non può essere letto",
         [](const std::string& nome) { ASSERT_EQ(::mkfifo(nome.c_str(), 0600), 0); }},
    };
    const QImage figura = f->Image1->Picture().Immagine();
    const QRect area = f->Image1->AreaFigura();
    const QImage schermata = f->Image1->Schermata();
    const double taratura[] = {pixel_minimo_x, pixel_minimo_y, pixel_massimo_x, pixel_massimo_y};
    const Tvettore_dati x = ascisse_xy, y = ordinate_xy;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string percorso = fs::absolute(c.nome).string();
        fs::remove(percorso);
        if (c.crea)
            c.crea(percorso);
        else if (std::string(c.nome) != "mancante.jpg")
            supporto::scrivi_file(percorso, c.contenuto);
        Risposte::azzera();
        Risposte::file(percorso);
        // Refused from what the file holds, never from more: no waiting, no reading on.
        const supporto::Misura m = supporto::misura(c.nome, [&] { f->BitBtn6->Click(); });
        EXPECT_LT(m.byte_letti, c.contenuto.size() + supporto::poche_letture);
        EXPECT_LT(m.picco, 64u << 20);
        const auto errori = messaggi(TipoFinestra::Errore);
        ASSERT_EQ(errori.size(), 1u);
        EXPECT_NE(errori[0].find(c.messaggio), std::string::npos) << errori[0];
        EXPECT_NE(errori[0].find(c.nome), std::string::npos) << errori[0];
        EXPECT_EQ(f->Image1->Picture().Immagine(), figura);
        EXPECT_EQ(f->Image1->AreaFigura(), area);
        EXPECT_EQ(f->Image1->Schermata(), schermata); // the markers too
        EXPECT_EQ(nome_immagine, buona);
        EXPECT_EQ(numero_punti_xy, 2);
        EXPECT_EQ(ascisse_xy, x);
        EXPECT_EQ(ordinate_xy, y);
        const double ora[] = {pixel_minimo_x, pixel_minimo_y, pixel_massimo_x, pixel_massimo_y};
        EXPECT_TRUE(std::equal(std::begin(taratura), std::end(taratura), std::begin(ora)));
    }
    // The picture still takes the clicks as before.
    clicca_curva(d, {80});
}

TEST_F(FinestraKurvex, DialogoAnnullatoEComandiSenzaImmagine) {
    Risposte::file(std::nullopt);
    f->BitBtn6->Click();
    EXPECT_EQ(nome_immagine, "");
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Apri);
    // BMP and JPEG together first, the dialog's default, then each kind alone.
    EXPECT_EQ(Risposte::mostrate()[0].filtro,
              "immagini bmp e jpeg|*.bmp;*.jpg;*.jpeg|bmp|*.bmp|jpg|*.jpg;*.jpeg");
    EXPECT_EQ(platform::filtro_qt(Risposte::mostrate()[0].filtro),
              "immagini bmp e jpeg (*.bmp *.jpg *.jpeg);;bmp (*.bmp);;jpg (*.jpg *.jpeg)");

    modo_clic = modo_piano_xy;
    numero_clic_limiti = 3;
    f->BitBtn1->Click(); // "Limiti"
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio),
              std::vector<std::string>{"non hai caricato nessuna immagine!"});
    EXPECT_EQ(modo_clic, modo_piano_xy);
    EXPECT_EQ(numero_clic_limiti, 3);
}

// Enter presses the button that Tab has reached, as Space does.
TEST_F(FinestraKurvex, InvioPremeIlPulsanteColFuoco) {
    f->activateWindow();
    f->BitBtn6->setFocus(); // "Carica immagine"
    finestre::aspetta_eventi(3);
    Risposte::file(std::nullopt);
    ASSERT_TRUE(finestre::premi(Qt::Key_Return));
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Apri);
}

// "piano curve" asks for the calibration of every plane in use, the first missing one.
TEST_F(FinestraKurvex, PianoCurveVuoleLaTaratura) {
    struct Caso {
        std::uint16_t scelta;
        double x, z, w; // one calibration pixel of each (0: not set)
        const char* messaggio;
        const char* stato;
    };
    const std::vector<Caso> casi = {
        {1, 0, 0, 0, "devi prima fissare i limiti nel piano x,y!", nullptr},
        {1, 300, 0, 0, nullptr, "clicca sul piano:Q H"},
        {3, 300, 0, 0, "devi prima fissare i limiti nel piano x,z!", nullptr},
        {4, 300, 120, 0, nullptr, "clicca sui piani:Q H e sul piano:Q Npsh"},
        {5, 0, 120, 80, "devi prima fissare i limiti nel piano x,y!", nullptr},
        {6, 300, 120, 0, "devi prima fissare i limiti nel piano x,w!", nullptr},
        {6, 300, 120, 80, nullptr, "clicca sul piano:Q H e sul piano: Q Wass e sul piano:Q Npsh"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.scelta) + (c.messaggio ? c.messaggio : c.stato));
        Risposte::azzera();
        azzera_punti();
        scelta_curve = c.scelta;
        nome_asse_z = c.scelta == 4 ? "Npsh" : "Wass";
        nome_asse_w = "Npsh";
        pixel_massimo_x = c.x;
        pixel_minimo_z = c.z;
        pixel_massimo_w = c.w;
        modo_clic = modo_limiti;
        f->Panel1->Caption("prima");
        f->BitBtn7->Click();
        if (c.messaggio) {
            EXPECT_EQ(messaggi(TipoFinestra::Messaggio), std::vector<std::string>{c.messaggio});
            EXPECT_EQ(modo_clic, modo_limiti);
            EXPECT_EQ(f->Panel1->Caption(), "prima");
        } else {
            EXPECT_TRUE(Risposte::mostrate().empty());
            EXPECT_EQ(modo_clic, modo_piano_xy);
            EXPECT_EQ(f->Panel1->Caption(), c.stato);
        }
    }
}

// ---- deleting ----

// A deleted point's white marker is drawn over; the points that remain under it are drawn
// again, whole, in their colour.
// Two equal calibration clicks leave two yellow markers on one spot and a calibration that
// maps nothing; points stored in its plane would all stack there. Whatever redraws the
// picture next clears them: "piano curve", the parameters dialog closing, a new "Limiti".
TEST_F(FinestraKurvex, SegniFuoriDalLavoroSpariscono) {
    const Diagramma d;
    const auto dialogo = std::make_unique<Finestra::TBtnRightDlg>();
    carica("uguali.bmp", d);
    const QPoint p = posto(d, 50, 25);
    const unsigned sotto = marcatore(*f->Image1, p); // the picture's own colour there
    struct Caso {
        const char* nome;
        std::function<void()> ridisegna;
    };
    const std::vector<Caso> casi = {
        {"piano curve", [&] { f->BitBtn7->Click(); }},
        {"parametri",
         [&] {
             finestre::alla_prossima_modale([](QWidget&) { finestre::aspetta_eventi(); });
             f->BitBtn2->Click();
         }},
        {"limiti", [&] { f->BitBtn1->Click(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        modo_clic = modo_limiti;
        f->BitBtn1->Click(); // "Limiti"
        clicca(*f->Image1, p);
        clicca(*f->Image1, p);
        ASSERT_EQ(pixel_minimo_x, pixel_massimo_x);
        ASSERT_EQ(marcatore(*f->Image1, p), platform::clYellow);
        supporto::punti_piano(piano_xy, {{20, 30}, {60, 25}, {90, 10}});
        c.ridisegna();
        finestre::aspetta_eventi();
        EXPECT_EQ(marcatore(*f->Image1, p), sotto);
        // No marker anywhere: the chart has no yellow or red of its own.
        const QImage schermo = f->Image1->Schermata();
        int segni = 0;
        for (int y = 0; y < schermo.height(); ++y)
            for (int x = 0; x < schermo.width(); ++x) {
                const unsigned c = schermo.pixel(x, y) & 0xFFFFFF;
                segni += c == platform::clYellow || c == platform::clRed;
            }
        EXPECT_EQ(segni, 0);
    }
}

// A deleted point's marker goes at once: the picture shows through where it was, and the
// marker of a point that stays is drawn whole.
TEST_F(FinestraKurvex, CancellareLasciaVisibiliIPuntiRimasti) {
    const Diagramma d;
    carica("cancella.bmp", d);
    calibra(d);
    struct Caso {
        const char* nome;
        int scarto; // columns between the two clicks
    };
    const Caso casi[] = {{"same spot", 0}, {"twelve pixels apart", 12}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        f->BitBtn7->Click(); // "piano curve"
        const QPoint a = posto(d, 50, prevalenza(50));
        const QPoint b = a + QPoint(c.scarto, 0);
        // Both markers' boxes, as the picture shows them with no marker: over the curve.
        const QRect zona(a - QPoint(17, 10), QSize(23 + c.scarto, 20));
        const QImage pulita = f->Image1->Schermata(zona);
        ASSERT_NE(pulita.pixel(zona.width() / 2, zona.height() / 2) & 0xFFFFFF, platform::clWhite);
        clicca(*f->Image1, a);
        clicca(*f->Image1, b);
        ASSERT_EQ(numero_punti_xy, 2);
        ASSERT_NE(f->Image1->Schermata(zona), pulita);
        modo_clic = modo_cancello;
        clicca(*f->Image1, a);
        ASSERT_EQ(numero_punti_xy, 1);
        EXPECT_EQ(marcatore(*f->Image1, b), platform::clRed);
        // A marker drawn whole: its fill reaches both sides of its centre row.
        QImage schermo = f->Image1->Schermata();
        for (int dx : {-12, -6, 0})
            EXPECT_EQ(schermo.pixel(b.x() + dx, b.y()) & 0xFFFFFF, platform::clRed) << dx;
        // Left of the marker that stays, the picture again.
        const QImage ora = f->Image1->Schermata(zona);
        int diversi = 0;
        for (int y = 0; y < zona.height(); ++y)
            for (int x = 0; x < c.scarto - 1; ++x)
                diversi += ora.pixel(x, y) != pulita.pixel(x, y);
        EXPECT_EQ(diversi, 0);
        clicca(*f->Image1, b);
        EXPECT_EQ(numero_punti_xy, 0);
        EXPECT_EQ(f->Image1->Schermata(zona), pulita);
    }
}

// ---- the insert/delete toggle ----

// The toggle's pictures come from the program's own folder, wherever the program was
// started from: other files of those names in the current folder are not read.
TEST_F(FinestraKurvex, InterruttoreInseriscoCancello) {
    EXPECT_EQ(cartella_programma, platform::cartella_programma());
    const fs::path programma = fs::absolute("programma");
    fs::create_directories(programma);
    for (const char* n : {"insert.bmp", "clear.bmp"})
        fs::copy_file(cartella_kurvex + n, programma / n, fs::copy_options::overwrite_existing);
    // The current folder holds the two pictures the other way round.
    fs::copy_file(cartella_kurvex + "insert.bmp", "clear.bmp",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(cartella_kurvex + "clear.bmp", "insert.bmp",
                  fs::copy_options::overwrite_existing);
    cartella_programma = programma.string() + "/";
    const QImage inserisco = platform::carica_bmp(cartella_kurvex + "insert.bmp");
    const QImage cancello = platform::carica_bmp(cartella_kurvex + "clear.bmp");
    ASSERT_EQ(inserisco.size(), QSize(32, 16)); // two glyphs: enabled, disabled
    ASSERT_NE(inserisco, cancello);

    struct Passo {
        std::uint8_t da, a;
        const char* didascalia;
        const QImage* figura;
    };
    const std::vector<Passo> passi = {
        {modo_limiti, modo_cancello, "cancello", &cancello},
        {modo_cancello, modo_inserisco, "inserisco", &inserisco},
        {modo_inserisco, modo_cancello, "cancello", &cancello},
        {modo_piano_xz, modo_cancello, "cancello", &cancello},
    };
    for (const Passo& p : passi) {
        modo_clic = p.da;
        f->BitBtn13->Click();
        EXPECT_EQ(modo_clic, p.a);
        EXPECT_EQ(f->BitBtn13->Caption(), p.didascalia);
        EXPECT_EQ(f->BitBtn13->Glyph(), *p.figura);
        EXPECT_EQ(f->BitBtn13->NumGlyphs(), 2);
    }
    EXPECT_TRUE(Risposte::mostrate().empty());

    // Without "clear.bmp" in the program's folder the mode and the caption change, then the
    // loader's message names the file there.
    fs::remove(programma / "clear.bmp");
    modo_clic = modo_inserisco;
    f->BitBtn13->Click();
    EXPECT_EQ(modo_clic, modo_cancello);
    EXPECT_EQ(f->BitBtn13->Caption(), "cancello");
    EXPECT_EQ(f->BitBtn13->Glyph(), cancello); // the picture of before stays
    const auto errori = messaggi(TipoFinestra::Errore);
    ASSERT_EQ(errori.size(), 1u);
    EXPECT_NE(errori[0].find("\"" + (programma / "clear.bmp").string() + "\" non esiste"),
              std::string::npos)
        << errori[0];
    fs::remove_all(programma);
    fs::remove("insert.bmp");
    fs::remove("clear.bmp");
}

// The committed pictures are what their generator draws.
TEST(FigureInterruttore, SonoQuelleDelGeneratore) {
    const fs::path dir = fs::absolute("figure_generate");
    fs::create_directories(dir);
    const std::string comando = std::string(PYTHON_DI_SISTEMA) + " " + FIXTURES_DIR +
                                "/../../scripts/figure_interruttore.py " + dir.string();
    ASSERT_EQ(std::system(comando.c_str()), 0);
    for (const char* n : {"insert.bmp", "clear.bmp"}) {
        const std::string fatto = supporto::leggi_file((dir / n).string());
        EXPECT_FALSE(fatto.empty()) << n;
        EXPECT_EQ(fatto, supporto::leggi_file(cartella_kurvex + n)) << n;
    }
}

// ---- help ----

TEST_F(FinestraKurvex, DocumentazioneApreLaGuidaDelDigitalizzatore) {
    supporto::ChiudiModali chiudi;
    f->BitBtn15->Click();
    finestre::aspetta_eventi();
    ASSERT_EQ(chiudi.finestre(), std::vector<std::string>{"guida"});
    EXPECT_EQ(chiudi.viste()[0].titolo, "");
    EXPECT_EQ(chiudi.viste()[0].pagina, platform::cartella_programma() + "istruzioni.htm");
}

// The help page teaches the whole job, in Italian, and how fittaro reads the export.
TEST(PaginaDiGuida, InsegnaIlLavoro) {
    const std::string t = supporto::leggi_file(cartella_kurvex + "istruzioni.htm");
    EXPECT_NE(t.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* parola : {"Carica immagine",
                               "Parametri e punti",
                               "Limiti",
                               "piano curve",
                               "Inserisco",
                               "cancello",
                               "zoom+",
                               "grafico xy",
                               "STAMPA",
                               "salva file",
                               "carica file",
                               "Esporta Excel",
                               "riga 16",
                               "riga 46",
                               "riga 76",
                               "fittaro",
                               "Immissione dati",
                               "insert.bmp",
                               "clear.bmp",
                               "Q H Wass NPSH",
                               "POT",
                               "in basso a sinistra",
                               "in alto a destra",
                               "non hai caricato nessuna immagine!",
                               "la riga di stato dopo <i>Esporta Excel</i>",
                               "fittaro legge 200 righe"})
        EXPECT_NE(t.find(parola), std::string::npos) << parola;
    // A long table no longer runs into the next plane's rows.
    EXPECT_EQ(t.find("piano successivo"), std::string::npos);
    // Leaving asks about unsaved points; the zoom magnifies up to 8 times.
    EXPECT_EQ(t.find("va perso"), std::string::npos);
    EXPECT_NE(t.find("chiude il programma; se ci sono punti non salvati chiede prima"),
              std::string::npos);
    EXPECT_NE(t.find("fino a 8 volte la sua grandezza"), std::string::npos);
    // What the program does: a click outside every band while inserting, a new picture,
    // the values written whole, the toggle's pictures, a deletion, the limits of the zoom.
    for (const char* frase :
         {"dopo il\nprimo punto, un clic fuori da tutte le zone va alla curva dell'ultimo punto",
          "Ogni immagine nuova parte adattata alla finestra",
          "un numero che tre\ndecimali scrivono esatto è scritto con tre decimali",
          "<i>0.000625</i>", "almeno 4 cifre significative", "della cartella del programma",
          "ne toglie il segno: lì si rivede subito il diagramma",
          "A un limite il pulsante non cambia\npiù nulla", "ingrandimento 120%",
          "accorciato da sinistra", "stampa_001.pdf", "rifiutato per intero",
          "fino a vederla intera", "<i>ingrandimento 8.7%</i>", "percorso completo",
          "<i>0.0005</i>", "<i>0.0004841</i>", "lascia vuote le sue colonne"})
        EXPECT_NE(t.find(frase), std::string::npos) << frase;
    EXPECT_EQ(t.find("dipinge il segno di bianco"), std::string::npos);
    EXPECT_EQ(t.find("cartella da cui"), std::string::npos);
}

} // namespace
