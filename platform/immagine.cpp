/*
 * Loads BMP and JPEG pictures into QImage and shows them in an image control. carica_figura
 * chooses the loader by extension. JPEG goes through libjpeg in stages that catch its fatal errors
 * with setjmp and is then turned by its Exif orientation. BMP goes through Qt's reader with a
 * check for cut-short data. TPicture holds the image and calls cambiata_ on Assign, and TImage
 * sizes itself from it. TImage draws the picture placed by Stretch, Proportional and Center, then
 * the canvas drawings kept in 128-pixel tiles, which are dropped whenever the size or the picture
 * changes.
 */
#include "platform/immagine.h"

#include "platform/canvas_qt.h"
#include "platform/errori.h"
#include "platform/gestori.h"
#include "platform/orientamento.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {

namespace {

constexpr std::uint64_t massimo_pixel = std::uint64_t{1} << 28; // 1 GiB at 4 bytes a pixel

std::string virgolette(const std::string& s) { return "\"" + s + "\""; }

void controlla_esistenza(const std::string& nome)
{
    const QFileInfo f(qtesto(nome));
    // A folder with that name fails too, since it is not a file.
    if (!f.exists() || !f.isFile())
        throw Errore("Il file immagine " + virgolette(nome) + " non esiste");
}

QImage in_formato_schermo(const QImage& i)
{
    return i.convertToFormat(i.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back
// to the stage that was running. Each stage below sets its own jump point and holds no
// object with a destructor, so the jump skips nothing.
struct ErroreJpeg {
    // pub must stay the first member: libjpeg holds a pointer to pub, and esci_jpeg casts that
    // pointer back to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf salto;
    char messaggio[JMSG_LENGTH_MAX];
};

void esci_jpeg(j_common_ptr c)
{
    // The message is formatted before the jump, so the thrower can still quote it after the stage
    // has returned false.
    auto* e = reinterpret_cast<ErroreJpeg*>(c->err);
    (*c->err->format_message)(c, e->messaggio);
    std::longjmp(e->salto, 1);
}

// Warnings are silent, except those that mean part of the picture is missing.
void avviso_jpeg(j_common_ptr c, int livello)
{
    // A negative level is a warning. Premature end of data and an unexpected marker leave rows
    // missing, so they are treated as fatal.
    if (livello < 0 && (c->err->msg_code == JWRN_JPEG_EOF || c->err->msg_code == JWRN_HIT_MARKER))
        esci_jpeg(c);
}

// Keeps libjpeg from writing its messages to standard error.
void nessun_output(j_common_ptr) {}

// Colour pixels are decoded straight into the rows of a Format_RGB32 picture: 0xffRRGGBB
// in the machine's byte order.
constexpr J_COLOR_SPACE come_rgb32 =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct DecodificaJpeg {
    jpeg_decompress_struct info{};
    ErroreJpeg errore{};
    // Only a created decompressor may be destroyed; creata is set right after creation, so it is
    // freed even when a later step jumps out.
    bool creata = false;

    DecodificaJpeg()
    {
        info.err = jpeg_std_error(&errore.pub);
        errore.pub.error_exit = esci_jpeg;
        errore.pub.emit_message = avviso_jpeg;
        errore.pub.output_message = nessun_output;
    }
    ~DecodificaJpeg()
    {
        if (creata)
            jpeg_destroy_decompress(&info);
    }
    DecodificaJpeg(const DecodificaJpeg&) = delete;
    DecodificaJpeg& operator=(const DecodificaJpeg&) = delete;
};

bool jpeg_inizia(DecodificaJpeg& d, std::FILE* file)
{
    // setjmp returns 0 on the way in; a later longjmp from esci_jpeg makes it return 1 here, and
    // the stage reports failure.
    if (setjmp(d.errore.salto))
        return false;
    jpeg_create_decompress(&d.info);
    d.creata = true;
    jpeg_stdio_src(&d.info, file);
    // APP1 blocks are kept whole, up to the largest marker size, so the orientation can be read
    // after the header.
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF); // Exif
    jpeg_read_header(&d.info, TRUE);
    const J_COLOR_SPACE in = d.info.jpeg_color_space;
    // Grey stays one component and CMYK or YCCK becomes four CMYK samples; any other space is
    // decoded straight into RGB32 pixels.
    if (in == JCS_GRAYSCALE)
        d.info.out_color_space = JCS_GRAYSCALE;
    else if (in == JCS_CMYK || in == JCS_YCCK)
        d.info.out_color_space = JCS_CMYK;
    else
        d.info.out_color_space = come_rgb32;
    jpeg_start_decompress(&d.info);
    return true;
}

bool jpeg_righe(DecodificaJpeg& d, unsigned char* dati, std::size_t per_riga)
{
    if (setjmp(d.errore.salto))
        return false;
    constexpr JDIMENSION insieme = 4; // rows a call may give
    JSAMPROW righe[insieme];
    // jpeg_read_scanlines may return fewer rows than asked, so the next row index is read again
    // from output_scanline on each pass.
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION da = d.info.output_scanline;
        const JDIMENSION n = std::min(insieme, d.info.output_height - da);
        for (JDIMENSION k = 0; k < n; ++k)
            righe[k] = dati + static_cast<std::size_t>(da + k) * per_riga;
        jpeg_read_scanlines(&d.info, righe, n);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// The orientation of the first Exif block among the saved APP1 markers.
int orientamento_jpeg(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        const int o = orientamento_exif(m->data, m->data_length);
        // The first orientation other than 1 wins; with none found, the picture is upright (1).
        if (o != 1)
            return o;
    }
    return 1;
}

struct ChiudiFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Grey becomes r = g = b. CMYK samples are first brought to the inverted form, then each channel
// is the sample scaled by K. Example, inverted c 200, m 100, y 50, k 128: red 100, green 50, blue
// 25.
QImage da_campioni(const std::vector<unsigned char>& dati, int w, int h, int componenti,
                   bool cmyk_invertito)
{
    QImage i(w, h, QImage::Format_RGB32);
    // A null image means it could not be allocated, and the caller treats that as too large.
    if (i.isNull())
        return i;
    const std::size_t per_riga = static_cast<std::size_t>(w) * static_cast<std::size_t>(componenti);
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = dati.data() + static_cast<std::size_t>(y) * per_riga;
        auto* d = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < w; ++x, s += componenti) {
            if (componenti == 1) {
                d[x] = qRgb(s[0], s[0], s[0]);
            } else {
                // Adobe writes CMYK inverted: the sample is then 255 minus the ink.
                int c = s[0], m = s[1], gi = s[2], k = s[3];
                if (!cmyk_invertito) {
                    c = 255 - c;
                    m = 255 - m;
                    gi = 255 - gi;
                    k = 255 - k;
                }
                d[x] = qRgb(c * k / 255, m * k / 255, gi * k / 255);
            }
        }
    }
    return i;
}

} // namespace

QImage carica_jpeg(const std::string& nome)
{
    controlla_esistenza(nome);
    std::unique_ptr<std::FILE, ChiudiFile> file(std::fopen(nome.c_str(), "rb"));
    if (!file)
        throw Errore("Impossibile aprire il file immagine " + virgolette(nome));
    DecodificaJpeg d;
    const auto danneggiato = [&] {
        return Errore("Il file " + virgolette(nome) + " non è un'immagine JPEG valida (" +
                      d.errore.messaggio + ")");
    };
    // The width, height and component count are read only after jpeg_inizia, which has started
    // decompression.
    if (!jpeg_inizia(d, file.get()))
        throw danneggiato();
    const int w = static_cast<int>(d.info.output_width);
    const int h = static_cast<int>(d.info.output_height);
    const int componenti = d.info.output_components;
    const std::size_t per_riga = static_cast<std::size_t>(w) * static_cast<std::size_t>(componenti);
    const auto troppo_grande = [&] {
        return Errore("L'immagine " + virgolette(nome) + " è troppo grande per essere caricata");
    };
    // The picture as shown: turned by the camera's orientation.
    const int orientamento = orientamento_jpeg(d.info);
    // raddrizza giving a null image is reported as a picture too large.
    const auto diritta = [&](const QImage& i) {
        QImage r = raddrizza(i, orientamento);
        if (r.isNull())
            throw troppo_grande();
        return r;
    };
    // A bound on the pixels, so that a huge picture is refused before memory runs out.
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > massimo_pixel)
        throw troppo_grande();
    // RGB32 output goes straight into the QImage rows, using its own bytesPerLine as the stride.
    if (d.info.out_color_space == come_rgb32) {
        QImage i(w, h, QImage::Format_RGB32);
        if (i.isNull())
            throw troppo_grande();
        if (!jpeg_righe(d, i.bits(), static_cast<std::size_t>(i.bytesPerLine())))
            throw danneggiato();
        return diritta(i);
    }
    std::vector<unsigned char> dati;
    try {
        // Grey and CMYK first go into a tight buffer of per_riga bytes a row; a failed allocation
        // is reported as too large.
        dati.resize(per_riga * static_cast<std::size_t>(h));
    } catch (const std::bad_alloc&) {
        throw troppo_grande();
    }
    if (!jpeg_righe(d, dati.data(), per_riga))
        throw danneggiato();
    // An Adobe marker means the CMYK samples are stored inverted.
    const QImage i = da_campioni(dati, w, h, componenti, d.info.saw_Adobe_marker != 0);
    if (i.isNull())
        throw troppo_grande();
    return diritta(i);
}

namespace {
// Qt's reader fills in the rows of a cut-short file; an uncompressed bitmap whose pixel
// data are shorter than its header says is damaged.
bool bmp_troncato(const std::string& nome)
{
    QFile f(qtesto(nome));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(54);
    // u(k, n) reads n little-endian bytes at offset k. Example: bytes 0x36 0 0 0 at offset 10 give
    // 54.
    const auto u = [&](int k, int n) {
        std::uint32_t v = 0;
        for (int j = n - 1; j >= 0; --j)
            v = (v << 8) | static_cast<unsigned char>(h[k + j]);
        return v;
    };
    // 26 bytes reach the end of a 12-byte header that starts at offset 14; a larger header also
    // needs bytes up to offset 34.
    if (h.size() < 26 || h[0] != 'B' || h[1] != 'M')
        return false;
    const std::uint64_t inizio = u(10, 4);
    const std::uint32_t dib = u(14, 4);
    std::int64_t larghezza = 0, altezza = 0;
    std::uint32_t bit = 0, compressione = 0;
    // A 12-byte header holds 16-bit width and height, a header of 40 or more bytes 32-bit ones
    // plus the compression.
    if (dib == 12) {
        larghezza = static_cast<std::int16_t>(u(18, 2));
        altezza = static_cast<std::int16_t>(u(20, 2));
        bit = u(24, 2);
    } else if (dib >= 40 && h.size() >= 34) {
        larghezza = static_cast<std::int32_t>(u(18, 4));
        altezza = static_cast<std::int32_t>(u(22, 4));
        bit = u(28, 2);
        compressione = u(30, 4);
    } else {
        return false;
    }
    if (compressione != 0 && compressione != 3) // run-length data have no fixed length
        return false;
    // A negative height means rows stored top-down; the byte count is the same.
    if (altezza < 0)
        altezza = -altezza;
    // Rows are padded to 4 bytes. Example: 24 bits and width 3 give (72 + 31) / 32 * 4 = 12 bytes,
    // so a 3 by 2 picture with its data at offset 54 needs 78 bytes.
    const std::uint64_t riga = ((static_cast<std::uint64_t>(bit) * static_cast<std::uint64_t>(larghezza) + 31) / 32) * 4;
    return static_cast<std::uint64_t>(f.size()) < inizio + riga * static_cast<std::uint64_t>(altezza);
}
} // namespace

QImage carica_bmp(const std::string& nome)
{
    controlla_esistenza(nome);
    QImageReader r(qtesto(nome), "bmp");
    // The extension alone decides the format; content of another type is not decoded as such.
    r.setDecideFormatFromContent(false);
    const QImage i = r.read();
    if (i.isNull() || bmp_troncato(nome))
        throw Errore("Il file " + virgolette(nome) + " non è un'immagine BMP valida");
    return in_formato_schermo(i);
}

QImage carica_figura(const std::string& nome)
{
    // The extension is compared in lower case, so "FOTO.JPG" loads as JPEG.
    const QString estensione = QFileInfo(qtesto(nome)).suffix().toLower();
    if (estensione == "bmp")
        return carica_bmp(nome);
    if (estensione == "jpg" || estensione == "jpeg")
        return carica_jpeg(nome);
    throw Errore("Tipo di immagine non riconosciuto: " + virgolette(nome) +
                 " (si possono caricare file .bmp, .jpg e .jpeg)");
}

void TPicture::LoadFromFile(const std::string& nome) { Assign(carica_figura(nome)); }

void TPicture::Assign(const QImage& figura)
{
    figura_ = figura;
    // cambiata_ is set by the TImage that owns the picture; a picture without one only stores the
    // image.
    if (cambiata_)
        cambiata_();
}

// Draws over an image control's picture, into the tiles it touches.
class CanvasSopra : public TCanvasQt {
public:
    explicit CanvasSopra(TImage& controllo) : controllo_(controllo) {}

protected:
    // Every canvas drawing is passed to the control, which stores it in its tiles.
    void disegna(const std::function<void(QPainter&)>& f) override { controllo_.disegna_sopra(f); }

private:
    TImage& controllo_;
};

namespace {

constexpr int punti_per_metro = 3780; // 96 dpi
constexpr int lato_tessera = 128;

int tessera_di(int coordinata)
{
    // Division rounding down, so negative coordinates get their own tiles: 127 gives 0, 128 gives
    // 1, -1 and -128 give -1, -129 gives -2.
    return coordinata >= 0 ? coordinata / lato_tessera : -((-coordinata - 1) / lato_tessera) - 1;
}

QImage tessera_vuota()
{
    // Each tile starts fully transparent, so only what is drawn covers the picture.
    QImage t(lato_tessera, lato_tessera, QImage::Format_ARGB32_Premultiplied);
    t.setDotsPerMeterX(punti_per_metro);
    t.setDotsPerMeterY(punti_per_metro);
    t.fill(Qt::transparent);
    return t;
}

void senza_smussature(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}
} // namespace

TImage::TImage(QWidget* parent) : TControllo<QWidget>(parent)
{
    canvas_ = std::make_unique<CanvasSopra>(*this);
    // A new picture drops the canvas drawings, resizes the control to it and repaints.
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
    // When AutoSize is turned off, the size it had reached becomes the requested size.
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
    // A scale of zero or below becomes 1.
    scala_massima_ = v > 0 ? v : 1;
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
    // Example: a 1000 by 600 picture, scale 0.5 and max width 400 give 500 by 300, then 400 by
    // 300. A maximum of 0 or less sets no bound.
    if (auto_ && !figura_.Vuota()) {
        // Bounded by what a widget can be before the maxima bound it further.
        const auto lato = [this](int l) {
            return static_cast<int>(
                std::min(std::floor(l * scala_massima_), double(QWIDGETSIZE_MAX)));
        };
        w = lato(figura_.Width());
        h = lato(figura_.Height());
    }
    if (max_w_ > 0 && w > max_w_)
        w = max_w_;
    if (max_h_ > 0 && h > max_h_)
        h = max_h_;
    resize(w, h);
    controlla_tessere();
}

void TImage::controlla_tessere()
{
    // Tiles belong to one size of the control; any change drops all of them.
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
    const QRect zona = registrata.boundingRect().adjusted(-2, -2, 2, 2) & rect();
    if (zona.isEmpty())
        return;
    for (int r = tessera_di(zona.top()); r <= tessera_di(zona.bottom()); ++r)
        for (int c = tessera_di(zona.left()); c <= tessera_di(zona.right()); ++c) {
            auto t = tessere_.try_emplace({c, r}).first;
            if (t->second.isNull())
                t->second = tessera_vuota();
            // A tile that could not be allocated stays null and is skipped.
            if (t->second.isNull())
                continue;
            QPainter p(&t->second);
            senza_smussature(p);
            // The translation lets f draw in control coordinates while the ink lands in this tile.
            p.translate(-c * lato_tessera, -r * lato_tessera);
            f(p);
        }
    update(zona);
}

QRect TImage::AreaFigura() const
{
    // long long keeps the cross products below from overflowing int.
    const long long pw = figura_.Width(), ph = figura_.Height();
    const long long cw = width(), ch = height();
    if (pw <= 0 || ph <= 0)
        return QRect();
    long long w = pw, h = ph;
    // Proportional shrinks a picture larger than the control even without Stretch, but enlarges a
    // smaller one only with Stretch.
    const bool adatta_dentro = proporzionale_ && (stretch_ || pw > cw || ph > ch);
    if (adatta_dentro) {
        // Example: a 400 by 200 picture in a 100 by 100 control: 40000 > 20000, so 100 by 50, and
        // with Center y is 25.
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

void TImage::componi(QPainter& p, const QRect& zona) const
{
    const QRect a = AreaFigura();
    const QRect parte = a & zona;
    if (!figura_.Vuota() && !parte.isEmpty()) {
        // The part of the picture under this part of the control, through the same mapping
        // as the whole picture drawn onto the whole area.
        const double sx = double(figura_.Width()) / a.width();
        const double sy = double(figura_.Height()) / a.height();
        const QRectF sorgente((parte.left() - a.left()) * sx, (parte.top() - a.top()) * sy,
                              parte.width() * sx, parte.height() * sy);
        p.drawImage(QRectF(parte), figura_.Immagine(), sorgente);
    }
    // Tiles made for another size are not drawn.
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
    QImage i(zona.size(), QImage::Format_RGB32);
    if (i.isNull())
        return i;
    // The background gets the window colour first, since the picture may not cover the whole area.
    i.fill(palette().color(QPalette::Window));
    QPainter p(&i);
    // The translation maps control coordinates onto the image, whose origin is the part's top-left
    // corner.
    p.translate(-zona.topLeft());
    componi(p, zona);
    return i;
}

void TImage::paintEvent(QPaintEvent* e)
{
    // The size may have changed since the last paint, which makes the old tiles stale.
    controlla_tessere();
    QPainter p(this);
    componi(p, e->rect());
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    if (!OnMouseDown)
        return;
    // Any button other than right or middle counts as the left one.
    TMouseButton b = TMouseButton::mbLeft;
    if (e->button() == Qt::RightButton)
        b = TMouseButton::mbRight;
    else if (e->button() == Qt::MiddleButton)
        b = TMouseButton::mbMiddle;
    const QPoint pos = e->position().toPoint();
    // The position is taken in control coordinates and the handler runs through esegui_gestore.
    esegui_gestore([&] { OnMouseDown(b, pos.x(), pos.y()); });
}

} // namespace platform
