#include "shared/browser_unit.h"

#include "platform/messaggi.h"
#include "platform/printer.h"
#include "platform/schermo.h"
#include "tests/support/finestre.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using browser_unit::miobrowser;
using platform::Risposte;
using platform::TipoFinestra;

const char* const pagine[] = {"guida_prova.htm", "guida_prova_2.htm", "istruzioni_prova.htm"};

std::string nel_programma(const std::string& nome) { return platform::cartella_programma() + nome; }

// The messages of plain boxes shown so far.
std::vector<std::string> messaggi()
{
    std::vector<std::string> r;
    for (const auto& f : Risposte::mostrate())
        if (f.tipo == TipoFinestra::Messaggio)
            r.push_back(f.testo);
    return r;
}

// A click on the first link of the shown page, as the user makes it.
void clicca_collegamento(platform::TWebBrowser& b)
{
    QTextCursor c;
    for (QTextBlock k = b.document()->begin(); k.isValid() && c.isNull(); k = k.next())
        for (auto f = k.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().isAnchor()) {
                c = QTextCursor(b.document());
                c.setPosition(f.fragment().position() + 1);
                break;
            }
    ASSERT_FALSE(c.isNull()) << "nessun collegamento";
    const QPoint p = b.cursorRect(c).center();
    QWidget* v = b.viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), QPointF(v->mapToGlobal(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v, &e);
    }
    finestre::aspetta_eventi();
}

// What a box does to the window below it: takes the activation, then gives it back.
void attivazione_persa_e_ripresa(QWidget& w)
{
    QWidget box(&w, Qt::Dialog);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.activateWindow();
    finestre::aspetta_eventi();
    box.hide();
    w.activateWindow();
    finestre::aspetta_eventi();
}

class Guida : public ::testing::Test {
protected:
    // The pages lie beside the test program, as the help page beside the program.
    static void SetUpTestSuite()
    {
        for (const char* p : pagine) {
            QFile::remove(QString::fromStdString(nel_programma(p)));
            QFile::copy(QStringLiteral(FIXTURES_DIR "/guida/") + p, QString::fromStdString(nel_programma(p)));
        }
    }
    static void TearDownTestSuite()
    {
        for (const char* p : pagine)
            QFile::remove(QString::fromStdString(nel_programma(p)));
    }
    void SetUp() override
    {
        finestre::applicazione();
        platform::ImpostaSchermo(1024, 768);
        Risposte::azzera();
        finestre::cancella_stampe();
        platform::ImpostaPrinter(platform::StampanteDiSistema());
        browser_unit::pagina_guida = "guida_prova.htm";
    }
    void TearDown() override
    {
        finestre::aspetta_eventi();
        platform::ImpostaPrinter(nullptr);
        platform::ImpostaSchermo(0, 0);
        Risposte::azzera();
        finestre::cancella_stampe();
        browser_unit::pagina_guida = "fittaro.htm";
    }

    // A help request as the programs make it; f runs while the viewer is shown.
    static void guida(const std::string& titolo, const std::function<void(browser_unit::Tmiobrowser&)>& f)
    {
        bool eseguita = false;
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            ASSERT_TRUE(miobrowser);
            f(*miobrowser);
            eseguita = true;
        });
        browser_unit::mostra_guida(titolo);
        EXPECT_TRUE(eseguita);
    }
};

TEST_F(Guida, LayoutCaptionAndPageFromTheProgramFolder)
{
    struct Caso {
        int sw, sh;
        std::string titolo, pagina, testo;
        QRect browser;
        int top, larghezza, altezza, sinistre[3];
    };
    const Caso casi[] = {
        {1024, 768, "fittaro.html", "guida_prova.htm", "Prima pagina della guida.",
         QRect(0, 0, 998, 633), 638, 307, 46, {2, 314, 626}},
        // The digitiser's page, with its empty caption.
        {1280, 1024, "", "istruzioni_prova.htm", "Istruzioni di prova",
         QRect(0, 0, 1248, 844), 849, 384, 61, {2, 391, 780}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.pagina);
        platform::ImpostaSchermo(c.sw, c.sh);
        browser_unit::pagina_guida = c.pagina;
        guida(c.titolo, [&](browser_unit::Tmiobrowser& b) {
            EXPECT_EQ(QRect(b.Left(), b.Top(), b.Width(), b.Height()), QRect(0, 0, c.sw, c.sh));
            EXPECT_EQ(b.Caption(), c.titolo);
            EXPECT_EQ(b.WebBrowser2->geometry(), c.browser);
            const platform::TPulsanteFigura* pulsanti[] = {b.SpeedButton2, b.SpeedButton1, b.BitBtn1};
            const char* testi[] = {"Esci", "Indietro", "stampa"};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(pulsanti[i]->geometry(), QRect(c.sinistre[i], c.top, c.larghezza, c.altezza)) << testi[i];
                EXPECT_EQ(pulsanti[i]->Caption(), testi[i]);
                EXPECT_EQ(pulsanti[i]->Font().Size, 16);
            }
            EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma(c.pagina));
            EXPECT_NE(b.WebBrowser2->toPlainText().toStdString().find(c.testo), std::string::npos);
        });
    }
    EXPECT_TRUE(Risposte::mostrate().empty());
}

TEST_F(Guida, LinkThenBackThenNothingToGoBackTo)
{
    guida("fittaro.html", [](browser_unit::Tmiobrowser& b) {
        clicca_collegamento(*b.WebBrowser2);
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova_2.htm"));
        EXPECT_NE(b.WebBrowser2->toPlainText().indexOf(QStringLiteral("dal collegamento")), -1);
        b.SpeedButton1->Click();
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova.htm"));
        EXPECT_TRUE(messaggi().empty());
        b.SpeedButton1->Click();
        EXPECT_EQ(messaggi(), std::vector<std::string>{"non ammesso"});
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova.htm"));
    });
}

TEST_F(Guida, EveryRequestIsANewViewerThatGoesWhenClosed)
{
    QPointer<browser_unit::Tmiobrowser> primo;
    guida("fittaro.html", [&](browser_unit::Tmiobrowser& b) {
        primo = &b;
        clicca_collegamento(*b.WebBrowser2);
        b.SpeedButton2->Click(); // "Esci"
        EXPECT_FALSE(b.isVisible());
    });
    finestre::aspetta_eventi();
    EXPECT_TRUE(primo.isNull());
    EXPECT_TRUE(miobrowser.isNull());
    // The second starts on the help page with no history of the first.
    guida("fittaro.html", [&](browser_unit::Tmiobrowser& b) {
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova.htm"));
        b.SpeedButton1->Click();
        EXPECT_EQ(messaggi(), std::vector<std::string>{"non ammesso"});
        b.alprogramma();
    });
    EXPECT_TRUE(miobrowser.isNull());
}

TEST_F(Guida, ActivationReturnsToTheHelpPage)
{
    guida("fittaro.html", [](browser_unit::Tmiobrowser& b) {
        clicca_collegamento(*b.WebBrowser2);
        attivazione_persa_e_ripresa(b);
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova.htm"));
        // Going back reaches the page left by the new activation.
        b.SpeedButton1->Click();
        EXPECT_EQ(b.WebBrowser2->LocationURL(), nel_programma("guida_prova_2.htm"));
    });
}

TEST_F(Guida, PrintAsksForThePageThenPrintsTheShownPage)
{
    guida("fittaro.html", [](browser_unit::Tmiobrowser& b) {
        b.BitBtn1->Click();
        clicca_collegamento(*b.WebBrowser2);
        b.BitBtn1->Click();
    });
    std::vector<TipoFinestra> tipi;
    for (const auto& f : Risposte::mostrate())
        tipi.push_back(f.tipo);
    EXPECT_EQ(tipi, (std::vector<TipoFinestra>{TipoFinestra::ImpostaPagina, TipoFinestra::ImpostaPagina}));
    ASSERT_EQ(finestre::stampe(), (std::vector<std::string>{"stampa_001.pdf", "stampa_002.pdf"}));
    const std::string prima = finestre::testo_pdf("stampa_001.pdf");
    EXPECT_NE(prima.find("Prima pagina della guida."), std::string::npos) << prima;
    EXPECT_NE(finestre::testo_pdf("stampa_002.pdf").find("Qui si arriva dal collegamento."), std::string::npos);
}

TEST_F(Guida, CancelledPageSetUpPrintsNothing)
{
    Risposte::conferma(false);
    guida("fittaro.html", [](browser_unit::Tmiobrowser& b) { b.BitBtn1->Click(); });
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::ImpostaPagina);
    EXPECT_TRUE(finestre::stampe().empty());
}

TEST_F(Guida, PressingAButtonRestoresTheCursor)
{
    guida("fittaro.html", [](browser_unit::Tmiobrowser& b) {
        for (platform::TSpeedButton* p : {b.SpeedButton1, b.SpeedButton2}) {
            platform::Screen.Cursor(platform::crHourGlass);
            const QPointF centro(p->width() / 2.0, p->height() / 2.0);
            QMouseEvent e(QEvent::MouseButtonPress, centro, p->mapToGlobal(centro), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(p, &e);
            EXPECT_EQ(platform::Screen.Cursor(), platform::crDefault);
            p->setDown(false);
        }
    });
    platform::Screen.Cursor(platform::crDefault);
}

} // namespace
