#pragma once
// The program body of fittaro: the application, its windows in their order of creation
// (the main window first), and the event loop until the main window closes.

namespace fittaro_prg {

// Returns the program's exit code.
int avvio_fittaro(int argc, char** argv);

} // namespace fittaro_prg
