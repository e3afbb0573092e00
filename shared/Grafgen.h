#pragma once
// The graph window: it fills the screen and, at every activation, redraws the current
// chart through the drawing procedure that its caller stored in procedura_disegno, on the
// current device (WGEN::dispositivo); "STAMPA" draws the same chart on the printer.
// Its canvas is the screen device of the chart drawer (Wgraf1g::canvas_schermo).
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"
#include "platform/windows/pulsanti.h"
#include "shared/tipi.h"

class QWidget;

namespace Grafgen {

class TForm8 : public platform::TForm {
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // Children of the window, owned by it.
    platform::TButton* Button1; // "&Uscita"
    platform::TBitBtn* BitBtn2; // "STAMPA"
    platform::TSaveDialog SaveDialog1;

    void termina();       // "&Uscita": Close
    void visualizza();    // shows the window modally, returns when it closes
    void stampa();        // printer device and a redraw, no print document
    void inizia();        // OnActivate: layout, then ridisegna
    void stampagrafico(); // "STAMPA": the chart as one print document
    void interrompi();    // Close and the plot-file error flag
    void faidxf();        // the current chart into a DXF file chosen in a save dialog

private:
    // A failed redraw of this showing has been shown already.
    bool errore_mostrato_ = false;
};

// The graph window; null until crea_form8.
extern TForm8* Form8;

// The drawing procedure of the current chart; null: only the frame is drawn.
extern Tprocedura_disegno procedura_disegno;

// Tells the user where a "STAMPA" went, once the document is closed: by default a message
// with the name of the PDF file written (nothing after a printer); a program may set its own.
using Tavviso_stampa = void (*)();
void avviso_file_stampa();
extern Tavviso_stampa avviso_stampa;

// Top of the two buttons at activation: altezza_grafico - 53 (the regression program's);
// when set, trunc(altezza_grafico * 0.87) as a word (the digitiser's).
extern bool pulsanti_in_proporzione;

// Creates the window into Form8 and registers its canvas as the screen device. A parent
// owns it as its child window; without one the module keeps it until the next creation
// or libera_form8 (call that before the application object goes).
TForm8& crea_form8(QWidget* parent = nullptr);
void libera_form8();

// One redraw on the current device: plot start, frame, then the drawing procedure and
// the plot end when a procedure is set.
void ridisegna();

} // namespace Grafgen
