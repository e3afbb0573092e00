#include "platform/file_da_leggere.h"

#include "platform/errori.h"
#include "platform/testo_file.h"

#include <cerrno>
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

} // namespace platform
