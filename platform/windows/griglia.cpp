/*
 * Implements the string grid on a Qt table. The texts live in a [row][col] vector store, and the
 * table shows only the part inside ColCount and RowCount, with row 0 and column 0 mapped to the
 * headers when they are fixed. A write goes to the store first, then mostra_cella copies the text
 * into the header item, the corner or the table item. The user's edits flow back through the
 * delegate's editor and itemChanged into digitata, which shifts view coordinates by the fixed
 * counts. in_aggiornamento_ is raised while the code writes items itself, so those writes are not
 * echoed back into the store. Any change of size, fixed counts or options rebuilds the whole view.
 */
#include "platform/windows/griglia.h"

#include "platform/errors/errori.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace platform {

// Passes every keystroke of the cell editor to the grid's store.
class DelegatoGriglia : public QStyledItemDelegate {
public:
    // Parented to the grid so Qt deletes it with the grid; the reference reaches the private
    // digitata through the friend declaration.
    explicit DelegatoGriglia(TStringGrid& g) : QStyledItemDelegate(&g), g_(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzione,
                          const QModelIndex& indice) const override
    {
        // Each keystroke in a line editor is written into the store at once, not only when editing
        // ends. The row and column captured here are the table's; digitata shifts them past the
        // fixed row and column.
        QWidget* e = QStyledItemDelegate::createEditor(parent, opzione, indice);
        if (auto* riga = qobject_cast<QLineEdit*>(e)) {
            const int r = indice.row(), c = indice.column();
            TStringGrid* g = &g_;
            QObject::connect(riga, &QLineEdit::textEdited, riga,
                             [g, r, c](const QString& t) { g->digitata(r, c, t); });
        }
        return e;
    }

    // A text wider than its cell is drawn whole, in a smaller size of the cell's font.
    void paint(QPainter* p, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        // A copy, so initStyleOption can fill in the text and font without touching the caller's
        // option.
        QStyleOptionViewItem o = opzione;
        initStyleOption(&o, indice);
        const QWidget* w = o.widget;
        const QStyle* s = w ? w->style() : QApplication::style();
        // The style keeps this margin on both sides of the text.
        const int margine = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        // For example, with a focus-frame metric of 2 the margin is 3, and a text rect 80 wide
        // leaves 80 - 6 = 74 pixels for the text.
        const int spazio = s->subElementRect(QStyle::SE_ItemViewItemText, &o, w).width() - 2 * margine;
        o.font = font_adattato(o.font, o.text, spazio);
        // The metrics are refreshed to match the adapted font, so the style measures the text with
        // the font it draws in.
        o.fontMetrics = QFontMetrics(o.font);
        s->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }

private:
    TStringGrid& g_;
};

namespace {

// The place of a header text: the section less the style's margin on both sides.
int spazio_intestazione(const QStyle& s, const QStyleOptionHeader& o, const QWidget* w)
{
    // For example, a section 100 wide with a header margin of 4 leaves 92 pixels.
    return o.rect.width() - 2 * s.pixelMetric(QStyle::PM_HeaderMargin, &o, w);
}

// Headers of the fixed row and column, their texts whole as the cells'.
class IntestazioneGriglia : public QHeaderView {
public:
    IntestazioneGriglia(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent)
    {
        // As the table's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int logico) const override
    {
        // A section with no valid area has nothing to draw.
        if (!r.isValid())
            return;
        QStyleOptionHeader o;
        // The general state comes first, then the section's own text, position and state for this
        // logical index.
        initStyleOption(&o);
        initStyleOptionForIndex(&o, logico);
        o.rect = r;
        // The painter state changed for this section is restored, so it does not carry into the
        // next section painted with the same painter.
        p->save();
        usa_font_adattato(*p, o, font(), o.text, spazio_intestazione(*style(), o, this));
        style()->drawControl(QStyle::CE_Header, &o, p, this);
        p->restore();
    }
};

} // namespace

// Both headers are replaced before any sizing, because the settings below apply to whatever header
// is installed at the time.
TStringGrid::TStringGrid(QWidget* parent) : TControllo<QTableWidget>(parent)
{
    setItemDelegate(new DelegatoGriglia(*this));
    setHorizontalHeader(new IntestazioneGriglia(Qt::Horizontal, this));
    setVerticalHeader(new IntestazioneGriglia(Qt::Vertical, this));
    // A minimum of 1 lets widths and heights smaller than the style's usual minimum take effect,
    // such as ColWidths(c, 5).
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // The user cannot drag sizes; they come only from ColWidths, DefaultColWidth and
    // DefaultRowHeight.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The first QAbstractButton child is taken as the corner button and filtered, so eventFilter
    // can paint cell (0, 0) on it; when none is found the corner is not painted here.
    angolo_ = findChild<QAbstractButton*>();
    if (angolo_)
        angolo_->installEventFilter(this);
    // Tab goes on to the window's next control; the arrows move between the cells.
    setTabKeyNavigation(false);
    // itemChanged fires for the user's edits and for the code's own setText alike; the flag keeps
    // mostra_cella's writes from being stored again.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!in_aggiornamento_)
            digitata(it->row(), it->column(), it->text());
    });
    // Applies the default option bits and builds the table for the initial 5 by 5 grid with one
    // fixed row and one fixed column.
    Options(opzioni_);
}

// The headers show the fixed row and column: they take the grid's font, which a header
// given a font of its own by the style would otherwise keep.
void TStringGrid::font_cambiato()
{
    horizontalHeader()->setFont(font());
    verticalHeader()->setFont(font());
}

// Only negative coordinates are refused; any column or row at or above 0 is accepted, even past
// ColCount and RowCount.
void TStringGrid::controlla(int col, int row)
{
    if (col < 0 || row < 0)
        throw ErroreInterno("cella (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") fuori dalla griglia");
}

const std::string& TStringGrid::Cells(int col, int row) const
{
    // A reference must outlive the call, so cells never written return this one static empty
    // string.
    static const std::string vuota;
    controlla(col, row);
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    // Reading never grows the store: a cell beyond the rows or columns written so far reads as
    // empty.
    if (r >= celle_.size() || c >= celle_[r].size())
        return vuota;
    return celle_[r][c];
}

void TStringGrid::Cells(int col, int row, const std::string& t)
{
    controlla(col, row);
    // The store is written first; mostra_cella then skips cells beyond the shown counts.
    cella(col, row) = t;
    mostra_cella(col, row);
}

// Grows only the row it needs: writing column 3 of row 10 into an empty store makes 11 empty rows
// and makes row 10 four texts long, while the other rows keep their own lengths.
std::string& TStringGrid::cella(int col, int row)
{
    const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
    if (r >= celle_.size())
        celle_.resize(r + 1);
    if (c >= celle_[r].size())
        celle_[r].resize(c + 1);
    return celle_[r][c];
}

void TStringGrid::digitata(int riga_vista, int col_vista, const QString& t)
{
    // For example, with one fixed row and one fixed column, table cell (row 0, column 0) is grid
    // cell (1, 1).
    const int col = col_vista + fisse_c_, row = riga_vista + fisse_r_;
    cella(col, row) = testo(t);
}

void TStringGrid::mostra_cella(int col, int row)
{
    // Cells outside the shown counts stay only in the store.
    if (col >= colonne_ || row >= righe_)
        return;
    const QString t = qtesto(Cells(col, row));
    in_aggiornamento_ = true;
    // Four cases: the corner, the fixed row (horizontal header), the fixed column (vertical
    // header), and an ordinary table item. The corner only needs a repaint, since eventFilter
    // reads cell (0, 0) from the store each time it paints.
    if (row < fisse_r_ && col < fisse_c_) {
        if (angolo_)
            angolo_->update();
    } else if (row < fisse_r_) {
        // Column col of the fixed row heads table column col - fisse_c_; with a fixed column, grid
        // (3, 0) is header section 2.
        if (auto* h = horizontalHeaderItem(col - fisse_c_))
            h->setText(t);
        else
            setHorizontalHeaderItem(col - fisse_c_, new QTableWidgetItem(t));
    } else if (col < fisse_c_) {
        if (auto* h = verticalHeaderItem(row - fisse_r_))
            h->setText(t);
        else
            setVerticalHeaderItem(row - fisse_r_, new QTableWidgetItem(t));
    } else {
        // A cell shown for the first time has no item yet, so one is created with the text.
        auto* it = item(row - fisse_r_, col - fisse_c_);
        if (!it) {
            it = new QTableWidgetItem(t);
            setItem(row - fisse_r_, col - fisse_c_, it);
        }
        it->setText(t);
        // The flags are set each time, so a change of goEditing reaches every cell when Options
        // rebuilds.
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (opzioni_ & goEditing)
            f |= Qt::ItemIsEditable;
        it->setFlags(f);
    }
    in_aggiornamento_ = false;
}

void TStringGrid::ricostruisci()
{
    in_aggiornamento_ = true;
    // The table leaves out the fixed row and column: a 5 by 5 grid with one of each is a 4 by 4
    // table.
    setColumnCount(colonne_ - fisse_c_);
    setRowCount(righe_ - fisse_r_);
    // A header shows only for a fixed row or column; with FixedRows 0, row 0 is an ordinary table
    // row.
    horizontalHeader()->setVisible(fisse_r_ == 1);
    verticalHeader()->setVisible(fisse_c_ == 1);
    in_aggiornamento_ = false;
    // Every shown cell is pushed again from the store, because rows and columns the table drops
    // lose their items. Texts beyond the counts stay stored and reappear when the counts grow.
    for (int r = 0; r < righe_; ++r)
        for (int c = 0; c < colonne_; ++c)
            mostra_cella(c, r);
    applica_larghezze();
}

void TStringGrid::applica_larghezze()
{
    // Widths are kept per grid column, so table column c - fisse_c_ takes the width of grid column
    // c.
    for (int c = fisse_c_; c < colonne_; ++c)
        setColumnWidth(c - fisse_c_, ColWidths(c));
    // The vertical header is grid column 0, so it takes that column's width.
    if (fisse_c_ == 1)
        verticalHeader()->setFixedWidth(ColWidths(0));
    // Every row, header rows included, gets the one default height, and the default section size
    // covers rows added later.
    verticalHeader()->setDefaultSectionSize(altezza_);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, altezza_);
    if (fisse_r_ == 1)
        horizontalHeader()->setFixedHeight(altezza_);
}

// Values below 1 become 1. A fixed column is dropped when it would leave no ordinary column:
// ColCount(1) with one fixed column sets FixedCols to 0.
void TStringGrid::ColCount(int n)
{
    if (n < 1)
        n = 1;
    if (n <= fisse_c_)
        fisse_c_ = n - 1;
    colonne_ = n;
    ricostruisci();
}

// Same as ColCount for rows: RowCount(1) with one fixed row sets FixedRows to 0.
void TStringGrid::RowCount(int n)
{
    if (n < 1)
        n = 1;
    if (n <= fisse_r_)
        fisse_r_ = n - 1;
    righe_ = n;
    ricostruisci();
}

void TStringGrid::FixedCols(int n)
{
    // Only 0 or 1, since each side has a single header to show it.
    if (n < 0 || n > 1)
        throw ErroreInterno("la griglia ha al più una colonna fissa");
    // At least one ordinary column must remain beside the fixed one.
    if (n >= colonne_)
        throw ErroreInterno("le colonne fisse devono essere meno delle colonne");
    fisse_c_ = n;
    ricostruisci();
}

void TStringGrid::FixedRows(int n)
{
    if (n < 0 || n > 1)
        throw ErroreInterno("la griglia ha al più una riga fissa");
    // At least one ordinary row must remain beside the fixed one.
    if (n >= righe_)
        throw ErroreInterno("le righe fisse devono essere meno delle righe");
    fisse_r_ = n;
    ricostruisci();
}

// A column with no width of its own takes the default: after DefaultColWidth(80), ColWidths(2) is
// 80 unless ColWidths(2, w) was called since.
int TStringGrid::ColWidths(int col) const
{
    const auto it = larghezze_.find(col);
    return it == larghezze_.end() ? larghezza_ : it->second;
}

void TStringGrid::ColWidths(int col, int larghezza)
{
    // Only negative columns are refused; a width set for a column not yet shown applies when the
    // column appears.
    if (col < 0)
        throw ErroreInterno("colonna " + std::to_string(col) + " fuori dalla griglia");
    larghezze_[col] = larghezza;
    applica_larghezze();
}

void TStringGrid::DefaultColWidth(int v)
{
    larghezza_ = v;
    // Clears the per-column widths so every column takes the new default.
    larghezze_.clear();
    applica_larghezze();
}

void TStringGrid::DefaultRowHeight(int v)
{
    altezza_ = v;
    applica_larghezze();
}

void TStringGrid::Options(unsigned o)
{
    opzioni_ = o;
    // With editing on, a double click, the edit key, any typed key or a click on a selected cell
    // opens the editor.
    setEditTriggers((o & goEditing) ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                    : QAbstractItemView::NoEditTriggers);
    setSelectionMode((o & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                         : QAbstractItemView::SingleSelection);
    // The table has one switch for lines in both directions, so either bit turns on all of them.
    setShowGrid((o & (goVertLine | goHorzLine)) != 0);
    // Rebuilding updates every item's editable flag to the new goEditing bit.
    ricostruisci();
}

// The corner over the row headers shows cell (0, 0).
bool TStringGrid::eventFilter(QObject* o, QEvent* e)
{
    // The corner is painted only when there are both a fixed row and a fixed column; otherwise the
    // button keeps its own painting. Returning true skips the button's default paint.
    if (o == angolo_ && e->type() == QEvent::Paint && fisse_r_ == 1 && fisse_c_ == 1) {
        QPainter p(angolo_);
        QStyleOptionHeader opt;
        opt.initFrom(angolo_);
        opt.rect = angolo_->rect();
        opt.text = qtesto(Cells(0, 0));
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Drawn as a lone header section, with the text shrunk to fit like the other headers.
        opt.position = QStyleOptionHeader::OnlyOneSection;
        usa_font_adattato(p, opt, angolo_->font(), opt.text, spazio_intestazione(*style(), opt, angolo_));
        style()->drawControl(QStyle::CE_Header, &opt, &p, angolo_);
        return true;
    }
    return TControllo<QTableWidget>::eventFilter(o, e);
}

// Delete and Backspace empty the selected cells (the current one when none is selected),
// outside an open cell editor, which takes its keys itself.
void TStringGrid::keyPressEvent(QKeyEvent* e)
{
    const bool cancella = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
    // The key goes to the table as usual when it is not a delete key, when editing is off, or
    // while an editor is open.
    if (!cancella || !(opzioni_ & goEditing) || state() == EditingState) {
        TControllo<QTableWidget>::keyPressEvent(e);
        return;
    }
    QModelIndexList scelte = selectionModel()->selectedIndexes();
    if (scelte.isEmpty() && currentIndex().isValid())
        scelte.append(currentIndex());
    // Table indexes are shifted by the fixed counts because Cells takes grid coordinates; going
    // through Cells also updates the shown item, under the flag that stops itemChanged from
    // echoing.
    for (const QModelIndex& i : scelte)
        Cells(i.column() + fisse_c_, i.row() + fisse_r_, "");
    // The key is consumed here, so the table's own key handling does not also act on it.
    e->accept();
}

} // namespace platform
