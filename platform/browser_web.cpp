#include "platform/browser_web.h"

#include "platform/errori.h"
#include "platform/printer.h"

#include <QUrl>

namespace platform {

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
