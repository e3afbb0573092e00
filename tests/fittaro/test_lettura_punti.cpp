// "lettura punti..." of the entry window, shown by "&Immissione dati" at 1024 x 768: a data
// set that this program saved or an example data file is refused and the grid kept; a file
// with no point changes nothing; a CSV with its decimals in quotes is read whole.
#include "fittaro/REGR_pas.h"

#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/file_prova.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"
#include "tests/support/scatole.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Risposte;
using supporto::scatole;
using Righe = std::vector<std::string>;

// What the grid and the arrays hold, rows 1..200.
struct Punti {
    Righe celle;
    std::vector<double> valori;
    bool operator==(const Punti&) const = default;
};

Punti punti() {
    Punti p;
    for (int r = 1; r <= REGR_pas::max_punti; ++r) {
        for (int c = 1; c <= 3; ++c)
            p.celle.push_back(supporto::cella(c, r));
        p.valori.insert(p.valori.end(),
                        {REGR_pas::valori_x[r], REGR_pas::valori_y[r], REGR_pas::valori_z[r]});
    }
    return p;
}

class LetturaPunti : public supporto::ProvaFinestraPrincipale {
protected:
    // "lettura punti..." answered with nome, in the entry window as the user opens it.
    void leggi_nella_griglia(const std::string& nome) {
        Risposte::azzera();
        bool mostrata = false;
        leggi_nell_immissione({nome}, [&](QWidget& w) {
            mostrata = w.isVisible() && w.width() <= 1024 && w.height() <= 768;
        });
        EXPECT_TRUE(mostrata);
    }

    // Points 1..n saved by "&Salva i dati su disco" into nome; the file's lines.
    Righe salva(const std::string& nome, int n) {
        std::vector<std::vector<double>> p;
        for (int i = 1; i <= n; ++i)
            p.push_back({i * 0.5, 3 + i * 0.25 * i});
        supporto::griglia_valori(p);
        f->RadioGroup1->ItemIndex(REGR_pas::tipo_polinomio - 1);
        f->SpinEdit1->Value(2);
        Risposte::azzera();
        Risposte::file(nome);
        supporto::ChiudiModali chiudi;
        f->BitBtn4->Click();
        // The one message of a save that calculated: the workbook's name.
        EXPECT_EQ(scatole().size(), 1u);
        return supporto::righe_file(nome);
    }
};

TEST_F(LetturaPunti, InsiemiDiDatiSalvatiOdEsempiRifiutati) {
    const struct {
        const char* nome;
        int punti; // saved here first; 0: the example file as it stands
    } casi[] = {{"sette.txt", 7}, {"duecento.txt", 200}, {"potenzaold.txt", 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        std::string nome = supporto::cartella_esempi() + c.nome;
        if (c.punti > 0) {
            nome = fs::absolute(c.nome).string();
            const Righe file = salva(nome, c.punti);
            ASSERT_EQ(file.size(), 913u);
            // The saves keep point 200: its X on line 213, "x" from line 214.
            EXPECT_NE(file[212], "x");
            EXPECT_EQ(file[213], "x");
        }
        // Other points typed since, and the titles naming the file saved or read last.
        supporto::griglia_punti({{"1", "2"}, {"3", "4,5"}, {"5", "7"}});
        REGR_pas::nome_file = "/dati/prima.txt";
        const Punti prima = punti();
        leggi_nella_griglia(nome);
        EXPECT_EQ(scatole(),
                  Righe{"il file " + nome +
                        " è un insieme di dati salvato: si legge con \"Leggi i dati dal disco\""});
        EXPECT_TRUE(punti() == prima);
        EXPECT_EQ(REGR_pas::nome_file, "/dati/prima.txt");
    }
}

// A file with no point leaves the grid and the titles; one whose decimals are in quotes,
// as a spreadsheet of Italian settings writes it with "," between fields, is read whole
// and named by the report.
TEST_F(LetturaPunti, FileSenzaPuntiNienteEVirgoletteLetteIntere) {
    const std::string vuoto = fs::absolute("vuoto.csv").string();
    supporto::scrivi_file(vuoto, "");
    supporto::griglia_punti({{"1", "2"}, {"3", "4,5"}, {"5", "7"}});
    REGR_pas::nome_file = "/dati/prima.txt";
    const Punti prima = punti();
    leggi_nella_griglia(vuoto);
    EXPECT_EQ(scatole(), Righe{"il file " + vuoto + " non contiene punti da leggere"});
    EXPECT_TRUE(punti() == prima);
    EXPECT_EQ(REGR_pas::nome_file, "/dati/prima.txt");

    const std::string csv = fs::absolute("virgolette.csv").string();
    supporto::scrivi_file(csv, "\"Q\",\"H\"\r\n10,\"49,2\"\r\n20,\"45,5\"\r\n30,\"41\"\r\n");
    leggi_nella_griglia(csv);
    EXPECT_TRUE(scatole().empty()) << scatole()[0];
    const Righe attese = {"10", "49.2", "", "20", "45.5", "", "30", "41", "", "", "", ""};
    const Punti letti = punti();
    EXPECT_EQ(Righe(letti.celle.begin(), letti.celle.begin() + 12), attese);
    f->RadioGroup1->ItemIndex(REGR_pas::tipo_polinomio - 1);
    f->SpinEdit1->Value(1);
    supporto::ChiudiModali chiudi;
    f->BitBtn2->Click(); // "&Calcola"
    ASSERT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    EXPECT_EQ(chiudi.viste()[0].titolo, csv);
    EXPECT_EQ(REGR_pas::npunti_corrente, 3);
    EXPECT_EQ(REGR_pas::valori_y[1], 49.2);
    EXPECT_EQ(REGR_pas::valori_y[2], 45.5);
}

} // namespace
