#pragma once
// The application object: a failure that escapes an event handler is shown in the default
// error box; the idle handler runs whenever the event queue is empty. The standard dialogs
// (file dialogs, their questions and buttons) speak Italian, as the programs do.
#include <QApplication>

#include <functional>
#include <memory>

class QTimer;
class QTranslator;

namespace platform {

class TForm;

class TApplicazione : public QApplication {
    Q_OBJECT
public:
    TApplicazione(int& argc, char** argv);
    ~TApplicazione() override;

    bool notify(QObject* destinatario, QEvent* evento) override;

    // Shows the main window and runs the event loop until it closes.
    int Run(TForm& principale);

    // The idle handler: it sets fatto to false to be called again at once; left true, it
    // runs again after the next input event.
    void OnIdle(std::function<void(bool& fatto)> gestore);

private:
    void inattivo();

    std::unique_ptr<QTranslator> traduzioni_;
    std::function<void(bool&)> idle_;
    QTimer* timer_idle_ = nullptr;
};

} // namespace platform
