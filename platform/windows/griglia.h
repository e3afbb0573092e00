#pragma once
// A grid of texts addressed as Cells(column, row), both counted from 0, the fixed row and
// column included. The texts are a store of their own: they can be read and written with
// the grid never shown, outside ColCount and RowCount too, and a column or row that the
// grid stops showing keeps its texts. What the user types goes into the cells as it is
// typed. One fixed row and one fixed column at most; they show as headers.
#include "platform/windows/controlli.h"

#include <QTableWidget>

#include <map>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;

namespace platform {

inline constexpr unsigned goFixedVertLine = 1u << 0;
inline constexpr unsigned goFixedHorzLine = 1u << 1;
inline constexpr unsigned goVertLine = 1u << 2;
inline constexpr unsigned goHorzLine = 1u << 3;
inline constexpr unsigned goRangeSelect = 1u << 4;
inline constexpr unsigned goEditing = 1u << 5;

class TStringGrid : public TControllo<QTableWidget> {
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    const std::string& Cells(int col, int row) const; // valid until the cell changes
    void Cells(int col, int row, const std::string& t);

    int ColCount() const { return colonne_; }
    void ColCount(int n);
    int RowCount() const { return righe_; }
    void RowCount(int n);
    int FixedCols() const { return fisse_c_; }
    void FixedCols(int n);
    int FixedRows() const { return fisse_r_; }
    void FixedRows(int n);

    int ColWidths(int col) const;
    void ColWidths(int col, int larghezza);
    // Sets every column to the new width.
    int DefaultColWidth() const { return larghezza_; }
    void DefaultColWidth(int v);
    int DefaultRowHeight() const { return altezza_; }
    void DefaultRowHeight(int v);

    unsigned Options() const { return opzioni_; }
    void Options(unsigned o);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void font_cambiato() override;

private:
    friend class DelegatoGriglia;
    void ricostruisci();
    void mostra_cella(int col, int row);
    void applica_larghezze();
    void digitata(int riga_vista, int col_vista, const QString& t);
    static void controlla(int col, int row);

    std::string& cella(int col, int row); // grows the store as needed

    std::vector<std::vector<std::string>> celle_; // [row][col] -> text, empty when unset
    std::map<int, int> larghezze_;                      // widths set column by column
    int colonne_ = 5, righe_ = 5, fisse_c_ = 1, fisse_r_ = 1;
    int larghezza_ = 64, altezza_ = 24;
    unsigned opzioni_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool in_aggiornamento_ = false;
    QAbstractButton* angolo_ = nullptr;
};

} // namespace platform
