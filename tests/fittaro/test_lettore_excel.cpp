/*
 * Checks leggipuntixls. The reader copies a block of 200 rows by 3 columns from a workbook's
 * active sheet into the string grid of immissione_dati::griglia_input. The block starts at the row
 * held by the entry window's spin edit. Each workbook is either built for the test by an openpyxl
 * script run through supporto::esegui_python or crafted by the supporto helpers, always in the
 * current directory. The fixture resets the regression state, restores the spin edit's range and
 * marks every grid cell, so copied, cleared and untouched cells can be told apart. Refusals are
 * checked by their message, by an unchanged grid and arrays, and for hostile files also by time
 * and peak memory.
 */
#include "fittaro/lettore_excel.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "platform/errors/errori.h"
#include "platform/windows/griglia.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/python_sistema.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using lettore_excel::leggipuntixls;

namespace {

// Makes a workbook from a description: {"fogli": [{"nome": ..., "celle": {"A1": v}}],
// "attivo": index from 0}. A text among the sheet's error codes becomes an error cell.
const char* const crea_con_openpyxl = R"(
import sys, json, openpyxl
d = json.loads(sys.argv[2])
wb = openpyxl.Workbook()
wb.remove(wb.active)
for f in d["fogli"]:
    ws = wb.create_sheet(f["nome"])
    for dove, v in f["celle"].items():
        ws[dove] = v
wb.active = d.get("attivo", 0)
wb.save(sys.argv[1])
)";

// Resolves a bare file name against the process's current directory, where every workbook of these
// tests is written and read.
std::string percorso(const std::string& nome) {
    return QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString();
}

// Runs the openpyxl script with the target path as first argument and the compact JSON description
// as second. A non-zero exit is reported with the script's stderr, but the path is still returned
// and the caller goes on.
std::string crea(const std::string& nome, const QJsonObject& descrizione) {
    const std::string p = percorso(nome);
    const auto r = supporto::esegui_python(
        crea_con_openpyxl,
        {p, QJsonDocument(descrizione).toJson(QJsonDocument::Compact).toStdString()});
    EXPECT_EQ(r.codice, 0) << r.errori;
    return p;
}

// Wraps a cell map into a one-sheet description named Foglio1; with no "attivo" key the script
// makes sheet 0 active.
QJsonObject un_foglio(const QJsonObject& celle) {
    return {{"fogli", QJsonArray{QJsonObject{{"nome", "Foglio1"}, {"celle", celle}}}}};
}

// Builds a cell reference such as "A16" from a column letter and a row number.
std::string a1(const char* colonna, int riga) {
    return colonna + std::to_string(riga);
}

// Both accessors dereference immissione_dati::griglia_input, so that window must exist before any
// test of this fixture runs.
platform::TStringGrid& griglia() {
    return *immissione_dati::griglia_input->StringGrid1;
}
platform::TSpinEdit& riga_di_inizio() {
    return *immissione_dati::griglia_input->SpinEdit1;
}

// Every data cell of the grid, rows 1..200 by columns 1..3.
std::vector<std::string> contenuto_griglia() {
    std::vector<std::string> v;
    // Row-major order, 600 texts: two snapshots are equal only when every data cell matches at the
    // same place.
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            v.push_back(griglia().Cells(c, r));
    return v;
}

void riempi_griglia(const std::string& testo) {
    // Row 0 and column 0 are left alone; each data cell gets the text plus its row number, so row
    // 2 reads "vecchio2", which ErroreDelFoglioFermaLaCopia expects for cells the reader did not
    // reach.
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, testo + std::to_string(r));
}

class LettoreExcel : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the regression arrays and state left by an earlier test.
        supporto::azzera_regressione();
        // Restores the range 1..riga_inizio_massima, which RigaDiInizioAiLimiti widens to no
        // limits.
        riga_di_inizio().MinValue(1);
        riga_di_inizio().MaxValue(immissione_dati::riga_inizio_massima);
        // Marks every grid cell so that a cell the reader clears, or leaves alone, shows
        // afterwards.
        riempi_griglia("vecchio");
    }
    // FoglioAttivoSeparatoreDecimaleETestiLunghi switches the default locale to Italian; resetting
    // it to C keeps the expected number texts of later tests written with a point.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The digitiser's workbook: point tables from rows 16, 46 and 76, columns A to C.
QJsonObject cartella_digitalizzatore() {
    // The texts and numbers above row 16, between the tables and at row 201 sit where a start row
    // of 16 reads them; column D lies outside the three columns read.
    QJsonObject celle{{"A1", "curve digitalizzate"},
                      {"A3", "coefficiente"},
                      {"B3", 1.25},
                      {"D16", "fuori"},
                      {"A32", "termine"},
                      {"B33", -4.5}};
    const int inizi[] = {16, 46, 76};
    for (int piano = 0; piano < 3; ++piano)
        for (int i = 0; i < 5; ++i) {
            // Worked example: plane 1, i = 2 is sheet row 48, with A = 22, B = 2.5 and C = 0.5 - 1
            // = -0.5.
            const int r = inizi[piano] + i;
            celle[QString::fromStdString(a1("A", r))] = 10.0 * (piano + 1) + i;
            celle[QString::fromStdString(a1("B", r))] = 0.5 + i;
            celle[QString::fromStdString(a1("C", r))] = 0.25 * i - piano;
        }
    // Row 201 is the last of the 200 rows read from start row 76 (76 + 199 = 201).
    celle["A201"] = 999;
    return un_foglio(celle);
}

TEST_F(LettoreExcel, PianiDelDigitalizzatoreDallaRigaDiInizio) {
    const std::string nome = crea("digitalizzatore.xlsx", cartella_digitalizzatore());
    struct Caso {
        int inizio;
        double x0;
        double z0;
    };
    // Each case is a start row with the first values its plane must give: X begins at 10, 20 or 30
    // and Z at 0, -1 or -2.
    for (const Caso caso : {Caso{16, 10, 0}, Caso{46, 20, -1}, Caso{76, 30, -2}}) {
        SCOPED_TRACE(caso.inizio);
        // The grid is marked again for each case, so what the previous case copied cannot pass for
        // this case's result.
        riempi_griglia("vecchio");
        riga_di_inizio().Value(caso.inizio);
        EXPECT_TRUE(leggipuntixls(nome));
        for (int i = 0; i < 5; ++i) {
            // The expected texts come from QLocale::c(), so the reader must write numbers with a
            // point, and whole values such as 10 with no decimals.
            EXPECT_EQ(supporto::cella(1, i + 1), QLocale::c().toString(caso.x0 + i).toStdString());
            EXPECT_EQ(supporto::cella(2, i + 1), QLocale::c().toString(0.5 + i).toStdString());
            EXPECT_EQ(supporto::cella(3, i + 1),
                      QLocale::c().toString(0.25 * i + caso.z0).toStdString());
        }
        // 200 sheet rows from the start row, one per grid row: empty ones clear the grid.
        for (int r = 6; r <= 200; ++r) {
            // Grid row r maps to sheet row r + start - 1; the rows skipped below are those holding
            // text, a later plane's points or 999.
            const int riga_foglio = r + caso.inizio - 1;
            if (riga_foglio == 32 || riga_foglio == 33 || (riga_foglio >= 46 && riga_foglio < 51) ||
                (riga_foglio >= 76 && riga_foglio < 81) || riga_foglio == 201)
                continue;
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(supporto::cella(c, r), "") << c << " " << r;
        }
        // For start 16 this is grid row 186, which is sheet row 186 + 15 = 201.
        EXPECT_EQ(supporto::cella(1, 202 - caso.inizio), "999");
    }
    // From row 16 the next plane's coefficient cells follow the points.
    riga_di_inizio().Value(16);
    // Grid row 17 is sheet row 32 and grid row 18 is sheet row 33. Grid row 31 is sheet row 46,
    // whose A cell holds 10 × 2 + 0 = 20.
    leggipuntixls(nome);
    EXPECT_EQ(supporto::cella(1, 17), "termine");
    EXPECT_EQ(supporto::cella(2, 18), "-4.5");
    EXPECT_EQ(supporto::cella(1, 31), "20");
    // Column D is never read.
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_NE(supporto::cella(c, r), "fuori");
    // The grid's texts then become the points.
    REGR_pas::punti_da_griglia();
    // Grid row 1 holds sheet row 16, so X[1] = 10; Y[2] = 0.5 + 1 and Z[3] = 0.25 × 2 - 0.
    EXPECT_EQ(REGR_pas::valori_x[1], 10);
    EXPECT_EQ(REGR_pas::valori_y[2], 1.5);
    EXPECT_EQ(REGR_pas::valori_z[3], 0.5);
}

// Start rows from 1 to the highest, and start rows that the spin edit no longer holds in
// range: always the 200 sheet rows from the start row, one per grid row, and none beyond.
TEST_F(LettoreExcel, RigaDiInizioAiLimiti) {
    const int massima = immissione_dati::riga_inizio_massima;
    // The marker rows 463, 464 and 663 below are chosen against this value, so the test stops if
    // the highest start row changes.
    ASSERT_EQ(massima, 464);
    // Each marker row holds its own number in column A. Row 663 is the last row read from start
    // 464 (464 + 199), and C664 lies one row past it.
    const int segni[] = {2, 100, 149, 150, 200, 201, 349, 463, 464, 663};
    QJsonObject celle{{"A1", "X"}, {"B1", "Y"}, {"C1", "Z"}, {"C664", "oltre"}};
    for (int r : segni)
        celle[QString::fromStdString(a1("A", r))] = r;
    const std::string nome = crea("limiti.xlsx", un_foglio(celle));
    struct Caso {
        int valore;
        int inizio_atteso;
    };
    // Start rows 0 and -3 read from row 1, and start rows above the highest read from the highest,
    // as inizio_atteso states.
    const Caso casi[] = {{1, 1},
                         {100, 100},
                         {150, 150},
                         {massima, massima},
                         {0, 1},
                         {-3, 1},
                         {massima + 1, massima},
                         {1000, massima}};
    for (const Caso caso : casi) {
        SCOPED_TRACE(caso.valore);
        riempi_griglia("vecchio");
        // Lets Value keep out-of-range numbers, as the next ASSERT checks, so the reader itself
        // must bring them into range.
        riga_di_inizio().MinValue(0);
        riga_di_inizio().MaxValue(0); // no limits
        riga_di_inizio().Value(caso.valore);
        ASSERT_EQ(riga_di_inizio().Value(), caso.valore);
        leggipuntixls(nome);
        for (int r = 1; r <= 200; ++r) {
            // Worked example: start 464 and grid row 200 give sheet row 663, which holds its
            // marker.
            const int riga_foglio = caso.inizio_atteso + r - 1;
            std::string atteso;
            if (riga_foglio == 1)
                atteso = "X";
            else if (std::find(std::begin(segni), std::end(segni), riga_foglio) != std::end(segni))
                atteso = std::to_string(riga_foglio);
            EXPECT_EQ(supporto::cella(1, r), atteso) << r;
            // Column C is non-empty only for sheet row 1, so "oltre" in C664 must never appear,
            // whatever the start row.
            EXPECT_EQ(supporto::cella(3, r), riga_foglio == 1 ? "Z" : "") << r;
        }
    }
}

// The spin edit of a new window reaches every start row that kurvex names.
TEST(RigaDiInizio, IntervalloDellaFinestra) {
    // Creates the application object that a window needs before it can be built.
    finestre::applicazione();
    immissione_dati::Tgriglia_input finestra;
    EXPECT_EQ(finestra.SpinEdit1->MinValue(), 1);
    EXPECT_EQ(finestra.SpinEdit1->MaxValue(), immissione_dati::riga_inizio_massima);
    finestra.SpinEdit1->Value(464);
    EXPECT_EQ(finestra.SpinEdit1->Value(), 464);
    // 465 is one past the highest start row; the spin edit clamps it to 464.
    finestra.SpinEdit1->Value(465);
    EXPECT_EQ(finestra.SpinEdit1->Value(), 464);
}

TEST_F(LettoreExcel, FoglioAttivoSeparatoreDecimaleETestiLunghi) {
    // The expected cell keeps 130 of the 132 characters (125 x and five è), so the cut counts
    // characters.
    const std::string lungo = std::string(125, 'x') + "èèèèèèè"; // 132 characters
    // Sheet "primo" comes first, but "attivo": 1 makes "dati" the active sheet, so A1 must read
    // 1.5, not "no".
    const QJsonObject descrizione{
        {"fogli",
         QJsonArray{QJsonObject{{"nome", "primo"}, {"celle", QJsonObject{{"A1", "no"}}}},
                    QJsonObject{{"nome", "dati"},
                                {"celle", QJsonObject{{"A1", 1.5},
                                                      {"B1", QString::fromStdString(lungo)},
                                                      {"C1", "  3,25 "}}}}}},
        {"attivo", 1}};
    const std::string nome = crea("attivo.xlsx", descrizione);
    riga_di_inizio().Value(1);
    // With Italian as the default locale, 1.5 must come out as "1,5"; the text "  3,25 " is copied
    // with its blanks and comma as typed.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    leggipuntixls(nome);
    EXPECT_EQ(supporto::cella(1, 1), "1,5");
    EXPECT_EQ(supporto::cella(2, 1), std::string(125, 'x') + "èèèèè");
    EXPECT_EQ(supporto::cella(3, 1), "  3,25 ");
    // Row 2 of the sheet is empty, so the marker "vecchio2" is cleared.
    EXPECT_EQ(supporto::cella(1, 2), "");
}

TEST_F(LettoreExcel, VecchioFormatoBinario) {
    riga_di_inizio().Value(1);
    // Reads the prepared workbook in the older binary format. The expected texts keep the leading
    // blanks of "  3.25" and the accented "perché", and row 200 is still read.
    leggipuntixls(std::string(FIXTURES_DIR) + "/excel/punti.xls");
    EXPECT_EQ(supporto::cella(1, 1), "X");
    EXPECT_EQ(supporto::cella(1, 2), "1.5");
    EXPECT_EQ(supporto::cella(2, 2), "2");
    EXPECT_EQ(supporto::cella(3, 2), "-0.125");
    EXPECT_EQ(supporto::cella(1, 3), "  3.25");
    EXPECT_EQ(supporto::cella(2, 3), "perché");
    EXPECT_EQ(supporto::cella(3, 200), "200");
}

// A block with no number in it holds no point: one message, and the grid keeps its points.
TEST_F(LettoreExcel, BloccoSenzaPuntiRifiutato) {
    struct Caso {
        const char* nome;
        QJsonObject celle;
        int inizio;
    };
    // An empty sheet, headers only, and numbers only above the start row: in each case the 200
    // rows read hold no number.
    const Caso casi[] = {
        {"vuoto.xlsx", {}, 1},
        {"intestazioni.xlsx", {{"A1", "Q"}, {"B1", "H"}, {"C1", "rend"}}, 1},
        // The points stand above the start row.
        {"sopra.xlsx", {{"A1", 1.5}, {"B1", 2}, {"A16", "Q"}}, 16},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::string nome = crea(caso.nome, un_foglio(caso.celle));
        riga_di_inizio().Value(caso.inizio);
        // The snapshot taken before the call is compared afterwards to show that the refused block
        // left every cell as it was.
        const auto griglia_prima = contenuto_griglia();
        // Clears the recorded messages, so exactly one message, the refusal, is counted.
        platform::Risposte::azzera();
        EXPECT_FALSE(leggipuntixls(nome));
        ASSERT_EQ(platform::Risposte::mostrate().size(), 1u);
        EXPECT_EQ(platform::Risposte::mostrate()[0].testo,
                  "il file " + nome + " non contiene punti da leggere");
        EXPECT_EQ(contenuto_griglia(), griglia_prima);
    }
}

// A file that is no readable workbook: an Italian message, grid and arrays untouched.
TEST_F(LettoreExcel, FileRifiutati) {
    const std::string buono = crea("buono.xlsx", cartella_digitalizzatore());
    // The bytes of a valid workbook; the first half of them is written below as a truncated file.
    std::string archivio;
    {
        std::ifstream f(buono, std::ios::binary);
        archivio.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // Writes the bytes under the current directory and returns the full path.
    const auto scrivi = [](const std::string& nome, const std::string& dati) {
        std::ofstream(percorso(nome), std::ios::binary) << dati;
        return percorso(nome);
    };
    struct Caso {
        const char* descrizione;
        std::string nome;
    };
    // A missing file, plain CSV text, an empty file, half a valid workbook, eight fixed bytes
    // followed by 300 zero bytes, and a directory.
    const Caso casi[] = {
        {"mancante", percorso("non_esiste.xls")},
        {"testo", scrivi("testo.xls", "1;2;3\r\n4;5;6\r\n")},
        {"vuoto", scrivi("vuoto.xls", "")},
        {"troncato", scrivi("troncato.xls", archivio.substr(0, archivio.size() / 2))},
        {"vecchio troncato",
         scrivi("binario_troncato.xls",
                std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(300, '\0'))},
        {"cartella", percorso(".")},
    };
    riga_di_inizio().Value(16);
    // Known X values, compared after each refusal to show that the arrays were not written.
    for (int i = 1; i <= 200; ++i)
        REGR_pas::valori_x[i] = i;
    const auto x = REGR_pas::valori_x;
    const auto griglia_prima = contenuto_griglia();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        // Each case must throw platform::Errore; returning normally is itself a failure.
        try {
            leggipuntixls(caso.nome);
            ADD_FAILURE() << "letto senza errore";
        } catch (const platform::Errore& e) {
            const std::string testo = e.what();
            EXPECT_FALSE(testo.empty());
            // The message must name the file or the directory.
            EXPECT_TRUE(testo.find("file") != std::string::npos ||
                        testo.find("cartella") != std::string::npos)
                << testo;
        }
        EXPECT_EQ(contenuto_griglia(), griglia_prima);
        EXPECT_EQ(REGR_pas::valori_x, x);
    }
}

// Files that would stall or swell the reader: a FIFO that no one writes, a link to
// /dev/zero, a workbook whose DIFAT chain points to itself or whose sector table would
// outgrow the file, a sheet that inflates to 400 MiB, an entry that declares 500 MB.
// Each is refused within a second with a message, grid and arrays untouched.
TEST_F(LettoreExcel, FileCheBloccanoOSiGonfianoRifiutatiSubito) {
    const std::size_t fat = 512 * (supporto::settore_fat_xls + 1);
    const std::map<std::size_t, std::uint32_t> difat_ciclo = {{0x44, 8}, {0x48, 1}, {fat + 508, 8}};
    auto tabella_enorme = difat_ciclo;
    // tabella_enorme is difat_ciclo plus one more value, 0xFFFFFFF0, which the expected message
    // quotes as 4294967280 sectors.
    tabella_enorme[0x2C] = 0xFFFFFFF0;
    // A FIFO with no writer and a link to /dev/zero must both be refused as not regular files.
    supporto::crea_fifo(percorso("coda.xls"));
    supporto::collega_a_zero(percorso("zero.xls"));
    supporto::scrivi_file(percorso("ciclo.xls"), supporto::xls_alterato(difat_ciclo));
    supporto::scrivi_file(percorso("tabella.xls"), supporto::xls_alterato(tabella_enorme));
    // One workbook inflates to 400 MiB and one entry declares 500,000,000 bytes; both must be
    // stopped by the 64 MiB cap.
    supporto::crea_xlsx_gonfio(percorso("gonfio.xlsx"), 400);
    supporto::crea_xlsx_gonfio(percorso("dichiara.xlsx"), 0, 500'000'000);
    const struct {
        const char* nome;
        std::string frammento;
    } casi[] = {
        {"coda.xls", "\"" + percorso("coda.xls") + "\" non è un file regolare"},
        {"zero.xls", "\"" + percorso("zero.xls") + "\" non è un file regolare"},
        {"ciclo.xls", "la catena della DIFAT torna su se stessa"},
        {"tabella.xls", "la tabella dei settori dichiara 4294967280 settori, il file ne ha 10"},
        {"gonfio.xlsx", "troppo grande (oltre 64 MiB)"},
        {"dichiara.xlsx", "troppo grande (oltre 64 MiB)"},
    };
    riga_di_inizio().Value(1);
    for (int i = 1; i <= 200; ++i)
        REGR_pas::valori_x[i] = i;
    const auto x = REGR_pas::valori_x;
    const auto griglia_prima = contenuto_griglia();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::string testo;
        // misura runs the reading and reports the elapsed seconds and the peak memory. The
        // exception is caught inside, so the measure always ends.
        const supporto::Misura m = supporto::misura(caso.nome, [&] {
            try {
                leggipuntixls(percorso(caso.nome));
            } catch (const platform::Errore& e) {
                testo = e.what();
            }
        });
        EXPECT_LT(m.secondi, supporto::secondi_generosi);
        // The peak must stay under 64 MiB, the same cap that the messages name.
        EXPECT_LT(m.picco, 64u << 20);
        EXPECT_NE(testo.find(caso.frammento), std::string::npos) << testo;
        EXPECT_EQ(contenuto_griglia(), griglia_prima);
        EXPECT_EQ(REGR_pas::valori_x, x);
    }
}

// A cell holding a sheet error stops the copy there; the cells before it are copied.
TEST_F(LettoreExcel, ErroreDelFoglioFermaLaCopia) {
    const std::string nome =
        crea("errore.xlsx",
             un_foglio({{"A1", 1}, {"B1", 2}, {"A2", 3}, {"B2", "#DIV/0!"}, {"C2", 5}, {"A3", 6}}));
    riga_di_inizio().Value(1);
    EXPECT_THROW(leggipuntixls(nome), platform::Errore);
    // Row 1: A1 and B1 are copied and C1 is cleared as empty. Row 2: A2 is copied, then B2 stops
    // the copy, so B2, C2 and row 3 keep their markers.
    EXPECT_EQ(supporto::cella(1, 1), "1");
    EXPECT_EQ(supporto::cella(3, 1), "");
    EXPECT_EQ(supporto::cella(1, 2), "3");
    EXPECT_EQ(supporto::cella(2, 2), "vecchio2");
    EXPECT_EQ(supporto::cella(3, 2), "vecchio2");
    EXPECT_EQ(supporto::cella(1, 3), "vecchio3");
}

// Workbooks of a few KB that swell as they are read: each is read through the point
// reader in a bounded time and memory, taking only the 200 × 3 cells it copies, or refused
// with the fault named and the grid as it was.
namespace {

using supporto::ParteXlsx;

// An XML row element carrying its row number, such as <row r="1">...</row>.
std::string riga_xml(int r, const std::string& celle) {
    return "<row r=\"" + std::to_string(r) + "\">" + celle + "</row>";
}

// A sheet whose rows 1..righe hold cella(r) in column A.
ParteXlsx foglio(const std::string& nome, const std::string& prima, const std::string& ogni_riga,
                 std::uint64_t righe) {
    // The part opens worksheet and sheetData, adds prima once, repeats ogni_riga righe times, then
    // closes both elements.
    return {nome,  "<worksheet><sheetData>" + prima, ogni_riga,
            righe, "</sheetData></worksheet>",       0};
}

// One case: the parts of the archive, the number of empty entries to add, and what the reading
// must produce.
struct Gonfio {
    const char* nome;
    std::vector<ParteXlsx> parti;
    // Extra empty archive entries, used to push the entry count over the 10000 limit.
    int voci_vuote;
    const char* frammento; // of the refusal; empty when the file reads
    const char* cella_a1;  // grid cell (1, 1) after a reading
};

} // namespace

TEST_F(LettoreExcel, CartelleCheSiGonfianoLetteOppureRifiutateNeiLimiti) {
    std::string aperti, chiusi;
    // Builds 100,000 opening and 100,000 closing <a> tags, nested far beyond the 100 levels
    // allowed.
    for (int k = 0; k < 100000; ++k) {
        aperti += "<a>";
        chiusi += "</a>";
    }
    // 1 MiB of 'm', the unit of the long shared strings.
    const std::string mega(1 << 20, 'm');
    // Appends the test's own parts to those returned by supporto::parti_cartella.
    const auto con = [](std::vector<ParteXlsx> parti, std::vector<ParteXlsx> altre) {
        parti.insert(parti.end(), altre.begin(), altre.end());
        return parti;
    };
    // Fourteen and 1001 sheet entries all point at the same sheet part; 1001 exceeds the
    // 1000-sheet limit.
    const std::vector<std::string> quattordici(14, "worksheets/sheet1.xml");
    std::vector<std::string> milleuno(1001, "worksheets/sheet1.xml");
    const std::vector<Gonfio> casi = {
        // 100,000 elements nested inside one cell's value, or inside a shared string.
        {"valore_annidato.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, false),
             {foglio("xl/worksheets/sheet1.xml",
                     riga_xml(1, "<c r=\"A1\"><v>" + aperti + "1" + chiusi + "</v></c>"), "", 0)}),
         0, "elementi annidati oltre 100 livelli in xl/worksheets/sheet1.xml", ""},
        {"stringa_annidata.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, true),
             {foglio("xl/worksheets/sheet1.xml", riga_xml(1, "<c r=\"A1\" t=\"s\"><v>0</v></c>"),
                     "", 0),
              {"xl/sharedStrings.xml", "<sst><si><t>" + aperti + "x" + chiusi + "</t></si></sst>",
               "", 0, "", 0}}),
         0, "elementi annidati oltre 100 livelli in xl/sharedStrings.xml", ""},
        // Nesting never closed: 8 million open elements (a thousand, 8,000 times).
        {"mai_chiuso.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, false),
             {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>", aperti.substr(0, 3000), 8000,
               "", 0}}),
         0, "elementi annidati oltre 100 livelli", ""},
        // One shared string of 1 MiB in 2,000 cells, a number beside each, is read; one of
        // 16 MiB is one text too long.
        {"stringa_in_duemila.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, true),
             {foglio("xl/worksheets/sheet1.xml", "",
                     "<row><c t=\"s\"><v>0</v></c><c><v>1</v></c></row>", 2000),
              {"xl/sharedStrings.xml", "<sst><si><t>", mega, 1, "</t></si></sst>", 0}}),
         0, "", "m"},
        {"stringa_di_16_mib.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, true),
             {foglio("xl/worksheets/sheet1.xml", "",
                     "<row><c t=\"s\"><v>0</v></c><c><v>1</v></c></row>", 200),
              {"xl/sharedStrings.xml", "<sst><si><t>", mega, 16, "</t></si></sst>", 0}}),
         0, "testo, tag o commento XML lungo oltre 1 MiB in xl/sharedStrings.xml", ""},
        // Fourteen sheets on one part of 20 MiB: the active one alone is read.
        {"quattordici_fogli.xlsx",
         con(supporto::parti_cartella(quattordici, false),
             {foglio("xl/worksheets/sheet1.xml", riga_xml(1, "<c r=\"A1\"><v>7</v></c>"),
                     supporto::mib_di_riempitivo(), 20)}),
         0, "", "7"},
        {"mille_fogli.xlsx",
         con(supporto::parti_cartella(milleuno, false),
             {foglio("xl/worksheets/sheet1.xml", "", "", 0)}),
         0, "la cartella di lavoro ha più di 1000 fogli", ""},
        {"sessantamila_voci.xlsx",
         con(supporto::parti_cartella({"worksheets/sheet1.xml"}, false),
             {foglio("xl/worksheets/sheet1.xml", "", "", 0)}),
         60000, "l'archivio ha più di 10000 voci", ""},
    };
    riga_di_inizio().Value(1);
    // Taken after the fixture's SetUp. The SetUp call inside the loop restores the same markers
    // before each case, because a case that reads writes the grid.
    const auto griglia_prima = contenuto_griglia();
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        supporto::crea_xlsx(caso.nome, caso.parti, caso.voci_vuote);
        SetUp();
        riga_di_inizio().Value(1);
        std::string testo;
        const supporto::Misura m = supporto::misura(caso.nome, [&] {
            try {
                leggipuntixls(percorso(caso.nome));
            } catch (const platform::Errore& e) {
                testo = e.what();
            }
        });
        EXPECT_LT(m.secondi, supporto::secondi_generosi);
        EXPECT_LT(m.picco, 256u << 20);
        // An empty frammento means the file must read: no message, and cell (1, 1) starting with
        // the expected character.
        if (*caso.frammento) {
            EXPECT_NE(testo.find(caso.frammento), std::string::npos) << testo;
            EXPECT_EQ(contenuto_griglia(), griglia_prima);
        } else {
            EXPECT_EQ(testo, "");
            // Only the first character is compared, since the shared-string case fills the cell
            // with 130 'm'.
            EXPECT_EQ(supporto::cella(1, 1).substr(0, 1), caso.cella_a1);
        }
    }
    // Kept cells only: a text shared by 2,000 cells costs 200 cut to 130 characters.
    supporto::crea_xlsx("condivisa.xlsx", casi[3].parti);
    riga_di_inizio().Value(1);
    const supporto::Misura m =
        supporto::misura("condivisa", [&] { leggipuntixls(percorso("condivisa.xlsx")); });
    EXPECT_LT(m.picco, 64u << 20);
    // Rows 1 and 200 both hold the shared text cut to 130 characters.
    EXPECT_EQ(supporto::cella(1, 200), std::string(130, 'm'));
    EXPECT_EQ(supporto::cella(1, 1), std::string(130, 'm'));
}

} // namespace
