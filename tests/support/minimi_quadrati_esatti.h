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

// The least-squares polynomial of a degree through (x, y), in u of asse_esatto(x).
struct PolinomioEsatto {
    AsseEsatto asse;
    int grado = 0;
    Vettore d;
    Vettore riga(Reale x) const; // u^0 .. u^grado
    Reale operator()(Reale x) const { return combinazione(d, riga(x)); }
};
PolinomioEsatto polinomio_esatto(const std::vector<double>& x, const std::vector<double>& y,
                                 int grado);

// The least-squares surface of degree 2..4 (the fit's 15 terms in their order) on the
// points of a full table, x by y: the terms x^a·y^b with a below the number of distinct x
// and b below that of distinct y, which are the ones the table determines; the others
// are undetermined and 0.
struct SuperficieEsatta {
    AsseEsatto ax, ay;
    int termini = 0;
    std::vector<bool> indeterminato;
    Vettore d;
    Vettore riga(Reale x, Reale y) const;
    Reale operator()(Reale x, Reale y) const { return combinazione(d, riga(x, y)); }
};
SuperficieEsatta superficie_esatta(const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<double>& z, int grado);
// Powers of x and y of the 15 surface terms, in coefficient order.
extern const int potenze_termini[15][2];
Reale potenza_esatta(Reale x, int k);

} // namespace supporto
