#include "platform/numbers/numeri.h"

#include "platform/errors/errori.h"

#include <gtest/gtest.h>

#include <climits>
#include <iomanip>
#include <cstdio>
#include <random>
#include <string>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

} // namespace

TEST(Reale, WidthsRoundingAndGrowth)
{
    const struct { double v; int w, d; const char* atteso; } casi[] = {
        // a zero in the data-set file's format: five blanks, then the number
        {0.0, 18, 11, "     0.00000000000"},
        {123.45678901234, 18, 11, "   123.45678901234"},
        {3.14159, 10, 3, "     3.142"},
        {1.5, 0, 3, "1.500"},
        {5.0, 0, 0, "5"},
        // an exact tie goes away from zero
        {0.5, 3, 0, "  1"},
        {2.5, 0, 0, "3"},
        {0.125, 6, 2, "  0.13"},
        {-0.125, 0, 2, "-0.13"},
        {9.5, 0, 0, "10"},
        {99.875, 0, 2, "99.88"},
        {-999.5, 0, 0, "-1000"},
        // the decimal of the double decides, not a product in double
        {2.0005, 0, 3, "2.001"},     // 2.000500000000000167.. up
        {1.0005, 0, 3, "1.000"},     // 1.000499999999999945.. down
        {0.0045, 0, 3, "0.004"},     // 0.0045 * 1000 rounds to 5 in double
        {2.675, 0, 2, "2.67"},
        {0.0051, 0, 2, "0.01"},
        // carries and a field that grows
        {9.9996, 6, 3, "10.000"},
        {99.9996, 6, 3, "100.000"},
        {123456.789, 4, 2, "123456.79"},
        // negatives; a result that rounds to zero has no sign
        {-1.5, 6, 2, " -1.50"},
        {-123.4567, 0, 2, "-123.46"},
        {-0.001, 6, 2, "  0.00"},
        {-0.0, 5, 1, "  0.0"},
        {-0.006, 0, 2, "-0.01"},
        // fixed below 1E36, scientific from it on
        {9.99e35, 0, 0, "998999999999999954276567040607125504"},
        {1e36, 18, 11, "  1.0000000000E+36"},
        {-2.5e40, 0, 3, "-2.5000000000E+40"},
        {1e300, 6, 3, "1.0000000000E+300"},
        {-1e36, 0, 0, "-1.0000000000E+36"},
        // not numbers: a text, no crash
        {nan_, 5, 2, "  NAN"},
        {inf_, 0, 2, "INF"},
        {-inf_, 6, 2, "  -INF"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::reale(c.v, c.w, c.d), c.atteso) << c.v << ":" << c.w << ":" << c.d;
}

// Random values of every magnitude against printf, which rounds the same exact decimal
// but breaks an exact tie toward even (those are left to the table above).
TEST(Reale, AgreesWithPrintfOnRandomValues)
{
    std::mt19937_64 caso(20261215);
    std::uniform_real_distribution<double> esponente(-14, 17), mantissa(1, 10);
    for (int i = 0; i < 200000; ++i) {
        const double v = (i % 2 ? -1 : 1) * mantissa(caso) * std::pow(10.0, std::floor(esponente(caso)));
        const int d = static_cast<int>(caso() % 13);
        char esatto[1500];
        std::snprintf(esatto, sizeof esatto, "%.1100f", v);
        const std::string dopo = std::string(esatto).substr(std::string(esatto).find('.') + 1 + d);
        if (dopo[0] == '5' && dopo.find_first_not_of('0', 1) == std::string::npos)
            continue;
        char atteso[512];
        std::snprintf(atteso, sizeof atteso, "%*.*f", 12, d, v);
        std::string a = atteso;
        if (a.find_first_of("123456789") == std::string::npos && a.find('-') != std::string::npos)
        { // a result of zero has no sign
            a.erase(a.find('-'), 1);
            a.insert(0, a.size() < 12 ? 12 - a.size() : 0, ' ');
        }
        ASSERT_EQ(platform::reale(v, 12, d), a) << v << ":" << d;
    }
}

// The coefficient rule: fixed while it shows 12 significant digits and leaves a blank in
// front, else scientific with 11 decimals, wider than its field where it needs more. Each
// pair of nextafter neighbours lies on either side of a switch: the digit count (fixed
// from where 12 or 11 decimals round up to 0.1 or 1) and the width (fixed up to the last
// double below 10^6, 10^5 or 10^2, scientific from there on).
TEST(Coefficiente, TheRuleAtItsEdges)
{
    using std::nextafter;
    const struct { double v; int w, d; const char* atteso; } casi[] = {
        // the report's own examples
        {0.5, 20, 12, "      0.500000000000"},
        {0.0123456789012345, 20, 12, "   1.23456789012E-02"},
        {3.45678e-6, 20, 12, "   3.45678000000E-06"},
        {-186788.8833, 20, 12, "  -1.86788883300E+05"},
        {0.0, 20, 12, "      0.000000000000"},
        {-1.40030216995e-7, 18, 11, "-1.40030216995E-07"},
        {-1593.0273, 16, 12, "-1.59302730000E+03"},
        {0.012345678901, 16, 12, "1.23456789010E-02"},
        {3.45678e-6, 16, 12, "3.45678000000E-06"},
        // zero: the fixed form, never a sign
        {-0.0, 16, 12, "  0.000000000000"},
        {0.0, 18, 11, "     0.00000000000"},
        // digit count, 20:12: 0.0999999999995 is a double just above the rounding point
        {0.0999999999995, 20, 12, "      0.100000000000"},
        {nextafter(0.0999999999995, 0.0), 20, 12, "   9.99999999995E-02"},
        // digit count, 16:12
        {0.0999999999995, 16, 12, "  0.100000000000"},
        {nextafter(0.0999999999995, 0.0), 16, 12, "9.99999999995E-02"},
        // digit count, 18:11: 0.999999999995 is a double just below the rounding point
        {nextafter(0.999999999995, 1.0), 18, 11, "     1.00000000000"},
        {0.999999999995, 18, 11, " 9.99999999995E-01"},
        // width, 20:12: 19 characters at most, the sign included
        {nextafter(1e6, 0.0), 20, 12, " 999999.999999999884"},
        {1e6, 20, 12, "   1.00000000000E+06"},
        {nextafter(-1e5, 0.0), 20, 12, " -99999.999999999985"},
        {-1e5, 20, 12, "  -1.00000000000E+05"},
        // width, 16:12 and 18:11
        {nextafter(99.9999999999995, 0.0), 16, 12, " 99.999999999999"},
        {99.9999999999995, 16, 12, "1.00000000000E+02"},
        {-0.5, 16, 12, " -0.500000000000"},
        {-9.9999999999995, 16, 12, "-1.00000000000E+01"},
        {nextafter(1e5, 0.0), 18, 11, " 99999.99999999999"},
        {1e5, 18, 11, " 1.00000000000E+05"},
        {-9999.999999999995, 18, 11, " -9999.99999999999"},
        {nextafter(-9999.999999999995, -1e6), 18, 11, "-1.00000000000E+04"},
        // a mantissa that rounds up to 10 carries into the exponent
        {9.9999999999996e-3, 20, 12, "   1.00000000000E-02"},
        {-9.99999999999996e5, 20, 12, "  -1.00000000000E+06"},
        {9.999999999996e-10, 16, 11, "1.00000000000E-09"},
        // tiny, huge and negative
        {1e-13, 20, 12, "   1.00000000000E-13"},
        {5e-324, 20, 12, "  4.94065645841E-324"},
        {1e-300, 18, 11, "1.00000000000E-300"},
        {-1.5e-100, 16, 12, "-1.50000000000E-100"},
        {123456789.125, 20, 12, "   1.23456789125E+08"},
        {1e36, 16, 12, "1.00000000000E+36"},
        {-2.5e40, 18, 11, "-2.50000000000E+40"},
        {1e300, 20, 12, "  1.00000000000E+300"},
        // the temperature-time M, 8 wide with 6 decimals: never 0.000000
        {1.37e-7, 8, 6, "1.37000000000E-07"},
        {0.1, 8, 6, "1.00000000000E-01"},
        {nan_, 16, 12, "             NAN"},
        {-inf_, 18, 11, "              -INF"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::coefficiente(c.v, c.w, c.d), c.atteso)
            << std::setprecision(17) << c.v << ":" << c.w << ":" << c.d;
}

// Whatever its form, a coefficient text fills its width (a blank in front where it has
// room), or stands whole where it needs more, and reads back, as Val and a sheet read it,
// within half a unit of its 12th significant digit; a scientific text is printf's
// "%*.11E" (no exact tie can occur there: every such double has far more digits than the
// mantissa).
TEST(Coefficiente, EveryTextKeepsItsDigits)
{
    std::mt19937_64 caso(17);
    std::uniform_real_distribution<double> esponente(-40, 40), mantissa(1, 10);
    const struct { int w, d; } formati[] = {{16, 12}, {20, 12}, {18, 11}, {8, 6}};
    for (int i = 0; i < 100000; ++i) {
        const double v =
            (i % 2 ? -1 : 1) * mantissa(caso) * std::pow(10.0, std::floor(esponente(caso)));
        const auto [w, d] = formati[i % 4];
        const std::string s = platform::coefficiente(v, w, d);
        ASSERT_GE(s.size(), static_cast<std::size_t>(w)) << s;
        if (s.size() > static_cast<std::size_t>(w)) {
            ASSERT_NE(s[0], ' ') << s;
        }
        double letto = 0;
        ASSERT_TRUE(platform::prova_numero(s, letto)) << s;
        const double unita = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 11);
        ASSERT_LE(std::fabs(letto - v), 0.5 * unita * (1 + 1e-9)) << s;
        if (s.find('E') != std::string::npos) {
            char atteso[64];
            std::snprintf(atteso, sizeof atteso, "%*.11E", w, v);
            ASSERT_EQ(s, atteso) << v;
        } else {
            ASSERT_EQ(s[0], ' ') << s;
            ASSERT_EQ(s, platform::reale(v, w, d)) << v;
        }
    }
}

// A table field leaves a blank in front: fewer decimals where the Parts' form fills its
// width, a whole number after one blank where even 0 decimals do; ordinary values as
// reale writes them.
TEST(Campo, NeverRunsIntoTheFieldBefore)
{
    const struct { double v; int w, d; const char* atteso; } casi[] = {
        // unchanged while a blank is left
        {25.0, 10, 4, "   25.0000"},
        {9999.5, 10, 4, " 9999.5000"},
        {-999.5, 10, 4, " -999.5000"},
        {12345.67, 8, 1, " 12345.7"},
        {0.0, 8, 1, "     0.0"},
        {-0.00004, 10, 4, "    0.0000"},
        {nan_, 10, 4, "       NAN"},
        // one or two decimals fewer
        {17731.5662, 10, 4, " 17731.566"},
        {3845.5197, 9, 4, " 3845.520"},
        {-3845.5197, 9, 4, " -3845.52"},
        {999.99996, 9, 4, " 1000.000"}, // the rounding carries into a fifth digit
        {-99.9996, 8, 3, " -100.00"},
        {200130.8160, 10, 4, " 200130.82"},
        // down to no decimals, then whole after one blank
        {1234567.8, 8, 1, " 1234568"},
        {1e9, 10, 4, " 1000000000"},
        {-123456789.7, 10, 4, " -123456790"},
        {1e40, 10, 4, " 1.0000000000E+40"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::campo(c.v, c.w, c.d), c.atteso)
            << std::setprecision(17) << c.v << ":" << c.w << ":" << c.d;
}

// Values that agree to 12 significant digits show their difference as 0.
TEST(UgualiInTabella, DodiciCifre)
{
    const struct { double a, b; bool uguali; } casi[] = {
        {86, 86 + 1.4e-14, true},  {86, 86.0001, false},     {0, 0, true},
        {1e-6, 1e-6 * (1 + 1e-13), true}, {1e-6, 1.000001e-6, false}, {0, 1e-300, false},
        {-5, -5 * (1 - 5e-13), true}, {-5, 5, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::uguali_in_tabella(c.a, c.b), c.uguali)
            << std::setprecision(17) << c.a << " " << c.b;
}

// Fields joined as a table row joins them split on blanks into the values again, each
// within half a unit of the last decimal it shows.
TEST(Campo, FieldsOfARowSplitIntoTheirValues)
{
    std::mt19937_64 caso(3);
    std::uniform_real_distribution<double> esponente(-3, 12), mantissa(-10, 10);
    const struct { int w, d; } formati[] = {{10, 4}, {9, 4}, {8, 1}, {8, 3}};
    for (int i = 0; i < 20000; ++i) {
        const auto [w, d] = formati[i % 4];
        std::vector<double> valori;
        std::string riga;
        for (int k = 0; k < 5; ++k) {
            valori.push_back(mantissa(caso) * std::pow(10.0, std::floor(esponente(caso))));
            riga += platform::campo(valori.back(), w, d);
        }
        std::istringstream in(riga);
        std::size_t k = 0;
        for (std::string parola; in >> parola; ++k) {
            ASSERT_LT(k, valori.size()) << riga;
            double letto = 0;
            ASSERT_TRUE(platform::prova_numero(parola, letto)) << riga;
            const auto punto = parola.find('.');
            const int decimali =
                punto == std::string::npos ? 0 : static_cast<int>(parola.size() - punto - 1);
            ASSERT_LE(std::fabs(letto - valori[k]), 0.5 * std::pow(10.0, -decimali) * (1 + 1e-9))
                << riga;
        }
        ASSERT_EQ(k, valori.size()) << riga;
    }
}

// The cell text of a coefficient: the shortest that reads back as the same double.
TEST(NumeroEsatto, ShortestTextThatReadsBack)
{
    const struct { double v; const char* atteso; } casi[] = {
        {0.1, "0.1"},
        {-186788.8833, "-186788.8833"},
        {3.45678e-6, "3.45678E-06"},
        {1e-5, "1E-05"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1E+21"},
        {5e-324, "5E-324"},
        {-648803.6950478607, "-648803.6950478607"},
        {1e20, "1E+20"},
        {1.9024125388699959e20, "190241253886999600000"}, // a tie: the fixed text
        {123456789012345680.0, "123456789012345680"},
        {1e15, "1E+15"},
        {120000.0, "120000"},
        {0.0001, "1E-04"},
        {0.00012, "0.00012"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::numero_esatto(c.v), c.atteso);

    std::mt19937_64 caso(5);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bit = caso();
        double v = 0;
        std::memcpy(&v, &bit, sizeof v);
        if (!std::isfinite(v))
            continue;
        const std::string s = platform::numero_esatto(v);
        double letto = 0;
        ASSERT_TRUE(platform::prova_numero(s, letto)) << s;
        ASSERT_EQ(letto, v) << s;
        std::string cifre;
        for (const char c : s.substr(0, s.find('E')))
            if (c >= '0' && c <= '9')
                cifre += c;
        cifre.erase(0, cifre.find_first_not_of('0'));
        cifre.erase(cifre.find_last_not_of('0') + 1);
        ASSERT_LE(cifre.size(), 17u) << s;
    }
}

// The exact text as typed: fixed while it is short or no longer than the scientific one;
// it reads back as the same value, and so does reale_fedele_fisso's.
TEST(NumeroEsattoFisso, FixedWhileShort)
{
    const struct { double v; const char* esatto; const char* fedele; } casi[] = {
        {0.0005, "0.0005", "0.0005"},
        {0.0125, "0.0125", "0.0125"},
        {-0.0005, "-0.0005", "-0.0005"},
        {1e-5, "0.00001", "0.00001"},
        {1e-6, "0.000001", "0.000001"},
        {1e-7, "1E-07", " 1E-07"},
        {-1e-6, "-1E-06", "-1E-06"},
        {0.0004841075794621027, "0.0004841075794621027", "0.0004841075794621027"},
        {1e6, "1000000", "1000000.000"},
        {1e8, "1E+08", "100000000.000"},
        {10, "10", "10.000"},
        {0, "0", " 0.000"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(platform::numero_esatto_fisso(c.v), c.esatto) << std::setprecision(17) << c.v;
        EXPECT_EQ(platform::reale_fedele_fisso(c.v, 6, 3), c.fedele) << std::setprecision(17) << c.v;
        double letto = 0;
        ASSERT_TRUE(platform::prova_numero(platform::numero_esatto_fisso(c.v), letto));
        EXPECT_EQ(letto, c.v);
    }
}

// A text written to be read again: the given decimals where they read back as the value,
// else the shortest text that does (fixed or scientific); every value of a data-set file (11 decimals) comes back.
TEST(RealeFedele, ReadsBackAsTheSameValue)
{
    const struct { double v; const char* atteso; } casi[] = {
        {2.5, "     2.50000"},
        {123456.789, "123456.78900"},
        {-0.0, "     0.00000"},
        {0.000012, "     1.2E-05"},
        {0.000123, "    0.000123"},
        {1.2e-6, "     1.2E-06"},
        {-1.23456789012, "-1.23456789012"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-300, "      1E-300"},
        {nan_, "         NAN"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::reale_fedele(c.v, 12, 5), c.atteso) << std::setprecision(17) << c.v;

    std::mt19937_64 caso(11);
    std::uniform_int_distribution<long long> cifre(-99999999999999, 99999999999999);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        ASSERT_TRUE(platform::prova_numero(platform::reale(cifre(caso) * 1e-11, 18, 11), v));
        const std::string s = platform::reale_fedele(v, 12, 5);
        double letto = 0;
        ASSERT_TRUE(platform::prova_numero(s, letto)) << s;
        ASSERT_EQ(letto, v) << s;
        ASSERT_EQ(platform::reale(letto, 18, 11), platform::reale(v, 18, 11)) << s;
    }
}

TEST(Intero, RightAlignedWithBlanks)
{
    const struct { long long v; int w; const char* atteso; } casi[] = {
        {3, 1, "3"}, {5, 2, " 5"}, {200, 2, "200"}, {-7, 3, " -7"}, {0, 0, "0"}, {12, 4, "  12"},
        {LLONG_MIN, 0, "-9223372036854775808"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::intero(c.v, c.w), c.atteso) << c.v << ":" << c.w;
}

TEST(Val, ValidRealsAreTheCorrectlyRoundedDouble)
{
    const struct { const char* testo; double atteso; } casi[] = {
        {"1.5", 1.5}, {" 7", 7}, {"   -3", -3}, {"+2.5", 2.5}, {"1e3", 1000}, {"1E-2", 0.01},
        {"2.5e+1", 25}, {".5", 0.5}, {"5.", 5}, {"0.1", 0.1}, {"007", 7},
        {"0.30000000000000004", 0.30000000000000004},
        {"9007199254740993", 9007199254740992.0},   // a tie: to even
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1e-400", 0}, {"1.7976931348623157e308", 1.7976931348623157e308},
        {"     0.00000000000", 0}, {"   123.45678901234", 123.45678901234},
    };
    for (const auto& c : casi) {
        double v = -99;
        int codice = -1;
        platform::Val(c.testo, v, codice);
        EXPECT_EQ(codice, 0) << c.testo;
        EXPECT_EQ(v, c.atteso) << c.testo;
    }
}

TEST(Val, FailureGivesPositionAndTheDigitsAsAWholeNumber)
{
    const struct { const char* testo; double valore; int codice; } casi[] = {
        {"", 0, 1},
        {"12,5", 12, 3},
        {"1.5 ", 15, 4},       // a trailing blank does not fit
        {"-3x", 3, 3},         // no sign
        {"1e", 1, 3},          // exponent without digits: one past the end
        {"1e+", 1, 4},
        {"1.5e", 15, 5},
        {"1.5e3x", 15, 6},     // exponent digits are not part of the value
        {"x", 0, 1},           // the data-set file's filler lines
        {"   ", 0, 4},
        {"-", 0, 2},
        {".", 0, 2},
        {"7 ", 7, 2},
        {" 1 2", 1, 3},
        {"\t7", 0, 1},         // only blanks are skipped
        {"1.2.3", 12, 4},
        {"--1", 0, 2},
        {"0,000012", 0, 2},
        {"1e400", 1, 1},       // beyond a double: fails at the number
        {"  -1e400", 1, 3},
    };
    for (const auto& c : casi) {
        double v = -99;
        int codice = -1;
        platform::Val(c.testo, v, codice);
        EXPECT_EQ(codice, c.codice) << '"' << c.testo << '"';
        EXPECT_EQ(v, c.valore) << '"' << c.testo << '"';
    }
}

TEST(Val, Integers)
{
    const struct { const char* testo; int valore; int codice; } casi[] = {
        {"42", 42, 0}, {" -7", -7, 0}, {"+3", 3, 0}, {" 5", 5, 0},
        {"2147483647", INT_MAX, 0}, {"-2147483648", INT_MIN, 0},
        {"12.5", 12, 3}, {"", 0, 1}, {"-3x", 3, 3}, {" 5 ", 5, 3}, {"1e3", 1, 2},
        {"2147483648", 214748364, 10},   // fails at the digit that leaves the range
        {"-2147483649", 214748364, 11},
    };
    for (const auto& c : casi) {
        int v = -99;
        int codice = -1;
        platform::Val(c.testo, v, codice);
        EXPECT_EQ(codice, c.codice) << '"' << c.testo << '"';
        EXPECT_EQ(v, c.valore) << '"' << c.testo << '"';
    }
}

TEST(ProvaNumero, LeavesTheValueOnFailure)
{
    const struct { const char* testo; bool ok; double atteso; } casi[] = {
        {"12.5", true, 12.5}, {" -4", true, -4}, {"12.5 ", false, 99}, {"12,5", false, 99},
        {"", false, 99}, {"abc", false, 99}, {"1e400", false, 99},
    };
    for (const auto& c : casi) {
        double v = 99;
        EXPECT_EQ(platform::prova_numero(c.testo, v), c.ok) << c.testo;
        EXPECT_EQ(v, c.atteso) << c.testo;
    }
}

TEST(NumeroDigitato, CommaOrPointAndSurroundingBlanks)
{
    const struct { const char* testo; bool ok; double atteso; } casi[] = {
        {"12,5", true, 12.5}, {" 1.5 ", true, 1.5}, {"-0,25", true, -0.25}, {"\t3\t", true, 3},
        {"1e3", true, 1000}, {",5", true, 0.5},
        {"", false, 99}, {"   ", false, 99}, {"1,000.5", false, 99}, {"abc", false, 99},
        {"1 2", false, 99}, {"12,5x", false, 99},
    };
    for (const auto& c : casi) {
        double v = 99;
        EXPECT_EQ(platform::numero_digitato(c.testo, v), c.ok) << '"' << c.testo << '"';
        EXPECT_EQ(v, c.atteso) << '"' << c.testo << '"';
    }
}

TEST(Frazione, ExactProductOfTheWrittenDecimal)
{
    const struct { int totale; double f; int atteso; } casi[] = {
        {720, 0.7, 504},      // 503.99999999999994 in double
        {1440, 0.35, 504},
        {1024, 0.975, 998},
        {768, 0.825, 633},    // 633.5999999999999 in double
        {819, 0.8, 655}, {655, 0.8, 524}, {524, 0.8, 419},
        {4, 1.2, 4}, {5, 1.2, 6},
        {1366, 0.05, 68}, {1080, 0.055, 59}, {1920, 1.0, 1920}, {0, 0.5, 0},
        {1000, 1e-5, 0}, {100000, 1e-5, 1},
        {768, 0.1 + 0.2, 230},                 // 0.30000000000000004
        {-720, 0.7, -504}, {720, -0.7, -504},  // toward zero
        {3, 1e22, INT_MAX}, {-3, 1e22, INT_MIN}, {7, 1e-300, 0},
        {INT_MAX, 0.5, 1073741823},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::frazione(c.totale, c.f), c.atteso) << c.totale << " x " << c.f;
}

TEST(Frazione, NotANumberIsRefused)
{
    EXPECT_THROW(platform::frazione(720, nan_), platform::ErroreInterno);
    EXPECT_THROW(platform::frazione(720, inf_), platform::ErroreInterno);
}
