// Timings of the digitiser's picture: decoding a 4000 x 3000 JPEG through our loader and
// through Qt's own reader on the same file, and one click on that picture in the main
// window (marker drawn, caption, status line and trace written, the picture repainted).
#include "bench/con_finestre.h"
#include "kurvex/Scattro.h"
#include "platform/immagine.h"
#include "platform/schermo.h"
#include "platform/scorrimento.h"

#include <benchmark/benchmark.h>

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int larghezza = 4000, altezza = 3000;

// A scanned chart: a tinted sheet, a grid, curves and text, saved at quality 90.
std::string jpeg_grande() {
    static QTemporaryDir cartella;
    static std::string nome;
    if (!nome.empty())
        return nome;
    QImage i(larghezza, altezza, QImage::Format_RGB32);
    QPainter p(&i);
    QLinearGradient fondo(0, 0, larghezza, altezza);
    fondo.setColorAt(0, QColor(250, 248, 235));
    fondo.setColorAt(1, QColor(225, 230, 240));
    p.fillRect(i.rect(), fondo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 170, 160), 3));
    for (int k = 0; k <= 40; ++k) {
        p.drawLine(200 + k * 90, 200, 200 + k * 90, 2800);
        p.drawLine(200, 200 + k * 65, 3800, 200 + k * 65);
    }
    for (int c = 0; c < 3; ++c) {
        p.setPen(QPen(QColor::fromHsv(120 * c, 255, 160), 9));
        QPainterPath curva(QPointF(200, 600 + 500 * c));
        curva.cubicTo(1400, 500 + 450 * c, 2600, 900 + 500 * c, 3800, 2500 - 200 * c);
        p.drawPath(curva);
    }
    p.setFont(QFont("DejaVu Sans", 60));
    p.setPen(Qt::black);
    p.drawText(300, 2950, "Q [m3/h]   H [m]   Rend %   NPSH [m]");
    p.end();
    nome = cartella.filePath("grafico.jpg").toStdString();
    i.save(QString::fromStdString(nome), "JPG", 90);
    return nome;
}

// The largest difference of a channel between the two decodings, alpha included.
int differenza_massima(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 256;
    int massima = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int s = 0; s < 32; s += 8)
                massima = std::max(massima,
                                   std::abs(int((pa[x] >> s) & 0xFF) - int((pb[x] >> s) & 0xFF)));
    }
    return massima;
}

void jpeg_nostro(benchmark::State& stato) {
    const std::string nome = jpeg_grande();
    const QImage qt = QImageReader(QString::fromStdString(nome), "jpg")
                          .read()
                          .convertToFormat(QImage::Format_RGB32);
    stato.counters["diff_da_Qt"] = differenza_massima(platform::carica_jpeg(nome), qt);
    for (auto _ : stato) {
        QImage i = platform::carica_jpeg(nome);
        benchmark::DoNotOptimize(i.constBits());
    }
    stato.counters["Mpixel/s"] = benchmark::Counter(double(larghezza) * altezza / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(jpeg_nostro)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void jpeg_qt(benchmark::State& stato) {
    const QString nome = QString::fromStdString(jpeg_grande());
    for (auto _ : stato) {
        QImageReader r(nome, "jpg");
        QImage i = r.read();
        benchmark::DoNotOptimize(i.constBits());
        if (i.isNull())
            stato.SkipWithError("Qt's reader read nothing");
    }
    stato.counters["Mpixel/s"] = benchmark::Counter(double(larghezza) * altezza / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(jpeg_qt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A click on the big picture in point mode, the picture shown again afterwards: shown
// shrunk to its room (0), or zoomed to its natural size in the scrolling area (1).
void clic_sulla_figura(benchmark::State& stato) {
    platform::ImpostaSchermo(1280, 1024);
    auto f = std::make_unique<Scattro::TForm1>();
    f->Show();
    QCoreApplication::processEvents();
    Scattro::carica_immagine(jpeg_grande());
    Scattro::azzera_punti();
    if (stato.range(0) == 1)
        while (f->Image1->AreaFigura().width() < larghezza)
            f->nuovacurva();
    Scattro::valore_minimo_x = 0;
    Scattro::valore_massimo_x = 100;
    Scattro::valore_minimo_y = 0;
    Scattro::valore_massimo_y = 50;
    // Where the clicks go: the area shown at the start.
    const QRect a = f->Image1->AreaFigura().intersected(
        QRect(QPoint(0, 0), f->ScrollBox1->viewport()->size()));
    Scattro::modo_clic = Scattro::modo_limiti;
    f->clicco_punto(a.left() + 40, a.bottom() - 40);
    f->clicco_punto(a.right() - 40, a.top() + 40);
    f->carica_punti();
    int k = 0;
    for (auto _ : stato) {
        if (Scattro::numero_punti_xy >= 100) {
            stato.PauseTiming();
            Scattro::numero_punti_xy = 0;
            stato.ResumeTiming();
        }
        k = (k + 37) % (a.width() - 120);
        f->clicco_punto(a.left() + 60 + k, a.top() + 60 + k % (a.height() - 120));
        f->Image1->repaint();
    }
    f.reset();
    platform::ImpostaSchermo(0, 0);
}
BENCHMARK(clic_sulla_figura)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return esegui_con_finestre(argc, argv);
}
