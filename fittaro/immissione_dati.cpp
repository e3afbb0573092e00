#include "fittaro/immissione_dati.h"

#include <QWidget>

#include <memory>

namespace immissione_dati {

Tgriglia_input* griglia_input = nullptr;

namespace {

// The window when nobody else owns it.
std::unique_ptr<Tgriglia_input> senza_genitore;

platform::TFont font_sans(int punti)
{
    platform::TFont f;
    f.Name = "MS Sans Serif";
    f.Size = punti;
    return f;
}

} // namespace

Tgriglia_input::Tgriglia_input(QWidget* parent)
    : platform::TForm(parent),
      StringGrid1(new platform::TStringGrid(this)),
      BitBtn1(new platform::TBitBtn(this)),
      Label1(new platform::TLabel(this)),
      BitBtn2(new platform::TBitBtn(this)),
      Label2(new platform::TLabel(this)),
      SpinEdit1(new platform::TSpinEdit(this)),
      Label3(new platform::TLabel(this))
{
    StringGrid1->Options(platform::goFixedVertLine | platform::goFixedHorzLine | platform::goVertLine |
                         platform::goHorzLine | platform::goRangeSelect | platform::goEditing);
    StringGrid1->DefaultColWidth(100);
    StringGrid1->Font(font_sans(12)); // 16 pixels
    StringGrid1->RowCount(righe_griglia + 1);
    StringGrid1->ColCount(3);

    BitBtn1->Caption("&USCITA");
    for (auto* b : {BitBtn1, BitBtn2})
        b->Font(font_sans(14)); // 19 pixels
    for (auto* l : {Label1, Label2, Label3})
        l->Font(font_sans(14));
    SpinEdit1->Font(font_sans(14));
    SpinEdit1->MinValue(1);
    SpinEdit1->MaxValue(100);

    OnActivate = [this] { inizia(); };
    BitBtn1->OnClick = [this] { vai_fine(); };
    BitBtn2->OnClick = [this] { leggipunticsv(); };
}

void Tgriglia_input::inizia() {}
void Tgriglia_input::vai_fine() {}
void Tgriglia_input::leggipunticsv() {}

Tgriglia_input& crea_griglia_input(QWidget* parent)
{
    libera_griglia_input();
    if (parent) {
        griglia_input = new Tgriglia_input(parent); // owned by its parent
    } else {
        senza_genitore = std::make_unique<Tgriglia_input>();
        griglia_input = senza_genitore.get();
    }
    return *griglia_input;
}

void libera_griglia_input()
{
    senza_genitore.reset();
    griglia_input = nullptr;
}

void leggifiletesto(const std::string&, std::int16_t, std::int16_t) {}

bool separatore(char c) { return c == ';' || c == ' '; }

double valore_cella(Tstringa) { return 0; }

} // namespace immissione_dati
