#pragma once
#include <string>

namespace platform {

class Cartella;

// Writes the workbook as Office Open XML content under the name given: the
// sheets with their names and column widths, the active sheet, numbers,
// texts and formulas (with their value when the evaluator works it out).
// The file appears whole or not at all; raises Errore with the reason, and a
// name or a write that the system refuses (a missing or read-only folder, a
// full disk, a size limit, a read-only file) as ErroreIO with the runtime's text, as the
// text files do. A name that is a folder, a pipe, a socket or a device is refused at once
// with ErroreNonSostituibile and left as it is.
void scrivi_xlsx(const Cartella& cartella, const std::string& nome_file);

} // namespace platform
