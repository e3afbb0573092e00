#include "shared/matem2_qr.h"

#include "platform/errori.h"

#include <Eigen/Core>
#include <Eigen/Householder>

#include <algorithm>
#include <cmath>
#include <string>

namespace matem2 {

void risolvi_minimi_quadrati(const Problema_minimi_quadrati& p, double c[], bool esclusa[])
{
    const int m = p.righe, n = p.colonne;
    if (m < 1 || m > max_righe_qr || n < 1 || n > max_colonne_qr)
        throw platform::ErroreInterno("minimi quadrati di " + std::to_string(m) + " x " +
                                      std::to_string(n));
    // The columns and b beside them, in a matrix of fixed largest size (no allocation).
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, max_righe_qr,
                  max_colonne_qr + 1>
        a(m, n + 1);
    for (int j = 0; j < n; ++j)
        a.col(j) = Eigen::Map<const Eigen::VectorXd>(p.a[j], m);
    auto b = a.col(n);
    b = Eigen::Map<const Eigen::VectorXd>(p.b, m);

    // b scaled by a power of two below 1, and back at the end: exact, and no sum of the
    // reflections overflows. The power is kept within the normal doubles.
    const double b_massimo = b.cwiseAbs().maxCoeff();
    const int esponente_b = std::isfinite(b_massimo) && b_massimo > 0
                                ? std::clamp(std::ilogb(b_massimo) + 1, -1000, 1000)
                                : 0;
    b *= std::ldexp(1.0, -esponente_b);

    // Squared norms: the rule compares squares, against the tolerance squared.
    double norme[max_colonne_qr];
    for (int j = 0; j < n; ++j)
        norme[j] = a.col(j).squaredNorm();
    constexpr double tolleranza2 = tolleranza_rango * tolleranza_rango;
    int riga_del_pivot[max_colonne_qr] = {};
    double spazio[max_colonne_qr + 1];
    int riga = 0;
    for (int j = 0; j < n; ++j) {
        // The reflections keep the column's norm; below the rows of the kept columns lies
        // its part orthogonal to them, whose norm the reflection that clears it returns
        // (|beta|). Once every row holds a kept column, nothing is left to tell another
        // one apart. A column left out is not read again.
        if (riga == m) {
            esclusa[j] = true;
            continue;
        }
        auto coda = a.col(j).tail(m - riga);
        double tau = 0, beta = 0;
        coda.makeHouseholderInPlace(tau, beta);
        esclusa[j] = std::isfinite(norme[j]) && beta * beta <= tolleranza2 * norme[j];
        if (esclusa[j])
            continue;
        const auto essenziale = coda.tail(m - riga - 1);
        a.bottomRightCorner(m - riga, n - j).applyHouseholderOnTheLeft(essenziale, tau, spazio);
        a(riga, j) = beta;
        riga_del_pivot[j] = riga++;
    }
    for (int j = n - 1; j >= 0; --j) {
        if (esclusa[j]) {
            c[j] = 0;
            continue;
        }
        const int r = riga_del_pivot[j];
        double s = b(r);
        for (int k = j + 1; k < n; ++k)
            if (!esclusa[k])
                s = s - a(r, k) * c[k];
        c[j] = s / a(r, j);
    }
    const double fattore_b = std::ldexp(1.0, esponente_b);
    for (int j = 0; j < n; ++j)
        c[j] = c[j] * fattore_b;
}

} // namespace matem2
