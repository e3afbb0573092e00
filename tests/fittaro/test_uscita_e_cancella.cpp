// No single key loses the points: "&Uscita" on the main window (Alt+U, as in the other
// windows) asks when the grid's points changed since they were last saved or read, and
// "&Cancella i dati" (which shares Alt+C with "&Calcola") asks before it clears.
#include "fittaro/REGR_pas.h"

#include "fittaro/punti_salvati.h"
#include "platform/windows/campi.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"
#include "tests/support/scatole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::Risposte;
using platform::TipoFinestra;

std::vector<std::string> domande() {
    return supporto::messaggi(TipoFinestra::Domanda);
}

class UscitaECancella : public supporto::ProvaFinestraPrincipale {
protected:
    void SetUp() override {
        ProvaFinestraPrincipale::SetUp();
        f->Show();
        finestre::aspetta_eventi();
    }
    void TearDown() override {
        supporto::griglia_punti({});
        f->Hide();
    }

    std::string salva(const std::string& nome) {
        const std::string file = (std::filesystem::absolute(".") / nome).string();
        Risposte::file(file);
        f->BitBtn4->Click();
        return file;
    }
};

TEST_F(UscitaECancella, UscitaChiedeSeIPuntiNonSonoSalvati) {
    struct Caso {
        const char* come;
        bool salvati;       // saved after typing
        bool cambiati_dopo; // typed again after the save
        bool risposta;      // to the question, when there is one
        bool domanda, chiusa;
    };
    const Caso casi[] = {
        {"griglia vuota", false, false, true, false, true},
        {"punti digitati, No", false, true, false, true, false},
        {"punti digitati, Sì", false, true, true, true, true},
        {"salvati", true, false, false, false, true},
        {"cambiati dopo il salvataggio, No", true, true, false, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        f->Show();
        finestre::aspetta_eventi();
        Risposte::azzera();
        supporto::griglia_punti({});
        if (c.salvati || c.cambiati_dopo)
            supporto::griglia_punti({{"1", "2"}, {"2", "4"}});
        if (c.salvati)
            salva("salvati.txt");
        if (c.salvati && c.cambiati_dopo)
            supporto::griglia_punti({{"1", "2"}, {"2", "5"}});
        Risposte::azzera();
        Risposte::domanda(c.risposta);
        f->BitBtn1->Click(); // "&Uscita"
        finestre::aspetta_eventi();
        EXPECT_EQ(domande(), c.domanda ? std::vector<std::string>{REGR_pas::domanda_uscita}
                                       : std::vector<std::string>{});
        EXPECT_EQ(!f->isVisible(), c.chiusa);
        // A "No" keeps every point typed.
        if (!c.chiusa) {
            EXPECT_EQ(supporto::cella(2, 2), c.salvati ? "5" : "4");
        }
    }
}

TEST_F(UscitaECancella, UnDatasetLettoContaComeSalvato) {
    supporto::griglia_punti({{"1", "2"}, {"2", "4"}, {"3", "6"}});
    const std::string file = salva("letto.txt");
    supporto::griglia_punti({{"9", "9"}, {"8", "7"}});
    salva("altro.txt"); // the points saved last are not those read next
    Risposte::azzera();
    Risposte::file(file);
    {
        supporto::ChiudiModali chiudi; // the report and the graph of the calculation that follows
        f->BitBtn3->Click();           // "&Leggi i dati dal disco"
    }
    Risposte::azzera();
    Risposte::domanda(false);
    f->BitBtn1->Click();
    finestre::aspetta_eventi();
    EXPECT_TRUE(domande().empty());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(UscitaECancella, CancellaChiedePrimaDiCancellare) {
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si);
        supporto::griglia_punti({{"1", "2"}, {"2", "4"}});
        f->Edit1->Text("20");
        Risposte::azzera();
        Risposte::domanda(si);
        f->BitBtn5->Click(); // "&Cancella i dati"
        EXPECT_EQ(domande(), std::vector<std::string>{REGR_pas::domanda_cancella});
        EXPECT_EQ(supporto::cella(1, 2), si ? "" : "2");
        EXPECT_EQ(f->Edit1->Text(), si ? "" : "20");
    }
}

} // namespace
