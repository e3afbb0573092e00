/*
 * Hands the command line to fittaro_prg::avvio_fittaro and returns its result.
 */
#include "fittaro/fittaro_prg.h"

int main(int argc, char** argv) {
    return fittaro_prg::avvio_fittaro(argc, argv);
}
