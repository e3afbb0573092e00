#include "kurvex/Scattro.h"

// Placeholder bodies; the main window follows.
namespace Scattro {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : platform::TForm(parent)
{
    if (!Form1)
        Form1 = this;
}
TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}
void TForm1::inizia() {}
void TForm1::azzera() {}
void TForm1::registra() {}
void TForm1::vaialcalcolo() { Close(); }
void TForm1::caricabmp() {}
void TForm1::carica_punti() {}
void TForm1::nuovacurva() {}
void TForm1::clicco_punto(int, int) {}
void TForm1::BitBtn8Click() {}
void TForm1::BitBtn10Click() {}
void TForm1::BitBtn11Click() {}
void TForm1::BitBtn12Click() {}
void TForm1::BitBtn13Click() {}
void TForm1::BitBtn15Click() {}

void scrivi_stato(const std::string&) {}
void carica_immagine(const std::string&) {}

} // namespace Scattro
