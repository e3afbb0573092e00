/*
 * Runs a handler when one is set, and shows any exception it throws in an error box instead of
 * letting it propagate.
 */
#include "platform/windows/gestori.h"

#include "platform/windows/messaggi.h"

#include <exception>

namespace platform {

void esegui_gestore(const std::function<void()>& gestore)
{
    if (!gestore)
        return;
    try {
        gestore();
    } catch (const std::exception& e) {
        mostra_errore(e.what());
    } catch (...) {
        mostra_errore("Errore sconosciuto");
    }
}

} // namespace platform
