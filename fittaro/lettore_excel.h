#pragma once
// Points from a workbook into the entry window's grid: 200 rows of cells A..C of the sheet
// that opens active, from the start row of the window's SpinEdit1 on, as texts.
#include <cstdint>
#include <string>

namespace lettore_excel {

// Points of the last compressor table fitted.
extern std::uint16_t punti_compressore;

// Sheet rows start..start + 199 (start held to 1..riga_inizio_massima) go to grid rows
// 1..200, columns A, B, C to grid columns 1, 2, 3, each cell as its text (an empty cell
// clears the grid cell). A file that is missing, not a workbook or damaged raises platform::Errore with
// an Italian text before any grid cell changes; a cell holding a sheet error stops the
// copy there with platform::Errore, the cells before it copied. A block with no number in
// it is refused with a message and changes nothing: returns false, otherwise true.
bool leggipuntixls(const std::string& nome);

} // namespace lettore_excel
