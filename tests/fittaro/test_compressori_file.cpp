// The ".cpr" compressor file through "scrivi il file" and "leggi il file": its lines, the
// round trip, the names, damaged files refused and failed writes, with nothing changed.
#include "fittaro/compressori_file.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/compressori.h"
#include "fittaro/vedo_testi.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "tests/support/compressori_prova.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/regressione.h"
#include "tests/support/scatole.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using compressori::griglia_input2;
using compressori::Tgriglia_input2;
using platform::Risposte;
using platform::TipoFinestra;
using REGR_pas::dati_regressione;
using Righe = std::vector<std::string>;
using supporto::scatole;

namespace {

// Fixture files live under FIXTURES_DIR and are only read; everything the tests write goes into
// the current directory through qui.
std::string fixture(const std::string& nome) {
    return std::string(FIXTURES_DIR) + "/compressori/" + nome;
}

// An absolute path in the current directory, which SetUp empties of files before each test. The
// dialog answers and compressori::file_compressore are compared as absolute paths, so both sides
// must be built the same way.
std::string qui(const std::string& nome) {
    return QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString();
}

// Coefficients and points are compared as this fixed text, at 18 wide with 12 decimals as the file
// stores them, so a value read back only has to match to the file's precision, not bit for bit.
std::string reale(double v, int w, int d) {
    return supporto::fisso(v, w, d);
}

// A table's text reads back as its value: 10 wide with 5 decimals where they do, else the
// value's shortest text.
void testo_di(const std::string& testo, double v) {
    // The ASSERT leaves only this helper on failure. The exact text is required only when the
    // 10-wide, 5-decimal form reads back as v: 10.6 gives "  10.60000", which reads as 10.6, so
    // that text must appear; a value needing more decimals is only checked by its value.
    double letto = 0;
    ASSERT_TRUE(platform::prova_numero(testo, letto)) << '"' << testo << '"';
    EXPECT_EQ(letto, v) << '"' << testo << '"';
    double cinque = 0;
    if (platform::prova_numero(reale(v, 10, 5), cinque) && cinque == v) {
        EXPECT_EQ(testo, reale(v, 10, 5));
    }
}

// This counts only regular files matching *.cpr in the current directory, so it is meaningful only
// because SetUp starts from an empty directory.
int file_cpr() {
    return static_cast<int>(QDir().entryList({"*.cpr"}, QDir::Files).size());
}

// Everything a read may change.
struct Stato {
    supporto::TestiTabella termica, assorbita;
    Tvettore_sistema frigorifera, assorbita_coeff;
    Tvettore_dati x, y, z, w;
    int tipo, grado, npunti, righe, colonne, tipo_corrente;
    std::string file;
    bool operator==(const Stato&) const = default;

    // The aggregate is filled in field order, so this list must follow the order of the members
    // above. It reads the global window griglia_input2 and the module globals, not the fixture's
    // w.
    static Stato ora() {
        return {supporto::testi_tabella(*griglia_input2->StringGrid1),
                supporto::testi_tabella(*griglia_input2->StringGrid2),
                compressori::coeff_frigorifera,
                compressori::coeff_assorbita,
                REGR_pas::valori_x,
                REGR_pas::valori_y,
                REGR_pas::valori_z,
                REGR_pas::valori_w,
                dati_regressione.tipo,
                dati_regressione.grado,
                dati_regressione.npunti,
                dati_regressione.righe,
                dati_regressione.colonne,
                REGR_pas::tipo_corrente,
                compressori::file_compressore};
    }
};

// Five condensing by nine evaporating temperatures make 45 points, the largest table the reader
// accepts (at most 9 rows, 5 columns, 45 points).
const std::vector<double> condensatore = {30, 35, 40, 45, 50};
const std::vector<double> evaporatore = {-20, -15, -10, -5, 0, 5, 10, 15, 20};

// A 9 x 5 table with values of some hundreds and coefficients far from round numbers.
void tabelle_intere() {
    // Rows follow evaporatore and columns follow condensatore. For example, at y = -20 and x = 30
    // the thermal value is 400 - 146 - 63 - 18.6 + 18.9 = 191.3.
    std::vector<std::vector<double>> termica, assorbita;
    for (double y : evaporatore) {
        termica.emplace_back();
        assorbita.emplace_back();
        for (double x : condensatore) {
            termica.back().push_back(400 + 7.3 * y - 2.1 * x + 0.031 * x * y + 0.0007 * x * x * x);
            assorbita.back().push_back(95.5 + 1.9 * x - 0.4 * y + 0.0013 * y * y * y / 7);
        }
    }
    supporto::scrivi_tabella(*griglia_input2->StringGrid1, condensatore, evaporatore, termica);
    supporto::scrivi_tabella(*griglia_input2->StringGrid2, condensatore, evaporatore, assorbita);
}

class FileCompressori : public supporto::ProvaCompressori {
protected:
    // Every file in the current directory is removed before the base SetUp, so file counts and the
    // directory listing checked later start from nothing.
    void SetUp() override {
        for (const QString& n : QDir().entryList(QDir::Files))
            QFile::remove(n);
        supporto::ProvaCompressori::SetUp();
    }

    // A successful calculation yields two reports, one per table. Risposte::azzera then clears the
    // recorded dialogs, so the counts of Risposte::mostrate() that follow see only the file
    // dialog.
    void calcola(int grado) {
        ASSERT_EQ(supporto::calcola_compressori(*w, grado).righe.size(), 2u);
        Risposte::azzera();
    }
    // The name is queued as the answer of the next file dialog before the click; BitBtn3 saves and
    // BitBtn2 loads.
    void scrivi(const std::string& nome) {
        Risposte::file(nome);
        w->BitBtn3->Click();
    }
    void leggi(const std::string& nome) {
        Risposte::file(nome);
        w->BitBtn2->Click();
    }
};

TEST_F(FileCompressori, CampioneScrittoDopoCalcola) {
    calcola(2);
    const int prima_tipo_corrente = REGR_pas::tipo_corrente;
    scrivi(qui("campione"));
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    const auto& dialogo = Risposte::mostrate()[0];
    EXPECT_EQ(dialogo.tipo, TipoFinestra::Salva);
    EXPECT_EQ(dialogo.titolo, "scrive  i dati su disco");
    EXPECT_EQ(dialogo.filtro, "dati (*.cpr)|*.cpr");

    // The five counts are kind 8, degree 2, 10 points, 2 rows and 5 columns. Rows and columns are
    // written two wide; together the counts make the 18 bytes that
    // ScritturaNonRiuscitaLasciaIlFileDiPrima relies on.
    std::string atteso = "8\r\n2\r\n10\r\n 2\r\n 5\r\n";
    for (const Tvettore_sistema* c :
         {&compressori::coeff_frigorifera, &compressori::coeff_assorbita})
        for (int k = 1; k <= 15; ++k)
            atteso += reale((*c)[k], 18, 12) + "\r\n";
    // The four blocks of 10 values are X of each point, Y, then the thermal and absorbed values of
    // the sample's 2 × 5 table, each on an 18-character line. With the 30 coefficients this gives
    // 70 lines.
    const std::vector<std::vector<double>> blocchi = {
        {30, 35, 40, 45, 50, 30, 35, 40, 45, 50},
        {6, 6, 6, 6, 6, 18, 18, 18, 18, 18},
        {10.6, 10.1, 9.43, 8.73, 7.96, 14.4, 13.8, 13.1, 12.2, 11.3},
        {2.12, 2.37, 2.68, 3.06, 3.5, 2.07, 2.33, 2.64, 3.02, 3.45}};
    for (const auto& b : blocchi)
        for (double v : b)
            atteso += reale(v, 18, 12) + "\r\n";
    EXPECT_EQ(supporto::leggi_file(qui("campione.cpr")), atteso);
    EXPECT_EQ(compressori::file_compressore, qui("campione.cpr"));
    // The data set takes the file's kind and degree; the main window's kind stays.
    EXPECT_EQ(dati_regressione.tipo, 8);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(REGR_pas::tipo_corrente, prima_tipo_corrente);
}

TEST_F(FileCompressori, RilettoComeScritto) {
    struct Caso {
        const char* nome;
        bool intere;
        int grado;
        int righe, colonne;
    };
    const Caso casi[] = {{"campione", false, 2, 2, 5}, {"intere", true, 4, 9, 5}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from a fresh window, so the integer case does not inherit the sample's
        // tables or results.
        w = &supporto::azzera_compressori();
        w->inizia();
        if (caso.intere)
            tabelle_intere();
        calcola(caso.grado);
        const std::string a = qui(std::string(caso.nome) + "_a.cpr");
        const std::string b = qui(std::string(caso.nome) + "_b.cpr");
        scrivi(a);
        const Stato scritto = Stato::ora();
        // This is the number of points the file must restore. It is 2 × 5 = 10 for the sample and
        // 9 × 5 = 45 for the full table.
        const int n = caso.righe * caso.colonne;

        // Everything the file carries forgotten, then read back.
        w->pulisci();
        for (auto* v :
             {&REGR_pas::valori_x, &REGR_pas::valori_y, &REGR_pas::valori_z, &REGR_pas::valori_w})
            v->riempi(0);
        compressori::coeff_frigorifera.riempi(0);
        compressori::coeff_assorbita.riempi(0);
        dati_regressione.npunti = dati_regressione.righe = dati_regressione.colonne = 0;
        compressori::file_compressore.clear();
        Risposte::azzera();
        leggi(a);
        ASSERT_EQ(Risposte::mostrate().size(), 1u);
        EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Apri);
        EXPECT_EQ(Risposte::mostrate()[0].titolo, "legge i dati dal disco");
        EXPECT_EQ(Risposte::mostrate()[0].filtro, "dati (*.cpr)|*.cpr");

        const Stato letto = Stato::ora();
        EXPECT_EQ(letto.npunti, n);
        EXPECT_EQ(letto.righe, caso.righe);
        EXPECT_EQ(letto.colonne, caso.colonne);
        EXPECT_EQ(letto.tipo, scritto.tipo);
        EXPECT_EQ(letto.grado, scritto.grado);
        EXPECT_EQ(letto.file, a);
        for (int k = 1; k <= 15; ++k) {
            EXPECT_EQ(reale(letto.frigorifera[k], 18, 12), reale(scritto.frigorifera[k], 18, 12))
                << k;
            EXPECT_EQ(reale(letto.assorbita_coeff[k], 18, 12),
                      reale(scritto.assorbita_coeff[k], 18, 12))
                << k;
        }
        for (int i = 1; i <= n; ++i)
            for (const auto& [l, s] : {std::pair{&letto.x, &scritto.x},
                                       {&letto.y, &scritto.y},
                                       {&letto.z, &scritto.z},
                                       {&letto.w, &scritto.w}})
                EXPECT_EQ(reale((*l)[i], 18, 12), reale((*s)[i], 18, 12)) << i;

        // The tables from the arrays, each text read back as its value; their corners stay.
        for (const auto* t : {&letto.termica, &letto.assorbita}) {
            // The thermal table's body comes from z and the absorbed one from w. Point indices run
            // row by row: row 2, column 3 of a 5-column table is point 5·1 + 3 = 8.
            const Tvettore_dati& corpo = t == &letto.termica ? letto.z : letto.w;
            EXPECT_EQ((*t)[0][0], t == &letto.termica ? "Pot termica" : "Pot assorbita");
            for (int c = 1; c <= caso.colonne; ++c)
                testo_di((*t)[0][c], letto.x[c]);
            for (int r = 1; r <= caso.righe; ++r) {
                // A row's heading is the Y of the first point in that row.
                testo_di((*t)[r][0], letto.y[caso.colonne * (r - 1) + 1]);
                for (int c = 1; c <= caso.colonne; ++c)
                    testo_di((*t)[r][c], corpo[caso.colonne * (r - 1) + c]);
            }
        }
        if (!caso.intere) {
            // 10.6 is the sample's first thermal value, written 10 wide with 5 decimals.
            EXPECT_EQ(letto.termica[1][1], "  10.60000");
        }

        // Writing what was read must give the same bytes. The check that follows rules out two
        // empty files passing as equal.
        scrivi(b);
        EXPECT_EQ(supporto::leggi_file(b), supporto::leggi_file(a));
        EXPECT_FALSE(supporto::leggi_file(a).empty());
    }
}

TEST_F(FileCompressori, NomiDelFile) {
    calcola(2);
    // ".cpr" is appended unless the name already ends in lower-case ".cpr", so "maiuscole.CPR"
    // becomes "maiuscole.CPR.cpr".
    const std::pair<const char*, const char*> casi[] = {
        {"prova", "prova.cpr"},
        {"gia.cpr", "gia.cpr"},
        {"maiuscole.CPR", "maiuscole.CPR.cpr"},
        {"corto.cp", "corto.cp.cpr"},
    };
    for (const auto& [scelto, scritto] : casi) {
        scrivi(qui(scelto));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(qui(scritto)))) << scelto;
        EXPECT_EQ(compressori::file_compressore, qui(scritto));
    }
    EXPECT_EQ(file_cpr(), 4);

    // Cancelled: nothing written, nothing read.
    const Stato prima = Stato::ora();
    // std::nullopt answers the dialog as cancelled, for the save button and then for the load
    // button.
    Risposte::file(std::nullopt);
    w->BitBtn3->Click();
    Risposte::file(std::nullopt);
    w->BitBtn2->Click();
    EXPECT_EQ(file_cpr(), 4);
    EXPECT_TRUE(Stato::ora() == prima);
}

TEST_F(FileCompressori, UnPuntoRiempieUnaCellaPerTabella) {
    supporto::TestiTabella termica = supporto::testi_tabella(*w->StringGrid1);
    supporto::TestiTabella assorbita = supporto::testi_tabella(*w->StringGrid2);
    // uno.cpr holds one point. In each table only the heading cells [0][1] and [1][0] and the body
    // cell [1][1] change, and no message box appears.
    leggi(fixture("uno.cpr"));
    EXPECT_TRUE(scatole().empty());
    for (auto* t : {&termica, &assorbita}) {
        (*t)[0][1] = "  35.00000";
        (*t)[1][0] = "  -5.00000";
    }
    termica[1][1] = "  12.50000";
    assorbita[1][1] = "   3.25000";
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid1), termica);
    EXPECT_EQ(supporto::testi_tabella(*w->StringGrid2), assorbita);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(compressori::coeff_frigorifera[k], k);
        EXPECT_EQ(compressori::coeff_assorbita[k], 15 + k);
    }
    EXPECT_EQ(dati_regressione.tipo, 8);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(dati_regressione.npunti, 1);
    EXPECT_EQ(dati_regressione.righe, 1);
    EXPECT_EQ(dati_regressione.colonne, 1);
    EXPECT_EQ(compressori::file_compressore, fixture("uno.cpr"));
    // The workbook name is derived from the loaded file's path, with "_OUTPUT.xls" in place of
    // ".cpr".
    EXPECT_EQ(compressori::nome_cartella_excel(), fixture("uno_OUTPUT.xls"));
}

// A line that does not convert is read without a word, as the digits before the first
// character that does not fit.
TEST_F(FileCompressori, RigaNonNumericaLettaSenzaControllo) {
    // Coefficient 2's line does not convert and reads as 0. The lines around it and the point
    // count still load, and nothing is shown.
    leggi(fixture("non_numero.cpr"));
    EXPECT_TRUE(scatole().empty());
    EXPECT_EQ(compressori::coeff_frigorifera[1], 0.5);
    EXPECT_EQ(compressori::coeff_frigorifera[2], 0);
    EXPECT_EQ(compressori::coeff_frigorifera[3], 1.5);
    EXPECT_EQ(dati_regressione.npunti, 10);
}

TEST_F(FileCompressori, FileDanneggiatiRifiutatiSenzaCambiareNulla) {
    // A sound file made too large by what follows its points.
    const std::string grande = qui("grande.cpr");
    // The content is that of uno.cpr followed by 1 MiB of newlines, which is enough to exceed the
    // size limit that makes the reader refuse the file.
    supporto::scrivi_file(grande, supporto::leggi_file(fixture("uno.cpr")) +
                                      std::string(1024 * 1024, '\n'));
    const std::string mancante = qui("mancante.cpr");
    // Names that would block the reading or never end it.
    const std::string coda = qui("coda.cpr");
    const std::string zero = qui("zero.cpr");
    supporto::crea_fifo(coda);
    supporto::collega_a_zero(zero);
    // A file that never ends and says its size is 0.
    const std::string senza_fine = qui("senza_fine.cpr");
    supporto::collega_a_mappa_pagine(senza_fine);
    struct Caso {
        std::string file;
        std::string messaggio;
    };
    const auto f = [](const char* n) { return fixture(n); };
    const Caso casi[] = {
        {f("troppi_punti.cpr"),
         "il file " + f("troppi_punti.cpr") + ": 46 punti, le tabelle ne contengono al più 45!"},
        {f("troppe_righe.cpr"),
         "il file " + f("troppe_righe.cpr") + ": 10 righe, le tabelle ne hanno al più 9!"},
        {f("troppe_colonne.cpr"),
         "il file " + f("troppe_colonne.cpr") + ": 6 colonne, le tabelle ne hanno al più 5!"},
        {f("pochi_punti.cpr"), "il file " + f("pochi_punti.cpr") +
                                   ": tabelle di 2 righe per 5 colonne richiedono 10 punti, "
                                   "ce ne sono 4!"},
        {f("corto.cpr"),
         "il file " + f("corto.cpr") + " è troppo corto: ha 60 righe, ne servono 75!"},
        {f("nul.cpr"), " IL FILE:" + f("nul.cpr") + " NON E' UN FILE DI DATI!"},
        {grande, " IL FILE:" + grande + " NON E' UN FILE DI DATI!"},
        {senza_fine, "il file " + senza_fine + " supera 1 MiB e non viene letto oltre."},
        {mancante, "File not found."},
        {coda, "File access denied."},
        {zero, "File access denied."},
    };
    // A calculation first gives the state non-trivial values, so Stato::ora() == prima can detect
    // anything a refused read changed.
    calcola(2);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        const Stato prima = Stato::ora();
        Risposte::azzera();
        // The work bounded by the bytes read: a refused name reads next to nothing, a long
        // file no more than the 1 MiB that tells it is too long, in the check before the
        // reading and in the reading.
        EXPECT_LT(supporto::misura(caso.file, [&] { leggi(caso.file); }).byte_letti, 3u << 20);
        // Each refusal must show exactly one message box, with this text.
        EXPECT_EQ(scatole(), Righe{caso.messaggio});
        EXPECT_TRUE(Stato::ora() == prima);
    }
}

TEST_F(FileCompressori, ScritturaNonRiuscitaLasciaIlFileDiPrima) {
    calcola(2);
    const std::string nome = qui("dati.cpr");
    scrivi(nome);
    const std::string vecchio = supporto::leggi_file(nome);
    // 18 + 70 × 20 = 1418 bytes: each of the 70 lines is 18 characters plus CR LF.
    ASSERT_EQ(vecchio.size(), 18u + 70 * 20); // 5 counts, then 70 lines of 18 characters

    // Counts that the reader would refuse: a calculation of the main window since.
    dati_regressione.npunti = 100;
    Risposte::azzera();
    scrivi(nome);
    EXPECT_EQ(scatole(), Righe{"dati dei compressori non validi (100 punti, le tabelle ne "
                               "contengono al più 45): il file " +
                               nome + " non è stato scritto!"});
    EXPECT_EQ(supporto::leggi_file(nome), vecchio);

    // The disk takes no more than 2000 bytes of the new file, of 9 x 5 points.
    tabelle_intere();
    calcola(3);
    Risposte::azzera();
    {
        // While this object is in scope, writes are cut off at 2000 bytes. The new file needs 18 +
        // 210 × 20 = 4218 bytes, so the save fails with an error dialog as the second dialog
        // recorded.
        const supporto::FileCorti limite(2000);
        scrivi(nome);
    }
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::Errore);
    EXPECT_EQ(supporto::leggi_file(nome), vecchio);
    // Only these three files remain: the failed save leaves no partial or extra file beside
    // dati.cpr.
    EXPECT_EQ(QDir().entryList(QDir::Files),
              (QStringList{"compressore_OUTPUT.xls", "dati.cpr", "dati_OUTPUT.xls"}));
    EXPECT_EQ(compressori::file_compressore, nome);

    // Outside the limit the same save succeeds, with 30 coefficients and 4 blocks of 45 values.
    scrivi(nome);
    EXPECT_EQ(supporto::leggi_file(nome).size(), 18u + (30 + 4 * 45) * 20);
}

} // namespace
