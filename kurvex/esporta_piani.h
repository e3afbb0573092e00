#pragma once
// The workbook of the planes in use: one sheet "FOGLIO1" with the date in A1 and, for each
// plane, a block of its fit (polynomial coefficients or power-law constants), a check
// formula of the fit at the plane's first point and the table of its points (x, value,
// fitted value, difference, percent error). The blocks stand at rows 2, 32 and 62; a
// block that would run into the next one pushes that one (and those after it) down, so
// no cell is written twice. The regression program reads a plane's points back from its
// first point row.
#include "shared/tipi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Excel;
}

namespace Finestra {

// Where one plane's block lies.
struct Tblocco {
    std::uint16_t piano = 0;
    int base = 0;         // "grado"/"termine" or "costante a"/"costante b", axis names
    int intestazione = 0; // header of the point table
    int prima_riga = 0;   // first point (base + 14 unless the coefficients reach the header)
    int ultima_riga = 0;  // the last row the block writes
};

// The blocks of the planes in use, x-y first.
std::vector<Tblocco> disposizione_blocchi();

// Writes and saves the workbook under nome, unchanged; then the status line gives each
// plane's first point row and the message "salvato il file EXCEL :" + nome follows. A
// failed write raises platform::Errore and shows no message.
void esporta_piani_excel(const std::string& nome);

// The plane's fit and its cells; a fit that cannot be made writes no coefficient and no
// check formula. True when the fit was made.
bool blocco_polinomio(platform::Excel& xl, const Tblocco& b);
bool blocco_potenza(platform::Excel& xl, const Tblocco& b);
// The point table, its fitted values by curva; without one (null) they stay empty.
void blocco_errori(platform::Excel& xl, const Tblocco& b, Tfunzione_modello curva);

} // namespace Finestra
