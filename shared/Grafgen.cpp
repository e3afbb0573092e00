#include "shared/Grafgen.h"

#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Grafgen {

TForm8* Form8 = nullptr;
Tprocedura_disegno procedura_disegno = nullptr;
bool pulsanti_in_proporzione = false;
Tavviso_stampa avviso_stampa = avviso_file_stampa;

void avviso_file_stampa()
{
    if (const std::string avviso = platform::AvvisoFileStampa(); !avviso.empty())
        platform::ShowMessage(avviso);
}

namespace {

// The window when nobody else owns it.
std::unique_ptr<TForm8> senza_genitore;

platform::TFont times(int punti, platform::TColor colore, bool grassetto_corsivo)
{
    platform::TFont f;
    f.Name = "Times New Roman";
    f.Size = punti;
    f.Color = colore;
    f.Bold = grassetto_corsivo;
    f.Italic = grassetto_corsivo;
    return f;
}

// A small printer on a fuchsia ground (the transparent colour of button pictures).
QImage figura_stampante()
{
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(QColor(255, 0, 255));
    QPainter p(&i);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);   // sheet going in
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(1, 6, 13, 6);  // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);  // sheet coming out
    return i;
}

std::uint16_t quota_pulsanti(std::uint16_t altezza)
{
    if (pulsanti_in_proporzione)
        return static_cast<std::uint16_t>(platform::frazione(altezza, 0.87));
    return static_cast<std::uint16_t>(altezza - 53);
}

} // namespace

TForm8::TForm8(QWidget* parent) : platform::TForm(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Caption("  ");
    ClientWidth(640);
    ClientHeight(461);
    Color(platform::clWhite);
    Font(times(8, platform::clBlack, true));

    Button1 = new platform::TButton(this); // owned by the window
    Button1->Caption("&Uscita");
    Button1->SetBounds(208, 408, 145, 25);
    Button1->Font(times(12, platform::clBlue, false));
    Button1->OnClick = [this] { termina(); };

    BitBtn2 = new platform::TBitBtn(this); // owned by the window
    BitBtn2->Caption("STAMPA");
    BitBtn2->SetBounds(392, 408, 129, 25);
    BitBtn2->Font(times(12, platform::clBlack, true));
    BitBtn2->NumGlyphs(2);
    BitBtn2->Glyph(platform::glifi_due_stati(figura_stampante()));
    BitBtn2->OnClick = [this] { stampagrafico(); };

    platform::OrdineTab({Button1, BitBtn2});
    PulsanteEsc(Button1);

    OnActivate = [this] { inizia(); };
    Wgraf1g::canvas_schermo = &Canvas();
}

TForm8::~TForm8()
{
    if (Wgraf1g::canvas_schermo == &Canvas())
        Wgraf1g::canvas_schermo = nullptr;
    if (Form8 == this)
        Form8 = nullptr;
}

void TForm8::termina() { Close(); }

void TForm8::visualizza()
{
    errore_mostrato_ = false;
    ShowModal();
}

void TForm8::stampa()
{
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    ridisegna();
}

void TForm8::inizia()
{
    if (WGEN::dispositivo == WGEN::dispositivo_nessuno)
        return;
    Button1->Visible(true);
    BitBtn2->Visible(true);
    Canvas().Font.Name = "TIMES NEW ROMAN";
    Top(0);
    Left(0);
    Height(platform::Screen.Height());
    Width(platform::Screen.Width());
    Canvas().Font.Size = 8;
    Canvas().Pen.Width = 2;
    WGEN::larghezza_grafico = static_cast<std::uint16_t>(Width());
    WGEN::altezza_grafico = static_cast<std::uint16_t>(Height());
    const std::uint16_t quota = quota_pulsanti(WGEN::altezza_grafico);
    Button1->Top(quota);
    BitBtn2->Top(quota);
    // On the screen the chart stays in the client area above the buttons.
    Wgraf1g::righe_schermo = std::min<int>(quota, ClientHeight());
    Canvas().RigheDisegnabili(Wgraf1g::righe_schermo);
    try {
        ridisegna();
    } catch (...) {
        // Closing the error box activates the window again, and the same failure would
        // come back at every activation: it is shown once per showing.
        if (errore_mostrato_)
            return;
        errore_mostrato_ = true;
        throw;
    }
}

void TForm8::stampagrafico()
{
    WGEN::dispositivo = WGEN::dispositivo_stampante;
    platform::TPrinter& p = platform::Printer();
    p.BeginDoc();
    try {
        p.Canvas().Pen.Width = 5;
        ridisegna();
    } catch (...) {
        // No half-drawn page: the document is dropped and the failure shown.
        p.Abort();
        errore_mostrato_ = true;
        throw;
    }
    p.EndDoc();
    // Without a printer the page went to a file: the user is told which.
    if (avviso_stampa)
        avviso_stampa();
}

void TForm8::interrompi()
{
    Close();
    WGEN::errore_file = 1;
}

void TForm8::faidxf()
{
    SaveDialog1.Filter = "*.dxf";
    SaveDialog1.Title = "salva come dxf";
    if (!SaveDialog1.Execute())
        return;
    const std::uint8_t prima = WGEN::dispositivo;
    WGEN::dispositivo = WGEN::dispositivo_dxf;
    // ".dxf" is added unless the chosen name already ends so.
    const std::string& scelto = SaveDialog1.FileName;
    Wgraf1g::impostazioni_plotter.nome_file_grafico =
        platform::ha_estensione(scelto, ".dxf") ? scelto : scelto + ".dxf";
    // A new choice: its failure is reported even when the last one failed too.
    WGEN::errore_file = 0;
    try {
        ridisegna();
    } catch (...) {
        // A drawing that fails leaves no file.
        WGEN::file_grafico.reset();
        throw;
    }
    // Without a drawing procedure the plot has no end: nothing is put in place.
    WGEN::file_grafico.reset();
    // A file that could not be created: the window goes on drawing where it drew.
    if (WGEN::errore_file == 1)
        WGEN::dispositivo = prima;
}

TForm8& crea_form8(QWidget* parent)
{
    libera_form8();
    if (parent) {
        Form8 = new TForm8(parent); // owned by its parent
    } else {
        senza_genitore = std::make_unique<TForm8>();
        Form8 = senza_genitore.get();
    }
    return *Form8;
}

void libera_form8()
{
    senza_genitore.reset();
    Form8 = nullptr;
}

void ridisegna()
{
    // The window's drawing follows its current client size.
    if (Form8 && WGEN::dispositivo == WGEN::dispositivo_schermo)
        Form8->Canvas();
    Wgraf1g::inizio_grafico();
    Wgraf1g::cornice();
    if (procedura_disegno) {
        procedura_disegno();
        Wgraf1g::fine_grafico();
    }
}

} // namespace Grafgen
