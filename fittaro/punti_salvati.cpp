/*
 * Keeps a copy of the input grid's X, Y and Z cell texts and compares the grid against it.
 * ricorda_punti_salvati takes the snapshot, and punti_non_salvati compares the grid with it. A
 * change counts only while some cell holds non-blank text.
 */
#include "fittaro/punti_salvati.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "platform/windows/griglia.h"

#include <algorithm>
#include <vector>

namespace REGR_pas {

namespace {

// Empty until the first ricorda_punti_salvati.
std::vector<std::string> salvati;

// The grid's point texts, row by row; none before the grid exists.
std::vector<std::string> punti_della_griglia() {
    std::vector<std::string> t;
    if (!immissione_dati::griglia_input)
        return t;
    const platform::TStringGrid& g = *immissione_dati::griglia_input->StringGrid1;
    t.reserve(3 * max_punti);
    for (int riga = 1; riga <= max_punti; ++riga)
        for (int c = 1; c <= 3; ++c)
            t.push_back(g.Cells(c, riga));
    return t;
}

} // namespace

void ricorda_punti_salvati() {
    salvati = punti_della_griglia();
}

bool punti_non_salvati() {
    const std::vector<std::string> ora = punti_della_griglia();
    const bool vuota = std::all_of(ora.begin(), ora.end(), [](const std::string& s) {
        return s.find_first_not_of(' ') == std::string::npos;
    });
    // A blank grid, or no grid at all, never counts as unsaved, even after points were saved. For
    // example, clearing every cell gives false.
    return !vuota && ora != salvati;
}

} // namespace REGR_pas
