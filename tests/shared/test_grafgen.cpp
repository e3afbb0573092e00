#include "shared/Grafgen.h"

#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Grafgen::Form8;
using platform::Risposte;
using platform::TipoFinestra;
namespace G = Wgraf1g;

// The chart of the tests: ten points around y = x^2 / 2 on 0..10 by 0..50.
double curva(double x) { return 0.5 * x * x; }

Tvettore_dati punti_x, punti_y;

void disegno_prova()
{
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::righe_extra = 0;
    for (int i = 1; i <= 10; ++i) {
        punti_x[i] = i;
        punti_y[i] = curva(i) + (i % 2 == 0 ? 3 : -3);
    }
    punti_y[1] = 4;
    Wgraf2g::prepara_grafico("PORTATA", "ALTEZZA", G::penna_blu, 0, 0, 10, 50);
    Wgraf2g::traccia_punti(10, punti_x, punti_y, false, true, G::simbolo_quadrato, G::penna_blu);
    Wgraf2g::traccia_funzione(curva, G::penna_verde, 2, 9.5);
}

// A point below the chart's range, as one clicked outside a calibration frame.
void disegno_con_punto_sotto()
{
    disegno_prova();
    Tvettore_dati x{}, y{};
    x[1] = 5;
    y[1] = -8;
    Wgraf2g::traccia_punti(1, x, y, false, true, G::simbolo_quadrato, G::penna_blu);
}

// Bounds that are not numbers end the drawing with the chart layer's message.
void disegno_che_fallisce()
{
    Wgraf2g::prepara_grafico("X", "Y", G::penna_blu, 0, 0, std::numeric_limits<double>::infinity(), 1);
}

// Fails only while it draws on the printer.
void disegno_che_fallisce_in_stampa()
{
    if (WGEN::dispositivo == WGEN::dispositivo_stampante)
        disegno_che_fallisce();
    disegno_prova();
}

int errori_mostrati()
{
    int n = 0;
    for (const auto& f : Risposte::mostrate())
        n += f.tipo == TipoFinestra::Errore;
    return n;
}

// What an error box does to the window below it: it takes the activation while it is
// open and gives it back when it closes.
int rimbalzi_in_corso = 0;

void attivazione_persa_e_ripresa(QWidget& w)
{
    ++rimbalzi_in_corso;
    QWidget box(&w, Qt::Dialog);
    box.setWindowModality(Qt::ApplicationModal);
    box.resize(200, 100);
    box.show();
    box.activateWindow();
    finestre::aspetta_eventi();
    box.hide();
    w.activateWindow();
    finestre::aspetta_eventi();
    --rimbalzi_in_corso;
}

bool e_blu(QRgb c) { return c == qRgb(0, 0, 255); }
bool e_verde(QRgb c) { return c == qRgb(0, 128, 0); }
bool e_bianco(QRgb c) { return c == qRgb(255, 255, 255); }

// A pixel of the wanted colour within r pixels of (x, y).
bool vicino(const QImage& im, int x, int y, int r, bool (*colore)(QRgb))
{
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i)
            if (im.valid(i, j) && colore(im.pixel(i, j)))
                return true;
    return false;
}

// The window pixel of a world point of the last chart drawn on the screen.
QPoint pixel(double x, double y)
{
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    const double X = (x - f.xmin) * f.scala_x + f.origine_x;
    const double Y = G::altezza_dispositivo - ((y - f.ymin) * f.scala_y + f.origine_y);
    return {static_cast<int>(X), static_cast<int>(Y)};
}

class GraficoFinestra : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione();
        platform::ImpostaSchermo(1024, 768);
        Risposte::azzera();
        finestre::cancella_stampe();
        G::inizializza_wgraf1g();
        Wgraf2g::inizializza_wgraf2g();
        G::margine_y_schermo = 0;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::larghezza_grafico = 0;
        WGEN::altezza_grafico = 0;
        WGEN::errore_file = 0;
        Grafgen::procedura_disegno = nullptr;
        Grafgen::pulsanti_in_proporzione = false;
        Grafgen::crea_form8();
        stampante = &supporto::installa_stampante_registrata();
    }
    void TearDown() override
    {
        if (Form8)
            Form8->Hide();
        finestre::aspetta_eventi();
        Grafgen::libera_form8();
        platform::ImpostaPrinter(nullptr);
        platform::ImpostaSchermo(0, 0);
        Risposte::azzera();
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        Grafgen::pulsanti_in_proporzione = false;
        finestre::cancella_stampe();
    }

    // Shows the graph window as the programs do and runs f while it is shown, once no
    // box is taking the activation away from it, then closes it.
    void durante_la_visualizzazione(const std::function<void()>& f)
    {
        bool eseguita = false;
        QTimer t;
        t.setInterval(5);
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (rimbalzi_in_corso > 0 || QApplication::activeModalWidget() != Form8)
                return;
            t.stop();
            finestre::aspetta_eventi();
            f();
            eseguita = true;
            if (Form8->isVisible())
                Form8->Close();
        });
        t.start();
        Form8->visualizza();
        t.stop();
        EXPECT_TRUE(eseguita);
    }

    QImage immagine() { return finestre::immagine(*Form8); }

    // The rows above the buttons, where the chart is drawn.
    static QRect zona_disegno() { return QRect(0, 0, 1014, 700); }

    supporto::StampanteRegistrata* stampante = nullptr;
};

TEST_F(GraficoFinestra, FormDescriptionBeforeTheFirstActivation)
{
    EXPECT_EQ(Form8->ClientWidth(), 640);
    EXPECT_EQ(Form8->ClientHeight(), 461);
    EXPECT_EQ(Form8->Caption(), "  ");
    EXPECT_EQ(Form8->Color(), platform::clWhite);
    EXPECT_EQ(Form8->Button1->Caption(), "&Uscita");
    EXPECT_EQ(Form8->BitBtn2->Caption(), "STAMPA");
    EXPECT_EQ(Form8->Button1->geometry(), QRect(208, 408, 145, 25));
    EXPECT_EQ(Form8->BitBtn2->geometry(), QRect(392, 408, 129, 25));
    EXPECT_EQ(Form8->Button1->Font().Color, platform::clBlue);
    EXPECT_TRUE(Form8->BitBtn2->Font().Bold && Form8->BitBtn2->Font().Italic);
    EXPECT_EQ(G::canvas_schermo, &Form8->Canvas());
}

TEST_F(GraficoFinestra, ActivationFillsTheScreenAndPlacesTheButtons)
{
    struct Caso {
        int larghezza, altezza;
        bool proporzione;
        int quota;
        int altezza_disegno;
    };
    // The drawing is as tall as the window less 80, or shorter where a text of 17 rows
    // hanging from its bottom would not stay a row above the buttons.
    const Caso casi[] = {
        {1024, 768, false, 715, 688}, // 768 - 53
        {1024, 768, true, 668, 650},  // trunc(768 * 0.87) = trunc(668.16); 668 - 17 - 1
        {1920, 1080, false, 1027, 1000},
        {1920, 1080, true, 939, 921}, // trunc(939.6)
    };
    for (const Caso& c : casi) {
        platform::ImpostaSchermo(c.larghezza, c.altezza);
        Grafgen::pulsanti_in_proporzione = c.proporzione;
        durante_la_visualizzazione([&] {
            EXPECT_EQ(Form8->Left(), 0);
            EXPECT_EQ(Form8->Top(), 0);
            EXPECT_EQ(Form8->Width(), c.larghezza);
            EXPECT_EQ(Form8->Height(), c.altezza);
            EXPECT_EQ(WGEN::larghezza_grafico, c.larghezza);
            EXPECT_EQ(WGEN::altezza_grafico, c.altezza);
            EXPECT_EQ(Form8->Button1->geometry(), QRect(208, c.quota, 145, 25)) << c.quota;
            EXPECT_EQ(Form8->BitBtn2->geometry(), QRect(392, c.quota, 129, 25)) << c.quota;
            EXPECT_TRUE(Form8->Button1->isVisible());
            EXPECT_TRUE(Form8->BitBtn2->isVisible());
            EXPECT_EQ(Form8->Canvas().Pen.Width, 2);
            EXPECT_EQ(G::larghezza_dispositivo, c.larghezza - 10);
            EXPECT_EQ(G::altezza_dispositivo, c.altezza_disegno);
        });
    }
}

// Both programs' layouts, on the small and the large screen: not a pixel of the chart
// stands beside or under the buttons.
TEST_F(GraficoFinestra, ChartStaysAboveTheButtons)
{
    struct Caso {
        int larghezza, altezza;
        bool proporzione;
    };
    const Caso casi[] = {{1024, 768, false}, {1280, 1024, false}, {1024, 768, true}, {1280, 1024, true}};
    for (const Caso& c : casi)
    for (const auto procedura : {disegno_prova, disegno_con_punto_sotto}) {
        SCOPED_TRACE(std::to_string(c.altezza) + (c.proporzione ? " in proporzione" : "") +
                     (procedura == disegno_prova ? "" : ", punto sotto la scala"));
        Grafgen::procedura_disegno = procedura;
        platform::ImpostaSchermo(c.larghezza, c.altezza);
        Grafgen::pulsanti_in_proporzione = c.proporzione;
        G::margine_y_schermo = c.proporzione ? platform::frazione(c.altezza, 0.05) : 0;
        QImage disegno;
        int quota = 0;
        durante_la_visualizzazione([&] {
            disegno = Form8->Canvas().Immagine();
            quota = std::min(Form8->Button1->Top(), Form8->BitBtn2->Top());
        });
        ASSERT_GT(quota, 0);
        int sopra = 0, sotto = 0;
        for (int y = 0; y < disegno.height(); ++y)
            for (int x = 0; x < disegno.width(); ++x)
                if (!e_bianco(disegno.pixel(x, y)))
                    ++(y < quota ? sopra : sotto);
        EXPECT_GT(sopra, 2000);
        EXPECT_EQ(sotto, 0);
    }
    G::margine_y_schermo = 0;
}

TEST_F(GraficoFinestra, ChartDrawnInTheWindow)
{
    Grafgen::procedura_disegno = disegno_prova;
    QImage im;
    durante_la_visualizzazione([&] { im = immagine(); });
    ASSERT_EQ(im.size(), QSize(Form8->ClientWidth(), Form8->ClientHeight()));
    ASSERT_GE(im.width(), zona_disegno().width());
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    ASSERT_EQ(f.xmin, 0);

    // The chart has three colours only: blue axes, labels and markers, the green curve
    // and the white ground.
    int blu = 0, verde = 0;
    for (int y = 0; y < zona_disegno().height(); ++y)
        for (int x = 0; x < zona_disegno().width(); ++x) {
            const QRgb c = im.pixel(x, y);
            ASSERT_TRUE(e_blu(c) || e_verde(c) || e_bianco(c)) << x << "," << y;
            blu += e_blu(c);
            verde += e_verde(c);
        }
    EXPECT_GT(blu, 2000);
    EXPECT_GT(verde, 1000);

    // The x axis along the origin's row, the y axis along its column.
    const QPoint o = pixel(f.xmin, f.ymin);
    for (int x = o.x() + 10; x < pixel(9, 0).x(); x += 7)
        EXPECT_TRUE(vicino(im, x, o.y(), 1, e_blu)) << "asse x a " << x;
    for (int y = pixel(0, 45).y(); y < o.y() - 10; y += 7)
        EXPECT_TRUE(vicino(im, o.x(), y, 1, e_blu)) << "asse y a " << y;

    // A blue square around every point, white at its centre; the curve through its
    // samples.
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = pixel(punti_x[i], punti_y[i]);
        EXPECT_TRUE(vicino(im, p.x(), p.y(), 4, e_blu)) << "punto " << i;
        EXPECT_TRUE(e_bianco(im.pixel(p))) << "punto " << i;
    }
    for (double x = 2.2; x < 9.5; x += 0.7) {
        const QPoint p = pixel(x, curva(x));
        EXPECT_TRUE(vicino(im, p.x(), p.y(), 2, e_verde)) << "curva a " << x;
    }
    // Nothing left of the curve's start above the points.
    const QRect vuoto(QPoint(pixel(0.3, 48).x(), pixel(0.3, 48).y()), QPoint(pixel(1.8, 10).x(), pixel(1.8, 10).y()));
    for (int y = vuoto.top(); y <= vuoto.bottom(); ++y)
        for (int x = vuoto.left(); x <= vuoto.right(); ++x)
            ASSERT_TRUE(e_bianco(im.pixel(x, y))) << x << "," << y;
}

TEST_F(GraficoFinestra, WithoutAProcedureOnlyTheFrame)
{
    durante_la_visualizzazione([&] {
        const QImage im = immagine();
        for (int y = 0; y < zona_disegno().height(); ++y)
            for (int x = 0; x < zona_disegno().width(); ++x)
                ASSERT_TRUE(e_bianco(im.pixel(x, y))) << x << "," << y;
        Form8->BitBtn2->Click();
    });
    // The printed page: the frame of 90 % of the 4800 x 6800 page, with 5-pixel lines.
    EXPECT_EQ(stampante->documenti_finiti, 1);
    ASSERT_EQ(stampante->canvas.descrizioni(), std::vector<std::string>{"Rectangle(1,1,4319,6120)"});
    EXPECT_EQ(stampante->canvas.chiamate[0].penna.Width, 5);
    // The plot end is not reached without a procedure.
    EXPECT_EQ(G::margine_x, 432);
}

TEST_F(GraficoFinestra, NoDeviceShowsTheFormAsDescribedAndDrawsNothing)
{
    WGEN::dispositivo = WGEN::dispositivo_nessuno;
    Grafgen::procedura_disegno = disegno_prova;
    durante_la_visualizzazione([&] {
        EXPECT_EQ(Form8->ClientWidth(), 640);
        EXPECT_EQ(Form8->ClientHeight(), 461);
        EXPECT_EQ(Form8->Button1->Top(), 408);
        EXPECT_EQ(WGEN::larghezza_grafico, 0);
        const QImage im = immagine();
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_TRUE(e_bianco(im.pixel(x, y))) << x << "," << y;
    });
    EXPECT_EQ(G::grafico_iniziato, 0);
}

TEST_F(GraficoFinestra, PrintIsOneCompleteDocumentPerClick)
{
    Grafgen::procedura_disegno = disegno_prova;
    durante_la_visualizzazione([&] {
        Form8->BitBtn2->Click();
        const std::size_t una = stampante->canvas.chiamate.size();
        Form8->BitBtn2->Click();
        ASSERT_EQ(stampante->canvas.chiamate.size(), 2 * una);
        const std::vector<std::string> tutte = stampante->canvas.descrizioni();
        EXPECT_EQ(std::vector<std::string>(tutte.begin(), tutte.begin() + una),
                  std::vector<std::string>(tutte.begin() + una, tutte.end()));
    });
    EXPECT_EQ(stampante->documenti_iniziati, 2);
    EXPECT_EQ(stampante->documenti_finiti, 2);
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
    const auto& c = stampante->canvas.chiamate;
    ASSERT_GT(c.size(), 100u);
    EXPECT_EQ(c[0].testo_chiamata(), "Rectangle(1,1,4319,6120)");
    for (const auto& k : stampante->canvas.di_tipo(supporto::Operazione::LineTo))
        ASSERT_EQ(k.penna.Width, 5);
    const std::vector<std::string> t = stampante->canvas.testi();
    EXPECT_EQ(std::count(t.begin(), t.end(), " PORTATA"), 2);
    EXPECT_EQ(std::count(t.begin(), t.end(), " ALTEZZA"), 2);
    EXPECT_TRUE(Risposte::mostrate().empty());
}

TEST_F(GraficoFinestra, PrintWritesPdfFilesThatShowTheLabels)
{
    platform::ImpostaPrinter(platform::StampanteDiSistema());
    Grafgen::procedura_disegno = disegno_prova;
    durante_la_visualizzazione([&] {
        Form8->BitBtn2->Click();
        Form8->BitBtn2->Click();
    });
    ASSERT_EQ(finestre::stampe(), (std::vector<std::string>{"stampa_001.pdf", "stampa_002.pdf"}));
    // Without a printer each print says which file it wrote.
    std::vector<std::string> avvisi;
    for (const auto& m : Risposte::mostrate())
        avvisi.push_back(m.testo);
    EXPECT_EQ(avvisi, (std::vector<std::string>{"stampa scritta nel file stampa_001.pdf",
                                                "stampa scritta nel file stampa_002.pdf"}));
    for (const std::string& nome : finestre::stampe()) {
        const std::string t = finestre::testo_pdf(nome);
        EXPECT_NE(t.find("PORTATA"), std::string::npos) << nome << ":\n" << t;
        EXPECT_NE(t.find("ALTEZZA"), std::string::npos) << nome;
        EXPECT_NE(t.find("50"), std::string::npos) << nome;
        supporto::parole_dentro_i_margini(nome, 14);
    }
}

TEST_F(GraficoFinestra, ActivationAfterPrintingDrawsNothing)
{
    Grafgen::procedura_disegno = disegno_prova;
    durante_la_visualizzazione([&] {
        const QImage prima = immagine();
        Form8->BitBtn2->Click();
        const std::size_t stampate = stampante->canvas.chiamate.size();
        attivazione_persa_e_ripresa(*Form8);
        Form8->inizia();
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
        EXPECT_EQ(stampante->canvas.chiamate.size(), stampate);
        EXPECT_EQ(immagine(), prima);
    });
    EXPECT_EQ(stampante->documenti_iniziati, 1);
    EXPECT_FALSE(stampante->Printing());
    EXPECT_TRUE(Risposte::mostrate().empty());
}

TEST_F(GraficoFinestra, FailedRedrawIsShownOncePerShowing)
{
    Grafgen::procedura_disegno = disegno_che_fallisce;
    // Each box, while it is open, takes the activation away and gives it back, as a real
    // one does; without the rule the box would come back at every activation.
    int aperti = 0;
    Risposte::osserva([&](const platform::FinestraMostrata& f) {
        if (f.tipo != TipoFinestra::Errore || ++aperti > 5)
            return;
        attivazione_persa_e_ripresa(*Form8);
    });
    durante_la_visualizzazione([&] { EXPECT_TRUE(Form8->isVisible()); });
    EXPECT_EQ(errori_mostrati(), 1);
    ASSERT_FALSE(Risposte::mostrate().empty());
    EXPECT_EQ(Risposte::mostrate()[0].testo, "i limiti degli assi non sono numeri validi!");
    // A new showing shows it again, once.
    durante_la_visualizzazione([] {});
    EXPECT_EQ(errori_mostrati(), 2);
}

TEST_F(GraficoFinestra, FailedPrintDropsItsDocument)
{
    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "registrata");
        Risposte::azzera();
        if (pdf)
            platform::ImpostaPrinter(platform::StampanteDiSistema());
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        Grafgen::procedura_disegno = disegno_che_fallisce_in_stampa;
        int aperti = 0;
        Risposte::osserva([&](const platform::FinestraMostrata& f) {
            if (f.tipo == TipoFinestra::Errore && ++aperti <= 5)
                attivazione_persa_e_ripresa(*Form8);
        });
        durante_la_visualizzazione([&] {
            Form8->BitBtn2->Click();
            EXPECT_FALSE(platform::Printer().Printing());
            // The printer is free for the next document.
            Grafgen::procedura_disegno = disegno_prova;
            Form8->BitBtn2->Click();
        });
        EXPECT_EQ(errori_mostrati(), 1);
        if (pdf) {
            EXPECT_EQ(finestre::stampe(), std::vector<std::string>{"stampa_001.pdf"});
        } else {
            EXPECT_EQ(stampante->documenti_annullati, 1);
            EXPECT_EQ(stampante->documenti_finiti, 1);
        }
    }
}

TEST_F(GraficoFinestra, CommandsBoundToNoControl)
{
    Grafgen::procedura_disegno = disegno_prova;
    // stampa: the printer device and a redraw outside any document.
    durante_la_visualizzazione([&] {
        Form8->stampa();
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_stampante);
        EXPECT_TRUE(stampante->canvas.chiamate.empty());
        EXPECT_EQ(stampante->documenti_iniziati, 0);
        Form8->interrompi();
        EXPECT_FALSE(Form8->isVisible());
    });
    EXPECT_EQ(WGEN::errore_file, 1);
    // "&Uscita" ends the showing.
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    durante_la_visualizzazione([&] {
        Form8->Button1->Click();
        EXPECT_FALSE(Form8->isVisible());
    });
}

} // namespace
