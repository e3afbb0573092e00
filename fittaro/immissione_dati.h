#pragma once
// The point entry window: the 200-row grid of X, Y, Z texts from which every calculation
// takes its points, and the readers of point files into it. The grid's cells exist from
// the window's creation and can be read and written without the window ever being shown.
#include "platform/windows/campi.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"
#include "platform/windows/griglia.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/tipi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace immissione_dati {

inline constexpr int righe_griglia = 200;

// The highest start row of SpinEdit1: the furthest first point row that kurvex's "Esporta
// Excel" can name, for three planes of 200 points of degree 14. Each plane's block takes 20
// rows above its table (base row, 15 coefficient rows, header row, three empty rows) and a
// block starts one empty row below the table above it: x-y points at rows 22..221, the x-z
// block at 223 with points 243..442, the x-w block at 444 with points from row 464.
inline constexpr int riga_inizio_massima = 464;

class Tgriglia_input : public platform::TForm {
public:
    explicit Tgriglia_input(QWidget* parent = nullptr);

    // Children of the window, owned by it.
    platform::TStringGrid* StringGrid1;
    platform::TBitBtn* BitBtn1;
    platform::TLabel* Label1;
    platform::TBitBtn* BitBtn2;
    platform::TOpenDialog OpenDialog1;
    platform::TLabel* Label2;
    platform::TSpinEdit* SpinEdit1;
    platform::TLabel* Label3;

    void inizia();        // OnActivate: layout, grid shape and headers
    void vai_fine();      // "&USCITA": grid into the point arrays, then close
    void leggipunticsv(); // BitBtn2: choose a point file and read it by its ending

private:
    void larghezze_colonne();
};

// The program's entry window; null until crea_griglia_input.
extern Tgriglia_input* griglia_input;

// Creates the window (the grid store with it) and sets griglia_input. A parent owns it
// as its child window; without one the module keeps it until the next creation or
// libera_griglia_input (call that before the application object goes).
Tgriglia_input& crea_griglia_input(QWidget* parent = nullptr);
void libera_griglia_input();

// A text or CSV point file as read: its data lines (headings before the first point left
// out) up to the arrays' 200, and what the reading found.
struct RigaPunti {
    int numero;                      // line of the file
    std::vector<std::string> campi;  // decimal marks as "."
};
struct FilePunti {
    std::vector<RigaPunti> righe;
    int oltre = 0;                   // lines with fields past the 200th
    int illeggibili = 0;             // lines with a field that is no number
    int prima_illeggibile = 0;
    std::string testo_illeggibile;
    bool troncato = false;           // longer than the reader takes
    bool insieme_di_dati = false;    // the layout of a saved data set
};

// Reads the point file once, bounded by the bytes read; a missing file says so and gives
// nothing. A file that cannot be read raises the runtime's error.
std::optional<FilePunti> leggi_file_punti(const std::string& nome);

// Data lines prima..ultima of a file read into the grid (rows from 1, by taken line) and
// the arrays (indexed by data line); then the messages of the reading. A file with no such
// line is refused with a message, the grid and the arrays left as they were: false.
bool punti_in_griglia(const std::string& nome, const FilePunti& file, std::int16_t prima,
                      std::int16_t ultima);
// The message of a file (text or workbook) that holds no point to read.
void avvisa_senza_punti(const std::string& nome);

// Reads lines prima..ultima of a point file (fields separated by ";", tab, blanks, or ","
// where "." is the decimal mark; a field in double quotes is one field; headings before the
// first point skipped) into the grid
// (rows from 1, by taken line) and the arrays (indexed by line number). The file's points
// replace the grid's: a field a line lacks is empty, and the grid rows after the last line
// taken are emptied, the arrays after its line number set to 0.
void leggifiletesto(const std::string& nome, std::int16_t prima, std::int16_t ultima);

// ";", the tab and the blank separate the fields of a point-file line.
bool separatore(char c);

// A grid cell's text (cut to 130 characters) as a number typed by a person: "," or "."
// as the decimal point, surrounding blanks ignored; nothing when it does not convert.
std::optional<double> numero_cella(const Tstringa& s);
// numero_cella, 0 when it does not convert.
double valore_cella(const Tstringa& s);

} // namespace immissione_dati
