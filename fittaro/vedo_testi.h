#pragma once
// The report window: shows the text report at every activation, prints it and saves it
// as "testo.rtf" in the current folder.
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/forms.h"
#include "platform/windows/pulsanti.h"

class QWidget;

namespace vedo_testi {

class TAboutBox : public platform::TForm {
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Children of the window, owned by it.
    platform::TButton* OKButton;         // "&Uscita": closes through its modal result
    platform::TSpeedButton* SpeedButton1; // "Stampa"
    platform::TRichEdit* RichEdit1;
    platform::TBitBtn* BitBtn1;          // "SU FILE DI TESTO"

    void inizia();      // OnActivate: layout, report lines, caption
    void vai_stampa();  // the text on the printer
    void sufiletesto(); // the text as testo.rtf in the current folder
};

// The program's report window; null until crea_AboutBox.
extern TAboutBox* AboutBox;

// Creates the window and sets AboutBox. A parent owns it as its child window; without one
// the module keeps it until the next creation or libera_AboutBox (call that before the
// application object goes).
TAboutBox& crea_AboutBox(QWidget* parent = nullptr);
void libera_AboutBox();

} // namespace vedo_testi
