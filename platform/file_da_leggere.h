#pragma once
#include <string>

namespace platform {

// Checks, before anything opens it, that nome is a regular file this process may read.
// A FIFO or a device would block a reader or never end; a directory or a socket is no
// file at all. Links are followed, so a link to /dev/zero is refused as the device is.
// Returns 0 when the file can be read, otherwise the runtime's file-error code:
// 2 when it does not exist, 3 for an invalid name, 5 for anything else.
int codice_file_da_leggere(const std::string& nome);

// The same check; throws ErroreIO with the code when the file cannot be read.
void verifica_file_da_leggere(const std::string& nome);

} // namespace platform
