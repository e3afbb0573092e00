/*
 * Calls the given handler once on the calling thread; its exceptions propagate.
 */
#include "platform/gestori.h"

namespace platform {

void esegui_gestore(const std::function<void()>& gestore)
{
    gestore();
}

} // namespace platform
