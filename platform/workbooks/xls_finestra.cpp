#include "platform/workbooks/xls_finestra.h"

#include "platform/workbooks/file_composto.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace platform {

int foglio_attivo_xls(const FileComposto& composto, int n) {
    const auto libro = composto.flusso(FileComposto::nomi_libro());
    if (!libro)
        return 1;

    // Records of the globals: the sheet list (with each sheet's kind) and the window.
    std::vector<int> tipi;
    std::optional<int> scheda;
    for (qsizetype i = 0; i + 4 <= libro->size();) {
        const auto b = [&](qsizetype k) { return static_cast<unsigned char>((*libro)[k]); };
        const int tipo = b(i) | b(i + 1) << 8;
        const int lunghezza = b(i + 2) | b(i + 3) << 8;
        const qsizetype dati = i + 4;
        if (dati + lunghezza > libro->size())
            break;
        if (tipo == 0x0085 && lunghezza >= 6)
            tipi.push_back(b(dati + 5));
        else if (tipo == 0x003D && lunghezza >= 12 && !scheda)
            scheda = b(dati + 10) | b(dati + 11) << 8;
        else if (tipo == 0x000A) // end of the globals
            break;
        i = dati + lunghezza;
    }
    if (!scheda)
        return 1;
    int foglio = *scheda;
    // The reader lists worksheets only: count those before the active tab.
    if (static_cast<int>(tipi.size()) != n && *scheda < static_cast<int>(tipi.size())) {
        foglio = 0;
        for (int k = 0; k < *scheda; ++k)
            foglio += tipi[static_cast<std::size_t>(k)] == 0;
    }
    return (foglio >= 0 && foglio < n) ? foglio + 1 : 1;
}

} // namespace platform
