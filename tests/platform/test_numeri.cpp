#include "platform/numeri.h"

#include "platform/errori.h"

#include <gtest/gtest.h>

#include <climits>
#include <iomanip>
#include <cstdio>
#include <random>
#include <string>
#include <cmath>
#include <limits>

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

// The coefficient rule at its edges, for the Parts' formats 16:12, 20:12, 18:11 and 16:11:
// 0 and |v| >= 10^(6 - d) stay fixed, anything smaller is scientific with
// min(w - 7, 11) decimals. 10^-6 and 10^-5 are no doubles: the double written 1e-6 lies
// just below 10^-6 and goes scientific, the double written 1e-5 just above 10^-5 and
// stays fixed; the next double on the other side of each goes the other way.
TEST(Coefficiente, TheRuleAtItsEdges)
{
    const double sopra_1e6 = std::nextafter(1e-6, 1.0);  // 1.00000000000000017e-6
    const double sotto_1e5 = std::nextafter(1e-5, 0.0);  // 9.99999999999999912e-6
    const struct { double v; int w, d; const char* atteso; } casi[] = {
        // zero: the fixed form, never a sign
        {0.0, 20, 12, "      0.000000000000"},
        {-0.0, 16, 12, "  0.000000000000"},
        {0.0, 16, 11, "   0.00000000000"},
        // at 10^(6 - d): fixed from it on, with 7 significant digits
        {sopra_1e6, 16, 12, "  0.000001000000"},
        {-sopra_1e6, 20, 12, "     -0.000001000000"},
        {1e-5, 16, 11, "   0.00001000000"},
        {-1e-5, 18, 11, "    -0.00001000000"},
        {1.2345678e-6, 16, 12, "  0.000001234568"},
        // just below it: scientific; the mantissa 9.99.. rounds up and carries
        {1e-6, 16, 12, " 1.000000000E-06"},
        {-1e-6, 20, 12, "  -1.00000000000E-06"},
        {sotto_1e5, 16, 11, " 1.000000000E-05"},
        {sotto_1e5, 18, 11, " 1.00000000000E-05"},
        {9.999999999996e-7, 20, 12, "   1.00000000000E-06"}, // 9.99999999999|5999..
        {9.99999999999e-7, 16, 12, " 1.000000000E-06"},
        {9.9999999994e-7, 16, 12, " 9.999999999E-07"},
        {9.99999999994e-6, 18, 11, " 9.99999999994E-06"},
        {9.9999999996e-10, 16, 11, " 1.000000000E-09"}, // the carry adds an exponent digit's worth
        // tiny and negative
        {1.23456789012e-14, 16, 12, " 1.234567890E-14"},
        {-1.23456789012e-14, 20, 12, "  -1.23456789012E-14"},
        {-1.23456789012e-14, 16, 11, "-1.234567890E-14"},
        {1.23456789012345e-9, 18, 11, " 1.23456789012E-09"},
        {-3.5e-7, 16, 12, "-3.500000000E-07"},
        {1.5e-100, 16, 12, "1.500000000E-100"}, // wider than w
        {5e-324, 16, 12, "4.940656458E-324"},
        {3.7e-8, 7, 12, "  4E-08"}, // no decimals left in 7 characters
        // ordinary and huge values: the fixed form as reale writes it
        {123.456, 16, 12, "123.456000000000"},
        {-2.5, 20, 12, "     -2.500000000000"},
        {12345678.5, 20, 12, "12345678.500000000000"},
        {1e36, 16, 11, "1.0000000000E+36"},
        {-2.5e40, 20, 12, "   -2.5000000000E+40"},
        {nan_, 16, 12, "             NAN"},
        {-inf_, 16, 11, "            -INF"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(platform::coefficiente(c.v, c.w, c.d), c.atteso)
            << std::setprecision(17) << c.v << ":" << c.w << ":" << c.d;
}

// Below 10^(6 - d) the text is printf's "%.*E" (the exact decimal rounded; an exact
// tie cannot occur there, as every such double has far more digits than the mantissa),
// and every text reads back, as Val and a sheet read it, within half a unit of its last
// digit; above, it is reale's.
TEST(Coefficiente, ScientificAsPrintfAndReadBack)
{
    std::mt19937_64 caso(14);
    std::uniform_real_distribution<double> esponente(-40, 4), mantissa(1, 10);
    const struct { int w, d; } formati[] = {{16, 12}, {20, 12}, {18, 11}, {16, 11}};
    for (int i = 0; i < 100000; ++i) {
        const double v =
            (i % 2 ? -1 : 1) * mantissa(caso) * std::pow(10.0, std::floor(esponente(caso)));
        const auto [w, d] = formati[i % 4];
        const std::string s = platform::coefficiente(v, w, d);
        ASSERT_GE(s.size(), static_cast<std::size_t>(w));
        if (std::fabs(v) >= std::pow(10.0, 6 - d) * (1 + 1e-15)) {
            ASSERT_EQ(s, platform::reale(v, w, d)) << v;
            continue;
        }
        if (std::fabs(v) < std::pow(10.0, 6 - d) * (1 - 1e-15)) {
            const int p = std::min(w - 7, 11);
            char atteso[64];
            std::snprintf(atteso, sizeof atteso, "%*.*E", w, p, v);
            ASSERT_EQ(s, atteso) << v;
            double letto = 0;
            ASSERT_TRUE(platform::prova_numero(s, letto)) << s;
            ASSERT_LE(std::fabs(letto - v), 0.5 * std::pow(10.0, -p) * std::fabs(v) * (1 + 1e-9)) << s;
        }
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
