#pragma once
// The regression program's main window and its unit: the data set (dati_regressione.h),
// the regression engine (motore.h) and the main window's routines (finestra_principale.h)
// live in the same namespace.
#include "fittaro/dati_regressione.h"
#include "fittaro/finestra_principale.h"
#include "fittaro/motore.h"
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"

class QTimer;

namespace platform {
class TRadioGroup;
class TSpinEdit;
class TEdit;
class TBitBtn;
class TSpeedButton;
class TPanel;
class TLabel;
} // namespace platform

namespace REGR_pas {

class TForm2 : public platform::TForm {
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Controls, owned by the window.
    platform::TPanel* Panel1;             // the clock
    platform::TBitBtn* BitBtn4;           // "&Salva i dati su disco"
    platform::TBitBtn* BitBtn3;           // "&Leggi i dati dal disco"
    platform::TBitBtn* BitBtn8;           // "Leggi i &Punti dal disco", hidden
    platform::TSpeedButton* SpeedButton4; // "&Immissione dati"
    platform::TSpeedButton* SpeedButton3; // "&Esempi"
    platform::TBitBtn* BitBtn5;           // "&Cancella i dati"
    platform::TBitBtn* BitBtn2;           // "&Calcola"
    platform::TBitBtn* BitBtn1;           // "&Uscita": closes the window
    platform::TRadioGroup* RadioGroup1;   // the kind: item i is kind i + 1
    platform::TLabel* Label1;             // "t iniziale"
    platform::TLabel* Label3;             // "t finale"
    platform::TLabel* Label2;             // "GRADO "
    platform::TSpinEdit* SpinEdit1;       // the degree, 1 to 9
    platform::TEdit* Edit1;               // t iniziale
    platform::TEdit* Edit2;               // t finale
    platform::TBitBtn* BitBtn10;          // "documentazione"
    platform::TBitBtn* BitBtn11;          // "cattura punti dal grafico"
    platform::TBitBtn* BitBtn12;          // "sito caloweb"
    platform::TBitBtn* BitBtn6;           // hidden, vai_informazioni
    platform::TBitBtn* BitBtn7;           // hidden, vai_multiplo
    platform::TBitBtn* BitBtn9;           // hidden, unused
    platform::TOpenDialog OpenDialog1;
    platform::TSaveDialog SaveDialog1;

    // Handlers.
    void INIZIAFORM(); // OnActivate, at the first activation only: the start-up
    void CALCOLA();
    void appidle(bool& fatto); // the clock text; run once a second by the clock timer
    void setta_tipo();
    void salva_sudisco();
    void leggi_filetxt();
    void azzera_tutto();
    void leggi_txt();
    void vai_exempi();
    void SpeedButton4Click();
    void vai_informazioni();
    void vai_multiplo();
    void leggiipunti();
    void vaicompressori(); // bound to no control: the compressor tables window
    void r410();
    void BitBtn10Click();
    void BitBtn12Click();

    // The clock runs (after INIZIAFORM).
    bool OrologioAttivo() const;

private:
    void crea_controlli();
    void disponi_controlli();
    void prossimo_secondo();

    QTimer* orologio_ = nullptr;
};

// The main window; the first TForm2 created registers itself here.
extern TForm2* Form2;

// Item texts of RadioGroup1, item 0 first.
extern const char* const voci_tipo[8];

} // namespace REGR_pas
