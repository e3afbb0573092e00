#pragma once
// The ".cpr" compressor data file: text, one value per line, CR LF.
//
//   line 1, 2        kind and degree ("8" and "2")
//   line 3, 4, 5     points N, rows R, columns C of the tables (width 2)
//   lines 6..20      coeff_frigorifera[1..15] (real, width 18, 12 decimals)
//   lines 21..35     coeff_assorbita[1..15]
//   lines 36..35+4N  N values of X, then N of Y, N of Z and N of W (valori_x, valori_y,
//                    valori_z, valori_w), points counted row by row of the tables
#include "shared/tipi.h"

#include <cstdint>
#include <string>

namespace compressori {

inline constexpr int righe_testata_cpr = 35;

// The last ".cpr" file read or written; empty before the first.
extern std::string file_compressore;

// A number as the tables show it: a real of width 10 with 5 decimals, or the shortest text
// that reads back as the value where 5 decimals do not.
Tstringa formatta(double v);

// Sets the data set's kind to 8, its degree to 2 and its count to n, then writes the
// compressor fields of the data set, both coefficient sets and points 1..n of the four
// arrays. A data set that the reader would refuse (more than the tables hold,
// fewer points than its tables) is not written: a message, and an existing file stays as
// it was; so does it when the write fails (platform::ErroreIO). True when written.
bool scrivicpr(const std::string& nome, std::uint16_t n);

// Reads a file into the data set's kind, degree and counts, the coefficients and the
// arrays, then fills the tables (riempigriglie). A line that does not convert gives the
// value of the digits before its first wrong character. A damaged file (binary, over
// 1 MiB, counts beyond the tables, fewer lines than its counts require) is refused with a
// message and nothing changes; a missing file is platform::ErroreIO. True when read.
bool leggicpr(const std::string& nome);

// Both tables of griglia_input2 from the arrays and the table size in dati_regressione:
// headers from the points of the first row and the first point of each row. Cells
// outside the table size keep their texts.
void riempigriglie();

} // namespace compressori
