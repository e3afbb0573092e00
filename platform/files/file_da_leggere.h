#pragma once
#include "platform/files/file_aperto.h"

#include <cstdint>
#include <new>
#include <string>

namespace platform {

// A regular file opened for reading through the one door (FileAperto): a FIFO, a device, a
// folder or a socket is refused at the open, links are followed, so a link to /dev/zero is
// refused as the device is. Every later read uses the descriptor.
class FileInLettura : public FileAperto {
public:
    // Raises ErroreIO with the code when the file cannot be read.
    explicit FileInLettura(const std::string& nome);
    // The same without raising: codice() says how it went.
    FileInLettura(const std::string& nome, std::nothrow_t);
};

// 0 when nome is a regular file this process can read, otherwise the code above.
int codice_file_da_leggere(const std::string& nome);

// The bytes of the file from where it stands, or its first massimo + 1 bytes when it is
// longer: a file that long shows itself by the size of what comes back. Bounded by the
// bytes read, never by the size the file reports.
std::string contenuto_file(FileAperto& file, std::size_t massimo);
std::string contenuto_file(const std::string& nome, std::size_t massimo);

} // namespace platform
