#include "fittaro/motore_finestre.h"

namespace REGR_pas {

void mostra_finestra_rapporto() {}

void mostra_finestra_grafico(const std::string&) {}

} // namespace REGR_pas
