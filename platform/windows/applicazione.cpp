#include "platform/windows/applicazione.h"

#include "platform/windows/forms.h"
#include "platform/windows/messaggi.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <exception>

namespace platform {

TApplicazione::TApplicazione(int& argc, char** argv)
    : QApplication(argc, argv), traduzioni_(std::make_unique<QTranslator>())
{
    // Qt's own Italian texts; without them installed the dialogs stay English.
    if (traduzioni_->load(QStringLiteral("qtbase_it"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(traduzioni_.get());
    // Only the main window's closing ends the program (Run); a modal loop is never ended
    // because some other window happened to be the last one visible.
    setQuitOnLastWindowClosed(false);
}

TApplicazione::~TApplicazione() = default;

bool TApplicazione::notify(QObject* destinatario, QEvent* evento)
{
    try {
        const bool r = QApplication::notify(destinatario, evento);
        if (idle_ && timer_idle_ && !timer_idle_->isActive() && evento->spontaneous())
            timer_idle_->start();
        return r;
    } catch (const std::exception& e) {
        mostra_errore(e.what());
    } catch (...) {
        mostra_errore("Errore sconosciuto");
    }
    return false;
}

int TApplicazione::Run(TForm& principale)
{
    connect(&principale, &TForm::chiusa, this, &QCoreApplication::quit);
    principale.Show();
    if (!principale.isVisible()) // closed by its own start-up
        return 0;
    return exec();
}

void TApplicazione::OnIdle(std::function<void(bool&)> gestore)
{
    idle_ = std::move(gestore);
    if (!timer_idle_) {
        timer_idle_ = new QTimer(this); // owned by the application
        timer_idle_->setInterval(0);
        connect(timer_idle_, &QTimer::timeout, this, &TApplicazione::inattivo);
    }
    if (idle_)
        timer_idle_->start();
    else
        timer_idle_->stop();
}

// A zero timer fires once the event queue is empty.
void TApplicazione::inattivo()
{
    bool fatto = true;
    try {
        if (idle_)
            idle_(fatto);
    } catch (const std::exception& e) {
        fatto = true;
        mostra_errore(e.what());
    }
    if (fatto || !idle_)
        timer_idle_->stop();
}

} // namespace platform
