#pragma once
#include <cstdint>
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

// A regular file opened for reading after that check. It is opened without waiting and
// looked at again once open, so a FIFO or a terminal put in its place meanwhile is
// refused as well. Every failure is an ErroreIO. The descriptor closes with the object.
class FileInLettura {
public:
    explicit FileInLettura(const std::string& nome);
    ~FileInLettura();
    FileInLettura(const FileInLettura&) = delete;
    FileInLettura& operator=(const FileInLettura&) = delete;

    int fd() const { return fd_; }
    // The size when it was opened.
    std::uint64_t dimensione() const { return dimensione_; }
    // Hands the descriptor over: the caller closes it.
    int rilascia();
    // Up to quanti bytes from where the file stands: fewer only at its end.
    std::string leggi(std::size_t quanti);

private:
    int fd_ = -1;
    std::uint64_t dimensione_ = 0;
};

// The bytes of the file, or its first massimo + 1 bytes when it is longer: a file that
// long shows itself by the size of what comes back.
std::string contenuto_file(const std::string& nome, std::size_t massimo);

} // namespace platform
