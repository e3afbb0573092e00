#include "shared/WGEN.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Same bits (so infinities and signed zeros count), or both NaN of any sign.
bool identici(double a, double b)
{
    // Checked before the bit comparison, because NaNs with a different sign or payload would
    // differ under memcmp yet must count as equal here.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // memcmp rather than == so that 0.0 and -0.0 differ, which lets the tables below pin down the
    // sign of zero results.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Builds multi-byte UTF-8 text, such as 200 copies of a two-byte accented letter, so the cut can
// be checked in characters rather than bytes.
std::string ripeti(const std::string& pezzo, int volte)
{
    std::string s;
    for (int i = 0; i < volte; ++i)
        s += pezzo;
    return s;
}

const double infinito = std::numeric_limits<double>::infinity();
const double non_numero = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Runs first in this program: nothing has touched the module yet.
TEST(StatoGrafico, TuttoAZeroAllAvvio)
{
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_schermo);
    EXPECT_EQ(WGEN::larghezza_grafico, 0);
    EXPECT_EQ(WGEN::altezza_grafico, 0);
    EXPECT_EQ(WGEN::carta_hpgl, 0);
    EXPECT_EQ(WGEN::errore_file, 0);
    EXPECT_EQ(WGEN::altezza_testo_dxf, 0.0);
    EXPECT_EQ(WGEN::numero_testi, 0);
}

TEST(Testi, AzzeraRiempieDiBlanchi)
{
    // Writes a line first so the clear has something to undo: both the count and the slot must be
    // reset.
    WGEN::aggiungi_testo("riga vecchia");
    WGEN::azzera_testi();
    EXPECT_EQ(WGEN::numero_testi, 0);
    // Slots run from 1 to max_testi inclusive, and a cleared slot holds 130 blanks rather than an
    // empty string.
    for (int k = 1; k <= WGEN::max_testi; ++k)
        ASSERT_EQ(WGEN::testi[k], std::string(130, ' ')) << "riga " << k;
}

TEST(Testi, TaglioA130Caratteri)
{
    // 129 ASCII letters put the next character at position 130, so a multi-byte character there
    // (two bytes for è, four in the next case) must be kept whole and everything after it dropped.
    const std::string a129 = std::string(129, 'a');
    const struct {
        const char* caso;
        std::string testo, atteso;
    } casi[] = {
        {"vuoto", "", ""},
        {"corto", "tipo di equazione:", "tipo di equazione:"},
        {"esatto", std::string(130, 'x'), std::string(130, 'x')},
        {"lungo", std::string(200, 'x'), std::string(130, 'x')},
        {"accenti contati come caratteri", ripeti("è", 200), ripeti("è", 130)},
        {"accento a cavallo del taglio", a129 + "èxyz", a129 + "è"},
        {"quattro byte", a129 + "\xF0\x9F\x98\x80" + "z", a129 + "\xF0\x9F\x98\x80"},
        {"130 accenti restano", ripeti("à", 130), ripeti("à", 130)},
    };
    for (const auto& c : casi) {
        WGEN::azzera_testi();
        WGEN::aggiungi_testo(c.testo);
        EXPECT_EQ(WGEN::numero_testi, 1) << c.caso;
        EXPECT_EQ(WGEN::testi[1], c.atteso) << c.caso;
        // Slot 2 still blank shows that one call writes only one slot.
        EXPECT_EQ(WGEN::testi[2], std::string(130, ' ')) << c.caso;
    }
}

TEST(Testi, AnelloDopo200Righe)
{
    WGEN::azzera_testi();
    for (int k = 1; k <= 200; ++k)
        WGEN::aggiungi_testo("riga " + std::to_string(k));
    EXPECT_EQ(WGEN::numero_testi, 200);
    EXPECT_EQ(WGEN::testi[1], "riga 1");
    EXPECT_EQ(WGEN::testi[200], "riga 200");

    WGEN::aggiungi_testo("riga 201");
    EXPECT_EQ(WGEN::numero_testi, 1);
    EXPECT_EQ(WGEN::testi[1], "riga 201");
    EXPECT_EQ(WGEN::testi[2], "riga 2");

    WGEN::aggiungi_testo("riga 202");
    EXPECT_EQ(WGEN::numero_testi, 2);
    EXPECT_EQ(WGEN::testi[2], "riga 202");
    EXPECT_EQ(WGEN::testi[200], "riga 200");
}

TEST(Potenza, CasiSpeciali)
{
    // Positive bases are expected to equal exp(e * log b) bit for bit. A zero base gives 1 for
    // exponent 0 and 0 otherwise, even for -2. A negative base gives NaN even for the whole
    // exponent 3. A zero exponent gives 1 for any base, NaN included.
    const struct {
        double base, esponente, atteso;
    } casi[] = {
        {0, 0, 1},          {0, 3, 0},    {0, -2, 0},     {-2, 0, 1},
        {5, 0, 1},          {1, 7.5, 1},  {-2, 3, non_numero},   {-8, 1.0 / 3, non_numero},
        {-0.0, 2, 0},       {non_numero, 0, 1},  {-infinito, 2, non_numero}, {4, 0.5, std::exp(0.5 * std::log(4.0))},
        {10, 2, std::exp(2 * std::log(10.0))},
    };
    for (const auto& c : casi)
        EXPECT_TRUE(identici(WGEN::potenza(c.base, c.esponente), c.atteso))
            << c.base << " ^ " << c.esponente << " = " << WGEN::potenza(c.base, c.esponente);
    // The exp-log route need not give exactly 100, so plain values are checked within a tolerance.
    EXPECT_NEAR(WGEN::potenza(10, 2), 100, 1e-12);
    EXPECT_NEAR(WGEN::potenza(2, -1), 0.5, 1e-15);
}

TEST(PotenzaIntera, MoltiplicazioniRipetute)
{
    const double x = 1.1;
    // Takes the exponent first and the base second. Expected values repeat the multiplications in
    // the same left-to-right order, so 1.1^5 matches bit for bit. Negative exponents take the
    // reciprocal of the product, so a zero base gives an infinity signed like the product. 2^1100
    // overflows to infinity and 2^-1100 gives 0.
    const struct {
        int n;
        double x, atteso;
    } casi[] = {
        {0, 0, 1},
        {0, non_numero, 1},
        {3, -2, -8},
        {-2, 4, 0.0625},
        {1, -0.0, -0.0},
        {2, -3, 9},
        {5, x, ((((x * x) * x) * x) * x)},
        {-3, x, 1 / ((x * x) * x)},
        {-1, 0, infinito},
        {-3, -0.0, -infinito},
        {-2, -0.0, infinito},
        {1100, 2, infinito},
        {-1100, 2, 0},
    };
    for (const auto& c : casi)
        EXPECT_TRUE(identici(WGEN::potenza_intera(c.n, c.x), c.atteso))
            << c.x << " ^ " << c.n << " = " << WGEN::potenza_intera(c.n, c.x);
}

TEST(Log10, ValoriEDominio)
{
    // Expected values are the natural-log ratio; zero of either sign gives -infinity and a
    // negative argument gives NaN.
    const struct {
        double x, atteso;
    } casi[] = {
        {1, 0},
        {0, -infinito},
        {-0.0, -infinito},
        {-1, non_numero},
        {infinito, infinito},
        {1000, std::log(1000.0) / std::log(10.0)},
        {2, std::log(2.0) / std::log(10.0)},
    };
    for (const auto& c : casi)
        EXPECT_TRUE(identici(WGEN::log10(c.x), c.atteso)) << "log10(" << c.x << ")";
    // The ratio need not land exactly on 3 or -5, hence the tolerances.
    EXPECT_NEAR(WGEN::log10(1000), 3, 1e-15);
    EXPECT_NEAR(WGEN::log10(1e-5), -5, 1e-14);
}
