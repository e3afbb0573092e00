/*
 * Sets the digitiser core's globals to fixed calibration limits for x and for the three planes
 * over it, so tests can predict every conversion from pixel to value.
 */
#include "tests/support/calibrazione_prova.h"

#include "kurvex/nucleo.h"

namespace supporto {

void calibra_tre_piani() {
    using namespace Scattro;
    pixel_minimo_x = 100, pixel_massimo_x = 600;
    // Rows fall as values rise: y's row 500 is 0 and row 100 is 100, so each row upward adds 0.25.
    pixel_minimo_y = 500, pixel_massimo_y = 100;
    pixel_minimo_z = 450, pixel_massimo_z = 250;
    pixel_minimo_w = 300, pixel_massimo_w = 150;
    valore_minimo_x = 0, valore_massimo_x = 10;
    valore_minimo_y = 0, valore_massimo_y = 100;
    valore_minimo_z = 0, valore_massimo_z = 50;
    valore_minimo_w = 0, valore_massimo_w = 10;
}

} // namespace supporto
