// Clicked points are not dropped without a question: "&Esci", closing the window,
// "Carica immagine" and "carica file" ask first while points were added or deleted since
// the last save, project read or picture loaded; "No" keeps everything as it was. A save
// names its file in the status line.
#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "tests/support/diagramma.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/scatole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Scattro;
using platform::Risposte;
using platform::TipoFinestra;
using supporto::Diagramma;
using supporto::prevalenza;

namespace {

const std::string domanda = "Ci sono punti non salvati: vuoi scartarli?";

std::vector<std::string> domande() {
    return supporto::messaggi(TipoFinestra::Domanda);
}

class PuntiNonSalvati : public supporto::ProvaDiagramma {
protected:
    void SetUp() override {
        ProvaDiagramma::SetUp();
        dialogo = std::make_unique<Finestra::TBtnRightDlg>();
        carica("pompa.bmp", d);
        calibra(d);
        f->BitBtn7->Click(); // "piano curve"
        Risposte::azzera();
    }
    void TearDown() override {
        ProvaDiagramma::TearDown();
        dialogo.reset();
    }

    void clic(double q) { supporto::clicca(*f->Image1, posto(d, q, prevalenza(q))); }

    // "&Esci" answered "No" when it asks: whether it asked. The window stays either way.
    bool esci_chiede() {
        Risposte::azzera();
        Risposte::domanda(false);
        f->BitBtn4->Click();
        finestre::aspetta_eventi();
        const bool chiesto = !domande().empty();
        if (!chiesto) { // it closed: shown again for the next step
            EXPECT_FALSE(f->isVisible());
            f->Show();
            finestre::aspetta_eventi();
        }
        EXPECT_TRUE(f->isVisible());
        Risposte::azzera();
        return chiesto;
    }

    const Diagramma d;
    std::unique_ptr<Finestra::TBtnRightDlg> dialogo;
};

TEST_F(PuntiNonSalvati, EsciDopoUnClicChiedeENoTieneTutto) {
    clic(30);
    clic(60);
    Risposte::domanda(false);
    f->BitBtn4->Click(); // "&Esci"
    finestre::aspetta_eventi();
    ASSERT_EQ(domande(), std::vector<std::string>{domanda});
    EXPECT_EQ(Risposte::mostrate()[0].titolo, platform::titolo_applicazione);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(numero_punti_xy, 2);
    // The job goes on: one more point, then "Sì" closes.
    clic(80);
    EXPECT_EQ(numero_punti_xy, 3);
    Risposte::azzera();
    Risposte::domanda(true);
    f->BitBtn4->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(domande().size(), 1u);
    EXPECT_FALSE(f->isVisible());
}

// The window's own close (its frame's button) asks as "&Esci" does.
TEST_F(PuntiNonSalvati, ChiusuraDellaFinestraChiede) {
    clic(40);
    Risposte::domanda(false);
    f->close();
    finestre::aspetta_eventi();
    EXPECT_EQ(domande(), std::vector<std::string>{domanda});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(numero_punti_xy, 1);
}

TEST_F(PuntiNonSalvati, SenzaPuntiNuoviNienteDomande) {
    // Loading, calibrating and "piano curve" add no point.
    EXPECT_FALSE(esci_chiede());
    carica("seconda.bmp", d);
    EXPECT_TRUE(domande().empty());
    calibra(d);
    f->BitBtn7->Click();
    clic(50);
    ASSERT_TRUE(esci_chiede());
    // "salva file", then the window closes without asking.
    Risposte::file(supporto::percorso("lavoro.txt"));
    f->BitBtn5->Click();
    ASSERT_TRUE(std::filesystem::exists("lavoro.txt"));
    Risposte::azzera();
    f->BitBtn4->Click();
    finestre::aspetta_eventi();
    EXPECT_TRUE(domande().empty());
    EXPECT_FALSE(f->isVisible());
}

// "Carica immagine" asks before its dialog; "No" keeps the picture and the points.
TEST_F(PuntiNonSalvati, CaricaImmagineChiede) {
    clic(20);
    clic(70);
    const std::string prima = nome_immagine;
    const QImage figura = f->Image1->Picture().Immagine();
    const std::string altra = std::filesystem::absolute("altra.bmp").string();
    ASSERT_TRUE(supporto::disegna(Diagramma{600, 400, 50, 350, 560, 30})
                    .save(QString::fromStdString(altra)));
    Risposte::domanda(false);
    Risposte::file(altra);
    f->BitBtn6->Click();
    ASSERT_EQ(Risposte::mostrate().size(), 1u); // the question, no file dialog
    EXPECT_EQ(Risposte::mostrate()[0].testo, domanda);
    EXPECT_EQ(nome_immagine, prima);
    EXPECT_EQ(f->Image1->Picture().Immagine(), figura);
    EXPECT_EQ(numero_punti_xy, 2);

    Risposte::azzera();
    Risposte::domanda(true);
    Risposte::file(altra);
    f->BitBtn6->Click();
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::Apri);
    EXPECT_EQ(nome_immagine, altra);
    EXPECT_EQ(numero_punti_xy, 0);
    EXPECT_FALSE(esci_chiede()); // a new picture starts a new job
}

// "carica file" asks before its dialog; "No" keeps the picture, the points and the choice,
// "Sì" reads the project.
TEST_F(PuntiNonSalvati, CaricaFileChiede) {
    const std::string progetto = supporto::percorso("salvato.txt");
    clic(30);
    Risposte::file(progetto);
    f->BitBtn5->Click(); // "salva file": one point
    clic(60);
    clic(80);
    const std::string immagine = nome_immagine;
    const double q = ascisse_xy[3];

    Risposte::azzera();
    Risposte::domanda(false);
    Risposte::file(progetto);
    f->BitBtn3->Click();                        // "carica file"
    ASSERT_EQ(Risposte::mostrate().size(), 1u); // the question, no file dialog
    EXPECT_EQ(Risposte::mostrate()[0].testo, domanda);
    EXPECT_EQ(numero_punti_xy, 3);
    EXPECT_EQ(ascisse_xy[3], q);
    EXPECT_EQ(nome_immagine, immagine);
    EXPECT_TRUE(punti_non_salvati);

    Risposte::azzera();
    Risposte::domanda(true);
    Risposte::file(progetto);
    f->BitBtn3->Click();
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::Apri);
    EXPECT_EQ(numero_punti_xy, 1);
    EXPECT_FALSE(esci_chiede());
}

// "salva file" writes the saved file's name in the status line; a cancelled dialog leaves
// the line as it was.
TEST_F(PuntiNonSalvati, SalvaFileScriveIlNomeNellaRigaDiStato) {
    clic(50);
    const std::string prima = f->Panel1->Caption();
    f->BitBtn5->Click(); // nothing queued: the dialog is cancelled
    EXPECT_EQ(f->Panel1->Caption(), prima);
    Risposte::file(supporto::percorso("lavoro"));
    f->BitBtn5->Click();
    EXPECT_EQ(f->Panel1->Caption(), "salvato il progetto: " + supporto::percorso("lavoro.txt"));
}

// What each command leaves of the question, after points were clicked.
TEST_F(PuntiNonSalvati, ComandiCheSalvanoONo) {
    const std::string progetto = supporto::percorso("progetto.txt");
    struct Caso {
        const char* nome;
        std::function<void()> comando;
        bool chiede; // whether "&Esci" asks afterwards
    };
    const auto salva = [this](const std::string& nome) {
        Risposte::file(nome);
        f->BitBtn5->Click();
    };
    const std::vector<Caso> casi = {
        {"saved", [&] { salva(progetto); }, false},
        {"save into a missing folder", [&] { salva(supporto::percorso("manca/p.txt")); }, true},
        {"save dialog cancelled", [&] { f->BitBtn5->Click(); }, true},
        {"project read",
         [&] {
             salva(progetto);
             clic(90);
             Risposte::file(progetto);
             f->BitBtn3->Click();
         },
         false},
        {"project refused",
         [&] {
             supporto::scrivi_file("rotto.txt", "rotto\r\n");
             Risposte::file(supporto::percorso("rotto.txt"));
             f->BitBtn3->Click();
         },
         true},
        {"exported",
         [&] {
             Risposte::file(supporto::percorso("piani.xls"));
             f->BitBtn14->Click();
         },
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        clic(50);
        ASSERT_TRUE(punti_non_salvati);
        c.comando();
        EXPECT_EQ(esci_chiede(), c.chiede);
    }
}

// A deleted point is a change to save as well.
TEST_F(PuntiNonSalvati, CancellareUnPuntoVaSalvato) {
    clic(50);
    Risposte::file(supporto::percorso("p.txt"));
    f->BitBtn5->Click();
    ASSERT_FALSE(esci_chiede());
    modo_clic = modo_cancello;
    supporto::clicca(*f->Image1, posto(d, 10, 10)); // nothing there
    EXPECT_FALSE(esci_chiede());
    clic(50);
    EXPECT_EQ(numero_punti_xy, 0);
    EXPECT_TRUE(esci_chiede());
}

} // namespace
