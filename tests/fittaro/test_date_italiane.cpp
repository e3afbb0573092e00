// Every date the program writes is Italian, day/month/year with the 24-hour clock, also on a
// system in English: this suite runs with LANG=en_US.UTF-8 (see tests/CMakeLists.txt).
#include "fittaro/REGR_pas.h"

#include "platform/windows/campi.h"
#include "platform/windows/dialogo_file.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/workbooks/excel_celle.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The text holds now, or a minute ago, written by the schema (down to the minute).
bool ora_italiana(const std::string& testo, const QString& schema) {
    // Both the current minute and the one before are accepted, so a minute boundary falling
    // between the write and this check does not fail the test.
    const QDateTime ora = QDateTime::currentDateTime();
    for (const QDateTime& t : {ora, ora.addSecs(-60)})
        if (QString::fromStdString(testo).contains(t.toString(schema)))
            return true;
    return false;
}

class DateItaliane : public supporto::ProvaFinestraPrincipale {
protected:
    // A fatal failure here stops the test body from running, so an English-free system reports one
    // failure instead of checks that prove nothing.
    void SetUp() override {
        // The suite means nothing unless the system speaks English.
        ASSERT_EQ(QLocale::system().name(), "en_US");
        ProvaFinestraPrincipale::SetUp();
    }
};

TEST_F(DateItaliane, OrologioDellaFinestraPrincipale) {
    // 16 December 2026 falls on a Wednesday. The day name has no accent, and the clock is 24-hour,
    // so 21:05 stays 21:05.
    EXPECT_EQ(REGR_pas::testo_orologio(QDateTime(QDate(2026, 12, 16), QTime(9, 22, 35))),
              "Mercoledi  16/12/2026  Ore:09:22:35");
    EXPECT_EQ(REGR_pas::testo_orologio(QDateTime(QDate(2026, 12, 16), QTime(21, 5, 0))),
              "Mercoledi  16/12/2026  Ore:21:05:00");
    // The panel shows the live clock, so only its shape and its agreement with the current time
    // can be checked.
    const std::string pannello = f->Panel1->Caption();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^\\S+ *  \\d\\d/\\d\\d/\\d{4}  Ore:\\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromStdString(pannello))
                    .hasMatch())
        << pannello;
    EXPECT_TRUE(ora_italiana(pannello, QStringLiteral("dd/MM/yyyy  'Ore:'HH:mm"))) << pannello;
}

TEST_F(DateItaliane, OggiNellaCartellaExcel) {
    supporto::griglia_punti({{"1", "2"}, {"2", "4"}, {"3", "6"}});
    const std::string nome = (std::filesystem::absolute(".") / "oggi.txt").string();
    platform::Risposte::file(nome);
    f->BitBtn4->Click(); // "&Salva i dati su disco", and its workbook
    const supporto::FoglioLetto foglio = supporto::leggi_foglio("oggi_OUTPUT.xls");
    const std::string a1 = foglio.testo("A1");
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Oggi:\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
            .match(QString::fromStdString(a1))
            .hasMatch())
        << a1;
    EXPECT_TRUE(ora_italiana(a1, QStringLiteral("'Oggi:'dd/MM/yyyy HH:mm"))) << a1;
    // platform::data_ora follows the same day/month/year, 24-hour form as the workbook's A1 cell.
    EXPECT_TRUE(ora_italiana(platform::data_ora(), QStringLiteral("dd/MM/yyyy HH:mm")))
        << platform::data_ora();
}

TEST_F(DateItaliane, DateNelDialogoDeiFile) {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("dialogo"));
    // The directory is recreated empty so the dialog lists only punti.txt.
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    {
        QFile file(dir + "/punti.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1;2\n");
    }
    platform::FinestraFile finestra(false, "legge i punti dal disco", "testo (*.txt)", "",
                                    dir.toStdString());
    QFileDialog& d = finestra.Dialogo();
    d.show();
    auto* elenco = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(elenco, nullptr);
    QModelIndex riga;
    // The dialog's file model fills asynchronously, so the list is polled up to 200 times, 10 ms
    // apart, until the row appears.
    for (int i = 0; i < 200 && !riga.isValid(); ++i) {
        finestre::aspetta_ms(10);
        const QModelIndex radice = elenco->rootIndex();
        for (int r = 0; r < elenco->model()->rowCount(radice); ++r)
            if (elenco->model()->index(r, 0, radice).data().toString() == "punti.txt")
                riga = elenco->model()->index(r, 0, radice);
    }
    ASSERT_TRUE(riga.isValid());
    const QDateTime modifica = QFileInfo(dir + "/punti.txt").lastModified();
    // Column 3 of the dialog's list is the modification date and column 1 the size. "4 byte" is
    // the four bytes "1;2\n", with the unit in Italian.
    EXPECT_EQ(riga.siblingAtColumn(3).data().toString(),
              modifica.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    EXPECT_EQ(riga.siblingAtColumn(1).data().toString().toStdString(), "4 byte");
    d.hide();
}

} // namespace
