#pragma once
// Whether the points of the grid have changed since they were last saved or read from a
// data-set file, so that no key loses them without a question.
#include <string>

namespace REGR_pas {

// The grid's X, Y and Z texts as they stand now count as saved.
void ricorda_punti_salvati();
// The grid holds points and they differ from those last saved or read.
bool punti_non_salvati();

// The questions of the main window before points go.
inline const std::string domanda_uscita = "Ci sono punti non salvati: vuoi scartarli?";
inline const std::string domanda_cancella = "Vuoi cancellare tutti i dati?";

} // namespace REGR_pas
