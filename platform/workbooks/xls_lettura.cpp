/*
 * Reads an old binary workbook with the FreeXL library in a forked child process and returns its
 * sheets' names and cell values. leggi_xls refuses a file that declares more than 512 MiB, then
 * forks. The child limits its own processor time and address space, runs leggi_qui, and writes
 * either the serialized result or an error text down a pipe. The parent collects those bytes
 * against a 60-second deadline, reaps the child, turns its exit status into an error, or rebuilds
 * the workbook with da_byte. leggi_qui checks the compound file with FileComposto before FreeXL
 * opens the same descriptor, then finds the active sheet and copies the cells in the requested
 * zone.
 */
#include "platform/workbooks/xls_lettura.h"

#include "platform/errors/errori.h"
#include "platform/files/file_da_leggere.h"
#include "platform/workbooks/file_composto.h"
#include "platform/workbooks/xls_finestra.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <freexl.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <new>

namespace platform {

namespace {

// Owns the FreeXL handle: it is opened on construction and closed in the destructor, and copying
// is deleted so it is closed only once. esito() holds freexl_open's return code.
class LibroXls {
public:
    explicit LibroXls(const std::string& nome) { esito_ = freexl_open(nome.c_str(), &h_); }
    ~LibroXls() {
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

// Turns FreeXL's date, date-time or time text into days from 30/12/1899, the count Valore uses.
// "1900-01-01" gives 2, and the time "12:00:00" is added to the base as 43200000 ms, which gives
// 0.5.
double seriale(const QString& testo, int tipo) {
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    QDateTime t;
    if (tipo == FREEXL_CELL_DATE)
        t = QDateTime(QDate::fromString(testo, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    else if (tipo == FREEXL_CELL_DATETIME)
        t = QDateTime::fromString(testo, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else
        t = base.addMSecs(
            QTime(0, 0).msecsTo(QTime::fromString(testo, QStringLiteral("HH:mm:ss"))));
    return static_cast<double>(base.msecsTo(t)) / 86400000.0;
}

// 512 MiB bounds both the size the file declares and the bytes actually read.
constexpr std::size_t max_byte_file = 512u * 1024 * 1024;

[[noreturn]] void danno(const std::string& nome, const std::string& cosa) {
    throw Errore("Il file \"" + nome + "\" non è una cartella di lavoro leggibile: " + cosa);
}

[[noreturn]] void troppo_grande(const std::string& nome) {
    throw Errore("La cartella di lavoro \"" + nome +
                 "\" è troppo grande o danneggiata per essere letta");
}

// The library walks the file's sector chains without looking where they go: the
// structure is checked here first, with every walk bounded by the file.
FileComposto composto_di(FileAperto& file, const std::string& nome_file) {
    std::string dati;
    try {
        file.posiziona(0);
        dati = contenuto_file(file, max_byte_file);
    } catch (const ErroreIO& e) {
        danno(nome_file, e.what());
    }
    // The limit is checked again on the bytes actually read.
    if (dati.size() > max_byte_file)
        danno(nome_file, "supera i " + testo_byte(max_byte_file));
    FileComposto composto(QByteArray(dati.data(), static_cast<qsizetype>(dati.size())));
    if (!composto.danno().empty())
        danno(nome_file, "formato binario non valido (" + composto.danno() + ")");
    // The parsed file is returned so that leggi_qui can read the active sheet from the same data.
    return composto;
}

CartellaLetta leggi_qui(FileAperto& file, const std::string& nome_file, const ZonaLettura& zona) {
    const FileComposto composto = composto_di(file, nome_file);
    // The library opens by name: it gets the name of the descriptor already checked, which
    // stays this file whatever the name given now points to.
    LibroXls libro("/proc/self/fd/" + std::to_string(file.fd()));
    // An allocation failure inside the library is reported as a workbook too large, like the
    // child's own out-of-memory exit.
    if (libro.esito() == FREEXL_INSUFFICIENT_MEMORY)
        troppo_grande(nome_file);
    if (libro.esito() != FREEXL_OK || !libro.get())
        danno(nome_file,
              "formato binario non valido (codice " + std::to_string(libro.esito()) + ")");
    unsigned int info = 0;
    if (freexl_get_info(libro.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw Errore("La cartella di lavoro \"" + nome_file + "\" è protetta da una password");
    unsigned int n = 0;
    if (freexl_get_info(libro.get(), FREEXL_BIFF_SHEET_COUNT, &n) != FREEXL_OK)
        danno(nome_file, "numero dei fogli illeggibile");

    // Sheet indexes go to the library as unsigned short, so the count is capped at 65536 and
    // indexes stay within 0 to 65535.
    n = std::min(n, 0x10000u);
    CartellaLetta r;
    r.attivo = foglio_attivo_xls(composto, static_cast<int>(n));
    for (unsigned int i = 0; i < n; ++i) {
        const auto indice = static_cast<unsigned short>(i);
        FoglioLetto foglio;
        const char* nome = nullptr;
        if (freexl_get_worksheet_name(libro.get(), indice, &nome) != FREEXL_OK || !nome)
            danno(nome_file, "nome di foglio illeggibile");
        foglio.nome = nome;
        // With solo_attivo, every sheet other than the active one is kept with its name and no
        // cells.
        if (zona.solo_attivo && static_cast<int>(i) + 1 != r.attivo) {
            r.fogli.push_back(std::move(foglio));
            continue;
        }
        if (freexl_select_active_worksheet(libro.get(), indice) != FREEXL_OK)
            danno(nome_file, "foglio \"" + foglio.nome + "\" illeggibile");
        unsigned int righe = 0;
        unsigned short colonne = 0;
        if (freexl_worksheet_dimensions(libro.get(), &righe, &colonne) != FREEXL_OK)
            danno(nome_file, "dimensioni del foglio \"" + foglio.nome + "\" illeggibili");
        // Rows and columns of the zone only, counted from 0 here.
        const unsigned int da_riga = static_cast<unsigned int>(zona.riga_da - 1);
        // With riga_da 2 and riga_a 10, rows 1 to 9 counted from 0 are read, which are sheet rows
        // 2 to 10. On a sheet of 5 rows the loop stops at 4.
        const unsigned int a_riga = std::min(righe, static_cast<unsigned int>(zona.riga_a));
        const unsigned int da_colonna = static_cast<unsigned int>(zona.colonna_da - 1);
        const unsigned int a_colonna =
            std::min<unsigned int>(colonne, static_cast<unsigned int>(zona.colonna_a));
        for (unsigned int riga = da_riga; riga < a_riga; ++riga) {
            for (unsigned int c = da_colonna; c < a_colonna; ++c) {
                const auto colonna = static_cast<unsigned short>(c);
                FreeXL_CellValue v;
                // One unreadable cell makes the whole workbook fail.
                if (freexl_get_cell_value(libro.get(), riga, colonna, &v) != FREEXL_OK)
                    danno(nome_file, "cella illeggibile nel foglio \"" + foglio.nome + "\"");
                Valore valore;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    valore = Valore::di_numero(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    valore = Valore::di_numero(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    // A null text pointer becomes an empty text.
                    valore = Valore::di_testo(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    valore = Valore::di_data(seriale(
                        QString::fromUtf8(v.value.text_value ? v.value.text_value : ""), v.type));
                    break;
                default:
                    // Any other cell type is left out of celle, so the map holds only cells with a
                    // value.
                    continue;
                }
                // Keys are counted from 1 again.
                foglio.celle[{static_cast<int>(riga) + 1, static_cast<int>(colonna) + 1}] =
                    std::move(valore);
            }
        }
        r.fogli.push_back(std::move(foglio));
    }
    return r;
}

// Writes the active sheet and the sheet count, then for each sheet its name and cell count, then
// for each cell its row, column, type, number and text. da_byte must read them in exactly this
// order.
QByteArray in_byte(const CartellaLetta& c) {
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out << qint32(c.attivo) << qint32(static_cast<int>(c.fogli.size()));
    for (const auto& f : c.fogli) {
        out << QByteArray::fromStdString(f.nome) << qint32(static_cast<int>(f.celle.size()));
        for (const auto& [p, v] : f.celle)
            out << qint32(p.first) << qint32(p.second) << qint32(static_cast<int>(v.tipo))
                << v.numero << QByteArray::fromStdString(v.testo);
    }
    return b;
}

CartellaLetta da_byte(const QByteArray& b) {
    QDataStream in(b);
    CartellaLetta c;
    qint32 attivo = 0, fogli = 0;
    in >> attivo >> fogli;
    c.attivo = attivo;
    // The loops stop at the first stream error, and the check below throws. A result cut short
    // therefore becomes an error, never a partial workbook.
    for (qint32 i = 0; i < fogli && in.status() == QDataStream::Ok; ++i) {
        FoglioLetto f;
        QByteArray nome;
        qint32 celle = 0;
        in >> nome >> celle;
        f.nome = nome.toStdString();
        for (qint32 k = 0; k < celle && in.status() == QDataStream::Ok; ++k) {
            qint32 riga = 0, colonna = 0, tipo = 0;
            Valore v;
            QByteArray testo;
            in >> riga >> colonna >> tipo >> v.numero >> testo;
            // The type comes back as the integer in_byte wrote.
            v.tipo = static_cast<Valore::Tipo>(tipo);
            v.testo = testo.toStdString();
            f.celle[{riga, colonna}] = std::move(v);
        }
        c.fogli.push_back(std::move(f));
    }
    if (in.status() != QDataStream::Ok)
        throw Errore("Lettura della cartella di lavoro interrotta");
    return c;
}

// The two ends of a pipe.
class Tubo {
public:
    // If pipe fails, both ends stay default-constructed, and valido() reports it through the read
    // end.
    Tubo() {
        int fd[2];
        if (::pipe(fd) == 0) {
            lettura_ = FileAperto::adotta(fd[0]);
            scrittura_ = FileAperto::adotta(fd[1]);
        }
    }
    bool valido() const { return lettura_.fd() >= 0; }
    FileAperto& lettura() { return lettura_; }
    FileAperto& scrittura() { return scrittura_; }

private:
    FileAperto lettura_;
    FileAperto scrittura_;
};

// The wall-clock time the parent waits for the child's output.
constexpr int secondi_massimi = 60;
// What the child may take: far more than any workbook of points needs, far less than the
// machine has. The address space includes the program itself.
constexpr rlim_t byte_figlio = rlim_t{1} << 30;
constexpr rlim_t secondi_cpu_figlio = 10;
// The child's way of saying that it ran out of memory.
constexpr int esito_senza_memoria = 3;

// Pages in use multiplied by the page size; if statm cannot be read the result is 0, and the limit
// is then byte_figlio alone.
std::uint64_t spazio_in_uso() {
    // The first field of statm: the pages of address space in use.
    std::uint64_t pagine = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%" SCNu64, &pagine) != 1)
            pagine = 0;
        std::fclose(f);
    }
    return pagine * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Limits of the child: about a gibibyte of address space beyond what it inherits, ten
// seconds of processor time (then SIGXCPU, and SIGKILL a second later).
void limita_figlio() {
    const rlimit cpu{secondi_cpu_figlio, secondi_cpu_figlio + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // The limit starts from what the child already holds after the fork, so the gibibyte is what
    // reading may add: with 300 MiB in use the limit is 1.3 GiB.
    const rlim_t spazio = static_cast<rlim_t>(spazio_in_uso()) + byte_figlio;
    const rlimit memoria{spazio, spazio};
    ::setrlimit(RLIMIT_AS, &memoria);
}

} // namespace

// The binary reader trusts the lengths inside the file: on a damaged file it
// may read beyond its buffers. It runs in a child process, so such a file
// ends in an error message instead of taking the program down.
CartellaLetta leggi_xls(FileAperto& file, const std::string& nome_file, const ZonaLettura& zona) {
    // A file that says it is too large is refused before a byte of it is read.
    if (file.dimensione() > max_byte_file)
        danno(nome_file, "supera i " + testo_byte(max_byte_file));
    // The pipe is made before the fork so that both processes hold both ends.
    Tubo tubo;
    if (!tubo.valido())
        throw Errore("Impossibile leggere \"" + nome_file + "\": risorse di sistema esaurite");
    const pid_t figlio = ::fork();
    if (figlio < 0)
        throw Errore("Impossibile leggere \"" + nome_file + "\": risorse di sistema esaurite");
    if (figlio == 0) {
        // The child closes its read end and the parent its write end, so the parent's read sees
        // end of file once the child closes its end or exits.
        tubo.lettura() = FileAperto();
        limita_figlio();
        // Exit status 0 sends the serialized workbook, 1 sends an error's text, and
        // esito_senza_memoria exits without writing.
        int esito = 0;
        QByteArray risultato;
        try {
            risultato = in_byte(leggi_qui(file, nome_file, zona));
        } catch (const std::bad_alloc&) {
            ::_exit(esito_senza_memoria);
        } catch (const std::exception& e) {
            risultato = QByteArray(e.what());
            esito = 1;
        }
        try {
            tubo.scrittura().scrivi(std::string_view(risultato.constData(),
                                                     static_cast<std::size_t>(risultato.size())));
        } catch (const ErroreIO&) {
            // the parent sees the result cut short
        }
        ::_exit(esito);
    }
    tubo.scrittura() = FileAperto();

    QByteArray ricevuto;
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(secondi_massimi);
    bool scaduto = false;
    while (true) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
            scadenza - std::chrono::steady_clock::now());
        // Each pass recomputes the time left; when none is left, the child is overdue.
        if (resta.count() <= 0) {
            scaduto = true;
            break;
        }
        pollfd p{tubo.lettura().fd(), POLLIN, 0};
        const int pronti = ::poll(&p, 1, static_cast<int>(resta.count()));
        // Both an interrupted poll and an expired wait go back to the top, where the remaining
        // time is checked.
        if (pronti < 0 && errno == EINTR)
            continue;
        if (pronti <= 0)
            continue;
        char buf[65536];
        std::size_t n = 0;
        try {
            // A read error leaves n at 0 and is treated as end of file.
            n = tubo.lettura().leggi_quanto_c_e(buf, sizeof buf);
        } catch (const ErroreIO&) {
        }
        // Zero bytes means the child's write end is closed, so all its output has arrived.
        if (n == 0)
            break;
        ricevuto.append(buf, static_cast<qsizetype>(n));
    }
    if (scaduto)
        ::kill(figlio, SIGKILL);
    int stato = 0;
    while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (scaduto)
        danno(nome_file, "la lettura non finisce");
    // Killed at its limits (or by its own fault), or out of memory.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) == esito_senza_memoria)
        troppo_grande(nome_file);
    // Status 1 carries the child's exception text, which becomes the message here.
    if (WEXITSTATUS(stato) == 1)
        throw Errore(ricevuto.toStdString());
    if (WEXITSTATUS(stato) != 0)
        danno(nome_file, "contenuto danneggiato");
    // A short or garbled buffer under status 0 makes da_byte throw.
    return da_byte(ricevuto);
}

} // namespace platform
