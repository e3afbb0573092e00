#pragma once
// What both programs' exports put into a sheet: every value as a text, as they write it.
#include <string>

namespace platform {

class Excel;

void scrivi_cella(Excel& xl, int riga, int colonna, const std::string& testo);
// A real with its width and decimals; a value that is not a number leaves the cell empty.
void scrivi_cella_reale(Excel& xl, int riga, int colonna, double v, int w, int d);
// A fitted coefficient or constant at its full value, which the sheet takes as a number;
// a value that is not a number leaves the cell empty.
void scrivi_cella_coefficiente(Excel& xl, int riga, int colonna, double v);

// The date and time as the class library writes them: short date (its names in Italian), a
// blank, the time.
std::string data_ora();

} // namespace platform
