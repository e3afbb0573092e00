#include "platform/immagine.h"

#include "platform/canvas_qt.h"
#include "platform/errori.h"
#include "platform/gestori.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>
#include <utility>

namespace platform {

QImage carica_figura(const std::string& nome)
{
    const QString estensione = QFileInfo(qtesto(nome)).suffix().toLower();
    if (estensione == "bmp")
        return carica_bmp(nome);
    if (estensione == "jpg" || estensione == "jpeg")
        return carica_jpeg(nome);
    throw Errore("Tipo di immagine non riconosciuto: \"" + nome +
                 "\" (si possono caricare file .bmp, .jpg e .jpeg)");
}

void TPicture::LoadFromFile(const std::string& nome) { Assign(carica_figura(nome)); }

void TPicture::Assign(const QImage& figura)
{
    figura_ = figura;
    if (cambiata_)
        cambiata_();
}

namespace {
// Draws on the surface over an image control's picture, made at the control's size when
// something is first drawn on it.
class CanvasSuperficie : public TCanvasQt {
public:
    CanvasSuperficie(std::function<QImage&()> superficie, QWidget& controllo)
        : superficie_(std::move(superficie)), controllo_(controllo)
    {
    }

protected:
    void disegna(const std::function<void(QPainter&)>& f) override
    {
        QImage& s = superficie_();
        if (s.isNull())
            return;
        {
            QPainter p(&s);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            f(p);
        }
        controllo_.update();
    }

private:
    std::function<QImage&()> superficie_;
    QWidget& controllo_;
};

constexpr int punti_per_metro = 3780; // 96 dpi

// A transparent surface from zeroed memory: a large block comes from the system already
// zeroed and takes its pages only where it is drawn on or shown, so a surface over a big
// picture zoomed to its natural size costs what the screen shows, not 4 bytes a pixel.
QImage superficie_trasparente(QSize lato)
{
    if (lato.isEmpty())
        return {};
    const auto per_riga = static_cast<std::size_t>(lato.width()) * 4;
    void* dati = std::calloc(per_riga * static_cast<std::size_t>(lato.height()), 1);
    if (!dati)
        return {};
    return QImage(static_cast<uchar*>(dati), lato.width(), lato.height(),
                  static_cast<qsizetype>(per_riga), QImage::Format_ARGB32_Premultiplied,
                  [](void* d) { std::free(d); }, dati);
}
} // namespace

TImage::TImage(QWidget* parent) : TControllo<QWidget>(parent)
{
    canvas_ = std::make_unique<CanvasSuperficie>(
        [this]() -> QImage& {
            controlla_superficie();
            return superficie_;
        },
        *this);
    figura_.cambiata_ = [this] {
        superficie_ = QImage();
        adatta();
        update();
    };
    resize(richiesta_w_, richiesta_h_);
}

TImage::~TImage() = default;

void TImage::AutoSize(bool v)
{
    if (auto_ && !v) {
        richiesta_w_ = width();
        richiesta_h_ = height();
    }
    auto_ = v;
    adatta();
}

void TImage::Stretch(bool v)
{
    stretch_ = v;
    update();
}

void TImage::Proportional(bool v)
{
    proporzionale_ = v;
    update();
}

void TImage::Center(bool v)
{
    centro_ = v;
    update();
}

void TImage::MaxWidth(int v)
{
    max_w_ = v;
    adatta();
}

void TImage::MaxHeight(int v)
{
    max_h_ = v;
    adatta();
}

void TImage::ridimensiona(int w, int h)
{
    richiesta_w_ = w;
    richiesta_h_ = h;
    adatta();
}

void TImage::adatta()
{
    int w = richiesta_w_, h = richiesta_h_;
    if (auto_ && !figura_.Vuota()) {
        w = figura_.Width();
        h = figura_.Height();
    }
    if (max_w_ > 0 && w > max_w_)
        w = max_w_;
    if (max_h_ > 0 && h > max_h_)
        h = max_h_;
    resize(w, h);
    // What was drawn over the picture goes with the old size. A new surface is made only
    // when something is drawn again: a zoom step sets the width and the height one after
    // the other, and a surface as large as a big picture takes long to clear.
    if (superficie_.size() != size())
        superficie_ = QImage();
}

void TImage::controlla_superficie()
{
    if (!superficie_.isNull() && superficie_.size() == size())
        return;
    superficie_ = superficie_trasparente(size());
    if (superficie_.isNull())
        return;
    superficie_.setDotsPerMeterX(punti_per_metro);
    superficie_.setDotsPerMeterY(punti_per_metro);
}

TCanvas& TImage::Canvas() { return *canvas_; }

QRect TImage::AreaFigura() const
{
    const long long pw = figura_.Width(), ph = figura_.Height();
    const long long cw = width(), ch = height();
    if (pw <= 0 || ph <= 0)
        return QRect();
    long long w = pw, h = ph;
    const bool adatta_dentro = proporzionale_ && (stretch_ || pw > cw || ph > ch);
    if (adatta_dentro) {
        if (pw * ch > ph * cw) { // wider than the control: the width decides
            w = cw;
            h = ph * cw / pw;
        } else {
            h = ch;
            w = pw * ch / ph;
        }
    } else if (stretch_) {
        w = cw;
        h = ch;
    }
    long long x = 0, y = 0;
    if (centro_) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

void TImage::componi(QPainter& p) const
{
    if (!figura_.Vuota())
        p.drawImage(AreaFigura(), figura_.Immagine());
    if (!superficie_.isNull() && superficie_.size() == size())
        p.drawImage(0, 0, superficie_);
}

QImage TImage::Schermata() const
{
    QImage i(size(), QImage::Format_RGB32);
    if (i.isNull())
        return i;
    i.fill(palette().color(QPalette::Window));
    QPainter p(&i);
    componi(p);
    return i;
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    componi(p);
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    if (!OnMouseDown)
        return;
    TMouseButton b = TMouseButton::mbLeft;
    if (e->button() == Qt::RightButton)
        b = TMouseButton::mbRight;
    else if (e->button() == Qt::MiddleButton)
        b = TMouseButton::mbMiddle;
    const QPoint pos = e->position().toPoint();
    esegui_gestore([&] { OnMouseDown(b, pos.x(), pos.y()); });
}

} // namespace platform
