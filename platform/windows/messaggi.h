#pragma once
// Message boxes, the default error box and the one seam through which every box and
// file dialog of the programs passes, so that tests answer them without a person.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;

namespace platform {

enum class TipoFinestra { Messaggio, Errore, Domanda, Apri, Salva, ImpostaPagina };

// One box or dialog as it was shown.
struct FinestraMostrata {
    TipoFinestra tipo = TipoFinestra::Messaggio;
    std::string titolo; // caption of a box, title of a file dialog
    std::string testo;  // text of a box
    std::string filtro; // file dialogs: the filter as the program gave it ("dati (*.txt)|*.txt")
    std::string estensione;         // file dialogs: default extension
    std::string cartella;           // file dialogs: initial folder
    std::optional<std::string> nome; // file dialogs: the name chosen (nothing: cancelled)
};

// Test mode: no box is shown on the screen. A file dialog takes the next queued file answer
// (none queued: cancelled), a page set-up dialog the next queued confirmation (none: OK);
// message and error boxes only have OK. Every box is recorded. The mode is on when a test
// turns it on and whenever Qt runs on the offscreen or minimal platform, where nobody could
// answer a box. A question takes the next queued answer (none: "Sì").
class Risposte {
public:
    static void prova(bool attiva);
    static bool in_prova();

    static void file(std::optional<std::string> nome); // next file dialog; nothing: cancel
    static void conferma(bool ok);                     // next page set-up dialog
    static void domanda(bool si);                      // next question: "Sì" or "No"

    static const std::vector<FinestraMostrata>& mostrate();
    // Called while a box is "open" (before it is answered), e.g. to look at the program's state.
    static void osserva(std::function<void(const FinestraMostrata&)> f);
    // Empties the queues, the record and the observer.
    static void azzera();

    // For the boxes of this library: records f and gives the queued answer.
    static std::optional<std::string> rispondi_file(FinestraMostrata f);
    static bool rispondi_conferma(FinestraMostrata f);
    static bool rispondi_domanda(FinestraMostrata f);
    static void registra(FinestraMostrata f);
};

// The text of the default error box: "." appended unless the text is empty or already ends
// with "." or a character of lower code.
std::string testo_errore(std::string testo);

// The default error box: program title, error icon, OK; testo_errore of the text.
void mostra_errore(const std::string& messaggio);

// A plain message box: program title, no icon, OK.
void ShowMessage(const std::string& testo);

// A question box: program title, question icon, the buttons "&Sì" and "&No" (the default);
// true for "Sì". Closing the box without a button answers "No".
bool ChiediSiNo(const std::string& testo);
// That box, made but not shown.
std::unique_ptr<QMessageBox> domanda_si_no(const std::string& testo);

} // namespace platform
