#pragma once
// The regression program's state for tests: a fresh data set, the main window's controls,
// the point grid and the report, without any window shown.
//
//   supporto::azzera_regressione();            // main window, grid, arrays, report: clean
//   supporto::griglia_punti({{"1", "2"}, {"3", "4,5"}});
//   REGR_pas::dati_regressione.tipo = 3;
//   REGR_pas::esegui_regressione(2, "", "");
//   EXPECT_EQ(supporto::rapporto()[0], "tipo di equazione:POLINOMIO DI GRADO N  ");
#include "tests/support/scatole.h" // the boxes shown since the last azzera_regressione

#include <string>
#include <vector>

namespace REGR_pas {
class TForm2;
}

namespace supporto {

// Application in test mode, the main window REGR_pas::Form2 and the point grid created
// once; every variable of the data set and the engine back to zero, grid cells empty,
// the edits empty, no kind selected, the degree at 1, the report empty, the recorded
// boxes forgotten.
REGR_pas::TForm2& azzera_regressione();

// The grid holds these rows from 1 (X, Y and Z texts, missing ones empty) and nothing else.
void griglia_punti(const std::vector<std::vector<std::string>>& righe);
// Grid rows from 1 from numbers, written with 17 significant digits.
void griglia_valori(const std::vector<std::vector<double>>& righe);
std::string cella(int col, int row);

// Report lines 1..numero_testi.
std::vector<std::string> rapporto();

// The index of the first line that starts with inizio, or -1.
int riga_che_inizia(const std::vector<std::string>& righe, const std::string& inizio);
// The words of a line, split on blanks.
std::vector<std::string> parole(const std::string& riga);

} // namespace supporto
