#pragma once
// Whole files as bytes, for tests that compare what the program wrote.
#include <string>

namespace supporto {

// The file's bytes; empty when it cannot be read.
std::string leggi_file(const std::string& nome);
void scrivi_file(const std::string& nome, const std::string& testo);

// The folder of the example data sets and the help page in the source tree, with "/".
std::string cartella_esempi();

} // namespace supporto
