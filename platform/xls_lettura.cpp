/*
 * Reads an older binary workbook through the FreeXL library into a CartellaLetta: every sheet in
 * order with its name and its non-empty cells, keyed by 1-based row and column. The active sheet
 * is then worked out from the file itself by foglio_attivo_xls. Any failure reported by the
 * library raises Errore naming the file.
 */
#include "platform/xls_lettura.h"

#include "platform/errori.h"
#include "platform/xls_finestra.h"

#include <QDateTime>
#include <QString>

#include <freexl.h>

namespace platform {

namespace {

// Holds the library's handle and closes it on destruction; the result of the open stays in esito_
// for the caller to check.
class LibroXls {
public:
    explicit LibroXls(const std::string& nome) { esito_ = freexl_open(nome.c_str(), &h_); }
    ~LibroXls()
    {
        if (h_)
            freexl_close(h_);
    }
    LibroXls(const LibroXls&) = delete;
    LibroXls& operator=(const LibroXls&) = delete;

    int esito() const { return esito_; }
    const void* get() const { return h_; }

private:
    const void* h_ = nullptr;
    int esito_ = FREEXL_OK;
};

// Turns the library's date, date-time or time text into days counted from 1899-12-30: "1900-01-01"
// gives 2. A time is added to the base as milliseconds, so "12:00:00" gives 0.5.
double seriale(const QString& testo, int tipo)
{
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    QDateTime t;
    if (tipo == FREEXL_CELL_DATE)
        t = QDateTime(QDate::fromString(testo, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    else if (tipo == FREEXL_CELL_DATETIME)
        t = QDateTime::fromString(testo, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else
        t = base.addMSecs(QTime(0, 0).msecsTo(QTime::fromString(testo, QStringLiteral("HH:mm:ss"))));
    return static_cast<double>(base.msecsTo(t)) / 86400000.0;
}

void danno(const std::string& nome, const std::string& cosa)
{
    throw Errore("Il file \"" + nome + "\" non è una cartella di lavoro leggibile: " + cosa);
}

} // namespace

CartellaLetta leggi_xls(const std::string& nome_file)
{
    LibroXls libro(nome_file);
    if (libro.esito() != FREEXL_OK || !libro.get())
        danno(nome_file, "formato binario non valido (codice " + std::to_string(libro.esito()) + ")");
    unsigned int info = 0;
    // A workbook the library reports as protected is refused with its own message, not read as
    // damaged.
    if (freexl_get_info(libro.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw Errore("La cartella di lavoro \"" + nome_file + "\" è protetta da una password");
    unsigned int n = 0;
    if (freexl_get_info(libro.get(), FREEXL_BIFF_SHEET_COUNT, &n) != FREEXL_OK)
        danno(nome_file, "numero dei fogli illeggibile");

    CartellaLetta r;
    // The sheet index passed to the library is 16-bit, so the loop stops at 0xFFFF whatever the
    // count.
    for (unsigned int i = 0; i < n && i <= 0xFFFF; ++i) {
        const auto indice = static_cast<unsigned short>(i);
        FoglioLetto foglio;
        const char* nome = nullptr;
        if (freexl_get_worksheet_name(libro.get(), indice, &nome) != FREEXL_OK || !nome)
            danno(nome_file, "nome di foglio illeggibile");
        foglio.nome = nome;
        // Dimensions and cell reads refer to the selected sheet, so the sheet is selected before
        // either is asked for.
        if (freexl_select_active_worksheet(libro.get(), indice) != FREEXL_OK)
            danno(nome_file, "foglio \"" + foglio.nome + "\" illeggibile");
        unsigned int righe = 0;
        unsigned short colonne = 0;
        if (freexl_worksheet_dimensions(libro.get(), &righe, &colonne) != FREEXL_OK)
            danno(nome_file, "dimensioni del foglio \"" + foglio.nome + "\" illeggibili");
        for (unsigned int riga = 0; riga < righe; ++riga) {
            for (unsigned short colonna = 0; colonna < colonne; ++colonna) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(libro.get(), riga, colonna, &v) != FREEXL_OK)
                    danno(nome_file, "cella illeggibile nel foglio \"" + foglio.nome + "\"");
                Valore valore;
                switch (v.type) {
                case FREEXL_CELL_INT: valore = Valore::di_numero(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: valore = Valore::di_numero(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    valore = Valore::di_testo(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    valore = Valore::di_data(seriale(QString::fromUtf8(v.value.text_value ? v.value.text_value : ""), v.type));
                    break;
                // Any other kind, such as an empty cell, leaves no entry in celle.
                default: continue;
                }
                // The library's row 0, column 0 is stored as (1, 1).
                foglio.celle[{static_cast<int>(riga) + 1, static_cast<int>(colonna) + 1}] = std::move(valore);
            }
        }
        r.fogli.push_back(std::move(foglio));
    }
    // Given the number of sheets read, so the window's tab can be matched against that count.
    r.attivo = foglio_attivo_xls(nome_file, static_cast<int>(r.fogli.size()));
    return r;
}

} // namespace platform
