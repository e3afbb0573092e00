/*
 * Implements the image control: a picture placed by the Stretch, Proportional and Center settings,
 * with a drawing layer above it kept as transparent 128-pixel tiles made on demand. Drawing
 * through Canvas goes via CanvasSopra to disegna_sopra, which paints the same drawing into every
 * tile it touches. componi lays down the picture part and then the tiles for any region, both for
 * paintEvent and for Schermata. The tiles belong to one control size: any size change, caught by
 * controlla_tessere, drops them all, and so does assigning a new picture.
 */
#include "platform/windows/immagine.h"

#include "platform/pictures/canvas_qt.h"
#include "platform/windows/gestori.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

namespace platform {

void TPicture::LoadFromFile(const std::string& nome) { Assign(carica_figura(nome)); }

void TPicture::Assign(const QImage& figura)
{
    figura_ = figura;
    // The image control sets this callback to clear its drawing layer and refit itself.
    if (cambiata_)
        cambiata_();
}

// Draws over an image control's picture, into the tiles it touches.
class CanvasSopra : public TCanvasQt {
public:
    explicit CanvasSopra(TImage& controllo) : controllo_(controllo) {}

protected:
    void disegna(const std::function<void(QPainter&)>& f) override { controllo_.disegna_sopra(f); }

private:
    TImage& controllo_;
};

namespace {

constexpr int punti_per_metro = 3780; // 96 dpi
constexpr int lato_tessera = 128;

int tessera_di(int coordinata)
{
    // Division rounding down: -1 and -128 fall in tile -1 and -129 in tile -2, where plain
    // division would put -1 in tile 0.
    return coordinata >= 0 ? coordinata / lato_tessera : -((-coordinata - 1) / lato_tessera) - 1;
}

QImage tessera_vuota()
{
    QImage t(lato_tessera, lato_tessera, QImage::Format_ARGB32_Premultiplied);
    t.setDotsPerMeterX(punti_per_metro);
    t.setDotsPerMeterY(punti_per_metro);
    // Transparent, so parts never drawn on let the picture show through.
    t.fill(Qt::transparent);
    return t;
}

void senza_smussature(QPainter& p)
{
    // Drawings land with hard edges, without partly covered pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}
} // namespace

TImage::TImage(QWidget* parent) : TControllo<QWidget>(parent)
{
    canvas_ = std::make_unique<CanvasSopra>(*this);
    // A new picture empties the drawing layer and refits the control's size.
    figura_.cambiata_ = [this] {
        tessere_.clear();
        adatta();
        update();
    };
    resize(richiesta_w_, richiesta_h_);
}

TImage::~TImage() = default;

void TImage::AutoSize(bool v)
{
    // Turning AutoSize off keeps the size it had reached as the requested size, so the control
    // does not jump back to the size asked before.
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

void TImage::ScalaMassima(double v)
{
    // A factor of zero or below falls back to 1.
    scala_massima_ = v > 0 ? v : 1;
    adatta();
}

void TImage::ridimensiona(int w, int h)
{
    // The requested size is stored; with AutoSize and a picture, adatta uses the picture's size
    // instead.
    richiesta_w_ = w;
    richiesta_h_ = h;
    adatta();
}

void TImage::adatta()
{
    // For example, a 300 by 200 picture with ScalaMassima 1.5 gives 450 by 300, before the maxima
    // cut it down.
    int w = richiesta_w_, h = richiesta_h_;
    if (auto_ && !figura_.Vuota()) {
        // Bounded by what a widget can be before the maxima bound it further.
        const auto lato = [this](int l) {
            return static_cast<int>(
                std::min(std::floor(l * scala_massima_), double(QWIDGETSIZE_MAX)));
        };
        w = lato(figura_.Width());
        h = lato(figura_.Height());
    }
    // A maximum of 0 or below sets no bound.
    if (max_w_ > 0 && w > max_w_)
        w = max_w_;
    if (max_h_ > 0 && h > max_h_)
        h = max_h_;
    resize(w, h);
    // The resize may have changed the size, so tiles made for the old size are dropped at once.
    controlla_tessere();
}

void TImage::controlla_tessere()
{
    // Tiles are kept only for the size they were made at.
    if (tessere_di_ == size())
        return;
    tessere_.clear();
    tessere_di_ = size();
}

TCanvas& TImage::Canvas()
{
    controlla_tessere();
    return *canvas_;
}

void TImage::CancellaCanvas()
{
    tessere_.clear();
    update();
}

void TImage::CancellaCanvas(const QRect& zona)
{
    const QRect z = zona & rect();
    if (z.isEmpty())
        return;
    // Only existing tiles are cleared; places without a tile are already empty.
    for (auto& [posto, t] : tessere_) {
        const QRect tessera(posto.first * lato_tessera, posto.second * lato_tessera, lato_tessera,
                            lato_tessera);
        const QRect parte = z & tessera;
        if (t.isNull() || parte.isEmpty())
            continue;
        QPainter p(&t);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // The part is moved into the tile's own coordinates before clearing.
        p.fillRect(parte.translated(-tessera.topLeft()), Qt::transparent);
    }
    update(z);
}

// The drawing function runs once into a recording to find its extent, then once per touched tile,
// so it must draw the same thing on each call.
void TImage::disegna_sopra(const std::function<void(QPainter&)>& f)
{
    controlla_tessere();
    // Where the drawing falls, from a recording of it; then drawn into each tile it meets.
    QPicture registrata;
    {
        QPainter p(&registrata);
        senza_smussature(p);
        f(p);
    }
    // The recorded bounds get 2 pixels of slack on each side and are clipped to the control.
    const QRect zona = registrata.boundingRect().adjusted(-2, -2, 2, 2) & rect();
    if (zona.isEmpty())
        return;
    // For example, a zone from x 100 to 300 touches tile columns 0 to 2.
    for (int r = tessera_di(zona.top()); r <= tessera_di(zona.bottom()); ++r)
        for (int c = tessera_di(zona.left()); c <= tessera_di(zona.right()); ++c) {
            // A missing tile gets an empty slot here and is filled with a transparent image just
            // below.
            auto t = tessere_.try_emplace({c, r}).first;
            if (t->second.isNull())
                t->second = tessera_vuota();
            // A tile that could not be allocated is left out.
            if (t->second.isNull())
                continue;
            QPainter p(&t->second);
            senza_smussature(p);
            // Control coordinates map into the tile: for tile (1, 0), x 130 lands at 2.
            p.translate(-c * lato_tessera, -r * lato_tessera);
            f(p);
        }
    update(zona);
}

QRect TImage::AreaFigura() const
{
    // 64-bit values keep products such as pw * ch from overflowing.
    const long long pw = figura_.Width(), ph = figura_.Height();
    const long long cw = width(), ch = height();
    if (pw <= 0 || ph <= 0)
        return QRect();
    long long w = pw, h = ph;
    // Proportional fitting applies only when stretching or when the picture is larger than the
    // control; a smaller picture keeps its own size.
    const bool adatta_dentro = proporzionale_ && (stretch_ || pw > cw || ph > ch);
    if (adatta_dentro) {
        // For example, a 400 by 100 picture in a 200 by 200 control has 400 * 200 > 100 * 200, so
        // w is 200 and h is 100 * 200 / 400 = 50.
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
        // Continuing the example, 200 by 50 centred in 200 by 200 gives y = 75.
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

void TImage::componi(QPainter& p, const QRect& zona) const
{
    const QRect a = AreaFigura();
    const QRect parte = a & zona;
    if (!figura_.Vuota() && !parte.isEmpty()) {
        // The part of the picture under this part of the control, through the same mapping
        // as the whole picture drawn onto the whole area.
        const double sx = double(figura_.Width()) / a.width();
        // For example, a 400-pixel picture shown 200 wide has sx 2, so control pixels 10 to 20 of
        // the area take picture pixels 20 to 40.
        const double sy = double(figura_.Height()) / a.height();
        const QRectF sorgente((parte.left() - a.left()) * sx, (parte.top() - a.top()) * sy,
                              parte.width() * sx, parte.height() * sy);
        p.drawImage(QRectF(parte), figura_.Immagine(), sorgente);
    }
    // Tiles made for another size are not drawn; they are dropped before the next paint or
    // drawing.
    if (tessere_di_ != size())
        return;
    for (const auto& [posto, t] : tessere_) {
        const QPoint origine(posto.first * lato_tessera, posto.second * lato_tessera);
        if (!t.isNull() && zona.intersects(QRect(origine, t.size())))
            p.drawImage(origine, t);
    }
}

QImage TImage::Schermata() const { return Schermata(rect()); }

QImage TImage::Schermata(const QRect& parte) const
{
    const QRect zona = parte & rect();
    // The image has no alpha; it starts filled with the window colour, which shows wherever there
    // is neither picture nor drawing.
    QImage i(zona.size(), QImage::Format_RGB32);
    // An empty zone gives a null image.
    if (i.isNull())
        return i;
    i.fill(palette().color(QPalette::Window));
    QPainter p(&i);
    p.translate(-zona.topLeft());
    componi(p, zona);
    return i;
}

void TImage::paintEvent(QPaintEvent* e)
{
    // Tiles made stale by a resize are dropped before painting.
    controlla_tessere();
    QPainter p(this);
    componi(p, e->rect());
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    if (!OnMouseDown)
        return;
    // Any button other than right and middle is reported as left.
    TMouseButton b = TMouseButton::mbLeft;
    if (e->button() == Qt::RightButton)
        b = TMouseButton::mbRight;
    else if (e->button() == Qt::MiddleButton)
        b = TMouseButton::mbMiddle;
    const QPoint pos = e->position().toPoint();
    // The position is in the control's own coordinates; the handler runs through esegui_gestore,
    // so a failure shows as an error box.
    esegui_gestore([&] { OnMouseDown(b, pos.x(), pos.y()); });
}

} // namespace platform
