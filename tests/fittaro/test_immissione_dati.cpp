#include "fittaro/immissione_dati.h"

#include "fittaro/dati_regressione.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/python_sistema.h"
#include "tests/support/scatole.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QImage>
#include <QPoint>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using immissione_dati::griglia_input;
using platform::Risposte;
using platform::TipoFinestra;
using supporto::scatole;

namespace {

std::string fixture(const std::string& nome) { return std::string(FIXTURES_DIR) + "/punti/" + nome; }

platform::TStringGrid& griglia() { return *griglia_input->StringGrid1; }

class Immissione : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        finestre::applicazione();
        immissione_dati::crea_griglia_input();
    }
    static void TearDownTestSuite()
    {
        immissione_dati::libera_griglia_input();
        platform::ImpostaSchermo(0, 0);
    }

    void SetUp() override
    {
        Risposte::azzera();
        platform::ImpostaSchermo(1024, 768);
        REGR_pas::valori_x.riempi(0);
        REGR_pas::valori_y.riempi(0);
        REGR_pas::valori_z.riempi(0);
        REGR_pas::tipo_corrente = 3;
        for (int r = 1; r <= 200; ++r)
            for (int c = 1; c <= 3; ++c)
                griglia().Cells(c, r, "");
    }
};

// ---- the grid as a store ----

TEST_F(Immissione, GrigliaEsisteSenzaMostrareLaFinestraEZNascostaRestaLetta)
{
    ASSERT_FALSE(griglia_input->isVisible());
    griglia().Cells(1, 1, "1");
    griglia().Cells(2, 1, "2");
    griglia().Cells(3, 1, "3,5");
    griglia().Cells(3, 200, "9");

    REGR_pas::tipo_corrente = 7;
    griglia_input->inizia();
    EXPECT_EQ(griglia().ColCount(), 4);
    EXPECT_EQ(griglia().Cells(3, 0), "Z");

    REGR_pas::tipo_corrente = 3;
    griglia_input->inizia();
    EXPECT_EQ(griglia().ColCount(), 3);
    EXPECT_EQ(griglia().Cells(3, 0), "");
    // Hidden, the Z texts stay and are still read.
    EXPECT_EQ(griglia().Cells(3, 1), "3,5");
    EXPECT_EQ(griglia().Cells(3, 200), "9");
    griglia_input->vai_fine();
    EXPECT_EQ(REGR_pas::valori_z[1], 3.5);
}

TEST_F(Immissione, IntestazioniENumeriDiRiga)
{
    griglia_input->inizia();
    EXPECT_EQ(griglia().RowCount(), 201);
    EXPECT_EQ(griglia().FixedCols(), 1);
    EXPECT_EQ(griglia().FixedRows(), 1);
    EXPECT_EQ(griglia().Cells(0, 0), "punto");
    EXPECT_EQ(griglia().Cells(1, 0), "X");
    EXPECT_EQ(griglia().Cells(2, 0), "Y");
    EXPECT_EQ(griglia().Cells(0, 1), "  1");
    EXPECT_EQ(griglia().Cells(0, 42), " 42");
    EXPECT_EQ(griglia().Cells(0, 200), "200");
}

// Dark pixels in the Z cell of row 1 (the third data column), as the grid is drawn.
int scuri_nella_cella_z1()
{
    griglia_input->Show();
    finestre::aspetta_eventi();
    const QImage img = finestre::immagine(griglia());
    griglia_input->Hide();
    const int x0 = griglia().verticalHeader()->width() + 2 * 100 + 5;
    const int y0 = griglia().horizontalHeader()->height() + 2;
    int n = 0;
    for (int x = x0; x < x0 + 80 && x < img.width(); ++x)
        for (int y = y0; y < y0 + 18 && y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 80)
                ++n;
    return n;
}

TEST_F(Immissione, LaColonnaZSiVedeSoloPerLaSuperficie)
{
    griglia().Cells(3, 1, "5");
    REGR_pas::tipo_corrente = 7;
    griglia_input->inizia();
    EXPECT_GT(scuri_nella_cella_z1(), 0);
    REGR_pas::tipo_corrente = 3;
    griglia_input->inizia();
    EXPECT_EQ(scuri_nella_cella_z1(), 0);
    EXPECT_EQ(griglia().Cells(3, 1), "5");
}

// X, Y and Z stand whole in the grid without scrolling sideways, on a 1024 x 768 screen too,
// each 100 pixels wide as the form has them.
TEST_F(Immissione, XYZInteriSenzaScorrereDiLato)
{
    REGR_pas::tipo_corrente = 7;
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, "  -123.45678");
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(w);
        platform::ImpostaSchermo(w, h);
        griglia_input->inizia();
        griglia_input->Show();
        finestre::aspetta_eventi();
        platform::TStringGrid& g = griglia();
        EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
        EXPECT_EQ(g.columnWidth(2), 100);
        EXPECT_LE(g.columnViewportPosition(2) + g.columnWidth(2), g.viewport()->width());
        // The header "punto" and the widest Z text drawn whole in their columns.
        const QFontMetrics fm(g.font());
        EXPECT_LE(fm.horizontalAdvance("punto"), g.verticalHeader()->width());
        EXPECT_LT(fm.horizontalAdvance("-123.45678"), g.columnWidth(2));
        griglia_input->Hide();
    }
    REGR_pas::tipo_corrente = 3;
}

// ---- layout ----

struct Posto {
    const char* nome;
    int left, top, width, height;
};

void controlla_posti(const std::vector<Posto>& attesi)
{
    auto& g = *griglia_input;
    for (const auto& p : attesi) {
        const std::string n = p.nome;
        QWidget* w = n == "StringGrid1" ? static_cast<QWidget*>(g.StringGrid1)
                     : n == "Label1"    ? static_cast<QWidget*>(g.Label1)
                     : n == "BitBtn1"   ? static_cast<QWidget*>(g.BitBtn1)
                     : n == "BitBtn2"   ? static_cast<QWidget*>(g.BitBtn2)
                     : n == "Label2"    ? static_cast<QWidget*>(g.Label2)
                     : n == "Label3"    ? static_cast<QWidget*>(g.Label3)
                                        : static_cast<QWidget*>(g.SpinEdit1);
        EXPECT_EQ(w->x(), p.left) << n;
        EXPECT_EQ(w->y(), p.top) << n;
        EXPECT_EQ(w->width(), p.width) << n;
        EXPECT_EQ(w->height(), p.height) << n;
    }
}

TEST_F(Immissione, DisposizioneSuSchermo1024x768)
{
    griglia_input->inizia();
    EXPECT_EQ(griglia_input->Left(), 0);
    EXPECT_EQ(griglia_input->Top(), 0);
    EXPECT_EQ(griglia_input->Width(), 1024);
    EXPECT_EQ(griglia_input->Height(), 768);
    EXPECT_EQ(griglia_input->Caption(), "immissione dati");
    EXPECT_EQ(WGEN::larghezza_grafico, 1024);
    EXPECT_EQ(WGEN::altezza_grafico, 768);
    controlla_posti({
        {"StringGrid1", 2, 2, 409, 652},
        {"Label1", 416, 2, 512, 652},
        {"BitBtn1", 416, 601, 256, 53},
        {"BitBtn2", 416, 55, 563, 53},
        {"Label2", 416, 113, 563, 53},
        {"Label3", 416, 319, 358, 53},
        {"SpinEdit1", 416, 377, 51, 53},
    });
    EXPECT_EQ(griglia_input->Label1->Caption(), "la prima coppia o terna con valore zero =fine dei dati");
    EXPECT_EQ(griglia_input->BitBtn1->Caption(), "&USCITA");
    EXPECT_EQ(griglia_input->BitBtn2->Caption(),
              "lettura punti da file txt oppure csv oppure direttamente da Excel");
    EXPECT_EQ(griglia_input->Label2->Caption(),
              "per file csv oppure txt il separatore =spazio oppure  punto e virgola");
    EXPECT_EQ(griglia_input->Label3->Caption(), "riga di inizio dei dati del file EXCEL");
    EXPECT_EQ(griglia_input->Label2->Font().Size, 14);
}

TEST_F(Immissione, DisposizioneSuSchermo1440x900ConProdottiInteri)
{
    platform::ImpostaSchermo(1440, 900);
    griglia_input->inizia();
    // 1440 x 0.35 is 504 and 1440 x 0.55 is 792, not one less.
    controlla_posti({
        {"StringGrid1", 2, 2, 576, 765},
        {"Label1", 583, 2, 720, 765},
        {"BitBtn1", 583, 704, 360, 63},
        {"BitBtn2", 583, 65, 792, 63},
        {"Label2", 583, 133, 792, 63},
        {"Label3", 583, 412, 504, 63},
        {"SpinEdit1", 583, 480, 72, 63},
    });
}

// The window's font, MS Sans Serif, drawn in the installed font of its widths: every text is
// whole on a 1024 x 768 and on a 1280 x 1024 screen (the button's caption and the separator
// line were cut in DejaVu Sans at 1024 x 768), and the spin edit shows the highest start row.
TEST_F(Immissione, TestiInteriSuSchermo1024x768E1280x1024)
{
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(w);
        platform::ImpostaSchermo(w, h);
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            for (const platform::TLabel* l :
                 {griglia_input->Label1, griglia_input->Label2, griglia_input->Label3})
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
                    << l->text().toStdString();
            const platform::TBitBtn* b = griglia_input->BitBtn2;
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8, b->width());
            griglia_input->SpinEdit1->Value(immissione_dati::riga_inizio_massima);
            finestre::aspetta_eventi();
            QLineEdit* campo = griglia_input->SpinEdit1->findChild<QLineEdit*>();
            ASSERT_NE(campo, nullptr);
            EXPECT_EQ(campo->text(), "464");
            // What the field shows: three whole digits, none touching either edge, also in the
            // 51 pixels the spin edit has at 1024 x 768.
            const QImage im = campo->grab().toImage();
            std::vector<int> colonne;
            for (int x = 0; x < im.width(); ++x)
                for (int y = 0; y < im.height(); ++y)
                    if (qGray(im.pixel(x, y)) < 100) {
                        colonne.push_back(x);
                        break;
                    }
            ASSERT_FALSE(colonne.empty());
            EXPECT_GT(colonne.front(), 0);
            EXPECT_LT(colonne.back(), im.width() - 1);
            int cifre = 1;
            for (std::size_t i = 1; i < colonne.size(); ++i)
                cifre += colonne[i] > colonne[i - 1] + 1;
            EXPECT_EQ(cifre, 3);
            griglia_input->Close();
        });
        griglia_input->ShowModal();
    }
}

TEST_F(Immissione, IPulsantiRicevonoIClicSottoLaScritta)
{
    griglia_input->inizia();
    // Label1 covers the area of both buttons; a click there must reach the button.
    for (QWidget* b : {static_cast<QWidget*>(griglia_input->BitBtn1), static_cast<QWidget*>(griglia_input->BitBtn2)}) {
        const QPoint centro = b->geometry().center();
        EXPECT_EQ(griglia_input->childAt(centro), b);
    }
}

// The start row is 2 at the window's first showing and keeps the user's value at the next.
TEST_F(Immissione, OgniApertura_RigaDiInizioRestaEUscitaCopiaEChiude)
{
    immissione_dati::crea_griglia_input();
    REGR_pas::tipo_corrente = 7;
    int colonne_viste = 0;
    int riga_inizio = 0;
    finestre::alla_prossima_modale([&](QWidget&) {
        colonne_viste = griglia().ColCount();
        riga_inizio = griglia_input->SpinEdit1->Value();
        griglia_input->SpinEdit1->Value(16);
        griglia().Cells(1, 1, "4");
        griglia().Cells(2, 1, "5");
        griglia_input->BitBtn1->Click();
    });
    griglia_input->ShowModal();
    EXPECT_FALSE(griglia_input->isVisible());
    EXPECT_EQ(colonne_viste, 4);
    EXPECT_EQ(riga_inizio, 2);
    EXPECT_EQ(REGR_pas::valori_x[1], 4.0);
    EXPECT_EQ(REGR_pas::valori_y[1], 5.0);

    finestre::alla_prossima_modale([&](QWidget&) { riga_inizio = griglia_input->SpinEdit1->Value(); });
    griglia_input->ShowModal();
    EXPECT_EQ(riga_inizio, 16);
}

// A workbook as kurvex writes one: headings and coefficients above, points from row 16.
std::string cartella_con_punti(const std::string& nome, double primo_x)
{
    const char* const script = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws["A2"] = "grado/termine"
for k in range(3, 14):
    ws.cell(row=k, column=2, value=0.5 * k)
ws["A15"] = "x"
ws["B15"] = "y misurato"
for i in range(5):
    ws.cell(row=16 + i, column=1, value=float(sys.argv[2]) + i)
    ws.cell(row=16 + i, column=2, value=2.5 * i + 1)
wb.save(sys.argv[1])
)";
    const std::string percorso = QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString();
    const auto r = supporto::esegui_python(script, {percorso, std::to_string(primo_x)});
    EXPECT_EQ(r.codice, 0) << r.errori;
    return percorso;
}

// The start row the user set survives the file dialog, which takes the window's activation
// and gives it back, whether the dialog is cancelled or a workbook is read; the next read
// takes rows from it again.
TEST_F(Immissione, LaRigaDiInizioRestaDopoIlDialogo)
{
    const std::string prima = cartella_con_punti("inizio_16_a.xlsx", 10);
    const std::string seconda = cartella_con_punti("inizio_16_b.xlsx", 70);
    Risposte::osserva([](const platform::FinestraMostrata& f) {
        if (f.tipo != TipoFinestra::Apri)
            return;
        QWidget dialogo;
        dialogo.show();
        dialogo.activateWindow();
        finestre::aspetta_eventi();
        dialogo.close();
        griglia_input->activateWindow();
        finestre::aspetta_eventi();
    });
    // Cancelled, then the two workbooks.
    const std::vector<std::optional<std::string>> passi = {std::nullopt, prima, seconda};
    std::vector<int> righe_viste;
    std::vector<std::string> x_visti;
    bool riattivata = true;
    finestre::alla_prossima_modale([&](QWidget&) {
        griglia_input->SpinEdit1->Value(16);
        griglia().Cells(1, 1, "vecchio");
        for (const auto& file : passi) {
            griglia_input->Caption("prima del dialogo");
            Risposte::file(file);
            griglia_input->BitBtn2->Click();
            finestre::aspetta_eventi();
            riattivata = riattivata && griglia_input->Caption() == "immissione dati";
            righe_viste.push_back(griglia_input->SpinEdit1->Value());
            x_visti.push_back(griglia().Cells(1, 1));
        }
        griglia_input->Close();
    });
    griglia_input->ShowModal();
    Risposte::osserva({});
    EXPECT_TRUE(riattivata); // the window's activation ran again after each dialog
    EXPECT_EQ(righe_viste, (std::vector<int>{16, 16, 16}));
    EXPECT_EQ(x_visti, (std::vector<std::string>{"vecchio", "10", "70"}));
    EXPECT_EQ(griglia().Cells(2, 5), "11");
    EXPECT_EQ(griglia().Cells(1, 6), "");
}

// ---- "&USCITA" ----

TEST_F(Immissione, UscitaLeggeINumeriDigitatiELasciaLeRigheSenzaX)
{
    struct Caso {
        int riga;
        const char *x, *y, *z;
        double ax, ay, az;
    };
    const std::vector<Caso> casi = {
        {1, "12,5", " 3 ", "", 12.5, 3, 0},  // comma as decimal point, blanks around
        {2, "1.5 ", "-2,25", "1e2", 1.5, -2.25, 100},
        {3, "abc", "7", "x", 0, 7, 0},       // a cell that does not convert gives 0
        {4, "  ", "8", "", 0, 8, 0},          // blanks are not an empty cell
    };
    for (const auto& c : casi) {
        griglia().Cells(1, c.riga, c.x);
        griglia().Cells(2, c.riga, c.y);
        griglia().Cells(3, c.riga, c.z);
    }
    // Row 5: no X, so its arrays keep what they held.
    griglia().Cells(2, 5, "6");
    REGR_pas::valori_x[5] = 11;
    REGR_pas::valori_y[5] = 22;
    REGR_pas::valori_z[5] = 33;

    griglia_input->vai_fine();
    for (const auto& c : casi) {
        EXPECT_EQ(REGR_pas::valori_x[c.riga], c.ax) << c.riga;
        EXPECT_EQ(REGR_pas::valori_y[c.riga], c.ay) << c.riga;
        EXPECT_EQ(REGR_pas::valori_z[c.riga], c.az) << c.riga;
    }
    EXPECT_EQ(REGR_pas::valori_x[5], 11);
    EXPECT_EQ(REGR_pas::valori_y[5], 22);
    EXPECT_EQ(REGR_pas::valori_z[5], 33);
}

TEST(ValoreCella, NumeriDigitati)
{
    struct Caso {
        const char* testo;
        double atteso;
    };
    const std::vector<Caso> casi = {
        {"12,5", 12.5}, {"1.5 ", 1.5}, {"  -3 ", -3}, {"", 0}, {"1,5,5", 0}, {"12a", 0}, {"2E-3", 0.002},
    };
    for (const auto& c : casi)
        EXPECT_EQ(immissione_dati::valore_cella(c.testo), c.atteso) << '"' << c.testo << '"';
    // Only the first 130 characters count.
    EXPECT_EQ(immissione_dati::valore_cella(std::string(130, ' ') + "5"), 0);
    EXPECT_EQ(immissione_dati::valore_cella(std::string(129, ' ') + "5"), 5);
}

TEST(Separatore, PuntoEVirgolaSpazioETabulazione)
{
    for (char c : {';', ' ', '\t'})
        EXPECT_TRUE(immissione_dati::separatore(c)) << c;
    for (char c : {',', '.', 'x', '0'})
        EXPECT_FALSE(immissione_dati::separatore(c)) << c;
}

// ---- the text/CSV reader ----

struct Cella {
    int col, row;
    const char* testo;
};
struct Valore {
    int col, indice;
    double v;
};

double valore(int col, int i)
{
    return col == 1 ? REGR_pas::valori_x[i] : col == 2 ? REGR_pas::valori_y[i] : REGR_pas::valori_z[i];
}

TEST_F(Immissione, LetturaFileDiTesto)
{
    struct Caso {
        const char* file;
        std::vector<Cella> celle;
        std::vector<Valore> valori;
        const char* avviso = nullptr; // what the message at the load says, if one is given
    };
    const std::vector<Caso> casi = {
        {"virgole.csv", {{1, 1, "1.5"}, {2, 1, "2.5"}, {1, 2, "3"}, {2, 2, "4"}, {3, 1, ""}},
         {{1, 1, 1.5}, {2, 1, 2.5}, {1, 2, 3}, {2, 2, 4}}},
        {"spazi.txt", {{1, 1, "1"}, {2, 1, "2"}, {3, 1, "3"}}, {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}}},
        {"separatori.csv", {{1, 1, "7"}, {2, 1, "8"}, {3, 1, ""}}, {{1, 1, 7}, {2, 1, 8}, {3, 1, 0}}},
        {"quattro_campi.txt", {{3, 1, "4"}}, {{1, 1, 1}, {2, 1, 2}, {3, 1, 4}}},
        // Fields read as typed numbers; one that does not convert gives 0, its text goes to the
        // grid, and the load names its line.
        {"testi_misti.txt", {{1, 1, "abc"}, {2, 1, "-2.5"}, {3, 1, "1e3"}, {1, 2, "12.5"}, {2, 2, "7"}},
         {{1, 1, 0}, {2, 1, -2.5}, {3, 1, 1000}, {1, 2, 12.5}, {2, 2, 7}},
         "la riga 1 non si legge come un punto (\"abc;-2,5;1e3\")"},
    };
    for (const auto& c : casi) {
        SetUp();
        REGR_pas::valori_x[1] = 99; // overwritten by every file
        immissione_dati::leggifiletesto(fixture(c.file), 1, 200);
        for (const auto& e : c.celle)
            EXPECT_EQ(griglia().Cells(e.col, e.row), e.testo) << c.file << " (" << e.col << "," << e.row << ")";
        for (const auto& v : c.valori)
            EXPECT_EQ(valore(v.col, v.indice), v.v) << c.file << " col " << v.col << " punto " << v.indice;
        const auto m = scatole();
        if (c.avviso) {
            ASSERT_EQ(m.size(), 1u) << c.file;
            EXPECT_NE(m[0].find(c.avviso), std::string::npos) << m[0];
        } else {
            EXPECT_TRUE(m.empty()) << c.file;
        }
    }
}

// A file's points take the place of the grid's: a line is a whole point (a field it lacks
// is empty), and the rows after the file's last line are emptied, their points set to 0.
TEST_F(Immissione, IPuntiDelFileSostituisconoQuelliDellaGriglia)
{
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 3; ++c) {
            griglia().Cells(c, r, "vecchio");
            REGR_pas::valori_x[r] = REGR_pas::valori_y[r] = REGR_pas::valori_z[r] = 99;
        }
    immissione_dati::leggifiletesto(fixture("dieci.txt"), 1, 200);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(griglia().Cells(1, i), std::to_string(i));
        EXPECT_EQ(griglia().Cells(2, i), std::to_string(i * 10) + ".5");
        EXPECT_EQ(griglia().Cells(3, i), "") << i; // the file has no Z
        EXPECT_EQ(REGR_pas::valori_x[i], i);
        EXPECT_EQ(REGR_pas::valori_y[i], i * 10 + 0.5);
        EXPECT_EQ(REGR_pas::valori_z[i], 0);
    }
    for (int r = 11; r <= 16; ++r) {
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(griglia().Cells(c, r), "") << c << "," << r;
        EXPECT_EQ(REGR_pas::valori_x[r], 0);
        EXPECT_EQ(REGR_pas::valori_y[r], 0);
    }
}

TEST_F(Immissione, FinestraDiRighe_ArrayPerNumeroDiRigaGrigliaPerConteggio)
{
    immissione_dati::leggifiletesto(fixture("dieci.txt"), 3, 5);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(griglia().Cells(1, k), std::to_string(k + 2));
    EXPECT_EQ(griglia().Cells(1, 4), "");
    EXPECT_EQ(REGR_pas::valori_x[1], 0);
    EXPECT_EQ(REGR_pas::valori_x[3], 3);
    EXPECT_EQ(REGR_pas::valori_x[5], 5);
    EXPECT_EQ(REGR_pas::valori_x[6], 0);
}

TEST_F(Immissione, OltreLa200RigaNullaSiPerdeInSilenzio)
{
    const std::string nome = "molti.txt";
    {
        std::ofstream f(nome);
        for (int i = 1; i <= 205; ++i)
            f << i << ";" << i + 1000 << "\n";
    }
    griglia().Cells(1, 201, "fuori");
    immissione_dati::leggifiletesto(nome, 1, 200);
    EXPECT_EQ(REGR_pas::valori_x[200], 200);
    EXPECT_EQ(griglia().Cells(1, 200), "200");
    EXPECT_EQ(griglia().Cells(2, 200), "1200");
    EXPECT_EQ(griglia().Cells(1, 201), "fuori");
    const auto m = scatole();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("200"), std::string::npos) << m[0];

    // Blank lines past 200 lose nothing and say nothing.
    Risposte::azzera();
    {
        std::ofstream f(nome);
        for (int i = 1; i <= 200; ++i)
            f << i << "\n";
        f << "\n ; \n";
    }
    immissione_dati::leggifiletesto(nome, 1, 200);
    EXPECT_TRUE(scatole().empty());
}

// The layouts a spreadsheet or a logger writes: "," between fields where "." is the
// decimal mark, tabs, a heading line before the points. A line after the first point that
// still does not read is named with its number.
TEST_F(Immissione, LayoutComuniDeiFileCsv)
{
    struct Caso {
        const char* nome;
        const char* testo;
        std::vector<Cella> celle;
        const char* avviso; // of the message at the load; nullptr for none
    };
    const Caso casi[] = {
        {"virgola.csv",
         "1.5,3.25\n2.5,4\n",
         {{1, 1, "1.5"}, {2, 1, "3.25"}, {1, 2, "2.5"}, {2, 2, "4"}},
         nullptr},
        {"virgola_spazio.csv",
         "1.5, 3.25, 7\n",
         {{1, 1, "1.5"}, {2, 1, "3.25"}, {3, 1, "7"}},
         nullptr},
        {"interi.csv", "1,2\n3,4\n", {{1, 1, "1"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}}, nullptr},
        {"decimali.txt", "1,5 2,5\n", {{1, 1, "1.5"}, {2, 1, "2.5"}}, nullptr},
        {"tab.txt",
         "1.5\t2\t3\n4\t5\n",
         {{1, 1, "1.5"}, {2, 1, "2"}, {3, 1, "3"}, {1, 2, "4"}, {2, 2, "5"}},
         nullptr},
        {"tab_virgole.txt", "1,5\t2,5\n", {{1, 1, "1.5"}, {2, 1, "2.5"}}, nullptr},
        {"intestazione.csv",
         "portata;prevalenza\n\nm3/h;m\n10;32,5\n20;30\n",
         {{1, 1, "10"}, {2, 1, "32.5"}, {1, 2, "20"}, {2, 2, "30"}, {1, 3, ""}},
         nullptr},
        // A field in double quotes is one field, its "," the decimal mark; quoted headings
        // are headings.
        {"virgolette.csv",
         "\"Q\",\"H\"\n10,\"49,2\"\n\"20\",\"45\"\n",
         {{1, 1, "10"}, {2, 1, "49.2"}, {3, 1, ""}, {1, 2, "20"}, {2, 2, "45"}},
         nullptr},
        {"virgolette_pv.csv",
         "\"Q\";\"H\"\n\"10\";\"49,2\";\"1,5\"\n",
         {{1, 1, "10"}, {2, 1, "49.2"}, {3, 1, "1.5"}},
         nullptr},
        {"virgolette_spazi.txt",
         "\"Q m3/h\" \"H m\"\n\"1 000\" 2\n",
         {{1, 1, "1 000"}, {2, 1, "2"}},
         "la riga 2 non si legge come un punto (\"\"1 000\" 2\")"},
        {"riga_rotta.csv",
         "portata;prevalenza\n10;32\n20;3O\n30;28\n",
         {{1, 1, "10"}, {2, 2, "3O"}, {1, 3, "30"}},
         "la riga 3 non si legge come un punto (\"20;3O\")"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        {
            std::ofstream f(c.nome, std::ios::binary);
            f << c.testo;
        }
        Risposte::file(c.nome);
        griglia_input->BitBtn2->Click();
        for (const auto& e : c.celle)
            EXPECT_EQ(griglia().Cells(e.col, e.row), e.testo) << "(" << e.col << "," << e.row << ")";
        const auto m = scatole();
        if (c.avviso) {
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(m[0], "il file " + std::string(c.nome) + ": " + c.avviso);
        } else {
            EXPECT_TRUE(m.empty()) << m[0];
        }
    }
    // The points reach the arrays as the grid shows them.
    EXPECT_EQ(REGR_pas::valori_x[2], 20);
    EXPECT_EQ(REGR_pas::valori_y[1], 32);
}

// A data set saved by the main window is no point file, in the layout of the example files
// (199 points) or of this program's saves (200), blank lines after it or not: the grid says
// where it is read, and keeps its points.
TEST_F(Immissione, InsiemeDiDatiSalvatoNonFinisceNellaGriglia)
{
    const struct {
        const char* nome;
        int punti_nel_file; // lines of a block before its "x"
        const char* coda;
    } casi[] = {
        {"esempio.txt", 199, ""}, {"salvato.txt", 200, ""}, {"righe_vuote.txt", 200, "\r\n \r\n"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        {
            std::ofstream f(c.nome, std::ios::binary);
            f << "3\r\n2\r\n 5\r\n";
            for (int k = 1; k <= 10; ++k)
                f << "     0.00000000000\r\n";
            for (int blocco = 0; blocco < 3; ++blocco)
                for (int i = 1; i <= 300; ++i)
                    f << (i <= 5                  ? "     " + std::to_string(i) + ".00000000000"
                          : i <= c.punti_nel_file ? "     0.00000000000"
                                                  : "x")
                      << "\r\n";
            f << c.coda;
        }
        griglia().Cells(1, 1, "9");
        REGR_pas::valori_x[1] = 9;
        Risposte::file(c.nome);
        griglia_input->BitBtn2->Click();
        EXPECT_EQ(scatole(),
                  std::vector<std::string>{
                      "il file " + std::string(c.nome) +
                      " è un insieme di dati salvato: si legge con \"Leggi i dati dal disco\""});
        EXPECT_EQ(griglia().Cells(1, 1), "9");
        EXPECT_EQ(griglia().Cells(1, 2), "");
        EXPECT_EQ(REGR_pas::valori_x[1], 9);
    }
    // One line less and it is a point file like any other.
    {
        std::ofstream f("quasi.txt", std::ios::binary);
        f << "3\r\n2\r\n 5\r\n4 5\r\n";
    }
    Risposte::azzera();
    Risposte::file("quasi.txt");
    griglia_input->BitBtn2->Click();
    EXPECT_EQ(griglia().Cells(1, 4), "4");
}

// A file that yields no point changes nothing and says so: empty, blank lines, headings
// only, every field a text in quotes, or points only before the lines asked for.
TEST_F(Immissione, FileSenzaPuntiLasciaLaGriglia) {
    const struct {
        const char* nome;
        const char* testo;
        int prima = 1;
    } casi[] = {
        {"vuoto.csv", ""},
        {"bianche.txt", "\n  \n;;\n"},
        {"intestazioni.csv", "portata;prevalenza\nm3/h;m\n"},
        {"tra_virgolette.csv", "\"portata\";\"prevalenza\"\n\"m3/h\";\"m\"\n"},
        {"corto.csv", "1;2\n3;4\n", 11},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        {
            std::ofstream f(c.nome, std::ios::binary);
            f << c.testo;
        }
        for (int r = 1; r <= 7; ++r) {
            griglia().Cells(1, r, std::to_string(r));
            griglia().Cells(2, r, std::to_string(10 * r));
            REGR_pas::valori_x[r] = r;
            REGR_pas::valori_y[r] = 10 * r;
        }
        if (c.prima == 1) {
            Risposte::file(c.nome);
            griglia_input->BitBtn2->Click();
        } else {
            immissione_dati::leggifiletesto(c.nome, static_cast<std::int16_t>(c.prima), 16);
        }
        EXPECT_EQ(scatole(), std::vector<std::string>{"il file " + std::string(c.nome) +
                                                      " non contiene punti da leggere"});
        for (int r = 1; r <= 7; ++r) {
            EXPECT_EQ(griglia().Cells(1, r), std::to_string(r));
            EXPECT_EQ(griglia().Cells(2, r), std::to_string(10 * r));
            EXPECT_EQ(REGR_pas::valori_x[r], r);
            EXPECT_EQ(REGR_pas::valori_y[r], 10 * r);
        }
    }
}

// Files that never end, are sparse over 4 GiB or hold 20 MB of blank lines: the reading
// stops after 4 MiB, says so, and keeps the points read before.
TEST_F(Immissione, FileDiPuntiLettoFinoA4MiB)
{
    supporto::crea_sparso("sparso.csv", "1;2\n3;4\n", 4ull << 30);
    {
        std::ofstream f("a_capo.csv", std::ios::binary);
        f << "5;6\n" << std::string(20'000'000, '\n');
    }
    supporto::collega_a_mappa_pagine("senza_fine.csv");
    const struct {
        const char* nome;
        const char* x1;
    } casi[] = {{"sparso.csv", "1"}, {"a_capo.csv", "5"}, {"senza_fine.csv", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Risposte::file(c.nome);
        const supporto::Misura m = supporto::misura(c.nome, [] { griglia_input->BitBtn2->Click(); });
        EXPECT_LT(m.byte_letti, (4u << 20) + (128u << 10));
        EXPECT_LT(m.picco, 64u << 20);
        EXPECT_EQ(griglia().Cells(1, 1), c.x1);
        const auto msg = scatole();
        ASSERT_FALSE(msg.empty());
        EXPECT_EQ(msg.back(), "il file " + std::string(c.nome) + " supera 4 MiB: è stato letto solo fin lì");
    }
}

TEST_F(Immissione, FileMancante)
{
    griglia().Cells(1, 1, "5");
    const std::string nome = fixture("non_ce.csv");
    immissione_dati::leggifiletesto(nome, 1, 200);
    EXPECT_EQ(scatole(), (std::vector<std::string>{" IL FILE:" + nome + " NON ESISTE!"}));
    EXPECT_EQ(griglia().Cells(1, 1), "5");
    // A folder exists, but is no file.
    Risposte::azzera();
    immissione_dati::leggifiletesto(FIXTURES_DIR, 1, 200);
    EXPECT_EQ(scatole(), (std::vector<std::string>{std::string(" IL FILE:") + FIXTURES_DIR +
                                                   " NON E' UN FILE, MA UNA CARTELLA!"}));
    EXPECT_EQ(griglia().Cells(1, 1), "5");
}

// A FIFO that no one writes or a link to /dev/zero, named as a point file: refused at
// once with the runtime's message (the Excel reader with its own), the grid untouched.
TEST_F(Immissione, FileCheNonFinisconoRifiutatiSubito)
{
    const std::string dir = QDir::current().absoluteFilePath("speciali").toStdString();
    QDir().mkpath(QString::fromStdString(dir));
    const struct {
        std::string nome;
        bool fifo;
        std::string messaggio;
    } casi[] = {
        {dir + "/coda.csv", true, "File access denied."},
        {dir + "/zero.txt", false, "File access denied."},
        {dir + "/coda.xls", true, "\"" + dir + "/coda.xls\" non è un file regolare."},
        {dir + "/zero.xls", false, "\"" + dir + "/zero.xls\" non è un file regolare."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        griglia().Cells(1, 1, "5");
        REGR_pas::valori_x[1] = 5;
        if (c.fifo)
            supporto::crea_fifo(c.nome);
        else
            supporto::collega_a_zero(c.nome);
        Risposte::file(c.nome);
        const supporto::Misura m = supporto::misura(c.nome, [] { griglia_input->BitBtn2->Click(); });
        EXPECT_LT(m.byte_letti, supporto::poche_letture);
        EXPECT_EQ(scatole(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(griglia().Cells(1, 1), "5");
        EXPECT_EQ(griglia().Cells(1, 2), "");
        EXPECT_EQ(REGR_pas::valori_x[1], 5);
    }
}

// ---- choosing the file ----

TEST_F(Immissione, SceltaDelFilePerDesinenza)
{
    struct Caso {
        std::optional<std::string> nome;
        const char* x1;      // grid cell (1, 1) afterwards
        bool errore_excel; // the workbook reader refused the (missing) file
    };
    const std::vector<Caso> casi = {
        {fixture("DATI.CSV"), "2", false},
        {fixture("virgole.csv"), "1.5", false},
        {fixture("spazi.txt"), "1", false},
        {std::string("cartella/punti.xls"), "", true},
        {std::string("cartella/punti.XLSX"), "", true},
        {std::string("cartella/punti.dat"), "", false},
        {std::nullopt, "", false}, // cancelled
    };
    for (const auto& c : casi) {
        SetUp();
        Risposte::file(c.nome);
        griglia_input->BitBtn2->Click();
        const auto& mostrate = Risposte::mostrate();
        ASSERT_FALSE(mostrate.empty());
        EXPECT_EQ(mostrate[0].tipo, TipoFinestra::Apri);
        EXPECT_EQ(mostrate[0].titolo, "legge i punti dal disco");
        EXPECT_EQ(mostrate[0].filtro, "csv(*.csv)|*.csv|excel(*.xls *.xlsx)|*.xls;*.xlsx|testo(*.txt)|*.txt");
        EXPECT_EQ(griglia().Cells(1, 1), c.x1) << c.nome.value_or("(annullato)");
        const auto m = scatole();
        if (c.errore_excel) {
            ASSERT_EQ(m.size(), 1u);
            EXPECT_NE(m[0].find("punti."), std::string::npos) << m[0];
        } else {
            EXPECT_TRUE(m.empty()) << c.nome.value_or("(annullato)");
        }
    }
}

} // namespace
