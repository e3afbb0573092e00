// The calibration of the digitiser held on the picture itself: through any sequence of
// zooms, at every scroll position of a picture larger than its area, and in a project
// read back at another display scale, a click reads the value of the picture pixel under
// the mouse and the markers sit on their points.
#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "kurvex/ingrandimento.h"
#include "kurvex/progetto.h"
#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/scorrimento.h"
#include "tests/support/diagramma.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Scattro;
using supporto::Diagramma;
using supporto::prevalenza;

namespace {

std::vector<std::string> righe(const std::string& file) {
    std::vector<std::string> r;
    const std::string t = supporto::leggi_file(file);
    for (std::size_t a = 0, b; a < t.size(); a = b + 2) {
        b = t.find("\r\n", a);
        if (b == std::string::npos)
            b = t.size();
        r.push_back(t.substr(a, b - a));
    }
    return r;
}

class VistaFigura : public supporto::ProvaDiagramma {
protected:
    // The chart's own Q and H under the centre of control pixel p.
    QPointF vero(const Diagramma& d, QPoint p) const {
        const QPointF u = supporto::sulla_figura(*f->Image1, p);
        return {d.q_di(u.x()), d.h_di(u.y())};
    }

    // Clicks the curve at Q and checks the stored point against the chart's value under
    // the mouse, within errore displayed pixels.
    void clicca_e_leggi(const Diagramma& d, double q, double errore) {
        const QPoint p = posto(d, q, prevalenza(q));
        const std::uint16_t n = numero_punti_xy;
        supporto::clicca(*f->Image1, p);
        ASSERT_EQ(numero_punti_xy, n + 1) << "Q=" << q;
        const QPointF atteso = vero(d, p);
        EXPECT_NEAR(ascisse_xy[n + 1], atteso.x(), errore * passo_q()) << "Q=" << q;
        EXPECT_NEAR(ordinate_xy[n + 1], atteso.y(), errore * passo_h()) << "Q=" << q;
    }

    // Every stored point's marker lies where its point is shown now, within 2 pixels and
    // the calibration's error at this scale, in red (on a small picture markers overlap:
    // the last one drawn is whole).
    void marcatori_sui_punti(const Diagramma& d, double taratura = 0) {
        for (int i = 1; i <= numero_punti_xy; ++i) {
            const QPoint atteso = posto(d, ascisse_xy[i], ordinate_xy[i]);
            const QPoint m(int(x_in_pixel(ascisse_xy[i])), int(y_in_pixel(ordinate_xy[i])));
            EXPECT_LE((m - atteso).manhattanLength(), 2 + 2 * taratura) << "point " << i;
            if (i == numero_punti_xy) {
                EXPECT_EQ(supporto::marcatore(*f->Image1, m), platform::clRed) << "point " << i;
            }
        }
    }

    // The button column and the status line, which no zoom or scroll moves.
    std::vector<QRect> fissi() const {
        std::vector<QRect> r;
        const QWidget* fermi[] = {f->BitBtn6, f->BitBtn9, f->BitBtn8, f->BitBtn4, f->Panel1};
        for (const QWidget* w : fermi)
            r.push_back(w->geometry());
        return r;
    }
};

// zoom- six times, zoom+ eight times, zoom- three times, a click on the curve after each
// step. Calibrated at the picture's natural size, every click reads the picture pixel's
// value within half a displayed pixel; calibrated on a shrunk picture, the calibration
// clicks add their own half pixel of that scale.
TEST_F(VistaFigura, LoZoomNonSpostaLaTaratura) {
    struct Caso {
        const char* nome;
        Diagramma d;
        bool naturale; // the picture fits its room at the start
    };
    const std::vector<Caso> casi = {
        {"naturale.bmp", {800, 500, 60, 450, 760, 30}, true},
        {"ridotta.bmp", {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        azzera_punti();
        modo_clic = modo_limiti;
        f->Image1->MaxWidth(819);
        f->Image1->MaxHeight(614);
        carica(c.nome, c.d);
        ASSERT_EQ(supporto::scala_x(*f->Image1) == 1, c.naturale);
        const double taratura = c.naturale ? 0 : 0.5 / supporto::scala_x(*f->Image1);
        calibra(c.d);
        f->BitBtn7->Click();
        const std::vector<QRect> prima = fissi();
        std::vector<platform::TBitBtn*> passi(6, f->BitBtn8);
        passi.insert(passi.end(), 8, f->BitBtn9);
        passi.insert(passi.end(), 3, f->BitBtn8);
        double q = 5;
        for (std::size_t k = 0; k < passi.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1) + " " + passi[k]->Caption());
            passi[k]->Click();
            // Half a displayed pixel now, and the calibration's error carried to this scale.
            const double errore = 0.5 + taratura * supporto::scala_x(*f->Image1);
            clicca_e_leggi(c.d, q, errore);
            marcatori_sui_punti(c.d, taratura * supporto::scala_x(*f->Image1));
            q += 5;
        }
        EXPECT_EQ(fissi(), prima);
    }
}

// Forty presses of zoom- leave the picture at its fit, whole in view as it was loaded, with
// a magnification that is not 0; zoom+ then enlarges it at every press, and the clicks
// still read the picture's values. Another picture loaded zooms as well.
TEST_F(VistaFigura, LoZoomNonSiBlocca) {
    const Diagramma d;
    carica("pompa.bmp", d);
    const double scala_taratura = supporto::scala_x(*f->Image1);
    calibra(d);
    f->BitBtn7->Click();
    const auto errore = [&] { return 0.5 + 0.5 * supporto::scala_x(*f->Image1) / scala_taratura; };
    const auto mostrata = [&] { return f->Image1->AreaFigura().size(); };

    const QSize adattata = mostrata();
    QSize dopo_dieci;
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE("zoom- " + std::to_string(k));
        f->BitBtn8->Click();
        ASSERT_FALSE(mostrata().isEmpty());
        EXPECT_GE(f->Image1->MaxWidth(), massimo_minimo_zoom);
        EXPECT_GE(f->Image1->MaxHeight(), massimo_minimo_zoom);
        if (k == 10)
            dopo_dieci = mostrata();
    }
    EXPECT_LE(mostrata().width(), dopo_dieci.width());
    EXPECT_LE(mostrata().height(), dopo_dieci.height());
    // 1000 x 500 in a room of 819 x 614.
    EXPECT_EQ(mostrata(), adattata);
    EXPECT_EQ(mostrata(), QSize(819, 409));
    EXPECT_EQ(f->Panel1->Caption(), " Xmax= 819  Ymax= 614  ingrandimento 82%");
    clicca_e_leggi(d, 50, errore());

    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE("zoom+ " + std::to_string(k));
        const QSize prima = mostrata();
        f->BitBtn9->Click();
        EXPECT_GT(mostrata().width(), prima.width());
        EXPECT_GT(mostrata().height(), prima.height());
    }
    clicca_e_leggi(d, 30, errore());
    clicca_e_leggi(d, 70, errore());
    marcatori_sui_punti(d, 0.5 * supporto::scala_x(*f->Image1) / scala_taratura);

    // Another picture: both buttons still change its size.
    carica("altra.bmp", Diagramma{600, 400, 50, 350, 560, 30});
    const QSize caricata = mostrata();
    f->BitBtn9->Click();
    EXPECT_GT(mostrata().width(), caricata.width());
    for (int k = 0; k < 40; ++k)
        f->BitBtn8->Click();
    EXPECT_EQ(mostrata(), caricata);
    f->BitBtn9->Click();
    EXPECT_GT(mostrata().width(), caricata.width());
}

// A picture larger than its area scrolls; the far corner can be reached and clicked, and
// the calibration, the markers and the clicks hold at every scroll position.
TEST_F(VistaFigura, UnaFiguraGrandeScorre) {
    const Diagramma d{1600, 1200, 40, 1160, 1560, 40};
    carica("grande.bmp", d);
    const std::vector<QRect> prima = fissi();
    while (f->Image1->AreaFigura().width() < d.larghezza)
        f->BitBtn9->Click(); // zoom+
    ASSERT_EQ(f->Image1->size(), QSize(1600, 1200));
    finestre::aspetta_eventi();
    EXPECT_EQ(fissi(), prima);
    platform::TScrollBox& area = *f->ScrollBox1;
    EXPECT_EQ(area.geometry(), QRect(0, 0, 861, 634));
    QScrollBar& oriz = *area.horizontalScrollBar();
    QScrollBar& vert = *area.verticalScrollBar();
    ASSERT_TRUE(oriz.isVisible());
    ASSERT_TRUE(vert.isVisible());

    // A click where the window shows it: the picture control must be what lies there.
    const auto clic_visibile = [&](double q, double h) {
        const QPoint p = posto(d, q, h);
        const QPoint nella_finestra = f->Image1->mapTo(f.get(), p);
        EXPECT_EQ(f->childAt(nella_finestra), f->Image1) << q << " " << h;
        supporto::clicca(*f->Image1, p);
        return p;
    };
    const auto scorri = [&](int x, int y) {
        oriz.setValue(x);
        vert.setValue(y);
        finestre::aspetta_eventi();
    };

    valore_minimo_x = 0;
    valore_massimo_x = 100;
    valore_minimo_y = 0;
    valore_massimo_y = 50;
    f->BitBtn1->Click(); // "Limiti"
    scorri(0, vert.maximum());
    clic_visibile(0, 0); // lower left
    scorri(oriz.maximum(), 0);
    clic_visibile(100, 50); // upper right
    EXPECT_DOUBLE_EQ(pixel_minimo_x, 40);
    EXPECT_DOUBLE_EQ(pixel_minimo_y, 1160);
    EXPECT_DOUBLE_EQ(pixel_massimo_x, 1560);
    EXPECT_DOUBLE_EQ(pixel_massimo_y, 40);
    f->BitBtn7->Click(); // "piano curve"

    struct Clic {
        int x, y; // scroll position
        double q, h;
    };
    const std::vector<Clic> clic = {
        {0, 0, 10, prevalenza(10)},
        {oriz.maximum() / 2, vert.maximum() / 2, 55, prevalenza(55)},
        {oriz.maximum(), vert.maximum(), 98, 1}, // the far corner
    };
    for (const Clic& c : clic) {
        SCOPED_TRACE(c.q);
        scorri(c.x, c.y);
        const std::uint16_t n = numero_punti_xy;
        const QPoint p = clic_visibile(c.q, c.h);
        ASSERT_EQ(numero_punti_xy, n + 1);
        EXPECT_NEAR(ascisse_xy[n + 1], c.q, 0.5 * passo_q());
        EXPECT_NEAR(ordinate_xy[n + 1], c.h, 0.5 * passo_h());
        EXPECT_EQ(supporto::marcatore(*f->Image1, p), platform::clRed);
        EXPECT_EQ(fissi(), prima);
    }
    // The markers stay on the picture wherever it is scrolled.
    scorri(0, 0);
    marcatori_sui_punti(d);

    // Zoomed back below the area, the scroll bars go.
    for (int k = 0; k < 4; ++k)
        f->BitBtn8->Click();
    finestre::aspetta_eventi();
    EXPECT_FALSE(oriz.isVisible());
    EXPECT_FALSE(vert.isVisible());
    marcatori_sui_punti(d);
}

// zoom+ magnifies a small picture past its own size at every press, up to 8 times it, where
// it stops, and Xmax with it; each of its pixels is then a block of 8 x 8 on the screen,
// and a click reads the position under it to an eighth of a picture pixel. zoom- brings it
// back to its own size.
TEST_F(VistaFigura, ZoomPiuIngrandisceFinoAOttoVolte) {
    const Diagramma d{200, 150, 20, 130, 190, 10};
    carica("piccola.bmp", d);
    ASSERT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 200, 150));
    int xmax = f->Image1->MaxWidth();
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE("zoom+ " + std::to_string(k));
        const QSize prima = f->Image1->AreaFigura().size();
        f->BitBtn9->Click();
        EXPECT_EQ(f->Panel1->Caption(), testo_zoom(*f->Image1));
        const QSize dopo = f->Image1->AreaFigura().size();
        if (prima.width() < 1600) {
            EXPECT_GT(dopo.width(), prima.width());
            EXPECT_GT(dopo.height(), prima.height());
            EXPECT_EQ(f->Image1->MaxWidth(), int(200 * f->Image1->ScalaMassima()));
        } else {
            EXPECT_EQ(dopo, prima);
            EXPECT_EQ(f->Image1->MaxWidth(), xmax);
        }
        xmax = f->Image1->MaxWidth();
        EXPECT_LE(dopo.width(), 1600);
    }
    ASSERT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 1600, 1200));
    EXPECT_EQ(f->Panel1->Caption(), " Xmax=1600  Ymax=1200  ingrandimento 800%");

    // As drawn on the screen: every picture pixel fills its 8 x 8 block.
    const QImage schermo = finestre::immagine(*f->Image1);
    const QImage& figura = f->Image1->Picture().Immagine();
    int diversi = 0;
    for (int v = 0; v < 150; v += 7)
        for (int u = 0; u < 200; u += 3)
            for (QPoint angolo : {QPoint(0, 0), QPoint(7, 7), QPoint(0, 7), QPoint(7, 0)})
                diversi +=
                    schermo.pixel(8 * u + angolo.x(), 8 * v + angolo.y()) != figura.pixel(u, v);
    EXPECT_EQ(diversi, 0);

    // The corners clicked at the control pixels nearest to them: an eighth of a pixel off
    // the whole pixel, kept unrounded.
    calibra(d);
    EXPECT_DOUBLE_EQ(pixel_minimo_x, 20.0625);
    EXPECT_DOUBLE_EQ(pixel_minimo_y, 130.0625);
    EXPECT_DOUBLE_EQ(pixel_massimo_x, 190.0625);
    EXPECT_DOUBLE_EQ(pixel_massimo_y, 10.0625);
    f->BitBtn7->Click();
    clicca_curva(d, {25, 50, 75});
    // A click reads the centre of the control pixel under it, in picture pixels.
    const std::uint16_t n = numero_punti_xy;
    supporto::clicca(*f->Image1, QPoint(803, 501));
    ASSERT_EQ(numero_punti_xy, n + 1);
    const double u = 803.5 / 8 - 0.5, v = 501.5 / 8 - 0.5;
    EXPECT_NEAR(ascisse_xy[n + 1], (u - pixel_minimo_x) / (pixel_massimo_x - pixel_minimo_x) * 100,
                1e-9);
    EXPECT_NEAR(ordinate_xy[n + 1], (v - pixel_minimo_y) / (pixel_massimo_y - pixel_minimo_y) * 50,
                1e-9);
    marcatori_sui_punti(d);

    for (int k = 0; k < 10; ++k)
        f->BitBtn8->Click();
    EXPECT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 200, 150));
    marcatori_sui_punti(d);
    // A picture loaded next starts at its own size.
    for (int k = 0; k < 5; ++k)
        f->BitBtn9->Click();
    carica("seconda.bmp", d);
    EXPECT_EQ(f->Image1->AreaFigura(), QRect(0, 0, 200, 150));
}

// At 8 times a large picture the control is 19200 x 12800 pixels: only its visible part is
// painted, from the matching part of the picture, and the markers are kept where they are
// drawn, so memory stays near one picture (a copy at that size would take 983 MB).
TEST_F(VistaFigura, OttoVolteUnaFiguraGrandeSenzaCopie) {
    const Diagramma d{2400, 1600, 100, 1500, 2300, 100};
    carica("grandissima.bmp", d);
    // Measured from here: the peak of the tests before does not count.
    const std::uint64_t prima = supporto::azzera_picco_memoria();
    calibra(d); // on the picture shrunk to its room
    f->BitBtn7->Click();
    while (f->Image1->AreaFigura().width() < 8 * d.larghezza)
        f->BitBtn9->Click();
    ASSERT_EQ(f->Image1->size(), QSize(19200, 12800));
    // Scrolled to the frame's upper-right corner, far from the control's origin.
    platform::TScrollBox& area = *f->ScrollBox1;
    area.horizontalScrollBar()->setValue(8 * 2300 - 400);
    area.verticalScrollBar()->setValue(8 * 100 - 300);
    finestre::aspetta_eventi();
    ASSERT_EQ(f->Image1->pos(), QPoint(-(8 * 2300 - 400), -(8 * 100 - 300)));

    // What the window shows there is that part of the picture, magnified.
    QWidget& vista = *area.viewport();
    const QImage schermo = finestre::immagine(vista);
    const QImage& figura = f->Image1->Picture().Immagine();
    const QPoint scorso = -f->Image1->pos();
    int diversi = 0;
    for (int y = 0; y < schermo.height(); y += 13)
        for (int x = 0; x < schermo.width(); x += 11) {
            const QPoint c = QPoint(x, y) + scorso;
            diversi += schermo.pixel(x, y) != figura.pixel(c.x() / 8, c.y() / 8);
        }
    EXPECT_EQ(diversi, 0);

    // A click there, inside the frame: a point and its marker.
    const QPoint clic(8 * 2290 + 3, 8 * 110 + 5);
    supporto::clicca(*f->Image1, clic);
    ASSERT_EQ(numero_punti_xy, 1);
    const double u = (clic.x() + 0.5) / 8 - 0.5;
    EXPECT_NEAR(ascisse_xy[1], (u - pixel_minimo_x) / (pixel_massimo_x - pixel_minimo_x) * 100,
                1e-9);
    const QImage segno = f->Image1->Schermata(QRect(clic - QPoint(20, 20), QSize(40, 40)));
    EXPECT_EQ(segno.pixel(20 - 6, 20) & 0xFFFFFF, platform::clRed);
    EXPECT_LT(supporto::picco_memoria() - prima, 200u * 1024 * 1024);
}

// A project saved at one display scale and read at another: its markers come back on the
// same picture pixels and new clicks read the right values, in both directions. The pixel
// lines hold the picture's own pixels.
TEST_F(VistaFigura, ProgettoLettoAUnAltraScala) {
    const std::unique_ptr<Finestra::TBtnRightDlg> dialogo =
        std::make_unique<Finestra::TBtnRightDlg>();
    struct Caso {
        const char* nome;
        QSize salvato, letto; // screens
    };
    const std::vector<Caso> casi = {
        {"ridotto_poi_naturale", {1024, 768}, {1280, 1024}},
        {"naturale_poi_ridotto", {1280, 1024}, {1024, 768}},
    };
    const Diagramma d;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        platform::ImpostaSchermo(c.salvato.width(), c.salvato.height());
        f->inizia();
        modo_clic = modo_limiti;
        carica(std::string(c.nome) + ".bmp", d);
        const double scala_salvata = supporto::scala_x(*f->Image1);
        const bool naturale = scala_salvata == 1;
        calibra(d);
        f->BitBtn7->Click();
        clicca_curva(d, {20, 50, 80});
        const double calibrazione[] = {pixel_minimo_x, pixel_massimo_x, pixel_minimo_y,
                                       pixel_massimo_y};
        const Tvettore_dati q = ascisse_xy, h = ordinate_xy;
        const std::string file = std::string(c.nome) + ".txt";
        Finestra::salva_progetto(file);
        const std::vector<std::string> linee = righe(file);
        ASSERT_GE(linee.size(), 12u);
        // The picture's pixels, whole at its natural size.
        for (int k = 0; k < 4; ++k) {
            const double p = std::stod(linee[8 + k]);
            EXPECT_NEAR(p, calibrazione[k], 0.0005) << "line " << 9 + k;
            EXPECT_NEAR(p, k < 2 ? (k == 0 ? d.x0 : d.x1) : (k == 2 ? d.y0 : d.y1), 1)
                << "line " << 9 + k;
            if (naturale) {
                EXPECT_EQ(linee[8 + k], std::to_string(int(p)) + ".000");
            }
        }

        // Another screen, another start-up, the project read back.
        azzera_punti();
        platform::ImpostaSchermo(c.letto.width(), c.letto.height());
        f->inizia();
        Finestra::leggi_progetto(file);
        ASSERT_EQ(numero_punti_xy, 3);
        EXPECT_NE(supporto::scala_x(*f->Image1) == 1, naturale);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(ascisse_xy[i], q[i], 0.0005);
            EXPECT_NEAR(ordinate_xy[i], h[i], 0.0005);
        }
        f->BitBtn7->Click();
        for (int i = 1; i <= 3; ++i) {
            const QPoint m(int(x_in_pixel(ascisse_xy[i])), int(y_in_pixel(ordinate_xy[i])));
            EXPECT_LE((m - posto(d, ascisse_xy[i], ordinate_xy[i])).manhattanLength(), 2)
                << "point " << i;
            EXPECT_EQ(supporto::marcatore(*f->Image1, m), platform::clRed) << "point " << i;
        }
        // The calibration clicks' half pixel at the scale they were made, seen at this one.
        const double taratura = 0.5 * supporto::scala_x(*f->Image1) / scala_salvata;
        for (double q : {35.0, 65.0})
            clicca_e_leggi(d, q, 0.5 + taratura);
    }
}

} // namespace
