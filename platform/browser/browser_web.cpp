#include "platform/browser/browser_web.h"

#include "platform/errors/errori.h"
#include "platform/printing/printer.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/messaggi.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>
#include <vector>

namespace platform {

namespace {

// A page reads at a browser's sizes: a base font of 12 pt (a browser's 16 px) and no text
// below 9 pt on paper, which is 12 px on a 96 dpi screen (11 px being the least that reads
// there), whatever the page's markup asks for.
constexpr int punti_base = 12;
constexpr int punti_minimi = 9;
// Qt draws a sub- or superscript at two thirds of its format's whole point size.
constexpr int punti_indice = (3 * punti_minimi + 1) / 2;
static_assert(punti_indice * 2 / 3 == punti_minimi);

bool indice(const QTextCharFormat& f)
{
    const auto a = f.verticalAlignment();
    return a == QTextCharFormat::AlignSubScript || a == QTextCharFormat::AlignSuperScript;
}

// The format in a size that reads, or nothing when it reads already. A size in pixels
// becomes points (a CSS pixel is 3/4 pt), so that the page prints as large as it shows.
std::optional<QTextCharFormat> leggibile(QTextCharFormat f)
{
    const QFont font = f.font();
    const bool pixel = font.pointSizeF() <= 0;
    double punti = pixel ? font.pixelSize() * 0.75 : font.pointSizeF();
    const double disegnati = indice(f) ? qRound(punti) * 2 / 3 : punti; // whole points, as Qt
    if (disegnati >= punti_minimi && !pixel)
        return std::nullopt;
    if (disegnati < punti_minimi)
        punti = indice(f) ? punti_indice : punti_minimi;
    f.clearProperty(QTextFormat::FontPixelSize);
    f.clearProperty(QTextFormat::FontSizeAdjustment);
    f.setFontPointSize(punti);
    return f;
}

// Every text of the document, and the markers of its list items, at least at the floor.
void porta_al_minimo(QTextDocument& d)
{
    struct Tratto {
        int da, a;
        QTextCharFormat formato;
    };
    std::vector<Tratto> testi, blocchi;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (const auto f = leggibile(b.charFormat()))
            blocchi.push_back({b.position(), b.position(), *f});
        for (auto i = b.begin(); !i.atEnd(); ++i)
            if (const auto f = leggibile(i.fragment().charFormat()))
                testi.push_back({i.fragment().position(), i.fragment().position() + i.fragment().length(), *f});
    }
    if (testi.empty() && blocchi.empty())
        return;
    const bool annulla = d.isUndoRedoEnabled();
    d.setUndoRedoEnabled(false);
    QTextCursor c(&d);
    for (const Tratto& t : testi) {
        c.setPosition(t.da);
        c.setPosition(t.a, QTextCursor::KeepAnchor);
        c.setCharFormat(t.formato);
    }
    for (const Tratto& t : blocchi) {
        c.setPosition(t.da);
        c.setBlockCharFormat(t.formato);
    }
    d.setUndoRedoEnabled(annulla);
}

} // namespace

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
    FontSize(punti_base);
    // Every page shown, by address, link or history; the larger texts move what follows,
    // so the page goes back to the anchor it was opened at.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& u) {
        porta_al_minimo(*document());
        if (u.hasFragment())
            scrollToAnchor(u.fragment());
    });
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
