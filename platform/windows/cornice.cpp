#include "platform/windows/cornice.h"

namespace platform {

TBevel::TBevel(QWidget* parent) : TControllo<QFrame>(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
    disegno();
}

void TBevel::Shape(TBevelShape s) {
    forma_ = s;
    disegno();
}

void TBevel::Style(TBevelStyle s) {
    stile_ = s;
    disegno();
}

// A box is a plain sunken or raised panel; a frame is the etched line around it.
void TBevel::disegno() {
    const bool sotto = stile_ == TBevelStyle::bsLowered;
    if (forma_ == TBevelShape::bsFrame) {
        setFrameStyle(QFrame::Box | (sotto ? QFrame::Sunken : QFrame::Raised));
        setLineWidth(1);
        setMidLineWidth(0);
    } else {
        setFrameStyle(QFrame::Panel | (sotto ? QFrame::Sunken : QFrame::Raised));
        setLineWidth(1);
    }
}

} // namespace platform
