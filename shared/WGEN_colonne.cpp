#include "shared/WGEN_colonne.h"

#include "platform/numbers/numeri.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace WGEN {

namespace {

// Digits from the first non-zero one, the point not counted.
int cifre_significative(const std::string& s) {
    const std::size_t prima = s.find_first_of("123456789");
    if (prima == std::string::npos)
        return 0;
    const std::size_t fine = std::min(s.find('E'), s.size());
    int n = 0;
    for (std::size_t i = prima; i < fine; ++i)
        n += s[i] >= '0' && s[i] <= '9';
    return n;
}

std::string scientifico(double v, int cifre) {
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, cifre - 1);
    std::string s(buf, r.ptr);
    std::replace(s.begin(), s.end(), 'e', 'E');
    return s;
}

std::string in_campo(std::string s, int w) {
    if (static_cast<int>(s.size()) < w)
        return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
    return ' ' + s;
}

// What a printed number reads as, in long double (0 for a text that is no number).
long double valore_letto(const std::string& testo) {
    const char* inizio = testo.c_str();
    char* fine = nullptr;
    const long double v = std::strtold(inizio, &fine);
    return fine == inizio ? 0 : v;
}

// One unit of the last digit of a printed number: 1e-4 for "12.3456", 1e-8 for
// "1.200E-05", 1 for "1000000".
long double unita_ultima_cifra(const std::string& testo) {
    const std::size_t e = testo.find('E');
    const std::size_t fine = std::min(e, testo.size());
    const std::size_t punto = testo.find('.');
    const long decimali =
        punto == std::string::npos || punto > fine ? 0 : static_cast<long>(fine - punto - 1);
    const long esponente =
        e == std::string::npos ? 0 : std::strtol(testo.c_str() + e + 1, nullptr, 10);
    return std::pow(10.0L, static_cast<long double>(esponente - decimali));
}

// Whether a value misses a printed number by more than one unit of its last digit.
bool fuori_dal_mostrato(long double valore, const std::string& mostrato) {
    return !(std::fabs(valore - valore_letto(mostrato)) <= unita_ultima_cifra(mostrato));
}

// The last digit of a printed number, as the report names it.
std::string cifra_mostrata(const std::string& testo) {
    const std::size_t e = testo.find('E');
    if (e != std::string::npos) {
        const auto cifre = std::count_if(testo.begin(), testo.begin() + static_cast<long>(e),
                                         [](char c) { return c >= '0' && c <= '9'; });
        return "alla " + std::to_string(cifre) + "a cifra significativa";
    }
    const std::size_t punto = testo.find('.');
    if (punto == std::string::npos)
        return "alle unità";
    return "alla " + std::to_string(testo.size() - punto - 1) + "a decimale";
}

} // namespace

Colonna::Colonna(const std::vector<double>& valori, int larghezza, int decimali)
    : larghezza_(larghezza), decimali_(decimali),
      unita_fissa_(std::pow(10.0L, static_cast<long double>(-decimali))) {
    double massimo = 0;
    for (double v : valori)
        if (std::isfinite(v) && std::fabs(v) > std::fabs(massimo))
            massimo = v;
    if (massimo == 0 || cifre_significative(platform::campo(massimo, larghezza, decimali)) >= 2)
        return;
    scientifica_ = true;
    // The most digits that fit every value; at 2, the field grows to the widest instead.
    int piu_largo = 0;
    for (cifre_ = std::max(decimali, 2);; --cifre_) {
        piu_largo = 0;
        for (double v : valori)
            if (std::isfinite(v))
                piu_largo = std::max(piu_largo, static_cast<int>(scientifico(v, cifre_).size()));
        if (piu_largo < larghezza || cifre_ == 2)
            break;
    }
    larghezza_ = std::max(larghezza, piu_largo + 1);
}

std::string Colonna::testo(double v) const {
    if (!scientifica_ || !std::isfinite(v))
        return platform::campo(v, larghezza_, decimali_);
    return in_campo(scientifico(v, cifre_), larghezza_);
}

std::string Colonna::riassunto(double v) const {
    if (!scientifica_ || !std::isfinite(v))
        return platform::reale(v, larghezza_, decimali_);
    return in_campo(scientifico(v, cifre_), larghezza_);
}

bool Colonna::vicino_al_mostrato(long double valore, double v) const {
    // The smallest unit v's text can have: the column's decimals in fixed form; in
    // scientific form the last digit below v's leading one, with one power of ten to spare.
    long double unita = unita_fissa_;
    if (scientifica_)
        unita =
            v == 0
                ? 0
                : std::pow(10.0L,
                           std::floor(std::log10(std::fabs(static_cast<long double>(v)))) - cifre_);
    return std::fabs(valore - v) <= unita / 2;
}

std::string Colonna::cifra_mancata(long double valore, double v) const {
    if (vicino_al_mostrato(valore, v))
        return {};
    const std::string mostrato = testo(v);
    return fuori_dal_mostrato(valore, mostrato) ? cifra_mostrata(mostrato) : std::string();
}

std::vector<long double> valori_letti(const std::vector<std::string>& testi) {
    std::vector<long double> v;
    v.reserve(testi.size());
    for (const std::string& t : testi)
        v.push_back(valore_letto(t));
    return v;
}

} // namespace WGEN
