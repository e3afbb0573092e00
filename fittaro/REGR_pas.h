#pragma once
// The regression program's main window and its unit: the data set (dati_regressione.h)
// and the regression engine (motore.h) live in the same namespace.
#include "fittaro/dati_regressione.h"
#include "fittaro/motore.h"
#include "platform/forms.h"

namespace platform {
class TRadioGroup;
class TSpinEdit;
class TEdit;
class TBitBtn;
} // namespace platform

namespace REGR_pas {

class TForm2 : public platform::TForm {
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Controls, owned by the window.
    platform::TRadioGroup* RadioGroup1; // the kind: item i is kind i + 1
    platform::TSpinEdit* SpinEdit1;     // the degree, 1 to 9
    platform::TEdit* Edit1;             // t iniziale
    platform::TEdit* Edit2;             // t finale
    platform::TBitBtn* BitBtn2;         // "&Calcola"

    // Handlers.
    void CALCOLA();
    void setta_tipo();
};

// The main window; the first TForm2 created registers itself here.
extern TForm2* Form2;

// Item texts of RadioGroup1, item 0 first.
extern const char* const voci_tipo[8];

} // namespace REGR_pas
