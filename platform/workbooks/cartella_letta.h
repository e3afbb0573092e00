#pragma once
#include "platform/workbooks/excel_valori.h"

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

// The cells a reader keeps. By default every cell of every sheet; a reader that needs one
// block of the active sheet names it, and no other cell takes memory (the other sheets
// are listed by name, without cells).
struct ZonaLettura {
    bool solo_attivo = false;
    int riga_da = 1, riga_a = 1 << 20;
    int colonna_da = 1, colonna_a = 1 << 14;

    bool tiene(int riga, int colonna) const {
        return riga >= riga_da && riga <= riga_a && colonna >= colonna_da && colonna <= colonna_a;
    }
};

struct CartellaLetta {
    std::vector<FoglioLetto> fogli;
    int attivo = 1; // from 1
};

} // namespace platform
