#pragma once
#include "platform/cartella_letta.h"

#include <string>

namespace platform {

// Reads a workbook of the older binary format. Raises Errore when the file
// is damaged or protected.
CartellaLetta leggi_xls(const std::string& nome_file);

} // namespace platform
