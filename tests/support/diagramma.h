#pragma once
// A pump chart drawn by the test, whose curve lies at known picture pixels, and the
// digitiser's main window on a 1024 x 768 screen that loads it, calibrates it and clicks it
// through real mouse events.
//
//   class FinestraKurvex : public supporto::ProvaDiagramma {};
//   TEST_F(FinestraKurvex, ...) {
//       const supporto::Diagramma d;
//       carica("pompa.bmp", d);
//       calibra(d);
#include "kurvex/Scattro.h"

#include <QImage>
#include <QPoint>
#include <QPointF>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class TImage;
}

namespace supporto {

// H of the drawn curve at Q.
double prevalenza(double q);

// Q from 0 to 100 across, H from 0 to 50 up, the frame's lower-left corner at picture
// pixel (x0, y0) and its upper-right corner at (x1, y1).
struct Diagramma {
    int larghezza = 1000, altezza = 500;
    double x0 = 80, y0 = 440, x1 = 960, y1 = 40;

    // The picture position of (q, h), in picture pixels (continuous).
    QPointF punto(double q, double h) const {
        return {x0 + q / 100.0 * (x1 - x0), y0 - h / 50.0 * (y0 - y1)};
    }
    // Q and H at a picture position.
    double q_di(double u) const { return (u - x0) / (x1 - x0) * 100.0; }
    double h_di(double v) const { return (y0 - v) / (y0 - y1) * 50.0; }
};

QImage disegna(const Diagramma& d);

// The control pixel nearest to a picture position: pixel centre to pixel centre.
QPoint sul_controllo(const platform::TImage& im, QPointF p);
// The picture position of a control pixel's centre.
QPointF sulla_figura(const platform::TImage& im, QPoint p);
// The control's pixels over one picture pixel, across and down.
double scala_x(const platform::TImage& im);
double scala_y(const platform::TImage& im);

// A real press and release of the left button on the widget.
void clicca(QWidget& w, QPoint p);

// The fill of the marker of a click at p: its centre lies 5.5 pixels left of the click.
unsigned marcatore(const platform::TImage& im, QPoint p);

class ProvaDiagramma : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The chart saved as a BMP or a JPEG in the test's folder and loaded by the button.
    std::string carica(const std::string& nome, const Diagramma& d = {});
    QPoint posto(const Diagramma& d, double q, double h) const;
    // "Limiti", then the lower-left and upper-right corners of the frame.
    void calibra(const Diagramma& d);
    // One displayed pixel in Q and in H.
    double passo_q() const;
    double passo_h() const;
    // Clicks the curve at these Q and checks what was stored against the chart, within
    // tolleranza displayed pixels.
    void clicca_curva(const Diagramma& d, std::initializer_list<double> portate,
                      double tolleranza = 1);

    std::unique_ptr<Scattro::TForm1> f;
};

} // namespace supporto
