#pragma once
#include "platform/cartella_letta.h"

#include <string>

namespace platform {

// Reads an Office Open XML workbook (a zip archive): shared and inline
// strings, numbers, dates, Booleans, error values and the cached values of
// formulas, and the active sheet. Raises Errore when the file is damaged.
CartellaLetta leggi_xlsx(const std::string& nome_file);

} // namespace platform
