#include "fittaro/vedo_testi.h"

#include "fittaro/dati_regressione.h"
#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>

namespace vedo_testi {

TAboutBox* AboutBox = nullptr;

namespace {

// Owns the window only when it has no parent; AboutBox then points into it.
std::unique_ptr<TAboutBox> senza_genitore;

platform::TFont font_di(const char* nome, int punti)
{
    platform::TFont f;
    f.Name = nome;
    f.Size = punti;
    return f;
}

// Two glyphs side by side, normal and disabled: a small printer.
QImage figura_stampa()
{
    // 32 by 16 pixels holds the two 16-pixel glyphs the print button is told to expect.
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255)); // bottom-left pixel: transparent
    QPainter p(&img);
    // Glyph 0 is drawn at x 0 in black with a grey body. Glyph 1 is drawn at x 16 in lighter tones
    // for the disabled state.
    for (int g = 0; g < 2; ++g) {
        const QColor tinta = g == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128);
        const int x = g * 16;
        p.setPen(tinta);
        p.setBrush(Qt::white);
        p.drawRect(x + 4, 1, 7, 5);
        p.setBrush(g == 0 ? QColor(192, 192, 192) : QColor(224, 224, 224));
        p.drawRect(x + 1, 6, 13, 6);
        p.setBrush(Qt::white);
        p.drawRect(x + 4, 10, 7, 4);
    }
    return img;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : platform::TForm(parent),
      OKButton(new platform::TButton(this)),
      SpeedButton1(new platform::TSpeedButton(this)),
      RichEdit1(new platform::TRichEdit(this)),
      BitBtn1(new platform::TBitBtn(this))
{
    Caption("About");
    ClientWidth(630);
    ClientHeight(433);
    Left(0);
    Top(20);
    Color(platform::clBtnFace);
    Font(font_di("Courier New", 12)); // 16 pixels

    SpeedButton1->Font(font_di("Verdana", 14)); // 19 pixels
    SpeedButton1->NumGlyphs(2);
    SpeedButton1->Glyph(figura_stampa());

    OKButton->Caption("OK");
    OKButton->Default(true);
    OKButton->ModalResult(platform::mrOk);
    OKButton->Font(font_di("Verdana", 14));

    RichEdit1->Font(font_di("Courier New", 14));
    RichEdit1->ScrollBars(platform::TScrollStyle::ssBoth);
    // Placeholder text only: inizia clears the box before adding the report.
    RichEdit1->Lines().Add("RichEdit1");

    BitBtn1->Caption("BitBtn1");
    BitBtn1->Font(font_di("Verdana", 14));

    // Each showing starts on "&Uscita", so that Enter closes the window; Tab goes on to the
    // text (which it leaves again), the file button and the print button. Esc leaves as
    // "&Uscita".
    RichEdit1->setTabChangesFocus(true);
    platform::OrdineTab({OKButton, RichEdit1, BitBtn1, SpeedButton1});
    ActiveControl(OKButton);
    PulsanteEsc(OKButton);

    OnActivate = [this] { inizia(); };
    SpeedButton1->OnClick = [this] { vai_stampa(); };
    BitBtn1->OnClick = [this] { sufiletesto(); };
}

void TAboutBox::inizia()
{
    Top(0);
    Left(0);
    RichEdit1->Lines().Clear();
    Height(platform::Screen.Height());
    Width(platform::Screen.Width());
    const int w = Width();
    const int h = Height();

    // Every place is a fraction of the screen. On 1920 by 1080, the text box is 1881 by 864. The
    // exit button sits at x 640, y 885, and is 480 by 90. The print button sits at 640 - 480 - 5 =
    // 155, and the file button at 640 + 480 + 5 = 1125.
    RichEdit1->SetBounds(2, 2, platform::frazione(w, 0.98), platform::frazione(h, 0.8));
    OKButton->SetBounds(w / 3, platform::frazione(h, 0.82), w / 4, h / 12);
    OKButton->Caption("&Uscita");
    SpeedButton1->SetBounds(OKButton->Left() - OKButton->Width() - 5, OKButton->Top(), OKButton->Width(),
                            OKButton->Height());
    SpeedButton1->Caption("Stampa");
    BitBtn1->SetBounds(OKButton->Left() + OKButton->Width() + 5, OKButton->Top(), OKButton->Width(),
                       OKButton->Height());
    BitBtn1->Caption("SU FILE DI TESTO");

    // WGEN's report lines are numbered from 1.
    for (int k = 1; k <= WGEN::numero_testi; ++k)
        RichEdit1->Lines().Add(WGEN::testi[k]);

    // The window's caption is the current data file name.
    Caption(REGR_pas::nome_file);
}

void TAboutBox::vai_stampa()
{
    RichEdit1->Print("");
    // Without a printer the text went to a file: the user is told which.
    if (const std::string avviso = platform::AvvisoFileStampa(); !avviso.empty())
        platform::ShowMessage(avviso);
}

void TAboutBox::sufiletesto()
{
    // The file goes to the process's current folder, whatever that is at the moment of the click.
    const std::string cartella = QDir::currentPath().toStdString();
    const std::string file = cartella + "/testo.rtf";
    RichEdit1->Lines().SaveToFile(file);
    platform::ShowMessage("salvato sul file(in formato word):" + file);
}

TAboutBox& crea_AboutBox(QWidget* parent)
{
    // Any earlier unparented window is destroyed first. A parented one stays with its parent, but
    // AboutBox no longer points to it.
    libera_AboutBox();
    if (parent) {
        AboutBox = new TAboutBox(parent); // owned by its parent
    } else {
        senza_genitore = std::make_unique<TAboutBox>();
        AboutBox = senza_genitore.get();
    }
    return *AboutBox;
}

void libera_AboutBox()
{
    // Destroys only the unparented window; a parented one is left to its parent.
    senza_genitore.reset();
    AboutBox = nullptr;
}

} // namespace vedo_testi
