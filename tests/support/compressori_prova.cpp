/*
 * Helpers for the compressor-window tests. They reset the window's globals and rebuild it, press
 * "&Calcola" while reading and closing the modal windows it opens, and read and write the 10 x 6
 * data grid. They also reproduce with snprintf the number formats of the report lines, so tests
 * can build the expected text. ProvaCompressori::SetUp sets the screen first, then rebuilds and
 * activates the window, and clears the recorded answers last.
 */
#include "tests/support/compressori_prova.h"

#include "fittaro/compressori.h"
#include "fittaro/compressori_file.h"
#include "fittaro/lettore_excel.h"
#include "fittaro/vedo_testi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/regressione.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace supporto {

namespace {
std::string testo(double v) {
    char b[40];
    // %.17g keeps enough significant digits for the text to read back as the same double; for
    // example 0.1 becomes "0.10000000000000001".
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}
} // namespace

std::string fisso(double v, int w, int d) {
    char b[80];
    std::snprintf(b, sizeof b, "%.*f", d, v);
    std::string t = b;
    // The minus is dropped when nothing but zeros and a point follow it. For example -0.0004 with
    // d = 2 prints "-0.00" and returns "0.00".
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos)
        t.erase(0, 1);
    // Pads on the left to w; a text already wider than w is returned unchanged.
    return std::string(t.size() < static_cast<std::size_t>(w) ? w - t.size() : 0, ' ') + t;
}

std::string coefficiente_printf(double v, int w, int d) {
    const std::string f = fisso(v, w, d);
    constexpr int p = 11;
    std::string cifre;
    // Collects the significant digits, skipping zeros before the first nonzero digit. For example
    // "0.000123000000000" yields "123000000000", which is 12 digits.
    for (const char c : f)
        if (c >= '0' && c <= '9' && (c != '0' || !cifre.empty()))
            cifre += c;
    const auto testo = f.find_first_not_of(' ');
    // Fixed notation stays only when v is 0, or when it shows 12 or more significant digits and
    // its unpadded text leaves at least one blank within w. For example 1.5 at d = 3 gives
    // "1.500", only 4 digits, so it falls through to %E.
    if (v == 0 || (cifre.size() >= static_cast<std::size_t>(p + 1) &&
                   f.size() - testo <= static_cast<std::size_t>(w - 1)))
        return f;
    char b[80];
    std::snprintf(b, sizeof b, "%*.*E", w, p, v);
    return b;
}

std::string campo_printf(double v, int w, int d) {
    // Tries decimals from d down to 0. For example v = 123.456, w = 7, d = 3: "123.456" fills all
    // 7 characters with no blank, so k = 2 gives " 123.46", which is returned.
    for (int k = d; k >= 0; --k) {
        const std::string f = fisso(v, w, k);
        if (f.size() == static_cast<std::size_t>(w) && f[0] == ' ')
            return f;
    }
    // No decimal count fits, so the whole number follows a single blank and may be wider than w.
    return " " + fisso(v, 0, 0);
}

compressori::Tgriglia_input2& azzera_compressori() {
    azzera_regressione();
    compressori::coeff_calcolo.riempi(0);
    compressori::coeff_frigorifera.riempi(0);
    compressori::coeff_assorbita.riempi(0);
    compressori::file_compressore.clear();
    lettore_excel::punti_compressore = 0;
    return compressori::crea_griglia_input2();
}

void ProvaCompressori::SetUpTestSuite() {
    azzera_regressione();
    vedo_testi::crea_AboutBox();
}

void ProvaCompressori::TearDownTestSuite() {
    compressori::libera_griglia_input2();
    vedo_testi::libera_AboutBox();
    platform::ImpostaSchermo(0, 0);
}

void ProvaCompressori::SetUp() {
    platform::ImpostaSchermo(1024, 768);
    // azzera_compressori must run before inizia, because it gives back the new window that inizia
    // then activates.
    w = &azzera_compressori();
    w->inizia();
    // Cleared last, so anything recorded while the window was made and activated is not counted in
    // the test.
    platform::Risposte::azzera();
}

Rapporti calcola_compressori(compressori::Tgriglia_input2& w, int grado,
                             const std::function<void()>& prima_di_chiudere) {
    w.SpinEdit1->Value(grado);
    Rapporti r;
    int viste = 0;
    ChiudiModali chiudi([&](QWidget&) {
        // The post-increment tests 0 and then counts, so prima_di_chiudere runs only on the first
        // modal window seen; any later ones are just closed.
        if (viste++ == 0 && prima_di_chiudere)
            prima_di_chiudere();
    });
    w.BitBtn1->Click();
    finestre::aspetta_eventi();
    for (const auto& v : chiudi.viste()) {
        // "rapporto" windows give their lines; any other window gives only its kind.
        if (v.finestra == "rapporto")
            r.righe.push_back(v.righe);
        else
            r.altre.push_back(v.finestra);
    }
    return r;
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
