#pragma once
// What "&Calcola" checks in the point grid before reading it: a point row whose cell is not
// a number stops the calculation, and rows that the count leaves out are named.
#include <string>

namespace REGR_pas {

struct EsameGriglia {
    std::string rifiuto; // a cell of a point row that is no number: its row and column
    std::string avviso;  // rows after the row where the points end that hold a value
};

// Looks at grid rows 1..200 as punti_da_griglia counts them: the points end at the first row
// whose X and Y are both 0 (an empty cell reads as 0). Columns X and Y count, and Z when
// con_z. The row that ends the points is checked as well, since a typo there ends them.
// A later row is named only when one of its cells holds a value: rows of blanks and zeros,
// as a load or a surface calculation writes them, are no points left out.
EsameGriglia esamina_griglia(bool con_z);

} // namespace REGR_pas
