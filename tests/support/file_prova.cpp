#include "tests/support/file_prova.h"

#include <csignal>
#include <fstream>
#include <iterator>

namespace supporto {

std::string leggi_file(const std::string& nome)
{
    std::ifstream f(nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void scrivi_file(const std::string& nome, const std::string& testo)
{
    std::ofstream(nome, std::ios::binary) << testo;
}

std::string cartella_esempi() { return std::string(FIXTURES_DIR) + "/../../fittaro/dati/"; }

FileCorti::FileCorti(rlim_t limite)
{
    ::getrlimit(RLIMIT_FSIZE, &vecchio_);
    segnale_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit nuovo = vecchio_;
    nuovo.rlim_cur = limite;
    ::setrlimit(RLIMIT_FSIZE, &nuovo);
}

FileCorti::~FileCorti()
{
    ::setrlimit(RLIMIT_FSIZE, &vecchio_);
    std::signal(SIGXFSZ, segnale_);
}

} // namespace supporto
