/*
 * Tests the report window AboutBox: its captions and font at creation, its layout on a 1024 x 768
 * screen, and that each inizia or modal show reloads the text collected through WGEN with leading
 * and trailing blanks kept. It also covers the three buttons: the RTF save, read back with unrtf;
 * a failed write, which shows only an error; and printing, whose PDF words are compared. The suite
 * creates the window once, and SetUp clears the recorded answers, file name and collected text
 * before each test builds its own report with rapporto.
 */
#include "fittaro/vedo_testi.h"

#include "fittaro/dati_regressione.h"
#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using platform::Risposte;
using platform::TipoFinestra;
using vedo_testi::AboutBox;

namespace {

// The control's current lines, compared as whole strings against what rapporto returned.
std::vector<std::string> righe_controllo() {
    return finestre::righe(AboutBox->RichEdit1->Lines());
}

// A report of n lines with blanks inside, in front and at the end.
std::vector<std::string> rapporto(int n, const std::string& nome)
{
    // Cleared first so the report holds only these n lines, even when a test calls rapporto twice.
    WGEN::azzera_testi();
    std::vector<std::string> r;
    for (int i = 1; i <= n; ++i) {
        std::string s = "  " + nome + " riga " + std::to_string(i) + "   X=    1.2345";
        // Even lines get three trailing blanks so the tests see whether trailing blanks survive,
        // e.g. n = 2 ends "X=    1.2345   ".
        if (i % 2 == 0)
            s += "   ";
        WGEN::aggiungi_testo(s);
        r.push_back(s);
    }
    return r;
}

std::vector<std::string> righe_di(const std::string& testo)
{
    std::vector<std::string> r;
    std::istringstream in(testo);
    // getline drops each '\n' and still yields a last line without one; an empty text gives no
    // lines.
    for (std::string s; std::getline(in, s);)
        r.push_back(s);
    return r;
}

// The words of a line joined by one blank.
std::string parole(const std::string& s)
{
    std::istringstream in(s);
    std::string r;
    for (std::string w; in >> w;)
        r += (r.empty() ? "" : " ") + w;
    return r;
}

class Rapporto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application object exists before the box, and the printer is set before it is
        // created.
        finestre::applicazione();
        platform::ImpostaPrinter(platform::StampanteDiSistema());
        vedo_testi::crea_AboutBox();
    }
    static void TearDownTestSuite()
    {
        vedo_testi::libera_AboutBox();
        platform::ImpostaSchermo(0, 0);
    }
    void SetUp() override
    {
        Risposte::azzera();
        // Each test starts from 1024 x 768 with no file name and no collected text, so captions
        // and lines come only from the test itself.
        platform::ImpostaSchermo(1024, 768);
        REGR_pas::nome_file.clear();
        WGEN::azzera_testi();
        WGEN::numero_testi = 0;
    }
};

TEST_F(Rapporto, StatoDiPartenza)
{
    EXPECT_EQ(AboutBox->Caption(), "About");
    EXPECT_EQ(AboutBox->OKButton->Caption(), "OK");
    EXPECT_EQ(AboutBox->OKButton->ModalResult(), platform::mrOk);
    EXPECT_TRUE(AboutBox->OKButton->Default());
    EXPECT_EQ(AboutBox->BitBtn1->Caption(), "BitBtn1");
    EXPECT_EQ(AboutBox->RichEdit1->Font().Name, "Courier New");
}

TEST_F(Rapporto, DisposizioneSuSchermo1024x768)
{
    AboutBox->inizia();
    EXPECT_EQ(AboutBox->Left(), 0);
    EXPECT_EQ(AboutBox->Top(), 0);
    EXPECT_EQ(AboutBox->Width(), 1024);
    EXPECT_EQ(AboutBox->Height(), 768);
    struct Posto {
        QWidget* w;
        const char* caption;
        int left, top, width, height;
    };
    const std::vector<Posto> attesi = {
        {AboutBox->RichEdit1, "", 2, 2, 1003, 614},
        {AboutBox->SpeedButton1, "Stampa", 80, 629, 256, 64},
        {AboutBox->OKButton, "&Uscita", 341, 629, 256, 64},
        {AboutBox->BitBtn1, "SU FILE DI TESTO", 602, 629, 256, 64},
    };
    for (const auto& p : attesi) {
        EXPECT_EQ(p.w->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.caption;
    }
    EXPECT_EQ(AboutBox->SpeedButton1->Caption(), "Stampa");
    EXPECT_EQ(AboutBox->OKButton->Caption(), "&Uscita");
    EXPECT_EQ(AboutBox->BitBtn1->Caption(), "SU FILE DI TESTO");
}

TEST_F(Rapporto, MostraEsattamenteIlRapportoCorrente)
{
    // Before any report: no line at all, and the caption is the empty file name.
    AboutBox->inizia();
    EXPECT_TRUE(righe_controllo().empty());
    EXPECT_EQ(AboutBox->Caption(), "");

    const auto primo = rapporto(35, "primo");
    REGR_pas::nome_file = "/dati/prova.txt";
    AboutBox->inizia();
    EXPECT_EQ(righe_controllo(), primo); // blanks in front and at the end kept
    EXPECT_EQ(AboutBox->Caption(), "/dati/prova.txt");

    const auto secondo = rapporto(3, "secondo");
    AboutBox->inizia();
    EXPECT_EQ(righe_controllo(), secondo);
}

TEST_F(Rapporto, OgniAttivazioneRicostruisceIlTestoEUscitaChiude)
{
    const auto r = rapporto(4, "modale");
    std::vector<std::string> visto;
    // Runs while the box is modal: it records the lines, adds one as a user would, then closes
    // with OK.
    finestre::alla_prossima_modale([&](QWidget&) {
        visto = righe_controllo();
        AboutBox->RichEdit1->Lines().Add("scritto dall'utente");
        AboutBox->OKButton->Click();
    });
    EXPECT_EQ(AboutBox->ShowModal(), platform::mrOk);
    EXPECT_EQ(visto, r);

    // The second show must again equal r, so the line typed in the first show was not kept.
    finestre::alla_prossima_modale([&](QWidget&) { visto = righe_controllo(); });
    AboutBox->ShowModal();
    EXPECT_EQ(visto, r);
}

TEST_F(Rapporto, SuFileDiTestoScriveUnRtfCheUnrtfLegge)
{
    const auto r = rapporto(5, "file");
    AboutBox->inizia();
    const std::string cartella = QDir::currentPath().toStdString();
    // Removed first so that exists below proves this click wrote the file.
    std::filesystem::remove("testo.rtf");
    AboutBox->BitBtn1->Click();

    ASSERT_TRUE(std::filesystem::exists("testo.rtf"));
    const auto& m = Risposte::mostrate();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tipo, TipoFinestra::Messaggio);
    // The message names the file as written, on a system whose names are case-sensitive.
    const std::string inizio = "salvato sul file(in formato word):";
    EXPECT_EQ(m[0].testo, inizio + cartella + "/testo.rtf");
    // The part after the prefix is the path as shown, and it must name an existing regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(m[0].testo.substr(inizio.size())));

    QProcess p;
    p.start("unrtf", {"--text", "testo.rtf"});
    // Waits at most 30 s; a timeout fails the test.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<std::string> letto;
    for (const auto& s : righe_di(p.readAllStandardOutput().toStdString()))
        if (s.rfind("###", 0) != 0 && s != "-----------------")
            letto.push_back(s);
    // Blank lines at both ends are trimmed; blank lines inside are kept.
    while (!letto.empty() && letto.back().empty())
        letto.pop_back();
    while (!letto.empty() && letto.front().empty())
        letto.erase(letto.begin());
    EXPECT_EQ(letto, r);
}

TEST_F(Rapporto, ScritturaFallitaMostraSoloLErrore)
{
    rapporto(2, "errore");
    AboutBox->inizia();
    std::filesystem::remove("testo.rtf");
    std::filesystem::create_directory("testo.rtf"); // a name that cannot become a file
    AboutBox->BitBtn1->Click();
    // Removed again so later tests can write testo.rtf.
    std::filesystem::remove("testo.rtf");

    const auto& m = Risposte::mostrate();
    // Exactly one answer, an error, with no success message beside it.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tipo, TipoFinestra::Errore);
}

TEST_F(Rapporto, StampaProduceUnaPaginaLeggibile)
{
    const auto r = rapporto(6, "stampa");
    AboutBox->inizia();
    // Old prints cleared so stampe() returns only the PDF of this click.
    finestre::cancella_stampe();
    AboutBox->SpeedButton1->Click();
    const auto pdf = finestre::stampe();
    ASSERT_EQ(pdf.size(), 1u);
    // pdftotext places words by their position, so runs of blanks are compared as one.
    std::vector<std::string> letto;
    for (const auto& s : righe_di(finestre::testo_pdf(pdf[0])))
        if (!parole(s).empty())
            letto.push_back(parole(s));
    std::vector<std::string> attese;
    for (const auto& s : r)
        attese.push_back(parole(s));
    EXPECT_EQ(letto, attese);
    // A printer that cannot reach the paper's edge still prints every word.
    supporto::parole_dentro_i_margini(pdf[0], 14);
    // Without a printer the window says which file the text went to.
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].testo, "stampa scritta nel file " + pdf[0]);
    // Cleared so no PDF of this test is left for the next one.
    finestre::cancella_stampe();
}

} // namespace
