/*
 * Checks the point grid before a calculation or a save, in two passes. The first walks rows 1..200
 * until the first row whose X and Y read as 0, and refuses the first cell it meets that is neither
 * blank nor a number. Only when such an ending row exists does the second pass run: it collects
 * every later row holding a value and joins them into one warning as runs of rows.
 */
#include "fittaro/esame_griglia.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"

#include <vector>

namespace REGR_pas {

namespace {

// Indexed by the grid column, 1 to 3, so element 0 is never used.
const char* const nomi_colonne[] = {"", "X", "Y", "Z"};

// Blanks and tabs only; an empty text is blank as well.
bool vuota(const Tstringa& s) { return s.find_first_not_of(" \t") == Tstringa::npos; }

// A cell that holds a value: neither blank nor a number equal to 0 (a text that is no number
// holds one).
bool con_valore(const Tstringa& s)
{
    if (vuota(s))
        return false;
    // An empty optional means the text is not a number, which counts as holding a value.
    const auto valore = immissione_dati::numero_cella(s);
    return !valore || *valore != 0;
}

// Rows as runs: "7", "7-9", "7-9, 12".
std::string elenco_righe(const std::vector<int>& righe)
{
    // Expects ascending rows. For example, {7, 8, 9, 12} gives "7-9, 12": the inner loop stretches
    // j over 8 and 9, then 12 starts a new run.
    std::string r;
    for (std::size_t i = 0; i < righe.size();) {
        std::size_t j = i;
        while (j + 1 < righe.size() && righe[j + 1] == righe[j] + 1)
            ++j;
        if (!r.empty())
            r += ", ";
        r += std::to_string(righe[i]);
        if (j > i)
            r += "-" + std::to_string(righe[j]);
        i = j + 1;
    }
    return r;
}

} // namespace

EsameGriglia esamina_griglia(bool con_z)
{
    if (!immissione_dati::griglia_input)
        immissione_dati::crea_griglia_input();
    const platform::TStringGrid& g = *immissione_dati::griglia_input->StringGrid1;
    const int ultima_colonna = con_z ? 3 : 2;

    EsameGriglia esame;
    int fine = 0; // the row that ends the points; 0 when all 200 rows are points
    // Stops after the row that ends the points, so a later row's non-number is only warned of,
    // never refused.
    for (int riga = 1; riga <= max_punti && fine == 0; ++riga) {
        bool zero_xy = true;
        for (int c = 1; c <= ultima_colonna; ++c) {
            const Tstringa testo = g.Cells(c, riga);
            const auto valore = immissione_dati::numero_cella(testo);
            if (!valore && !vuota(testo)) {
                esame.rifiuto = "riga " + std::to_string(riga) + ", colonna " + nomi_colonne[c] +
                                ": il dato non è un numero. Correggerlo e ripetere il calcolo.";
                return esame;
            }
            // Only X and Y decide the end: a row with Z alone set still ends the points.
            if (c <= 2 && valore.value_or(0) != 0)
                zero_xy = false;
        }
        if (zero_xy)
            fine = riga;
    }
    // No row ends the points: all 200 are counted and none is left out.
    if (fine == 0)
        return esame;

    std::vector<int> escluse;
    for (int riga = fine + 1; riga <= max_punti; ++riga)
        for (int c = 1; c <= ultima_colonna; ++c)
            if (con_valore(g.Cells(c, riga))) {
                escluse.push_back(riga);
                break;
            }
    if (escluse.empty())
        return esame;
    const bool una = escluse.size() == 1;
    esame.avviso = "la riga " + std::to_string(fine) + " ha X e Y vuoti o zero e chiude i dati: " +
                   (una ? "la riga " : "le righe ") + elenco_righe(escluse) +
                   (una ? " non entra" : " non entrano") + " nel calcolo";
    return esame;
}

} // namespace REGR_pas
