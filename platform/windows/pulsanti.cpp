#include "platform/windows/pulsanti.h"

#include "platform/windows/forms.h"
#include "platform/windows/gestori.h"
#include "platform/windows/immagine.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QPixmap>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

TPulsante::TPulsante(QWidget* parent) : TControllo<QPushButton>(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TPulsante::Default(bool d)
{
    setDefault(d);
    // Windows here are not dialogs, which alone give a default button its key.
    if (d && invio_.empty()) {
        for (const auto tasto : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* s = new QShortcut(QKeySequence(tasto), this);
            s->setContext(Qt::WindowShortcut);
            connect(s, &QShortcut::activated, this, [this] {
                if (isVisible() && isEnabled())
                    Click();
            });
            invio_.push_back(s);
        }
    }
    for (auto* s : invio_)
        s->setEnabled(d);
}

namespace {

// Enter, of the main keys or the keypad, with no other modifier.
bool invio(const QKeyEvent& k) {
    return (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) &&
           (k.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool TPulsante::event(QEvent* e) {
    // Enter belongs to the button with the focus, not to the window's default button.
    if (e->type() == QEvent::ShortcutOverride && invio(static_cast<QKeyEvent&>(*e))) {
        e->accept();
        return true;
    }
    return TControllo<QPushButton>::event(e);
}

void TPulsante::keyPressEvent(QKeyEvent* e) {
    if (!invio(*e)) {
        TControllo<QPushButton>::keyPressEvent(e);
        return;
    }
    e->accept();
    // One press for a key held down.
    if (!e->isAutoRepeat())
        click();
}

void TPulsante::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // The style's own margin inside the border, on both sides, and the picture's place.
    const int margine = style()->pixelMetric(QStyle::PM_ButtonMargin, &o, this);
    int spazio = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).width() - margine;
    if (!o.icon.isNull())
        spazio -= o.iconSize.width() + 4;
    usa_font_adattato(p, o, font(), o.text, spazio, Qt::TextShowMnemonic);
    p.drawControl(QStyle::CE_PushButton, o);
}

void TPulsante::Click()
{
    if (OnClick)
        esegui_gestore(OnClick);
    dopo_click();
}

void TPulsante::dopo_click()
{
    if (risultato_ == 0)
        return;
    if (auto* f = qobject_cast<TForm*>(window()))
        f->ModalResult(risultato_);
}

void TBitBtn::dopo_click()
{
    TPulsante::dopo_click();
    if (tipo_ == TBitBtnKind::bkClose)
        if (auto* f = qobject_cast<TForm*>(window()))
            f->Close();
}

namespace {

QPixmap con_fondo_trasparente(const QImage& figura)
{
    QPixmap pm = QPixmap::fromImage(figura);
    const QRgb trasparente = figura.pixel(0, figura.height() - 1);
    pm.setMask(QBitmap::fromImage(figura.createMaskFromColor(trasparente, Qt::MaskInColor)));
    return pm;
}

} // namespace

void TPulsanteFigura::Glyph(const QImage& figura)
{
    glyph_ = figura;
    mostra_glifi();
}

void TPulsanteFigura::NumGlyphs(int n)
{
    glifi_ = n < 1 ? 1 : n;
    mostra_glifi();
}

void TPulsanteFigura::mostra_glifi()
{
    if (glyph_.isNull()) {
        setIcon(QIcon());
        return;
    }
    // Glyphs beyond the second (pressed, held down) are not shown on this platform.
    const int w = glyph_.width() / glifi_;
    if (w < 1) {
        setIcon(QIcon());
        return;
    }
    QIcon icona;
    icona.addPixmap(con_fondo_trasparente(glyph_.copy(0, 0, w, glyph_.height())), QIcon::Normal);
    if (glifi_ >= 2)
        icona.addPixmap(con_fondo_trasparente(glyph_.copy(w, 0, w, glyph_.height())),
                        QIcon::Disabled);
    setIcon(icona);
    setIconSize(QSize(w, glyph_.height()));
}

QImage glifi_due_stati(const QImage& figura)
{
    if (figura.isNull())
        return {};
    const int w = figura.width();
    const int h = figura.height();
    QImage due(2 * w, h, QImage::Format_RGB32);
    const QRgb fondo = figura.pixel(0, h - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = figura.pixel(x, y);
            due.setPixel(x, y, c);
            // The disabled look: the drawing in a light grey of its own brightness.
            const int g = 128 + qGray(c) / 2;
            due.setPixel(w + x, y, c == fondo ? fondo : qRgb(g, g, g));
        }
    return due;
}

void TPulsanteFigura::GlyphLoadFromFile(const std::string& nome)
{
    Glyph(carica_bmp(nome));
}

TSpeedButton::TSpeedButton(QWidget* parent) : TPulsanteFigura(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
