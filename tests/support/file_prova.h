#pragma once
// Whole files as bytes, for tests that compare what the program wrote.
#include <sys/resource.h>

#include <string>

namespace supporto {

// The file's bytes; empty when it cannot be read.
std::string leggi_file(const std::string& nome);
void scrivi_file(const std::string& nome, const std::string& testo);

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

} // namespace supporto
