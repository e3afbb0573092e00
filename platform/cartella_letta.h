#pragma once
#include "platform/excel_valori.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A workbook as a reader found it in a file: the sheets in their order, the
// values of the cells that hold something, and the sheet that was active.
struct FoglioLetto {
    std::string nome;
    std::map<std::pair<int, int>, Valore> celle; // (row, column) from 1
};

struct CartellaLetta {
    std::vector<FoglioLetto> fogli;
    int attivo = 1; // from 1
};

} // namespace platform
