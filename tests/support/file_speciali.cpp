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

namespace {

// Ends the process when it still lives after a minute.
class Guardia {
public:
    explicit Guardia(const std::string& cosa)
        : filo_([this, cosa] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, std::chrono::minutes(1), [this] { return finito_; })) {
                  std::fprintf(stderr, "%s: ferma da un minuto\n", cosa.c_str());
                  std::abort();
              }
          }) {}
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
        const Guardia guardia(cosa);
        azione();
    }
    const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
    return durata.count();
}

namespace {

// A field of a /proc file of this process ("rchar: 123", "VmHWM:  456 kB").
std::uint64_t campo_proc(const char* file, const std::string& nome) {
    std::ifstream f(file);
    std::string riga;
    while (std::getline(f, riga))
        if (riga.compare(0, nome.size() + 1, nome + ":") == 0)
            return std::stoull(riga.substr(nome.size() + 1));
    throw std::runtime_error(std::string("campo ") + nome + " mancante in " + file);
}

std::uint64_t kib(const char* nome) { return campo_proc("/proc/self/status", nome) * 1024; }

} // namespace

std::uint64_t azzera_picco_memoria() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return kib("VmRSS");
}

std::uint64_t picco_memoria() { return kib("VmHWM"); }

Misura misura(const std::string& cosa, const std::function<void()>& azione) {
    const std::uint64_t in_uso = azzera_picco_memoria();
    const std::uint64_t letti = campo_proc("/proc/self/io", "rchar");
    Misura m;
    m.secondi = cronometra(cosa, azione);
    m.byte_letti = campo_proc("/proc/self/io", "rchar") - letti;
    const std::uint64_t picco = picco_memoria();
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

// The blanks are deflated once, one MiB after a full flush, and that block repeated: a
// 400 MiB sheet is made in a moment.
const char* const crea_gonfio = R"(
import sys, struct, zlib
nome, mib, dichiarata = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def deflate(dati, fine):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(dati) + c.flush(zlib.Z_FINISH if fine else zlib.Z_FULL_FLUSH)
testa = ('<worksheet ' + ns + '><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>').encode()
coda = b'</worksheet>'
bianchi = b' ' * (1 << 20)
crc = zlib.crc32(testa)
for _ in range(mib):
    crc = zlib.crc32(bianchi, crc)
crc = zlib.crc32(coda, crc)
vera = len(testa) + mib * len(bianchi) + len(coda)
foglio = deflate(testa, False) + deflate(bianchi, False) * mib + deflate(coda, True)
parti = [
  ('xl/workbook.xml', ('<workbook ' + ns + '><sheets><sheet name="F" sheetId="1" r:id="rId1"/></sheets></workbook>').encode()),
  ('xl/_rels/workbook.xml.rels', ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
     '<Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/sheet1.xml"/></Relationships>').encode()),
]
voci = [(n, 0, zlib.crc32(d), d, len(d)) for n, d in parti]
voci.append(('xl/worksheets/sheet1.xml', 8, crc, foglio, dichiarata or vera))
with open(nome, 'wb') as f:
    centrale = b''
    for n, metodo, c, dati, dimensione in voci:
        b = n.encode()
        centrale += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, metodo, 0, 0, c,
                                len(dati), dimensione, len(b), 0, 0, 0, 0, 0, f.tell()) + b
        f.write(struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, metodo, 0, 0, c, len(dati),
                            dimensione, len(b), 0) + b + dati)
    inizio = f.tell()
    f.write(centrale)
    f.write(struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(voci), len(voci), len(centrale), inizio, 0))
)";

} // namespace

void crea_xlsx_gonfio(const std::string& nome, int mib, std::uint64_t dichiarata) {
    const auto r = esegui_python(crea_gonfio, {nome, std::to_string(mib), std::to_string(dichiarata)});
    if (r.codice != 0)
        throw std::runtime_error("crea_xlsx_gonfio: " + r.errori);
}

} // namespace supporto
