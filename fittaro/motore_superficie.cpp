// The part of a surface report from its coefficients on, shared by the main window's
// surface and the compressor tables.
#include "fittaro/motore.h"

#include "platform/numbers/numeri.h"
#include "shared/WGEN.h"
#include "shared/WGEN_colonne.h"
#include "shared/matem2.h"

#include <string>
#include <vector>

namespace REGR_pas {

// Appends the rest of the surface report to WGEN. It adds the undetermined terms, then at most one
// warning when the printed coefficients miss a digit of some Zint, then one table row per point.
// punti and zint are read from index 1 to n, so zint needs n + 1 entries. esclusa needs one entry
// per printed coefficient.
void righe_superficie(const std::vector<std::string>& stampati, const Tpunti_superficie& punti,
                      int n, const std::vector<double>& zint, const bool esclusa[], bool con_zint) {
    const std::string esclusi = termini_non_determinati(esclusa, static_cast<int>(stampati.size()));
    if (!esclusi.empty())
        WGEN::aggiungi_testo(esclusi);

    // Each column in one form; the error of a Z given to 12 digits is 0.
    std::vector<double> xs, ys, zs, zi, errori;
    // Indexed by point number, so slot 0 is unused. A point whose Z is 0 keeps 0 here and adds
    // nothing to errori, so only nonzero Z values shape the error column.
    std::vector<double> errore(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const Tpunto_superficie& p = punti[i];
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
        zi.push_back(zint[u]);
        if (p.z != 0) {
            // The error is a percentage of Z. For example, Zint 10.5 against Z 10 gives 0.5 * 100
            // / 10 = 5.
            errore[u] = platform::uguali_in_tabella(zint[u], p.z) ? 0 : (zint[u] - p.z) * 100 / p.z;
            errori.push_back(errore[u]);
        }
    }
    // Each column is sized from every value it will print, so all rows line up.
    const WGEN::Colonna cx(xs, 9, 4), cy(ys, 9, 4), cz(zs, 9, 4), czint(zi, 9, 4),
        cerrore(errori, 8, 1);

    // The coefficients are read back from their printed text, so this check sees what the reader
    // of the report sees.
    const std::vector<long double> c = WGEN::valori_letti(stampati);
    for (int i = 1; i <= n; ++i) {
        const Tpunto_superficie& p = punti[i];
        const long double v =
            matem2::valuta_superficie_estesa(c.data(), static_cast<int>(c.size()), p.x, p.y);
        const std::string cifra = czint.cifra_mancata(v, zint[static_cast<std::size_t>(i)]);
        if (!cifra.empty()) {
            WGEN::aggiungi_testo(avviso_coefficienti_superficie(cifra));
            // One warning is enough: the first point that fails stops the check.
            break;
        }
    }

    WGEN::aggiungi_testo("...punto........X........Y........Z.....Zint.....err%");
    for (int i = 1; i <= n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const Tpunto_superficie& p = punti[i];
        std::string riga =
            platform::intero(i, 3) + "     " + cx.testo(p.x) + cy.testo(p.y) + cz.testo(p.z);
        // Without Zint, both the Zint and error fields become blanks of 9 and 8 characters, so
        // rows stay aligned with the header.
        riga += con_zint ? czint.testo(zint[u]) : std::string(9, ' ');
        riga += !con_zint || p.z == 0 ? std::string(8, ' ') : cerrore.testo(errore[u]);
        WGEN::aggiungi_testo(riga);
    }
}

} // namespace REGR_pas
