#pragma once
#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text files read and written line by line, as the runtime's text files did.
// Texts are bytes (UTF-8), passed through unchanged. Every failure is an ErroreIO.
namespace platform {

// A file longer than its reader takes: raised once more than that many bytes were read,
// whatever size the file reports (a link to /proc/self/pagemap reports none).
class ErroreFileLungo : public ErroreIO {
public:
    ErroreFileLungo(const std::string& nome, std::uint64_t massimo);
    std::uint64_t massimo() const { return massimo_; }

private:
    std::uint64_t massimo_;
};

// The bytes a text reader takes unless it says otherwise: far more than any file of the
// programs (a data set is about 17 KB).
inline constexpr std::uint64_t max_byte_testo = 1024 * 1024;

// A text file opened for reading (Reset). A line ends at LF or CR LF; a CR not followed
// by LF is dropped; character 26 (Ctrl-Z) ends the input. Past the end every line reads
// as empty and fine() is true. Only a regular file opens: anything else (a folder, a FIFO,
// a device, a link to one) is "File access denied" at once. Reading past massimo bytes
// raises ErroreFileLungo.
class FileTestoLettura {
public:
    explicit FileTestoLettura(const std::string& nome, std::uint64_t massimo = max_byte_testo);
    // The file its caller opened (FileAperto::per_leggere); one that did not open raises its
    // ErroreIO.
    explicit FileTestoLettura(FileAperto file, std::uint64_t massimo = max_byte_testo);
    FileTestoLettura(const FileTestoLettura&) = delete;
    FileTestoLettura& operator=(const FileTestoLettura&) = delete;

    // ReadLn into a string: the next line without its end.
    std::string leggi_riga();
    // ReadLn into a number: the first blank-separated word of the next line converted
    // (0 for an empty line or past the end); a word that is no number is error 106.
    double leggi_reale();
    int leggi_intero();
    // Eof: no character left before the end of the file or a Ctrl-Z.
    bool fine();
    void chiudi();

private:
    int guarda();
    void riempi();
    std::string parola();

    FileAperto file_;
    std::uint64_t massimo_ = 0;
    std::uint64_t letti_ = 0;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t usati_ = 0;
    bool terminato_ = false;
};

// A text file created for writing (Rewrite). Lines end with CR LF. The text goes into a
// new file in the same folder, which replaces a file of that name only when chiudi()
// succeeds: a failed write, or a writer destroyed before chiudi(), leaves the old file
// as it was and removes the new one. A name that is a folder, a pipe, a socket or a device
// is refused at once with ErroreNonSostituibile, a read-only file with "File access denied",
// and left as it is.
class FileTestoScrittura {
public:
    explicit FileTestoScrittura(const std::string& nome);
    FileTestoScrittura(const FileTestoScrittura&) = delete;
    FileTestoScrittura& operator=(const FileTestoScrittura&) = delete;

    void scrivi(std::string_view testo);           // Write
    void scrivi_riga(std::string_view testo = {}); // WriteLn
    void chiudi();                                 // CloseFile: the file is in place

private:
    void svuota();
    void abbandona() noexcept;

    std::optional<Salvataggio> salvataggio_; // empty once closed or given up
    std::string buffer_;
};

} // namespace platform
