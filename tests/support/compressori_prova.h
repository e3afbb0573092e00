#pragma once
// The compressor window's state for tests: a fresh window whose first activation is still
// to come, the data set, the coefficients and the last ".cpr" name back to zero.
//
//   auto& w = supporto::azzera_compressori();
//   w.inizia();                                  // the sample tables
//   supporto::scrivi_tabella(*w.StringGrid1, {30, 40}, {-10, 0}, {{1, 2}, {3, 4}});
//   supporto::ChiudiModali chiudi;               // the two report windows
//   w.BitBtn1->Click();
#include <string>
#include <vector>

namespace compressori {
class Tgriglia_input2;
}
namespace platform {
class TStringGrid;
}

namespace supporto {

compressori::Tgriglia_input2& azzera_compressori();

// Every text of a table, row 0 to 9, column 0 to 5.
using TestiTabella = std::vector<std::vector<std::string>>;
TestiTabella testi_tabella(const platform::TStringGrid& g);

// Headers (condensing temperatures over the columns, evaporating ones down the rows) and
// body, written as texts with 17 significant digits; the other cells emptied, the corner
// kept.
void scrivi_tabella(platform::TStringGrid& g, const std::vector<double>& condensatore,
                    const std::vector<double>& evaporatore,
                    const std::vector<std::vector<double>>& valori);

} // namespace supporto
