#pragma once
// Helpers for window tests on the offscreen platform.
#include <QImage>
#include <Qt>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class TApplicazione;
class TStrings;
}

namespace finestre {

// The test program's application object, created at the first call, with the answering
// seam in test mode.
platform::TApplicazione& applicazione();

// Lets the queued events run (activations, geometry, paints), a few rounds.
void aspetta_eventi(int giri = 10);
// Lets events and timers run for ms milliseconds.
void aspetta_ms(int ms);

// When the next modal window shows (one other than the modal window open now), runs f on it
// inside its modal loop, then closes it if f left it open. Gives up after ten seconds.
void alla_prossima_modale(std::function<void(QWidget&)> f);

// A key pressed and let go as the user does it: to the control that has the focus, through
// the window's shortcuts as a key from the keyboard goes. The events it queued run after
// it unless aspetta is false (a window that closes may free itself then). False when no
// control has the focus.
bool premi(Qt::Key tasto, bool aspetta = true);

// The widget as it is drawn on the screen.
QImage immagine(QWidget& w);

// The texts of a control's Lines or Items, in their order.
std::vector<std::string> righe(const platform::TStrings& testi);

// The PDF files that the printer wrote into the current folder, by name; and their removal.
std::vector<std::string> stampe();
void cancella_stampe();

// The text of a PDF file as pdftotext reads it (layout kept).
std::string testo_pdf(const std::string& file);

} // namespace finestre
