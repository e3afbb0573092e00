#include "tests/support/finestre.h"

#include "platform/windows/applicazione.h"
#include "platform/windows/controlli.h"
#include "platform/windows/messaggi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace finestre {

namespace {
int argc = 1;
char nome[] = "prova";
char* argv[] = {nome, nullptr};
std::unique_ptr<platform::TApplicazione> app;

// The application ends with the test run, before the program's static objects, some of
// which Qt still needs while it closes.
class Ambiente : public ::testing::Environment {
public:
    void TearDown() override { app.reset(); }
};
[[maybe_unused]] const auto* ambiente = ::testing::AddGlobalTestEnvironment(new Ambiente); // gtest owns it
} // namespace

platform::TApplicazione& applicazione()
{
    if (!app)
        app = std::make_unique<platform::TApplicazione>(argc, argv);
    platform::Risposte::prova(true);
    return *app;
}

void aspetta_ms(int ms)
{
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void aspetta_eventi(int giri)
{
    for (int i = 0; i < giri; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void alla_prossima_modale(std::function<void(QWidget&)> f)
{
    // The application owns the timer, so one still waiting when the program ends goes
    // with it; once it has run it deletes itself.
    auto* timer = new QTimer(QCoreApplication::instance());
    QElapsedTimer tempo;
    tempo.start();
    const QPointer<QWidget> gia_aperta = QApplication::activeModalWidget();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, tempo, gia_aperta, visto = QPointer<QWidget>(), f = std::move(f)]() mutable {
        QWidget* m = QApplication::activeModalWidget();
        const bool scaduto = tempo.elapsed() > 10000; // never left waiting into later tests
        if (!scaduto && (!m || m == gia_aperta))
            return;
        // The window acts a tick after it is first seen, once the loop has delivered what
        // its showing queued (the system's activation among them).
        if (!scaduto && m != visto) {
            visto = m;
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (scaduto)
            return;
        QPointer<QWidget> w(m);
        f(*m);
        if (w && w->isVisible())
            w->close();
    });
    timer->start();
}

bool premi(Qt::Key tasto, bool aspetta) {
    QWidget* dove = QApplication::focusWidget();
    if (!dove)
        return false;
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier);
    QApplication::sendEvent(dove, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier);
    QApplication::sendEvent(dove, &su);
    if (aspetta)
        aspetta_eventi(3);
    return true;
}

QImage immagine(QWidget& w) { return w.grab().toImage(); }

std::vector<std::string> righe(const platform::TStrings& testi) {
    std::vector<std::string> r;
    for (int i = 0; i < testi.Count(); ++i)
        r.push_back(testi[i]);
    return r;
}

std::vector<std::string> stampe()
{
    std::vector<std::string> r;
    const QStringList nomi = QDir().entryList({QStringLiteral("stampa_*.pdf")}, QDir::Files, QDir::Name);
    for (const QString& n : nomi)
        r.push_back(n.toStdString());
    return r;
}

void cancella_stampe()
{
    for (const std::string& n : stampe())
        QFile::remove(QString::fromStdString(n));
}

std::string testo_pdf(const std::string& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

} // namespace finestre
