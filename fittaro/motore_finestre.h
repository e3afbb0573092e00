#pragma once
// The windows that show a calculation's results: the report window, then the graph window.
#include <string>

namespace REGR_pas {

// Shows the report window modally; returns when it closes.
void mostra_finestra_rapporto();
// Shows the graph window modally with this caption; returns when it closes.
void mostra_finestra_grafico(const std::string& titolo);

} // namespace REGR_pas
