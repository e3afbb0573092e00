/*
 * Opens a regular file for reading by descriptor and reads it up to a bound. apri sets codice_,
 * and on success also fd_ and dimensione_. The throwing constructor turns a non-zero code into
 * ErroreIO, while the nothrow one leaves it for codice(). leggi repeats read until it has the
 * count asked or meets the end. contenuto_file reads the reported size first, then 64 KiB blocks,
 * until the end or massimo + 1 bytes.
 */
#include "platform/file_da_leggere.h"

#include "platform/errori.h"
#include "platform/testo_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileInLettura::FileInLettura(const std::string& nome)
{
    apri(nome);
    if (codice_ != 0)
        throw ErroreIO(codice_);
}

FileInLettura::FileInLettura(const std::string& nome, std::nothrow_t) { apri(nome); }

void FileInLettura::apri(const std::string& nome)
{
    // An empty name, or one holding a NUL that c_str() would cut short, is code 3 and is never
    // passed to open.
    if (nome.empty() || nome.find('\0') != std::string::npos) {
        codice_ = 3;
        return;
    }
    fd_ = ::open(nome.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        codice_ = codice_errore_io(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        cartella_ = S_ISDIR(st.st_mode);
        ::close(fd_);
        fd_ = -1;
        // Every refusal after a successful open, including a failed fstat, becomes code 5, and the
        // descriptor is closed first.
        codice_ = 5;
        return;
    }
    dimensione_ = static_cast<std::uint64_t>(st.st_size);
}

FileInLettura::~FileInLettura()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FileInLettura::rilascia()
{
    // After this the destructor sees -1 and closes nothing.
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string FileInLettura::leggi(std::size_t quanti)
{
    std::string r(quanti, '\0');
    std::size_t fatti = 0;
    while (fatti < quanti) {
        const ssize_t n = ::read(fd_, r.data() + fatti, quanti - fatti);
        // A read interrupted by a signal is retried without counting anything.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErroreIO(codice_errore_io(errno));
        // End of file: the string is shortened below to the bytes actually read.
        if (n == 0)
            break;
        fatti += static_cast<std::size_t>(n);
    }
    r.resize(fatti);
    return r;
}

int codice_file_da_leggere(const std::string& nome)
{
    return FileInLettura(nome, std::nothrow).codice();
}

std::string contenuto_file(FileInLettura& f, std::size_t massimo)
{
    constexpr std::size_t blocco = 65536;
    // The size only guides the first read: the file may have grown since, or report 0.
    std::string r = f.leggi(static_cast<std::size_t>(std::min<std::uint64_t>(f.dimensione(), massimo)));
    // Each read asks for at most massimo + 1 - r.size(), so r never grows past massimo + 1.
    // Example: massimo 10, reported size 4, a 20-byte file: 4 bytes, then min(65536, 7) = 7,
    // giving 11 > 10, and the loop stops.
    while (r.size() <= massimo) {
        const std::string altro = f.leggi(std::min(blocco, massimo + 1 - r.size()));
        if (altro.empty())
            break;
        r += altro;
    }
    return r;
}

std::string contenuto_file(const std::string& nome, std::size_t massimo)
{
    FileInLettura f(nome);
    return contenuto_file(f, massimo);
}

} // namespace platform
