/*
 * Reads the boxes that platform::Risposte recorded, in the order they were shown. It keeps every
 * text, only those of one kind, or only the message and error kinds.
 */
#include "tests/support/scatole.h"

#include "platform/windows/messaggi.h"

namespace supporto {

std::vector<std::string> messaggi() {
    std::vector<std::string> r;
    for (const auto& f : platform::Risposte::mostrate())
        r.push_back(f.testo);
    return r;
}

std::vector<std::string> messaggi(platform::TipoFinestra tipo) {
    std::vector<std::string> r;
    for (const auto& f : platform::Risposte::mostrate())
        if (f.tipo == tipo)
            r.push_back(f.testo);
    return r;
}

std::vector<std::string> scatole() {
    std::vector<std::string> r;
    // Every other kind is left out, questions included.
    for (const auto& f : platform::Risposte::mostrate())
        if (f.tipo == platform::TipoFinestra::Messaggio || f.tipo == platform::TipoFinestra::Errore)
            r.push_back(f.testo);
    return r;
}

} // namespace supporto
