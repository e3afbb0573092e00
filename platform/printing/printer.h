#pragma once
// The printer the programs print on: a document is opened with BeginDoc, drawn on
// Canvas() in printer pixels, and closed with EndDoc (or dropped with Abort). The canvas's
// origin is the top-left corner of the printable area, PageWidth × PageHeight its size.
#include <functional>
#include <memory>
#include <string>

class QDialog;
class QTextDocument;

namespace platform {

class TCanvas;

class TPrinter {
public:
    virtual ~TPrinter() = default;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    virtual TCanvas& Canvas() = 0;
    virtual int PageWidth() const = 0;  // pixels of the printer
    virtual int PageHeight() const = 0;
    // A whole text document as one job, paginated, no header or footer. By default it goes
    // to a PDF file in the current folder, named as the system printer's PDF documents.
    virtual void StampaDocumento(const QTextDocument& documento, const std::string& titolo);
};

// The process's printer: the system's default printer, or PDF files in the current folder.
TPrinter& Printer();
// Puts another printer in place (tests); returns the previous one.
std::unique_ptr<TPrinter> ImpostaPrinter(std::unique_ptr<TPrinter> p);
// A new printer on the system's default printer; without one, each document (BeginDoc to
// EndDoc) becomes the file "stampa_NNN.pdf" in the current folder, NNN the first free number
// from 001 on. A4 at 600 dpi; a printer prints up to its unprintable border, a PDF page
// keeps at least 5 mm free on every side.
std::unique_ptr<TPrinter> StampanteDiSistema();

// The status-line text for the file the last document printed went to when there is no
// printer ("stampa scritta nel file stampa_001.pdf"), the file named by its absolute path
// when percorso_completo; empty when it went to the printer or nothing was printed yet.
std::string AvvisoFileStampa(bool percorso_completo = false);

// Prints a whole text document as one job on the same printer (or PDF file), no dialog.
void StampaDocumento(const QTextDocument& documento, const std::string& titolo);

// The page set-up dialog for the printer's paper and margins, shown by `mostra`, which says
// whether it was confirmed; true when confirmed. No margin goes below the printer's border,
// or 5 mm on a PDF page. The programs show it through the seam (platform/windows/dialoghi.h).
bool ImpostaPagina(const std::function<bool(QDialog&)>& mostra);

} // namespace platform
