#pragma once
// The browser control of the help viewer, over QTextBrowser: navigate to an address, go
// back in the history, page set-up with a prompt, print without one. Pages load at once
// (local HTML files); links inside the page are followed, outside links go to the
// system's browser. Every page shows and prints at a browser's sizes: a base font of 12 pt
// (16 px) and nothing below 9 pt, sub- and superscripts and the page's small sizes included.
#include "platform/windows/controlli.h"

#include <QTextBrowser>

#include <string>

namespace platform {

class TWebBrowser : public TControllo<QTextBrowser> {
public:
    explicit TWebBrowser(QWidget* parent = nullptr);

    // A file path or a URL; what a missing page shows is Qt's (an empty page).
    void Navigate(const std::string& indirizzo);
    // The page shown, as a local path (or the URL when it is not a file).
    std::string LocationURL() const;
    // Back one page; ends the action with platform::Errore when there is no earlier page.
    void GoBack();
    // The page set-up dialog (through the answering seam); false when cancelled.
    bool PaginaConRichiesta();
    // The shown page to the printer (PDF file without one), no dialog.
    void StampaSenzaRichiesta();
};

// The program that opens a web address in the system's browser, looked up on the path.
extern std::string programma_indirizzi;

// Opens the address in the system's browser without waiting for it. When no browser opens
// it (no program for addresses, or one that ends in failure, as xdg-open does where no
// browser is installed) the error box says so in Italian, once the failure is known.
void ApriNelBrowser(const std::string& indirizzo);

} // namespace platform
