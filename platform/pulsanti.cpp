/*
 * Push buttons tied to the window they sit in. A click, from the mouse or from the Return and
 * Enter shortcuts of a default button, runs OnClick and then dopo_click. dopo_click gives a
 * nonzero result to the enclosing TForm as its ModalResult, and a TBitBtn of kind bkClose also
 * closes that form. TPulsanteFigura shows an image as its icon with one colour made transparent,
 * and TSpeedButton is a flat variant that takes no focus.
 */
#include "platform/pulsanti.h"

#include "platform/forms.h"
#include "platform/gestori.h"
#include "platform/immagine.h"

#include <QBitmap>
#include <QPixmap>
#include <QShortcut>

namespace platform {

TPulsante::TPulsante(QWidget* parent) : TControllo<QPushButton>(parent)
{
    // Every click goes through Click, so OnClick and the modal result are handled in one place.
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TPulsante::Default(bool d)
{
    setDefault(d);
    // Windows here are not dialogs, which alone give a default button its key.
    if (d && invio_.empty()) {
        // The two shortcuts are made only on the first Default(true); later calls just enable or
        // disable them, so switching back and forth never adds duplicates.
        for (const auto tasto : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* s = new QShortcut(QKeySequence(tasto), this);
            s->setContext(Qt::WindowShortcut);
            connect(s, &QShortcut::activated, this, [this] {
                // A hidden or disabled default button ignores the key, as it would ignore a click.
                if (isVisible() && isEnabled())
                    Click();
            });
            invio_.push_back(s);
        }
    }
    for (auto* s : invio_)
        s->setEnabled(d);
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

void TPulsanteFigura::Glyph(const QImage& figura)
{
    glyph_ = figura;
    if (figura.isNull()) {
        setIcon(QIcon());
        return;
    }
    QPixmap pm = QPixmap::fromImage(figura);
    // The bottom-left pixel's colour is masked out wherever it appears, so a glyph whose corner is
    // magenta loses every magenta pixel.
    const QRgb trasparente = figura.pixel(0, figura.height() - 1);
    pm.setMask(QBitmap::fromImage(figura.createMaskFromColor(trasparente, Qt::MaskInColor)));
    setIcon(QIcon(pm));
    // The icon takes the image's own size, so it is not scaled.
    setIconSize(figura.size());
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
