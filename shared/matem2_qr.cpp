#include "shared/matem2_qr.h"

#include "platform/errori.h"

#include <Eigen/Core>
#include <Eigen/Householder>

#include <cmath>
#include <string>

namespace matem2 {

void risolvi_minimi_quadrati(Problema_minimi_quadrati& p, double c[], bool esclusa[])
{
    const int m = p.righe, n = p.colonne;
    if (m < 1 || m > max_righe_qr || n < 1 || n > max_colonne_qr)
        throw platform::ErroreInterno("minimi quadrati di " + std::to_string(m) + " x " +
                                      std::to_string(n));
    using Matrice = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    Matrice a(&p.a[0][0], m, n, Eigen::OuterStride<>(max_righe_qr));
    Eigen::Map<Eigen::VectorXd> b(p.b, m);

    // b scaled by a power of two below 1: exact, and no sum of the reflections overflows.
    const double b_massimo = b.cwiseAbs().maxCoeff();
    const int esponente_b =
        std::isfinite(b_massimo) && b_massimo > 0 ? std::ilogb(b_massimo) + 1 : 0;
    for (int i = 0; i < m; ++i)
        b(i) = std::ldexp(b(i), -esponente_b);

    double norme[max_colonne_qr];
    for (int j = 0; j < n; ++j)
        norme[j] = a.col(j).norm();
    int riga_del_pivot[max_colonne_qr] = {};
    double spazio[max_colonne_qr];
    int riga = 0;
    for (int j = 0; j < n; ++j) {
        // The reflections keep the column's norm; below the rows of the kept columns lies
        // its part orthogonal to them.
        // Once every row holds a kept column, nothing is left to tell another one apart.
        auto coda = a.col(j).tail(m - riga);
        esclusa[j] = riga == m ||
                     (std::isfinite(norme[j]) && coda.norm() <= tolleranza_rango * norme[j]);
        if (esclusa[j])
            continue;
        double tau = 0, beta = 0;
        coda.makeHouseholderInPlace(tau, beta);
        const auto essenziale = coda.tail(m - riga - 1);
        a.bottomRightCorner(m - riga, n - j - 1).applyHouseholderOnTheLeft(essenziale, tau, spazio);
        b.tail(m - riga).applyHouseholderOnTheLeft(essenziale, tau, spazio);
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
    for (int j = 0; j < n; ++j)
        c[j] = std::ldexp(c[j], esponente_b);
}

} // namespace matem2
