#include "tests/support/minimi_quadrati_esatti.h"

#include <algorithm>
#include <cmath>

namespace supporto {

Vettore minimi_quadrati_esatti(std::vector<Vettore> a, Vettore b, const std::vector<bool>& esclusa)
{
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
        v[k] += a[k][ck] > 0 ? norma : -norma;
        Reale vv = 0;
        for (std::size_t i = k; i < m; ++i)
            vv += v[i] * v[i];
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
    for (std::size_t k = p; k-- > 0;) {
        Reale s = b[k];
        for (std::size_t j = k + 1; j < p; ++j)
            s -= a[k][colonne[j]] * c[colonne[j]];
        c[colonne[k]] = s / a[k][colonne[k]];
    }
    return c;
}

Reale combinazione(const Vettore& c, const Vettore& riga)
{
    Reale s = 0;
    for (std::size_t j = 0; j < c.size(); ++j)
        s += c[j] * riga[j];
    return s;
}

AsseEsatto asse_esatto(const std::vector<double>& x)
{
    Reale lo = x[0], hi = x[0];
    for (double v : x) {
        lo = std::min<Reale>(lo, v);
        hi = std::max<Reale>(hi, v);
    }
    return {(lo + hi) / 2, hi == lo ? 1 : (hi - lo) / 2};
}

} // namespace supporto
