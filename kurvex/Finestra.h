#pragma once
// The parameters dialog: axis limits, curve choice, degrees and fit kinds of the planes,
// the point list and its printed report. It keeps no data of its own: it shows and sets
// the core's globals. Also the project file (progetto.h) and the Excel export
// (esporta_piani.h) of the unit.
#include "platform/windows/dialoghi.h"
#include "platform/windows/forms.h"

#include <cstdint>
#include <string>

namespace platform {
class TBevel;
class TBitBtn;
class TEdit;
class TLabel;
class TRadioGroup;
class TRichEdit;
} // namespace platform

namespace Finestra {

class TBtnRightDlg : public platform::TForm {
public:
    explicit TBtnRightDlg(QWidget* parent = nullptr);
    ~TBtnRightDlg() override;

    // Controls, owned by the window.
    platform::TBevel* Bevel1;
    platform::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    platform::TEdit *Edit1, *Edit2, *edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    platform::TLabel *Label9, *Label10, *Label11;   // "Grado XY", "Grado XZ", "Grado XW"
    platform::TEdit *Edit9, *Edit10, *Edit11;       // the degrees
    platform::TBitBtn *BitBtn2, *BitBtn4, *BitBtn5; // fit kinds "POL"/"POT"
    platform::TRadioGroup* RadioGroup1;             // "Scelte": the curve choice
    platform::TRichEdit* RichEdit1;                 // the point list
    platform::TBitBtn* BitBtn3;                     // "&Uscita"
    platform::TBitBtn* OKBtn;                       // "&Cancella"
    platform::TBitBtn* BitBtn1;                     // "&Stampa"
    platform::TOpenDialog OpenDialog1;              // reading a project
    platform::TSaveDialog SaveDialog1;              // writing a project

    // Handlers.
    void inizia();
    void faiscelta();
    void cancella(); // "&Uscita"
    void chiudi();   // "&Cancella"
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void leggofile(); // bound to nothing
};

// The dialog; the first one created registers itself here.
extern TBtnRightDlg* BtnRightDlg;

void applica_scelta();
void etichette_limiti();
void mostra_campi_piano(std::uint16_t grandezza, bool visibile);
void aggiorna_bottoni_grafico();
void didascalia_interpolazione(std::uint16_t piano, std::uint16_t tipo);
void aggiungi_riga_elenco(const std::string& riga);
// The print line of one axis's limits (1 to 4: x, y, z, w; any other does nothing).
void riga_limiti(std::uint16_t asse, double minimo, double massimo);
void stampa_elenco();

} // namespace Finestra
