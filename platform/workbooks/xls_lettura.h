#pragma once
#include "platform/workbooks/cartella_letta.h"

#include <string>

namespace platform {

class FileAperto;

// Reads a workbook of the older binary format from its open descriptor, keeping the cells
// of the zone. Raises Errore when the file is damaged, protected or too large.
CartellaLetta leggi_xls(FileAperto& file, const std::string& nome_file,
                        const ZonaLettura& zona = {});

} // namespace platform
