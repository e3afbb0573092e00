/*
 * Reads text files line by line through a 64 KiB buffer and writes them through a save that
 * replaces the file only at chiudi. guarda looks at the next byte, refilling the buffer when it is
 * used up; leggi_riga and the number readers consume bytes through it. riempi counts every byte
 * read and throws past the limit. The writer gathers text, sends it to the new file whenever 64
 * KiB have gathered, and at chiudi flushes, syncs and renames. Any failure abandons the save, so
 * the old file stays as it was.
 */
#include "platform/files/testo_file.h"

#include "platform/numbers/numeri.h"

#include <cerrno>
#include <utility>

namespace platform {

namespace {

constexpr int codice_file_non_aperto = 103;
constexpr std::size_t dimensione_blocco = 65536;
// Character 26 ends the text even when bytes follow it.
constexpr char fine_testo = 26;

} // namespace

// ---- reading

ErroreFileLungo::ErroreFileLungo(const std::string& nome, std::uint64_t massimo)
    : ErroreIO(codice_errore_io(EFBIG),
               "il file " + nome + " supera " + testo_byte(massimo) + " e non viene letto oltre"),
      massimo_(massimo) {}

// Only a regular file is read: a FIFO would block the open, a device never end.
FileTestoLettura::FileTestoLettura(const std::string& nome, std::uint64_t massimo)
    : FileTestoLettura(FileAperto::per_leggere(nome), massimo) {}

FileTestoLettura::FileTestoLettura(FileAperto file, std::uint64_t massimo)
    : file_(std::move(file)), massimo_(massimo) {
    if (file_.codice() != 0)
        throw ErroreIO(file_.codice());
    buffer_.resize(dimensione_blocco);
}

void FileTestoLettura::riempi() {
    pos_ = 0;
    usati_ = file_.leggi(buffer_.data(), buffer_.size());
    // A read shorter than the buffer can only mean the end of the file.
    terminato_ = usati_ < buffer_.size();
    letti_ += usati_;
    // The check follows a whole block. With a 1 MiB limit the seventeenth full block brings letti_
    // to 1114112 and throws, and usati_ 0 with terminato_ makes every later guarda return -1. A
    // file of exactly 1 MiB passes.
    if (letti_ > massimo_) {
        usati_ = 0;
        terminato_ = true;
        throw ErroreFileLungo(file_.nome(), massimo_);
    }
}

// The next character without taking it, or -1 at the end of the input.
int FileTestoLettura::guarda() {
    if (file_.fd() < 0)
        throw ErroreIO(codice_file_non_aperto);
    // pos_ never moves past a Ctrl-Z, so once met it keeps returning -1.
    if (pos_ == usati_ && !terminato_)
        riempi();
    if (pos_ == usati_ || buffer_[pos_] == fine_testo)
        return -1;
    return static_cast<unsigned char>(buffer_[pos_]);
}

std::string FileTestoLettura::leggi_riga() {
    std::string riga;
    for (int c = guarda(); c >= 0; c = guarda()) {
        ++pos_;
        if (c == '\n')
            break;
        // Example: "a\rb\r\nc" gives "ab", then "c".
        if (c == '\r') {
            if (guarda() == '\n') {
                ++pos_;
                break;
            }
            continue;
        }
        riga += static_cast<char>(c);
    }
    return riga;
}

std::string FileTestoLettura::parola() {
    const std::string riga = leggi_riga();
    // Only the first word counts; the rest of the line is consumed and dropped.
    const auto inizio = riga.find_first_not_of(" \t");
    if (inizio == std::string::npos)
        return {};
    const auto fine = riga.find_first_of(" \t", inizio);
    return riga.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
}

double FileTestoLettura::leggi_reale() {
    const std::string p = parola();
    if (p.empty())
        return 0;
    double v = 0;
    int codice = 0;
    Val(p, v, codice);
    // Any non-zero code from Val becomes the runtime's error 106.
    if (codice != 0)
        throw ErroreIO(106);
    return v;
}

int FileTestoLettura::leggi_intero() {
    const std::string p = parola();
    if (p.empty())
        return 0;
    int v = 0;
    int codice = 0;
    Val(p, v, codice);
    if (codice != 0)
        throw ErroreIO(106);
    return v;
}

bool FileTestoLettura::fine() {
    return guarda() < 0;
}

void FileTestoLettura::chiudi() {
    if (file_.fd() < 0)
        throw ErroreIO(codice_file_non_aperto);
    file_.chiudi();
}

// ---- writing

FileTestoScrittura::FileTestoScrittura(const std::string& nome) {
    salvataggio_.emplace(nome);
}

// The new file goes; the old file stays as it was.
void FileTestoScrittura::abbandona() noexcept {
    salvataggio_.reset();
    buffer_.clear();
}

// A failed write destroys the Salvataggio, which removes the new file, and is then thrown again.
void FileTestoScrittura::svuota() {
    try {
        salvataggio_->nuovo().scrivi(buffer_);
    } catch (const ErroreIO&) {
        abbandona();
        throw;
    }
    buffer_.clear();
}

void FileTestoScrittura::scrivi(std::string_view testo) {
    // After chiudi or a failure salvataggio_ is empty, so any further write is error 103.
    if (!salvataggio_)
        throw ErroreIO(codice_file_non_aperto);
    buffer_ += testo;
    if (buffer_.size() >= dimensione_blocco)
        svuota();
}

void FileTestoScrittura::scrivi_riga(std::string_view testo) {
    scrivi(testo);
    scrivi("\r\n");
}

void FileTestoScrittura::chiudi() {
    if (!salvataggio_)
        throw ErroreIO(codice_file_non_aperto);
    // svuota may already have abandoned the save and thrown. Syncing before sostituisci puts the
    // bytes on disk before the new file takes the old one's place.
    svuota();
    try {
        salvataggio_->nuovo().sincronizza();
        salvataggio_->sostituisci();
    } catch (const ErroreIO&) {
        abbandona();
        throw;
    }
    // Once sostituisci succeeds the Salvataggio has nothing left to remove; resetting it marks the
    // writer as closed.
    salvataggio_.reset();
}

} // namespace platform
