#include "platform/file_da_leggere.h"

#include "platform/errori.h"
#include "platform/testo_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int codice_file_da_leggere(const std::string& nome)
{
    if (nome.empty() || nome.find('\0') != std::string::npos)
        return 3;
    struct stat st {};
    if (::stat(nome.c_str(), &st) != 0)
        return codice_errore_io(errno);
    if (!S_ISREG(st.st_mode))
        return 5;
    if (::access(nome.c_str(), R_OK) != 0)
        return codice_errore_io(errno);
    return 0;
}

void verifica_file_da_leggere(const std::string& nome)
{
    if (const int codice = codice_file_da_leggere(nome); codice != 0)
        throw ErroreIO(codice);
}

FileInLettura::FileInLettura(const std::string& nome)
{
    verifica_file_da_leggere(nome);
    fd_ = ::open(nome.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        throw ErroreIO(codice_errore_io(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw ErroreIO(5);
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
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErroreIO(codice_errore_io(errno));
        if (n == 0)
            break;
        fatti += static_cast<std::size_t>(n);
    }
    r.resize(fatti);
    return r;
}

std::string contenuto_file(const std::string& nome, std::size_t massimo)
{
    constexpr std::size_t blocco = 65536;
    FileInLettura f(nome);
    // The size only guides the first read: the file may have grown since.
    std::string r = f.leggi(static_cast<std::size_t>(std::min<std::uint64_t>(f.dimensione(), massimo)));
    while (r.size() <= massimo) {
        const std::string altro = f.leggi(std::min(blocco, massimo + 1 - r.size()));
        if (altro.empty())
            break;
        r += altro;
    }
    return r;
}

} // namespace platform
