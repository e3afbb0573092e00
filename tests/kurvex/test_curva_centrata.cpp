// The digitiser's polynomial curve on x far from 0 (pressures in hPa): the curve drawn and
// exported is the fit itself, evaluated in its centred form, against the least-squares
// answer computed here in long double; coefficients set by hand are taken as they stand.
#include "kurvex/grafici.h"

#include "kurvex/nucleo.h"
#include "tests/support/minimi_quadrati_esatti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Scattro;

TEST(CurvaCentrata, XLontaneDaZero) {
    std::vector<double> xs, ys;
    ascisse_xy.riempi(0);
    ordinate_xy.riempi(0);
    for (int k = 0; k < 150; ++k) {
        xs.push_back(1000 + 0.1 * k);
        ys.push_back(5 + std::sin(0.1 * k / 3));
        ascisse_xy[k + 1] = xs.back();
        ordinate_xy[k + 1] = ys.back();
    }
    numero_punti_xy = 150;
    grado_xy = 8;
    interpolazione_xy = interpolazione_pol;
    ASSERT_TRUE(interpola_piano(piano_xy, interpolazione_pol));
    grado_valutazione = 8;
    const supporto::PolinomioEsatto esatto = supporto::polinomio_esatto(xs, ys, 8);
    for (double x : {1000.0, 1000.05, 1009.2, 1014.9})
        EXPECT_NEAR(curva_polinomio(x), static_cast<double>(esatto(x)), 1e-9) << x;

    // Other coefficients than the fit's: the powers of x as they stand.
    coefficienti.fill(0);
    coefficienti[0] = 1;
    coefficienti[1] = 2;
    EXPECT_EQ(curva_polinomio(3), 7);
}
