/*
 * Tests a printer that writes each document to its own numbered PDF file, stampa_001.pdf onward,
 * taking the first number that no file in the directory already uses. Each test gets a fresh
 * system printer with no print files present, so numbering in each test starts at 001. Results are
 * checked from the files: their text through testo_pdf, and the placement of drawing by rendering
 * the page to an image with pdftoppm. Other tests check call order: BeginDoc, drawing, then EndDoc
 * or Abort. Drawing without an open document makes no file.
 */
#include "platform/printer.h"

#include "platform/canvas.h"
#include "platform/errori.h"

#include "tests/support/finestre.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <regex>

namespace {

using finestre::stampe;
using finestre::testo_pdf;

class Stampante : public ::testing::Test {
protected:
    // Print files are removed before the printer is made, so the expected names in each test start
    // from stampa_001.pdf.
    void SetUp() override
    {
        finestre::applicazione();
        finestre::cancella_stampe();
        p_ = platform::StampanteDiSistema();
    }
    void TearDown() override { finestre::cancella_stampe(); }

    // One complete job: the text goes a tenth of the way across and down the page, and each call
    // should add exactly one file.
    void documento(const std::string& testo)
    {
        p_->BeginDoc();
        p_->Canvas().Font.Size = 10;
        p_->Canvas().TextOut(p_->PageWidth() / 10, p_->PageHeight() / 10, testo);
        p_->EndDoc();
    }

    std::unique_ptr<platform::TPrinter> p_;
};

// The page of a PDF file drawn at a low resolution.
QImage pagina(const std::string& file)
{
    // With -singlefile, pdftoppm writes pagina.png, which is loaded and then deleted so a later
    // call cannot read an old image. If the tool fails or takes longer than 30 s, the image is
    // null, and the caller asserts against that.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), QString::fromStdString(file),
                                         QStringLiteral("pagina")});
    p.waitForFinished(30000);
    QImage i(QStringLiteral("pagina.png"));
    QFile::remove(QStringLiteral("pagina.png"));
    return i;
}

// 600 dpi on A4: 210 / 25.4 × 600 ≈ 4960.6 and 297 / 25.4 × 600 ≈ 7015.7, hence 4960 × 7016 within
// 3 pixels.
TEST_F(Stampante, A4At600Dpi)
{
    // 210 × 297 mm: 4960 × 7016 pixels, give or take Qt's rounding of the page in points.
    EXPECT_NEAR(p_->PageWidth(), 4960, 3);
    EXPECT_NEAR(p_->PageHeight(), 7016, 3);
    EXPECT_FALSE(p_->Printing());
}

TEST_F(Stampante, EachDocumentIsItsOwnPdfFile)
{
    documento("primo grafico");
    documento("secondo grafico");
    ASSERT_EQ(stampe(), (std::vector<std::string>{"stampa_001.pdf", "stampa_002.pdf"}));
    const std::string primo = testo_pdf("stampa_001.pdf");
    const std::string secondo = testo_pdf("stampa_002.pdf");
    EXPECT_NE(primo.find("primo grafico"), std::string::npos) << primo;
    EXPECT_EQ(primo.find("secondo"), std::string::npos);
    EXPECT_NE(secondo.find("secondo grafico"), std::string::npos) << secondo;
}

// Numbers 001 and 003 are taken, so the two documents get 002 and 004, and both existing files
// stay in the list.
TEST_F(Stampante, FirstFreeNumberIsTaken)
{
    QFile f(QStringLiteral("stampa_001.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("altro");
    f.close();
    QFile::copy(QStringLiteral("stampa_001.pdf"), QStringLiteral("stampa_003.pdf"));
    documento("nuovo");
    documento("ancora");
    EXPECT_EQ(stampe(), (std::vector<std::string>{"stampa_001.pdf", "stampa_002.pdf", "stampa_003.pdf",
                                                  "stampa_004.pdf"}));
    EXPECT_NE(testo_pdf("stampa_002.pdf").find("nuovo"), std::string::npos);
    EXPECT_NE(testo_pdf("stampa_004.pdf").find("ancora"), std::string::npos);
}

TEST_F(Stampante, DrawingLandsWherePrinterPixelsSay)
{
    p_->BeginDoc();
    auto& c = p_->Canvas();
    c.Pen.Color = platform::clBlack;
    c.Brush.Color = platform::clBlack;
    // The black rectangle covers the top-left quarter, so the sample at (w/4, h/4) is black and
    // the other two quadrants sampled are white.
    c.Rectangle(0, 0, p_->PageWidth() / 2, p_->PageHeight() / 2);
    c.Pen.Width = 5;
    c.Pen.Color = platform::clRed;
    c.MoveTo(p_->PageWidth() / 2, p_->PageHeight() * 3 / 4);
    c.LineTo(p_->PageWidth(), p_->PageHeight() * 3 / 4);
    p_->EndDoc();
    ASSERT_EQ(stampe().size(), 1u);
    const QImage i = pagina("stampa_001.pdf");
    ASSERT_FALSE(i.isNull());
    const int w = i.width(), h = i.height();
    EXPECT_EQ(qGray(i.pixel(w / 4, h / 4)), 0);
    EXPECT_EQ(qGray(i.pixel(w * 3 / 4, h / 4)), 255);
    EXPECT_EQ(qGray(i.pixel(w / 4, h * 3 / 4)), 255);
    // The 5-pixel line of 600 dpi is visible at 30 dpi as a reddish row.
    bool rosso = false;
    // Five pixels at 600 dpi are a quarter pixel at 30 dpi. Five rows around three quarters of the
    // height are scanned, and red must beat green by more than 50.
    for (int y = h * 3 / 4 - 2; y <= h * 3 / 4 + 2; ++y)
        rosso = rosso || qRed(i.pixel(w * 7 / 8, y)) > qGreen(i.pixel(w * 7 / 8, y)) + 50;
    EXPECT_TRUE(rosso);
}

TEST_F(Stampante, AbortLeavesNoFile)
{
    p_->BeginDoc();
    p_->Canvas().TextOut(100, 100, "interrotto");
    // The text drawn so far is discarded: no file appears, and the next document still takes
    // number 001.
    p_->Abort();
    EXPECT_FALSE(p_->Printing());
    EXPECT_TRUE(stampe().empty());
    documento("dopo");
    EXPECT_EQ(stampe(), (std::vector<std::string>{"stampa_001.pdf"}));
    p_->Abort(); // nothing open: nothing happens
}

TEST_F(Stampante, DocumentOrderIsChecked)
{
    // EndDoc without BeginDoc throws. A second BeginDoc throws too, but the first document stays
    // open and is saved by the EndDoc that follows.
    EXPECT_THROW(p_->EndDoc(), platform::Errore);
    p_->BeginDoc();
    EXPECT_TRUE(p_->Printing());
    EXPECT_THROW(p_->BeginDoc(), platform::Errore);
    EXPECT_TRUE(p_->Printing());
    p_->EndDoc();
    EXPECT_EQ(stampe().size(), 1u);
}

TEST_F(Stampante, CanvasOutsideADocumentDrawsNothing)
{
    auto& c = p_->Canvas();
    c.MoveTo(0, 0);
    c.LineTo(100, 100);
    c.Ellipse(0, 0, 10, 10);
    c.TextOut(0, 0, "niente");
    EXPECT_TRUE(stampe().empty());
}

TEST_F(Stampante, ProcessPrinterCanBeReplaced)
{
    // ImpostaPrinter returns the printer it replaces, and the test puts that printer back at the
    // end.
    auto sistema = platform::ImpostaPrinter(platform::StampanteDiSistema());
    platform::TPrinter& p = platform::Printer();
    EXPECT_EQ(&p, &platform::Printer());
    platform::ImpostaPrinter(std::move(sistema));
}

TEST_F(Stampante, TextDocumentIsOneJobWithoutPageNumbers)
{
    QString righe;
    for (int i = 1; i <= 150; ++i)
        righe += QStringLiteral("riga %1 del resoconto\n").arg(i, 3, 10, QLatin1Char('0'));
    QTextDocument d;
    d.setPlainText(righe);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(14);
    f.setBold(true);
    d.setDefaultFont(f);
    platform::StampaDocumento(d, "");
    ASSERT_EQ(stampe(), (std::vector<std::string>{"stampa_001.pdf"}));
    const std::string t = testo_pdf("stampa_001.pdf");
    EXPECT_NE(t.find("riga 001 del resoconto"), std::string::npos);
    EXPECT_NE(t.find("riga 150 del resoconto"), std::string::npos);
    // Here the first form feed is not the last character of the text, so the 150 lines took more
    // than one page.
    EXPECT_NE(t.find('\f'), t.size() - 1) << "more than one page";
    // Every text line is a report line: no page number, header or footer.
    const std::regex riga("\\s*(riga \\d{3} del resoconto)?\\s*");
    std::size_t inizio = 0;
    while (inizio < t.size()) {
        std::size_t fine = t.find('\n', inizio);
        if (fine == std::string::npos)
            fine = t.size();
        std::string l = t.substr(inizio, fine - inizio);
        std::erase(l, '\f');
        EXPECT_TRUE(std::regex_match(l, riga)) << '"' << l << '"';
        inizio = fine + 1;
    }
    // A second document is a second file.
    platform::StampaDocumento(d, "secondo");
    EXPECT_EQ(stampe().size(), 2u);
}

} // namespace
