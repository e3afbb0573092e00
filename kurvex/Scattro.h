#pragma once
// The digitiser's main window and its unit: the digitising core (nucleo.h) and the fits
// and graphs of the planes (grafici.h) live in the same namespace.
#include "kurvex/grafici.h"
#include "kurvex/nucleo.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"

#include <string>

namespace platform {
class TBitBtn;
class TImage;
class TLabel;
class TEdit;
class TPanel;
class TRichEdit;
class TScrollBox;
} // namespace platform

namespace Scattro {

class TForm1 : public platform::TForm {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, owned by the window; the column of buttons top to bottom is BitBtn6, 2, 1,
    // 7, 3, 5, 9, 8, 10, 11, 12, 13, 14, 15, 4.
    platform::TSaveDialog SaveDialog1; // "Esporta Excel"
    platform::TOpenDialog OpenDialog1; // "Carica immagine"
    platform::TBitBtn* BitBtn1;        // "Limiti"
    platform::TBitBtn* BitBtn3;        // "carica file"
    platform::TBitBtn* BitBtn4;        // "&Esci"
    platform::TImage* Image1;          // the chart picture, takes the clicks
    platform::TBitBtn* BitBtn5;        // "salva file"
    platform::TLabel* Label1;          // empty, unused
    platform::TBitBtn* BitBtn2;        // "Parametri e punti"
    platform::TBitBtn* BitBtn6;        // "Carica immagine"
    platform::TBitBtn* BitBtn7;        // "piano curve"
    platform::TEdit* Edit1;            // emptied and hidden
    platform::TBitBtn* BitBtn9;        // "zoom+"
    platform::TBitBtn* BitBtn8;        // "zoom-"
    platform::TPanel* Panel1;          // the status line
    platform::TBitBtn* BitBtn10;       // "grafico xy"
    platform::TBitBtn* BitBtn11;       // "grafico xz"
    platform::TBitBtn* BitBtn12;       // "grafico xw"
    platform::TBitBtn* BitBtn13;       // "Inserisco": the insert/delete toggle
    platform::TBitBtn* BitBtn14;       // "Esporta Excel"
    platform::TRichEdit* RichEdit1;    // the hidden diagnostic trace
    platform::TBitBtn* BitBtn15;       // "documentazione"
    // The picture area, left of the buttons and above the status line: it holds Image1 and
    // scrolls when the picture is larger than the area.
    platform::TScrollBox* ScrollBox1;

    // Handlers.
    void inizia();                   // OnActivate, first activation only: layout and initial state
    void azzera();                   // "Limiti"
    void altrafinestra();            // "Parametri e punti"
    void fine();                     // "carica file"
    void registra();                 // bound to nothing, does nothing
    void vaialcalcolo();             // "&Esci"
    void caricabmp();                // "Carica immagine"
    void carica_punti();             // "piano curve"
    void nuovacurva();               // "zoom+"
    void BitBtn5Click();             // "salva file"
    void clicco_punto(int X, int Y); // a click on the picture, any button
    void BitBtn8Click();             // "zoom-"
    void BitBtn10Click();            // "grafico xy"
    void BitBtn11Click();            // "grafico xz"
    void BitBtn12Click();            // "grafico xw"
    void BitBtn13Click();            // insert/delete toggle
    void BitBtn14Click();            // "Esporta Excel"
    void BitBtn15Click();            // "documentazione"
};

// The main window; the first TForm1 created registers itself here.
extern TForm1* Form1;

// The program's own folder, with a trailing "/", where the toggle's pictures are; set at
// start-up.
extern std::string cartella_programma;

// Loads the picture into Image1, fitted to its room (an empty name does nothing); a
// picture that cannot be read ends with the loader's message and leaves the picture,
// nome_immagine and the points as they were.
void carica_immagine(const std::string& nome);

// True when there is nothing unsaved to lose or the user agrees to discard it.
bool scarta_punti_non_salvati();

// Rebuilds the parameters dialog's point list.
void elenca_punti();

} // namespace Scattro
