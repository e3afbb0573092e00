#pragma once
// The program body of kurvex: the application, its windows in their order of creation
// (the main window first), and the event loop until the main window closes.

namespace kurvex_prg {

// Returns the program's exit code.
int avvio_kurvex(int argc, char** argv);

} // namespace kurvex_prg
