#include "platform/printing/printer.h"

#include "platform/errors/errori.h"
#include "platform/pictures/canvas.h"
#include "platform/windows/messaggi.h"

#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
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
    void SetUp() override
    {
        finestre::applicazione();
        finestre::cancella_stampe();
        p_ = platform::StampanteDiSistema();
    }
    void TearDown() override { finestre::cancella_stampe(); }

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
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), QString::fromStdString(file),
                                         QStringLiteral("pagina")});
    p.waitForFinished(30000);
    QImage i(QStringLiteral("pagina.png"));
    QFile::remove(QStringLiteral("pagina.png"));
    return i;
}

constexpr double punti_per_mm = 72 / 25.4;

TEST_F(Stampante, PrintableAreaOfA4At600Dpi)
{
    // 210 × 297 mm less 5 mm on each side: 4724 × 6780 pixels, give or take Qt's rounding
    // of the page in points.
    EXPECT_NEAR(p_->PageWidth(), 4724, 3);
    EXPECT_NEAR(p_->PageHeight(), 6780, 3);
    EXPECT_FALSE(p_->Printing());
    p_->BeginDoc();
    EXPECT_NEAR(p_->PageWidth(), 4724, 3);
    EXPECT_NEAR(p_->PageHeight(), 6780, 3);
    p_->EndDoc();
}

// The canvas's origin is the corner of the printable area, 5 mm inside the paper's edges:
// a text written there stands 5 mm from the left edge, and a rectangle over the whole
// area leaves a white border of 5 mm.
TEST_F(Stampante, CanvasOriginIsTheCornerOfThePrintableArea)
{
    p_->BeginDoc();
    auto& c = p_->Canvas();
    c.Pen.Color = platform::clBlack;
    c.Brush.Color = platform::clBlack;
    c.Rectangle(0, 0, p_->PageWidth(), p_->PageHeight());
    c.Font.Size = 10;
    c.TextOut(0, 0, "origine");
    p_->EndDoc();
    ASSERT_EQ(stampe().size(), 1u);
    supporto::parole_dentro_i_margini("stampa_001.pdf", 14);
    const auto pagine = supporto::pagine_pdf("stampa_001.pdf");
    ASSERT_EQ(pagine.size(), 1u);
    ASSERT_EQ(pagine[0].parole.size(), 1u);
    EXPECT_NEAR(pagine[0].parole[0].x_min, 5 * punti_per_mm, 1);

    // At 30 dpi 5 mm are 5.9 pixels.
    const QImage i = pagina("stampa_001.pdf");
    ASSERT_FALSE(i.isNull());
    const int w = i.width(), h = i.height();
    for (const QPoint p : {QPoint(2, h / 2), QPoint(w / 2, 2), QPoint(w - 3, h / 2), QPoint(w / 2, h - 3)})
        EXPECT_EQ(qGray(i.pixel(p)), 255) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(9, h / 2), QPoint(w / 2, 9), QPoint(w - 10, h / 2), QPoint(w / 2, h - 10)})
        EXPECT_EQ(qGray(i.pixel(p)), 0) << p.x() << "," << p.y();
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
    c.Rectangle(0, 0, p_->PageWidth() / 2, p_->PageHeight() / 2);
    c.Pen.Width = 5;
    c.Pen.Color = platform::clRed;
    c.MoveTo(p_->PageWidth() / 2, p_->PageHeight() * 3 / 4);
    c.LineTo(p_->PageWidth(), p_->PageHeight() * 3 / 4);
    p_->EndDoc();
    ASSERT_EQ(stampe().size(), 1u);
    const QImage i = pagina("stampa_001.pdf");
    ASSERT_FALSE(i.isNull());
    // A fraction of the printable area on the page, which has 5 mm around it.
    const auto carta = [&](double fx, double fy) {
        return QPoint(static_cast<int>((5 + fx * 200) / 210 * i.width()),
                      static_cast<int>((5 + fy * 287) / 297 * i.height()));
    };
    EXPECT_EQ(qGray(i.pixel(carta(0.25, 0.25))), 0);
    EXPECT_EQ(qGray(i.pixel(carta(0.75, 0.25))), 255);
    EXPECT_EQ(qGray(i.pixel(carta(0.25, 0.75))), 255);
    // The 5-pixel line of 600 dpi is visible at 30 dpi as a reddish row.
    bool rosso = false;
    const QPoint linea = carta(0.875, 0.75);
    for (int y = linea.y() - 2; y <= linea.y() + 2; ++y)
        rosso = rosso || qRed(i.pixel(linea.x(), y)) > qGreen(i.pixel(linea.x(), y)) + 50;
    EXPECT_TRUE(rosso);
}

TEST_F(Stampante, AbortLeavesNoFile)
{
    p_->BeginDoc();
    p_->Canvas().TextOut(100, 100, "interrotto");
    p_->Abort();
    EXPECT_FALSE(p_->Printing());
    EXPECT_TRUE(stampe().empty());
    documento("dopo");
    EXPECT_EQ(stampe(), (std::vector<std::string>{"stampa_001.pdf"}));
    p_->Abort(); // nothing open: nothing happens
}

TEST_F(Stampante, DocumentOrderIsChecked)
{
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
    // On every page each word keeps clear of the paper's edges.
    supporto::parole_dentro_i_margini("stampa_001.pdf", 14);
    // A second document is a second file.
    platform::StampaDocumento(d, "secondo");
    EXPECT_EQ(stampe().size(), 2u);
}

// The page set-up dialog offers no margin under 5 mm, whatever the paper; margins set in
// it move the printable area, and a page set with the smallest ones still keeps every
// word clear of the edges.
TEST_F(Stampante, PageSetUpKeepsTheMargins)
{
    const auto imposta = [](double mm, bool annulla = false) {
        std::vector<double> minimi;
        const bool fatto = platform::ImpostaPagina([&](QDialog& d) {
            auto* carta = d.findChild<QComboBox*>();
            if (carta)
                carta->setCurrentIndex(carta->findText(QStringLiteral("A3")));
            if (carta)
                carta->setCurrentIndex(carta->findText(QStringLiteral("A4")));
            for (QDoubleSpinBox* s : d.findChildren<QDoubleSpinBox*>()) {
                minimi.push_back(s->minimum());
                s->setValue(mm);
            }
            return !annulla;
        });
        EXPECT_EQ(fatto, !annulla);
        return minimi;
    };
    for (const double m : imposta(20))
        EXPECT_EQ(m, 5);
    // 210 mm less 2 × 20 mm at 600 dpi, the margins held in whole points.
    EXPECT_NEAR(p_->PageWidth(), 4016, 10);
    imposta(0, true);
    EXPECT_NEAR(p_->PageWidth(), 4016, 10);

    EXPECT_EQ(imposta(0).size(), 4u);
    EXPECT_NEAR(p_->PageWidth(), 4724, 3);
    documento("dopo l'impostazione");
    ASSERT_EQ(stampe().size(), 1u);
    supporto::parole_dentro_i_margini("stampa_001.pdf", 14);
}

} // namespace
