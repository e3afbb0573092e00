#include "kurvex/percorso_corto.h"

#include <vector>

namespace Scattro {

namespace {

const std::string puntini = "\u2026";

bool inizio_carattere(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

} // namespace

std::string percorso_accorciato(const std::string& percorso,
                                const std::function<bool(const std::string&)>& entra) {
    if (entra(percorso))
        return percorso;
    // The tails from each "/" after the first character, longest first.
    for (std::size_t p = percorso.find('/', 1); p != std::string::npos;
         p = percorso.find('/', p + 1)) {
        const std::string coda = puntini + percorso.substr(p);
        if (entra(coda))
            return coda;
    }
    // The file name's last characters: the longer a tail, the wider, so the longest that
    // fits is found by halving.
    std::vector<std::size_t> inizi; // where each character starts, left to right
    for (std::size_t i = 0; i < percorso.size(); ++i)
        if (inizio_carattere(percorso[i]))
            inizi.push_back(i);
    std::size_t corti = inizi.size(), lunghi = 0; // tails of inizi[k..]: k = corti fits
    while (corti > lunghi + 1) {
        const std::size_t k = lunghi + (corti - lunghi) / 2;
        if (entra(puntini + percorso.substr(inizi[k])))
            corti = k;
        else
            lunghi = k;
    }
    return corti < inizi.size() ? puntini + percorso.substr(inizi[corti]) : puntini;
}

} // namespace Scattro
