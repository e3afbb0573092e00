/*
 * Shows message, error and question boxes on the screen, or in test mode records each one and
 * takes its answer from queues instead. Every box passes through Risposte: in_prova chooses
 * between the screen and the record, and the rispondi_* functions take the front of a queue,
 * record the box through registra, then return the answer. All the state lives in one
 * function-local Stato, so its queues, record and observer are shared by every caller until azzera
 * clears them.
 */
#include "platform/windows/messaggi.h"

#include "platform/windows/schermo.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>

#include <deque>
#include <utility>

namespace platform {

namespace {
// prova holds only the switch a test sets, while in_prova also looks at the platform. Each deque
// is first in, first out, so answers are used in the order they were queued.
struct Stato {
    bool prova = false;
    std::deque<std::optional<std::string>> file;
    std::deque<bool> conferme;
    std::deque<bool> domande;
    std::vector<FinestraMostrata> mostrate;
    std::function<void(const FinestraMostrata&)> osservatore;
};

Stato& stato()
{
    static Stato s;
    return s;
}

// A bare QCoreApplication, or no application at all, counts as having no screen, so a console
// program never blocks on a box.
bool piattaforma_senza_schermo()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true; // no GUI at all: nothing could be shown
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// A box of the program as the record keeps it.
FinestraMostrata scatola(TipoFinestra tipo, const std::string& testo)
{
    FinestraMostrata f;
    f.tipo = tipo;
    f.titolo = titolo_applicazione;
    f.testo = testo;
    return f;
}

// With plain text format, a message that holds markup characters shows them as written. exec
// blocks until the box is closed.
void box(QMessageBox::Icon icona, const std::string& testo)
{
    QMessageBox m(icona, q(titolo_applicazione), q(testo), QMessageBox::Ok);
    m.setTextFormat(Qt::PlainText);
    m.exec();
}
} // namespace

void Risposte::prova(bool attiva) { stato().prova = attiva; }

bool Risposte::in_prova() { return stato().prova || piattaforma_senza_schermo(); }

void Risposte::file(std::optional<std::string> nome) { stato().file.push_back(std::move(nome)); }

void Risposte::conferma(bool ok) { stato().conferme.push_back(ok); }

void Risposte::domanda(bool si) { stato().domande.push_back(si); }

const std::vector<FinestraMostrata>& Risposte::mostrate() { return stato().mostrate; }

void Risposte::osserva(std::function<void(const FinestraMostrata&)> f)
{
    stato().osservatore = std::move(f);
}

// prova is saved and put back around the reset, so a test that turned test mode on keeps it after
// azzera.
void Risposte::azzera()
{
    const bool prova = stato().prova;
    stato() = Stato{};
    stato().prova = prova;
}

void Risposte::registra(FinestraMostrata f)
{
    // Copies first: the observer may queue answers or look at the record.
    auto osservatore = stato().osservatore;
    if (osservatore)
        osservatore(f);
    // The box joins the record only after the observer has run, so while the observer runs,
    // mostrate() does not yet hold it.
    stato().mostrate.push_back(std::move(f));
}

std::optional<std::string> Risposte::rispondi_file(FinestraMostrata f)
{
    std::optional<std::string> r;
    // With an empty queue r stays empty, which the caller reads as a cancelled dialog. The same
    // value goes into f.nome, so the record shows what was answered.
    if (!stato().file.empty()) {
        r = std::move(stato().file.front());
        stato().file.pop_front();
    }
    f.nome = r;
    registra(std::move(f));
    return r;
}

namespace {
// Shared by page set-up confirmations and questions: an empty queue answers true, so an unqueued
// question gets "Sì" and an unqueued page set-up gets OK.
bool prossima(std::deque<bool>& coda, FinestraMostrata f)
{
    bool r = true;
    if (!coda.empty()) {
        r = coda.front();
        coda.pop_front();
    }
    Risposte::registra(std::move(f));
    return r;
}
} // namespace

bool Risposte::rispondi_conferma(FinestraMostrata f)
{
    return prossima(stato().conferme, std::move(f));
}

bool Risposte::rispondi_domanda(FinestraMostrata f)
{
    return prossima(stato().domande, std::move(f));
}

std::string testo_errore(std::string testo)
{
    // Compares as unsigned bytes. "Errore" ends in 'e', above '.', and becomes "Errore."; "Fine."
    // and "Vero!" ('!' is below '.') stay as they are; a UTF-8 byte of a trailing non-ASCII
    // character is above 127, so that text also gets the dot.
    if (!testo.empty() && static_cast<unsigned char>(testo.back()) > static_cast<unsigned char>('.'))
        testo += '.';
    return testo;
}

void mostra_errore(const std::string& messaggio)
{
    const std::string testo = testo_errore(messaggio);
    // A box with only OK has no answer to dequeue, so in test mode it is just recorded.
    if (Risposte::in_prova()) {
        Risposte::registra(scatola(TipoFinestra::Errore, testo));
        return;
    }
    box(QMessageBox::Critical, testo);
}

void ShowMessage(const std::string& testo)
{
    if (Risposte::in_prova()) {
        Risposte::registra(scatola(TipoFinestra::Messaggio, testo));
        return;
    }
    box(QMessageBox::NoIcon, testo);
}

std::unique_ptr<QMessageBox> domanda_si_no(const std::string& testo)
{
    auto m = std::make_unique<QMessageBox>(QMessageBox::Question, q(titolo_applicazione), q(testo),
                                           QMessageBox::Yes | QMessageBox::No);
    m->setTextFormat(Qt::PlainText);
    // Alt+S and Alt+N answer, as Alt+Y and Alt+N do on Qt's own buttons.
    m->button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
    m->button(QMessageBox::No)->setText(QStringLiteral("&No"));
    m->setDefaultButton(QMessageBox::No);
    // Making No the escape button is what lets Esc, and closing the window, make exec return No.
    m->setEscapeButton(QMessageBox::No);
    return m;
}

bool ChiediSiNo(const std::string& testo)
{
    if (Risposte::in_prova())
        return Risposte::rispondi_domanda(scatola(TipoFinestra::Domanda, testo));
    // The unique_ptr owns the box and destroys it at the end of this expression, after exec has
    // returned.
    return domanda_si_no(testo)->exec() == QMessageBox::Yes;
}

} // namespace platform
