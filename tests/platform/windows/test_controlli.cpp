#include "platform/errors/errori.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/forms.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"

#include "tests/support/finestre.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QProcess>
#include <QRadioButton>

#include <QPainter>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace platform;

namespace {

class Controlli : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione();
        Risposte::azzera();
    }
};

TRadioGroup& otto_voci(TRadioGroup& g)
{
    for (const char* v : {"PUNTEGGIATA ", "POTENZA  ", "POLINOMIO", "ESPONENZIALE", "POLINOMIO FRATTO",
                          "CURVA temperatura-tempo ", "polinomio Z=F(x,y)", "curva saturazione"})
        g.Items().Add(v);
    return g;
}

void scrivi(QWidget& w, const QString& t)
{
    for (const QChar c : t) {
        QKeyEvent giu(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent su(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &giu);
        QApplication::sendEvent(&w, &su);
    }
}

} // namespace

// Setting the selection by code runs the click handler as a click does, but only when an
// item becomes selected that was not.
TEST_F(Controlli, RadioGroupByCodeClicksOnlyOnChange)
{
    TRadioGroup g;
    otto_voci(g);
    std::vector<int> visti;
    g.OnClick = [&] { visti.push_back(g.ItemIndex()); };
    ASSERT_EQ(g.ItemIndex(), -1);

    const struct { int dato, atteso; bool click; } passi[] = {
        {2, 2, true},    // first selection
        {2, 2, false},   // same item again
        {7, 7, true},    // another item
        {100, 7, false}, // above the last: the last, already selected
        {-1, -1, false}, // none: no item is clicked
        {-5, -1, false},
        {9, 7, true},    // above the last from none: the last becomes selected
        {0, 0, true},
    };
    for (const auto& p : passi) {
        const auto prima = visti.size();
        g.ItemIndex(p.dato);
        EXPECT_EQ(g.ItemIndex(), p.atteso) << "ItemIndex(" << p.dato << ")";
        EXPECT_EQ(visti.size() - prima, p.click ? 1u : 0u) << "ItemIndex(" << p.dato << ")";
        if (p.click && !visti.empty()) {
            EXPECT_EQ(visti.back(), p.atteso); // the handler already reads the new index
        }
        ASSERT_NE(g.Pulsante(p.atteso < 0 ? 0 : p.atteso), nullptr);
        EXPECT_EQ(g.Pulsante(p.atteso < 0 ? 0 : p.atteso)->isChecked(), p.atteso >= 0);
    }
}

TEST_F(Controlli, RadioGroupUserClickAndItemChanges)
{
    TRadioGroup g;
    otto_voci(g);
    int click = 0;
    g.OnClick = [&] { ++click; };
    g.Pulsante(4)->click();
    EXPECT_EQ(g.ItemIndex(), 4);
    EXPECT_EQ(click, 1);
    g.Pulsante(4)->click(); // the selected item again: no change
    EXPECT_EQ(click, 1);
    EXPECT_EQ(g.Pulsante(4)->text().toStdString(), "POLINOMIO FRATTO");

    // New items keep the selection; clearing them leaves none, without a click.
    g.Items().Add("nona");
    EXPECT_EQ(g.ItemIndex(), 4);
    EXPECT_TRUE(g.Pulsante(4)->isChecked());
    g.Items().Clear();
    EXPECT_EQ(g.ItemIndex(), -1);
    EXPECT_EQ(g.Items().Count(), 0);
    EXPECT_EQ(click, 1);
    EXPECT_THROW(g.Items().Strings(0), ErroreInterno);
}

TEST_F(Controlli, RadioGroupHandlerFailureEndsInTheErrorBox)
{
    TRadioGroup g;
    otto_voci(g);
    g.OnClick = [] { throw Errore("scelta rifiutata"); };
    g.ItemIndex(3);
    EXPECT_EQ(g.ItemIndex(), 3);
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Errore);
    EXPECT_EQ(Risposte::mostrate()[0].testo, "scelta rifiutata.");
}

TEST_F(Controlli, SpinEditKeepsItsValueWithinTheLimits)
{
    TSpinEdit s;
    int cambi = 0;
    s.OnChange = [&] { ++cambi; };
    s.Value(-1000); // no limits while both are 0
    EXPECT_EQ(s.Value(), -1000);
    s.Value(5);
    s.MinValue(1); // the order of the two limits does not matter
    s.MaxValue(9);
    EXPECT_EQ(s.Value(), 5);

    const struct { int dato, atteso; } casi[] = {{0, 1}, {1, 1}, {9, 9}, {10, 9}, {-3, 1}, {2, 2}};
    for (const auto& c : casi) {
        s.Value(c.dato);
        EXPECT_EQ(s.Value(), c.atteso) << c.dato;
    }
    cambi = 0;
    s.Value(2); // unchanged: no OnChange
    EXPECT_EQ(cambi, 0);
    s.Value(7);
    EXPECT_EQ(cambi, 1);
    s.MaxValue(4); // a narrower range brings the value in
    EXPECT_EQ(s.Value(), 4);
    EXPECT_EQ(cambi, 2);
    s.stepBy(10); // the user's arrows stop at the limit
    EXPECT_EQ(s.Value(), 4);
    s.stepBy(-1);
    EXPECT_EQ(s.Value(), 3);
}

TEST_F(Controlli, ButtonClickRunsHandlerThenClosesItsModalWindow)
{
    TForm f;
    auto* ok = new TButton(&f);
    ok->Caption("&Uscita");
    ok->ModalResult(mrOk);
    int click = 0;
    ok->OnClick = [&] { ++click; };
    finestre::alla_prossima_modale([&](QWidget&) { ok->click(); });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(click, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ok->Caption(), "&Uscita");

    // Enter presses the default button.
    ok->Default(true);
    auto* e = new TEdit(&f);
    click = 0;
    finestre::alla_prossima_modale([&](QWidget&) {
        f.activateWindow();
        e->setFocus();
        finestre::aspetta_eventi();
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &invio);
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(click, 1);

    auto* chiudi = new TBitBtn(&f);
    chiudi->Kind(TBitBtnKind::bkClose);
    finestre::alla_prossima_modale([&](QWidget&) {
        chiudi->Click();
        EXPECT_FALSE(f.isVisible());
    });
    f.ShowModal();
}

// Enter presses the button that has the focus, once for a key held down, and not the
// window's default button; the default button only where the focus is on no button.
TEST_F(Controlli, EnterPressesTheFocusedButtonElseTheDefault) {
    TForm f;
    auto* ok = new TButton(&f);
    ok->Default(true);
    auto* altro = new TBitBtn(&f);
    auto* veloce = new TSpeedButton(&f);
    auto* e = new TEdit(&f);
    OrdineTab({ok, altro, veloce, e}); // the speed button as Tab reaches it
    std::string premuti;
    ok->OnClick = [&] { premuti += "ok "; };
    altro->OnClick = [&] { premuti += "altro "; };
    veloce->OnClick = [&] { premuti += "veloce "; };
    const struct {
        QWidget* fuoco;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        bool ripetuto;
        const char* premuti;
    } casi[] = {
        {altro, Qt::Key_Return, Qt::NoModifier, false, "altro "},
        {altro, Qt::Key_Enter, Qt::KeypadModifier, false, "altro "},
        {veloce, Qt::Key_Return, Qt::NoModifier, false, "veloce "},
        {ok, Qt::Key_Return, Qt::NoModifier, false, "ok "},
        {e, Qt::Key_Return, Qt::NoModifier, false, "ok "},
        {altro, Qt::Key_Return, Qt::NoModifier, true, ""},
    };
    f.Show();
    f.activateWindow();
    finestre::aspetta_eventi();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.premuti);
        premuti.clear();
        c.fuoco->setFocus();
        finestre::aspetta_eventi(3);
        ASSERT_EQ(QApplication::focusWidget(), c.fuoco);
        QKeyEvent giu(QEvent::KeyPress, c.tasto, c.modificatori, QString(), c.ripetuto);
        QApplication::sendEvent(c.fuoco, &giu);
        QKeyEvent su(QEvent::KeyRelease, c.tasto, c.modificatori, QString(), c.ripetuto);
        QApplication::sendEvent(c.fuoco, &su);
        finestre::aspetta_eventi(3);
        EXPECT_EQ(premuti, c.premuti);
    }
    f.Hide();
}

TEST_F(Controlli, ButtonHandlerFailureIsShownAndStopsNothingElse)
{
    TSpeedButton b;
    b.OnClick = [] { throw ErroreIO(2); };
    b.Click();
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].testo, "File not found.");
    EXPECT_TRUE(b.isFlat());
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
}

TEST_F(Controlli, GlyphFromAMissingFileKeepsThePicture)
{
    TBitBtn b;
    QImage figura(16, 16, QImage::Format_RGB32);
    figura.fill(Qt::red);
    b.Glyph(figura);
    EXPECT_THROW(b.GlyphLoadFromFile("clear.bmp"), Errore);
    EXPECT_EQ(b.Glyph(), figura);
    EXPECT_FALSE(b.icon().isNull());
}

// The colour of the bottom-left pixel is the ground: it lets the button show through,
// the drawing on it stays.
TEST_F(Controlli, GlyphGroundIsTransparentAndItsDrawingShows)
{
    TBitBtn b;
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::white);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            figura.setPixel(x, y, qRgb(255, 0, 0));
    b.Glyph(figura);
    QImage resa(8, 8, QImage::Format_RGB32);
    resa.fill(Qt::green);
    {
        QPainter p(&resa);
        p.drawPixmap(0, 0, b.icon().pixmap(QSize(8, 8)));
    }
    EXPECT_EQ(resa.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(resa.pixel(7, 7), qRgb(0, 255, 0));
    EXPECT_EQ(resa.pixel(4, 4), qRgb(255, 0, 0));
}

namespace {

// Which of the two marker colours a drawn button shows.
struct Colori {
    bool rosso = false, blu = false;
};

Colori colori_mostrati(QWidget& w)
{
    const QImage resa = w.grab().toImage();
    Colori c;
    for (int y = 0; y < resa.height(); ++y)
        for (int x = 0; x < resa.width(); ++x) {
            const QRgb p = resa.pixel(x, y);
            c.rosso = c.rosso || p == qRgb(255, 0, 0);
            c.blu = c.blu || p == qRgb(0, 0, 255);
        }
    return c;
}

} // namespace

// A picture of two glyphs: the first while enabled, the second while disabled, never both.
TEST_F(Controlli, TwoGlyphPictureShowsOneGlyphByState)
{
    QImage figura(16, 8, QImage::Format_RGB32);
    figura.fill(Qt::white);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            figura.setPixel(x, y, qRgb(255, 0, 0));
            figura.setPixel(x + 8, y, qRgb(0, 0, 255));
        }
    struct Caso {
        int glifi;
        bool abilitato;
        bool rosso, blu;
    };
    for (const Caso& k : {Caso{2, true, true, false}, Caso{2, false, false, true},
                          Caso{1, true, true, true}}) {
        TForm f;
        auto* b = new TBitBtn(&f);
        b->SetBounds(0, 0, 120, 30);
        b->NumGlyphs(k.glifi);
        b->Glyph(figura);
        b->Enabled(k.abilitato);
        const Colori c = colori_mostrati(*b);
        EXPECT_EQ(c.rosso, k.rosso) << k.glifi << " " << k.abilitato;
        EXPECT_EQ(c.blu, k.blu) << k.glifi << " " << k.abilitato;
    }
}

TEST_F(Controlli, DisabledLookIsTheDrawingInGreyOnTheSameGround)
{
    QImage figura(4, 4, QImage::Format_RGB32);
    figura.fill(qRgb(255, 0, 255));
    figura.setPixel(1, 1, qRgb(0, 0, 0));
    const QImage due = glifi_due_stati(figura);
    ASSERT_EQ(due.size(), QSize(8, 4));
    EXPECT_EQ(due.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(due.pixel(5, 1), qRgb(128, 128, 128));
    EXPECT_EQ(due.pixel(4, 3), qRgb(255, 0, 255));
}

TEST_F(Controlli, GeometryVisibilityAndEnablingOnAWindowNeverShown)
{
    TForm f;
    auto* e = new TEdit(&f);
    e->SetBounds(10, 20, 300, 40);
    EXPECT_EQ(e->Left(), 10);
    EXPECT_EQ(e->Top(), 20);
    EXPECT_EQ(e->Width(), 300);
    EXPECT_EQ(e->Height(), 40);
    EXPECT_TRUE(e->Visible()); // inside a hidden window the control still reads as visible
    e->Visible(false);
    EXPECT_FALSE(e->Visible());
    e->Enabled(false);
    EXPECT_FALSE(e->Enabled());
    f.setEnabled(false);
    e->Enabled(true);
    EXPECT_TRUE(e->Enabled()); // the control's own flag, whatever its window's

    TPanel senza_padre; // never becomes a window of its own
    senza_padre.Visible(true);
    EXPECT_TRUE(senza_padre.Visible());
    EXPECT_FALSE(senza_padre.isVisible());
}

TEST_F(Controlli, EditReportsEveryChangeOfItsText)
{
    TEdit e;
    std::vector<std::string> visti;
    e.OnChange = [&] { visti.push_back(e.Text()); };
    e.Text("12,5");
    scrivi(e, "0");
    e.Text("");
    EXPECT_EQ(visti, (std::vector<std::string>{"12,5", "12,50", ""}));
}

// A label over a button, made before or after it, never takes the button's clicks.
TEST_F(Controlli, LabelLetsClicksThroughToTheControlsItCovers)
{
    QWidget finestra;
    finestra.resize(300, 200);
    TButton prima(&finestra);
    prima.SetBounds(10, 10, 100, 40);
    TLabel etichetta(&finestra);
    etichetta.SetBounds(0, 0, 300, 200);
    TButton dopo(&finestra);
    dopo.SetBounds(150, 10, 100, 40);
    EXPECT_EQ(finestra.childAt(prima.geometry().center()), &prima);
    EXPECT_EQ(finestra.childAt(dopo.geometry().center()), &dopo);
    EXPECT_EQ(finestra.childAt(QPoint(50, 150)), nullptr); // the label itself takes nothing
}

// A label that sizes itself takes the width of its text from then on (the degree column of
// the digitiser's dialog is laid out from it).
TEST_F(Controlli, LabelSizedToItsCaption)
{
    TLabel l;
    l.SetBounds(5, 6, 200, 50);
    l.Caption("Grado XY");
    EXPECT_EQ(l.Width(), 200);
    TFont f;
    f.Name = "COURIER NEW";
    f.Size = 14;
    l.Font(f);
    l.AutoSize(true);
    const QFontMetrics m(qfont(f));
    EXPECT_EQ(l.Width(), m.horizontalAdvance("Grado XY"));
    EXPECT_EQ(l.Height(), m.height());
    l.Width(500);
    EXPECT_EQ(l.Width(), m.horizontalAdvance("Grado XY"));
    l.Caption("Grado XYZ");
    EXPECT_EQ(l.Width(), m.horizontalAdvance("Grado XYZ"));
    EXPECT_EQ(l.Left(), 5);
    l.Caption("a & b"); // plain text, the ampersand shown as it stands
    EXPECT_EQ(l.text().toStdString(), "a & b");
}

TEST_F(Controlli, RichEditLinesAsTheControlHoldsThem)
{
    TRichEdit r;
    EXPECT_EQ(r.Lines().Count(), 0);
    r.Lines().Add(""); // one empty line is a line
    EXPECT_EQ(r.Lines().Count(), 1);
    r.Lines().Clear();
    EXPECT_EQ(r.Lines().Count(), 0);

    const std::vector<std::string> righe = {"   1   0.500  ", "", "è {x} \\", "ultima   "};
    for (const auto& s : righe)
        r.Lines().Add(s);
    ASSERT_EQ(r.Lines().Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.Lines()[i], righe[static_cast<std::size_t>(i)]);
    EXPECT_THROW(r.Lines().Strings(4), ErroreInterno);
    r.Lines().Add("a\r\nb"); // a text with a line break is two lines
    EXPECT_EQ(r.Lines().Count(), 6);
    EXPECT_EQ(r.Lines()[5], "b");

    // What the user types is in the lines.
    r.Lines().Clear();
    r.setFocus();
    scrivi(r, "ab");
    EXPECT_EQ(r.Lines().Count(), 1);
    EXPECT_EQ(r.Lines()[0], "ab");
}

// The whole content as one print job, in the control's font, with its blanks.
TEST_F(Controlli, RichEditPrintsEverythingAsOneJobInItsFont)
{
    finestre::cancella_stampe();
    TRichEdit r;
    TFont f;
    f.Name = "COURIER NEW";
    f.Size = 14;
    f.Bold = true;
    r.Font(f);
    for (int i = 1; i <= 120; ++i)
        r.Lines().Add("   " + std::to_string(i) + "    1.000   2.500");
    r.Print("");
    const auto stampe = finestre::stampe();
    ASSERT_EQ(stampe.size(), 1u);
    const std::string testo = finestre::testo_pdf(stampe[0]);
    // pdftotext spaces the words by their positions, so the blanks are checked through the
    // fixed-pitch font below.
    for (const char* riga : {R"((^|\n)\s*1\s+1\.000\s+2\.500\n)", R"((^|\n)\s*120\s+1\.000\s+2\.500\n)"})
        EXPECT_TRUE(std::regex_search(testo, std::regex(riga))) << riga << "\n" << testo;
    EXPECT_NE(testo.find('\f'), std::string::npos); // more than one page

    QProcess p;
    p.start("pdffonts", {QString::fromStdString(stampe[0])});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string font = p.readAllStandardOutput().toStdString();
    EXPECT_NE(font.find("LiberationMono-Bold"), std::string::npos) << font;
    finestre::cancella_stampe();
}

// A line longer than the page goes on to the next printed line, also from a control that
// does not wrap on the screen, instead of being cut at the page's edge.
TEST_F(Controlli, RichEditPrintWrapsLinesLongerThanThePage)
{
    finestre::cancella_stampe();
    TRichEdit r;
    TFont f;
    f.Name = "COURIER NEW";
    f.Size = 14;
    r.Font(f);
    r.ScrollBars(TScrollStyle::ssBoth);
    r.WordWrap(false);
    std::string riga;
    for (int i = 0; i < 13; ++i)
        riga += "parola" + std::to_string(i) + "   ";
    riga += "FINE";
    r.Lines().Add(riga);
    r.Print("");
    const auto stampe = finestre::stampe();
    ASSERT_EQ(stampe.size(), 1u);
    const std::string testo = finestre::testo_pdf(stampe[0]);
    EXPECT_NE(testo.find("parola0"), std::string::npos) << testo;
    EXPECT_NE(testo.find("FINE"), std::string::npos) << testo;
    finestre::cancella_stampe();
}
