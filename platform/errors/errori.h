#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A failure that ends the current user action; the default error box shows what().
class Errore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file error with the runtime's code ("File not found", ...).
class ErroreIO : public Errore {
public:
    explicit ErroreIO(int codice);
    int codice() const { return codice_; }
    static std::string messaggio(int codice);

protected:
    // A failure of the code with a text of its own.
    ErroreIO(int codice, const std::string& testo) : Errore(testo), codice_(codice) {}

private:
    int codice_;
};

// A fault of the program itself (an index outside an array, a size outside its range).
class ErroreInterno : public Errore {
public:
    explicit ErroreInterno(const std::string& cosa) : Errore("Errore interno: " + cosa) {}
};

} // namespace platform
