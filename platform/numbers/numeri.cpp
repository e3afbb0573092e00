#include "platform/numbers/numeri.h"

#include "platform/errors/errori.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Wide enough for int times a 17-digit mantissa.
__extension__ typedef __int128 intero128;
__extension__ typedef unsigned __int128 naturale128;

bool cifra(char c) { return c >= '0' && c <= '9'; }

std::string allinea(std::string s, int w)
{
    if (w > 0 && s.size() < static_cast<std::size_t>(w))
        s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
    return s;
}

// The digits of a failed conversion read as a whole number.
double intero_di_cifre(const std::string& cifre)
{
    if (cifre.empty())
        return 0;
    double v = 0;
    const auto r = std::from_chars(cifre.data(), cifre.data() + cifre.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::max();
    return v;
}

// The power of ten of the leading digit of a valid number with a non-zero mantissa.
long long ordine_di_grandezza(const std::string& interi, const std::string& frazione,
                              long long esponente)
{
    const std::string tutte = interi + frazione;
    const auto k = static_cast<long long>(tutte.find_first_not_of('0'));
    return static_cast<long long>(interi.size()) - k - 1 + esponente;
}

// v with d decimals, rounded half away from zero on its exact decimal value (to_chars
// alone breaks an exact tie toward the even digit).
std::string fisso_arrotondato(double v, int d)
{
    // Below 1E36 the integer part has at most 36 digits; a larger d needs the heap.
    char corto[160];
    std::string lungo;
    char* buf = corto;
    std::size_t spazio = sizeof corto;
    if (d > 100) {
        lungo.assign(static_cast<std::size_t>(d) + 64, '\0');
        buf = lungo.data();
        spazio = lungo.size();
    }
    // An exact tie needs v to have exactly d + 1 decimals, the last one a 5.
    int esponente = 0;
    const double mantissa = std::frexp(v, &esponente);
    bool pareggio = false;
    if (mantissa != 0) {
        long long m = static_cast<long long>(std::ldexp(mantissa, 53));
        int e = esponente - 53;
        while ((m & 1) == 0) {
            m >>= 1;
            ++e;
        }
        pareggio = -e == d + 1;
    }
    if (!pareggio) {
        const auto r = std::to_chars(buf, buf + spazio, v, std::chars_format::fixed, d);
        return std::string(buf, r.ptr);
    }
    const auto r = std::to_chars(buf, buf + spazio, v, std::chars_format::fixed, d + 1);
    std::string esatto(buf, r.ptr);
    if (esatto.back() != '5') {
        const auto r2 = std::to_chars(buf, buf + spazio, v, std::chars_format::fixed, d);
        return std::string(buf, r2.ptr);
    }
    esatto.pop_back();
    if (d == 0)
        esatto.pop_back(); // the "."
    // Add one unit in the last place, carrying through the digits.
    std::size_t i = esatto.size();
    while (i > 0) {
        char& c = esatto[--i];
        if (c == '.')
            continue;
        if (c == '-')
            break;
        if (c != '9') {
            ++c;
            return esatto;
        }
        c = '0';
    }
    esatto.insert(esatto[0] == '-' ? 1 : 0, 1, '1');
    return esatto;
}

// The common case in integers: |v| below 1e15 with at most 9 decimals. v = m * 2^e
// exactly, so |v| * 10^d = m * 10^d * 2^e fits in 128 bits and rounds exactly, an exact
// half going away from zero. Gives false outside that range.
bool fisso_veloce(double v, int d, int w, std::string& s)
{
    if (d > 9 || !(std::fabs(v) < 1e15))
        return false;
    static constexpr long long potenze[] = {1,         10,         100,         1000,
                                            10000,     100000,     1000000,     10000000,
                                            100000000, 1000000000};
    // The bits of v: a 53-bit integer m and a power of two e.
    std::uint64_t bit = 0;
    std::memcpy(&bit, &v, sizeof bit);
    const int campo = static_cast<int>((bit >> 52) & 0x7FF);
    std::uint64_t m = bit & ((std::uint64_t{1} << 52) - 1);
    int e = -1074; // subnormal
    if (campo != 0) {
        m |= std::uint64_t{1} << 52;
        e = campo - 1075;
    }
    naturale128 n = static_cast<naturale128>(m) * static_cast<unsigned long long>(potenze[d]);
    naturale128 q = 0;
    if (e >= 0) {
        q = n << e; // |v| < 1e15 keeps this well inside 128 bits
    } else if (-e < 128) {
        const int k = -e;
        q = n >> k;
        const naturale128 resto = n - (q << k);
        if (resto >= (static_cast<naturale128>(1) << (k - 1)))
            ++q;
    } // else: far below one unit of the last decimal, q = 0
    // Digits from the last, in 64-bit pieces of 18 digits (128-bit division is slow).
    char cifre[48];
    int nc = 0;
    constexpr std::uint64_t pezzo = 1000000000000000000ull;
    while (q >= pezzo) {
        auto basso = static_cast<std::uint64_t>(q % pezzo);
        q /= pezzo;
        for (int k = 0; k < 18; ++k) {
            cifre[nc++] = static_cast<char>('0' + basso % 10);
            basso /= 10;
        }
    }
    auto alto = static_cast<std::uint64_t>(q);
    do {
        cifre[nc++] = static_cast<char>('0' + alto % 10);
        alto /= 10;
    } while (alto != 0);
    while (nc <= d)
        cifre[nc++] = '0';
    const bool zero = nc == d + 1 && std::all_of(cifre, cifre + nc, [](char c) { return c == '0'; });
    const bool negativo = v < 0 && !zero;
    const int lunghezza = nc + (d > 0 ? 1 : 0) + (negativo ? 1 : 0);
    s.assign(static_cast<std::size_t>(std::max(w, lunghezza)), ' ');
    char* p = s.data() + s.size() - lunghezza;
    if (negativo)
        *p++ = '-';
    for (int i = nc - 1; i >= 0; --i) {
        *p++ = cifre[i];
        if (i == d && d > 0)
            *p++ = '.';
    }
    return true;
}

// The exact decimal digits of |v| (v finite and not 0), from the first non-zero one, and
// the power of ten of that first digit. A double's exact expansion has at most 767
// significant digits, so to_chars with more gives it whole, without rounding.
void cifre_esatte(double v, std::string& cifre, int& esponente)
{
    char buf[800];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770);
    const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = t.find('e');
    cifre.assign(1, t[0]);
    cifre.append(t.substr(2, e - 2)); // after "d."
    const char* p = buf + e + 1;
    if (*p == '+')
        ++p;
    std::from_chars(p, r.ptr, esponente);
}

// F keeps its digits: at least `cifre` significant ones (the digits after the sign and the
// leading zeros, the point not counted) and a blank in front within w. From 1E36 on reale
// writes no fixed form, and the fixed one would be wider than any such field.
bool fisso_completo(const std::string& f, int w, int cifre)
{
    const std::size_t inizio = f.find_first_not_of(' ');
    if (f.find('E') != std::string::npos || static_cast<int>(f.size() - inizio) > w - 1)
        return false;
    int significative = 0;
    bool prima = false;
    for (std::size_t i = inizio; i < f.size(); ++i) {
        if (!cifra(f[i]))
            continue;
        prima = prima || f[i] != '0';
        if (prima)
            ++significative;
    }
    return significative >= cifre;
}

} // namespace

std::string coefficiente(double v, int w, int d)
{
    const std::string fisso = reale(v, w, d);
    constexpr int p = 11;
    if (v == 0 || !std::isfinite(v) || fisso_completo(fisso, w, p + 1))
        return fisso;

    std::string cifre;
    int esponente = 0;
    cifre_esatte(v, cifre, esponente);
    const auto decimali = static_cast<std::size_t>(p);
    std::string mantissa = cifre.substr(0, decimali + 1);
    // The digits are exact: a next digit of 5 or more is at least half a unit, and an
    // exact half goes away from zero.
    if (cifre[decimali + 1] >= '5') {
        std::size_t i = mantissa.size();
        while (i > 0 && mantissa[i - 1] == '9')
            mantissa[--i] = '0';
        if (i > 0) {
            ++mantissa[i - 1];
        } else { // 9.99..9 became 10.00..0: one more power of ten
            mantissa.insert(mantissa.begin(), '1');
            mantissa.pop_back();
            ++esponente;
        }
    }
    std::string s = v < 0 ? "-" : "";
    s += mantissa[0];
    s += '.';
    s.append(mantissa, 1, decimali);
    s += esponente < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(esponente));
    if (e.size() < 2)
        s += '0';
    s += e;
    return allinea(std::move(s), w);
}

std::string reale(double v, int w, int d)
{
    if (std::isnan(v))
        return allinea("NAN", w);
    if (std::isinf(v))
        return allinea(v > 0 ? "INF" : "-INF", w);
    d = std::clamp(d, 0, 1000);
    std::string s;
    if (fisso_veloce(v, d, w, s))
        return s;
    if (std::fabs(v) >= 1e36) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 10);
        s.assign(buf, r.ptr);
        std::replace(s.begin(), s.end(), 'e', 'E');
    } else {
        s = fisso_arrotondato(v, d);
        if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
            s.erase(0, 1);
    }
    return allinea(std::move(s), w);
}

std::string intero(long long v, int w) { return allinea(std::to_string(v), w); }

std::string campo(double v, int w, int d)
{
    for (int k = std::clamp(d, 0, 1000); k >= 0; --k) {
        std::string s = reale(v, w, k);
        if (s.size() == static_cast<std::size_t>(std::max(w, 0)) && s[0] == ' ')
            return s;
    }
    return ' ' + reale(v, 0, 0);
}

bool uguali_in_tabella(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

namespace {

// The two texts of the shortest digits that read back as v: fixed and scientific.
struct FormeEsatte {
    std::string fisso, scientifico;
};

FormeEsatte forme_esatte(double v)
{
    char buf[32];
    const auto fine =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific).ptr;
    const std::string_view t(buf, static_cast<std::size_t>(fine - buf)); // "d.ddde-XX", "de+XX"
    const std::size_t e = t.find('e');
    std::string cifre(1, t[0]);
    if (e > 1)
        cifre.append(t.substr(2, e - 2));
    int esponente = 0;
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), fine, esponente);

    const std::string segno = std::signbit(v) ? "-" : "";
    FormeEsatte f{segno, segno};
    if (esponente < 0) {
        f.fisso += "0." + std::string(static_cast<std::size_t>(-esponente - 1), '0') + cifre;
    } else {
        const auto interi = static_cast<std::size_t>(esponente) + 1;
        f.fisso += cifre.substr(0, interi);
        if (cifre.size() < interi)
            f.fisso.append(interi - cifre.size(), '0');
        else if (cifre.size() > interi)
            f.fisso += "." + cifre.substr(interi);
    }
    f.scientifico += cifre.substr(0, 1);
    if (cifre.size() > 1)
        f.scientifico += "." + cifre.substr(1);
    const std::string e10 = std::to_string(std::abs(esponente));
    f.scientifico +=
        (esponente < 0 ? "E-" : "E+") + std::string(e10.size() < 2 ? 1 : 0, '0') + e10;
    return f;
}

} // namespace

std::string numero_esatto(double v)
{
    // The shorter of the two (the fixed one on a tie): 1e20 is "1E+20", not 21 digits.
    FormeEsatte f = forme_esatte(v);
    return f.fisso.size() <= f.scientifico.size() ? std::move(f.fisso) : std::move(f.scientifico);
}

std::string numero_esatto_fisso(double v)
{
    FormeEsatte f = forme_esatte(v);
    return f.fisso.size() <= std::max<std::size_t>(f.scientifico.size(), corto_fisso)
               ? std::move(f.fisso)
               : std::move(f.scientifico);
}

namespace {

// reale(v, w, d) when that text reads back as v, else the exact text right-aligned in w.
std::string fedele(double v, int w, int d, std::string (*esatto)(double))
{
    std::string s = reale(v, w, d);
    double letto = 0;
    if (!std::isfinite(v) || (prova_numero(s, letto) && letto == v))
        return s;
    return allinea(esatto(v), w);
}

} // namespace

std::string reale_fedele(double v, int w, int d) { return fedele(v, w, d, numero_esatto); }

std::string reale_fedele_fisso(double v, int w, int d)
{
    return fedele(v, w, d, numero_esatto_fisso);
}

void Val(std::string_view s, double& v, int& codice)
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    // The digits are kept as spans of s; strings are made only on the rare paths.
    std::size_t interi_da = 0, interi_a = 0, decimali_da = 0, decimali_a = 0;
    auto fallisce = [&](std::size_t pos) {
        std::string cifre(s.substr(interi_da, interi_a - interi_da));
        cifre += s.substr(decimali_da, decimali_a - decimali_da);
        v = intero_di_cifre(cifre);
        codice = static_cast<int>(pos + 1);
    };
    while (i < n && s[i] == ' ')
        ++i;
    const std::size_t inizio = i;
    bool negativo = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negativo = s[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    interi_da = i;
    while (i < n && cifra(s[i]))
        ++i;
    interi_a = i;
    decimali_da = decimali_a = i;
    if (i < n && s[i] == '.') {
        decimali_da = ++i;
        while (i < n && cifra(s[i]))
            ++i;
        decimali_a = i;
    }
    if (interi_a == interi_da && decimali_a == decimali_da)
        return fallisce(i);
    long long esponente = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool esp_negativo = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            esp_negativo = s[i] == '-';
            ++i;
        }
        if (i >= n || !cifra(s[i]))
            return fallisce(i);
        while (i < n && cifra(s[i])) {
            if (esponente < 1000000000)
                esponente = esponente * 10 + (s[i] - '0');
            ++i;
        }
        if (esp_negativo)
            esponente = -esponente;
    }
    if (i < n)
        return fallisce(i);

    // The text is now digits, an optional "." with digits and an exponent, which
    // from_chars reads whole once the sign is off.
    double x = 0;
    const auto r = std::from_chars(s.data() + mantissa, s.data() + n, x);
    if (r.ec == std::errc::result_out_of_range) {
        const std::string interi(s.substr(interi_da, interi_a - interi_da));
        const std::string decimali(s.substr(decimali_da, decimali_a - decimali_da));
        if (ordine_di_grandezza(interi, decimali, esponente) > 0)
            return fallisce(inizio);
        x = 0.0;
    } else if (r.ec != std::errc() || r.ptr != s.data() + n) {
        return fallisce(static_cast<std::size_t>(r.ptr - s.data()));
    }
    v = negativo ? -x : x;
    codice = 0;
}

void Val(std::string_view s, int& v, int& codice)
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    long long valore = 0;
    auto fallisce = [&](std::size_t pos) {
        v = static_cast<int>(std::min<long long>(valore, INT_MAX));
        codice = static_cast<int>(pos + 1);
    };
    while (i < n && s[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negativo = s[i] == '-';
        ++i;
    }
    if (i >= n || !cifra(s[i]))
        return fallisce(i);
    const long long limite = negativo ? -static_cast<long long>(INT_MIN) : INT_MAX;
    while (i < n && cifra(s[i])) {
        const long long prossimo = valore * 10 + (s[i] - '0');
        if (prossimo > limite)
            return fallisce(i);
        valore = prossimo;
        ++i;
    }
    if (i < n)
        return fallisce(i);
    v = static_cast<int>(negativo ? -valore : valore);
    codice = 0;
}

bool prova_numero(std::string_view testo, double& v)
{
    double x = 0;
    int codice = 0;
    Val(testo, x, codice);
    if (codice != 0)
        return false;
    v = x;
    return true;
}

bool numero_digitato(std::string_view testo, double& v)
{
    const auto primo = testo.find_first_not_of(" \t");
    if (primo == std::string_view::npos)
        return false;
    const auto ultimo = testo.find_last_not_of(" \t");
    const std::string_view numero = testo.substr(primo, ultimo - primo + 1);
    if (numero.find(',') == std::string_view::npos)
        return prova_numero(numero, v);
    std::string s(numero);
    std::replace(s.begin(), s.end(), ',', '.');
    return prova_numero(s, v);
}

int frazione(int totale, double f)
{
    if (!std::isfinite(f))
        throw ErroreInterno("frazione di un valore non finito");
    // The shortest decimal of f: "0.7", "1e-05", "1.5e+20".
    char testo[64];
    const auto r = std::to_chars(testo, testo + sizeof testo, f);
    intero128 mantissa = 0;
    long long esponente = 0;
    bool negativo = false, dopo_punto = false;
    const char* p = testo;
    if (*p == '-') {
        negativo = true;
        ++p;
    }
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            dopo_punto = true;
            continue;
        }
        mantissa = mantissa * 10 + (*p - '0');
        if (dopo_punto)
            --esponente;
    }
    if (p < r.ptr) {
        int e = 0;
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, r.ptr, e);
        esponente += e;
    }
    intero128 prodotto = static_cast<intero128>(totale) * (negativo ? -mantissa : mantissa);
    constexpr intero128 tetto = static_cast<intero128>(1) << 64;
    for (; esponente > 0 && prodotto != 0; --esponente) {
        prodotto *= 10;
        if (prodotto > tetto || prodotto < -tetto)
            break;
    }
    if (esponente < 0) {
        // |prodotto| < 2^31 * 10^17, so from 10^27 on the quotient is 0.
        if (esponente < -27)
            return 0;
        intero128 divisore = 1;
        for (; esponente < 0; ++esponente)
            divisore *= 10;
        prodotto /= divisore;
    }
    if (prodotto > INT_MAX)
        return INT_MAX;
    if (prodotto < INT_MIN)
        return INT_MIN;
    return static_cast<int>(prodotto);
}

} // namespace platform
