// The polynomial sets of NIST's Statistical Reference Datasets against their certified
// coefficients: the digits the fit gets right, at least as many as numpy.polyfit gets.
#include "shared/matem2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One reference set: its degree, data, certified coefficients in rising powers (k-th against
// c[k+1]) and the pass mark.
struct Insieme {
    const char* nome;
    int grado;
    std::vector<double> x, y;
    std::vector<double> certificati;
    // The fewest correct digits of a coefficient that the fit must reach: numpy.polyfit's
    // for Norris (13.0), Pontius (12.1) and Wampler2 (12.9); for the others, above what a
    // conversion in doubles without refinement gave (Wampler1 9.3, Wampler3 9.8,
    // Wampler4 9.2, Wampler5 7.5).
    double cifre_minime;
};

// The fewest correct digits over the coefficients (the log relative error; 15 for an
// exact one).
double cifre_corrette(const Tvettore_sistema& c, const std::vector<double>& certificati) {
    // 15 is the cap, so an exact coefficient counts as 15 digits instead of log10(0).
    double minimo = 15;
    for (std::size_t k = 0; k < certificati.size(); ++k) {
        // A relative error of 1e-13, for example, counts as 13 digits; the worst coefficient
        // decides.
        const double errore =
            std::fabs(c[static_cast<int>(k) + 1] - certificati[k]) / std::fabs(certificati[k]);
        minimo = std::min(minimo, errore == 0 ? 15.0 : -std::log10(errore));
    }
    return minimo;
}

// The abscissae 0, 1, …, 20 (21 points) shared by the five Wampler sets.
std::vector<double> da_zero_a_venti() {
    std::vector<double> x;
    for (int i = 0; i <= 20; ++i)
        x.push_back(i);
    return x;
}

std::vector<Insieme> insiemi() {
    std::vector<Insieme> v;
    v.push_back({"Norris",
                 1,
                 {0.2, 337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6, 777.0, 558.2, 0.4,
                  0.6, 775.5, 666.9, 338.0, 447.5, 11.6,  556.0, 228.1, 995.8, 887.6, 120.2, 0.3,
                  0.3, 556.8, 339.1, 887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5},
                 {0.1, 338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1, 778.9, 559.2, 0.3,
                  0.1, 778.1, 668.8, 339.3, 448.9, 10.8,  557.7, 228.3, 998.0, 888.8, 119.6, 0.3,
                  0.6, 557.6, 339.3, 888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2},
                 {-0.262323073774029, 1.00211681802045},
                 13.0});
    // Built first with empty data, then filled by the loop below.
    Insieme pontius{"Pontius",
                    2,
                    {},
                    {},
                    {0.673565789473684e-03, 0.732059160401003e-06, -0.316081871345029e-14},
                    12.1};
    const double deflessione[40] = {
        .11019,  .21956,  .32949,  .43899,  .54803,  .65694,  .76562,  .87487,  .98292,  1.09146,
        1.20001, 1.30822, 1.41599, 1.52399, 1.63194, 1.73947, 1.84646, 1.95392, 2.06128, 2.16844,
        .11052,  .22018,  .32939,  .43886,  .54798,  .65739,  .76596,  .87474,  .98300,  1.09150,
        1.20004, 1.30818, 1.41613, 1.52408, 1.63159, 1.73965, 1.84696, 1.95445, 2.06177, 2.16829};
    for (int i = 0; i < 40; ++i) {
        // i % 20 + 1 repeats loads 150000 to 3e6 in steps of 150000, pairing each with two
        // deflections, one from each half of the table.
        pontius.x.push_back(150000.0 * (i % 20 + 1));
        pontius.y.push_back(deflessione[i]);
    }
    v.push_back(pontius);

    const std::vector<double> x = da_zero_a_venti();
    Insieme w1{"Wampler1", 5, x, {}, {1, 1, 1, 1, 1, 1}, 13.0};
    Insieme w2{"Wampler2", 5, x, {}, {1, 0.1, 0.01, 0.001, 1e-4, 1e-5}, 12.9};
    for (double t : x) {
        // Every term is an integer below 2^53 (20^5 = 3.2e6), so the sum is exact.
        w1.y.push_back(1 + t + t * t + t * t * t + t * t * t * t + t * t * t * t * t);
        // The set's decimals, exact in integers and rounded once.
        const double n = 100000 + 10000 * t + 1000 * t * t + 100 * t * t * t + 10 * t * t * t * t +
                         t * t * t * t * t;
        // n is at most 6.3e6 when t=20, so only the division rounds.
        w2.y.push_back(n / 100000);
    }
    v.push_back(w1);
    v.push_back(w2);
    v.push_back({"Wampler3",
                 5,
                 x,
                 {760.,    -2042.,  2111.,    -1684.,   3888.,    1858.,    11379.,
                  17560.,  39287.,  64382.,   113159.,  175108.,  273291.,  400186.,
                  581243., 811568., 1121004., 1506550., 2002767., 2611612., 3369180.},
                 {1, 1, 1, 1, 1, 1},
                 11.5});
    v.push_back({"Wampler4",
                 5,
                 x,
                 {75901,   -204794, 204863,  -204436, 253665,  -200894, 214131,
                  -185192, 221249,  -138370, 315911,  -27644,  455253,  197434,
                  783995,  608816,  1370781, 1303798, 2205519, 2408860, 3444321},
                 {1, 1, 1, 1, 1, 1},
                 9.5});
    v.push_back({"Wampler5",
                 5,
                 x,
                 {7590001,   -20479994, 20480063,  -20479636, 25231365,  -20476094, 20489331,
                  -20460392, 18417449,  -20413570, 20591111,  -20302844, 18651453,  -20077766,
                  21059195,  -19666384, 26348481,  -18971402, 22480719,  -17866340, 10958421},
                 {1, 1, 1, 1, 1, 1},
                 7.6});
    return v;
}

} // namespace

// Each set is fitted at its own degree; the weakest coefficient must reach the set's mark.
TEST(InsiemiNist, CifreDeiCoefficientiCertificati) {
    for (const Insieme& s : insiemi()) {
        SCOPED_TRACE(s.nome);
        const int n = static_cast<int>(s.x.size());
        Tvettore_dati x, y;
        // Copies the data into the 1-based vectors that the fit reads.
        for (int i = 1; i <= n; ++i) {
            x[i] = s.x[static_cast<std::size_t>(i - 1)];
            y[i] = s.y[static_cast<std::size_t>(i - 1)];
        }
        Tvettore_sistema c;
        matem2::regressione_polinomio(x, y, s.grado, n, c);
        const double cifre = cifre_corrette(c, s.certificati);
        // Prints the digits reached, even when the check passes, so the margin over the mark stays
        // visible.
        std::printf("%s: %.1f cifre\n", s.nome, cifre);
        EXPECT_GE(cifre, s.cifre_minime);
    }
}
