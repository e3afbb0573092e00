/*
 * Reads and writes text files through POSIX calls; every failure is thrown as ErroreIO with a
 * numeric code from codice_errore_io. FileTestoLettura reads 64 KiB blocks through guarda. Input
 * ends at end of file or at a byte 26, and ErroreFileLungo is thrown once more than the limit has
 * been read. FileTestoScrittura writes a regular file through a buffer into a hidden temporary
 * file beside it, and chiudi syncs that file and renames it over the target. Devices and pipes are
 * written in place. Any write failure, or a destructor run before chiudi, calls abbandona, which
 * removes the temporary and leaves the target as it was.
 */
#include "platform/testo_file.h"

#include "platform/errori.h"
#include "platform/file_da_leggere.h"
#include "platform/numeri.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Thrown when a file is used while it is not open, including after chiudi.
constexpr int codice_file_non_aperto = 103;
constexpr std::size_t dimensione_blocco = 65536;
// guarda reports this byte as the end and never takes it, so nothing after it is read.
constexpr char fine_testo = 26;

[[noreturn]] void errore_da_errno(int e) { throw ErroreIO(codice_errore_io(e)); }

bool nome_valido(const std::string& nome)
{
    return !nome.empty() && nome.find('\0') == std::string::npos;
}

// Owns a descriptor until it is handed over.
class Descrittore {
public:
    explicit Descrittore(int fd) : fd_(fd) {}
    ~Descrittore()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int get() const { return fd_; }
    int rilascia()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The folder of a path, for a new file beside it.
std::string cartella_di(const std::string& nome)
{
    const auto barra = nome.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    if (barra == 0)
        return "/";
    return nome.substr(0, barra);
}

std::string base_di(const std::string& nome)
{
    const auto barra = nome.find_last_of('/');
    return barra == std::string::npos ? nome : nome.substr(barra + 1);
}

mode_t permessi_nuovo_file()
{
    // The mask can only be read by setting it, so it is restored at once; a mask of 022 gives
    // 0644.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    return 0666 & ~maschera;
}

} // namespace

int codice_errore_io(int e)
{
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
    // An errno that is not mapped but equals one of the codes is moved up by 1000, so it cannot be
    // mistaken for a mapped code: an unmapped 5 becomes 1005.
    switch (e) {
    case 2: case 3: case 4: case 5: case 100: case 101: case 103: case 106:
        return 1000 + e;
    default:
        return e;
    }
}

// ---- reading

ErroreFileLungo::ErroreFileLungo(const std::string& nome, std::uint64_t massimo)
    : ErroreIO(codice_errore_io(EFBIG),
               "il file " + nome + " supera " +
                   (massimo % (1024 * 1024) == 0 ? std::to_string(massimo / (1024 * 1024)) + " MiB"
                                                 : std::to_string(massimo) + " byte") +
                   " e non viene letto oltre"),
      massimo_(massimo)
{
}

// Only a regular file is read: a FIFO would block the open, a device never end.
FileTestoLettura::FileTestoLettura(const std::string& nome, std::uint64_t massimo)
    : nome_(nome), massimo_(massimo)
{
    FileInLettura file(nome);
    buffer_.resize(dimensione_blocco);
    // From here on this object owns the descriptor, and chiudi or the destructor closes it.
    fd_ = file.rilascia();
}

FileTestoLettura::~FileTestoLettura()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void FileTestoLettura::riempi()
{
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            errore_da_errno(errno);
        pos_ = 0;
        usati_ = static_cast<std::size_t>(n);
        // A read of 0 marks the end, and guarda never calls read again after it.
        terminato_ = n == 0;
        letti_ += usati_;
        // letti_ counts every byte read, and the block that passes the limit is dropped whole.
        // With a limit of 100, a first read of 150 bytes delivers none of them, and afterwards the
        // file reads as ended.
        if (letti_ > massimo_) {
            usati_ = 0;
            terminato_ = true;
            throw ErroreFileLungo(nome_, massimo_);
        }
        return;
    }
}

// The next character without taking it, or -1 at the end of the input.
int FileTestoLettura::guarda()
{
    if (fd_ < 0)
        throw ErroreIO(codice_file_non_aperto);
    if (pos_ == usati_ && !terminato_)
        riempi();
    if (pos_ == usati_ || buffer_[pos_] == fine_testo)
        return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

std::string FileTestoLettura::leggi_riga()
{
    std::string riga;
    // guarda only looks at a character; advancing pos_ is what takes it.
    for (int c = guarda(); c >= 0; c = guarda()) {
        ++pos_;
        if (c == '\n')
            break;
        if (c == '\r') {
            // CRLF ends the line, while a lone CR is dropped and the line goes on, so "a\rb\n"
            // reads as "ab".
            if (guarda() == '\n') {
                ++pos_;
                break;
            }
            continue;
        }
        riga += static_cast<char>(c);
    }
    return riga;
}

std::string FileTestoLettura::parola()
{
    // A whole line is consumed and only its first word is kept: "  12 34" gives "12".
    const std::string riga = leggi_riga();
    const auto inizio = riga.find_first_not_of(" \t");
    if (inizio == std::string::npos)
        return {};
    const auto fine = riga.find_first_of(" \t", inizio);
    return riga.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
}

double FileTestoLettura::leggi_reale()
{
    const std::string p = parola();
    // A blank line reads as 0, not as an error.
    if (p.empty())
        return 0;
    double v = 0;
    int codice = 0;
    Val(p, v, codice);
    if (codice != 0)
        throw ErroreIO(106);
    return v;
}

int FileTestoLettura::leggi_intero()
{
    const std::string p = parola();
    if (p.empty())
        return 0;
    int v = 0;
    int codice = 0;
    Val(p, v, codice);
    if (codice != 0)
        throw ErroreIO(106);
    return v;
}

// This is also true at a byte 26, even when more bytes follow it.
bool FileTestoLettura::fine() { return guarda() < 0; }

void FileTestoLettura::chiudi()
{
    if (fd_ < 0)
        throw ErroreIO(codice_file_non_aperto);
    ::close(fd_);
    fd_ = -1;
}

// ---- writing

FileTestoScrittura::FileTestoScrittura(const std::string& nome)
{
    // An empty name, or one holding a NUL, is code 3.
    if (!nome_valido(nome))
        throw ErroreIO(3);
    struct stat st {};
    const bool esiste = ::stat(nome.c_str(), &st) == 0;
    if (!esiste && errno != ENOENT)
        errore_da_errno(errno);
    if (esiste && S_ISDIR(st.st_mode))
        throw ErroreIO(5);
    // Reached only for a name that is not an existing folder; a trailing '/' is refused with 3.
    if (nome.back() == '/')
        throw ErroreIO(3);

    // No temporary is made here, so temporaneo_ stays empty and chiudi skips both fsync and
    // rename.
    if (esiste && !S_ISREG(st.st_mode)) {
        // A device or a pipe is never replaced: write into it.
        fd_ = ::open(nome.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            errore_da_errno(errno);
        aperto_ = true;
        return;
    }

    destinazione_ = nome;
    if (esiste) {
        // Effective rights, so that a read-only file refuses as Rewrite would.
        if (::faccessat(AT_FDCWD, nome.c_str(), W_OK, AT_EACCESS) != 0)
            errore_da_errno(errno);
        struct stat collegamento {};
        // stat above follows links, while lstat tells whether the name itself is a link.
        if (::lstat(nome.c_str(), &collegamento) == 0 && S_ISLNK(collegamento.st_mode)) {
            // Replace the file the link points to, not the link.
            if (char* vero = ::realpath(nome.c_str(), nullptr)) {
                destinazione_ = vero;
                std::free(vero);
            }
        }
    } else if (base_di(nome).size() > NAME_MAX) {
        throw ErroreIO(3);
    }

    // The temporary is hidden and sits in the target's folder, so the rename stays on one file
    // system. The base is cut to 64 characters: "/a/report.txt" gives "/a/.report.txt.XXXXXX".
    std::string modello = cartella_di(destinazione_) + "/." + base_di(destinazione_).substr(0, 64)
                          + ".XXXXXX";
    Descrittore fd(::mkostemp(modello.data(), O_CLOEXEC));
    if (fd.get() < 0)
        errore_da_errno(errno);
    temporaneo_ = modello;
    // Best effort: the new file takes the old one's permissions and owner.
    const mode_t permessi = esiste ? (st.st_mode & 07777) : permessi_nuovo_file();
    if (::fchmod(fd.get(), permessi) != 0 || (esiste && ::fchown(fd.get(), st.st_uid, st.st_gid) != 0)) {
    }
    fd_ = fd.rilascia();
    aperto_ = true;
}

// A file never closed with chiudi leaves its target untouched.
FileTestoScrittura::~FileTestoScrittura() { abbandona(); }

void FileTestoScrittura::abbandona() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporaneo_.empty())
        ::unlink(temporaneo_.c_str());
    temporaneo_.clear();
    aperto_ = false;
}

void FileTestoScrittura::svuota()
{
    std::size_t fatto = 0;
    // write may take only part of the buffer, so the loop goes on until all of it is written.
    while (fatto < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + fatto, buffer_.size() - fatto);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            // The temporary is removed before the throw, and the object is then no longer open.
            abbandona();
            errore_da_errno(e);
        }
        fatto += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void FileTestoScrittura::scrivi(std::string_view testo)
{
    if (!aperto_)
        throw ErroreIO(codice_file_non_aperto);
    buffer_ += testo;
    // Writes below 64 KiB stay buffered until a later write or chiudi.
    if (buffer_.size() >= dimensione_blocco)
        svuota();
}

void FileTestoScrittura::scrivi_riga(std::string_view testo)
{
    scrivi(testo);
    // Each line ends with CRLF.
    scrivi("\r\n");
}

void FileTestoScrittura::chiudi()
{
    if (!aperto_)
        throw ErroreIO(codice_file_non_aperto);
    svuota();
    // The data reaches the disk before the rename makes it the target.
    if (!temporaneo_.empty() && ::fsync(fd_) != 0) {
        const int e = errno;
        abbandona();
        errore_da_errno(e);
    }
    const int fd = fd_;
    // fd_ is cleared first, so abbandona cannot close the descriptor a second time.
    fd_ = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        abbandona();
        errore_da_errno(e);
    }
    // The rename replaces the target in one step, so a reader sees either the old content or the
    // new.
    if (!temporaneo_.empty() && ::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) {
        const int e = errno;
        abbandona();
        errore_da_errno(e);
    }
    temporaneo_.clear();
    aperto_ = false;
}

} // namespace platform
