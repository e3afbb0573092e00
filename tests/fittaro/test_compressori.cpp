// The compressor tables window driven through its handlers: layout, sample tables, the
// two fits and their reports, refusals, and the workbook of the refrigerating capacity.
#include "fittaro/compressori.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/compressori_file.h"
#include "fittaro/lettore_excel.h"
#include "fittaro/vedo_testi.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "shared/matem2.h"
#include "tests/support/compressori_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/regressione.h"
#include "tests/support/scatole.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using compressori::griglia_input2;
using compressori::Tgriglia_input2;
using platform::Risposte;
using platform::TipoFinestra;
using Righe = std::vector<std::string>;
using supporto::messaggi;

namespace {

using supporto::campo_printf;
using supporto::coefficiente_printf;

// Right-justifies v in a field of w characters with "%*d", so intero(7, 5) gives "    7"; a wider
// number is never cut.
std::string intero(int v, int w) {
    char b[40];
    std::snprintf(b, sizeof b, "%*d", w, v);
    return b;
}
// The expected report line of term k: its number right-aligned in 5 columns, three blanks, then
// the coefficient as coefficiente_printf formats it with 16 and 12. For example term 3 begins "
// 3   ".
std::string riga_termine(int k, double c) {
    return intero(k, 5) + "   " + coefficiente_printf(c, 16, 12);
}

// Five condenser temperatures across the header row and nine evaporating temperatures down the
// first column fill the 9 x 5 body of a grid, so a full table holds 45 points, as in "Punti= 45".
const std::vector<double> condensatore = {30, 35, 40, 45, 50};
const std::vector<double> evaporatore = {-20, -15, -10, -5, 0, 5, 10, 15, 20};

// A surface with coefficients in the order of the fit's terms: 1, x, y, x², y², xy, x³,
// y³, xy², x²y, x⁴, y⁴, xy³, x²y², x³y. Multiples of 1e-4 at whole temperatures give
// values of at most four decimals, so a sound fit reproduces every one of them.
using Superficie = std::vector<double>;
// Sums c[k] * t[k] over only as many terms as c holds, so 6 coefficients give a degree-2 surface,
// 10 degree 3 and 15 degree 4. c must not hold more than 15. For example frigorifera_2 at x = 30,
// y = 0 gives 20 + 0.3*30 - 0.004*900 = 25.4.
double valore(const Superficie& c, double x, double y) {
    const double t[15] = {1,
                          x,
                          y,
                          x * x,
                          y * y,
                          x * y,
                          x * x * x,
                          y * y * y,
                          x * y * y,
                          x * x * y,
                          x * x * x * x,
                          y * y * y * y,
                          x * y * y * y,
                          x * x * y * y,
                          x * x * x * y};
    double s = 0;
    for (std::size_t k = 0; k < c.size(); ++k)
        s += c[k] * t[k];
    return s;
}
// One row per evaporating temperature, each holding the five values across the condenser
// temperatures: the row-major shape that scrivi_tabella receives next to the two header lists.
std::vector<std::vector<double>> corpo(const Superficie& c) {
    std::vector<std::vector<double>> v;
    for (double y : evaporatore) {
        v.emplace_back();
        for (double x : condensatore)
            v.back().push_back(valore(c, x, y));
    }
    return v;
}

// The 6, 10 and 15 coefficients match the term counts of degrees 2, 3 and 4. Capacity and absorbed
// power differ in every term, so swapping the two fits would show.
const Superficie frigorifera_2 = {20, 0.3, 0.5, -0.004, 0.002, -0.003};
const Superficie assorbita_2 = {1.5, 0.05, -0.02, 0.0004, 0.0001, 0.0002};
const Superficie frigorifera_3 = {20,     0.3,    0.5,     -0.004, 0.002,
                                  -0.003, 0.0001, -0.0002, 0.0003, -0.0001};
const Superficie assorbita_3 = {1.5,    0.05,   -0.02,  0.0004,  0.0001,
                                0.0002, 0.0001, 0.0001, -0.0001, 0.0002};
const Superficie frigorifera_4 = {20,     0.3,     0.5,    -0.004,  0.002,  -0.003, 0.0001, -0.0002,
                                  0.0003, -0.0001, 0.0001, -0.0001, 0.0001, 0.0002, -0.0001};
const Superficie assorbita_4 = {1.5,     0.05,   -0.02,  0.0004, 0.0001, 0.0002,  0.0001, 0.0001,
                                -0.0001, 0.0002, 0.0001, 0.0001, 0.0001, -0.0001, 0.0001};

using supporto::Rapporti;

// Fixture for the compressor window. Each test starts from the base fixture's window, and from a
// current folder without the default workbook.
class Compressori : public supporto::ProvaCompressori {
protected:
    void SetUp() override {
        supporto::ProvaCompressori::SetUp();
        // Removing the default workbook before each test means a workbook found there, or found
        // missing, comes from this test alone.
        QFile::remove(QDir::current().absoluteFilePath("compressore_OUTPUT.xls"));
    }

    // Forwards the window, the degree and the optional callback to calcola_compressori and returns
    // its reports. An empty callback is passed on as it is.
    Rapporti calcola(int grado, const std::function<void()>& prima_di_chiudere = {}) {
        return supporto::calcola_compressori(*w, grado, prima_di_chiudere);
    }
};

// ---- layout ----

TEST_F(Compressori, DisposizioneSuUnoSchermo1024x768) {
    // The window fills a 1024 x 768 screen from its top-left corner, and the graph size in WGEN
    // matches it.
    EXPECT_EQ(w->Caption(), "immissione dati");
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 0);
    EXPECT_EQ(w->Width(), 1024);
    EXPECT_EQ(w->Height(), 768);
    EXPECT_EQ(WGEN::larghezza_grafico, 1024);
    EXPECT_EQ(WGEN::altezza_grafico, 768);

    // One expected rectangle per control. The name is streamed with each failure so the failing
    // control is named.
    struct Posto {
        const char* nome;
        QWidget* controllo;
        int l, t, larghezza, altezza;
    };
    // Grids: columns 512 / 6 = 85, rows 307 / 10 = 30, height 30 x 1.05 x 11 = 346.5.
    const Posto posti[] = {
        {"StringGrid1", w->StringGrid1, 2, 2, 563, 346},
        {"StringGrid2", w->StringGrid2, 2, 353, 563, 346},
        {"BitBtn1", w->BitBtn1, 570, 2, 256, 53},
        {"BitBtn2", w->BitBtn2, 570, 60, 256, 53},
        {"BitBtn3", w->BitBtn3, 570, 118, 256, 53},
        {"BitBtn4", w->BitBtn4, 570, 176, 256, 53},
        {"Label3", w->Label3, 570, 234, 64, 53},
        {"SpinEdit1", w->SpinEdit1, 639, 234, 64, 53},
        {"Label1", w->Label1, 570, 292, 2560, 53},
        {"Label2", w->Label2, 570, 350, 2560, 53},
        {"BitBtn5", w->BitBtn5, 570, 408, 256, 53},
    };
    for (const Posto& p : posti)
        EXPECT_EQ(p.controllo->geometry(), QRect(p.l, p.t, p.larghezza, p.altezza)) << p.nome;

    // Both grids have one fixed row and one fixed column out of 10 x 6. That leaves the 9 x 5 body
    // the temperature lists fill.
    for (const platform::TStringGrid* g : {w->StringGrid1, w->StringGrid2}) {
        EXPECT_EQ(g->RowCount(), 10);
        EXPECT_EQ(g->ColCount(), 6);
        EXPECT_EQ(g->FixedRows(), 1);
        EXPECT_EQ(g->FixedCols(), 1);
        EXPECT_EQ(g->DefaultColWidth(), 85);
        EXPECT_EQ(g->DefaultRowHeight(), 30);
        EXPECT_EQ(g->Font().Name, "verdana");
        EXPECT_EQ(g->Font().Size, 12);
    }
    const std::pair<platform::TBitBtn*, const char*> pulsanti[] = {{w->BitBtn1, "&Calcola"},
                                                                   {w->BitBtn2, "leggi il file"},
                                                                   {w->BitBtn3, "scrivi il file"},
                                                                   {w->BitBtn4, "Pulisci"},
                                                                   {w->BitBtn5, "Uscita"}};
    for (const auto& [b, testo] : pulsanti)
        EXPECT_EQ(b->Caption(), testo);
    EXPECT_EQ(w->Label3->Caption(), "grado");
    EXPECT_EQ(w->Label1->Caption(), "la prima riga=temperature condensatore");
    EXPECT_EQ(w->Label2->Caption(), "prima colonna=temperatura evaporatore");
    // The degree can only be set from 2 to 4, and it starts at 2.
    EXPECT_EQ(w->SpinEdit1->MinValue(), 2);
    EXPECT_EQ(w->SpinEdit1->MaxValue(), 4);
    EXPECT_EQ(w->SpinEdit1->Value(), 2);
}

// Counts pixels darker than gray 90 inside r. It stops at the image's right and bottom edges, so a
// rectangle that runs past them counts only the part inside.
int scuri(const QImage& im, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < im.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < im.width(); ++x)
            n += qGray(im.pixel(x, y)) < 90;
    return n;
}

TEST_F(Compressori, FinestraDisegnata) {
    // The events are processed before the grab so the window is painted. The image is saved so a
    // failure can be looked at.
    w->Show();
    finestre::aspetta_eventi();
    const QImage im = finestre::immagine(*w);
    w->Hide();
    im.save("compressori.png");
    // A smaller capture would make the blank regions below pass trivially, so the test stops here
    // instead.
    ASSERT_GE(im.width(), 1000);
    ASSERT_GE(im.height(), 700);
    // The sample's first value in the first body cell of each grid (header 85 x 30).
    for (const platform::TStringGrid* g : {w->StringGrid1, w->StringGrid2}) {
        // Skips the 85 x 30 header cell plus a 3-pixel margin. The 80 x 24 rectangle lies inside
        // the first body cell.
        const QRect cella(g->x() + 85 + 3, g->y() + 30 + 3, 80, 24);
        EXPECT_GT(scuri(im, cella), 20) << g->y();
        // Row 3 onwards holds nothing.
        const QRect vuota(g->x() + 85 + 3, g->y() + 30 * 3 + 3, 400, 24 * 5);
        EXPECT_EQ(scuri(im, vuota), 0) << g->y();
    }
    // Captions on the buttons, nothing between the grids and the buttons.
    for (const platform::TBitBtn* b : {w->BitBtn1, w->BitBtn2, w->BitBtn3, w->BitBtn4, w->BitBtn5})
        EXPECT_GT(scuri(im, b->geometry().adjusted(4, 4, -4, -4)), 20) << b->Caption();
    // The strip from x 566 to 568 lies between the grids' right edge (2 + 563) and the buttons'
    // left edge at 570. Over 700 pixels of height it must stay blank.
    EXPECT_EQ(scuri(im, QRect(566, 2, 3, 700)), 0);
}

// ---- sample tables, Pulisci, ricopia ----

supporto::TestiTabella campione(const char* angolo, const std::vector<Righe>& corpo) {
    // A 10 x 6 table of texts. Row 0 holds the corner caption and the condenser temperatures. Rows
    // 1 and 2 hold the evaporating temperatures 6 and 18 with their five values. Rows 3 to 9 stay
    // empty.
    supporto::TestiTabella t(10, Righe(6));
    t[0] = {angolo, "30", "35", "40", "45", "50"};
    t[1][0] = "6";
    t[2][0] = "18";
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            t[r + 1][c + 1] = corpo[r][c];
    return t;
}

TEST_F(Compressori, CampioniScrittiSoloAllaPrimaAttivazione) {
    const auto termica = campione("Pot termica", {{"10.6", "10.1", "9.43", "8.73", "7.96"},
                                                  {"14.4", "13.8", "13.1", "12.2", "11.3"}});
    const auto assorbita = campione("Pot assorbita", {{"2.12", "2.37", "2.68", "3.06", "3.5"},
                                                      {"2.07", "2.33", "2.64", "3.02", "3.45"}});
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid1), termica);
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid2), assorbita);

    // A later activation lays the window out again and leaves the tables alone.
    w->StringGrid2->Cells(3, 1, "9,99");
    w->StringGrid1->Cells(0, 2, "");
    w->inizia();
    EXPECT_EQ(w->StringGrid2->Cells(3, 1), "9,99");
    EXPECT_EQ(w->StringGrid1->Cells(0, 2), "");

    // After Pulisci, the next activation does not bring back the samples: only the two corner
    // captions remain.
    w->pulisci();
    w->inizia();
    supporto::TestiTabella vuota(10, Righe(6));
    vuota[0][0] = "Pot termica";
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid1), vuota);
    vuota[0][0] = "Pot assorbita";
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid2), vuota);
}

TEST_F(Compressori, LaSelezioneRicopiaLeTemperatureDiEvaporazione) {
    // The first grid's header column is edited: row 3 is set and row 1 emptied. The second grid's
    // row 9 gets a value that must be overwritten.
    w->StringGrid1->Cells(0, 3, "-5");
    w->StringGrid1->Cells(0, 1, "");
    w->StringGrid2->Cells(0, 9, "99");
    // Selecting a cell of the second grid copies all nine evaporating temperatures from the first
    // grid, the emptied one included. The second grid's corner and its condenser row stay as they
    // were.
    w->StringGrid2->setCurrentCell(4, 2);
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(w->StringGrid2->Cells(0, r), w->StringGrid1->Cells(0, r)) << r;
    EXPECT_EQ(w->StringGrid2->Cells(0, 3), "-5");
    EXPECT_EQ(w->StringGrid2->Cells(0, 0), "Pot assorbita");
    EXPECT_EQ(w->StringGrid2->Cells(1, 0), "30");
}

TEST_F(Compressori, CelleLetteComeLaGrigliaDeiPunti) {
    // Comma and point decimals, surrounding blanks and an exponent are accepted. Empty,
    // non-numeric or trailing-garbage texts read as 0.
    const std::pair<const char*, double> casi[] = {
        {"10,6", 10.6}, {" 10.6 ", 10.6}, {"-7,25", -7.25}, {"1.5e1", 15},
        {"", 0},        {"abc", 0},       {"12,5x", 0}};
    for (const auto& [testo, atteso] : casi) {
        w->StringGrid1->Cells(2, 3, testo);
        w->StringGrid2->Cells(0, 4, testo);
        // Cells takes column then row, while cella_termica and cella_assorbita take row then
        // column. So Cells(2, 3) is read back as (3, 2).
        EXPECT_EQ(compressori::cella_termica(3, 2), atteso) << testo;
        EXPECT_EQ(compressori::cella_assorbita(4, 0), atteso) << testo;
    }
}

// ---- "&Calcola" ----

std::string riga_punto(int i, double x, double y, double z, const std::string& zint_err) {
    // The expected point row: index in 3 columns, five blanks, then X, Y and Z each from
    // campo_printf with 9 and 4. zint_err is appended as given, so callers pass Zint plus err%, or
    // blanks.
    return intero(i, 3) + "     " + campo_printf(x, 9, 4) + campo_printf(y, 9, 4) +
           campo_printf(z, 9, 4) + zint_err;
}

const std::string intestazione_punti = "...punto........X........Y........Z.....Zint.....err%";

TEST_F(Compressori, CampioneAlGrado2) {
    // The radio group starts at 2 so the test can show the fit moves it to 6.
    REGR_pas::Form2->RadioGroup1->ItemIndex(2);
    const Rapporti r = calcola(2);
    ASSERT_EQ(r.righe.size(), 2u);
    EXPECT_TRUE(r.altre.empty());
    const double termica[2][5] = {{10.6, 10.1, 9.43, 8.73, 7.96}, {14.4, 13.8, 13.1, 12.2, 11.3}};
    const double assorbita[2][5] = {{2.12, 2.37, 2.68, 3.06, 3.5}, {2.07, 2.33, 2.64, 3.02, 3.45}};
    for (int t = 0; t < 2; ++t) {
        const Righe& l = r.righe[static_cast<std::size_t>(t)];
        // 30 lines: title, point count, "termine", 15 term lines, the notice about y², the column
        // header and 10 points.
        ASSERT_EQ(l.size(), 30u) << t;
        EXPECT_EQ(l[0], t == 0 ? "compressori potenza frigorifera    POLINOMIO Z=F(x,y)  grado=  2"
                               : "compressori potenza assorbita    POLINOMIO Z=F(x,y)  grado=  2");
        EXPECT_EQ(l[1], "Punti= 10");
        EXPECT_EQ(l[2], "termine");
        const Tvettore_sistema& c =
            t == 0 ? compressori::coeff_frigorifera : compressori::coeff_assorbita;
        // All 15 slots are listed even at degree 2.
        for (int k = 1; k <= 15; ++k)
            EXPECT_EQ(l[2 + k], riga_termine(k, c[k])) << k;
        // Two evaporating temperatures leave y² out.
        EXPECT_EQ(l[18], "i punti non determinano il termine 5: posto a 0");
        EXPECT_EQ(l[19], intestazione_punti);
        for (int i = 1; i <= 10; ++i) {
            // Points run along each row: i = 7 is x = 35, y = 18, with z = 13.8 in the capacity
            // table. The same point sits in slot 7 of the shared arrays checked below.
            const double x = 30 + 5 * ((i - 1) % 5), y = i <= 5 ? 6 : 18;
            const auto* tabella = t == 0 ? &termica : &assorbita;
            const double z = (*tabella)[(i - 1) / 5][(i - 1) % 5];
            const double zint = matem2::valuta_superficie2(c, x, y);
            // Errors below 1 %: err% in scientific form with 2 digits, its field one wider
            // for the sign.
            char errore[16];
            std::snprintf(errore, sizeof errore, "%9.1E", (zint - z) * 100 / z);
            EXPECT_EQ(l[19 + i], riga_punto(i, x, y, z, campo_printf(zint, 9, 4) + errore))
                << t << " " << i;
        }
    }
    // The two tables are fitted apart; slots 7..15 of a degree-2 fit stay 0.
    EXPECT_NE(compressori::coeff_frigorifera[1], compressori::coeff_assorbita[1]);
    for (int k = 7; k <= 15; ++k)
        EXPECT_EQ(compressori::coeff_frigorifera[k], 0.0) << k;

    using REGR_pas::dati_regressione;
    EXPECT_EQ(dati_regressione.tipo, REGR_pas::tipo_superficie);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(dati_regressione.righe, 2);
    EXPECT_EQ(dati_regressione.colonne, 5);
    EXPECT_EQ(dati_regressione.npunti, 10);
    EXPECT_EQ(lettore_excel::punti_compressore, 10);
    // The fit leaves the main window's radio group on item 6, whatever it was set to before.
    EXPECT_EQ(REGR_pas::Form2->RadioGroup1->ItemIndex(), 6);
    EXPECT_EQ(REGR_pas::tipo_corrente, REGR_pas::tipo_superficie);
    EXPECT_EQ(REGR_pas::valori_z[7], 13.8);
    EXPECT_EQ(REGR_pas::valori_w[7], 2.33);
    EXPECT_EQ(REGR_pas::valori_y[7], 18);
    // With no ".cpr" read or written, the workbook goes to the current folder under its default
    // name. The message shows the full path.
    const std::string cartella = QDir::currentPath().toStdString() + "/compressore_OUTPUT.xls";
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio), Righe{"salvato il file EXCEL :" + cartella});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(cartella)));
}

TEST_F(Compressori, TabelleInteriAiGradi2_3_4) {
    struct Caso {
        int grado;
        // The references point to the file-scope surfaces, which outlive every case.
        const Superficie& frigorifera;
        const Superficie& assorbita;
    };
    const Caso casi[] = {{2, frigorifera_2, assorbita_2},
                         {3, frigorifera_3, assorbita_3},
                         {4, frigorifera_4, assorbita_4}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.grado);
        // The buffer is cleared before each degree. Otherwise the slots a lower degree does not
        // fit would keep the previous case's values, as the next test shows, and the expected 0
        // would fail.
        compressori::coeff_calcolo.riempi(0);
        supporto::scrivi_tabella(*w->StringGrid1, condensatore, evaporatore,
                                 corpo(caso.frigorifera));
        supporto::scrivi_tabella(*w->StringGrid2, condensatore, evaporatore, corpo(caso.assorbita));
        const Rapporti r = calcola(caso.grado);
        ASSERT_EQ(r.righe.size(), 2u);
        for (int t = 0; t < 2; ++t) {
            const Superficie& vera = t == 0 ? caso.frigorifera : caso.assorbita;
            const Tvettore_sistema& c =
                t == 0 ? compressori::coeff_frigorifera : compressori::coeff_assorbita;
            const Righe& l = r.righe[static_cast<std::size_t>(t)];
            // 19 + 45 lines: nine evaporating temperatures determine every term, so no notice line
            // comes before the header.
            ASSERT_EQ(l.size(), 19u + 45u);
            EXPECT_EQ(l[0], std::string(t == 0 ? "compressori potenza frigorifera "
                                               : "compressori potenza assorbita ") +
                                "   POLINOMIO Z=F(x,y)  grado=" + intero(caso.grado, 3));
            EXPECT_EQ(l[1], "Punti= 45");
            for (int k = 1; k <= 15; ++k) {
                // Terms beyond the surface's own coefficients are expected as 0. The tolerance is
                // 1e-6 absolute plus 1e-6 relative.
                const double atteso = k <= static_cast<int>(vera.size()) ? vera[k - 1] : 0.0;
                EXPECT_NEAR(c[k], atteso, 1e-6 + 1e-6 * std::fabs(atteso)) << k;
                EXPECT_EQ(l[2 + k], riga_termine(k, c[k])) << k;
            }
            int i = 0;
            for (double y : evaporatore) {
                for (double x : condensatore) {
                    ++i;
                    const double z = valore(vera, x, y);
                    // An exact fit gives Zint equal to Z, and err% shows as "     0.0" rather than
                    // in scientific form.
                    EXPECT_EQ(l[18 + i], riga_punto(i, x, y, z, campo_printf(z, 9, 4) + "     0.0")) << i;
                }
            }
        }
    }
}

// Fits degree 4 first, then degree 2, over the same full tables.
TEST_F(Compressori, Grado2DopoGrado4ElencaITerminiDelBuffer) {
    supporto::scrivi_tabella(*w->StringGrid1, condensatore, evaporatore, corpo(frigorifera_4));
    supporto::scrivi_tabella(*w->StringGrid2, condensatore, evaporatore, corpo(assorbita_4));
    ASSERT_EQ(calcola(4).righe.size(), 2u);
    const Tvettore_sistema quarto = compressori::coeff_assorbita; // the buffer's last fit
    // The degree-2 fit fills only slots 1 to 6 of the capacity coefficients. Slots 7 to 15 keep
    // the values of the buffer's last fit, and the report lists them.
    const Rapporti r = calcola(2);
    ASSERT_EQ(r.righe.size(), 2u);
    for (int k = 7; k <= 15; ++k) {
        EXPECT_EQ(compressori::coeff_frigorifera[k], quarto[k]) << k;
        EXPECT_EQ(r.righe[0][2 + k], riga_termine(k, quarto[k])) << k;
    }
    for (int k = 1; k <= 6; ++k) // the degree-2 fit's own terms
        EXPECT_NE(compressori::coeff_frigorifera[k], quarto[k]) << k;
}

TEST_F(Compressori, ZZeroNonHaErrorePercentuale) {
    // Column 3, row 2 is x = 40, y = 18, point (2 - 1) * 5 + 3 = 8.
    w->StringGrid1->Cells(3, 2, "0");
    const Rapporti r = calcola(2);
    ASSERT_EQ(r.righe.size(), 2u);
    const std::string riga = r.righe[0][19 + 8];
    // 3 + 5 + 9 * 4 + 8 = 52 characters. Index, blanks and X, Y, Z end at 35, Zint takes 35 to 43,
    // and err% the last 8, here all blanks.
    ASSERT_EQ(riga.size(), 3u + 5 + 9 * 4 + 8);
    EXPECT_EQ(riga.substr(0, 35), riga_punto(8, 40, 18, 0, ""));
    EXPECT_EQ(riga.substr(44), std::string(8, ' '));
    EXPECT_NE(riga.substr(35, 9), std::string(9, ' ')); // its Zint is there
    // The other rows have theirs.
    EXPECT_NE(r.righe[0][19 + 7].substr(44), std::string(8, ' '));
}

TEST_F(Compressori, CalcoloFermatoDellaFinestraPrincipaleLasciaVuoteZintEErrore) {
    // With the main window's calculation flagged as stopped, each point row keeps its index, X, Y
    // and Z. Zint and err% are 9 + 8 = 17 blanks; here it is point 1 of the absorbed-power report,
    // 30, 6, 2.12.
    REGR_pas::errore_calcolo = 1;
    const Rapporti r = calcola(2);
    ASSERT_EQ(r.righe.size(), 2u);
    EXPECT_EQ(r.righe[1][20], riga_punto(1, 30, 6, 2.12, std::string(17, ' ')));
}

TEST_F(Compressori, RigheSenzaTemperaturaNonSonoLette) {
    // Rows 3 to 9 get values but no evaporating temperature, so they must not be read: the count
    // stays 10.
    for (int r = 3; r <= 9; ++r)
        for (int c = 1; c <= 5; ++c) {
            w->StringGrid1->Cells(c, r, "99");
            w->StringGrid2->Cells(c, r, "99");
        }
    const Rapporti r = calcola(2);
    ASSERT_EQ(r.righe.size(), 2u);
    EXPECT_EQ(r.righe[0][1], "Punti= 10");
    EXPECT_EQ(r.righe[1].size(), 30u);
    // An empty header before the last one given counts, as 0.
    w->StringGrid1->Cells(0, 2, "");
    w->StringGrid1->Cells(0, 3, "30");
    const Rapporti r3 = calcola(2);
    ASSERT_EQ(r3.righe.size(), 2u);
    EXPECT_EQ(r3.righe[0][1], "Punti= 15");
    EXPECT_EQ(r3.righe[0][18 + 6].substr(0, 35), riga_punto(6, 30, 0, 14.4, ""));
}

// The report window's close is an activation of the compressor window: the absorbed-power
// table read after it is the user's, not the sample.
TEST_F(Compressori, LAttivazioneTraIDueRapportiNonRiscriveLeTabelle) {
    // The second grid's first value and both first condenser temperatures are changed. The
    // callback calls inizia between the two reports, and the absorbed-power report still shows 31,
    // 6, 2.5.
    w->StringGrid2->Cells(1, 1, "2,5");
    w->StringGrid2->Cells(1, 0, "31");
    w->StringGrid1->Cells(1, 0, "31");
    const Rapporti r = calcola(2, [this] { w->inizia(); });
    ASSERT_EQ(r.righe.size(), 2u);
    EXPECT_EQ(r.righe[1][20].substr(0, 35), riga_punto(1, 31, 6, 2.5, ""));
}

TEST_F(Compressori, TabelleTroppoPiccoleRifiutateSenzaCambiareNulla) {
    struct Caso {
        const char* nome;
        std::function<void(Tgriglia_input2&)> prepara;
        int grado;
        const char* messaggio;
    };
    // 6 and 15 are the term counts of degrees 2 and 4. The sample's 10 points are too few for
    // degree 4, and one row of 5 too few for degree 2.
    const Caso casi[] = {
        {"Pulisci", [](Tgriglia_input2& f) { f.pulisci(); }, 2,
         "le tabelle hanno 0 punti: la superficie di grado 2 ne richiede almeno 6!"},
        {"campione al grado 4", [](Tgriglia_input2&) {}, 4,
         "le tabelle hanno 10 punti: la superficie di grado 4 ne richiede almeno 15!"},
        {"una riga", [](Tgriglia_input2& f) { f.StringGrid1->Cells(0, 2, ""); }, 2,
         "le tabelle hanno 5 punti: la superficie di grado 2 ne richiede almeno 6!"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A fresh window for each case, activated so it holds the samples. The sentinels set next
        // (7, 3, 5, 12 and item 2) prove the refusal leaves everything as it was.
        w = &supporto::azzera_compressori();
        w->inizia();
        REGR_pas::Form2->RadioGroup1->ItemIndex(2);
        compressori::coeff_frigorifera[1] = 7;
        REGR_pas::dati_regressione.tipo = 3;
        REGR_pas::dati_regressione.grado = 5;
        REGR_pas::dati_regressione.npunti = 12;
        caso.prepara(*w);
        Risposte::azzera();
        const Rapporti r = calcola(caso.grado);
        EXPECT_TRUE(r.righe.empty());
        EXPECT_EQ(messaggi(TipoFinestra::Messaggio), Righe{caso.messaggio});
        EXPECT_EQ(compressori::coeff_frigorifera[1], 7);
        EXPECT_EQ(REGR_pas::dati_regressione.tipo, 3);
        EXPECT_EQ(REGR_pas::dati_regressione.grado, 5);
        EXPECT_EQ(REGR_pas::dati_regressione.npunti, 12);
        EXPECT_EQ(REGR_pas::Form2->RadioGroup1->ItemIndex(), 2);
        // The refusal happens before any point is counted for the workbook.
        EXPECT_EQ(lettore_excel::punti_compressore, 0);
    }
}

TEST_F(Compressori, SistemaSingolareNellErroreSenzaCoefficienti) {
    // Both evaporating temperatures become 0, so all ten points share y and the system cannot be
    // solved.
    w->StringGrid1->Cells(0, 1, "0"); // one evaporating temperature only
    w->StringGrid1->Cells(0, 2, "0");
    compressori::coeff_frigorifera[1] = 7;
    const Rapporti r = calcola(2);
    EXPECT_TRUE(r.righe.empty());
    EXPECT_EQ(messaggi(TipoFinestra::Errore),
              Righe{"I punti non determinano la superficie: il sistema è singolare."});
    // A singular system leaves the capacity coefficients at their sentinel and the work buffer's
    // first slot at 0. It counts no workbook points and writes no workbook.
    EXPECT_EQ(compressori::coeff_frigorifera[1], 7);
    EXPECT_EQ(compressori::coeff_calcolo[1], 0);
    EXPECT_EQ(lettore_excel::punti_compressore, 0);
    EXPECT_FALSE(QFile::exists("compressore_OUTPUT.xls"));
}

// ---- the workbook ----

// Beside the ".cpr" it is named after, as the main window's beside its data file; in the
// current folder while no ".cpr" was read or written.
TEST_F(Compressori, NomeDellaCartellaExcel) {
    const std::string qui = QDir::currentPath().toStdString() + "/";
    // An empty name gives the default name in the current folder. An absolute path keeps its
    // folder. An upper-case ".CPR" is also dropped. A relative path is resolved from the current
    // folder. A name without extension is kept whole. A bare ".cpr" gives the default name in that
    // folder.
    const std::pair<std::string, std::string> casi[] = {
        {"", qui + "compressore_OUTPUT.xls"},
        {"/tmp/altrove/prova.cpr", "/tmp/altrove/prova_OUTPUT.xls"},
        {"DATI.CPR", qui + "DATI_OUTPUT.xls"},
        {"sotto/dati.cpr", qui + "sotto/dati_OUTPUT.xls"},
        {"senza_estensione", qui + "senza_estensione_OUTPUT.xls"},
        {"/tmp/.cpr", "/tmp/compressore_OUTPUT.xls"},
    };
    for (const auto& [file, cartella] : casi) {
        compressori::file_compressore = file;
        EXPECT_EQ(compressori::nome_cartella_excel(), cartella) << file;
    }
}

// A ".cpr" read from another folder: "&Calcola" writes its workbook there, and nothing in
// the current folder.
TEST_F(Compressori, CartellaAccantoAlCprLettoAltrove) {
    // Leftover workbooks are removed from the current folder so the final check that none is
    // written there means something.
    for (const QString& n : QDir().entryList({"*_OUTPUT.xls"}, QDir::Files))
        QFile::remove(n);
    // A fresh folder whose name holds a blank, with a copied fixture whose name holds one too.
    const std::string altrove = QDir::current().absoluteFilePath("altra cartella").toStdString();
    QDir(QString::fromStdString(altrove)).removeRecursively();
    QDir().mkpath(QString::fromStdString(altrove));
    const std::string cpr = altrove + "/compressore A.cpr";
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(std::string(FIXTURES_DIR) + "/compressori/uno.cpr"),
                    QString::fromStdString(cpr)));
    // The answer set before clicking "leggi il file" gives the path it reads. file_compressore
    // then holds that path, and the answers are cleared before the fit.
    Risposte::file(cpr);
    w->BitBtn2->Click();
    ASSERT_EQ(compressori::file_compressore, cpr);
    Risposte::azzera();

    ASSERT_EQ(calcola(2).righe.size(), 2u);
    const std::string cartella = altrove + "/compressore A_OUTPUT.xls";
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio), Righe{"salvato il file EXCEL :" + cartella});
    EXPECT_EQ(supporto::leggi_foglio(cartella).nome, "FOGLIO1");
    // The folder must end up holding only the ".cpr" and its workbook.
    EXPECT_EQ(QDir(QString::fromStdString(altrove)).entryList(QDir::Files),
              (QStringList{"compressore A.cpr", "compressore A_OUTPUT.xls"}));
    EXPECT_TRUE(QDir().entryList({"*_OUTPUT.xls"}, QDir::Files).isEmpty());
}

// Capacities of a few thousand and absorbed powers over a thousand, fitted at degree 4:
// every term line of both reports splits on blanks into its term number and coefficient,
// every point row into its six numbers, also where Z and Zint fill their 9 characters.
TEST_F(Compressori, RigheDeiRapportiConPotenzeNelleMigliaia) {
    // Near-planar tables with a cosine ripple, so the degree-4 fit is not exact. At r = 0, c = 0
    // (x = 30, y = -20) the capacity is 6000 - 1200 - 3000 - 300 + 8 = 1508, and the absorbed
    // power 1000 + 900 + 100 + 2 = 2002.
    std::vector<std::vector<double>> termica, assorbita;
    for (std::size_t r = 0; r < evaporatore.size(); ++r) {
        termica.emplace_back();
        assorbita.emplace_back();
        for (std::size_t c = 0; c < condensatore.size(); ++c) {
            const double x = condensatore[c], y = evaporatore[r];
            const double ondulazione = std::cos(3.0 * static_cast<double>(r) + 7.0 * static_cast<double>(c));
            termica.back().push_back(6000 - 40 * x + 150 * y + 0.5 * x * y + 8 * ondulazione);
            assorbita.back().push_back(1000 + 30 * x - 5 * y + 2 * ondulazione);
        }
    }
    supporto::scrivi_tabella(*w->StringGrid1, condensatore, evaporatore, termica);
    supporto::scrivi_tabella(*w->StringGrid2, condensatore, evaporatore, assorbita);
    const Rapporti r = calcola(4);
    ASSERT_EQ(r.righe.size(), 2u);
    int piene = 0;
    for (const Righe& l : r.righe) {
        ASSERT_EQ(l.size(), 19u + 45u);
        for (std::size_t i = 3; i < l.size(); ++i) {
            if (i == 18)
                continue; // the column header
            std::istringstream in(l[i]);
            std::vector<std::string> parole;
            for (std::string p; in >> p;)
                parole.push_back(p);
            EXPECT_EQ(parole.size(), i < 18 ? 2u : 6u) << l[i];
            for (const auto& p : parole) {
                double v = 0;
                EXPECT_TRUE(platform::prova_numero(p, v)) << '"' << p << "\" in " << l[i];
            }
            // Counts point rows whose Z word is 8 characters long. At least 41 of the 90 must be,
            // so wide values are really exercised.
            piene += i > 18 && parole.size() == 6 && parole[3].size() == 8;
        }
    }
    EXPECT_GT(piene, 40) << "capacities that do not fill their field";
}

// A value of the point table as the sheet receives it, 3 decimals (an exact tie may go
// either way).
void come_nel_foglio(const QJsonValue& cella, double v, int p) {
    // Half a unit of the third decimal, plus 1e-9 so an exact tie passes either way.
    EXPECT_NEAR(cella.toDouble(), v, 0.0005 + 1e-9) << p;
}

TEST_F(Compressori, CartellaConLaSuperficieFrigorifera) {
    supporto::scrivi_tabella(*w->StringGrid1, condensatore, evaporatore, corpo(frigorifera_3));
    supporto::scrivi_tabella(*w->StringGrid2, condensatore, evaporatore, corpo(assorbita_3));
    // The absorbed-power table has temperatures of its own, and a capacity of 0.
    for (int c = 1; c <= 5; ++c)
        w->StringGrid2->Cells(c, 0, std::to_string(60 + c));
    w->StringGrid1->Cells(2, 4, "0");
    const QString altrove = QDir::current().absoluteFilePath("altrove");
    QDir().mkpath(altrove);
    const std::string nome = (altrove + "/prova_OUTPUT.xls").toStdString();
    QFile::remove(QString::fromStdString(nome));
    // A ".cpr" named in another folder sends the workbook there as prova_OUTPUT.xls.
    compressori::file_compressore = (altrove + "/prova.cpr").toStdString();
    ASSERT_EQ(calcola(3).righe.size(), 2u);
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio), Righe{"salvato il file EXCEL :" + nome});

    const supporto::FoglioLetto foglio = supporto::leggi_foglio(nome);
    EXPECT_EQ(foglio.nome, "FOGLIO1");
    // A missing address yields Undefined, so empty cells can be told from cells holding 0.
    const auto cella = [&](const char* col, int riga) {
        const auto it = foglio.celle.find(col + std::to_string(riga));
        return it == foglio.celle.end() ? QJsonValue(QJsonValue::Undefined) : it->second.valore;
    };
    const char* colonne[] = {"A", "B", "C", "D", "E"};
    const char* intestazioni[] = {"X", "Y", "Z", "Z int", "errore %"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cella(colonne[k], 1).toString(), intestazioni[k]);
    int p = 0;
    for (double y : evaporatore) {
        for (double x : condensatore) {
            ++p;
            // Rows are p + 1 because row 1 holds the headings. Point 17 has Z = 0 and so no error
            // percentage in column E.
            const double z = p == 17 ? 0 : valore(frigorifera_3, x, y);
            EXPECT_EQ(cella("A", p + 1).toDouble(), x) << p;
            EXPECT_EQ(cella("B", p + 1).toDouble(), y) << p;
            come_nel_foglio(cella("C", p + 1), z, p);
            const double zint = matem2::valuta_superficie3(compressori::coeff_frigorifera, x, y);
            come_nel_foglio(cella("D", p + 1), zint, p);
            if (p == 17)
                EXPECT_TRUE(cella("E", p + 1).isUndefined());
            else
                come_nel_foglio(cella("E", p + 1), (zint - z) * 100 / z, p);
        }
    }
    EXPECT_TRUE(cella("A", 47).isUndefined());
    EXPECT_EQ(cella("H", 3).toString(), "termine");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(cella("H", k + 4).toDouble(), k);
        EXPECT_EQ(cella("I", k + 4).toDouble(), compressori::coeff_frigorifera[k]) << k;
    }
    EXPECT_TRUE(cella("H", 15).isUndefined());
    // After the workbook the arrays hold what the fits left: the second table's temperatures.
    EXPECT_EQ(REGR_pas::valori_x[1], 61);
    EXPECT_EQ(REGR_pas::valori_z[17], 0);
}

// ---- shown by the main window ----

TEST_F(Compressori, VaicompressoriMostraLaFinestraModale) {
    // A window not yet activated, so showing it must be what writes the samples.
    w = &supporto::azzera_compressori(); // not yet activated
    bool vista = false;
    // Runs when the next modal window opens. It checks that this is the compressor window with its
    // samples, then clicks "Uscita" so vaicompressori can return.
    finestre::alla_prossima_modale([&](QWidget& m) {
        vista = &m == griglia_input2;
        finestre::aspetta_eventi();
        EXPECT_EQ(griglia_input2->Caption(), "immissione dati");
        EXPECT_EQ(griglia_input2->StringGrid1->Cells(1, 1), "10.6");
        EXPECT_EQ(griglia_input2->BitBtn5->Caption(), "Uscita");
        griglia_input2->BitBtn5->Click();
    });
    REGR_pas::Form2->vaicompressori();
    EXPECT_TRUE(vista);
    // After "Uscita" the window is hidden again.
    EXPECT_FALSE(griglia_input2->isVisible());
}

} // namespace
