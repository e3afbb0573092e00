// Timings of the digitiser's picture: decoding a 4000 x 3000 JPEG through our loader and
// through Qt's own reader on the same file; loading an 8000 x 6000 scan as a BMP (more than
// Qt's reader takes by default) and as a JPEG; and on the main window, with the picture
// shown shrunk to its room or zoomed to its natural size, a calibration (the "Limiti"
// button and its two clicks), a zoom step in and out, and one click (marker drawn,
// caption, status line and trace written, the picture repainted).
#include "bench/con_finestre.h"
#include "kurvex/Scattro.h"
#include "platform/windows/immagine.h"
#include "platform/windows/schermo.h"
#include "platform/windows/scorrimento.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

constexpr int larghezza = 4000, altezza = 3000;
constexpr int larghezza_scansione = 8000, altezza_scansione = 6000;

// A scanned chart: a tinted sheet, a grid, curves and text, drawn on a 4000 x 3000 sheet
// scaled to the picture's width.
QImage grafico(int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    QPainter p(&i);
    p.scale(double(w) / larghezza, double(h) / altezza);
    QLinearGradient fondo(0, 0, larghezza, altezza);
    fondo.setColorAt(0, QColor(250, 248, 235));
    fondo.setColorAt(1, QColor(225, 230, 240));
    p.fillRect(QRect(0, 0, larghezza, altezza), fondo);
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
    return i;
}

// The chart saved once per size and kind ("jpg" at quality 90, or "bmp") in a folder that
// lives as long as the program.
std::string file_grafico(int w, int h, const char* tipo) {
    static QTemporaryDir cartella;
    static std::map<std::pair<int, std::string>, std::string> fatti;
    std::string& nome = fatti[{w, tipo}];
    if (nome.empty()) {
        nome = cartella.filePath(QString("grafico_%1.%2").arg(w).arg(tipo)).toStdString();
        grafico(w, h).save(QString::fromStdString(nome), tipo, 90);
    }
    return nome;
}

std::string jpeg_grande() {
    return file_grafico(larghezza, altezza, "jpg");
}

// The process's resident memory now, in MB: with the picture loaded, one copy of its
// pixels (4 bytes each) beyond what the window and the libraries take.
double mb_residenti() {
    long pagine = 0, residenti = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pagine, &residenti) != 2)
            residenti = 0;
        std::fclose(f);
    }
    return double(residenti) * double(::sysconf(_SC_PAGESIZE)) / (1 << 20);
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

// Loading an 8000 x 6000 scan: a 24-bit BMP of 144 MB (0) or a JPEG (1).
void carica_scansione(benchmark::State& stato) {
    const std::string nome =
        file_grafico(larghezza_scansione, altezza_scansione, stato.range(0) == 0 ? "bmp" : "jpg");
    for (auto _ : stato) {
        QImage i = platform::carica_figura(nome);
        benchmark::DoNotOptimize(i.constBits());
        if (i.width() != larghezza_scansione)
            stato.SkipWithError("the scan was not loaded");
    }
    stato.counters["MB_file"] = double(QFile(QString::fromStdString(nome)).size()) / (1 << 20);
}
BENCHMARK(carica_scansione)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main window on a 1280 x 1024 screen with a chart picture of width w loaded through
// "Carica immagine"'s own routine, the limits set; naturale zooms it to its natural size
// in the scrolling area.
class FinestraConFigura {
public:
    FinestraConFigura(int w, int h, bool naturale) : w_(w) {
        platform::ImpostaSchermo(1280, 1024);
        f_ = std::make_unique<Scattro::TForm1>();
        f_->Show();
        QCoreApplication::processEvents();
        Scattro::carica_immagine(file_grafico(w, h, "jpg"));
        Scattro::azzera_punti();
        if (naturale)
            while (f_->Image1->AreaFigura().width() < w)
                f_->nuovacurva();
        Scattro::valore_minimo_x = 0;
        Scattro::valore_massimo_x = 100;
        Scattro::valore_minimo_y = 0;
        Scattro::valore_massimo_y = 50;
        // Where the clicks go: the area shown at the start.
        a_ = f_->Image1->AreaFigura().intersected(
            QRect(QPoint(0, 0), f_->ScrollBox1->viewport()->size()));
    }
    ~FinestraConFigura() {
        f_.reset();
        platform::ImpostaSchermo(0, 0);
    }
    FinestraConFigura(const FinestraConFigura&) = delete;
    FinestraConFigura& operator=(const FinestraConFigura&) = delete;

    Scattro::TForm1& f() { return *f_; }
    const QRect& area() const { return a_; }
    bool caricata() const { return f_->Image1->Picture().Width() == w_; }

    // The two calibration clicks, the picture repainted after each.
    void calibra() {
        Scattro::modo_clic = Scattro::modo_limiti;
        clic(a_.left() + 40, a_.bottom() - 40);
        clic(a_.right() - 40, a_.top() + 40);
    }
    void clic(int x, int y) {
        f_->clicco_punto(x, y);
        f_->Image1->repaint();
    }

private:
    int w_;
    std::unique_ptr<Scattro::TForm1> f_;
    QRect a_;
};

void con_figura(benchmark::State& stato, int w, int h, bool naturale,
                void (*misura)(benchmark::State&, FinestraConFigura&)) {
    FinestraConFigura finestra(w, h, naturale);
    if (!finestra.caricata()) {
        stato.SkipWithError("the picture was not loaded");
        return;
    }
    stato.counters["MB_residenti"] = mb_residenti();
    misura(stato, finestra);
}

// "Limiti" and the two calibration clicks.
void taratura(benchmark::State& stato, FinestraConFigura& finestra) {
    for (auto _ : stato) {
        finestra.f().azzera();
        finestra.calibra();
    }
}

// "zoom+" then "zoom-" after the calibration, the picture and its two markers repainted
// after each; the bounds are put back between iterations, untimed, since 1.2 times 0.8
// shrinks them a little every time.
void zoom(benchmark::State& stato, FinestraConFigura& finestra) {
    platform::TImage& im = *finestra.f().Image1;
    finestra.calibra();
    // At the natural size "zoom+" has no room left: the step is taken from one below it.
    if (im.AreaFigura().width() >= im.Picture().Width())
        finestra.f().BitBtn8Click();
    const int w = im.MaxWidth(), h = im.MaxHeight();
    for (auto _ : stato) {
        finestra.f().nuovacurva();
        im.repaint();
        finestra.f().BitBtn8Click();
        im.repaint();
        stato.PauseTiming();
        im.MaxWidth(w);
        im.MaxHeight(h);
        stato.ResumeTiming();
    }
}

// A click in point mode, the picture repainted afterwards.
void clic(benchmark::State& stato, FinestraConFigura& finestra) {
    finestra.calibra();
    finestra.f().carica_punti();
    const QRect& a = finestra.area();
    int k = 0;
    for (auto _ : stato) {
        if (Scattro::numero_punti_xy >= 100) {
            stato.PauseTiming();
            Scattro::numero_punti_xy = 0;
            stato.ResumeTiming();
        }
        k = (k + 37) % (a.width() - 120);
        finestra.clic(a.left() + 60 + k, a.top() + 60 + k % (a.height() - 120));
    }
}

// Arguments: the view (0 shrunk to its room, 1 at its natural size) and the picture's
// width (4000 x 3000 or 8000 x 6000).
template <void (*misura)(benchmark::State&, FinestraConFigura&)>
void sulla_figura(benchmark::State& stato) {
    const int w = static_cast<int>(stato.range(1));
    con_figura(stato, w, w * 3 / 4, stato.range(0) == 1, misura);
}
void figure(benchmark::internal::Benchmark* b) {
    b->ArgNames({"vista", "larghezza"})->Unit(benchmark::kMillisecond);
    b->Args({0, larghezza})->Args({1, larghezza});
    b->Args({0, larghezza_scansione})->Args({1, larghezza_scansione});
}
BENCHMARK(sulla_figura<taratura>)->Name("taratura")->Apply(figure);
BENCHMARK(sulla_figura<zoom>)->Name("zoom")->Apply(figure);
BENCHMARK(sulla_figura<clic>)->Name("clic_sulla_figura")->Apply(figure);

} // namespace

int main(int argc, char** argv)
{
    return esegui_con_finestre(argc, argv);
}
