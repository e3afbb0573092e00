/*
 * Checks how TForm and the application behave under the offscreen platform: the screen size
 * override, the program folder, outer and client geometry, modal showing and its results,
 * activation counting, close handling, the persistent canvas, and the Run and idle loops. The
 * fixture fixes a 1024 by 768 screen and clears the recorded message boxes before each test. Modal
 * cases hand finestre::alla_prossima_modale a callback that acts on the window while ShowModal
 * waits; ShowModal returns once that callback closes or hides the window. Contata counts
 * OnActivate calls so tests can tell when activation runs and how often.
 */
#include "platform/windows/forms.h"

#include "platform/errors/errori.h"
#include "platform/windows/applicazione.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"

#include "tests/support/finestre.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::TForm;

// The application object is created before the screen is set; TearDown drains pending events
// before lifting the screen override, so late events still see the test size.
class Forms : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione();
        platform::ImpostaSchermo(1024, 768);
        platform::Risposte::azzera();
    }
    void TearDown() override
    {
        finestre::aspetta_eventi();
        platform::ImpostaSchermo(0, 0);
    }
};

// A window that counts its activations.
struct Contata : TForm {
    // Incremented only through OnActivate, which the constructor wires, so the count is exactly
    // the activations the form reports.
    int attivazioni = 0;
    Contata() { OnActivate = [this] { inizia(); }; }
    void inizia() { ++attivazioni; }
};

TEST_F(Forms, ScreenSizeForTests)
{
    EXPECT_EQ(platform::Screen.Width(), 1024);
    EXPECT_EQ(platform::Screen.Height(), 768);
    // A size of 0, 0 removes the override, after which the platform's own screen size is reported.
    platform::ImpostaSchermo(0, 0);
    EXPECT_GT(platform::Screen.Width(), 0); // the offscreen platform's own screen
}

TEST_F(Forms, ProgramFolderEndsWithSeparator)
{
    // The folder must be absolute and end in '/', so that appending the test binary's name
    // rebuilds the application file path exactly.
    const std::string c = platform::cartella_programma();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), '/');
    EXPECT_EQ(c.back(), '/');
    EXPECT_EQ(c + "platform_forms", QCoreApplication::applicationFilePath().toStdString());
}

// Each case sets Top, Left, Height, Width in that order and reads all four back unchanged, e.g.
// {208, 20, 640, 480}; the client area can only be equal or smaller because the frame takes its
// share.
TEST_F(Forms, OuterGeometryReadsBackAsSet)
{
    const struct { int l, t, w, h; } casi[] = {
        {0, 0, 1024, 768}, {208, 20, 640, 480}, {0, 0, 805, 311}, {3, 7, 1, 1},
    };
    // The first pass never shows the window, the second shows it first, so both paths must keep
    // the outer size as set.
    for (bool mostrata : {false, true}) {
        TForm f;
        if (mostrata) {
            f.Show();
            finestre::aspetta_eventi();
        }
        for (const auto& c : casi) {
            f.Top(c.t);
            f.Left(c.l);
            f.Height(c.h);
            f.Width(c.w);
            finestre::aspetta_eventi();
            EXPECT_EQ(f.Left(), c.l) << mostrata;
            EXPECT_EQ(f.Top(), c.t) << mostrata;
            EXPECT_EQ(f.Width(), c.w) << mostrata;
            EXPECT_EQ(f.Height(), c.h) << mostrata;
            EXPECT_LE(f.ClientWidth(), c.w);
            EXPECT_LE(f.ClientHeight(), c.h);
        }
        f.Hide();
    }
}

// A window sized to the whole screen before showing keeps its frame inside 1024 by 768 at the
// origin rather than growing by the frame's thickness.
TEST_F(Forms, GeometrySetBeforeShowingSurvivesTheFrame)
{
    TForm f;
    f.Left(0);
    f.Top(0);
    f.Width(platform::Screen.Width());
    f.Height(platform::Screen.Height());
    f.Show();
    finestre::aspetta_eventi();
    EXPECT_EQ(f.Width(), 1024);
    EXPECT_EQ(f.Height(), 768);
    EXPECT_EQ(f.frameGeometry().size(), QSize(1024, 768));
    EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(0, 0));
    // The canvas covers the client area.
    EXPECT_EQ(f.Canvas().Immagine().size(), QSize(f.ClientWidth(), f.ClientHeight()));
}

TEST_F(Forms, ClientSizeSetsTheClientArea)
{
    // prima true sets the client size before the first showing, false after it; both must end at
    // 640 by 461, with Width and Height reporting the frame.
    for (bool prima : {true, false}) {
        TForm f;
        if (!prima)
            f.Show();
        finestre::aspetta_eventi();
        f.ClientWidth(640);
        f.ClientHeight(461);
        f.Show();
        finestre::aspetta_eventi();
        EXPECT_EQ(f.ClientWidth(), 640) << prima;
        EXPECT_EQ(f.ClientHeight(), 461) << prima;
        EXPECT_EQ(f.Width(), f.frameGeometry().width()) << prima;
        EXPECT_EQ(f.Height(), f.frameGeometry().height()) << prima;
    }
}

TEST_F(Forms, CaptionSetAtRunTimeWins)
{
    TForm f;
    f.Caption("  ");
    // The second caption replaces the first, and text with a colon and slashes is kept as given.
    f.Caption("file:/tmp/prova.txt");
    EXPECT_EQ(f.Caption(), "file:/tmp/prova.txt");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("file:/tmp/prova.txt"));
}

TEST_F(Forms, ShowModalReturnsWhenTheWindowCloses)
{
    struct Caso {
        const char* nome;
        std::function<void(TForm&)> azione;
        int risultato;
    };
    // Only ModalResult yields its own value; every other way of ending the showing gives mrCancel.
    const Caso casi[] = {
        {"Close", [](TForm& f) { f.Close(); }, platform::mrCancel},
        {"ModalResult", [](TForm& f) { f.ModalResult(platform::mrOk); }, platform::mrOk},
        {"close box", [](TForm& f) { f.close(); }, platform::mrCancel},
        {"Hide", [](TForm& f) { f.Hide(); }, platform::mrCancel},
        {"Visible false", [](TForm& f) { f.Visible(false); }, platform::mrCancel},
    };
    for (const auto& c : casi) {
        TForm f;
        bool dentro = false;
        finestre::alla_prossima_modale([&](QWidget& w) {
            // dentro proves the callback ran while f was the shown modal window, not before or
            // after.
            dentro = &w == &f && f.Modale() && f.isVisible();
            c.azione(f);
        });
        EXPECT_EQ(f.ShowModal(), c.risultato) << c.nome;
        EXPECT_TRUE(dentro) << c.nome;
        EXPECT_FALSE(f.Visible()) << c.nome;
        EXPECT_FALSE(f.Modale()) << c.nome;
    }
}

TEST_F(Forms, ButtonWithModalResultClosesTheWindow)
{
    TForm f;
    auto* ok = new QPushButton(QStringLiteral("&Uscita"), &f); // owned by the window
    // A plain Qt click that sets ModalResult is enough to end ShowModal.
    QObject::connect(ok, &QPushButton::clicked, &f, [&f] { f.ModalResult(platform::mrOk); });
    finestre::alla_prossima_modale([ok](QWidget&) { ok->click(); });
    EXPECT_EQ(f.ShowModal(), platform::mrOk);
}

// Each showing starts on the control set for it, wherever the last one left the focus.
TEST_F(Forms, EveryShowingStartsOnTheActiveControl) {
    TForm f;
    auto* primo = new QPushButton(QStringLiteral("primo"), &f); // owned by the window
    auto* esci = new QPushButton(QStringLiteral("&Uscita"), &f);
    // The second pass shows the focus moved to primo during the first showing is not carried over:
    // each showing starts again on esci.
    f.ActiveControl(esci);
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        QWidget* all_inizio = nullptr;
        finestre::alla_prossima_modale([&](QWidget&) {
            all_inizio = QApplication::focusWidget();
            primo->setFocus(); // where the user leaves it
            finestre::aspetta_eventi(3);
        });
        f.ShowModal();
        EXPECT_EQ(all_inizio, esci);
    }
}

TEST_F(Forms, CloseFromTheActivationHandlerDoesNotHang)
{
    TForm f;
    // Close called from inside the activation handler, before the modal wait begins, must still
    // let ShowModal return mrCancel.
    f.OnActivate = [&f] { f.Close(); };
    EXPECT_EQ(f.ShowModal(), platform::mrCancel);
    EXPECT_FALSE(f.Visible());
}

TEST_F(Forms, OnCloseCanKeepTheWindowOpen)
{
    TForm f;
    int chiusure = 0;
    // Only the first close is vetoed with caNone; the window stays visible and ModalResult falls
    // back to mrNone, so the later mrYes ends the showing and the count reaches 2.
    f.OnClose = [&](platform::TCloseAction& a) {
        if (++chiusure == 1)
            a = platform::TCloseAction::caNone;
    };
    finestre::alla_prossima_modale([&](QWidget&) {
        f.ModalResult(platform::mrOk);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ModalResult(), platform::mrNone);
        f.ModalResult(platform::mrYes);
    });
    EXPECT_EQ(f.ShowModal(), platform::mrYes);
    EXPECT_EQ(chiusure, 2);
}

TEST_F(Forms, ShowModalOfAVisibleWindowFails)
{
    TForm f;
    f.Show();
    // A window already shown cannot be shown modally; the failure leaves it visible.
    EXPECT_THROW(f.ShowModal(), platform::Errore);
    EXPECT_TRUE(f.Visible());
}

TEST_F(Forms, ActivationRunsOnceAtEachActivation)
{
    Contata a;
    Contata b;
    a.Show();
    // OnActivate runs synchronously inside Show; the platform activation that arrives later must
    // not count a second time.
    EXPECT_EQ(a.attivazioni, 1); // at the first showing, before any event
    finestre::aspetta_eventi();
    EXPECT_EQ(a.attivazioni, 1); // the system's activation that follows is the same one

    b.Show();
    finestre::aspetta_eventi();
    EXPECT_EQ(b.attivazioni, 1);
    EXPECT_EQ(a.attivazioni, 1);

    // Reactivating a window counts once for it and leaves the other's count unchanged.
    a.activateWindow(); // back to the first window
    finestre::aspetta_eventi();
    EXPECT_EQ(a.attivazioni, 2);
    EXPECT_EQ(b.attivazioni, 1);

    b.activateWindow();
    finestre::aspetta_eventi();
    EXPECT_EQ(b.attivazioni, 2);
    EXPECT_EQ(a.attivazioni, 2);
}

TEST_F(Forms, ModalChildClosingReactivatesTheWindowBelow)
{
    Contata grafico;
    Contata figlia;
    grafico.Show();
    finestre::aspetta_eventi();
    finestre::alla_prossima_modale([&](QWidget&) { figlia.Close(); });
    figlia.ShowModal();
    finestre::aspetta_eventi();
    EXPECT_EQ(figlia.attivazioni, 1);
    // Closing the modal child gives the window below its second activation.
    EXPECT_EQ(grafico.attivazioni, 2);
}

TEST_F(Forms, ModalInsideModal)
{
    Contata esterna;
    Contata interna;
    int risultato_interna = -1;
    finestre::alla_prossima_modale([&](QWidget&) {
        // Registered inside the outer callback so that it fires for the inner window's showing,
        // not the outer one's.
        finestre::alla_prossima_modale([&](QWidget& w) {
            EXPECT_EQ(&w, &interna);
            interna.ModalResult(platform::mrOk);
        });
        risultato_interna = interna.ShowModal();
        finestre::aspetta_eventi();
        EXPECT_TRUE(esterna.Visible());
        esterna.Close();
    });
    EXPECT_EQ(esterna.ShowModal(), platform::mrCancel);
    EXPECT_EQ(risultato_interna, platform::mrOk);
    // Two activations: the first showing and the return from the inner modal window.
    EXPECT_EQ(esterna.attivazioni, 2); // its showing, and the return from the inner window
    EXPECT_EQ(interna.attivazioni, 1);
}

TEST_F(Forms, MainWindowActivationIsTheStartUpOnly)
{
    Contata principale;
    // With SoloPrimaAttivazione set, returns from the child and explicit reactivation all leave
    // the count at 1, while the child counts each of its three showings.
    principale.SoloPrimaAttivazione = true;
    Contata figlia;
    principale.Show();
    finestre::aspetta_eventi();
    for (int i = 0; i < 3; ++i) {
        finestre::alla_prossima_modale([&](QWidget&) { figlia.Close(); });
        figlia.ShowModal();
        finestre::aspetta_eventi();
        principale.activateWindow();
        finestre::aspetta_eventi();
    }
    EXPECT_EQ(principale.attivazioni, 1);
    EXPECT_EQ(figlia.attivazioni, 3); // every showing of a modal window
}

TEST_F(Forms, ReshownAtOnceActivatesOnceMore)
{
    Contata f;
    for (int i = 1; i <= 3; ++i) {
        finestre::alla_prossima_modale([&](QWidget&) { f.Close(); });
        f.ShowModal();
        // The count rises synchronously on each ShowModal; waiting afterwards shows no delayed
        // extra activation.
        EXPECT_EQ(f.attivazioni, i);
    }
    finestre::aspetta_eventi();
    EXPECT_EQ(f.attivazioni, 3);
}

TEST_F(Forms, FailureInTheActivationHandlerIsShownAndTheWindowStays)
{
    TForm f;
    // The error box takes this application title and the exception message with a full stop
    // appended.
    platform::titolo_applicazione = "fittaro";
    f.OnActivate = [] { throw platform::Errore("Floating point division by zero"); };
    bool aperta = false;
    finestre::alla_prossima_modale([&](QWidget&) { aperta = f.Visible(); });
    f.ShowModal();
    EXPECT_TRUE(aperta);
    const auto& m = platform::Risposte::mostrate();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tipo, platform::TipoFinestra::Errore);
    EXPECT_EQ(m[0].titolo, "fittaro");
    EXPECT_EQ(m[0].testo, "Floating point division by zero.");
}

TEST_F(Forms, CanvasIsShownAndKeptUntilDrawnAgain)
{
    TForm f;
    f.Color(platform::clWhite);
    f.Left(0);
    f.Top(0);
    f.Width(300);
    f.Height(200);
    f.Show();
    finestre::aspetta_eventi();
    auto& c = f.Canvas();
    c.Pen.Color = platform::clBlue;
    c.MoveTo(10, 50);
    c.LineTo(100, 50);
    finestre::aspetta_eventi();
    const QImage shown = finestre::immagine(f);
    // Pixels are opaque ARGB: 0xFF0000FF is the blue line at y 50, 0xFFFFFFFF the white ground ten
    // pixels below.
    EXPECT_EQ(shown.pixel(50, 50), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(50, 60), 0xFFFFFFFFu);
    // A repaint of the window shows the same drawing.
    f.repaint();
    EXPECT_EQ(finestre::immagine(f).pixel(50, 50), 0xFF0000FFu);
    // Growing the window keeps the drawing; the new part takes the window's colour.
    f.Width(500);
    finestre::aspetta_eventi();
    EXPECT_EQ(f.Canvas().Immagine().width(), f.ClientWidth());
    EXPECT_EQ(f.Canvas().Immagine().pixel(50, 50), 0xFF0000FFu);
    EXPECT_EQ(f.Canvas().Immagine().pixel(f.ClientWidth() - 1, 50), 0xFFFFFFFFu);
}

TEST_F(Forms, NewShowingStartsFromAClearCanvas)
{
    TForm f;
    f.Color(platform::clWhite);
    f.Width(200);
    f.Height(100);
    int rossi_all_attivazione = -1;
    f.OnActivate = [&] {
        auto& c = f.Canvas();
        // Stores 0 when (20, 20) is not red at activation; the second showing must also see 0
        // although the first left a red line there, so each showing starts from a cleared canvas.
        rossi_all_attivazione = c.Immagine().pixel(20, 20) == 0xFFFF0000u;
        c.Pen.Color = platform::clRed;
        c.MoveTo(10, 20);
        c.LineTo(90, 20);
    };
    for (int i = 0; i < 2; ++i) {
        finestre::alla_prossima_modale([](QWidget&) {});
        f.ShowModal();
        EXPECT_EQ(rossi_all_attivazione, 0) << i;
        EXPECT_EQ(f.Canvas().Immagine().pixel(20, 20), 0xFFFF0000u);
    }
}

TEST_F(Forms, ApplicationRunEndsWhenTheMainWindowCloses)
{
    Contata principale;
    principale.SoloPrimaAttivazione = true;
    Contata altra;
    altra.Show();
    // The non-main window closes first at 20 ms and Run keeps going; only the main window's close
    // at 60 ms ends it with 0.
    QTimer::singleShot(20, [&] { altra.Close(); });  // not the main window: the loop goes on
    QTimer::singleShot(60, [&] { principale.Close(); });
    EXPECT_EQ(finestre::applicazione().Run(principale), 0);
    EXPECT_EQ(principale.attivazioni, 1);
    EXPECT_FALSE(principale.Visible());
}

TEST_F(Forms, IdleHandlerRunsAgainWhileItAsks)
{
    int volte = 0;
    // The handler is called again while it leaves fatto false; it sets true on its fifth call, and
    // the remaining rounds of the 20 must not call it any more.
    finestre::applicazione().OnIdle([&](bool& fatto) { fatto = ++volte >= 5; });
    for (int i = 0; i < 20; ++i)
        finestre::aspetta_eventi(1);
    EXPECT_EQ(volte, 5);
    // Cleared so the handler, which captures a local, cannot run in later tests.
    finestre::applicazione().OnIdle(nullptr);
}

} // namespace
