#pragma once
// The current data set of the regression program: the point arrays that every calculation
// reads, the record with kind, degree, count, coefficient slots and a copy of the points
// for the sort and the file, the copies between the point grid and the arrays, and the
// data-set text file of 913 lines.
#include "platform/files/file_aperto.h"
#include "shared/tipi.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace REGR_pas {

struct Tdati_regressione {
    std::uint8_t tipo = 0;
    std::uint8_t grado = 0;
    std::uint8_t npunti = 0;
    std::uint16_t righe = 0;
    std::uint16_t colonne = 0;
    Tarray<double, 1, 10> coeff;
    Tvettore_dati ascisse;
    Tvettore_dati ordinate;
    Tvettore_dati quote;
};

inline constexpr int max_punti = 200;
// Lines of the data-set file: 13 heading lines and three blocks of 300.
inline constexpr int righe_file_dati = 913;
inline constexpr int righe_blocco = 300;
// A file carries points 1 to 200 on the first 200 lines of a block; the rest hold "x".
// Files of older versions carry 199 points and "x" on line 200, which reads as 0.
inline constexpr int punti_nel_file = 200;

extern Tdati_regressione dati_regressione;
extern Tvettore_dati valori_x, valori_y, valori_z, valori_w;
extern std::uint16_t tipo_corrente;
extern std::uint16_t grado_corrente;
extern std::uint16_t npunti_corrente;
extern std::string nome_file;
extern double t_iniziale, t_finale;

// The point count: rows before the first one whose X and Y are both exactly 0 (200 when
// there is none); sets npunti_corrente and dati_regressione.npunti.
void conta_punti();
// Reads grid rows 1..200 into the arrays, applying the count rule on the way. A cell is a
// number typed by a person ("," or "." as the decimal point, blanks around it ignored); a
// cell that is empty or does not convert counts as 0. Returns the count.
std::uint16_t punti_da_griglia();
// Writes X, Y, Z of points 1..200 into grid columns 1..3, each as a real 12 wide with 5
// decimals, or in the shortest text that reads back as the value where 5 decimals do not:
// what the grid shows is what is calculated and saved.
void punti_in_griglia();
// Sorts the first npunti_corrente points by X (exchange sort, not stable), then
// punti_in_griglia.
void ordina_punti();
// Exchanges points i and j of the point copy in dati_regressione.
void scambia_punti(std::uint16_t i, std::uint16_t j);

// Largest and smallest X or Y of points 1..dati_regressione.npunti (element 1 below 2 points).
double massimo_x();
double minimo_x();
double massimo_y();
double minimo_y();

Tstringa virgola_punto(Tstringa s);

// The data-set file; file failures are platform::ErroreIO. The writer puts the counted
// points in the file and 0 on the point lines after them; the reader takes all 200 lines of
// a block as they stand, so an older file with other values after its count loads as it did.
// Of coefficient slots 1 to 8 the writer puts the first `coefficienti` in the file, which
// hold the fit of the points written, and 0 on the lines of the others.
void scrivi_dati(const std::string& nome, int coefficienti = 8);
void leggi_dati(const std::string& nome);
// The same from a file already opened for it (FileAperto::per_leggere), at its start.
void leggi_dati(platform::FileAperto file, const std::string& nome);

// The rule that tells a data-set file, given its lines one by one as a text reader splits
// them: 913 lines, empty ones after them allowed, whose first three are a kind 0 to 8, a
// degree 0 to 9 and a count 0 to 200, each a whole number. A file of points, a text of
// another kind or one cut short is not.
class EsameFileDati {
public:
    void riga(std::string_view testo);
    bool file_dati() const;

private:
    int righe_ = 0;
    bool intestazione_ = false;
    bool oltre_ = false; // a line with text after the 913th
    std::string prime_[2];
};

// Whether a text (a file's bytes) is a data-set file by that rule.
bool e_file_dati(std::string_view testo);

// Position of the first blank, "," or ";" in testo between inizio and lunghezza (1-based);
// lunghezza + 1 when there is none; inizio when lunghezza is below it.
void cerca_separatore(std::uint16_t inizio, std::uint16_t lunghezza, const Tstringa& testo,
                      std::uint16_t& posizione);
// The text converted as the runtime does; codice 0 when all of it converted.
void valore_testo(const Tstringa& testo, double& valore, int& codice);
// Reads lines of up to three numbers into the arrays (at most 200 lines) and lists them in
// the text report; the grid and the count are not updated.
void leggi_terne(const std::string& nome);

// A number typed into an edit: "," or "." as the decimal point, blanks around it ignored;
// 0 when it does not convert.
double numero_edit(const std::string& testo);

} // namespace REGR_pas
