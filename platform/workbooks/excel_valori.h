#pragma once
#include <string>
#include <vector>

namespace platform {

// The value of one cell, as the workbook object hands it to a caller.
struct Valore {
    enum class Tipo { Vuoto, Numero, Testo, Booleano, Data, Errore };

    Tipo tipo = Tipo::Vuoto;
    double numero = 0; // Numero; Data as days from 30/12/1899; Booleano as 0 or 1
    std::string testo; // Testo; Errore holds the sheet's error text ("#DIV/0!")

    static Valore vuoto() { return {}; }
    static Valore di_numero(double x) { return {Tipo::Numero, x, {}}; }
    static Valore di_testo(std::string s) { return {Tipo::Testo, 0, std::move(s)}; }
    static Valore di_booleano(bool b) { return {Tipo::Booleano, b ? 1.0 : 0.0, {}}; }
    static Valore di_data(double giorni) { return {Tipo::Data, giorni, {}}; }
    static Valore di_errore(std::string s) { return {Tipo::Errore, 0, std::move(s)}; }

    bool operator==(const Valore&) const = default;
};

// The text form of a value: empty for an empty cell, a number in general format
// (15 significant digits, the locale's decimal separator), a text unchanged,
// "True"/"False", a date as the locale writes it. An error value has no text
// form: raises Errore.
std::string VarToStr(const Valore& v);

// A number in general format with the given decimal separator.
std::string testo_generale(double x, char separatore);

// A block of values fetched in one call, indexed (row, column) from 1.
class MatriceValori {
public:
    MatriceValori(int righe, int colonne);
    int righe() const { return righe_; }
    int colonne() const { return colonne_; }
    const Valore& operator()(int riga, int colonna) const;
    Valore& operator()(int riga, int colonna);

private:
    int righe_;
    int colonne_;
    std::vector<Valore> valori_;
};

} // namespace platform
