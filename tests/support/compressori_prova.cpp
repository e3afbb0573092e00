#include "tests/support/compressori_prova.h"

#include "fittaro/compressori.h"
#include "fittaro/compressori_file.h"
#include "fittaro/lettore_excel.h"
#include "platform/griglia.h"
#include "tests/support/regressione.h"

#include <cstdio>

namespace supporto {

namespace {
std::string testo(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}
} // namespace

compressori::Tgriglia_input2& azzera_compressori() {
    azzera_regressione();
    compressori::coeff_calcolo.riempi(0);
    compressori::coeff_frigorifera.riempi(0);
    compressori::coeff_assorbita.riempi(0);
    compressori::file_compressore.clear();
    lettore_excel::punti_compressore = 0;
    return compressori::crea_griglia_input2();
}

TestiTabella testi_tabella(const platform::TStringGrid& g) {
    TestiTabella t(10, std::vector<std::string>(6));
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 6; ++c)
            t[r][c] = g.Cells(c, r);
    return t;
}

void scrivi_tabella(platform::TStringGrid& g, const std::vector<double>& condensatore,
                    const std::vector<double>& evaporatore,
                    const std::vector<std::vector<double>>& valori) {
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 6; ++c)
            if (r != 0 || c != 0)
                g.Cells(c, r, "");
    for (std::size_t c = 0; c < condensatore.size(); ++c)
        g.Cells(static_cast<int>(c) + 1, 0, testo(condensatore[c]));
    for (std::size_t r = 0; r < evaporatore.size(); ++r)
        g.Cells(0, static_cast<int>(r) + 1, testo(evaporatore[r]));
    for (std::size_t r = 0; r < valori.size(); ++r)
        for (std::size_t c = 0; c < valori[r].size(); ++c)
            g.Cells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, testo(valori[r][c]));
}

} // namespace supporto
