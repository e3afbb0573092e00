#pragma once
// Names that a reader must refuse at once, and workbooks made to stall or swell it:
//
//   supporto::crea_fifo("punti.csv");          // a FIFO that no one writes
//   const double s = supporto::cronometra("lettura", [&] { ... });
//   EXPECT_LT(s, 1.0);
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace supporto {

// A FIFO with no writer, or a link to /dev/zero, under nome (whatever was there goes).
void crea_fifo(const std::string& nome);
void collega_a_zero(const std::string& nome);

// The seconds azione took. A reader that blocks cannot hang the test: after a minute
// the process ends, naming cosa.
double cronometra(const std::string& cosa, const std::function<void()>& azione);

// The small old binary workbook of the fixtures, with the 32-bit values at these byte
// offsets changed (a sector of 512 bytes n starts at 512 * (n + 1)).
std::string xls_alterato(const std::map<std::size_t, std::uint32_t>& valori);
constexpr std::size_t settore_fat_xls = 8; // the sector of its FAT

// A workbook whose one sheet is an element followed by mib MiB of blanks, deflated so
// that the file stays small. dichiarata, when not 0, is the sheet's size as the archive
// states it instead of the true one.
void crea_xlsx_gonfio(const std::string& nome, int mib, std::uint64_t dichiarata = 0);

} // namespace supporto
