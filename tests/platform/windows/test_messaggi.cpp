/*
 * Exercises the program's message layer without a user. Boxes, questions and file dialogs are
 * recorded in Risposte, which hands out queued answers and lists each box shown, in order, as a
 * FinestraMostrata. The fixture resets that record before and after each test and sets the title
 * that message and error boxes carry. A failure thrown in a handler, or escaping an event of the
 * running loop, must end in exactly one error box whose text testo_errore closes with a full stop;
 * plain messages and questions keep their text. The last tests build real Qt dialogs to check
 * Italian labels, shortcuts, file columns and sizes.
 */
#include "platform/windows/messaggi.h"

#include "platform/errors/errori.h"
#include "platform/windows/applicazione.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/dialogo_file.h"
#include "platform/windows/gestori.h"
#include "platform/windows/schermo.h"

#include "tests/support/finestre.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::FinestraMostrata;
using platform::Risposte;
using platform::TipoFinestra;

// Counts and indices in Risposte::mostrate() refer only to the current test's boxes, because the
// record and the answer queues start empty in each test.
class Messaggi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets and timers used below need the application object to exist first.
        finestre::applicazione();
        Risposte::azzera();
        // The title that every message, question and error box is checked against.
        platform::titolo_applicazione = "PROGRAMMA";
    }
    // Answers queued but not taken are dropped here, so they cannot be consumed by the next test.
    void TearDown() override { Risposte::azzera(); }
};

// The rule the table pins down: a full stop is added unless the last character sorts at or below
// '.'. For example '!' and '-' sort below it, and '/', '0' and ';' sort above it. A newline sorts
// below, and a non-ASCII letter counts as above. An empty text stays empty.
TEST(TestoErrore, FullStopAppendedUnlessEndingAtOrBelowIt)
{
    const struct { const char* testo; const char* atteso; } casi[] = {
        {"File not found", "File not found."},
        {"Gia' finito.", "Gia' finito."},
        {"", ""},
        {"fine!", "fine!"},          // '!' comes before '.'
        {"a -", "a -"},              // so do the blank and '-'
        {"trattino-", "trattino-"},
        {"barra/", "barra/."},       // '/' comes after '.'
        {"zero 0", "zero 0."},
        {"punto e virgola;", "punto e virgola;."},
        {"città", "città."},          // non-ASCII letters come after '.'
        {"righe\n", "righe\n"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::testo_errore(c.testo), c.atteso) << '"' << c.testo << '"';
}

// Three kinds of failure. An ErroreIO built from a code shows that code's runtime text, a standard
// exception shows its what() plus a full stop, and anything else shows a fixed unknown-error text.
TEST_F(Messaggi, FailureInAHandlerIsShownOnceInTheErrorBox)
{
    const struct { std::function<void()> gestore; const char* testo; } casi[] = {
        {[] { throw platform::ErroreIO(2); }, "File not found."},
        {[] { throw std::runtime_error("Floating point division by zero"); }, "Floating point division by zero."},
        {[] { throw 42; }, "Errore sconosciuto."},
    };
    for (const auto& c : casi) {
        Risposte::azzera();
        bool dopo = false;
        // dopo stays false only if the throw stops the wrapped call before its second statement;
        // esegui_gestore itself returns normally after showing the failure.
        platform::esegui_gestore([&] { c.gestore(); dopo = true; });
        EXPECT_FALSE(dopo);
        // One box per failure; a second would mean the same failure was reported twice.
        ASSERT_EQ(Risposte::mostrate().size(), 1u) << c.testo;
        const FinestraMostrata& f = Risposte::mostrate()[0];
        EXPECT_EQ(f.tipo, TipoFinestra::Errore);
        EXPECT_EQ(f.titolo, "PROGRAMMA");
        EXPECT_EQ(f.testo, c.testo);
    }
}

// A null handler is accepted and does nothing. A handler that returns normally shows no box.
TEST_F(Messaggi, HandlerWithoutFailureShowsNothing)
{
    int volte = 0;
    platform::esegui_gestore([&] { ++volte; });
    platform::esegui_gestore(nullptr);
    EXPECT_EQ(volte, 1);
    EXPECT_TRUE(Risposte::mostrate().empty());
}

// This throw does not pass through esegui_gestore. The application's own event handling must catch
// it, show it in the error box and let the loop keep dispatching.
TEST_F(Messaggi, FailureEscapingAnEventIsCaughtByTheApplication)
{
    bool raggiunto = false;
    QTimer::singleShot(0, [] { throw platform::Errore("non ammesso"); });
    // Fires after the throwing timer; reaching it proves the loop survived the throw.
    QTimer::singleShot(1, [&] { raggiunto = true; });
    // Up to 100 waits of 5 ms, leaving as soon as the second timer has run.
    for (int i = 0; i < 100 && !raggiunto; ++i)
        finestre::aspetta_ms(5);
    EXPECT_TRUE(raggiunto); // the event loop goes on
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Errore);
    EXPECT_EQ(Risposte::mostrate()[0].titolo, "PROGRAMMA");
    EXPECT_EQ(Risposte::mostrate()[0].testo, "non ammesso.");
}

// ShowMessage keeps the text untouched: leading blank, colon and exclamation mark stay, and
// testo_errore's full stop is not applied.
TEST_F(Messaggi, PlainMessageKeepsItsText)
{
    platform::ShowMessage(" IL FILE:x.txt NON ESISTE!");
    platform::ShowMessage("non ammesso");
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Messaggio);
    EXPECT_EQ(Risposte::mostrate()[0].titolo, "PROGRAMMA");
    EXPECT_EQ(Risposte::mostrate()[0].testo, " IL FILE:x.txt NON ESISTE!");
    EXPECT_EQ(Risposte::mostrate()[1].testo, "non ammesso"); // no "." for a plain message
}

// Each file dialog takes the next queued answer, a path or nullopt for a cancel. The record keeps
// the title, filter, default extension and chosen name of each dialog.
TEST_F(Messaggi, FileDialogsTakeQueuedAnswersInOrder)
{
    Risposte::file("/tmp/a.txt");
    Risposte::file(std::nullopt);
    Risposte::file("/tmp/b.txt");
    // The filter is in the description|pattern pair form that filtro_qt converts. The double blank
    // in the title must reach the record unchanged.
    EXPECT_EQ(platform::dialogo_salva("scrive  i dati su disco", "dati (*.txt)|*.txt", "dat"), "/tmp/a.txt");
    EXPECT_EQ(platform::dialogo_apri("legge i dati dal disco", "dati (*.txt)|*.txt"), std::nullopt);
    EXPECT_EQ(platform::dialogo_apri("legge i dati dal disco", "dati (*.txt)|*.txt"), "/tmp/b.txt");
    // Nothing queued: the dialog is cancelled, it never waits.
    EXPECT_EQ(platform::dialogo_apri("t", ""), std::nullopt);

    // Four boxes: the three answered dialogs plus the one cancelled with nothing queued.
    const auto& m = Risposte::mostrate();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].tipo, TipoFinestra::Salva);
    EXPECT_EQ(m[0].titolo, "scrive  i dati su disco");
    EXPECT_EQ(m[0].filtro, "dati (*.txt)|*.txt");
    EXPECT_EQ(m[0].estensione, "dat");
    EXPECT_EQ(m[0].nome, "/tmp/a.txt");
    EXPECT_EQ(m[1].tipo, TipoFinestra::Apri);
    EXPECT_EQ(m[1].nome, std::nullopt);
}

// The default extension is appended only when the file's own name has no dot. A dot in a folder
// does not count, so /d.x/prova becomes /d.x/prova.dat, and an empty extension adds nothing.
TEST_F(Messaggi, DefaultExtensionOnlyForANameWithout)
{
    const struct { const char* risposta; const char* estensione; const char* atteso; } casi[] = {
        {"/d/prova", "dat", "/d/prova.dat"},
        {"/d/prova.txt", "dat", "/d/prova.txt"},
        {"/d.x/prova", "dat", "/d.x/prova.dat"},
        {"/d/prova", "", "/d/prova"},
    };
    for (const auto& c : casi) {
        Risposte::file(c.risposta);
        EXPECT_EQ(platform::dialogo_salva("t", "", c.estensione), c.atteso) << c.risposta;
    }
}

// TOpenDialog and TSaveDialog keep Title, Filter and FileName between runs, and Execute returns
// whether a file was chosen.
TEST_F(Messaggi, DialogComponentsKeepTheirSettingsAndChoice)
{
    platform::TOpenDialog d;
    d.Title = "legge i punti dal disco";
    d.Filter = "csv(*.csv)|*.csv";
    d.FileName = "prima.csv";
    // Nothing is queued yet, so this Execute is a cancel.
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(d.FileName, "prima.csv"); // a cancel leaves the last choice
    Risposte::file("/tmp/punti.csv");
    EXPECT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, "/tmp/punti.csv");
    EXPECT_EQ(Risposte::mostrate().back().titolo, "legge i punti dal disco");
    EXPECT_EQ(Risposte::mostrate().back().filtro, "csv(*.csv)|*.csv");

    platform::TSaveDialog s;
    s.DefaultExt = "dat";
    // /tmp/dati has no dot, so DefaultExt adds .dat, as dialogo_salva does.
    Risposte::file("/tmp/dati");
    EXPECT_TRUE(s.Execute());
    EXPECT_EQ(s.FileName, "/tmp/dati.dat");
}

// filtro_qt turns each description|patterns pair into Qt's "description (patterns)" entry and
// joins the entries with ";;". A description that already holds a parenthesis is kept as written,
// and ';' between patterns becomes a blank.
TEST(FiltroQt, PairsBecomeQtFilters)
{
    const struct { const char* vcl; const char* qt; } casi[] = {
        {"dati (*.txt)|*.txt", "dati (*.txt)"},
        {"bmp|*.bmp|jpg|*.jpg", "bmp (*.bmp);;jpg (*.jpg)"},
        {"csv(*.csv)|*.csv|excel(*.xls)|*.xls", "csv(*.csv);;excel(*.xls)"},
        {"*.xls|*.xls", "*.xls (*.xls)"},
        {"immagini|*.bmp;*.jpg", "immagini (*.bmp *.jpg)"},
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::filtro_qt(c.vcl), c.qt) << c.vcl;
}

// The observer runs while the box is open, before the box is added to mostrate(). The error text
// it receives already ends with its full stop.
TEST_F(Messaggi, ObserverSeesTheBoxWhileItIsOpen)
{
    std::vector<std::string> visti;
    Risposte::osserva([&](const FinestraMostrata& f) {
        visti.push_back(f.testo);
        // Already shown boxes are recorded, this one not yet.
        EXPECT_EQ(Risposte::mostrate().size(), visti.size() - 1);
    });
    platform::ShowMessage("salvato il file EXCEL :x.xls");
    platform::esegui_gestore([] { throw platform::Errore("Disk full"); });
    EXPECT_EQ(visti, (std::vector<std::string>{"salvato il file EXCEL :x.xls", "Disk full."}));
}

// ImpostaPagina returns true unless a false confirmation is queued. The queued false is used once,
// and then the default true returns.
TEST_F(Messaggi, PageSetUpConfirmedUnlessTheTestSaysNo)
{
    EXPECT_TRUE(platform::ImpostaPagina());
    Risposte::conferma(false);
    EXPECT_FALSE(platform::ImpostaPagina());
    EXPECT_TRUE(platform::ImpostaPagina());
    ASSERT_EQ(Risposte::mostrate().size(), 3u);
    EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::ImpostaPagina);
}

// Questions and page set-ups draw from separate queues: domanda feeds ChiediSiNo and conferma
// feeds ImpostaPagina. An empty question queue answers yes.
TEST_F(Messaggi, QuestionsTakeQueuedAnswersElseYes)
{
    Risposte::domanda(false);
    Risposte::domanda(true);
    EXPECT_FALSE(platform::ChiediSiNo("vuoi scartarli?"));
    EXPECT_TRUE(platform::ChiediSiNo("vuoi scartarli?"));
    EXPECT_TRUE(platform::ChiediSiNo("ancora?"));
    // A page set-up's answer is not a question's.
    Risposte::conferma(false);
    EXPECT_TRUE(platform::ChiediSiNo("e ora?"));
    EXPECT_FALSE(platform::ImpostaPagina());
    const auto& m = Risposte::mostrate();
    // Four questions and one page set-up.
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].tipo, TipoFinestra::Domanda);
    EXPECT_EQ(m[0].titolo, "PROGRAMMA");
    EXPECT_EQ(m[0].testo, "vuoi scartarli?"); // no "." added to a question
}

} // namespace

// The standard file dialog as the user sees it: Italian labels, buttons and questions.
TEST_F(Messaggi, StandardDialogsSpeakItalian)
{
    // The non-native dialog is made of Qt widgets, so findChildren can collect its label and
    // button texts.
    QFileDialog d(nullptr, "prova");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    std::vector<std::string> testi;
    for (const QLabel* l : d.findChildren<QLabel*>())
        testi.push_back(l->text().toStdString());
    for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
        testi.push_back(b->text().toStdString());
    const auto presente = [&](const std::string& t) {
        return std::find(testi.begin(), testi.end(), t) != testi.end();
    };
    // Passes only when Qt's own dialog strings are translated into Italian.
    EXPECT_FALSE(presente("Look in:"));
    EXPECT_FALSE(presente("Cancel"));
    EXPECT_TRUE(presente("Annulla"));
    // The overwrite question is not a child widget, so its translation is looked up directly in
    // the QFileDialog context, with %1 filled in.
    const std::string domanda =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg("prova.txt")
            .toStdString();
    EXPECT_NE(domanda.find("prova.txt"), std::string::npos);
    EXPECT_EQ(domanda.find("already exists"), std::string::npos) << domanda;
}

// The question's buttons answer to Alt+S and Alt+N, as Qt's own Yes and No to Alt+Y and Alt+N.
TEST_F(Messaggi, SiENoHannoIlTasto)
{
    // domanda_si_no builds the question box without showing it, so its buttons can be inspected.
    const auto m = platform::domanda_si_no("vuoi scartarli?");
    const QAbstractButton* si = m->button(QMessageBox::Yes);
    const QAbstractButton* no = m->button(QMessageBox::No);
    EXPECT_EQ(si->text().toStdString(), "&Sì");
    EXPECT_EQ(no->text().toStdString(), "&No");
    EXPECT_EQ(si->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_EQ(no->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    // No is the default button, so pressing Enter alone does not answer yes.
    EXPECT_EQ(static_cast<const QAbstractButton*>(m->defaultButton()), no);
}

// The file dialog as a user sees it in any system language (the tests run in the C locale):
// a folder's type, a file's type, the sizes and the dates in Italian, and at 1024 x 768 a size at which
// the folder list and the size, type and date columns stand whole.
TEST_F(Messaggi, DialogoDeiFileInItalianoEConLeColonneIntere)
{
    // A fresh folder each run holds one subfolder and two files of known sizes, 4 bytes and 1536
    // bytes.
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("dialogo"));
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + "/cartella"));
    {
        QFile f(dir + "/punti.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1;2\n");
        QFile g(dir + "/molti.txt");
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // 1536 bytes is one and a half KB, expected below with the Italian decimal comma as "1,5
        // KB".
        g.write(QByteArray(1536, 'x'));
    }
    // Sets a 1024 x 768 screen for the dialog's sizing; it is undone at the end of the test.
    platform::ImpostaSchermo(1024, 768);
    // The default locale is saved to prove the dialog's Italian formatting does not change it for
    // the rest of the program.
    const QLocale prima;
    {
        platform::FinestraFile finestra(false, "legge i punti dal disco", "testo (*.txt)", "",
                                        dir.toStdString());
        QFileDialog& d = finestra.Dialogo();
        d.show();
        // The detail view is found by its object name inside the non-native dialog.
        auto* elenco = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(elenco, nullptr);
        const QAbstractItemModel* m = elenco->model();
        // Searches the view's current root for a row named nome in column 0; an invalid index
        // means the entry is not listed yet.
        const auto riga_di = [&](const QString& nome) {
            const QModelIndex radice = elenco->rootIndex();
            for (int r = 0; r < m->rowCount(radice); ++r)
                if (m->index(r, 0, radice).data().toString() == nome)
                    return m->index(r, 0, radice);
            return QModelIndex();
        };
        // The file system model fills rows in asynchronously, so this polls up to 200 times 10 ms
        // until both entries appear.
        for (int i = 0; i < 200 && (!riga_di("punti.txt").isValid() || !riga_di("cartella").isValid()); ++i)
            finestre::aspetta_ms(10);
        finestre::aspetta_eventi();
        const QModelIndex file = riga_di("punti.txt"), cartella = riga_di("cartella");
        ASSERT_TRUE(file.isValid() && cartella.isValid());
        // Column 2 is the type, column 3 the date and column 1 the size.
        EXPECT_EQ(cartella.siblingAtColumn(2).data().toString().toStdString(), "Cartella");
        EXPECT_EQ(file.siblingAtColumn(2).data().toString().toStdString(), "Documento in testo semplice");
        // Day/month/year and the 24-hour clock, whatever the system's language, and the size in
        // bytes in Italian.
        const QDateTime modifica = QFileInfo(dir + "/punti.txt").lastModified();
        // The expected date is built from the file's own time in the fixed format, so the check
        // does not depend on when the test runs.
        EXPECT_EQ(file.siblingAtColumn(3).data().toString(), modifica.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        EXPECT_EQ(file.siblingAtColumn(1).data().toString().toStdString(), "4 byte");
        // A folder shows no size.
        EXPECT_EQ(cartella.siblingAtColumn(1).data().toString().toStdString(), "");
        // The second file may be listed later than the first, so it is polled for separately.
        for (int i = 0; i < 200 && !riga_di("molti.txt").isValid(); ++i)
            finestre::aspetta_ms(10);
        EXPECT_EQ(riga_di("molti.txt").siblingAtColumn(1).data().toString().toStdString(), "1,5 KB");

        // The dialog fits the screen size set above.
        EXPECT_LE(d.width(), 1024);
        EXPECT_LE(d.height(), 768);
        const QHeaderView* h = elenco->header();
        const QFontMetrics fm(elenco->font());
        // Each of columns 1 to 3 is at least as wide as its size hint and wider than the text in
        // it for both rows, so no value is cut.
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c));
            for (const QModelIndex& i : {file, cartella})
                EXPECT_LT(fm.horizontalAdvance(i.siblingAtColumn(c).data().toString()), h->sectionSize(c));
        }
        EXPECT_GE(h->sectionSize(0), 200); // room for long names
        // The header's total width fits inside the viewport, so no column runs past the visible
        // area.
        EXPECT_LE(h->length(), elenco->viewport()->width());
        // The first place in the sidebar must fit whole, with its icon and its text measured from
        // the entry's left edge.
        auto* luoghi = d.findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(luoghi, nullptr);
        const QModelIndex primo = luoghi->model()->index(0, 0);
        EXPECT_GE(luoghi->viewport()->width(), luoghi->visualRect(primo).left() + luoghi->iconSize().width() +
                                                   QFontMetrics(luoghi->font()).horizontalAdvance(primo.data().toString()));
        // Closed by reject, so nothing is chosen before the FinestraFile goes out of scope.
        d.reject();
    }
    EXPECT_EQ(QLocale(), prima); // the language of the rest of the program stays
    // Undoes the 1024 x 768 screen set above.
    platform::ImpostaSchermo(0, 0);
}
