/*
 * Keeps a compressor-data window with two editable tables: thermal power in StringGrid1 and
 * absorbed power in StringGrid2. In each table, row headings are evaporating temperatures and
 * column headings are condensing temperatures. finestra_compressori creates the window on first
 * use. Its Qt parent owns it, or, with no parent, a file-local unique_ptr does, and cella_termica
 * and cella_assorbita read cells through it as numbers. Each activation runs inizia, which resizes
 * the window to the full screen, lays out the grids and buttons, and fills in the sample tables
 * only the first time. Moving the current cell in either grid copies StringGrid1's row headings
 * into StringGrid2.
 */
#include "fittaro/compressori.h"

#include "fittaro/compressori_file.h"
#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"

#include <QTableWidget>

#include <memory>

namespace compressori {

Tvettore_sistema coeff_calcolo;
Tvettore_sistema coeff_frigorifera;
Tvettore_sistema coeff_assorbita;

// Set by crea_griglia_input2 and cleared by libera_griglia_input2; while it is null,
// finestra_compressori makes a new window.
Tgriglia_input2* griglia_input2 = nullptr;

namespace {

// The window when nobody else owns it.
std::unique_ptr<Tgriglia_input2> senza_genitore;

// Corner captions of the two grids, written at construction and again by scrivi_campioni; pulisci
// leaves them in place.
constexpr const char* angolo_termica = "Pot termica";
constexpr const char* angolo_assorbita = "Pot assorbita";

platform::TFont font_verdana() {
    platform::TFont f;
    f.Name = "verdana";
    f.Size = 12;
    return f;
}

// The sample tables: two evaporating temperatures by five condensing temperatures.
const char* const campione_termica[2][5] = {{"10.6", "10.1", "9.43", "8.73", "7.96"},
                                            {"14.4", "13.8", "13.1", "12.2", "11.3"}};
// Row r - 1 of each sample table goes to grid row r, and column c - 1 goes to grid column c.
const char* const campione_assorbita[2][5] = {{"2.12", "2.37", "2.68", "3.06", "3.5"},
                                              {"2.07", "2.33", "2.64", "3.02", "3.45"}};
// Row headings for grid rows 1 and 2 in both tables.
const char* const campione_evaporatore[2] = {"6", "18"};

} // namespace

// Each grid gets one extra row and one extra column for the fixed headings, so the data cells run
// from 1 to righe_tabella and from 1 to colonne_tabella.
Tgriglia_input2::Tgriglia_input2(QWidget* parent)
    : platform::TForm(parent), StringGrid1(new platform::TStringGrid(this)),
      StringGrid2(new platform::TStringGrid(this)), BitBtn1(new platform::TBitBtn(this)),
      BitBtn2(new platform::TBitBtn(this)), BitBtn3(new platform::TBitBtn(this)),
      BitBtn4(new platform::TBitBtn(this)), BitBtn5(new platform::TBitBtn(this)),
      Label1(new platform::TLabel(this)), Label2(new platform::TLabel(this)),
      Label3(new platform::TLabel(this)), SpinEdit1(new platform::TSpinEdit(this)) {
    Font(font_verdana());
    for (platform::TStringGrid* g : {StringGrid1, StringGrid2}) {
        g->Font(font_verdana());
        g->Options(platform::goFixedVertLine | platform::goFixedHorzLine | platform::goVertLine |
                   platform::goHorzLine | platform::goRangeSelect | platform::goEditing);
        g->RowCount(righe_tabella + 1);
        g->ColCount(colonne_tabella + 1);
        g->FixedCols(1);
        g->FixedRows(1);
    }
    StringGrid1->Cells(0, 0, angolo_termica);
    StringGrid2->Cells(0, 0, angolo_assorbita);

    for (platform::TBitBtn* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        b->Font(font_verdana());
    for (platform::TLabel* l : {Label1, Label2, Label3})
        l->Font(font_verdana());
    SpinEdit1->Font(font_verdana());
    BitBtn1->Caption("&Calcola");
    BitBtn2->Caption("leggi il file");
    BitBtn3->Caption("scrivi il file");
    BitBtn4->Caption("Pulisci");
    BitBtn5->Caption("Uscita");
    BitBtn5->Kind(platform::TBitBtnKind::bkClose);
    Label3->Caption("grado");
    SpinEdit1->MinValue(2);
    SpinEdit1->MaxValue(4);
    SpinEdit1->Value(2);

    OnActivate = [this] { inizia(); };
    BitBtn1->OnClick = [this] { vai_fine(); };
    BitBtn2->OnClick = [this] { leggicompr(); };
    BitBtn3->OnClick = [this] { salvacompr(); };
    BitBtn4->OnClick = [this] { pulisci(); };
    for (platform::TStringGrid* g : {StringGrid1, StringGrid2})
        connect(g, &QTableWidget::currentCellChanged, this,
                [this](int riga, int colonna, int, int) {
                    if (riga >= 0 && colonna >= 0) // -1: the grid lost its current cell
                        ricopia();
                });
}

void Tgriglia_input2::inizia() {
    using platform::frazione;
    // Every size below is a fraction of the screen, so the layout follows the screen that
    // platform::Screen reports.
    const int W = platform::Screen.Width();
    const int H = platform::Screen.Height();

    Top(0);
    Left(0);
    Caption("immissione dati");
    Height(H);
    Width(W);
    WGEN::larghezza_grafico = static_cast<std::uint16_t>(Width());
    WGEN::altezza_grafico = static_cast<std::uint16_t>(Height());

    platform::TStringGrid* g1 = StringGrid1;
    g1->RowCount(righe_tabella + 1);
    g1->ColCount(colonne_tabella + 1);
    g1->FixedCols(1);
    g1->FixedRows(1);
    // W x 0.5 / ColCount truncated is the truncated half divided with truncation.
    g1->DefaultColWidth(frazione(W, 0.5) / g1->ColCount());
    // Row height is 40% of the screen height shared out over all rows, the heading row included.
    g1->DefaultRowHeight(frazione(H, 0.4) / g1->RowCount());
    // The grid's height allows one row more than RowCount, plus 5%.
    g1->SetBounds(2, 2, frazione(W, 0.55),
                  frazione(g1->DefaultRowHeight() * (g1->RowCount() + 1), 1.05));

    platform::TStringGrid* g2 = StringGrid2;
    g2->RowCount(g1->RowCount());
    g2->ColCount(g1->ColCount());
    g2->DefaultColWidth(g1->DefaultColWidth());
    g2->DefaultRowHeight(g1->DefaultRowHeight());
    g2->Font(g1->Font());
    g2->FixedCols(1);
    g2->FixedRows(1);
    // The second grid sits 5 pixels below the first and has the same size.
    g2->SetBounds(2, g1->Top() + g1->Height() + 5, g1->Width(), g1->Height());

    // The button column starts 5 pixels to the right of the first grid, and each button is a
    // quarter of the screen wide.
    const int sinistra = g1->Left() + g1->Width() + 5;
    BitBtn1->SetBounds(sinistra, 2, frazione(W, 0.25), frazione(H, 0.07));
    const int w = BitBtn1->Width();
    const int h = BitBtn1->Height();
    // Gives the y coordinate 5 pixels below a control, so each control stacks under the one before
    // it.
    const auto sotto = [](const auto* c) { return c->Top() + c->Height() + 5; };
    BitBtn2->SetBounds(sinistra, sotto(BitBtn1), w, h);
    BitBtn3->SetBounds(sinistra, sotto(BitBtn2), w, h);
    BitBtn4->SetBounds(sinistra, sotto(BitBtn3), w, h);
    Label3->SetBounds(sinistra, sotto(BitBtn4), frazione(w, 0.25), h);
    Label3->Caption("grado");
    SpinEdit1->SetBounds(Label3->Left() + Label3->Width() + 5, Label3->Top(), frazione(w, 0.25), h);
    // Both labels are ten button widths wide.
    Label1->SetBounds(sinistra, sotto(SpinEdit1), w * 10, h);
    Label1->Caption("la prima riga=temperature condensatore");
    Label2->SetBounds(sinistra, sotto(Label1), w * 10, h);
    Label2->Caption("prima colonna=temperatura evaporatore");
    BitBtn5->SetBounds(sinistra, sotto(Label2), w, h);
    BitBtn5->Caption("Uscita");

    // Written once: later activations (one follows every report window of "&Calcola")
    // keep what the tables hold.
    if (!campioni_scritti_) {
        scrivi_campioni();
        campioni_scritti_ = true;
    }
}

void Tgriglia_input2::scrivi_campioni() {
    StringGrid1->Cells(0, 0, angolo_termica);
    StringGrid2->Cells(0, 0, angolo_assorbita);
    for (platform::TStringGrid* g : {StringGrid1, StringGrid2}) {
        for (int c = 1; c <= colonne_tabella; ++c)
            g->Cells(c, 0, platform::intero(30 + 5 * (c - 1), 2));
        for (int r = 1; r <= 2; ++r)
            g->Cells(0, r, campione_evaporatore[r - 1]);
    }
    for (int r = 1; r <= 2; ++r) {
        // Each row reads one sample per column, so the sample tables supply values for up to five
        // columns.
        for (int c = 1; c <= colonne_tabella; ++c) {
            StringGrid1->Cells(c, r, campione_termica[r - 1][c - 1]);
            StringGrid2->Cells(c, r, campione_assorbita[r - 1][c - 1]);
        }
    }
}

// Empties every cell, headings included, except the corner (0,0).
void Tgriglia_input2::pulisci() {
    for (platform::TStringGrid* g : {StringGrid1, StringGrid2})
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                if (r != 0 || c != 0)
                    g->Cells(c, r, "");
}

// Copies column 0 of rows 1 onwards, so the absorbed-power table always shows the same evaporating
// temperatures as the thermal one.
void Tgriglia_input2::ricopia() {
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid2->Cells(0, r, StringGrid1->Cells(0, r));
}

void Tgriglia_input2::leggicompr() {
    OpenDialog1.Title = "legge i dati dal disco";
    OpenDialog1.Filter = "dati (*.cpr)|*.cpr";
    if (!OpenDialog1.Execute())
        return;
    leggicpr(OpenDialog1.FileName);
}

void Tgriglia_input2::salvacompr() {
    SaveDialog1.Filter = "dati (*.cpr)|*.cpr";
    SaveDialog1.Title = "scrive  i dati su disco";
    if (!SaveDialog1.Execute())
        return;
    // A name such as "dati.CPR" ends in upper case, so it becomes "dati.CPR.cpr".
    std::string nome = SaveDialog1.FileName;
    // The extension counts only as typed in lower case.
    if (nome.size() < 4 || nome.compare(nome.size() - 4, 4, ".cpr") != 0)
        nome += ".cpr";
    // The number of points written comes from the regression data set, not from these grids.
    scrivicpr(nome, REGR_pas::dati_regressione.npunti);
}

// Any earlier parentless window is destroyed first. A window created with a parent belongs to that
// parent, and this code never deletes it.
Tgriglia_input2& crea_griglia_input2(QWidget* parent) {
    libera_griglia_input2();
    if (parent) {
        griglia_input2 = new Tgriglia_input2(parent); // owned by its parent
    } else {
        senza_genitore = std::make_unique<Tgriglia_input2>();
        griglia_input2 = senza_genitore.get();
    }
    return *griglia_input2;
}

// Destroys only a parentless window; a window owned by a parent stays with its parent, and only
// the pointer is cleared.
void libera_griglia_input2() {
    senza_genitore.reset();
    griglia_input2 = nullptr;
}

// If no window exists, one is created without a parent.
Tgriglia_input2& finestra_compressori() {
    if (!griglia_input2)
        crea_griglia_input2();
    return *griglia_input2;
}

// The arguments come row first, but Cells takes the column first, so the call swaps them.
double cella_termica(std::uint16_t riga, std::uint16_t colonna) {
    return immissione_dati::valore_cella(finestra_compressori().StringGrid1->Cells(colonna, riga));
}

double cella_assorbita(std::uint16_t riga, std::uint16_t colonna) {
    return immissione_dati::valore_cella(finestra_compressori().StringGrid2->Cells(colonna, riga));
}

} // namespace compressori
