/*
 * Draws a synthetic pump chart with Qt and converts between picture pixels and the pixels of the
 * digitiser's image control. It sends real mouse clicks and provides a fixture that opens the main
 * window, loads the chart through its button, calibrates it by clicking the frame's two corners,
 * and checks each clicked curve point. Chart values pass through Diagramma::punto to picture
 * positions, then through sul_controllo to widget pixels for clicca. passo_q and passo_h turn one
 * displayed pixel back into chart units for the tolerances.
 */
#include "tests/support/diagramma.h"

#include "kurvex/nucleo.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/Wgraf1g.h"
#include "shared/browser_unit.h"
#include "tests/support/finestre.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <filesystem>

namespace supporto {

double prevalenza(double q) {
    // The curve falls from 45 at q = 0 to 45 - 5 - 20 = 20 at q = 100, so it stays inside the
    // 0..50 frame.
    return 45.0 - 0.05 * q - 0.002 * q * q;
}

QImage disegna(const Diagramma& d) {
    QImage i(d.larghezza, d.altezza, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    // Eleven grid lines each way: one every 10 in Q and one every 5 in H.
    for (int k = 0; k <= 10; ++k) {
        p.drawLine(d.punto(10 * k, 0), d.punto(10 * k, 50));
        p.drawLine(d.punto(0, 5 * k), d.punto(100, 5 * k));
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRectF(d.punto(0, 50), d.punto(100, 0)));
    // A polyline through 101 points, one per integer Q from 0 to 100.
    QPainterPath curva(d.punto(0, prevalenza(0)));
    for (int q = 1; q <= 100; ++q)
        curva.lineTo(d.punto(q, prevalenza(q)));
    p.setPen(QPen(Qt::blue, 3));
    p.drawPath(curva);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 14));
    // At h = -6 the label sits below the frame's lower edge.
    p.drawText(d.punto(45, -6), "Q [m3/h]");
    p.drawText(QPointF(10, d.y1 + 10), "H [m]");
    return i;
}

double scala_x(const platform::TImage& im) {
    // Displayed width over picture width. For example a 500-pixel-wide area showing a 1000-pixel
    // picture gives 0.5.
    return double(im.AreaFigura().width()) / im.Picture().Width();
}
double scala_y(const platform::TImage& im) {
    return double(im.AreaFigura().height()) / im.Picture().Height();
}

QPoint sul_controllo(const platform::TImage& im, QPointF p) {
    const QRect a = im.AreaFigura();
    // Maps pixel centre to pixel centre: add 0.5, scale, subtract 0.5, then round. With scale 0.5
    // and area left 10, picture x 80 gives 10 + 80.5 * 0.5 - 0.5 = 49.75, which rounds to 50.
    return {int(std::lround(a.left() + (p.x() + 0.5) * scala_x(im) - 0.5)),
            int(std::lround(a.top() + (p.y() + 0.5) * scala_y(im) - 0.5))};
}

QPointF sulla_figura(const platform::TImage& im, QPoint p) {
    const QRect a = im.AreaFigura();
    // The exact inverse of sul_controllo before its rounding, so the result can fall between
    // picture pixels.
    return {(p.x() + 0.5 - a.left()) / scala_x(im) - 0.5,
            (p.y() + 0.5 - a.top()) / scala_y(im) - 0.5};
}

void clicca(QWidget& w, QPoint p) {
    const QPointF g = w.mapToGlobal(QPointF(p));
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&w, &giu);
    // The release carries Qt::NoButton as the buttons still held, since the left button is no
    // longer down after it.
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(p), g, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&w, &su);
}

unsigned marcatore(const platform::TImage& im, QPoint p) {
    // Samples the control's screenshot 6 pixels left of the click and masks off the alpha byte,
    // leaving only RGB.
    return im.Schermata().pixel(p.x() - 6, p.y()) & 0xFFFFFF;
}

void ProvaDiagramma::SetUpTestSuite() {
    finestre::applicazione();
    Grafgen::crea_form8();
    browser_unit::pagina_guida = "istruzioni.htm";
    Grafgen::pulsanti_in_proporzione = true;
}

void ProvaDiagramma::TearDownTestSuite() {
    Grafgen::libera_form8();
    platform::ImpostaSchermo(0, 0);
}

void ProvaDiagramma::SetUp() {
    platform::ImpostaSchermo(1024, 768);
    Wgraf1g::margine_y_schermo = 38;
    Scattro::azzera_punti();
    Scattro::modo_clic = Scattro::modo_limiti;
    f = std::make_unique<Scattro::TForm1>();
    f->Show(); // the first activation runs the start-up
    finestre::aspetta_eventi();
    platform::Risposte::azzera();
}

void ProvaDiagramma::TearDown() {
    f.reset();
    platform::Risposte::azzera();
}

std::string ProvaDiagramma::carica(const std::string& nome, const Diagramma& d) {
    const std::string percorso = std::filesystem::absolute(nome).string();
    // With a null format Qt picks BMP or JPEG from the file suffix; quality 95 matters only for
    // JPEG. EXPECT lets the test go on if saving fails.
    EXPECT_TRUE(disegna(d).save(QString::fromStdString(percorso), nullptr, 95));
    // Given before the click, so the file choice that the button asks for gets this path.
    platform::Risposte::file(percorso);
    f->BitBtn6->Click();
    return percorso;
}

QPoint ProvaDiagramma::posto(const Diagramma& d, double q, double h) const {
    return sul_controllo(*f->Image1, d.punto(q, h));
}

void ProvaDiagramma::calibra(const Diagramma& d) {
    // The value limits match the frame's corners, Q 0..100 and H 0..50, so the two limit clicks
    // are (0, 0) and (100, 50).
    Scattro::valore_minimo_x = 0;
    Scattro::valore_massimo_x = 100;
    Scattro::valore_minimo_y = 0;
    Scattro::valore_massimo_y = 50;
    f->BitBtn1->Click();
    clicca(*f->Image1, posto(d, 0, 0));
    clicca(*f->Image1, posto(d, 100, 50));
}

double ProvaDiagramma::passo_q() const {
    using namespace Scattro;
    // Takes the calibrated pixel limits as picture pixels and multiplies them by scala_x for
    // displayed pixels. For example limits 80 and 960 at scale 0.5 give 440 displayed pixels,
    // about 0.227 Q each.
    return 100.0 / ((pixel_massimo_x - pixel_minimo_x) * scala_x(*f->Image1));
}

double ProvaDiagramma::passo_h() const {
    using namespace Scattro;
    // Rows grow downward, so the minimum row is the larger one and the difference is taken the
    // other way round.
    return 50.0 / ((pixel_minimo_y - pixel_massimo_y) * scala_y(*f->Image1));
}

void ProvaDiagramma::clicca_curva(const Diagramma& d, std::initializer_list<double> portate,
                                  double tolleranza) {
    using namespace Scattro;
    for (double q : portate) {
        // Stored points start at 1, so the point added by this click must appear at index n + 1.
        const std::uint16_t n = numero_punti_xy;
        const QPoint p = posto(d, q, prevalenza(q));
        clicca(*f->Image1, p);
        // ASSERT leaves the helper when no point was added, before ascisse_xy[n + 1] is read.
        ASSERT_EQ(numero_punti_xy, n + 1) << "Q=" << q;
        EXPECT_NEAR(ascisse_xy[n + 1], q, tolleranza * passo_q()) << "Q=" << q;
        EXPECT_NEAR(ordinate_xy[n + 1], prevalenza(q), tolleranza * passo_h()) << "Q=" << q;
        EXPECT_EQ(marcatore(*f->Image1, p), platform::clRed) << "Q=" << q;
    }
}

} // namespace supporto
