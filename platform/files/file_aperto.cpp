/*
 * Implements FileAperto, the mapping from errno to the runtime's codes and the save that replaces
 * a file by renaming. apri opens without waiting, reads the type through fstat and closes anything
 * that is not a regular file with code 5. Salvataggio opens the target with da_sostituire,
 * resolves it to a path and makes a hidden file beside it with nuovo_accanto. The caller writes
 * into nuovo(); sostituisci then closes it, copies owner and mode and renames it over the target.
 * Until that rename succeeds the destructor removes the hidden file.
 */
#include "platform/files/file_aperto.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr std::uint64_t mib = 1024 * 1024;

bool nome_valido(const std::string& nome) {
    return !nome.empty() && nome.find('\0') == std::string::npos;
}

// Whatever is not regular, a folder or a character or block device falls to pipe, which covers
// FIFOs and sockets alike.
FileAperto::Tipo tipo_di(mode_t modo) {
    if (S_ISREG(modo))
        return FileAperto::Tipo::ordinario;
    if (S_ISDIR(modo))
        return FileAperto::Tipo::cartella;
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return FileAperto::Tipo::dispositivo;
    return FileAperto::Tipo::pipe;
}

// The folder of a path, for a new file beside it.
std::string cartella_di(const std::string& nome) {
    // Examples: "a.txt" gives ".", "/a" gives "/", "d/e/a.txt" gives "d/e".
    const auto barra = nome.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    if (barra == 0)
        return "/";
    return nome.substr(0, barra);
}

std::string base_di(const std::string& nome) {
    const auto barra = nome.find_last_of('/');
    return barra == std::string::npos ? nome : nome.substr(barra + 1);
}

mode_t permessi_nuovo_file() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back. Example:
    // a mask of 022 gives 0644.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    return 0666 & ~maschera;
}

std::string perche_non_sostituibile(FileAperto::Tipo tipo) {
    switch (tipo) {
    case FileAperto::Tipo::cartella:
        return "è una cartella, non un file";
    case FileAperto::Tipo::dispositivo:
        return "è un dispositivo, non un file regolare";
    default:
        return "è una pipe o un socket, non un file regolare";
    }
}

} // namespace

// The first switch maps the errno values the runtime names. The second moves any other errno whose
// number equals one of the runtime's codes up by 1000, so that an unmapped errno 5 reads as 1005,
// never as access denied.
int codice_errore_io(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return 2;
    case EINVAL:
    case ENAMETOOLONG:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    case ENOSPC:
    case EDQUOT:
        return 101;
    default:
        break;
    }
    switch (e) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 100:
    case 101:
    case 103:
    case 106:
        return 1000 + e;
    default:
        return e;
    }
}

std::string testo_byte(std::uint64_t byte) {
    // Example: 1048576 gives "1 MiB", 1000 gives "1000 byte", and 0 gives "0 MiB", since 0 % mib
    // is 0.
    if (byte % mib == 0)
        return std::to_string(byte / mib) + " MiB";
    return std::to_string(byte) + " byte";
}

FileAperto FileAperto::per_leggere(const std::string& nome) {
    FileAperto f;
    f.apri(nome, O_RDONLY);
    return f;
}

FileAperto FileAperto::da_sostituire(const std::string& nome) {
    FileAperto f;
    f.apri(nome, O_WRONLY);
    return f;
}

FileAperto FileAperto::nuovo_accanto(const std::string& nome) {
    FileAperto f;
    // Example: "d/report.txt" gives "d/.report.txt.XXXXXX", and mkostemp replaces the six X with a
    // unique suffix. Cutting the base to 64 characters keeps the made name short even for a long
    // one.
    f.nome_ = cartella_di(nome) + "/." + base_di(nome).substr(0, 64) + ".XXXXXX";
    f.fd_ = ::mkostemp(f.nome_.data(), O_CLOEXEC);
    if (f.fd_ < 0)
        throw ErroreIO(codice_errore_io(errno));
    f.tipo_ = Tipo::ordinario;
    return f;
}

FileAperto FileAperto::adotta(int fd) {
    FileAperto f;
    // No stat is made: tipo_ stays nessuno and codice_ stays 0.
    f.fd_ = fd;
    return f;
}

void FileAperto::apri(const std::string& nome, int modo) {
    nome_ = nome;
    if (!nome_valido(nome)) {
        codice_ = 3;
        return;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for its other end; O_CLOEXEC keeps the
    // descriptor out of child programs.
    fd_ = ::open(nome.c_str(), modo | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        // For a save: a pipe no one reads, or a socket, refuses to open for writing.
        if (e == EISDIR)
            tipo_ = Tipo::cartella;
        else if (e == ENXIO)
            tipo_ = Tipo::pipe;
        // A folder or a pipe found through errno is code 5, like a type found through fstat; any
        // other errno goes through codice_errore_io.
        codice_ = tipo_ == Tipo::nessuno ? codice_errore_io(e) : 5;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        codice_ = codice_errore_io(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    tipo_ = tipo_di(st.st_mode);
    if (tipo_ != Tipo::ordinario) {
        ::close(fd_);
        fd_ = -1;
        codice_ = 5;
        return;
    }
    dimensione_ = static_cast<std::uint64_t>(st.st_size);
    // 07777 keeps the set-user-ID, set-group-ID and sticky bits with the permissions, so a save
    // can give them back.
    permessi_ = st.st_mode & 07777;
    proprietario_ = st.st_uid;
    gruppo_ = st.st_gid;
}

// Members start at their defaults (fd_ -1), so the assignment has no descriptor of its own to
// close.
FileAperto::FileAperto(FileAperto&& altro) noexcept {
    *this = std::move(altro);
}

FileAperto& FileAperto::operator=(FileAperto&& altro) noexcept {
    if (this != &altro) {
        // The descriptor this object held is closed before it takes the other's.
        if (fd_ >= 0)
            ::close(fd_);
        // The source keeps -1, so its destructor cannot close the descriptor that moved.
        fd_ = std::exchange(altro.fd_, -1);
        codice_ = altro.codice_;
        tipo_ = altro.tipo_;
        dimensione_ = altro.dimensione_;
        permessi_ = altro.permessi_;
        proprietario_ = altro.proprietario_;
        gruppo_ = altro.gruppo_;
        nome_ = std::move(altro.nome_);
    }
    return *this;
}

FileAperto::~FileAperto() {
    if (fd_ >= 0)
        ::close(fd_);
}

// readlink writes no terminating NUL and returns the length. A result that fills the whole buffer
// may be cut short, and one not starting with '/' names no path (a pipe, for example), so both
// fall back to nome_.
std::string FileAperto::percorso() const {
    std::string r(PATH_MAX, '\0');
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    const ssize_t n = fd_ < 0 ? -1 : ::readlink(proc.c_str(), r.data(), r.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= r.size() || r[0] != '/')
        return nome_;
    r.resize(static_cast<std::size_t>(n));
    return r;
}

int FileAperto::rilascia() {
    return std::exchange(fd_, -1);
}

void FileAperto::chiudi() {
    // The descriptor is released first, so even when close fails the destructor will not close it
    // again.
    const int fd = rilascia();
    if (fd >= 0 && ::close(fd) != 0)
        throw ErroreIO(codice_errore_io(errno));
}

std::size_t FileAperto::leggi_quanto_c_e(char* dove, std::size_t quanti) {
    for (;;) {
        // One read, retried only when a signal interrupted it. A result of 0 is passed on and
        // means the end.
        const ssize_t n = ::read(fd_, dove, quanti);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw ErroreIO(codice_errore_io(errno));
    }
}

// Repeats single reads until quanti bytes are in or one read returns 0 at the end.
std::size_t FileAperto::leggi(char* dove, std::size_t quanti) {
    std::size_t fatti = 0;
    while (fatti < quanti) {
        const std::size_t n = leggi_quanto_c_e(dove + fatti, quanti - fatti);
        if (n == 0)
            break;
        fatti += n;
    }
    return fatti;
}

std::string FileAperto::leggi(std::size_t quanti) {
    std::string r(quanti, '\0');
    r.resize(leggi(r.data(), quanti));
    return r;
}

void FileAperto::scrivi(std::string_view byte) {
    while (!byte.empty()) {
        const ssize_t n = ::write(fd_, byte.data(), byte.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErroreIO(codice_errore_io(errno));
        // write may take only part of the bytes, so the view moves past what was written and the
        // rest is sent again.
        byte.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::uint64_t FileAperto::posiziona(off_t scarto, int da) {
    const off_t dove = ::lseek(fd_, scarto, da);
    if (dove < 0)
        throw ErroreIO(codice_errore_io(errno));
    return static_cast<std::uint64_t>(dove);
}

void FileAperto::sincronizza() {
    if (::fsync(fd_) != 0)
        throw ErroreIO(codice_errore_io(errno));
}

ErroreNonSostituibile::ErroreNonSostituibile(const std::string& nome, FileAperto::Tipo tipo)
    : ErroreIO(5, "Impossibile salvare su \"" + nome + "\": " + perche_non_sostituibile(tipo)) {}

// The old file is opened only to check it and learn its path, mode and owner. vecchio is closed
// when the constructor ends.
Salvataggio::Salvataggio(const std::string& nome) {
    FileAperto vecchio = FileAperto::da_sostituire(nome);
    if (vecchio.non_ordinario())
        throw ErroreNonSostituibile(nome, vecchio.tipo());
    if (vecchio.codice() == 2) {
        // Code 2 can only come from an open that was tried, so nome is not empty here. A name
        // ending in '/' or a last part longer than NAME_MAX cannot be created and is code 3.
        if (nome.back() == '/' || base_di(nome).size() > NAME_MAX)
            throw ErroreIO(3);
        destinazione_ = nome;
    } else if (vecchio.codice() != 0) {
        throw ErroreIO(vecchio.codice()); // a read-only file as Rewrite refuses it
    } else {
        // A link: the file it points to is replaced, not the link.
        destinazione_ = vecchio.percorso();
        esisteva_ = true;
        permessi_ = vecchio.permessi();
        proprietario_ = vecchio.proprietario();
        gruppo_ = vecchio.gruppo();
    }
    // The new file lies in the destination's own folder, so the later rename stays within one
    // filesystem.
    nuovo_ = FileAperto::nuovo_accanto(destinazione_);
    provvisorio_ = nuovo_.nome();
}

Salvataggio::~Salvataggio() {
    // An empty provvisorio_ means the rename succeeded and nothing is left to remove.
    if (!provvisorio_.empty())
        ::unlink(provvisorio_.c_str());
}

void Salvataggio::sostituisci() {
    nuovo_.chiudi();
    // Best effort: the new file takes the old one's permissions and owner.
    if (esisteva_ && ::chown(provvisorio_.c_str(), proprietario_, gruppo_) != 0) {
    }
    // mkostemp made the file 0600: an existing target gives back its own mode, a new one gets 0666
    // less the umask.
    if (::chmod(provvisorio_.c_str(), esisteva_ ? permessi_ : permessi_nuovo_file()) != 0) {
    }
    // rename replaces the target in one step. On failure provvisorio_ is kept, so the destructor
    // removes the new file and the target stays untouched.
    if (::rename(provvisorio_.c_str(), destinazione_.c_str()) != 0)
        throw ErroreIO(codice_errore_io(errno));
    provvisorio_.clear();
}

void salva_contenuto(const std::string& nome, std::string_view byte) {
    // When the write throws, the destructor removes the new file before the target is touched.
    Salvataggio salvataggio(nome);
    salvataggio.nuovo().scrivi(byte);
    salvataggio.sostituisci();
}

} // namespace platform
