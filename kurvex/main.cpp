/*
 * Hands the command line to avvio_kurvex and returns its exit code.
 */
#include "kurvex/kurvex_prg.h"

int main(int argc, char** argv) {
    return kurvex_prg::avvio_kurvex(argc, argv);
}
