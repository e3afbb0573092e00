#pragma once
// Reference least squares for the fits' tests, in long double: Householder reflections on
// rows given by the test, with the columns the test names as undetermined left out.
//
//   std::vector<Vettore> righe = ...;            // one row of basis values per point
//   Vettore d = supporto::minimi_quadrati_esatti(righe, z);
//   Reale valore = supporto::combinazione(d, righe_in_un_punto);
#include <vector>

namespace supporto {

using Reale = long double;
using Vettore = std::vector<Reale>;

// min |A·c - b|, A given by rows; a column whose entry of `esclusa` is true is not used
// and gets 0.
Vettore minimi_quadrati_esatti(std::vector<Vettore> a, Vettore b,
                               const std::vector<bool>& esclusa = {});

// Sum of c[j]·riga[j].
Reale combinazione(const Vettore& c, const Vettore& riga);

// Centre and half-width of a range of values, in long double.
struct AsseEsatto {
    Reale centro = 0, scala = 1;
    Reale riduci(Reale x) const { return (x - centro) / scala; }
};
AsseEsatto asse_esatto(const std::vector<double>& x);

} // namespace supporto
