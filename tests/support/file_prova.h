#pragma once
// Whole files as bytes, for tests that compare what the program wrote.
#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace supporto {

// The file's bytes; empty when it cannot be read.
std::string leggi_file(const std::string& nome);
void scrivi_file(const std::string& nome, const std::string& testo);
// The file's lines without their LF or CR LF.
std::vector<std::string> righe_file(const std::string& nome);

// The names in a folder, sorted (hidden ones too).
std::vector<std::string> nomi_in(const std::string& cartella);

// The folder of the example data sets and the help page in the source tree, with "/".
std::string cartella_esempi();

// Files may not grow past a few bytes while it lives: a write fails half way (the signal
// that would end the process ignored).
class FileCorti {
public:
    explicit FileCorti(rlim_t limite);
    ~FileCorti();
    FileCorti(const FileCorti&) = delete;
    FileCorti& operator=(const FileCorti&) = delete;

private:
    rlimit vecchio_{};
    void (*segnale_)(int) = nullptr;
};

// Runs prova in a child process in which cartella (an existing folder) is an empty file
// system of its own of about byte bytes (a tmpfs in a mount namespace of the child alone,
// so that nothing of it is seen outside), and gives back what prova returned, or the
// text of the exception that ended it. nullopt when the system lets the tests have no
// such file system (neither the rights for a mount namespace nor user namespaces).
// prova runs in a copy of the process: what it changes stays in the child, and gtest's
// assertions inside it are not counted; it says what it saw in the text it returns.
std::optional<std::string> su_disco_piccolo(const std::string& cartella, std::size_t byte,
                                            const std::function<std::string()>& prova);

// Writes the file nome until its file system refuses a write (at most 64 MiB); true when
// the refusal was ENOSPC: the disk is full.
bool riempi_disco(const std::string& nome);

} // namespace supporto
