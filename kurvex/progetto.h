#pragma once
// The project file: one digitising job as text, one value per line, lines ending CR LF:
// the picture's path, the curve choice, the three degrees, the three fit kinds, the
// calibration pixels (on the picture at its natural size, whatever the zoom) and the
// limits of x, y, z, w (low, high), the three point counts, then the points of x-y, x-z
// and x-w (x, value). Integers are written in 3 characters; reals with 3 decimals in 6
// where that writes them exactly, else in the shortest text that reads back the same value.
// A file is read whole and checked, and its picture loaded, before anything of the current
// job changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class FileTestoScrittura;
}

namespace Finestra {

// The lines of a project file, handed out in order.
class Tlettura_progetto {
public:
    Tlettura_progetto(std::string nome, std::vector<std::string> righe);

    // The next line; past the last one the file is refused as incomplete.
    const std::string& riga();
    // The number (from 1) of the last line handed out.
    int numero() const { return static_cast<int>(prossima_); }
    std::size_t conta_righe() const { return righe_.size(); }
    // The lines the file must hold, for the message of a file that ends too early.
    void richieste(std::size_t n) { richieste_ = n; }

    // Refuses the file: platform::Errore with an Italian text naming it and the reason.
    [[noreturn]] void rifiuta(const std::string& motivo) const;

private:
    std::string nome_;
    std::vector<std::string> righe_;
    std::size_t prossima_ = 0;
    std::size_t richieste_ = 0;
};

// The whole file's lines. A file that is missing, is no regular file, cannot be read, is
// longer than a project may be (counted in the bytes read) or holds a NUL byte
// is refused.
Tlettura_progetto apri_progetto(const std::string& nome);

// An empty name asks for it in the parameters dialog's save dialog; ".txt" is appended
// unless the name ends with it. A write that fails leaves a file of that name as it was.
// The name of the file written; empty when the dialog was cancelled.
std::string salva_progetto(const std::string& nome);
// An empty name asks for it in the parameters dialog's open dialog. A sound file replaces
// the job (points, calibration, limits, choice, degrees, fit kinds) and loads its picture;
// a damaged one, or one whose picture cannot be loaded, is refused with platform::Errore
// (the loader's own message for the picture) and changes nothing.
void leggi_progetto(const std::string& nome);

void scrivi_intero(platform::FileTestoScrittura& f, std::uint16_t v);
void scrivi_coppia(platform::FileTestoScrittura& f, double primo, double secondo);
// One integer line: its first 80 characters as a number, truncated toward zero; a line
// that is no number, or a number outside minimo..massimo, refuses the file, cosa naming
// the value.
void leggi_intero(Tlettura_progetto& f, std::uint16_t& v, int minimo, int massimo,
                  const std::string& cosa);
// Two real lines, the first value first, each from its first 80 characters; a line that is
// no finite number refuses the file, naming its line and its value.
void leggi_coppia(Tlettura_progetto& f, double& primo, double& secondo,
                  const std::string& cosa_primo, const std::string& cosa_secondo);

} // namespace Finestra
