#include "shared/WGEN.h"

#include "platform/files/testo_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace WGEN {

Ttesti testi;
std::uint16_t numero_testi = 0;

std::uint8_t dispositivo = 0;
std::uint16_t larghezza_grafico = 0;
std::uint16_t altezza_grafico = 0;
std::uint8_t carta_hpgl = 0;
std::unique_ptr<platform::FileTestoScrittura> file_grafico;
std::uint8_t errore_file = 0;
double altezza_testo_dxf = 0.0;

namespace {

// Byte length of the first `massimo` code points of a UTF-8 text; continuation
// bytes (10xxxxxx) belong to the code point before them.
std::size_t byte_dei_primi(const std::string& s, int massimo)
{
    int contati = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0u) != 0x80u) {
            if (contati == massimo)
                return i;
            ++contati;
        }
    }
    return s.size();
}

} // namespace

void azzera_testi()
{
    // assign keeps each line's storage: a report is rewritten without allocating.
    for (int k = 1; k <= max_testi; ++k)
        testi[k].assign(max_caratteri_testo, ' ');
    numero_testi = 0;
}

void aggiungi_testo(const Tstringa& s)
{
    ++numero_testi;
    if (numero_testi > max_testi)
        numero_testi = 1;
    testi[numero_testi].assign(s, 0, byte_dei_primi(s, max_caratteri_testo));
}

Tstringa primi_caratteri(const Tstringa& s, int n)
{
    return s.substr(0, byte_dei_primi(s, n));
}

std::size_t numero_caratteri(const Tstringa& s)
{
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

double log10(double x)
{
    return std::log(x) / std::log(10.0);
}

double potenza(double base, double esponente)
{
    if (esponente == 0)
        return 1;
    if (base == 0)
        return 0;
    if (base > 0)
        return std::exp(esponente * std::log(base));
    // A negative base has no real power; the charts skip the sample.
    return std::numeric_limits<double>::quiet_NaN();
}

double potenza_intera(int n, double x)
{
    double risultato = 1;
    const long long volte = n < 0 ? -static_cast<long long>(n) : n;
    for (long long i = 0; i < volte; ++i)
        risultato = risultato * x;
    if (n < 0)
        risultato = 1 / risultato;
    return risultato;
}

} // namespace WGEN
