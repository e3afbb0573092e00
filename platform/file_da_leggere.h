#pragma once
#include <cstdint>
#include <new>
#include <string>

namespace platform {

// A regular file opened for reading. The one check is made at the open: the file is
// opened without waiting (a FIFO would block an ordinary open) and then looked at through
// its descriptor, so what was checked is what is read, whatever the name points to
// meanwhile. A FIFO, a device, a folder or a socket is refused; links are followed, so a
// link to /dev/zero is refused as the device is. Every later read uses the descriptor.
// Codes are the runtime's: 2 not found, 3 invalid name, 5 anything else that cannot be read.
class FileInLettura {
public:
    // Raises ErroreIO with the code when the file cannot be read.
    explicit FileInLettura(const std::string& nome);
    // The same without raising: codice() says how it went.
    FileInLettura(const std::string& nome, std::nothrow_t);
    ~FileInLettura();
    FileInLettura(const FileInLettura&) = delete;
    FileInLettura& operator=(const FileInLettura&) = delete;

    // 0 when the file is open.
    int codice() const { return codice_; }
    // The name was a folder (then codice() is 5).
    bool cartella() const { return cartella_; }
    int fd() const { return fd_; }
    // The size when it was opened: a guide only, since a file may grow or lie about it.
    std::uint64_t dimensione() const { return dimensione_; }
    // Hands the descriptor over: the caller closes it.
    int rilascia();
    // Up to quanti bytes from where the file stands: fewer only at its end.
    std::string leggi(std::size_t quanti);

private:
    void apri(const std::string& nome);

    int fd_ = -1;
    int codice_ = 0;
    bool cartella_ = false;
    std::uint64_t dimensione_ = 0;
};

// 0 when nome is a regular file this process can read, otherwise the code above.
int codice_file_da_leggere(const std::string& nome);

// The bytes of the file from where it stands, or its first massimo + 1 bytes when it is
// longer: a file that long shows itself by the size of what comes back. Bounded by the
// bytes read, never by the size the file reports.
std::string contenuto_file(FileInLettura& file, std::size_t massimo);
std::string contenuto_file(const std::string& nome, std::size_t massimo);

} // namespace platform
