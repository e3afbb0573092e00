/*
 * Keeps the process's printer in a static that starts empty: Printer() throws until ImpostaPrinter
 * puts one in place and returns the previous one, and StampaDocumento always throws.
 */
#include "platform/printer.h"

#include "platform/errori.h"

namespace platform {

namespace {
std::unique_ptr<TPrinter>& attuale()
{
    static std::unique_ptr<TPrinter> p;
    return p;
}
} // namespace

TPrinter& Printer()
{
    if (!attuale())
        throw Errore("Nessuna stampante disponibile");
    return *attuale();
}

std::unique_ptr<TPrinter> ImpostaPrinter(std::unique_ptr<TPrinter> p)
{
    auto prima = std::move(attuale());
    attuale() = std::move(p);
    return prima;
}

} // namespace platform

namespace platform {

void StampaDocumento(const QTextDocument&, const std::string&)
{
    throw Errore("Stampa non disponibile");
}

} // namespace platform
