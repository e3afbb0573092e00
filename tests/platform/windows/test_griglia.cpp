#include "platform/windows/griglia.h"

#include "platform/errors/errori.h"
#include "platform/windows/forms.h"

#include "tests/support/finestre.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

using platform::TStringGrid;

namespace {

class Griglia : public ::testing::Test {
protected:
    void SetUp() override { finestre::applicazione(); }
};

// The point grid as the regression program shapes it: 201 rows, one fixed, headers, row
// numbers, and 4 or 3 columns.
void prepara(TStringGrid& g, int colonne)
{
    g.RowCount(201);
    g.ColCount(colonne);
    g.FixedCols(1);
    g.FixedRows(1);
    g.Cells(0, 0, "punto");
    g.Cells(1, 0, "X");
    g.Cells(2, 0, "Y");
    g.Cells(3, 0, colonne == 4 ? "Z" : "");
    for (int r = 1; r <= 200; ++r)
        g.Cells(0, r, std::to_string(r));
}

std::string mostrata(TStringGrid& g, int col, int row)
{
    const auto* it = g.item(row - g.FixedRows(), col - g.FixedCols());
    return it ? it->text().toStdString() : std::string("<nessuna>");
}

void scrivi(QWidget& w, const QString& t)
{
    for (const QChar c : t) {
        QKeyEvent giu(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &giu);
    }
}

} // namespace

// The store exists before the window is ever shown, and a column the grid stops showing
// keeps its texts, which can still be read and written.
TEST_F(Griglia, HiddenColumnKeepsItsTextsWithTheWindowNeverShown)
{
    platform::TForm f;
    auto* g = new TStringGrid(&f);
    g->Cells(3, 200, "prima della forma"); // written before the grid has its shape
    prepara(*g, 4);
    for (int r = 1; r <= 200; ++r) {
        g->Cells(1, r, std::to_string(r) + ",5");
        g->Cells(3, r, "z" + std::to_string(r));
    }
    EXPECT_EQ(mostrata(*g, 3, 7), "z7");

    prepara(*g, 3); // another kind: the Z column is hidden
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->Cells(3, 7), "z7");
    EXPECT_EQ(g->Cells(3, 0), "");
    g->Cells(3, 8, "scritta nascosta");
    g->Cells(3, 9, ""); // emptied while hidden
    EXPECT_EQ(g->Cells(3, 8), "scritta nascosta");

    prepara(*g, 4); // shown again, with what was written meanwhile
    EXPECT_EQ(mostrata(*g, 3, 7), "z7");
    EXPECT_EQ(mostrata(*g, 3, 8), "scritta nascosta");
    EXPECT_EQ(mostrata(*g, 3, 9), "");
    EXPECT_EQ(mostrata(*g, 1, 200), "200,5");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text().toStdString(), "Z");
    EXPECT_EQ(g->verticalHeaderItem(199)->text().toStdString(), "200");
    EXPECT_FALSE(f.isVisible());

    // Rows beyond RowCount keep their texts too.
    g->RowCount(3);
    EXPECT_EQ(g->Cells(1, 200), "200,5");
    g->RowCount(201);
    EXPECT_EQ(mostrata(*g, 1, 200), "200,5");
}

TEST_F(Griglia, CellsOutsideTheGridAndShapeLimits)
{
    TStringGrid g;
    EXPECT_EQ(g.Cells(50, 900), "");
    EXPECT_THROW(g.Cells(-1, 0), platform::ErroreInterno);
    EXPECT_THROW(g.Cells(0, -1, "x"), platform::ErroreInterno);
    EXPECT_THROW(g.FixedCols(5), platform::ErroreInterno); // not fewer than the 5 columns
    EXPECT_THROW(g.FixedRows(2), platform::ErroreInterno);
    g.RowCount(1); // no room for a fixed row: it goes
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_FALSE(g.horizontalHeader()->isVisibleTo(&g));
    g.Cells(1, 0, "dato");
    EXPECT_EQ(mostrata(g, 1, 0), "dato");
}

TEST_F(Griglia, ColumnWidthsAndRowHeight)
{
    TStringGrid g;
    prepara(g, 4);
    g.DefaultColWidth(100);
    g.DefaultRowHeight(20);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.ColWidths(c), 100) << c;
    EXPECT_EQ(g.columnWidth(2), 100);
    EXPECT_EQ(g.verticalHeader()->width(), 100); // the fixed column
    EXPECT_EQ(g.rowHeight(150), 20);
    g.ColWidths(2, 40);
    EXPECT_EQ(g.columnWidth(1), 40);
    prepara(g, 3);
    prepara(g, 4);
    EXPECT_EQ(g.columnWidth(1), 40); // kept across a change of shape
    g.DefaultColWidth(90);            // resets every column
    EXPECT_EQ(g.columnWidth(1), 90);
}

// What the user types is in the cells while it is typed, before the editor closes, and
// stays there once it closes; without the editing option nothing can be typed.
TEST_F(Griglia, TypedTextsEndUpInTheCells)
{
    platform::TForm f;
    f.resize(600, 400);
    auto* g = new TStringGrid(&f);
    g->SetBounds(0, 0, 500, 380);
    prepara(*g, 3);
    g->Cells(1, 3, "vecchio");
    f.show();
    finestre::aspetta_eventi();

    const QModelIndex dove = g->model()->index(2, 0); // cell (1, 3)
    g->setCurrentIndex(dove);
    g->edit(dove);
    EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr); // no editing option: no editor

    g->Options(g->Options() | platform::goEditing);
    g->edit(dove);
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    scrivi(*editor, "12,5");
    EXPECT_EQ(g->Cells(1, 3), "12,5");

    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &invio);
    finestre::aspetta_eventi();
    EXPECT_EQ(g->Cells(1, 3), "12,5");
    EXPECT_EQ(mostrata(*g, 1, 3), "12,5");
    EXPECT_EQ(g->Cells(2, 3), "");
    f.close();
}

// The fixed row and column show their texts in the grid's font, as the cells do.
TEST_F(Griglia, HeadersTakeTheGridsFont)
{
    platform::TForm f;
    auto* g = new TStringGrid(&f);
    g->SetBounds(0, 0, 400, 200);
    platform::TFont font;
    font.Name = "Courier New";
    font.Size = 14;
    g->Font(font);
    g->Cells(1, 0, "30");
    g->Cells(0, 1, "6");
    f.Show();
    finestre::aspetta_eventi();
    for (const QHeaderView* h : {g->horizontalHeader(), g->verticalHeader()}) {
        EXPECT_EQ(h->font().family(), g->font().family());
        EXPECT_EQ(h->font().pointSize(), 14);
    }
}
