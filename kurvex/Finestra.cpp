#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"

// Placeholder bodies; the dialog follows.
namespace Finestra {

TBtnRightDlg* BtnRightDlg = nullptr;

TBtnRightDlg::TBtnRightDlg(QWidget* parent) : platform::TForm(parent)
{
    if (!BtnRightDlg)
        BtnRightDlg = this;
}
TBtnRightDlg::~TBtnRightDlg()
{
    if (BtnRightDlg == this)
        BtnRightDlg = nullptr;
}
void TBtnRightDlg::inizia() {}
void TBtnRightDlg::faiscelta() {}
void TBtnRightDlg::cancella() {}
void TBtnRightDlg::chiudi() {}
void TBtnRightDlg::BitBtn1Click() {}
void TBtnRightDlg::BitBtn2Click() {}
void TBtnRightDlg::BitBtn4Click() {}
void TBtnRightDlg::BitBtn5Click() {}
void TBtnRightDlg::leggofile() {}

void applica_scelta() {}
void etichette_limiti() {}
void mostra_campi_piano(std::uint16_t, bool) {}
void aggiorna_bottoni_grafico() {}
void didascalia_interpolazione(std::uint16_t, std::uint16_t) {}
void aggiungi_riga_elenco(const std::string&) {}
void stampa_elenco() {}

} // namespace Finestra

namespace Scattro {
void TForm1::altrafinestra() {}
void TForm1::fine() {}
void TForm1::BitBtn5Click() {}
void TForm1::BitBtn14Click() {}
void elenca_punti() {}
} // namespace Scattro
