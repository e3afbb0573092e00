// "&Salva i dati su disco" through the main window: the data-set file and the workbook carry
// the fit of the points they hold or none at all, and a cell that is no number saves nothing.
#include "fittaro/REGR_pas.h"

#include "fittaro/esporta_excel.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/bersagli.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace REGR_pas;
using platform::Risposte;
using platform::TipoFinestra;
using Righe = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using supporto::a1;

using supporto::righe_file;

// The value of a coefficient line of the data-set file (lines 4 to 13).
double riga_numero(const Righe& r, int linea) {
    double v = NAN;
    EXPECT_TRUE(platform::prova_numero(r.at(static_cast<std::size_t>(linea - 1)), v)) << linea;
    return v;
}

const std::string senza_calcolo =
    "i punti non si possono calcolare: dati e file EXCEL salvati senza coefficienti";

class SalvaDati : public supporto::ProvaFinestraPrincipale {
protected:
    void scegli(int tipo, int grado) {
        f->RadioGroup1->ItemIndex(tipo - 1);
        f->SpinEdit1->Value(grado);
    }

    void calcola() {
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        ASSERT_FALSE(chiudi.finestre().empty()) << ::testing::PrintToString(supporto::messaggi());
    }

    // The save answered with base.txt in a folder of its own; the data file's lines.
    Righe salva(const std::string& base) {
        const fs::path dir = fs::absolute(base);
        fs::remove_all(dir);
        fs::create_directories(dir);
        nome = (dir / "dati.txt").string();
        cartella_excel = (dir / "dati_OUTPUT.xls").string();
        Risposte::azzera();
        Risposte::file(nome);
        supporto::ChiudiModali chiudi;
        f->BitBtn4->Click();
        finestre::aspetta_eventi();
        EXPECT_TRUE(chiudi.finestre().empty()); // no report, no graph
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Errore).empty());
        return righe_file(nome);
    }

    std::string nome, cartella_excel;
};

std::vector<std::vector<double>> radici_per_tre() {
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 10; ++i)
        p.push_back({i * 1.5, 3 * std::sqrt(i * 1.5)});
    return p;
}

// A power-law data set read, ten other points put in the grid and saved without "&Calcola":
// the file and the workbook hold the fit of the ten points, never the A and B read.
TEST_F(SalvaDati, UnaCartellaNonAccoppiaUnCalcoloAdAltriPunti) {
    Risposte::file(supporto::cartella_esempi() + "potenzaold.txt");
    {
        supporto::ChiudiModali chiudi;
        f->BitBtn3->Click();
        finestre::aspetta_eventi();
        ASSERT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    }
    const double a_letto = dati_regressione.coeff[1];
    ASSERT_GT(std::fabs(a_letto - 3), 0.1);
    supporto::griglia_valori(radici_per_tre());

    const Righe r = salva("potenza_altri_punti");
    ASSERT_EQ(r.size(), 913u);
    EXPECT_EQ(r[0], "2");
    EXPECT_NEAR(riga_numero(r, 4), 3, 1e-9);
    EXPECT_NEAR(riga_numero(r, 5), 0.5, 1e-9);
    for (int linea = 6; linea <= 11; ++linea)
        EXPECT_EQ(r[static_cast<std::size_t>(linea - 1)], "     0.00000000000") << linea;
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio), Righe{"salvato il file EXCEL :" + cartella_excel});

    const auto foglio = supporto::leggi_foglio(cartella_excel);
    EXPECT_NEAR(foglio.numero("A3"), 3, 1e-9);
    EXPECT_NEAR(foglio.numero("B3"), 0.5, 1e-9);
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(foglio.numero(a1('A', 5 + p)), p * 1.5);
        EXPECT_NEAR(foglio.numero(a1('E', 5 + p)), 0, 1e-9) << p;
    }
    EXPECT_FALSE(foglio.c_e("A16"));
}

// After a fit of a higher degree, or of another kind, a save of a lower degree writes 0 on
// every coefficient line past its own terms, in the file and in the workbook.
TEST_F(SalvaDati, RigheDeiCoefficientiOltreIlGradoAZero) {
    struct Caso {
        int tipo_prima, grado_prima, tipo, grado;
        int termini; // coefficient lines of the save's fit
    };
    const Caso casi[] = {
        {tipo_polinomio, 8, tipo_polinomio, 1, 2},
        {tipo_polinomio, 7, tipo_polinomio_fratto, 2, 3},
        {tipo_polinomio, 8, tipo_esponenziale, 3, 2},
    };
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 12; ++i)
        punti.push_back({double(i), 2 + 0.5 * i + 0.01 * ((i * 7) % 5)});
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.tipo << " " << c.grado);
        supporto::griglia_valori(punti);
        scegli(c.tipo_prima, c.grado_prima);
        calcola();
        for (int k = 1; k <= 8; ++k)
            ASSERT_NE(dati_regressione.coeff[k], 0) << k;
        scegli(c.tipo, c.grado);

        const Righe r = salva("grado_minore");
        ASSERT_EQ(r.size(), 913u);
        for (int k = 1; k <= 8; ++k) {
            if (k <= c.termini)
                EXPECT_NE(riga_numero(r, 3 + k), 0) << k;
            else
                EXPECT_EQ(r[static_cast<std::size_t>(2 + k)], "     0.00000000000") << k;
        }
        if (c.tipo == tipo_polinomio) {
            const auto foglio = supporto::leggi_foglio(cartella_excel);
            EXPECT_EQ(foglio.numero("B3"), coeff_polinomio[1]);
            EXPECT_EQ(foglio.numero("B4"), coeff_polinomio[2]);
            for (int k = 3; k <= 10; ++k)
                EXPECT_EQ(foglio.numero(a1('B', 2 + k)), 0) << k;
        }
    }
}

// Points that the chosen kind and degree cannot fit: the engine's message, then a save
// without a fit that says so. No coefficient of the earlier fit reaches the file or the
// workbook, and the workbook has no check formula and no fitted column.
TEST_F(SalvaDati, SenzaCalcoloLoDiceENonScriveCoefficienti) {
    struct Caso {
        const char* nome;
        int tipo;
        std::vector<std::vector<std::string>> punti;
        std::string motivo;
        const char* coefficiente;  // a coefficient cell of the sheet
        int prima_riga;            // the sheet's first table row
        std::string calcolate;     // its columns of fitted values
    };
    const Caso casi[] = {
        {"potenza con Y negativa", tipo_potenza, {{"1", "2"}, {"2", "-3"}, {"3", "5"}},
         "punto   2: per la curva di potenza X e Y devono essere>0!", "A3", 6, "CDE"},
        {"polinomio di un punto", tipo_polinomio, {{"1", "2"}}, " numero punti=  1  <2!", "B3",
         14, "CDE"},
        {"superficie di un punto", tipo_superficie, {{"1", "2", "7"}}, " numero punti=  1  <2!",
         "I5", 2, "DE"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::griglia_valori(radici_per_tre());
        scegli(tipo_potenza, 2);
        calcola(); // coefficients of another set in memory
        supporto::griglia_punti(c.punti);
        scegli(c.tipo, 2);
        f->Edit1->Text("80");

        const Righe r = salva("senza_calcolo");
        ASSERT_EQ(r.size(), 913u);
        EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio),
                  (Righe{c.motivo, "salvato il file EXCEL :" + cartella_excel, senza_calcolo}));
        for (int linea = 4; linea <= 11; ++linea)
            EXPECT_EQ(r[static_cast<std::size_t>(linea - 1)], "     0.00000000000") << linea;
        EXPECT_EQ(r[11], "    80.00000000000");
        EXPECT_EQ(r[13], "     1.00000000000");

        const auto foglio = supporto::leggi_foglio(cartella_excel);
        EXPECT_FALSE(foglio.c_e(c.coefficiente));
        EXPECT_EQ(foglio.numero(a1('A', c.prima_riga)), 1);
        EXPECT_EQ(foglio.numero(a1('B', c.prima_riga)), 2);
        for (const char col : c.calcolate)
            EXPECT_FALSE(foglio.c_e(a1(col, c.prima_riga))) << col;
        if (c.tipo != tipo_superficie) {
            EXPECT_FALSE(foglio.c_e("E3")); // no check formula
        }
    }
}

// A cell that is no number: the save refuses with the message of "&Calcola" before any
// dialog, and writes nothing.
TEST_F(SalvaDati, CellaCheNonENumeroNonSiSalva) {
    struct Caso {
        int tipo;
        std::vector<std::vector<std::string>> punti;
        std::string messaggio;
    };
    const Caso casi[] = {
        {tipo_polinomio,
         {{"1", "2"}, {"2", "3,9a"}, {"3", "5"}},
         "riga 2, colonna Y: il dato non è un numero. Correggerlo e ripetere il calcolo."},
        {tipo_potenza,
         {{"x1", "2"}, {"2", "3"}, {"3", "5"}},
         "riga 1, colonna X: il dato non è un numero. Correggerlo e ripetere il calcolo."},
        {tipo_superficie,
         {{"1", "2", "3"}, {"2", "3", "4"}, {"3", "5", "tre"}},
         "riga 3, colonna Z: il dato non è un numero. Correggerlo e ripetere il calcolo."},
    };
    const fs::path dir = fs::absolute("non_numero");
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        supporto::griglia_punti(c.punti);
        scegli(c.tipo, 2);
        nome_file = "prima.txt";

        Risposte::azzera();
        f->BitBtn2->Click();
        const Righe di_calcola = supporto::messaggi(TipoFinestra::Messaggio);
        EXPECT_EQ(di_calcola, Righe{c.messaggio});

        Risposte::azzera();
        Risposte::file((dir / "dati.txt").string());
        f->BitBtn4->Click();
        EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio), di_calcola);
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Salva).empty());
        EXPECT_TRUE(fs::is_empty(dir));
        EXPECT_EQ(nome_file, "prima.txt");
        Risposte::file(std::nullopt);
    }
}

// Rows after the row that ends the points: the save names them as "&Calcola" does and
// saves the points before it.
TEST_F(SalvaDati, RigheDopoLaFineNominate) {
    supporto::griglia_punti({{"1", "2"}, {"2", "3"}, {"3", "5"}, {"", ""}, {"5", "9"}});
    scegli(tipo_polinomio, 1);
    Risposte::azzera();
    calcola();
    const Righe di_calcola = supporto::messaggi(TipoFinestra::Messaggio);
    ASSERT_FALSE(di_calcola.empty());

    const Righe r = salva("righe_escluse");
    ASSERT_EQ(r.size(), 913u);
    EXPECT_EQ(r[2], " 3");
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio),
              (Righe{di_calcola[0], "salvato il file EXCEL :" + cartella_excel}));
    EXPECT_EQ(di_calcola[0],
              "la riga 4 ha X e Y vuoti o zero e chiude i dati: la riga 5 non entra nel calcolo");
}

} // namespace

// "&Salva i dati su disco" onto a data file or a workbook that is no regular file, or that
// is read-only: the save is refused at once with the writer's text and the target stays as it
// was; a refused data file writes no workbook.
TEST_F(SalvaDati, BersagliCheNonSiSostituisconoRifiutatiSubito) {
    supporto::griglia_valori(radici_per_tre());
    bool provati = true;
    for (const bool sul_foglio : {false, true}) {
        for (const supporto::Bersaglio& b : supporto::bersagli()) {
            SCOPED_TRACE(std::string(sul_foglio ? "cartella di lavoro: " : "dati: ") + b.cosa);
            const fs::path dir = fs::absolute("bersagli");
            fs::remove_all(dir);
            fs::create_directories(dir);
            nome = (dir / "dati.txt").string();
            cartella_excel = (dir / "dati_OUTPUT.xls").string();
            const std::string bersaglio = sul_foglio ? cartella_excel : nome;
            Risposte::azzera();
            Risposte::file(nome);
            supporto::ChiudiModali chiudi;
            if (!supporto::salva_su_bersaglio(b, bersaglio, [&] {
                    f->BitBtn4->Click();
                    finestre::aspetta_eventi();
                })) {
                provati = false;
                continue;
            }
            EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore),
                      Righe{supporto::messaggio_atteso(b, bersaglio) + "."});
            if (sul_foglio)
                EXPECT_EQ(righe_file(nome).size(), 913u);
            else
                EXPECT_FALSE(fs::exists(cartella_excel));
        }
    }
    if (!provati)
        GTEST_SKIP() << supporto::sola_lettura_non_provata;
}
