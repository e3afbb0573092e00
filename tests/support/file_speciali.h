#pragma once
// Names that a reader must refuse at once, and workbooks made to stall or swell it:
//
//   supporto::crea_fifo("punti.csv");          // a FIFO that no one writes
//   const supporto::Misura m = supporto::misura("lettura", [&] { ... });
//   EXPECT_LT(m.byte_letti, supporto::poche_letture);
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace supporto {

// A FIFO with no writer, or a link to /dev/zero, under nome (whatever was there goes).
void crea_fifo(const std::string& nome);
void collega_a_zero(const std::string& nome);
// A link to /proc/self/pagemap: a regular file of size 0 as stat reports it, whose reading
// never ends.
void collega_a_mappa_pagine(const std::string& nome);
// A file whose first bytes are inizio and which is byte_totali long, the rest a hole: large
// files made in a moment, taking no disk.
void crea_sparso(const std::string& nome, const std::string& inizio, std::uint64_t byte_totali);

// The seconds azione took. A reader that blocks cannot hang the test: after a minute
// the process ends, naming cosa.
double cronometra(const std::string& cosa, const std::function<void()>& azione);

// azione, which must end within limite: otherwise the process ends at once, naming cosa.
// For what must never wait (a refusal at the open), so that a wait fails on its own.
void entro(std::chrono::milliseconds limite, const std::string& cosa,
           const std::function<void()>& azione);
// Long enough for a refusal on a loaded machine, short enough to be "at once".
constexpr std::chrono::milliseconds un_secondo{1000};

// What azione cost, measured by the kernel's counters rather than the clock, behind the
// same one-minute watchdog.
struct Misura {
    double secondi = 0;
    std::uint64_t byte_letti = 0; // read by this process through system calls
    std::uint64_t picco = 0;      // resident memory at its highest, above what was in use before
};
Misura misura(const std::string& cosa, const std::function<void()>& azione);

// The peak of resident memory started again from what is in use now, which is returned,
// so that what ran before does not count; then the peak since, in bytes.
std::uint64_t azzera_picco_memoria();
std::uint64_t picco_memoria();

// A refusal at the open reads next to nothing; the text readers' whole bound is 1 MiB.
constexpr std::uint64_t poche_letture = 64 * 1024;
// A limit no reader that is bounded comes near, even under the sanitizers.
constexpr double secondi_generosi = 20;

// The small old binary workbook of the fixtures, with the 32-bit values at these byte
// offsets changed (a sector of 512 bytes n starts at 512 * (n + 1)).
std::string xls_alterato(const std::map<std::size_t, std::uint32_t>& valori);
constexpr std::size_t settore_fat_xls = 8; // the sector of its FAT

// A part of a workbook made by crea_xlsx: testa, then ripeti times volte, then coda,
// deflated so that the file stays small whatever it inflates to. dichiarata, when not 0,
// is the size the archive states instead of the true one.
struct ParteXlsx {
    std::string nome;
    std::string testa;
    std::string ripeti;
    std::uint64_t volte = 0;
    std::string coda;
    std::uint64_t dichiarata = 0;
};
// The workbook part and its relationships for sheets named F1, F2, ... whose parts are
// the targets given (relative to xl/; several sheets may share one), with a shared
// string table when stringhe. attivo is the active sheet, from 0.
std::vector<ParteXlsx> parti_cartella(const std::vector<std::string>& bersagli, bool stringhe,
                                      int attivo = 0);
// Writes the archive, with voci_vuote empty entries more after the parts.
void crea_xlsx(const std::string& nome, const std::vector<ParteXlsx>& parti, int voci_vuote = 0);

// One MiB of blanks cut every KiB by an empty comment: filler for a part that the reader
// passes token by token, never one token too long.
std::string mib_di_riempitivo();

// A workbook whose one sheet is an element followed by mib MiB of that filler, deflated so
// that the file stays small. dichiarata, when not 0, is the sheet's size as the archive
// states it instead of the true one.
void crea_xlsx_gonfio(const std::string& nome, int mib, std::uint64_t dichiarata = 0);

} // namespace supporto
