#include "fittaro/REGR_pas.h"

#include "platform/campi.h"
#include "platform/gruppo_radio.h"
#include "platform/pulsanti.h"
#include "platform/spin_edit.h"

namespace REGR_pas {

TForm2* Form2 = nullptr;

const char* const voci_tipo[8] = {"PUNTEGGIATA ",
                                  "POTENZA  ",
                                  "POLINOMIO",
                                  "ESPONENZIALE",
                                  "POLINOMIO FRATTO",
                                  "CURVA temperatura-tempo ",
                                  "polinomio Z=F(x,y)",
                                  "curva saturazione"};

TForm2::TForm2(QWidget* parent)
    : platform::TForm(parent),
      RadioGroup1(new platform::TRadioGroup(this)),
      SpinEdit1(new platform::TSpinEdit(this)),
      Edit1(new platform::TEdit(this)),
      Edit2(new platform::TEdit(this)),
      BitBtn2(new platform::TBitBtn(this))
{
    Caption("PROGRAMMA FITTARO");
    RadioGroup1->Caption("SCELTA INTERPOLAZIONE");
    for (const char* v : voci_tipo)
        RadioGroup1->Items().Add(v);
    SpinEdit1->MinValue(1);
    SpinEdit1->MaxValue(9);
    SpinEdit1->Value(1);
    BitBtn2->Caption("&Calcola");

    RadioGroup1->OnClick = [this] { setta_tipo(); };
    BitBtn2->OnClick = [this] { CALCOLA(); };

    if (!Form2)
        Form2 = this;
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::setta_tipo()
{
    tipo_corrente = static_cast<std::uint16_t>(RadioGroup1->ItemIndex() + 1);
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo_corrente);
}

void TForm2::CALCOLA()
{
    npunti_corrente = punti_da_griglia();
    if (tipo_corrente < tipo_superficie || tipo_corrente == tipo_saturazione)
        calcola_regressione();
    if (tipo_corrente == tipo_superficie)
        calcola_superficie();
}

} // namespace REGR_pas
