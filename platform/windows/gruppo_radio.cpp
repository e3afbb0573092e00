/*
 * Implements the radio group on a Qt group box. Each change of the item list rebuilds one radio
 * button per item, registers it in an exclusive button group with its index as id, and lays the
 * buttons out in columns. A selection reaches indice_ only through selezionato, which the group's
 * idToggled calls for user clicks and for ItemIndex's setChecked alike; that is where OnClick
 * runs. in_aggiornamento_ silences idToggled while the code itself checks or unchecks buttons
 * during a rebuild or a reset to no item.
 */
#include "platform/windows/gruppo_radio.h"

#include "platform/windows/gestori.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

namespace platform {

namespace {

// A radio button whose label is drawn in a font shrunk to fit its contents area, with mnemonics
// kept.
class VoceRadio : public QRadioButton {
public:
    VoceRadio(const QString& t, QWidget* parent) : QRadioButton(t, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        const int spazio = style()->subElementRect(QStyle::SE_RadioButtonContents, &o, this).width();
        usa_font_adattato(p, o, font(), o.text, spazio, Qt::TextShowMnemonic);
        p.drawControl(QStyle::CE_RadioButton, o);
    }
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : TControllo<QGroupBox>(parent), voci_([this] { ricostruisci(); }),
      gruppo_(new QButtonGroup(this))
{
    gruppo_->setExclusive(true);
    // Only a button turning on counts; the button turning off in the same switch is ignored.
    connect(gruppo_, &QButtonGroup::idToggled, this, [this](int id, bool acceso) {
        if (acceso && !in_aggiornamento_)
            selezionato(id);
    });
}

QRadioButton* TRadioGroup::Pulsante(int i) const
{
    if (i < 0 || i >= static_cast<int>(pulsanti_.size()))
        return nullptr;
    return pulsanti_[static_cast<std::size_t>(i)];
}

void TRadioGroup::selezionato(int i)
{
    // An unchanged index means no change and no OnClick.
    if (i == indice_)
        return;
    indice_ = i;
    // By the time the handler runs, indice_ already holds the new index, even when the handler
    // fails.
    if (OnClick)
        esegui_gestore(OnClick);
}

void TRadioGroup::ItemIndex(int i)
{
    // For example, with 3 items ItemIndex(7) becomes 2 and ItemIndex(-5) becomes -1; with no
    // items, every value becomes -1.
    i = std::clamp(i, -1, voci_.Count() - 1);
    if (i == indice_)
        return;
    if (i < 0) {
        // No item: the exclusive group cannot uncheck its last button by itself.
        in_aggiornamento_ = true;
        gruppo_->setExclusive(false);
        for (auto* b : pulsanti_)
            b->setChecked(false);
        gruppo_->setExclusive(true);
        in_aggiornamento_ = false;
        indice_ = -1;
        return;
    }
    // Checking the button reports it through idToggled, as a click does.
    pulsanti_[static_cast<std::size_t>(i)]->setChecked(true);
}

void TRadioGroup::Columns(int c)
{
    // Fewer than one column is taken as one.
    colonne_ = std::max(c, 1);
    disponi();
}

void TRadioGroup::ricostruisci()
{
    for (auto* b : pulsanti_) {
        gruppo_->removeButton(b);
        delete b; // a child of this group; deleting it detaches it from its parent
    }
    pulsanti_.clear();
    const int n = voci_.Count();
    // A selection past the new end moves to the last item without OnClick: index 4 with the list
    // cut to 3 items becomes 2, and an empty list gives -1.
    if (indice_ >= n)
        indice_ = n - 1;
    // Checking the selected new button must not reach selezionato, which would see a change from
    // the old buttons' index.
    in_aggiornamento_ = true;
    for (int i = 0; i < n; ++i) {
        auto* b = new VoceRadio(qtesto(voci_.Strings(i)), this);
        gruppo_->addButton(b, i);
        if (i == indice_)
            b->setChecked(true);
        // Shown explicitly, since Qt leaves hidden any child created after its parent is already
        // visible.
        b->setVisible(true);
        pulsanti_.push_back(b);
    }
    in_aggiornamento_ = false;
    disponi();
}

// The caption's place: the box less the style's indent on each side and a blank.
void TRadioGroup::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionGroupBox o;
    initStyleOption(&o);
    const int rientro = style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, this).left();
    // For example, a box 200 wide with the label starting at 8 and a blank 4 wide leaves 200 - 16
    // - 4 = 180 pixels for the caption.
    const int spazio = width() - 2 * rientro - fontMetrics().horizontalAdvance(QLatin1Char(' '));
    usa_font_adattato(p, o, font(), o.text, spazio, Qt::TextShowMnemonic);
    p.drawComplexControl(QStyle::CC_GroupBox, o);
}

void TRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    // The items are laid out again over the new size.
    disponi();
}

// Items fill the columns from top to bottom, then left to right, evenly spread over the
// area under the caption.
void TRadioGroup::disponi()
{
    const int n = static_cast<int>(pulsanti_.size());
    if (n == 0)
        return;
    // Rows per column, rounded up: 7 items in 3 columns give 3 rows, so the columns hold 3, 3 and
    // 1 items.
    const int righe = (n + colonne_ - 1) / colonne_;
    const QFontMetrics m(font());
    // One line of the font plus 2 is both the band left for the caption and each item's height.
    const int alto = m.height() + 2;
    const int x0 = 8, y0 = alto, larghezza = std::max(width() - 2 * x0, 0);
    const int altezza = std::max(height() - y0 - 4, 0);
    const int lc = larghezza / colonne_;
    const int hr = altezza / righe;
    for (int i = 0; i < n; ++i) {
        // Item i goes to column i / righe and row i % righe, centred in its row slot; with 3 rows,
        // item 4 is column 1, row 1.
        const int c = i / righe, r = i % righe;
        pulsanti_[static_cast<std::size_t>(i)]->setGeometry(x0 + c * lc, y0 + r * hr + (hr - alto) / 2, lc, alto);
    }
}

} // namespace platform
