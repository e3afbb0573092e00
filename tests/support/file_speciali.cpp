/*
 * Builds files that readers under test must refuse or survive: FIFOs, links to endless files,
 * sparse files, an altered .xls, and zip archives that inflate far beyond their size. It also
 * measures what a call costs. cronometra, entro and misura run the action under a Guardia, a
 * watchdog thread that aborts the process if the action is still running at its deadline. misura
 * wraps cronometra between readings of kernel counters in /proc/self. crea_xlsx passes the parts
 * to an embedded Python script through a JSON file, and parti_cartella and crea_xlsx_gonfio build
 * those parts.
 */
#include "tests/support/file_speciali.h"

#include "tests/support/file_prova.h"
#include "tests/support/python_sistema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace supporto {

// The old entry is removed first and its failure ignored, so mkfifo does not fail because the name
// already exists.
void crea_fifo(const std::string& nome) {
    ::unlink(nome.c_str());
    if (::mkfifo(nome.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + nome);
}

void collega_a_zero(const std::string& nome) {
    ::unlink(nome.c_str());
    if (::symlink("/dev/zero", nome.c_str()) != 0)
        throw std::runtime_error("symlink " + nome);
}

// /proc/self resolves when the link is opened, so a reader in this process reaches its own page
// map.
void collega_a_mappa_pagine(const std::string& nome) {
    ::unlink(nome.c_str());
    if (::symlink("/proc/self/pagemap", nome.c_str()) != 0)
        throw std::runtime_error("symlink " + nome);
}

void crea_sparso(const std::string& nome, const std::string& inizio, std::uint64_t byte_totali) {
    scrivi_file(nome, inizio);
    // truncate extends the file with a hole after inizio. A byte_totali smaller than inizio cuts
    // it instead.
    if (::truncate(nome.c_str(), static_cast<off_t>(byte_totali)) != 0)
        throw std::runtime_error("truncate " + nome);
}

namespace {

// Ends the process, naming cosa, when it still lives after the time given.
class Guardia {
public:
    // The thread waits on cv_ until finito_ is set. If wait_for times out with the predicate still
    // false, the thread aborts; if it returns true, the thread simply ends. cosa and limite are
    // copied into the lambda, and this is captured.
    Guardia(const std::string& cosa, std::chrono::milliseconds limite)
        : filo_([this, cosa, limite] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, limite, [this] { return finito_; })) {
                  std::fprintf(stderr, "%s: ferma da %lld ms\n", cosa.c_str(),
                               static_cast<long long>(limite.count()));
                  std::abort();
              }
          }) {}
    // finito_ is set under the lock, so the thread cannot test it and then miss the notify. The
    // join keeps the thread from outliving the members it uses.
    ~Guardia() {
        {
            const std::lock_guard<std::mutex> l(m_);
            finito_ = true;
        }
        cv_.notify_one();
        filo_.join();
    }
    Guardia(const Guardia&) = delete;
    Guardia& operator=(const Guardia&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool finito_ = false;
    std::thread filo_; // last: it starts once the rest is ready
};

} // namespace

double cronometra(const std::string& cosa, const std::function<void()>& azione) {
    const auto inizio = std::chrono::steady_clock::now();
    {
        // The guardia is scoped so that its destructor, which stops and joins the watchdog, runs
        // before the end time is taken. The time measured includes that stop.
        const Guardia guardia(cosa, std::chrono::minutes(1));
        azione();
    }
    const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
    return durata.count();
}

void entro(std::chrono::milliseconds limite, const std::string& cosa,
           const std::function<void()>& azione) {
    const Guardia guardia(cosa, limite);
    azione();
}

namespace {

// A field of a /proc file of this process ("rchar: 123", "VmHWM:  456 kB").
std::uint64_t campo_proc(const char* file, const std::string& nome) {
    std::ifstream f(file);
    std::string riga;
    // The match is on nome + ":" at the start of the line. stoull skips the blanks after the colon
    // and stops at the first non-digit, so "VmHWM:  456 kB" gives 456. A field that is missing
    // throws.
    while (std::getline(f, riga))
        if (riga.compare(0, nome.size() + 1, nome + ":") == 0)
            return std::stoull(riga.substr(nome.size() + 1));
    throw std::runtime_error(std::string("campo ") + nome + " mancante in " + file);
}

std::uint64_t kib(const char* nome) {
    // /proc/self/status gives kB, so 456 becomes 466944 bytes.
    return campo_proc("/proc/self/status", nome) * 1024;
}

} // namespace

std::uint64_t azzera_picco_memoria() {
    // Writing "5" makes the kernel reset VmHWM to the current resident size, so the peak read
    // later counts only from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    return kib("VmRSS");
}

std::uint64_t picco_memoria() {
    return kib("VmHWM");
}

Misura misura(const std::string& cosa, const std::function<void()>& azione) {
    const std::uint64_t in_uso = azzera_picco_memoria();
    const std::uint64_t letti = campo_proc("/proc/self/io", "rchar");
    Misura m;
    m.secondi = cronometra(cosa, azione);
    // rchar grows for the whole process, so only its rise over azione is kept.
    m.byte_letti = campo_proc("/proc/self/io", "rchar") - letti;
    const std::uint64_t picco = picco_memoria();
    // The result is clamped at zero, so an equal or lower reading gives 0 instead of a wrapped
    // unsigned value.
    m.picco = picco > in_uso ? picco - in_uso : 0;
    return m;
}

std::string xls_alterato(const std::map<std::size_t, std::uint32_t>& valori) {
    std::string d = leggi_file(FIXTURES_DIR "/excel/punti.xls");
    for (const auto& [dove, v] : valori)
        for (int k = 0; k < 4; ++k)
            d.at(dove + static_cast<std::size_t>(k)) = static_cast<char>((v >> (8 * k)) & 0xFF);
    return d;
}

namespace {

// Each repeated block is deflated once, after a full flush, and that block repeated: a
// part of hundreds of MiB is made in a moment.
const char* const crea_archivio = R"(
import sys, struct, zlib, json
nome, descrizione, vuote = sys.argv[1], sys.argv[2], int(sys.argv[3])
def deflate(dati, fine):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(dati) + c.flush(zlib.Z_FINISH if fine else zlib.Z_FULL_FLUSH)
voci = []
for p in json.load(open(descrizione)):
    testa, ripeti, coda = (bytes.fromhex(p[k]) for k in ('testa', 'ripeti', 'coda'))
    volte = p['volte']
    crc = zlib.crc32(testa)
    for _ in range(volte):
        crc = zlib.crc32(ripeti, crc)
    crc = zlib.crc32(coda, crc)
    vera = len(testa) + volte * len(ripeti) + len(coda)
    dati = deflate(testa, False) + (deflate(ripeti, False) * volte if volte else b'') + deflate(coda, True)
    voci.append((p['nome'], 8, crc, dati, p['dichiarata'] or vera))
for k in range(vuote):
    voci.append(('vuote/%d' % k, 0, 0, b'', 0))
with open(nome, 'wb') as f:
    centrale = []
    for n, metodo, c, dati, dimensione in voci:
        b = n.encode()
        centrale.append(struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, metodo, 0, 0, c,
                                len(dati), dimensione, len(b), 0, 0, 0, 0, 0, f.tell()) + b)
        f.write(struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, metodo, 0, 0, c, len(dati),
                            dimensione, len(b), 0) + b + dati)
    inizio = f.tell()
    centrale = b''.join(centrale)
    f.write(centrale)
    f.write(struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(voci), len(voci), len(centrale), inizio, 0))
)";

// Two lowercase hex digits per byte, high nibble first, so "\x01\xab" gives "01ab". The script
// reads them back with bytes.fromhex.
std::string esadecimale(const std::string& s) {
    static const char cifre[] = "0123456789abcdef";
    std::string r;
    r.reserve(2 * s.size());
    for (const unsigned char c : s) {
        r += cifre[c >> 4];
        r += cifre[c & 15];
    }
    return r;
}

const std::string spazio_nomi =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string tipo_relazione =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

std::vector<ParteXlsx> parti_cartella(const std::vector<std::string>& bersagli, bool stringhe,
                                      int attivo) {
    std::string libro = "<workbook " + spazio_nomi + "><bookViews><workbookView activeTab=\"" +
                        std::to_string(attivo) + "\"/></bookViews><sheets>";
    std::string rel =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Sheet k, counting from 0, gets name F(k+1), sheetId k+1 and relationship rId(k+1), so the
    // workbook entries and the relationships line up by id.
    for (std::size_t k = 0; k < bersagli.size(); ++k) {
        const std::string id = "rId" + std::to_string(k + 1);
        libro += "<sheet name=\"F" + std::to_string(k + 1) + "\" sheetId=\"" +
                 std::to_string(k + 1) + "\" r:id=\"" + id + "\"/>";
        rel += "<Relationship Id=\"" + id + "\" Type=\"" + tipo_relazione +
               "/worksheet\" Target=\"" + bersagli[k] + "\"/>";
    }
    // The fixed id rIdS cannot clash with the numbered rIds.
    if (stringhe)
        rel += "<Relationship Id=\"rIdS\" Type=\"" + tipo_relazione +
               "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    libro += "</sheets></workbook>";
    rel += "</Relationships>";
    // Both parts have no repetition and an empty tail, so the script writes each as its testa
    // deflated once, with its true size stated.
    return {{"xl/workbook.xml", libro, "", 0, "", 0},
            {"xl/_rels/workbook.xml.rels", rel, "", 0, "", 0}};
}

void crea_xlsx(const std::string& nome, const std::vector<ParteXlsx>& parti, int voci_vuote) {
    std::string json = "[";
    for (const ParteXlsx& p : parti) {
        if (json.size() > 1)
            json += ",";
        json += "{\"nome\":\"" + p.nome + "\",\"testa\":\"" + esadecimale(p.testa) +
                "\",\"ripeti\":\"" + esadecimale(p.ripeti) +
                "\",\"volte\":" + std::to_string(p.volte) + ",\"coda\":\"" + esadecimale(p.coda) +
                "\",\"dichiarata\":" + std::to_string(p.dichiarata) + "}";
    }
    json += "]";
    const std::string descrizione = nome + ".json";
    scrivi_file(descrizione, json);
    const auto r = esegui_python(crea_archivio, {nome, descrizione, std::to_string(voci_vuote)});
    // The description file is removed before the status is checked, so a failed script leaves no
    // JSON behind. The script's stderr goes into the exception.
    std::remove(descrizione.c_str());
    if (r.codice != 0)
        throw std::runtime_error("crea_xlsx: " + r.errori);
}

std::string mib_di_riempitivo() {
    // "<!---->" is 7 bytes, so each piece is exactly 1024 bytes and 1024 pieces make 1048576.
    std::string kib = "<!---->" + std::string(1024 - 7, ' ');
    std::string r;
    for (int k = 0; k < 1024; ++k)
        r += kib;
    return r;
}

void crea_xlsx_gonfio(const std::string& nome, int mib, std::uint64_t dichiarata) {
    std::vector<ParteXlsx> parti = parti_cartella({"worksheets/sheet1.xml"}, false);
    // With volte = mib, the sheet inflates to mib MiB plus its head and tail, while the archive
    // holds one small deflated block of filler repeated mib times. The target
    // "worksheets/sheet1.xml" given above, taken relative to xl/, names this part.
    parti.push_back({"xl/worksheets/sheet1.xml",
                     "<worksheet " + spazio_nomi +
                         "><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>",
                     mib_di_riempitivo(), static_cast<std::uint64_t>(mib), "</worksheet>",
                     dichiarata});
    crea_xlsx(nome, parti);
}

} // namespace supporto
