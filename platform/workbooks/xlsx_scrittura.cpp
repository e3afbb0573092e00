#include "platform/workbooks/xlsx_scrittura.h"

#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"
#include "platform/workbooks/excel.h"

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <list>
#include <optional>

namespace platform {

namespace {

// Owns the workbook until workbook_close hands it to the library for good. The library
// puts each part together in a temporary file of cartella_provvisoria first.
class LibroXlsx {
public:
    LibroXlsx(const std::string& nome, const std::string& cartella_provvisoria)
        : cartella_provvisoria_(cartella_provvisoria) {
        lxw_workbook_options opzioni{};
        opzioni.constant_memory = LXW_FALSE;
        opzioni.tmpdir = cartella_provvisoria_.data();
        libro_ = workbook_new_opt(nome.c_str(), &opzioni);
    }
    ~LibroXlsx() {
        if (libro_)
            lxw_workbook_free(libro_);
    }
    LibroXlsx(const LibroXlsx&) = delete;
    LibroXlsx& operator=(const LibroXlsx&) = delete;

    lxw_workbook* get() const { return libro_; }
    lxw_error chiudi() {
        lxw_workbook* l = libro_;
        libro_ = nullptr;
        return workbook_close(l);
    }

private:
    std::string cartella_provvisoria_;
    lxw_workbook* libro_ = nullptr;
};

std::string spiega(lxw_error e) {
    return lxw_strerror(e);
}

void controlla(lxw_error e, const std::string& cosa) {
    if (e != LXW_NO_ERROR)
        throw Errore("Impossibile scrivere la cartella di lavoro (" + cosa + "): " + spiega(e));
}

// The library's failures that come from the system (a file not created, a write or a
// read that failed): the errno that the failed call set is still there when it returns.
bool errore_di_sistema(lxw_error e) {
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
        return true;
    default:
        return false;
    }
}

// A write that the system refused shows the runtime's text ("Disk full"), as the
// program's other writes do.
[[noreturn]] void errore_di_scrittura(int numero_errno) {
    throw ErroreIO(codice_errore_io(numero_errno));
}

void scrivi_foglio(lxw_workbook* libro, lxw_worksheet* ws, const Foglio& f,
                   lxw_format*& formato_data) {
    for (const auto& [colonna, larghezza] : f.larghezze) {
        const auto c = static_cast<lxw_col_t>(colonna - 1);
        controlla(worksheet_set_column(ws, c, c, larghezza, nullptr), "larghezza di colonna");
    }
    for (const auto& [posizione, contenuto] : f.celle) {
        const auto r = static_cast<lxw_row_t>(posizione.first - 1);
        const auto c = static_cast<lxw_col_t>(posizione.second - 1);
        const std::string dove =
            formule::nome_colonna(posizione.second) + std::to_string(posizione.first);
        if (!contenuto.formula.empty()) {
            const std::string testo = formule::testo_memorizzato(contenuto.formula);
            if (const auto x = f.valore_formula(posizione.first, posizione.second))
                controlla(worksheet_write_formula_num(ws, r, c, testo.c_str(), nullptr, *x), dove);
            else // no cached value: a reader that recalculates works it out
                controlla(worksheet_write_formula_str(ws, r, c, testo.c_str(), nullptr, ""), dove);
            continue;
        }
        const Valore& v = contenuto.valore;
        switch (v.tipo) {
        case Valore::Tipo::Vuoto:
            break;
        case Valore::Tipo::Numero:
            controlla(worksheet_write_number(ws, r, c, v.numero, nullptr), dove);
            break;
        case Valore::Tipo::Testo:
        case Valore::Tipo::Errore:
            controlla(worksheet_write_string(ws, r, c, v.testo.c_str(), nullptr), dove);
            break;
        case Valore::Tipo::Booleano:
            controlla(worksheet_write_boolean(ws, r, c, v.numero != 0, nullptr), dove);
            break;
        case Valore::Tipo::Data:
            if (!formato_data) {
                formato_data = workbook_add_format(libro);
                if (!formato_data)
                    throw Errore("Impossibile scrivere la cartella di lavoro: memoria esaurita");
                format_set_num_format(formato_data, "dd/mm/yyyy hh:mm:ss");
            }
            controlla(worksheet_write_number(ws, r, c, v.numero, formato_data), dove);
            break;
        }
    }
}

// The shortest text that reads back as the same double.
std::string esatto(double x) {
    char buf[32];
    const auto fine = std::to_chars(buf, buf + sizeof buf, x).ptr;
    return std::string(buf, fine);
}

// The number a numeric cell of the sheet holds, as the writer was given it.
std::optional<double> numero_di(const Foglio& f, const QString& dove) {
    const auto p = formule::riferimento(dove.toStdString());
    if (!p)
        return std::nullopt;
    const auto it = f.celle.find({p->riga, p->colonna});
    if (it == f.celle.end())
        return std::nullopt;
    if (!it->second.formula.empty())
        return f.valore_formula(p->riga, p->colonna);
    const Valore& v = it->second.valore;
    if (v.tipo == Valore::Tipo::Numero || v.tipo == Valore::Tipo::Data)
        return v.numero;
    return std::nullopt;
}

struct ParteTagliata {
    std::string nome;
    std::uint64_t byte = 0; // what the part holds
};

// Every XML part of the archive read to its end. The library writes each part into a
// temporary file first and does not look at the result of those writes: a part cut off
// by a full disk or a size limit would otherwise go into the workbook as it is.
std::optional<ParteTagliata> parte_incompleta(zip_t* zip) {
    const zip_int64_t parti = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < parti; ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        const char* nome = zip_get_name(zip, indice, 0);
        if (!nome)
            return ParteTagliata{"#" + std::to_string(i)};
        const QString parte = QString::fromUtf8(nome);
        if (!parte.endsWith(".xml") && !parte.endsWith(".rels"))
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, indice, 0, &st) != 0)
            return ParteTagliata{nome};
        zip_file_t* f = zip_fopen_index(zip, indice, 0);
        if (!f)
            return ParteTagliata{nome};
        QByteArray dati(static_cast<qsizetype>(st.size), '\0');
        const zip_int64_t letti = zip_fread(f, dati.data(), st.size);
        zip_fclose(f);
        if (letti != static_cast<zip_int64_t>(st.size))
            return ParteTagliata{nome, st.size};
        QXmlStreamReader xml(dati);
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            return ParteTagliata{nome, st.size};
    }
    return std::nullopt;
}

// Why a temporary part came out cut: the library does not keep the errno of that write
// (the next temporary file it creates clears errno), so the same write is made again,
// a new file in the same folder a little longer than the part, and the runtime's code of
// its failure is returned (0 when it succeeds now). The file is unlinked at once and never
// seen.
int codice_di_una_parte_tagliata(const std::string& cartella, std::uint64_t byte) {
    try {
        FileAperto prova = FileAperto::nuovo_accanto(cartella + "/salvataggio");
        ::unlink(prova.nome().c_str());
        static const std::string blocco(65536, '\0');
        for (std::uint64_t resto = byte + blocco.size(); resto > 0;) {
            const std::size_t n = std::min<std::uint64_t>(resto, blocco.size());
            prova.scrivi(std::string_view(blocco).substr(0, n));
            resto -= n;
        }
        prova.sincronizza();
        prova.chiudi();
    } catch (const ErroreIO& e) {
        return e.codice();
    }
    return 0;
}

class ArchivioScritto {
public:
    explicit ArchivioScritto(const std::string& nome) {
        int errore = 0;
        zip_ = zip_open(nome.c_str(), 0, &errore);
    }
    ~ArchivioScritto() {
        if (zip_)
            zip_discard(zip_);
    }
    ArchivioScritto(const ArchivioScritto&) = delete;
    ArchivioScritto& operator=(const ArchivioScritto&) = delete;
    zip_t* get() const { return zip_; }
    int chiudi() {
        const int r = zip_close(zip_);
        if (r == 0)
            zip_ = nullptr;
        return r;
    }

private:
    zip_t* zip_ = nullptr;
};

// The library writes numbers with 16 significant digits, which may lose the
// last bit of a double: the numbers of every sheet are written again in full.
// Before that every part is checked whole; a part cut off by a refused write into
// cartella_provvisoria gives the runtime's text of that write.
void numeri_esatti(const std::string& nome, const Cartella& cartella,
                   const std::string& cartella_provvisoria, const std::string& nome_file) {
    static const QRegularExpression numero(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"( s=\"[0-9]+\")?>(<f>[^<]*</f>)?<v>([^<]*)</v></c>"));
    ArchivioScritto zip(nome);
    if (!zip.get())
        throw Errore("Impossibile completare la cartella di lavoro scritta");
    if (const auto parte = parte_incompleta(zip.get())) {
        if (const int codice = codice_di_una_parte_tagliata(cartella_provvisoria, parte->byte))
            throw ErroreIO(codice);
        throw Errore("Impossibile scrivere la cartella di lavoro (" + nome_file + "): la parte " +
                     parte->nome + " non è stata scritta per intero");
    }
    std::list<QByteArray> nuovi; // kept until the archive is closed
    for (std::size_t i = 0; i < cartella.fogli.size(); ++i) {
        const std::string parte = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        const zip_int64_t indice = zip_name_locate(zip.get(), parte.c_str(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        if (indice < 0 || zip_stat_index(zip.get(), static_cast<zip_uint64_t>(indice), 0, &st) != 0)
            throw Errore("Impossibile completare la cartella di lavoro scritta: manca " + parte);
        zip_file_t* f = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(indice), 0);
        if (!f)
            throw Errore("Impossibile completare la cartella di lavoro scritta: " + parte);
        QByteArray dati(static_cast<qsizetype>(st.size), '\0');
        const zip_int64_t letti = zip_fread(f, dati.data(), st.size);
        zip_fclose(f);
        if (letti != static_cast<zip_int64_t>(st.size))
            throw Errore("Impossibile completare la cartella di lavoro scritta: " + parte);

        const QString testo = QString::fromUtf8(dati);
        QString r;
        qsizetype da = 0;
        bool cambiato = false;
        auto it = numero.globalMatch(testo);
        while (it.hasNext()) {
            const auto m = it.next();
            const auto x = numero_di(*cartella.fogli[i], m.captured(1));
            if (!x)
                continue;
            const QString giusto = QString::fromStdString(esatto(*x));
            if (giusto == m.captured(4))
                continue;
            r += QStringView(testo).mid(da, m.capturedStart(4) - da);
            r += giusto;
            da = m.capturedEnd(4);
            cambiato = true;
        }
        if (!cambiato)
            continue;
        r += QStringView(testo).mid(da);
        nuovi.push_back(r.toUtf8());
        zip_source_t* sorgente = zip_source_buffer(
            zip.get(), nuovi.back().constData(), static_cast<zip_uint64_t>(nuovi.back().size()), 0);
        if (!sorgente)
            throw Errore("Impossibile completare la cartella di lavoro scritta: memoria esaurita");
        if (zip_file_replace(zip.get(), static_cast<zip_uint64_t>(indice), sorgente, 0) != 0) {
            zip_source_free(sorgente);
            throw Errore("Impossibile completare la cartella di lavoro scritta: " + parte);
        }
    }
    if (zip.chiudi() != 0) {
        zip_error_t* e = zip_get_error(zip.get());
        if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
            errore_di_scrittura(zip_error_code_system(e));
        throw Errore(std::string("Impossibile completare la cartella di lavoro scritta: ") +
                     zip_strerror(zip.get()));
    }
}

} // namespace

void scrivi_xlsx(const Cartella& cartella, const std::string& nome_file) {
    // The same door as a text file's: a target refused for the same reasons, with the same
    // texts, and written beside it, renamed over it once whole.
    Salvataggio salvataggio(nome_file);
    salvataggio.nuovo().chiudi(); // the library writes it by its name
    const std::string& nome_provvisorio = salvataggio.nome_nuovo();

    const std::string cartella_provvisoria = QDir::tempPath().toStdString();
    LibroXlsx libro(nome_provvisorio, cartella_provvisoria);
    if (!libro.get())
        throw Errore("Impossibile creare la cartella di lavoro \"" + nome_file + "\"");

    lxw_format* formato_data = nullptr;
    std::vector<lxw_worksheet*> fogli;
    for (const auto& f : cartella.fogli) {
        const std::string& nome = f->Name.get();
        controlla(workbook_validate_sheet_name(libro.get(), nome.c_str()),
                  "foglio \"" + nome + "\"");
        lxw_worksheet* ws = workbook_add_worksheet(libro.get(), nome.c_str());
        if (!ws)
            throw Errore("Impossibile scrivere il foglio \"" + nome + "\"");
        scrivi_foglio(libro.get(), ws, *f, formato_data);
        fogli.push_back(ws);
    }
    if (fogli.empty())
        throw Errore("Una cartella di lavoro senza fogli non si può salvare");
    worksheet_activate(fogli[static_cast<std::size_t>(cartella.attivo - 1)]);

    // The library reports a refused write only as "ZIP_ERRNO"; the errno it leaves
    // names the cause.
    errno = 0;
    const lxw_error chiusura = libro.chiudi();
    const int errno_scrittura = errno;
    if (chiusura != LXW_NO_ERROR && errore_di_sistema(chiusura) && errno_scrittura != 0)
        errore_di_scrittura(errno_scrittura);
    controlla(chiusura, nome_file);
    numeri_esatti(nome_provvisorio, cartella, cartella_provvisoria, nome_file);

    salvataggio.sostituisci();
}

} // namespace platform
