#include "shared/browser_unit.h"

#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"
#include "tests/support/scatole.h"
#include "tests/support/testi_interi.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using browser_unit::miobrowser;
using platform::Risposte;
using platform::TipoFinestra;
using supporto::messaggi;

// The pages, and where they come from.
const std::string guide = FIXTURES_DIR "/guida/";
const std::string pagine[] = {guide + "guida_prova.htm", guide + "guida_prova_2.htm",
                              guide + "istruzioni_prova.htm", guide + "guida_piccola.htm",
                              FIXTURES_DIR "/../../fittaro/dati/fittaro.htm",
                              FIXTURES_DIR "/../../kurvex/dati/istruzioni.htm"};

std::string nome(const std::string& percorso) { return percorso.substr(percorso.rfind('/') + 1); }

std::string nel_programma(const std::string& nome) { return platform::cartella_programma() + nome; }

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

// A piece of text within one line of the page: its letters, the face they are written
// in, and the box of the line over their advance, in the document's pixels.
struct Tratto {
    QString testo;
    QFont font;
    QRectF posto;
    double base; // of the line, from its top
};

std::vector<Tratto> tratti(const QTextDocument& d)
{
    std::vector<Tratto> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const QPointF o = d.documentLayout()->blockBoundingRect(b).topLeft();
        const QTextLayout& l = *b.layout();
        for (auto i = b.begin(); !i.atEnd(); ++i) {
            const QTextFragment f = i.fragment();
            const int da = f.position() - b.position(), a = da + f.length();
            for (int n = 0; n < l.lineCount(); ++n) {
                const QTextLine riga = l.lineAt(n);
                const int s = std::max(da, riga.textStart());
                const int e = std::min(a, riga.textStart() + riga.textLength());
                const QString t = s < e ? b.text().mid(s, e - s).trimmed() : QString();
                if (t.isEmpty())
                    continue;
                const double x0 = riga.cursorToX(s), x1 = riga.cursorToX(e);
                r.push_back({t, f.charFormat().font(), QRectF(o.x() + x0, o.y() + riga.y(), x1 - x0, riga.height()),
                             riga.ascent()});
            }
        }
    }
    return r;
}

// Any colour of text on the white page, or the smoothed edge of one.
bool scritto(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < 196; }

// How tall the ink of t's letters is, written in its face at px pixels on the baseline of
// a line as high as t's (what reaches below the line, an underscore, is cut as on the page).
int alti(const Tratto& t, int px)
{
    QFont f = t.font;
    f.setPixelSize(px);
    QImage im(QFontMetrics(f).horizontalAdvance(t.testo) + 2 * px, int(std::ceil(t.posto.height())),
              QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        QPainter p(&im);
        p.setFont(f);
        p.drawText(QPointF(px, t.base), t.testo);
    }
    return supporto::inchiostro(im, im.rect(), scritto).height();
}

// The page scrolled from top to bottom in the viewer: every piece of its text, in the drawn
// image, is as tall as its letters written at 11 px at least, and the text `normale` as tall
// as at 16 px. A piece that never shows whole (a table wider than the view) fails.
void testi_leggibili_sullo_schermo(platform::TWebBrowser& b, const QString& normale)
{
    const std::vector<Tratto> t = tratti(*b.document());
    ASSERT_FALSE(t.empty());
    std::vector<bool> visto(t.size());
    QScrollBar& barra = *b.verticalScrollBar();
    const int passo = b.viewport()->height() / 2;
    bool trovato = normale.isEmpty();
    for (int y = 0;; y = std::min(y + passo, barra.maximum())) {
        barra.setValue(y);
        const QImage im = finestre::immagine(*b.viewport());
        for (std::size_t i = 0; i < t.size(); ++i) {
            const QRectF p = t[i].posto.translated(-b.horizontalScrollBar()->value(), -y);
            const QRect zona(QPoint(int(std::ceil(p.left())), int(std::floor(p.top()))),
                             QPoint(int(std::floor(p.right())) - 1, int(std::ceil(p.bottom())) - 1));
            if (visto[i] || !im.rect().contains(zona))
                continue;
            visto[i] = true;
            const int altezza = supporto::inchiostro(im, zona, scritto).height();
            EXPECT_GE(altezza, alti(t[i], 11)) << "\"" << t[i].testo.toStdString() << "\"";
            if (t[i].testo == normale) {
                trovato = true;
                EXPECT_NEAR(altezza, alti(t[i], 16), 1) << "\"" << t[i].testo.toStdString() << "\"";
            }
        }
        if (y == barra.maximum())
            break;
    }
    EXPECT_TRUE(trovato) << normale.toStdString();
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_TRUE(visto[i]) << "\"" << t[i].testo.toStdString() << "\" fuori dalla vista";
}

class Guida : public ::testing::Test {
protected:
    // The pages lie beside the test program, as the help page beside the program.
    static void SetUpTestSuite()
    {
        for (const std::string& p : pagine) {
            const QString qui = QString::fromStdString(nel_programma(nome(p)));
            QFile::remove(qui);
            QFile::copy(QString::fromStdString(p), qui);
        }
    }
    static void TearDownTestSuite()
    {
        for (const std::string& p : pagine)
            QFile::remove(QString::fromStdString(nel_programma(nome(p))));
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
        EXPECT_TRUE(messaggi(TipoFinestra::Messaggio).empty());
        b.SpeedButton1->Click();
        EXPECT_EQ(messaggi(TipoFinestra::Messaggio), std::vector<std::string>{"non ammesso"});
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
        EXPECT_EQ(messaggi(TipoFinestra::Messaggio), std::vector<std::string>{"non ammesso"});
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

// Any page, and the two help pages: what the viewer draws and prints reads at a browser's
// sizes, small texts and sub- and superscripts included.
TEST_F(Guida, PagesReadAtABrowsersSizesOnScreenAndOnPaper)
{
    struct Caso {
        const char* pagina;
        std::string normale; // a text of the page in its base font
    };
    for (const Caso& c : {Caso{"guida_piccola.htm", "Testo normale della pagina."}, Caso{"fittaro.htm", ""},
                          Caso{"istruzioni.htm", ""}}) {
        SCOPED_TRACE(c.pagina);
        browser_unit::pagina_guida = c.pagina;
        finestre::cancella_stampe();
        guida("", [&](browser_unit::Tmiobrowser& b) {
            testi_leggibili_sullo_schermo(*b.WebBrowser2, QString::fromStdString(c.normale));
            b.BitBtn1->Click();
        });
        ASSERT_EQ(finestre::stampe(), std::vector<std::string>{"stampa_001.pdf"});
        const std::vector<supporto::TestoPdf> testi = supporto::testi_pdf("stampa_001.pdf");
        ASSERT_FALSE(testi.empty());
        for (const supporto::TestoPdf& t : testi)
            EXPECT_GE(t.punti, 9) << "\"" << t.testo << "\"";
        if (!c.normale.empty()) {
            const auto n = std::find_if(testi.begin(), testi.end(), [&](const auto& t) { return t.testo == c.normale; });
            ASSERT_NE(n, testi.end());
            EXPECT_EQ(n->punti, 12);
        }
    }
}

} // namespace
