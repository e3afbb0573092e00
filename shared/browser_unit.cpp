/*
 * Builds and runs the full-screen help viewer. The constructor creates the page control and three
 * picture buttons, wires their clicks and the Tab order, and hooks activation and closing.
 * Activation sizes the window to the screen, loads the help page from the program's folder and
 * lays the buttons in a row under the page. Closing sets the action to free the window.
 * mostra_guida stores the caption, creates a viewer, records it in miobrowser and shows it
 * modally.
 */
#include "shared/browser_unit.h"

#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <memory>

namespace browser_unit {

QPointer<Tmiobrowser> miobrowser;
std::string titolo_guida;
std::string pagina_guida = "fittaro.htm";

namespace {

// Button pictures on a fuchsia ground (the transparent colour of button pictures).
QImage figura(void (*disegno)(QPainter&))
{
    // The fuchsia fill comes before any drawing, so every pixel the picture leaves untouched stays
    // the transparent colour.
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(QColor(255, 0, 255));
    QPainter p(&i);
    p.setPen(Qt::black);
    disegno(p);
    return i;
}

void porta(QPainter& p)
{
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(3, 1, 9, 14);
    p.setBrush(Qt::yellow);
    p.drawEllipse(9, 7, 2, 2);
}

void freccia(QPainter& p)
{
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(8, 2), QPoint(8, 5), QPoint(14, 5),
                            QPoint(14, 11), QPoint(8, 11), QPoint(8, 14)}));
}

void foglio(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 10, 13);
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(5, y, 11, y);
}

platform::TFont tahoma(int punti)
{
    platform::TFont f;
    f.Name = "Tahoma";
    f.Size = punti;
    return f;
}

} // namespace

Tmiobrowser::Tmiobrowser(QWidget* parent) : platform::TForm(parent)
{
    Left(0);
    Top(0);
    Width(805);
    Height(311);
    Caption("miobrowser");
    Color(platform::clBtnFace);
    Font(tahoma(8));

    SpeedButton2 = new platform::TSpeedButton(this); // children owned by the window
    SpeedButton2->NumGlyphs(2);
    SpeedButton2->Glyph(platform::glifi_due_stati(figura(porta)));
    SpeedButton2->OnClick = [this] { indietro(); };
    // Resets the cursor as soon as the button goes down; BitBtn1 below does it on release instead.
    connect(SpeedButton2, &QPushButton::pressed, this, [this] { ripristina(); });

    WebBrowser2 = new platform::TWebBrowser(this);

    BitBtn1 = new platform::TBitBtn(this);
    BitBtn1->Caption("BitBtn1");
    BitBtn1->NumGlyphs(2);
    BitBtn1->Glyph(platform::glifi_due_stati(figura(foglio)));
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    connect(BitBtn1, &QPushButton::released, this, [this] { ripristina(); });

    SpeedButton1 = new platform::TSpeedButton(this);
    SpeedButton1->NumGlyphs(2);
    SpeedButton1->Glyph(platform::glifi_due_stati(figura(freccia)));
    SpeedButton1->OnClick = [this] { vai_indietro(); };
    connect(SpeedButton1, &QPushButton::pressed, this, [this] { ripristina(); });

    // The page, then the buttons as they stand; Esc leaves as "Esci".
    platform::OrdineTab({WebBrowser2, SpeedButton2, SpeedButton1, BitBtn1});
    PulsanteEsc(SpeedButton2);

    OnActivate = [this] { inizia(); };
    OnClose = [this](platform::TCloseAction& a) { finisci(a); };
}

void Tmiobrowser::alprogramma() { Close(); }

void Tmiobrowser::inizia()
{
    Left(0);
    Top(0);
    Width(platform::Screen.Width());
    Height(platform::Screen.Height());
    // W and H are read back after setting, so they hold the size the window actually took; button
    // widths use the screen width SW instead.
    const int W = Width(), H = Height(), SW = platform::Screen.Width();
    Caption(titolo_guida);

    WebBrowser2->SetBounds(0, 0, platform::frazione(W, 0.975), platform::frazione(H, 0.825));
    WebBrowser2->Navigate(platform::cartella_programma() + pagina_guida);

    // The button row starts 5 pixels below the bottom edge of the page control.
    const int top = WebBrowser2->Top() + WebBrowser2->Height() + 5;
    const int larghezza = platform::frazione(SW, 0.3);
    const int altezza = platform::frazione(H, 0.06);
    struct Posto {
        platform::TPulsanteFigura* pulsante;
        const char* testo;
    };
    int left = 2;
    for (const Posto& p : {Posto{SpeedButton2, "Esci"}, Posto{SpeedButton1, "Indietro"},
                           Posto{BitBtn1, "stampa"}}) {
        p.pulsante->SetBounds(left, top, larghezza, altezza);
        p.pulsante->FontSize(16);
        p.pulsante->Caption(p.testo);
        // Each next button starts 5 pixels after the previous one's right edge. Example: if
        // frazione gives 300 for a 1000-pixel screen, the buttons start at 2, 307 and 612.
        left = p.pulsante->Left() + p.pulsante->Width() + 5;
    }
}

// caFree makes the closed window delete itself. The destroyed connection in mostra_guida reacts to
// that deletion.
void Tmiobrowser::finisci(platform::TCloseAction& azione) { azione = platform::TCloseAction::caFree; }

void Tmiobrowser::indietro() { Close(); }

void Tmiobrowser::esegui() {}

void Tmiobrowser::BitBtn1Click()
{
    // The control of the viewer being shown.
    Tmiobrowser* b = miobrowser ? miobrowser.data() : this;
    // A page set-up the user cancelled prints nothing.
    if (!b->WebBrowser2->PaginaConRichiesta())
        return;
    b->WebBrowser2->StampaSenzaRichiesta();
}

void Tmiobrowser::vai_indietro()
{
    try {
        WebBrowser2->GoBack();
    } catch (const platform::Errore&) {
        // Any platform::Errore from GoBack, such as having no earlier page, is shown as this
        // message instead of leaving the handler.
        platform::ShowMessage("non ammesso");
    }
}

void Tmiobrowser::ripristina() { platform::Screen.Cursor(platform::crDefault); }

void mostra_guida(const std::string& titolo)
{
    titolo_guida = titolo;
    auto viewer = std::make_unique<Tmiobrowser>();
    // Closing frees the viewer (finisci), maybe while the showing ends; whatever is left
    // once ShowModal returns goes here.
    QObject::connect(viewer.get(), &QObject::destroyed, [&viewer] { (void)viewer.release(); });
    // miobrowser is a QPointer, so it turns null when this viewer is destroyed; BitBtn1Click then
    // uses the button's own window.
    miobrowser = viewer.get();
    // The call returns only after the modal showing ends. Then either the viewer was already
    // released by the destroyed handler, or the unique_ptr deletes it here.
    viewer->ShowModal();
}

} // namespace browser_unit
