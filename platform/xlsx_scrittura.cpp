/*
 * Writes a Cartella to an xlsx file with libxlsxwriter. scrivi_xlsx first checks the target path,
 * then builds the whole workbook in a temporary file beside it, one sheet at a time through
 * scrivi_foglio, and finally renames that file over the target. LibroXlsx owns the workbook
 * handle, so an exception thrown before closing still frees it. controlla turns each library error
 * into an Errore that names the step or cell that failed.
 */
#include "platform/xlsx_scrittura.h"

#include "platform/errori.h"
#include "platform/excel.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Owns the workbook until workbook_close hands it to the library for good.
class LibroXlsx {
public:
    // With constant_memory off, the library keeps each sheet in memory, so cells can be written in
    // any order rather than row by row.
    explicit LibroXlsx(const std::string& nome)
    {
        lxw_workbook_options opzioni{};
        opzioni.constant_memory = LXW_FALSE;
        libro_ = workbook_new_opt(nome.c_str(), &opzioni);
    }
    ~LibroXlsx()
    {
        if (libro_)
            lxw_workbook_free(libro_);
    }
    LibroXlsx(const LibroXlsx&) = delete;
    LibroXlsx& operator=(const LibroXlsx&) = delete;

    lxw_workbook* get() const { return libro_; }
    // libro_ is cleared before workbook_close, so the destructor cannot free a workbook that the
    // library has already taken over, whatever the close returns.
    lxw_error chiudi()
    {
        lxw_workbook* l = libro_;
        libro_ = nullptr;
        return workbook_close(l);
    }

private:
    lxw_workbook* libro_ = nullptr;
};

std::string spiega(lxw_error e)
{
    return lxw_strerror(e);
}

void controlla(lxw_error e, const std::string& cosa)
{
    if (e != LXW_NO_ERROR)
        throw Errore("Impossibile scrivere la cartella di lavoro (" + cosa + "): " + spiega(e));
}

// formato_data is passed by reference so that one date format is created at the first date cell of
// any sheet and then shared by every later sheet.
void scrivi_foglio(lxw_workbook* libro, lxw_worksheet* ws, const Foglio& f, lxw_format*& formato_data)
{
    for (const auto& [colonna, larghezza] : f.larghezze) {
        // Foglio numbers rows and columns from 1 and the library from 0, so column 1 becomes
        // column 0.
        const auto c = static_cast<lxw_col_t>(colonna - 1);
        controlla(worksheet_set_column(ws, c, c, larghezza, nullptr), "larghezza di colonna");
    }
    for (const auto& [posizione, contenuto] : f.celle) {
        const auto r = static_cast<lxw_row_t>(posizione.first - 1);
        const auto c = static_cast<lxw_col_t>(posizione.second - 1);
        // dove labels the error message with the column name followed by the row number.
        const std::string dove = formule::nome_colonna(posizione.second) + std::to_string(posizione.first);
        if (!contenuto.formula.empty()) {
            const std::string testo = formule::testo_memorizzato(contenuto.formula);
            // A cached result is stored with the formula, so a reader that does not recalculate
            // still shows a value.
            if (const auto x = f.valore_formula(posizione.first, posizione.second))
                controlla(worksheet_write_formula_num(ws, r, c, testo.c_str(), nullptr, *x), dove);
            else // no cached value: a reader that recalculates works it out
                controlla(worksheet_write_formula_str(ws, r, c, testo.c_str(), nullptr, ""), dove);
            continue;
        }
        const Valore& v = contenuto.valore;
        switch (v.tipo) {
        case Valore::Tipo::Vuoto: break;
        case Valore::Tipo::Numero:
            controlla(worksheet_write_number(ws, r, c, v.numero, nullptr), dove);
            break;
        case Valore::Tipo::Testo:
        // Error values are written as plain text strings.
        case Valore::Tipo::Errore:
            controlla(worksheet_write_string(ws, r, c, v.testo.c_str(), nullptr), dove);
            break;
        case Valore::Tipo::Booleano:
            // A Booleano keeps its value in numero; any nonzero value is written as true.
            controlla(worksheet_write_boolean(ws, r, c, v.numero != 0, nullptr), dove);
            break;
        case Valore::Tipo::Data:
            if (!formato_data) {
                formato_data = workbook_add_format(libro);
                if (!formato_data)
                    throw Errore("Impossibile scrivere la cartella di lavoro: memoria esaurita");
                format_set_num_format(formato_data, "dd/mm/yyyy hh:mm:ss");
            }
            // Dates are serial numbers, and the shared format makes a reader show them as day,
            // month, year and time.
            controlla(worksheet_write_number(ws, r, c, v.numero, formato_data), dove);
            break;
        }
    }
}

// The permissions a newly created file gets (the temporary file has 0600).
void permessi_ordinari(const std::string& nome)
{
    // The umask can only be read by setting it, so it is set to 0 and then put back at once; with
    // a mask of 022 the file gets 0644.
    const mode_t maschera = umask(0);
    umask(maschera);
    chmod(nome.c_str(), 0666 & ~maschera);
}

} // namespace

void scrivi_xlsx(const Cartella& cartella, const std::string& nome_file)
{
    const QFileInfo info(QString::fromStdString(nome_file));
    // A path that ends in a separator has an empty file name.
    if (info.fileName().isEmpty())
        throw Errore("Manca il nome del file in cui salvare la cartella di lavoro");
    if (info.isDir())
        throw Errore("Impossibile salvare in \"" + nome_file + "\": è una cartella");
    const QFileInfo cartella_file(info.absolutePath());
    if (!cartella_file.isDir())
        throw Errore("Impossibile salvare \"" + nome_file + "\": la cartella \""
                     + info.absolutePath().toStdString() + "\" non esiste");

    // Written beside the target and renamed over it once whole, so a failure
    // leaves an existing file as it was.
    QTemporaryFile provvisorio(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    if (!provvisorio.open())
        throw Errore("Impossibile scrivere nella cartella \"" + info.absolutePath().toStdString()
                     + "\": " + provvisorio.errorString().toStdString());
    const std::string nome_provvisorio = provvisorio.fileName().toStdString();
    // The file is closed so that libxlsxwriter can reopen it by name. The QTemporaryFile object
    // still deletes it on any throw until auto-removal is turned off.
    provvisorio.close();

    LibroXlsx libro(nome_provvisorio);
    if (!libro.get())
        throw Errore("Impossibile creare la cartella di lavoro \"" + nome_file + "\"");

    lxw_format* formato_data = nullptr;
    std::vector<lxw_worksheet*> fogli;
    for (const auto& f : cartella.fogli) {
        const std::string& nome = f->Name.get();
        controlla(workbook_validate_sheet_name(libro.get(), nome.c_str()), "foglio \"" + nome + "\"");
        lxw_worksheet* ws = workbook_add_worksheet(libro.get(), nome.c_str());
        if (!ws)
            throw Errore("Impossibile scrivere il foglio \"" + nome + "\"");
        scrivi_foglio(libro.get(), ws, *f, formato_data);
        fogli.push_back(ws);
    }
    if (fogli.empty())
        throw Errore("Una cartella di lavoro senza fogli non si può salvare");
    // attivo counts from 1, so attivo 2 activates the second sheet written.
    worksheet_activate(fogli[static_cast<std::size_t>(cartella.attivo - 1)]);

    controlla(libro.chiudi(), nome_file);
    // Permissions are set before the rename, so the target never ends up with the temporary file's
    // 0600.
    permessi_ordinari(nome_provvisorio);
    if (std::rename(nome_provvisorio.c_str(), info.absoluteFilePath().toStdString().c_str()) != 0)
        throw Errore("Impossibile salvare \"" + nome_file + "\": " + std::strerror(errno));
    // Auto-removal is turned off only after a successful rename; any earlier failure lets the
    // temporary file be deleted.
    provvisorio.setAutoRemove(false);
}

} // namespace platform
