// The parameters dialog's commands: the curve choice, the fit kinds and the values typed in
// its fields, taken over by "&Uscita".
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/pulsanti.h"

#include <cmath>
#include <string>

namespace Finestra {

namespace {

// A number typed in a field, as fittaro reads its fields: "," or "." as the decimal point,
// blanks around it; an empty field, or a text that is no number, is 0.
double numero_campo(const std::string& testo) {
    double v = 0;
    if (!platform::numero_digitato(testo, v))
        return 0;
    return v;
}

// A degree as typed, truncated toward zero and held within the 16 bits it is kept in, so
// that no large number wraps round to a small degree; the fits refuse one above 14.
std::uint16_t grado_campo(const std::string& testo) {
    const double g = std::trunc(numero_campo(testo));
    if (!(g > 0))
        return 0;
    return g >= 65535 ? std::uint16_t{65535} : static_cast<std::uint16_t>(g);
}

void cambia_interpolazione(std::uint16_t piano, std::uint16_t& tipo) {
    if (tipo == Scattro::interpolazione_pol)
        tipo = Scattro::interpolazione_pot;
    else if (tipo == Scattro::interpolazione_pot)
        tipo = Scattro::interpolazione_pol;
    didascalia_interpolazione(piano, tipo);
}

} // namespace

void TBtnRightDlg::faiscelta() {
    applica_scelta();
}

void TBtnRightDlg::cancella() {
    namespace S = Scattro;
    S::valore_minimo_x = numero_campo(Edit1->Text());
    S::valore_massimo_x = numero_campo(Edit2->Text());
    S::valore_minimo_y = numero_campo(edit3->Text());
    S::valore_massimo_y = numero_campo(Edit4->Text());
    S::valore_minimo_z = numero_campo(Edit5->Text());
    S::valore_massimo_z = numero_campo(Edit6->Text());
    S::valore_minimo_w = numero_campo(Edit7->Text());
    S::valore_massimo_w = numero_campo(Edit8->Text());
    S::grado_xy = grado_campo(Edit9->Text());
    S::grado_xz = grado_campo(Edit10->Text());
    S::grado_xw = grado_campo(Edit11->Text());
    applica_scelta();
    Close();
}

void TBtnRightDlg::chiudi() {
    for (auto* campo : {Edit5, Edit6, Edit7, Edit8, Edit1, Edit2, edit3, Edit4})
        campo->Text("");
    applica_scelta();
}

void TBtnRightDlg::BitBtn2Click() {
    cambia_interpolazione(Scattro::piano_xy, Scattro::interpolazione_xy);
}
void TBtnRightDlg::BitBtn4Click() {
    cambia_interpolazione(Scattro::piano_xz, Scattro::interpolazione_xz);
}
void TBtnRightDlg::BitBtn5Click() {
    cambia_interpolazione(Scattro::piano_xw, Scattro::interpolazione_xw);
}

void applica_scelta() {
    if (!BtnRightDlg)
        return;
    namespace S = Scattro;
    S::scelta_curve = static_cast<std::uint16_t>(BtnRightDlg->RadioGroup1->ItemIndex() + 1);
    S::nomi_assi_della_scelta();
    // The z fields for every choice that names z (2 to 6), the w fields for 5 and 6.
    const bool scelta_valida =
        S::scelta_curve >= S::scelta_q_h && S::scelta_curve <= S::scelta_q_h_wass_npsh;
    mostra_campi_piano(3, scelta_valida && S::piani_in_uso() >= 2);
    mostra_campi_piano(4, scelta_valida && S::piani_in_uso() == 3);
    etichette_limiti();
    S::elenca_punti();
    aggiorna_bottoni_grafico();
}

void etichette_limiti() {
    if (!BtnRightDlg)
        return;
    TBtnRightDlg& d = *BtnRightDlg;
    const std::string* nomi[] = {&Scattro::nome_asse_x, &Scattro::nome_asse_y,
                                 &Scattro::nome_asse_z, &Scattro::nome_asse_w};
    platform::TLabel* minimi[] = {d.Label1, d.Label3, d.Label5, d.Label7};
    platform::TLabel* massimi[] = {d.Label2, d.Label4, d.Label6, d.Label8};
    for (int i = 0; i < 4; ++i) {
        minimi[i]->Caption("minimo " + *nomi[i]);
        massimi[i]->Caption("massimo " + *nomi[i]);
    }
}

void mostra_campi_piano(std::uint16_t grandezza, bool visibile) {
    if (!BtnRightDlg || (grandezza != 3 && grandezza != 4))
        return;
    TBtnRightDlg& d = *BtnRightDlg;
    if (grandezza == 3) {
        d.Label5->Visible(visibile);
        d.Edit5->Visible(visibile);
        d.Label6->Visible(visibile);
        d.Edit6->Visible(visibile);
    } else {
        d.Label7->Visible(visibile);
        d.Edit7->Visible(visibile);
        d.Label8->Visible(visibile);
        d.Edit8->Visible(visibile);
    }
}

void aggiorna_bottoni_grafico() {
    Scattro::TForm1* f = Scattro::Form1;
    const std::uint16_t scelta = Scattro::scelta_curve;
    if (!f || !f->BitBtn11 || !f->BitBtn12 || scelta == 0)
        return;
    f->BitBtn11->Visible(scelta >= Scattro::scelta_q_h_rend);
    f->BitBtn12->Visible(scelta >= Scattro::scelta_q_h_rend_npsh);
}

void didascalia_interpolazione(std::uint16_t piano, std::uint16_t tipo) {
    if (!BtnRightDlg)
        return;
    TBtnRightDlg& d = *BtnRightDlg;
    platform::TBitBtn* pulsanti[] = {d.BitBtn2, d.BitBtn4, d.BitBtn5};
    if (piano < Scattro::piano_xy || piano > Scattro::piano_xw)
        return;
    if (tipo == Scattro::interpolazione_pol)
        pulsanti[piano - 1]->Caption("POL");
    else if (tipo == Scattro::interpolazione_pot)
        pulsanti[piano - 1]->Caption("POT");
}

} // namespace Finestra
