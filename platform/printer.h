#pragma once
// The printer the programs print on: a document is opened with BeginDoc, drawn on
// Canvas() in printer pixels, and closed with EndDoc (or dropped with Abort).
#include <memory>
#include <string>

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
};

// The process's printer: the system's default printer, or PDF files in the current folder.
TPrinter& Printer();
// Puts another printer in place (tests); returns the previous one.
std::unique_ptr<TPrinter> ImpostaPrinter(std::unique_ptr<TPrinter> p);

// Prints a whole text document as one job on the same printer (or PDF file), no dialog.
void StampaDocumento(const QTextDocument& documento, const std::string& titolo);

} // namespace platform
