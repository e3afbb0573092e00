/*
 * Sets up a frameless scroll area that keeps its child at the child's own size (widgetResizable
 * false), anchored top-left, and reads or moves the scroll position through the area's scroll
 * bars.
 */
#include "platform/windows/scorrimento.h"

#include <QScrollBar>

namespace platform {

TScrollBox::TScrollBox(QWidget* parent) : TControllo<QScrollArea>(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TScrollBox::Contenuto(QWidget* w) {
    setWidget(w);
}

int TScrollBox::HorzScrollBarPosition() const {
    return horizontalScrollBar()->value();
}
void TScrollBox::HorzScrollBarPosition(int v) {
    // setValue clamps to the bar's range, so a position past the content stops at its end.
    horizontalScrollBar()->setValue(v);
}
int TScrollBox::VertScrollBarPosition() const {
    return verticalScrollBar()->value();
}
void TScrollBox::VertScrollBarPosition(int v) {
    verticalScrollBar()->setValue(v);
}

} // namespace platform
