/*
 * Builds the parameters dialog and lays it out over the whole screen, filling it from Scattro's
 * globals at each activation. The constructor creates every control as a child of the dialog and
 * binds the handlers. It also registers the first dialog in BtnRightDlg, and the destructor clears
 * that pointer only for the same dialog. inizia sets missing degrees and places the limit grid
 * under the frame, then the degree column, the curve choice and the buttons. It then asks the core
 * to list the points and caption the fit kinds. TForm1::altrafinestra opens the dialog modally and
 * redraws the markers when it closes.
 */
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "kurvex/figure_pulsanti.h"
#include "platform/numbers/numeri.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/cornice.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"

#include <string>

namespace Finestra {

TBtnRightDlg* BtnRightDlg = nullptr;

namespace {

// The window's font, which the controls without one of their own take: 11 pixels, bold.
platform::TFont font_finestra() {
    return {.Name = "MS Sans Serif", .Size = 8, .Bold = true};
}

// Creates one control as a child of the window and gives it its font.
template <class C> C* crea(QWidget* genitore, const platform::TFont& f) {
    auto* c = new C(genitore); // owned by the window
    c->Font(f);
    return c;
}

// Right and bottom edges in the parent's coordinates, used to place a neighbour 5 or 10 pixels
// away.
int destra(const QWidget* w) {
    return w->x() + w->width();
}
int fondo(const QWidget* w) {
    return w->y() + w->height();
}

} // namespace

TBtnRightDlg::TBtnRightDlg(QWidget* parent) : platform::TForm(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Caption("Dialog");
    Font(font_finestra());
    // The eight limit labels and fields use this font; every other control uses the window's.
    const platform::TFont limiti{.Name = "Verdana", .Size = 14, .Bold = true}; // 19 pixels

    Bevel1 = crea<platform::TBevel>(this, font_finestra());
    Bevel1->Shape(platform::TBevelShape::bsFrame);
    // Pointers to the members let one loop create the eight label and field pairs, pairing Label1
    // with Edit1, Label2 with Edit2, and so on (edit3 included).
    platform::TLabel** etichette[] = {&Label1, &Label2, &Label3, &Label4,
                                      &Label5, &Label6, &Label7, &Label8};
    platform::TEdit** campi[] = {&Edit1, &Edit2, &edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
    for (int i = 0; i < 8; ++i) {
        *etichette[i] = crea<platform::TLabel>(this, limiti);
        *campi[i] = crea<platform::TEdit>(this, limiti);
    }
    Label9 = crea<platform::TLabel>(this, font_finestra());
    Edit9 = crea<platform::TEdit>(this, font_finestra());
    BitBtn2 = crea<platform::TBitBtn>(this, font_finestra());
    Label10 = crea<platform::TLabel>(this, font_finestra());
    Edit10 = crea<platform::TEdit>(this, font_finestra());
    BitBtn4 = crea<platform::TBitBtn>(this, font_finestra());
    Label11 = crea<platform::TLabel>(this, font_finestra());
    Edit11 = crea<platform::TEdit>(this, font_finestra());
    BitBtn5 = crea<platform::TBitBtn>(this, font_finestra());
    RadioGroup1 = crea<platform::TRadioGroup>(this, font_finestra());
    RichEdit1 = crea<platform::TRichEdit>(this, font_finestra());
    BitBtn3 = crea<platform::TBitBtn>(this, font_finestra());
    OKBtn = crea<platform::TBitBtn>(this, font_finestra());
    BitBtn1 = crea<platform::TBitBtn>(this, font_finestra());

    // Six choices; the selected index is scelta_curve - 1.
    for (const char* voce : {"Q  H", "Q  H Rend%", "Q  H Wass", "Q  H  NPSH", "Q  H  Rend%   NPSH",
                             "Q  H  Wass    NPSH"})
        RadioGroup1->Items().Add(voce);
    // Long lines wrap, on the screen and on the page, in the list's own type size.
    RichEdit1->ScrollBars(platform::TScrollStyle::ssVertical);
    BitBtn3->NumGlyphs(2);
    BitBtn3->Glyph(
        platform::glifi_due_stati(Scattro::figura_pulsante(Scattro::FiguraPulsante::esci)));
    OKBtn->NumGlyphs(2);
    OKBtn->Glyph(
        platform::glifi_due_stati(Scattro::figura_pulsante(Scattro::FiguraPulsante::cancella)));
    OKBtn->setFocus();

    // Opening a project offers bitmap and metafile filters, with bmp as the default extension.
    OpenDialog1.DefaultExt = "bmp";
    OpenDialog1.Filter = "file bitmap|*.bmp|file wmf|*.wmf";

    OnActivate = [this] { inizia(); };
    RadioGroup1->OnClick = [this] { faiscelta(); };
    BitBtn3->OnClick = [this] { cancella(); };
    OKBtn->OnClick = [this] { chiudi(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    BitBtn4->OnClick = [this] { BitBtn4Click(); };
    BitBtn5->OnClick = [this] { BitBtn5Click(); };

    // Only the first dialog registers; a later one works but cannot be reached through
    // BtnRightDlg.
    if (!BtnRightDlg)
        BtnRightDlg = this;
}

TBtnRightDlg::~TBtnRightDlg() {
    if (BtnRightDlg == this)
        BtnRightDlg = nullptr;
}

// Every showing lays the window out over the whole screen and fills it from the core.
void TBtnRightDlg::inizia() {
    using platform::frazione;
    // A degree of 0 counts as unset and becomes 4 before the degrees are shown.
    for (std::uint16_t* g : {&Scattro::grado_xy, &Scattro::grado_xz, &Scattro::grado_xw})
        if (*g == 0)
            *g = 4;

    Caption("");
    const int W = platform::Screen.Width();
    const int H = platform::Screen.Height();
    const int a = frazione(W, 0.135);
    // On a 1920 by 1080 screen, a limit label or field is 259 wide (0.135 * 1920) and 37 high
    // (0.035 * 1080).
    const int b = static_cast<std::uint16_t>(frazione(H, 0.035));
    Left(0);
    Top(0);
    Height(H);
    Width(W);

    RichEdit1->Left(2);
    RichEdit1->FontSize(14);
    RichEdit1->FontName("COURIER NEW");
    Bevel1->Top(0);
    Bevel1->Height(frazione(H, 0.22));
    Bevel1->Width(frazione(W, 0.98));
    Bevel1->Left(10);

    etichette_limiti();

    // Places c at the given corner with the size of misura. So every label takes Label1's size and
    // every field takes Edit1's.
    const auto come = [](auto* c, int left, int top, const QWidget* misura) {
        c->SetBounds(left, top, misura->width(), misura->height());
    };
    // Two columns of rows 10 pixels apart: minima on the left, maxima on the right. With the sizes
    // above, Label1 is at (20, 10) and Edit1 at x 289. Label2 is at x 558 and Edit2 at x 827. The
    // rows start at y 10, 57, 104 and 151.
    Label1->SetBounds(Bevel1->Left() + 10, Bevel1->Top() + 10, a, b);
    Edit1->SetBounds(destra(Label1) + 10, Label1->Top(), a, b);
    come(Label3, Label1->Left(), fondo(Label1) + 10, Label1);
    come(edit3, destra(Label3) + 10, Label3->Top(), Edit1);
    come(Label5, Label1->Left(), Label3->Top() + Label1->Height() + 10, Label1);
    come(Edit5, destra(Label5) + 10, Label5->Top(), Edit1);
    come(Label7, Label1->Left(), Label5->Top() + Label1->Height() + 10, Label1);
    come(Edit7, destra(Label7) + 10, Label7->Top(), Edit1);
    come(Label2, destra(Edit1) + 10, Label1->Top(), Label1);
    come(Edit2, destra(Label2) + 10, Label2->Top(), Edit1);
    come(Label4, Label2->Left(), Label3->Top(), Label1);
    come(Edit4, destra(Label4) + 10, Label4->Top(), Edit1);
    come(Label6, Label2->Left(), fondo(Label4) + 10, Label1);
    come(Edit6, destra(Label6) + 10, Label6->Top(), Edit1);

    // The point list starts 5 pixels under the frame. The frame is 0.22 * 1080 = 237 high, so the
    // list starts at y 242.
    RichEdit1->Top(fondo(Bevel1) + 5);
    RichEdit1->Width(frazione(W, 0.75));
    RichEdit1->Height(frazione(H, 0.7));

    come(Label8, Label2->Left(), fondo(Label6) + 10, Label1);
    come(Edit8, destra(Label8) + 10, Label8->Top(), Edit1);

    // The degree column: the labels size themselves to their captions.
    Label9->SetBounds(destra(Edit2) + 5, Edit2->Top(), frazione(W, 0.08), Edit8->Height());
    Label9->Caption("Grado XY");
    Label9->FontSize(14);
    Label9->AutoSize(true);
    Label9->FontName("COURIER NEW");
    const int grado_w = Label9->Width();
    const auto colonna_gradi = [&](platform::TLabel* l, platform::TEdit* e, const QWidget* accanto,
                                   const char* titolo, std::uint16_t grado) {
        // Label9 is already set up, so for it only the field is placed.
        if (l != Label9) {
            // Each degree label sits right of a maximum field, putting the XY, XZ and XW degrees
            // on the first three rows.
            l->SetBounds(destra(accanto) + 5, accanto->y(), grado_w, Edit8->Height());
            l->Caption(titolo);
            l->FontSize(Label9->Font().Size);
            l->FontName(Label9->Font().Name);
            l->AutoSize(true);
        }
        e->SetBounds(destra(l) + 5, l->Top(), grado_w, Edit8->Height());
        e->FontSize(Label9->Font().Size);
        e->FontName(Label9->Font().Name);
        e->Text(std::to_string(grado));
    };
    colonna_gradi(Label9, Edit9, Edit2, "Grado XY", Scattro::grado_xy);
    colonna_gradi(Label10, Edit10, Edit4, "Grado XZ", Scattro::grado_xz);
    colonna_gradi(Label11, Edit11, Edit6, "Grado XW", Scattro::grado_xw);

    // A selection that changes reports itself as a click: applica_scelta runs here then.
    RadioGroup1->Caption("Scelte");
    RadioGroup1->FontSize(14);
    // The choice is set after Items are filled, so the index is valid.
    RadioGroup1->ItemIndex(static_cast<int>(Scattro::scelta_curve) - 1);
    RadioGroup1->SetBounds(destra(RichEdit1) + 10, RichEdit1->Top(), frazione(W, 0.2),
                           frazione(H, 0.4));

    // Each field is paired with its core value: rows x, y, z, w, with the minimum on the left and
    // the maximum on the right.
    const std::pair<platform::TEdit*, double> valori[] = {
        {Edit1, Scattro::valore_minimo_x}, {Edit2, Scattro::valore_massimo_x},
        {edit3, Scattro::valore_minimo_y}, {Edit4, Scattro::valore_massimo_y},
        {Edit5, Scattro::valore_minimo_z}, {Edit6, Scattro::valore_massimo_z},
        {Edit7, Scattro::valore_minimo_w}, {Edit8, Scattro::valore_massimo_w}};
    // Whole: a value that 3 decimals do not write exactly is written as typed, so that
    // "&Uscita" takes back the same value.
    for (const auto& [campo, valore] : valori)
        campo->Text(platform::reale_fedele_fisso(valore, 6, 3));

    // The width is set first because SetBounds reads it back. This keeps the button's right edge 3
    // pixels inside the frame's.
    BitBtn3->Width(frazione(W, 0.12));
    BitBtn3->SetBounds(destra(Bevel1) - BitBtn3->Width() - 3, Label1->Top(), BitBtn3->Width(),
                       frazione(H, 0.05));
    BitBtn3->Caption("&Uscita");
    // "&Cancella" and "&Stampa" go under "&Uscita" with the same size, each 5 pixels below the one
    // above.
    come(OKBtn, BitBtn3->Left(), fondo(BitBtn3) + 5, BitBtn3);
    OKBtn->Caption("&Cancella");
    come(BitBtn1, BitBtn3->Left(), fondo(OKBtn) + 5, BitBtn3);
    BitBtn1->Caption("&Stampa");

    // Each fit-kind button is half a degree field wide and sits right of its degree field.
    BitBtn2->SetBounds(destra(Edit9) + 5, Edit9->Top(), Edit9->Width() / 2, Edit9->Height());
    come(BitBtn4, destra(Edit10) + 5, Edit10->Top(), BitBtn2);
    come(BitBtn5, destra(Edit11) + 5, Edit11->Top(), BitBtn2);
    for (auto* tipo : {BitBtn2, BitBtn4, BitBtn5})
        tipo->Caption("&POL");

    // The core fills the list and the fit-kind captions after the layout, so they land in controls
    // that are already placed.
    Scattro::elenca_punti();
    didascalia_interpolazione(Scattro::piano_xy, Scattro::interpolazione_xy);
    didascalia_interpolazione(Scattro::piano_xz, Scattro::interpolazione_xz);
    didascalia_interpolazione(Scattro::piano_xw, Scattro::interpolazione_xw);
}

} // namespace Finestra

namespace Scattro {

void TForm1::altrafinestra() {
    // The dialog opens only once a picture is loaded; with no dialog registered, nothing happens.
    if (nome_immagine.empty()) {
        platform::ShowMessage("non hai caricato nessuna immagine!");
        return;
    }
    if (!Finestra::BtnRightDlg)
        return;
    // Modal: returns when the dialog closes.
    Finestra::BtnRightDlg->ShowModal();
    // The limits may have moved the points: the picture shows the job as it is now.
    ridisegna_marcatori();
}

} // namespace Scattro
