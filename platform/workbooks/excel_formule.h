#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What a spreadsheet makes of the texts typed into its cells: numbers, cell
// references and the arithmetic formulas the programs write.
namespace platform::formule {

constexpr int max_righe = 1048576;
constexpr int max_colonne = 16384;

// A text that reads as a number once the blanks around it are trimmed: an
// optional sign, digits with an optional "." and an optional exponent.
std::optional<double> numero_da_testo(std::string_view testo);

struct Posizione {
    int riga = 0;
    int colonna = 0;
    bool operator==(const Posizione&) const = default;
};

// "A1", "$B$3", "d63": row and column from 1, within the sheet's size.
std::optional<Posizione> riferimento(std::string_view testo);

// "A", "Z", "AA" ... for a column counted from 1.
std::string nome_colonna(int colonna);

// The formula as a spreadsheet stores it: no leading "=", letters outside
// quoted texts in upper case ("=$A$3*d3^$B$3" gives "$A$3*D3^$B$3").
std::string testo_memorizzato(std::string_view formula);

// Reads a referenced cell as a number; nullopt when the cell holds no number
// (a text, an error).
using LettoreCella = std::function<std::optional<double>(Posizione)>;

// The value of a formula made of numbers, cell references, + - * / ^ and
// parentheses (unary minus binds tighter than ^, ^ groups from the left).
// nullopt for any other form and for a result the sheet shows as an error
// (division by 0, 0^0, a root of a negative number, an overflow).
std::optional<double> valuta(std::string_view formula, const LettoreCella& cella);

} // namespace platform::formule
