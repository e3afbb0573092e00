#pragma once
// The compressor tables window: the refrigerating capacity and the absorbed power of a
// compressor, each at up to 9 evaporating temperatures (rows) by 5 condensing
// temperatures (columns), fitted as surfaces Z = F(x, y) of degree 2 to 4 and reported.
// Point k of a table runs row by row: X the condensing temperature of its column, Y the
// evaporating temperature of its row, Z the body value. The ".cpr" file of the two tables
// is in compressori_file.h.
#include "platform/windows/campi.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"
#include "platform/windows/griglia.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/tipi.h"

#include <cstdint>
#include <string>

class QWidget;

namespace compressori {

// Table selectors of calcolacompr.
inline constexpr std::uint16_t tabella_frigorifera = 1;
inline constexpr std::uint16_t tabella_assorbita = 2;

inline constexpr int righe_tabella = 9;
inline constexpr int colonne_tabella = 5;
inline constexpr int max_punti_tabella = righe_tabella * colonne_tabella;

// The fit's output buffer and the coefficients of the two tables. All 15 slots are
// listed and stored: those beyond the terms of the degree fitted keep what a fit of a
// higher degree left in the buffer.
extern Tvettore_sistema coeff_calcolo;
extern Tvettore_sistema coeff_frigorifera;
extern Tvettore_sistema coeff_assorbita;

class Tgriglia_input2 : public platform::TForm {
public:
    explicit Tgriglia_input2(QWidget* parent = nullptr);

    // Children of the window, owned by it.
    platform::TStringGrid* StringGrid1; // "Pot termica": refrigerating capacity
    platform::TStringGrid* StringGrid2; // "Pot assorbita": absorbed power
    platform::TBitBtn* BitBtn1;         // "&Calcola"
    platform::TBitBtn* BitBtn2;         // "leggi il file"
    platform::TBitBtn* BitBtn3;         // "scrivi il file"
    platform::TBitBtn* BitBtn4;         // "Pulisci"
    platform::TBitBtn* BitBtn5;         // "Uscita": closes the window
    platform::TLabel* Label1;
    platform::TLabel* Label2;
    platform::TLabel* Label3;       // "grado"
    platform::TSpinEdit* SpinEdit1; // the surface degree, 2 to 4
    platform::TOpenDialog OpenDialog1;
    platform::TSaveDialog SaveDialog1;

    void inizia();     // OnActivate: layout; the sample tables at the first activation
    void vai_fine();   // "&Calcola": both tables fitted and reported, then the workbook
    void leggicompr(); // "leggi il file"
    void salvacompr(); // "scrivi il file"
    void pulisci();    // every cell empty but the two corners
    void ricopia();    // a cell selected: the evaporating temperatures into StringGrid2

private:
    void scrivi_campioni();

    bool campioni_scritti_ = false;
};

// The program's compressor window; null until crea_griglia_input2.
extern Tgriglia_input2* griglia_input2;

// Creates the window and sets griglia_input2. A parent owns it as its child window;
// without one the module keeps it until the next creation or libera_griglia_input2 (call
// that before the application object goes).
Tgriglia_input2& crea_griglia_input2(QWidget* parent = nullptr);
void libera_griglia_input2();
// griglia_input2, created first when there is none.
Tgriglia_input2& finestra_compressori();

// A body or header cell of StringGrid1 or StringGrid2 as a number typed by a person
// ("," or "." as the decimal point, blanks around it ignored; 0 when it does not convert).
double cella_termica(std::uint16_t riga, std::uint16_t colonna);
double cella_assorbita(std::uint16_t riga, std::uint16_t colonna);

// Fits the n points held in dati_regressione (ascisse, ordinate, quote) as the table given
// with the degree of dati_regressione.grado, stores the coefficients and the points and
// writes the report; nothing is stored when the fit fails (platform::Errore).
void esegui_compressore(std::uint16_t n, std::uint16_t tabella);
// esegui_compressore, then the report window.
void calcolacompr(std::uint16_t n, std::uint16_t tabella);

// The workbook of "&Calcola", beside the last ".cpr" file read or written: its name less
// ".cpr" (or "compressore" when nothing is left) followed by "_OUTPUT.xls";
// "compressore_OUTPUT.xls" in the current folder while no ".cpr" was read or written.
std::string nome_cartella_excel();

} // namespace compressori
