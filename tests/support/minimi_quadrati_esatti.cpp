/*
 * Solves least squares in long double by Householder reflections followed by back substitution,
 * skipping excluded columns. The polynomial and surface fits first scale their axes with
 * asse_esatto. They then build one basis row per point with their own riga and hand the rows to
 * the solver. Evaluation with operator() rebuilds the row with the same axes and combines it with
 * the coefficients in d.
 */
#include "tests/support/minimi_quadrati_esatti.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace supporto {

Vettore minimi_quadrati_esatti(std::vector<Vettore> a, Vettore b,
                               const std::vector<bool>& esclusa) {
    // The column count comes from the first row, so at least one row is needed.
    const std::size_t m = a.size(), n = a[0].size();
    std::vector<std::size_t> colonne;
    for (std::size_t j = 0; j < n; ++j)
        if (esclusa.empty() || !esclusa[j])
            colonne.push_back(j);
    const std::size_t p = colonne.size();
    // The columns in use, reflected one after the other onto the diagonal.
    for (std::size_t k = 0; k < p; ++k) {
        const std::size_t ck = colonne[k];
        Reale norma = 0;
        for (std::size_t i = k; i < m; ++i)
            norma += a[i][ck] * a[i][ck];
        norma = std::sqrt(norma);
        Vettore v(m, 0);
        for (std::size_t i = k; i < m; ++i)
            v[i] = a[i][ck];
        // The sign follows the diagonal entry so nothing cancels: column (3, 4) gives norma 5, v =
        // (8, 4) and vv = 80. Reflecting (3, 4) then gives s = 2·40/80 = 1 and the result (−5, 0).
        v[k] += a[k][ck] > 0 ? norma : -norma;
        Reale vv = 0;
        for (std::size_t i = k; i < m; ++i)
            vv += v[i] * v[i];
        // Applies I − 2·v·vᵀ/vv to rows k..m−1 of any column, reached through the accessor. The
        // remaining used columns and b get the same reflection, so the least-squares problem is
        // unchanged.
        const auto rifletti = [&](auto&& elemento) {
            Reale s = 0;
            for (std::size_t i = k; i < m; ++i)
                s += v[i] * elemento(i);
            s = 2 * s / vv;
            for (std::size_t i = k; i < m; ++i)
                elemento(i) -= s * v[i];
        };
        for (std::size_t j = k; j < p; ++j)
            rifletti([&](std::size_t i) -> Reale& { return a[i][colonne[j]]; });
        rifletti([&](std::size_t i) -> Reale& { return b[i]; });
    }
    Vettore c(n, 0);
    // Back substitution over the p×p upper triangle. The coefficients land at their original
    // column index, and excluded ones stay 0. Rows p..m−1 of b hold only the residual and are not
    // used.
    for (std::size_t k = p; k-- > 0;) {
        Reale s = b[k];
        for (std::size_t j = k + 1; j < p; ++j)
            s -= a[k][colonne[j]] * c[colonne[j]];
        c[colonne[k]] = s / a[k][colonne[k]];
    }
    return c;
}

Reale combinazione(const Vettore& c, const Vettore& riga) {
    Reale s = 0;
    for (std::size_t j = 0; j < c.size(); ++j)
        s += c[j] * riga[j];
    return s;
}

AsseEsatto asse_esatto(const std::vector<double>& x) {
    Reale lo = x[0], hi = x[0];
    for (double v : x) {
        lo = std::min<Reale>(lo, v);
        hi = std::max<Reale>(hi, v);
    }
    // Maps the range onto −1..1: x = {2, 6} gives centre 4 and half-width 2. Equal values get
    // scale 1 so riduci never divides by zero.
    return {(lo + hi) / 2, hi == lo ? 1 : (hi - lo) / 2};
}

// Terms are ordered by total degree: the first 6 reach degree 2 and the first 10 reach degree 3.
// Taking a prefix of 6, 10 or 15 terms therefore gives degree 2, 3 or 4.
const int potenze_termini[15][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}, {1, 1}, {3, 0}, {0, 3},
                                    {1, 2}, {2, 1}, {4, 0}, {0, 4}, {1, 3}, {2, 2}, {3, 1}};

// Repeated multiplication; k = 0 gives 1, even for x = 0.
Reale potenza_esatta(Reale x, int k) {
    Reale r = 1;
    for (int i = 0; i < k; ++i)
        r *= x;
    return r;
}

Vettore PolinomioEsatto::riga(Reale x) const {
    Vettore r;
    for (int k = 0; k <= grado; ++k)
        r.push_back(potenza_esatta(asse.riduci(x), k));
    return r;
}

PolinomioEsatto polinomio_esatto(const std::vector<double>& x, const std::vector<double>& y,
                                 int grado) {
    PolinomioEsatto p;
    p.asse = asse_esatto(x);
    p.grado = grado;
    std::vector<Vettore> righe;
    for (double v : x)
        righe.push_back(p.riga(v));
    p.d = minimi_quadrati_esatti(righe, Vettore(y.begin(), y.end()));
    return p;
}

Vettore SuperficieEsatta::riga(Reale x, Reale y) const {
    Vettore r;
    for (int k = 0; k < termini; ++k)
        r.push_back(potenza_esatta(ax.riduci(x), potenze_termini[k][0]) *
                    potenza_esatta(ay.riduci(y), potenze_termini[k][1]));
    return r;
}

SuperficieEsatta superficie_esatta(const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<double>& z, int grado) {
    SuperficieEsatta s;
    s.ax = asse_esatto(x);
    s.ay = asse_esatto(y);
    // Degree 2 gives 6 terms, degree 3 gives 10, and any other value gives 15.
    s.termini = grado == 2 ? 6 : grado == 3 ? 10 : 15;
    const int nx = static_cast<int>(std::set<double>(x.begin(), x.end()).size());
    const int ny = static_cast<int>(std::set<double>(y.begin(), y.end()).size());
    // On a table with 3 distinct x and 2 distinct y, degree 2 leaves out only y² ({0, 2}), since b
    // = 2 is not below 2.
    for (int k = 0; k < s.termini; ++k)
        s.indeterminato.push_back(potenze_termini[k][0] >= nx || potenze_termini[k][1] >= ny);
    std::vector<Vettore> righe;
    for (std::size_t i = 0; i < x.size(); ++i)
        righe.push_back(s.riga(x[i], y[i]));
    s.d = minimi_quadrati_esatti(righe, Vettore(z.begin(), z.end()), s.indeterminato);
    return s;
}

} // namespace supporto
