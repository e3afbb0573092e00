#include "platform/browser_web.h"

#include "platform/errori.h"
#include "platform/messaggi.h"
#include "platform/printer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

std::string programma_indirizzi = "xdg-open";

void ApriNelBrowser(const std::string& indirizzo)
{
    const std::string rifiuto = "Impossibile aprire il sito " + indirizzo +
                                ": nessun browser del sistema lo apre";
    const QUrl url(QString::fromStdString(indirizzo));
    if (!url.isValid() || url.isEmpty())
        throw Errore(rifiuto);
    const QString programma = QStandardPaths::findExecutable(QString::fromStdString(programma_indirizzi));
    if (programma.isEmpty()) {
        // Qt's own search for a browser, which answers at once.
        if (!QDesktopServices::openUrl(url))
            throw Errore(rifiuto);
        return;
    }
    // The program ends when the browser has the page, or at once with an error code when
    // there is none; it is watched, not waited for.
    auto* p = new QProcess(QCoreApplication::instance()); // owned by the application
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(p, &QProcess::finished, p, [p, rifiuto](int codice, QProcess::ExitStatus stato) {
        p->deleteLater();
        if (stato != QProcess::NormalExit || codice != 0)
            mostra_errore(rifiuto);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, rifiuto](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return; // a crash also ends with finished
        p->deleteLater();
        mostra_errore(rifiuto);
    });
    p->start(programma, {url.toString(QUrl::FullyEncoded)});
}

TWebBrowser::TWebBrowser(QWidget* parent) : TControllo<QTextBrowser>(parent)
{
    setOpenLinks(true);
    setOpenExternalLinks(true);
}

void TWebBrowser::Navigate(const std::string& indirizzo)
{
    const QString a = qtesto(indirizzo);
    const QUrl u = a.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(a) : QUrl(a);
    setSource(u);
}

std::string TWebBrowser::LocationURL() const
{
    const QUrl u = source();
    return testo(u.isLocalFile() ? u.toLocalFile() : u.toString());
}

void TWebBrowser::GoBack()
{
    if (!isBackwardAvailable())
        throw Errore("Unspecified error");
    backward();
}

bool TWebBrowser::PaginaConRichiesta() { return ImpostaPagina(); }

void TWebBrowser::StampaSenzaRichiesta()
{
    QString titolo = documentTitle();
    if (titolo.isEmpty())
        titolo = source().fileName();
    StampaDocumento(*document(), testo(titolo));
}

} // namespace platform
