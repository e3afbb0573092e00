#pragma once
#include "platform/errors/errori.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform {

// The runtime's code for an errno value: 2 not found, 3 invalid name, 4 too many open
// files, 5 access denied, 101 disk full; any other errno is its own code, moved to
// 1000 + errno when it would read as one of the runtime's named codes.
int codice_errore_io(int numero_errno);

// A size as a message names it: "512 MiB" for whole mebibytes, else "1000 byte".
std::string testo_byte(std::uint64_t byte);

// The one way a file of the programs is opened, for reading or for a save: the name is
// opened without waiting (an ordinary open of a FIFO blocks until its other end comes) and
// the type is then read from the descriptor, so what was checked is what is used, whatever
// the name points to meanwhile. Links are followed. It owns the descriptor and holds the
// loops that retry a read or a write the system interrupted. Codes are the runtime's
// (codice_errore_io): 2 not found, 3 invalid name, 5 anything refused.
class FileAperto {
public:
    // What the name turned out to be.
    enum class Tipo { nessuno, ordinario, cartella, pipe, dispositivo };

    // A regular file to read; anything else is code 5.
    static FileAperto per_leggere(const std::string& nome);
    // The file a save is to replace, opened for writing and left as it is: code 2 when there
    // is none, 5 when it is no regular file or this process may not write it.
    static FileAperto da_sostituire(const std::string& nome);
    // A new empty file beside nome (in its folder), readable and writable by this process
    // only; raises ErroreIO when the folder refuses it.
    static FileAperto nuovo_accanto(const std::string& nome);
    // Takes a descriptor opened elsewhere (a pipe's end).
    static FileAperto adotta(int fd);

    FileAperto() = default;
    FileAperto(FileAperto&& altro) noexcept;
    FileAperto& operator=(FileAperto&& altro) noexcept;
    FileAperto(const FileAperto&) = delete;
    FileAperto& operator=(const FileAperto&) = delete;
    ~FileAperto();

    // 0 when the file is open.
    int codice() const { return codice_; }
    Tipo tipo() const { return tipo_; }
    bool cartella() const { return tipo_ == Tipo::cartella; }
    // There, but a folder, a pipe, a socket or a device.
    bool non_ordinario() const { return tipo_ != Tipo::nessuno && tipo_ != Tipo::ordinario; }
    int fd() const { return fd_; }
    // The size when it was opened: a guide only, since a file may grow or lie about it.
    std::uint64_t dimensione() const { return dimensione_; }
    mode_t permessi() const { return permessi_; }
    uid_t proprietario() const { return proprietario_; }
    gid_t gruppo() const { return gruppo_; }
    // The name given, or for nuovo_accanto the name made.
    const std::string& nome() const { return nome_; }
    // The path of the file the descriptor is open on (a link resolved); the name given when
    // the system cannot say.
    std::string percorso() const;

    // Hands the descriptor over: the caller closes it.
    int rilascia();
    // Closes it; raises ErroreIO when the system reports a failed write at the close.
    void chiudi();

    // Up to quanti bytes from where the file stands, fewer only at its end.
    std::size_t leggi(char* dove, std::size_t quanti);
    std::string leggi(std::size_t quanti);
    // One read: what is there now, 0 only at the end (for a pipe).
    std::size_t leggi_quanto_c_e(char* dove, std::size_t quanti);
    void scrivi(std::string_view byte);
    // Moves scarto bytes from da (SEEK_SET: the start, SEEK_END: the end) and says where the
    // file now stands.
    std::uint64_t posiziona(off_t scarto, int da = SEEK_SET);
    // The written bytes on the disk.
    void sincronizza();

private:
    void apri(const std::string& nome, int modo);

    int fd_ = -1;
    int codice_ = 0;
    Tipo tipo_ = Tipo::nessuno;
    std::uint64_t dimensione_ = 0;
    mode_t permessi_ = 0;
    uid_t proprietario_ = 0;
    gid_t gruppo_ = 0;
    std::string nome_;
};

// A save refused because its target is no regular file: it is left as it is.
class ErroreNonSostituibile : public ErroreIO {
public:
    ErroreNonSostituibile(const std::string& nome, FileAperto::Tipo tipo);
};

// The target of a save, checked through its descriptor, and the new file beside it that
// takes its place only at sostituisci(); until then, or when that fails, the target stays as
// it was, and the new file is removed when this goes. A target that is no regular file
// raises ErroreNonSostituibile, one this process may not write or create ErroreIO.
class Salvataggio {
public:
    explicit Salvataggio(const std::string& nome);
    ~Salvataggio();
    Salvataggio(const Salvataggio&) = delete;
    Salvataggio& operator=(const Salvataggio&) = delete;

    // The new file, empty, open for writing.
    FileAperto& nuovo() { return nuovo_; }
    const std::string& nome_nuovo() const { return nuovo_.nome(); }
    // The new file, closed, takes the old one's place, with its permissions and owner.
    void sostituisci();

private:
    std::string destinazione_;
    FileAperto nuovo_;
    std::string provvisorio_; // removed unless it took the place
    bool esisteva_ = false;
    mode_t permessi_ = 0;
    uid_t proprietario_ = 0;
    gid_t gruppo_ = 0;
};

// A save of the whole content at once: byte written to the new file, which then takes
// nome's place as Salvataggio does.
void salva_contenuto(const std::string& nome, std::string_view byte);

} // namespace platform
