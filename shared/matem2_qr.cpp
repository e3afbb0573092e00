#include "shared/matem2_qr.h"

#include "platform/errors/errori.h"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <string>

namespace matem2 {

void risolvi_minimi_quadrati(const Problema_minimi_quadrati& p, double c[], bool esclusa[],
                             const Residui_estesi* residui, long double c_esteso[]) {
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
    int riga = 0;
    for (int j = 0; j < n; ++j) {
        // The reflections keep the column's norm; below the rows of the kept columns lies
        // its part orthogonal to them, of norm |beta| below. Once every row holds a kept
        // column, nothing is left to tell another one apart. A column left out is not
        // read again.
        if (riga == m) {
            esclusa[j] = true;
            continue;
        }
        // The reflection I - tau·w·wᵀ that maps the column's rows from riga down onto
        // (beta, 0, ...): w = (1, rest / (c0 - beta)), |beta| the norm of those rows.
        auto coda = a.col(j).tail(m - riga);
        const int resto = m - riga - 1;
        const double c0 = coda(0);
        const double quadrati = coda.tail(resto).squaredNorm();
        const double beta = quadrati > 0 ? -std::copysign(std::sqrt(c0 * c0 + quadrati), c0) : c0;
        esclusa[j] = std::isfinite(norme[j]) && beta * beta <= tolleranza2 * norme[j];
        if (esclusa[j])
            continue;
        double tau = 0;
        if (quadrati > 0) {
            tau = (beta - c0) / beta;
            coda.tail(resto) *= 1 / (c0 - beta);
        }
        // The reflection on each later column and on b.
        const auto essenziale = coda.tail(resto);
        for (int k = j + 1; k <= n; ++k) {
            auto colonna = a.col(k).tail(m - riga);
            const double s = tau * (colonna(0) + essenziale.dot(colonna.tail(resto)));
            colonna(0) -= s;
            colonna.tail(resto) -= s * essenziale;
        }
        a(riga, j) = beta;
        riga_del_pivot[j] = riga++;
    }
    // R·c = the rows of the pivots of v, for the kept columns.
    const auto sostituisci = [&](const auto& v, double x[]) {
        for (int j = n - 1; j >= 0; --j) {
            if (esclusa[j]) {
                x[j] = 0;
                continue;
            }
            const int r = riga_del_pivot[j];
            double s = v(r);
            for (int k = j + 1; k < n; ++k)
                if (!esclusa[k])
                    s = s - a(r, k) * x[k];
            x[j] = s / a(r, j);
        }
    };
    sostituisci(b, c);
    const double fattore_b = std::ldexp(1.0, esponente_b);
    for (int j = 0; j < n; ++j)
        c[j] = c[j] * fattore_b;
    if (!residui || !c_esteso)
        return;
    for (int j = 0; j < n; ++j)
        c_esteso[j] = c[j];

    // Refinement by the seminormal equations. Unlike a solve of the least squares for r
    // itself, Aᵀ·r does not carry the rounding of a large residual into the correction.
    using Vettore = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, max_righe_qr, 1>;
    Vettore r(m);
    residui->residui(c, r.data());
    const double r_massimo = r.cwiseAbs().maxCoeff();
    if (!(r_massimo > 0) || !std::isfinite(r_massimo))
        return;
    const int esponente_r = std::clamp(std::ilogb(r_massimo) + 1, -1000, 1000);
    r *= std::ldexp(1.0, -esponente_r);
    // Rᵀ·z = Aᵀ·r, row by row of the pivots, then R·δ = z.
    Vettore z = Vettore::Zero(m);
    for (int j = 0; j < n; ++j) {
        if (esclusa[j])
            continue;
        double s = Eigen::Map<const Eigen::VectorXd>(p.a[j], m).dot(r);
        for (int k = 0; k < j; ++k)
            if (!esclusa[k])
                s = s - a(riga_del_pivot[k], j) * z(riga_del_pivot[k]);
        z(riga_del_pivot[j]) = s / a(riga_del_pivot[j], j);
    }
    double delta[max_colonne_qr];
    sostituisci(z, delta);
    double c_massimo = 0, delta_massimo = 0;
    for (int j = 0; j < n; ++j) {
        delta[j] = std::ldexp(delta[j], esponente_r);
        c_massimo = std::max(c_massimo, std::fabs(c[j]));
        delta_massimo = std::max(delta_massimo, std::fabs(delta[j]));
    }
    if (!(delta_massimo <= 1e-8 * c_massimo))
        return;
    for (int j = 0; j < n; ++j) {
        c_esteso[j] = static_cast<long double>(c[j]) + delta[j];
        c[j] = static_cast<double>(c_esteso[j]);
    }
}

} // namespace matem2
