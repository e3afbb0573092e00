/*
 * Labels and panels draw their own caption: each paintEvent lets QFrame draw only the frame, then
 * disegna_caption writes the text inside the contents rectangle less the margin, with a font
 * fitted to that width. TLabel with AutoSize on fits its box to the text whenever the caption, the
 * font or AutoSize itself changes, through the ridimensiona and font_cambiato hooks of TControllo.
 * TPanel turns its bevel and border style into a QFrame frame style in cornice, run after each
 * change. TEdit passes textChanged on to OnChange through esegui_gestore.
 */
#include "platform/windows/campi.h"

#include "platform/windows/gestori.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace platform {

namespace {

// The caption in the box inside the frame and the margin, in the font in which it fits.
void disegna_caption(QLabel& l)
{
    QPainter p(&l);
    const int m = l.margin();
    // contentsRect already leaves out the frame, but not the label's own margin, which is taken
    // off here on each side: BorderWidth 4 on a 100-wide contents rectangle leaves 92 for the
    // text.
    const QRect r = l.contentsRect().adjusted(m, m, -m, -m);
    p.setFont(font_adattato(l.font(), l.text(), r.width()));
    // visualAlignment swaps left and right for a right-to-left layout direction.
    l.style()->drawItemText(&p, r, static_cast<int>(QStyle::visualAlignment(l.layoutDirection(), l.alignment())),
                            l.palette(), l.isEnabled(), l.text(), l.foregroundRole());
}

} // namespace

// A label is painted on its window: it lies under the other controls and lets their
// clicks through, wherever its box overlaps them.
TLabel::TLabel(QWidget* parent) : TControllo<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
}

void TLabel::Caption(const std::string& c)
{
    setText(qtesto(c));
    // With auto_ set, ridimensiona ignores the sizes passed and measures the text.
    if (auto_)
        ridimensiona(width(), height());
}

void TLabel::AutoSize(bool v)
{
    auto_ = v;
    if (v)
        ridimensiona(width(), height());
}

void TLabel::ridimensiona(int w, int h)
{
    if (auto_) {
        const QFontMetrics m(font());
        // One line's height and the whole text's advance: "Nome" in an 8-point font gives a box as
        // wide as those four letters.
        w = m.horizontalAdvance(text());
        h = m.height();
    }
    // With AutoSize off the requested size is kept, so Width and Height work as on any control.
    resize(w, h);
}

void TLabel::font_cambiato()
{
    if (auto_)
        ridimensiona(width(), height());
}

void TLabel::paintEvent(QPaintEvent* e)
{
    // QFrame's paintEvent draws only the frame; QLabel's own drawing would put a second, unfitted
    // copy of the text under the caption.
    QFrame::paintEvent(e);
    disegna_caption(*this);
}

TEdit::TEdit(QWidget* parent) : TControllo<QLineEdit>(parent)
{
    // textChanged fires for setText as well as typing; OnChange is read at each change, so it may
    // be assigned after construction.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            esegui_gestore(OnChange);
    });
}

TPanel::TPanel(QWidget* parent) : TControllo<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // Besides the colour, Color turns on autoFillBackground, so the panel paints its face.
    Color(clBtnFace);
    cornice();
}

void TPanel::BevelOuter(TBevelCut b)
{
    bevel_ = b;
    cornice();
}

void TPanel::BorderStyle(TBorderStyle b)
{
    bordo_ = b;
    cornice();
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    disegna_caption(*this);
}

void TPanel::cornice()
{
    // A single border wins over the bevel: bsSingle with bvRaised gives a plain box.
    if (bordo_ == TBorderStyle::bsSingle)
        setFrameStyle(QFrame::Box | QFrame::Plain);
    else if (bevel_ == TBevelCut::bvRaised)
        setFrameStyle(QFrame::Panel | QFrame::Raised);
    else if (bevel_ == TBevelCut::bvLowered)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else
        setFrameStyle(QFrame::NoFrame);
}

} // namespace platform
