/*
 * Reads the texts typed into cells: plain numbers, A1 references and arithmetic formulas.
 * numero_da_testo and riferimento accept a text only when the whole of it matches. The helpers
 * lunghezza_numero and lunghezza_riferimento measure a prefix instead, so the recursive-descent
 * Analizzatore can step through a formula. Each referenced cell is read through the caller's
 * LettoreCella. Every failure, from bad syntax to a non-finite result or an unreadable cell, comes
 * out as nullopt rather than an exception.
 */
#include "platform/workbooks/excel_formule.h"

#include <charconv>
#include <cmath>

namespace platform::formule {

namespace {

bool cifra(char c) {
    return c >= '0' && c <= '9';
}
bool lettera(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char maiuscola(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Length of the number at the start of s (digits, ".", exponent), 0 if none.
std::size_t lunghezza_numero(std::string_view s) {
    // cifre counts digits on both sides of the point, so "." alone gives 0, while "5." and ".5"
    // are numbers.
    std::size_t i = 0, cifre = 0;
    while (i < s.size() && cifra(s[i])) {
        ++i;
        ++cifre;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && cifra(s[i])) {
            ++i;
            ++cifre;
        }
    }
    // With no digits the exponent is never looked at, so "e5" is not a number.
    if (cifre == 0)
        return 0;
    // The exponent counts only with at least one digit after its sign: in "2e" or "2e+" only the
    // "2" is taken, and the rest is left for the caller to reject.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t k = j;
        while (k < s.size() && cifra(s[k]))
            ++k;
        if (k > j)
            i = k;
    }
    return i;
}

std::optional<double> converti(std::string_view s) {
    double x = 0;
    // from_chars must consume every character, and an out-of-range or non-finite value such as
    // "1e400" is refused.
    const auto [fine, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (ec != std::errc() || fine != s.data() + s.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// Length of the reference at the start of s, 0 if none; fills p.
std::size_t lunghezza_riferimento(std::string_view s, Posizione& p) {
    std::size_t i = 0;
    // A $ only marks the reference as absolute and is skipped, so "$A$1" gives the same position
    // as "A1".
    if (i < s.size() && s[i] == '$')
        ++i;
    long colonna = 0;
    std::size_t lettere = 0;
    // Up to four letters are read so that a fourth can be seen and rejected; "XFD" gives 24*676 +
    // 6*26 + 4 = 16384.
    while (i < s.size() && lettera(s[i]) && lettere < 4) {
        colonna = colonna * 26 + (maiuscola(s[i]) - 'A' + 1);
        ++i;
        ++lettere;
    }
    if (lettere == 0 || lettere > 3)
        return 0;
    if (i < s.size() && s[i] == '$')
        ++i;
    long riga = 0;
    std::size_t cifre = 0;
    // Rows stop at eight digits, enough for 1048576 and well inside a long.
    while (i < s.size() && cifra(s[i]) && cifre < 8) {
        riga = riga * 10 + (s[i] - '0');
        ++i;
        ++cifre;
    }
    // A reference followed by a digit, a letter, "(" or "!" belongs to something longer and is not
    // taken, so "AB12C" is not read as a cell.
    if (cifre == 0 ||
        (i < s.size() && (cifra(s[i]) || lettera(s[i]) || s[i] == '(' || s[i] == '!')))
        return 0;
    // Row 0, a row over 1048576 or a column over 16384 (as in "XFE1") lies outside the sheet.
    if (riga < 1 || riga > max_righe || colonna > max_colonne)
        return 0;
    p = {static_cast<int>(riga), static_cast<int>(colonna)};
    return i;
}

// Recursive descent over the formula text; every step fails with nullopt.
class Analizzatore {
public:
    Analizzatore(std::string_view s, const LettoreCella& cella) : s_(s), cella_(cella) {}

    // The whole text must be used: trailing characters other than blanks, as in "1+2)", give
    // nullopt.
    std::optional<double> tutto() {
        auto v = somma();
        spazi();
        if (!v || i_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void spazi() {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
    }
    bool prendi(char c) {
        spazi();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    static std::optional<double> finito(double x) {
        if (!std::isfinite(x))
            return std::nullopt;
        return x;
    }

    // + and - group from the left at the lowest precedence, so "8-2-1" gives (8-2)-1 = 5. When
    // finito turns an overflow into nullopt, the loop ends on it.
    std::optional<double> somma() {
        auto a = prodotto();
        while (a) {
            if (prendi('+')) {
                auto b = prodotto();
                if (!b)
                    return std::nullopt;
                a = finito(*a + *b);
            } else if (prendi('-')) {
                auto b = prodotto();
                if (!b)
                    return std::nullopt;
                a = finito(*a - *b);
            } else {
                break;
            }
        }
        return a;
    }

    std::optional<double> prodotto() {
        auto a = potenza();
        while (a) {
            if (prendi('*')) {
                auto b = potenza();
                if (!b)
                    return std::nullopt;
                a = finito(*a * *b);
            } else if (prendi('/')) {
                auto b = potenza();
                // Division by zero is a sheet error, not an infinity.
                if (!b || *b == 0)
                    return std::nullopt;
                a = finito(*a / *b);
            } else {
                break;
            }
        }
        return a;
    }

    std::optional<double> potenza() {
        auto a = unario();
        // ^ also groups from the left, so "2^3^2" gives (2^3)^2 = 64.
        while (a && prendi('^')) {
            auto b = unario();
            if (!b)
                return std::nullopt;
            if (*a == 0 && *b <= 0)
                return std::nullopt; // 0^0 and 0^-n are sheet errors
            // A negative base with a fractional exponent, as in "(-8)^0.5", gives NaN from pow,
            // which finito rejects.
            a = finito(std::pow(*a, *b));
        }
        return a;
    }

    // Signs are read below ^, so "-2^2" gives (-2)^2 = 4.
    std::optional<double> unario() {
        if (prendi('-')) {
            auto a = unario();
            if (!a)
                return std::nullopt;
            return -*a;
        }
        if (prendi('+'))
            return unario();
        return primario();
    }

    std::optional<double> primario() {
        spazi();
        if (prendi('(')) {
            auto a = somma();
            if (!a || !prendi(')'))
                return std::nullopt;
            return a;
        }
        // A reference is tried before a number. A referenced cell that holds no number makes
        // cella_ return nullopt, which ends the whole formula.
        const std::string_view resto = s_.substr(i_);
        Posizione p;
        if (const std::size_t n = lunghezza_riferimento(resto, p); n > 0) {
            i_ += n;
            return cella_(p);
        }
        if (const std::size_t n = lunghezza_numero(resto); n > 0) {
            i_ += n;
            // No sign is read here, because unario has already taken it.
            return converti(resto.substr(0, n));
        }
        return std::nullopt;
    }

    std::string_view s_;
    const LettoreCella& cella_;
    std::size_t i_ = 0;
};

} // namespace

// Only blanks, not tabs, are trimmed, and then one sign is allowed: "  -1.5e3 " gives -1500, while
// "--1" and "1 2" give nullopt.
std::optional<double> numero_da_testo(std::string_view testo) {
    while (!testo.empty() && testo.front() == ' ')
        testo.remove_prefix(1);
    while (!testo.empty() && testo.back() == ' ')
        testo.remove_suffix(1);
    bool negativo = false;
    if (!testo.empty() && (testo.front() == '+' || testo.front() == '-')) {
        negativo = testo.front() == '-';
        testo.remove_prefix(1);
    }
    if (testo.empty() || lunghezza_numero(testo) != testo.size())
        return std::nullopt;
    auto x = converti(testo);
    if (x && negativo)
        *x = -*x;
    return x;
}

std::optional<Posizione> riferimento(std::string_view testo) {
    Posizione p;
    // The reference must fill the whole text, so "A1 " with a trailing blank fails, and so does
    // "$A$".
    if (lunghezza_riferimento(testo, p) != testo.size() || testo.empty())
        return std::nullopt;
    return p;
}

std::string nome_colonna(int colonna) {
    std::string r;
    // Letters are digits 1 to 26 with no zero. Column 28 gives remainder 1, which is "B", and then
    // column 1, which is "A", so the name is "AB".
    while (colonna > 0) {
        const int resto = (colonna - 1) % 26;
        r.insert(r.begin(), static_cast<char>('A' + resto));
        colonna = (colonna - 1) / 26;
    }
    return r;
}

std::string testo_memorizzato(std::string_view formula) {
    if (!formula.empty() && formula.front() == '=')
        formula.remove_prefix(1);
    std::string r;
    r.reserve(formula.size());
    // virgolette holds the quote that is open. Inside quotes letters keep their case until the
    // same quote character closes them.
    char virgolette = 0;
    for (const char c : formula) {
        if (virgolette) {
            if (c == virgolette)
                virgolette = 0;
            r += c;
        } else if (c == '"' || c == '\'') {
            virgolette = c;
            r += c;
        } else {
            r += maiuscola(c);
        }
    }
    return r;
}

// Only a text starting with "=" is a formula; "=" alone leaves an empty text, which primario
// rejects.
std::optional<double> valuta(std::string_view formula, const LettoreCella& cella) {
    if (formula.empty() || formula.front() != '=')
        return std::nullopt;
    formula.remove_prefix(1);
    return Analizzatore(formula, cella).tutto();
}

} // namespace platform::formule
