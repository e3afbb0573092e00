#pragma once
#include "platform/workbooks/cartella_letta.h"

#include <string>

namespace platform {

class FileAperto;

// Reads an Office Open XML workbook (a zip archive): shared and inline
// strings, numbers, dates, Booleans, error values and the cached values of
// formulas, and the active sheet; only the cells of the zone are kept. Raises Errore when
// the file is damaged or larger than a workbook ever is.
// file is the workbook's open descriptor; the archive takes it over.
CartellaLetta leggi_xlsx(FileAperto& file, const std::string& nome_file,
                         const ZonaLettura& zona = {});

} // namespace platform
