#include "platform/spin_edit.h"

#include "platform/gestori.h"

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
