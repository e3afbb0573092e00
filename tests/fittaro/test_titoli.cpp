// After points are read from a CSV or text file in the point entry window, the report and
// the graph of the next calculation name that file, not the data set read before it; a
// file that is refused leaves them naming the file the points came from.
#include "fittaro/REGR_pas.h"

#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class Titoli : public supporto::ProvaFinestraPrincipale {};

TEST_F(Titoli, RapportoEGraficoNominanoIlFileDeiPunti) {
    for (const char* nome : {"punti.csv", "punti.txt"}) {
        SCOPED_TRACE(nome);
        const std::string file = (std::filesystem::absolute(".") / nome).string();
        supporto::scrivi_file(file, "1;2\n2;4.5\n3;6\n4;8.5\n");
        REGR_pas::nome_file = "/dati/vecchio.txt"; // the data set read before
        platform::Risposte::azzera();
        leggi_nell_immissione({file});
        f->RadioGroup1->ItemIndex(REGR_pas::tipo_polinomio - 1);
        f->SpinEdit1->Value(1);
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click(); // "&Calcola"
        ASSERT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico"}));
        EXPECT_EQ(chiudi.viste()[0].titolo, file);
        EXPECT_EQ(chiudi.viste()[1].titolo, "file:" + file);
    }
}

// "&Leggi i dati dal disco" on a folder, a FIFO, /dev/zero or a text that is no data set, and
// A file refused by "&Leggi i dati dal disco" (a folder, a FIFO, a link to /dev/zero, a points
// file that is no data set) or by "lettura punti..." (an empty file): the next report and
// graph keep the titles of the data set read before.
TEST_F(Titoli, FileRifiutatoLasciaITitoli) {
    const std::string letto = supporto::cartella_esempi() + "potenzaold.txt";
    {
        supporto::ChiudiModali chiudi;
        platform::Risposte::file(letto);
        f->BitBtn3->Click();
    }
    ASSERT_EQ(REGR_pas::nome_file, letto);
    const std::filesystem::path dir = std::filesystem::absolute("rifiutati");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cartella.txt");
    supporto::crea_fifo((dir / "coda.txt").string());
    supporto::collega_a_zero((dir / "zero.txt").string());
    supporto::scrivi_file((dir / "punti.txt").string(), "1;2\n3;4\n");
    supporto::scrivi_file((dir / "vuoto.csv").string(), "");
    const struct {
        const char* nome;
        bool griglia; // read by "lettura punti..." in the entry window
    } casi[] = {{"cartella.txt", false},
                {"coda.txt", false},
                {"zero.txt", false},
                {"punti.txt", false},
                {"vuoto.csv", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string nome = (dir / c.nome).string();
        platform::Risposte::azzera();
        if (c.griglia) {
            leggi_nell_immissione({nome});
        } else {
            supporto::ChiudiModali chiudi;
            platform::Risposte::file(nome);
            f->BitBtn3->Click(); // "&Leggi i dati dal disco"
            EXPECT_TRUE(chiudi.finestre().empty());
        }
        EXPECT_GE(platform::Risposte::mostrate().size(), 2u); // the dialog, then the refusal
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click(); // "&Calcola"
        ASSERT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico"}));
        EXPECT_EQ(chiudi.viste()[0].titolo, letto);
        EXPECT_EQ(chiudi.viste()[1].titolo, "file:" + letto);
    }
}

} // namespace
