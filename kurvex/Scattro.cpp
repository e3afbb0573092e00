/*
 * Builds and lays out the main window of the curve-capture program and holds the helpers through
 * which the rest of the core reaches it. The constructor creates every control and binds each
 * button's click to a TForm1 handler. For the first window only, it also publishes Form1 and hands
 * the marker canvas, diagnostic text and shown picture to shared pointers, which the destructor
 * clears. inizia resets the curve choice, limits and axis names, sizes the window to the screen
 * and places the button column. The free functions act on Form1 and do nothing while it is
 * missing, except carica_immagine, which throws.
 */
#include "kurvex/Scattro.h"

#include "kurvex/Finestra.h"
#include "kurvex/figure_pulsanti.h"
#include "kurvex/ingrandimento.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/scorrimento.h"

#include <utility>

namespace Scattro {

TForm1* Form1 = nullptr;
std::string cartella_programma;

namespace {

// The system's colour of an active caption's gradient.
constexpr platform::TColor clGradientActiveCaption = 0xB9D1EA;

// Builds a font; the colour defaults to black.
platform::TFont carattere(const char* nome, int punti,
                          platform::TColor colore = platform::clBlack) {
    platform::TFont f;
    f.Name = nome;
    f.Size = punti;
    f.Color = colore;
    return f;
}

// The window's font: "System", 13 pixels high.
platform::TFont font_finestra() {
    return carattere("System", 10);
}
// The font of the buttons from "Limiti" to "grafico xw": Times New Roman, 19 pixels, blue.
platform::TFont font_pulsanti() {
    return carattere("Times New Roman", 14, platform::clBlue);
}

// A two-state button made from one figure, created as a child of the window.
platform::TBitBtn* pulsante(TForm1& f, FiguraPulsante figura, const platform::TFont& font) {
    auto* b = new platform::TBitBtn(&f); // owned by the window
    b->Font(font);
    b->NumGlyphs(2);
    b->Glyph(platform::glifi_due_stati(figura_pulsante(figura)));
    return b;
}

using Pulsante = platform::TBitBtn* TForm1::*;

// The column of buttons, top to bottom, with the captions that the start-up gives them.
const std::pair<Pulsante, const char*> colonna[] = {
    {&TForm1::BitBtn6, "Carica immagine"}, {&TForm1::BitBtn2, "Parametri e punti"},
    {&TForm1::BitBtn1, "Limiti"},          {&TForm1::BitBtn7, "piano curve"},
    {&TForm1::BitBtn3, "carica file"},     {&TForm1::BitBtn5, "salva file"},
    {&TForm1::BitBtn9, "zoom+"},           {&TForm1::BitBtn8, "zoom-"},
    {&TForm1::BitBtn10, "grafico xy"},     {&TForm1::BitBtn11, "grafico xz"},
    {&TForm1::BitBtn12, "grafico xw"},     {&TForm1::BitBtn13, "Inserisco"},
    {&TForm1::BitBtn14, "Esporta Excel"},  {&TForm1::BitBtn15, "documentazione"},
    {&TForm1::BitBtn4, "&Esci"},
};

// The click handlers capture the window by reference, which holds because every control is a child
// of that window. Image1 must exist before the scroll box takes it as its content.
void crea_controlli(TForm1& f) {
    using F = FiguraPulsante;
    const platform::TFont blu = font_pulsanti();
    f.BitBtn1 = pulsante(f, F::limiti, blu);
    f.BitBtn3 = pulsante(f, F::carica_file, blu);
    f.BitBtn4 = pulsante(f, F::esci, blu);
    f.Image1 = new platform::TImage(&f);
    f.BitBtn5 = pulsante(f, F::salva_file, blu);
    f.Label1 = new platform::TLabel(&f);
    f.BitBtn2 = pulsante(f, F::parametri, blu);
    f.BitBtn6 = pulsante(f, F::carica_immagine, blu);
    f.BitBtn7 = pulsante(f, F::piano_curve, blu);
    f.Edit1 = new platform::TEdit(&f);
    f.BitBtn9 = pulsante(f, F::zoom_piu, blu);
    f.BitBtn8 = pulsante(f, F::zoom_meno, blu);
    f.Panel1 = new platform::TPanel(&f);
    f.BitBtn10 = pulsante(f, F::grafico_xy, blu);
    f.BitBtn11 = pulsante(f, F::grafico_xz, blu);
    f.BitBtn12 = pulsante(f, F::grafico_xw, blu);
    // The toggle shows "insert.bmp" or "clear.bmp" once pressed.
    f.BitBtn13 = new platform::TBitBtn(&f);
    f.BitBtn13->Font(font_finestra());
    f.BitBtn13->NumGlyphs(2);
    // These two keep the window font here, but documentazione is changed to Courier new 12 during
    // layout.
    f.BitBtn14 = pulsante(f, F::esporta_excel, font_finestra());
    f.RichEdit1 = new platform::TRichEdit(&f);
    f.BitBtn15 = pulsante(f, F::documentazione, font_finestra());
    f.ScrollBox1 = new platform::TScrollBox(&f);
    f.ScrollBox1->Contenuto(f.Image1);

    f.Image1->AutoSize(true);
    f.Image1->Center(true);
    f.Image1->Proportional(true);
    f.Image1->Stretch(true);
    f.Panel1->BorderWidth(2);
    f.Panel1->BorderStyle(platform::TBorderStyle::bsSingle);
    f.Panel1->Color(clGradientActiveCaption);
    f.BitBtn1->Hint("azzera  tutti i dati ");
    // Every picture the loader reads at once, then each kind alone.
    f.OpenDialog1.Filter = "immagini bmp e jpeg|*.bmp;*.jpg;*.jpeg|bmp|*.bmp|jpg|*.jpg;*.jpeg";

    f.BitBtn6->OnClick = [&f] { f.caricabmp(); };
    f.BitBtn2->OnClick = [&f] { f.altrafinestra(); };
    f.BitBtn1->OnClick = [&f] { f.azzera(); };
    f.BitBtn7->OnClick = [&f] { f.carica_punti(); };
    f.BitBtn3->OnClick = [&f] { f.fine(); };
    f.BitBtn5->OnClick = [&f] { f.BitBtn5Click(); };
    f.BitBtn9->OnClick = [&f] { f.nuovacurva(); };
    f.BitBtn8->OnClick = [&f] { f.BitBtn8Click(); };
    f.BitBtn10->OnClick = [&f] { f.BitBtn10Click(); };
    f.BitBtn11->OnClick = [&f] { f.BitBtn11Click(); };
    f.BitBtn12->OnClick = [&f] { f.BitBtn12Click(); };
    f.BitBtn13->OnClick = [&f] { f.BitBtn13Click(); };
    f.BitBtn14->OnClick = [&f] { f.BitBtn14Click(); };
    f.BitBtn15->OnClick = [&f] { f.BitBtn15Click(); };
    f.BitBtn4->OnClick = [&f] { f.vaialcalcolo(); };
    // The pressed button is ignored; the pixel coordinates go to clicco_punto.
    f.Image1->OnMouseDown = [&f](platform::TMouseButton, int X, int Y) { f.clicco_punto(X, Y); };
}

// Every place is a fraction of the screen, truncated toward zero.
void disponi_controlli(TForm1& f, int W, int H) {
    using platform::frazione;
    // On 1920 by 1080, m is 10, the slot s is 59, the button height h is 56 and the width w is
    // 288. Button k sits at x 1622, y 10 + 59k, so "&Esci" (k = 14) ends at y 892.
    const int m = frazione(H, 0.01);
    const int s = frazione(H, 0.055);
    const int h = frazione(s, 0.95);
    const int w = frazione(W, 0.15);
    int k = 0;
    for (const auto& [b, testo] : colonna) {
        (f.*b)->SetBounds(W - w - 10, m + k * s, w, h);
        (f.*b)->Caption(testo);
        ++k;
    }

    // The status panel sits right under the last button, so "&Esci" must stay last in colonna. The
    // panel is 1.5 button heights high.
    f.Panel1->SetBounds(0, f.BitBtn4->Top() + f.BitBtn4->Height(), W - 5, frazione(h, 1.5));

    // The scroll box fills the area left of the button column down to the panel, scrolled back to
    // the top-left corner.
    f.ScrollBox1->SetBounds(0, 0, f.BitBtn4->Left(), f.Panel1->Top());
    f.ScrollBox1->HorzScrollBarPosition(0);
    f.ScrollBox1->VertScrollBarPosition(0);
    f.Image1->SetBounds(0, 0, frazione(W, 0.8), frazione(H, 0.7));
    fissa_spazio_figura(*f.Image1, frazione(W, 0.8), frazione(H, 0.8));
    f.Panel1->Font(carattere("times new roman", 20));
    f.Panel1->Caption("");

    f.RichEdit1->SetBounds(0, 0, frazione(W, 0.36), frazione(H, 0.8));
    f.RichEdit1->Font(carattere("times new roman", 10));
    // Hidden; it is the diagnostic trace the constructor publishes.
    f.RichEdit1->Visible(false);

    // Only these eight get Courier new 12, and the zoom buttons get size 16. The graph, insert and
    // export buttons keep their earlier fonts.
    for (platform::TBitBtn* b : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4, f.BitBtn5, f.BitBtn6,
                                 f.BitBtn7, f.BitBtn15}) {
        b->FontName("Courier new");
        b->FontSize(12);
    }
    f.BitBtn9->FontSize(16);
    f.BitBtn8->FontSize(16);
}

} // namespace

TForm1::TForm1(QWidget* parent) : platform::TForm(parent) {
    Color(platform::clBtnFace);
    Font(font_finestra());
    crea_controlli(*this);
    OnActivate = [this] { inizia(); };
    SoloPrimaAttivazione = true;
    // The close is cancelled whenever scarta_punti_non_salvati returns false.
    OnClose = [](platform::TCloseAction& azione) {
        if (!scarta_punti_non_salvati())
            azione = platform::TCloseAction::caNone;
    };
    // Only the first window publishes itself and its controls; the destructor undoes that only for
    // the same window.
    if (!Form1) {
        Form1 = this;
        canvas_marcatori = &Image1->Canvas();
        traccia_diagnostica = RichEdit1;
        figura_mostrata = Image1;
    }
}

TForm1::~TForm1() {
    // A window that never registered leaves the shared pointers alone.
    if (Form1 != this)
        return;
    Form1 = nullptr;
    canvas_marcatori = nullptr;
    traccia_diagnostica = nullptr;
    figura_mostrata = nullptr;
}

void TForm1::inizia() {
    // The dialog may not exist yet, so its controls are touched only through this check.
    Finestra::TBtnRightDlg* dialogo = Finestra::BtnRightDlg;

    scelta_curve = scelta_q_h;
    Caption("cattura curve");
    if (dialogo)
        dialogo->RichEdit1->Lines().Clear();

    // Every axis starts at 0 to 10, with no limit clicks counted.
    valore_minimo_x = valore_minimo_y = valore_minimo_z = valore_minimo_w = 0;
    valore_massimo_x = valore_massimo_y = valore_massimo_z = valore_massimo_w = 10;
    numero_clic_limiti = 0;

    const int W = platform::Screen.Width();
    const int H = platform::Screen.Height();
    Top(0);
    Left(0);
    Height(H);
    Width(W);
    if (dialogo)
        for (platform::TEdit* e : {dialogo->Edit1, dialogo->Edit2, dialogo->edit3, dialogo->Edit4})
            e->Text("");

    disponi_controlli(*this, W, H);

    nome_immagine.clear();
    cartella_programma = platform::cartella_programma();
    Edit1->Text("");
    Edit1->Visible(false);
    nome_asse_x = "Q";
    nome_asse_y = "H";
    nome_asse_z = "Z";
    nome_asse_w = "W";

    // Runs after the layout and the axis names are in place.
    Finestra::aggiorna_bottoni_grafico();
}

void TForm1::registra() {}

namespace {
// For callers that cannot go on without the main window: it throws ErroreInterno instead of
// returning nothing.
TForm1& finestra() {
    if (!Form1)
        throw platform::ErroreInterno("la finestra principale non esiste");
    return *Form1;
}
} // namespace

// The status line is the panel's caption; without a window the text is dropped.
void scrivi_stato(const std::string& testo) {
    if (Form1)
        Form1->Panel1->Caption(testo);
}

void avvisa_file_stampa() {
    const std::string avviso = platform::AvvisoFileStampa(true);
    // An empty notice means there is nothing to report. Otherwise the notice goes both to the
    // status line and to a message box.
    if (avviso.empty())
        return;
    scrivi_stato(avviso);
    platform::ShowMessage(avviso);
}

void cancella_marcatori() {
    if (Form1)
        Form1->Image1->CancellaCanvas();
}

// The rectangle runs from the top-left corner to the bottom-right corner given.
void cancella_marcatori(int sinistra, int alto, int destra, int basso) {
    if (Form1)
        Form1->Image1->CancellaCanvas(QRect(QPoint(sinistra, alto), QPoint(destra, basso)));
}

void carica_immagine(const std::string& nome) {
    // An empty name leaves everything as it is.
    if (nome.empty())
        return;
    platform::TImage& immagine = *finestra().Image1;
    immagine.Visible(true);
    // The loader leaves the picture as it was when it cannot read the file.
    immagine.Picture().LoadFromFile(nome);
    // altrafinestra checks this name before opening the parameters dialog.
    nome_immagine = nome;
    adatta_nuova_figura(immagine);
    // The status line then shows the text testo_massimi builds from the adapted picture.
    scrivi_stato(testo_massimi(immagine));
}

} // namespace Scattro
