#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Numbers as the runtime writes and reads them in text: "." as the decimal point
// whatever the locale, no thousands separators.
namespace platform {

// A real rounded to d decimals (on the double's exact decimal value, an exact tie away
// from zero: 0.125 gives 0.13), fixed notation, right-aligned in w characters; the field grows
// when the number needs more room. From a magnitude of 1E36 on the number is written
// in scientific form with 10 decimals, "1.0000000000E+36", whatever d is. A result that
// rounds to zero carries no minus sign; NaN and infinities give "NAN", "INF", "-INF".
std::string reale(double v, int w, int d);

// A coefficient for a person to read and copy, with 12 significant digits: 0, and any v
// whose reale(v, w, d) shows at least 12 significant digits (its digits from the first
// non-zero one, the point not counted) in at most w - 1 characters, are written as reale
// writes them; any other v in scientific form, a mantissa with 11 decimals rounded on the
// exact value with an exact tie away from zero, "E", the exponent's sign and at least two
// digits, right-aligned in w characters and wider where it needs more:
// coefficiente(3.45678e-6, 20, 12) is "   3.45678000000E-06", coefficiente(-1593.0273,
// 16, 12) is "-1.59302730000E+03". A mantissa that rounds up to 10 carries into the
// exponent. NaN and infinities give what reale gives.
std::string coefficiente(double v, int w, int d);

// A number in a table row, where fields follow each other: reale(v, w, d) when it leaves
// a blank in front within w, else with the first of d - 1, d - 2, ..., 0 decimals that
// does; still too wide at 0 decimals, it is written whole after one blank (wider than w).
std::string campo(double v, int w, int d);

// True when a and b agree to 12 significant digits, as many as a coefficient is printed
// with: a table then shows their difference, and an error made of it, as 0, not the
// rounding of the arithmetic in scientific form.
bool uguali_in_tabella(double a, double b);

// A value as the program writes it where it is read again: reale(v, w, d) when that text
// reads back as v, else the shortest text that does (numero_esatto), right-aligned in w
// and wider where it needs more: reale_fedele(0.000123, 12, 5) is "    0.000123".
// NaN and infinities give what reale gives.
std::string reale_fedele(double v, int w, int d);

// The shortest text that reads back as the same double (at most 17 significant digits),
// "E" before an exponent: 0.1 is "0.1", 1e-5 is "1E-05".
std::string numero_esatto(double v);

// numero_esatto, in fixed form while that has at most corto_fisso characters or is no
// longer than the scientific one: 0.0005 is "0.0005", 0.0125 "0.0125", 1e-7 "1E-07".
inline constexpr std::size_t corto_fisso = 8;
std::string numero_esatto_fisso(double v);

// reale_fedele with numero_esatto_fisso for a value that reale does not write exactly:
// reale_fedele_fisso(0.0005, 6, 3) is "0.0005", reale_fedele_fisso(10, 6, 3) "10.000".
std::string reale_fedele_fisso(double v, int w, int d);

// An integer right-aligned with blanks in w characters (wider when needed).
std::string intero(long long v, int w);

// The runtime's Val for a real: leading blanks, an optional sign, digits, an optional
// "." with digits (at least one digit in all) and an optional exponent (e or E, an
// optional sign, digits); the text must end there. codice is 0 on success, else the
// 1-based position of the first character that does not fit (one past the end when the
// text ends too early). On failure v is the value of the mantissa digits read before that
// character, taken as a whole number, without the sign, the decimal point's scaling and
// the exponent (0 when there is none): "12,5" gives 12, "1.5 " gives 15. A valid number
// too large for a double fails at the position of its first character.
void Val(std::string_view testo, double& v, int& codice);

// The runtime's Val for an integer: leading blanks, an optional sign, digits, nothing
// after them; the same codice and the same value on failure as the real form. A number
// outside the range of int fails at the digit that takes it out.
void Val(std::string_view testo, int& v, int& codice);

// The checked form: true and v set when the whole text converts, else false and v unchanged.
bool prova_numero(std::string_view testo, double& v);

// A number typed by a person: surrounding blanks ignored, "," or "." as the decimal
// point; false (v unchanged) when it still does not convert.
bool numero_digitato(std::string_view testo, double& v);

// totale times f, truncated toward zero, where f counts as the shortest decimal that
// reads back as f (0.7 is seven tenths, not the double just below): 720 x 0.7 = 504.
// The product is exact; a result beyond the range of int is held at its bound, and a
// NaN or infinite f is an ErroreInterno.
int frazione(int totale, double f);

} // namespace platform
