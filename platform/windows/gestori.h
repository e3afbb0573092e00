#pragma once
// Every event handler of the programs runs through esegui_gestore: a failure that escapes
// it ends the user's action and is shown in the default error box.
#include <functional>

namespace platform {

void esegui_gestore(const std::function<void()>& gestore);

} // namespace platform
