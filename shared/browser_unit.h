#pragma once
// The help viewer: the program's HTML help page, full screen, with "Esci", "Indietro"
// and "stampa". mostra_guida shows a new viewer for every request; the viewer frees
// itself when it closes.
#include "platform/browser/browser_web.h"
#include "platform/windows/forms.h"
#include "platform/windows/pulsanti.h"

#include <QPointer>

#include <string>

class QWidget;

namespace browser_unit {

class Tmiobrowser : public platform::TForm {
public:
    explicit Tmiobrowser(QWidget* parent = nullptr);

    // Children of the window, owned by it.
    platform::TSpeedButton* SpeedButton2; // "Esci"
    platform::TWebBrowser* WebBrowser2;
    platform::TBitBtn* BitBtn1;           // "stampa"
    platform::TSpeedButton* SpeedButton1; // "Indietro"

    void alprogramma();  // Close
    void inizia();       // OnActivate: layout, caption, the help page
    void finisci(platform::TCloseAction& azione); // OnClose: the viewer frees itself
    void indietro();     // "Esci": Close
    void esegui();       // a click on the window: nothing
    void BitBtn1Click(); // "stampa": page set-up with a prompt, then print without one
    void vai_indietro(); // "Indietro": back one page, "non ammesso" when there is none
    void ripristina();   // the default mouse cursor
};

// The viewer being shown (the last one created); null once it is gone.
extern QPointer<Tmiobrowser> miobrowser;
// The caption of the next viewer.
extern std::string titolo_guida;
// The help page in the program's folder: "fittaro.htm"; the digitiser sets "istruzioni.htm".
extern std::string pagina_guida;

// Shows a new viewer captioned titolo, modally; it is released when it closes.
void mostra_guida(const std::string& titolo);

} // namespace browser_unit
