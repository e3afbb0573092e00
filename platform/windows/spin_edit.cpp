#include "platform/windows/spin_edit.h"

#include "platform/pictures/caratteri.h"
#include "platform/windows/gestori.h"

#include <QEvent>
#include <QLineEdit>

#include <climits>

namespace platform {

TSpinEdit::TSpinEdit(QWidget* parent) : TControllo<QSpinBox>(parent)
{
    limiti();
    setValue(0);
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (OnChange)
            esegui_gestore(OnChange);
    });
    connect(this, &QSpinBox::textChanged, this, [this] { adatta_testo(); });
}

void TSpinEdit::resizeEvent(QResizeEvent* e)
{
    TControllo<QSpinBox>::resizeEvent(e);
    adatta_testo();
}

void TSpinEdit::changeEvent(QEvent* e)
{
    TControllo<QSpinBox>::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        adatta_testo();
}

// The field shows its number whole: a number wider than the field beside the arrows is
// drawn in a smaller size of the control's font. The line edit keeps 2 pixels on each side.
void TSpinEdit::adatta_testo()
{
    QLineEdit* campo = lineEdit();
    const QMargins m = campo->textMargins();
    const int spazio = campo->contentsRect().width() - 4 - m.left() - m.right();
    const QFont f = font_adattato(font(), campo->text(), spazio);
    if (campo->font() != f)
        campo->setFont(f);
}

void TSpinEdit::MinValue(int v)
{
    min_ = v;
    limiti();
}

void TSpinEdit::MaxValue(int v)
{
    max_ = v;
    limiti();
}

// A value outside new limits is brought inside them (and reported through OnChange). While
// the maximum is below the minimum, as between setting one and the other, only the minimum
// bounds the value.
void TSpinEdit::limiti()
{
    if (min_ == 0 && max_ == 0)
        setRange(INT_MIN, INT_MAX);
    else
        setRange(min_, max_ < min_ ? INT_MAX : max_);
}

} // namespace platform
