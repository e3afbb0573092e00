#pragma once
// The compressor window's state for tests: a fresh window whose first activation is still
// to come, the data set, the coefficients and the last ".cpr" name back to zero.
//
//   auto& w = supporto::azzera_compressori();
//   w.inizia();                                  // the sample tables
//   supporto::scrivi_tabella(*w.StringGrid1, {30, 40}, {-10, 0}, {{1, 2}, {3, 4}});
//   supporto::ChiudiModali chiudi;               // the two report windows
//   w.BitBtn1->Click();
#include <gtest/gtest.h>

#include <functional>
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

// A fixture on a 1024 x 768 screen: the report window made once per suite; before each
// test the compressor window afresh and activated once, the boxes forgotten.
class ProvaCompressori : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    compressori::Tgriglia_input2* w = nullptr;
};

// What "&Calcola" showed: the lines of each report window, the other windows by kind.
struct Rapporti {
    std::vector<std::vector<std::string>> righe;
    std::vector<std::string> altre;
};
// Presses "&Calcola" at this degree; each report window is read and closed.
// prima_di_chiudere runs on the first one before it closes.
Rapporti calcola_compressori(compressori::Tgriglia_input2& w, int grado,
                             const std::function<void()>& prima_di_chiudere = {});

// Every text of a table, row 0 to 9, column 0 to 5.
using TestiTabella = std::vector<std::vector<std::string>>;
TestiTabella testi_tabella(const platform::TStringGrid& g);

// Headers (condensing temperatures over the columns, evaporating ones down the rows) and
// body, written as texts with 17 significant digits; the other cells emptied, the corner
// kept.
void scrivi_tabella(platform::TStringGrid& g, const std::vector<double>& condensatore,
                    const std::vector<double>& evaporatore,
                    const std::vector<std::vector<double>>& valori);

// A real as printf writes it, w wide with d decimals, without a minus sign on a result
// that rounds to zero (as the program writes it).
std::string fisso(double v, int w, int d);

// A coefficient as the report lines write it, worked out with printf: fisso when v is 0
// or fisso shows at least 12 significant digits in at most w - 1 characters, else
// "%*.11E" (wider than w where it needs more).
std::string coefficiente_printf(double v, int w, int d);

// A field of a report row, worked out with printf: fisso with the most decimals, d down
// to 0, that leaves a blank in front within w, else the whole number after one blank.
std::string campo_printf(double v, int w, int d);

} // namespace supporto
