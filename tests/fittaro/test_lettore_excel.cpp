#include "fittaro/lettore_excel.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "platform/errori.h"
#include "platform/griglia.h"
#include "platform/spin_edit.h"
#include "tests/support/python_sistema.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <fstream>
#include <iterator>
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

std::string percorso(const std::string& nome) {
    return QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString();
}

std::string crea(const std::string& nome, const QJsonObject& descrizione) {
    const std::string p = percorso(nome);
    const auto r = supporto::esegui_python(
        crea_con_openpyxl,
        {p, QJsonDocument(descrizione).toJson(QJsonDocument::Compact).toStdString()});
    EXPECT_EQ(r.codice, 0) << r.errori;
    return p;
}

QJsonObject un_foglio(const QJsonObject& celle) {
    return {{"fogli", QJsonArray{QJsonObject{{"nome", "Foglio1"}, {"celle", celle}}}}};
}

std::string a1(const char* colonna, int riga) {
    return colonna + std::to_string(riga);
}

platform::TStringGrid& griglia() {
    return *immissione_dati::griglia_input->StringGrid1;
}
platform::TSpinEdit& riga_di_inizio() {
    return *immissione_dati::griglia_input->SpinEdit1;
}

// Every data cell of the grid, rows 1..200 by columns 1..3.
std::vector<std::string> contenuto_griglia() {
    std::vector<std::string> v;
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            v.push_back(griglia().Cells(c, r));
    return v;
}

void riempi_griglia(const std::string& testo) {
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, testo + std::to_string(r));
}

class LettoreExcel : public ::testing::Test {
protected:
    void SetUp() override {
        supporto::azzera_regressione();
        riga_di_inizio().MinValue(1);
        riga_di_inizio().MaxValue(100);
        riempi_griglia("vecchio");
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// The digitiser's workbook: point tables from rows 16, 46 and 76, columns A to C.
QJsonObject cartella_digitalizzatore() {
    QJsonObject celle{{"A1", "curve digitalizzate"},
                      {"A3", "coefficiente"},
                      {"B3", 1.25},
                      {"D16", "fuori"},
                      {"A32", "termine"},
                      {"B33", -4.5}};
    const int inizi[] = {16, 46, 76};
    for (int piano = 0; piano < 3; ++piano)
        for (int i = 0; i < 5; ++i) {
            const int r = inizi[piano] + i;
            celle[QString::fromStdString(a1("A", r))] = 10.0 * (piano + 1) + i;
            celle[QString::fromStdString(a1("B", r))] = 0.5 + i;
            celle[QString::fromStdString(a1("C", r))] = 0.25 * i - piano;
        }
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
    for (const Caso caso : {Caso{16, 10, 0}, Caso{46, 20, -1}, Caso{76, 30, -2}}) {
        SCOPED_TRACE(caso.inizio);
        riempi_griglia("vecchio");
        riga_di_inizio().Value(caso.inizio);
        EXPECT_TRUE(leggipuntixls(nome));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(supporto::cella(1, i + 1), QLocale::c().toString(caso.x0 + i).toStdString());
            EXPECT_EQ(supporto::cella(2, i + 1), QLocale::c().toString(0.5 + i).toStdString());
            EXPECT_EQ(supporto::cella(3, i + 1),
                      QLocale::c().toString(0.25 * i + caso.z0).toStdString());
        }
        // Empty sheet rows clear the grid, the rows beyond 201 - start keep their texts.
        const int scritte = 201 - caso.inizio;
        for (int r = 6; r <= scritte; ++r) {
            const int riga_foglio = r + caso.inizio - 1;
            if (riga_foglio == 32 || riga_foglio == 33 || (riga_foglio >= 46 && riga_foglio < 51) ||
                (riga_foglio >= 76 && riga_foglio < 81))
                continue;
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(supporto::cella(c, r), "") << c << " " << r;
        }
        for (int r = scritte + 1; r <= 200; ++r)
            EXPECT_EQ(supporto::cella(1, r), "vecchio" + std::to_string(r)) << r;
    }
    // From row 16 the next plane's coefficient cells follow the points.
    riga_di_inizio().Value(16);
    leggipuntixls(nome);
    EXPECT_EQ(supporto::cella(1, 17), "termine");
    EXPECT_EQ(supporto::cella(2, 18), "-4.5");
    EXPECT_EQ(supporto::cella(1, 31), "20");
    // Column D and row 201 are never read.
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c) {
            EXPECT_NE(supporto::cella(c, r), "fuori");
            EXPECT_NE(supporto::cella(c, r), "999");
        }
    // The grid's texts then become the points.
    REGR_pas::punti_da_griglia();
    EXPECT_EQ(REGR_pas::valori_x[1], 10);
    EXPECT_EQ(REGR_pas::valori_y[2], 1.5);
    EXPECT_EQ(REGR_pas::valori_z[3], 0.5);
}

// Start row 1 and 100, and a start row that the spin edit no longer holds in range.
TEST_F(LettoreExcel, RigaDiInizioAiLimiti) {
    const std::string nome = crea(
        "limiti.xlsx",
        un_foglio(
            {{"A1", "X"}, {"B1", "Y"}, {"C1", "Z"}, {"A2", 1}, {"A100", "cento"}, {"C200", 200}}));
    struct Caso {
        int valore;
        int inizio_atteso;
    };
    for (const Caso caso : {Caso{1, 1}, Caso{100, 100}, Caso{0, 1}, Caso{-3, 1}, Caso{150, 100}}) {
        SCOPED_TRACE(caso.valore);
        riempi_griglia("vecchio");
        riga_di_inizio().MinValue(0);
        riga_di_inizio().MaxValue(0); // no limits
        riga_di_inizio().Value(caso.valore);
        ASSERT_EQ(riga_di_inizio().Value(), caso.valore);
        leggipuntixls(nome);
        const int ultima = 201 - caso.inizio_atteso;
        EXPECT_EQ(supporto::cella(3, ultima), "200");
        if (ultima < 200) {
            EXPECT_EQ(supporto::cella(3, ultima + 1), "vecchio" + std::to_string(ultima + 1));
        }
        if (caso.inizio_atteso == 1) {
            EXPECT_EQ(supporto::cella(1, 1), "X");
            EXPECT_EQ(supporto::cella(3, 1), "Z");
            EXPECT_EQ(supporto::cella(1, 2), "1");
            EXPECT_EQ(supporto::cella(2, 2), "");
        } else {
            EXPECT_EQ(supporto::cella(1, 1), "cento");
        }
    }
}

TEST_F(LettoreExcel, FoglioAttivoSeparatoreDecimaleETestiLunghi) {
    const std::string lungo = std::string(125, 'x') + "èèèèèèè"; // 132 characters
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
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    leggipuntixls(nome);
    EXPECT_EQ(supporto::cella(1, 1), "1,5");
    EXPECT_EQ(supporto::cella(2, 1), std::string(125, 'x') + "èèèèè");
    EXPECT_EQ(supporto::cella(3, 1), "  3,25 ");
    EXPECT_EQ(supporto::cella(1, 2), "");
}

TEST_F(LettoreExcel, VecchioFormatoBinario) {
    riga_di_inizio().Value(1);
    leggipuntixls(std::string(FIXTURES_DIR) + "/excel/punti.xls");
    EXPECT_EQ(supporto::cella(1, 1), "X");
    EXPECT_EQ(supporto::cella(1, 2), "1.5");
    EXPECT_EQ(supporto::cella(2, 2), "2");
    EXPECT_EQ(supporto::cella(3, 2), "-0.125");
    EXPECT_EQ(supporto::cella(1, 3), "  3.25");
    EXPECT_EQ(supporto::cella(2, 3), "perché");
    EXPECT_EQ(supporto::cella(3, 200), "200");
}

// A file that is no readable workbook: an Italian message, grid and arrays untouched.
TEST_F(LettoreExcel, FileRifiutati) {
    const std::string buono = crea("buono.xlsx", cartella_digitalizzatore());
    std::string archivio;
    {
        std::ifstream f(buono, std::ios::binary);
        archivio.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    const auto scrivi = [](const std::string& nome, const std::string& dati) {
        std::ofstream(percorso(nome), std::ios::binary) << dati;
        return percorso(nome);
    };
    struct Caso {
        const char* descrizione;
        std::string nome;
    };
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
    for (int i = 1; i <= 200; ++i)
        REGR_pas::valori_x[i] = i;
    const auto x = REGR_pas::valori_x;
    const auto griglia_prima = contenuto_griglia();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        try {
            leggipuntixls(caso.nome);
            ADD_FAILURE() << "letto senza errore";
        } catch (const platform::Errore& e) {
            const std::string testo = e.what();
            EXPECT_FALSE(testo.empty());
            EXPECT_TRUE(testo.find("file") != std::string::npos ||
                        testo.find("cartella") != std::string::npos)
                << testo;
        }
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
    EXPECT_EQ(supporto::cella(1, 1), "1");
    EXPECT_EQ(supporto::cella(3, 1), "");
    EXPECT_EQ(supporto::cella(1, 2), "3");
    EXPECT_EQ(supporto::cella(2, 2), "vecchio2");
    EXPECT_EQ(supporto::cella(3, 2), "vecchio2");
    EXPECT_EQ(supporto::cella(1, 3), "vecchio3");
}

} // namespace
