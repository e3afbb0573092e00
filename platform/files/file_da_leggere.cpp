#include "platform/files/file_da_leggere.h"

#include <algorithm>

namespace platform {

int codice_file_da_leggere(const std::string& nome) {
    return FileAperto::per_leggere(nome).codice();
}

std::string contenuto_file(FileAperto& f, std::size_t massimo) {
    constexpr std::size_t blocco = 65536;
    // The size only guides the first read: the file may have grown since, or report 0.
    std::string r =
        f.leggi(static_cast<std::size_t>(std::min<std::uint64_t>(f.dimensione(), massimo)));
    while (r.size() <= massimo) {
        const std::string altro = f.leggi(std::min(blocco, massimo + 1 - r.size()));
        if (altro.empty())
            break;
        r += altro;
    }
    return r;
}

std::string contenuto_file(const std::string& nome, std::size_t massimo) {
    FileAperto f = FileAperto::per_leggere(nome);
    if (f.codice() != 0)
        throw ErroreIO(f.codice());
    return contenuto_file(f, massimo);
}

} // namespace platform
