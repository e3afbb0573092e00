/*
 * Gives the process one printer, built on first use. StampanteSistema draws on the default system
 * printer through QPrinter; when there is none at its creation, it draws into a PDF held in memory
 * and written at EndDoc to the first free stampa_NNN.pdf. A document runs BeginDoc, drawing on
 * Canvas(), then EndDoc or Abort, and the canvas reaches the painter only in between. Every device
 * takes the shared layout that ImpostaPagina replaces, and ultimo_file keeps the last PDF written,
 * for AvvisoFileStampa.
 */
#include "platform/printing/printer.h"

#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"
#include "platform/files/file_da_leggere.h"
#include "platform/pictures/canvas_qt.h"
#include "platform/printing/impostazione_pagina.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace platform {

namespace {
// At 600 pixels an inch, 25.4 mm is 600 canvas pixels, so 200 mm measures about 4724.
constexpr int risoluzione_pdf = 600;

std::unique_ptr<TPrinter>& attuale()
{
    static std::unique_ptr<TPrinter> p;
    return p;
}

constexpr double margine_pdf_mm = 5;

bool senza_stampante() { return QPrinterInfo::defaultPrinter().isNull(); }

// A4 upright. The canvas's origin is the corner of the printable area: on a printer the
// edge of what it can reach, on a PDF page at least 5 mm from each edge.
QPageLayout impaginazione_iniziale()
{
    if (senza_stampante()) {
        const QMarginsF m(margine_pdf_mm, margine_pdf_mm, margine_pdf_mm, margine_pdf_mm);
        // The 5 mm are given as the minimum too, so the page set-up dialog cannot go below them.
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, m, QPageLayout::Millimeter, m);
    }
    QPrinter p(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    QPageLayout l = p.pageLayout();
    // Margins brought down to the printer's minimum, so drawing starts at the edge it can reach.
    l.setMargins(l.minimumMargins());
    return l;
}

// Paper and margins of every document; the page set-up dialog changes them.
QPageLayout& impaginazione()
{
    // Initialised on the first call, so the default printer is asked only then; ImpostaPagina
    // later overwrites it.
    static QPageLayout l = impaginazione_iniziale();
    return l;
}

// The first "stampa_NNN.pdf" of the current folder that does not exist yet.
QString nome_libero()
{
    for (int n = 1;; ++n) {
        // Padded to three digits with zeros: 1 gives stampa_001.pdf, 1000 gives stampa_1000.pdf.
        const QString nome = QStringLiteral("stampa_%1.pdf").arg(n, 3, 10, QLatin1Char('0'));
        if (codice_file_da_leggere(nome.toStdString()) == 2)
            return nome;
    }
}

std::string& ultimo_file()
{
    static std::string nome;
    return nome;
}

void scrivi_file(const QByteArray& contenuto)
{
    const QString nome = nome_libero();
    // Cleared first and set only after the write succeeds, so a failed write leaves
    // AvvisoFileStampa nothing to report.
    ultimo_file().clear();
    try {
        salva_contenuto(
            nome.toStdString(),
            std::string_view(contenuto.constData(), static_cast<std::size_t>(contenuto.size())));
    } catch (const Errore&) {
        throw Errore("impossibile scrivere il file di stampa " + nome.toStdString());
    }
    ultimo_file() = nome.toStdString();
}

std::unique_ptr<QPdfWriter> nuovo_pdf(QBuffer& buffer, const std::string& titolo)
{
    auto w = std::make_unique<QPdfWriter>(&buffer);
    w->setResolution(risoluzione_pdf);
    w->setPageLayout(impaginazione());
    w->setTitle(QString::fromStdString(titolo));
    w->setCreator(QStringLiteral("fittaro"));
    return w;
}

// The document laid out on the device's pages, without the page numbers that Qt adds to a
// document that has no page size of its own.
void stampa_testo(const QTextDocument& documento, QPagedPaintDevice& dispositivo)
{
    // A clone, so the caller's document keeps its own layout device and page size.
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->documentLayout()->setPaintDevice(&dispositivo);
    copia->setPageSize(QSizeF(dispositivo.width(), dispositivo.height()));
    copia->print(&dispositivo);
}

class TCanvasStampa : public TCanvasQt {
public:
    QPainter* pittore = nullptr;

protected:
    // Outside a document the drawing reaches no page.
    void disegna(const std::function<void(QPainter&)>& f) override
    {
        if (pittore && pittore->isActive())
            f(*pittore);
    }
    // Texts are measured at the printer's resolution while a document is open.
    const QPaintDevice* superficie() const override
    {
        return pittore && pittore->isActive() ? pittore->device() : nullptr;
    }
};

// The system's default printer, or a PDF file per document where there is none.
class StampanteSistema : public TPrinter {
public:
    // Chosen once: a default printer added later is not used by this object.
    StampanteSistema() : pdf_(senza_stampante()) {}

    void BeginDoc() override
    {
        if (Printing())
            throw Errore("Printing in progress");
        QPaintDevice* d = nullptr;
        if (pdf_) {
            buffer_ = std::make_unique<QBuffer>();
            buffer_->open(QIODevice::WriteOnly);
            writer_ = nuovo_pdf(*buffer_, "");
            d = writer_.get();
        } else {
            printer_ = nuova_stampante();
            d = printer_.get();
        }
        // On failure the new device is released before throwing, so Printing() stays false and a
        // later BeginDoc can try again.
        if (!pittore_.begin(d)) {
            lascia();
            throw Errore("Printer selected is not valid");
        }
        pittore_.setRenderHint(QPainter::Antialiasing, false);
        canvas_.pittore = &pittore_;
    }

    void EndDoc() override
    {
        if (!Printing())
            throw Errore("Printer is not currently printing");
        pittore_.end();
        canvas_.pittore = nullptr;
        if (pdf_) {
            // The writer goes before the buffer's bytes are taken. contenuto is its own array, so
            // lascia may drop the buffer before the file is written.
            writer_.reset();
            const QByteArray contenuto = buffer_->data();
            lascia();
            scrivi_file(contenuto);
        } else {
            lascia();
            // A document sent to the printer clears the previous PDF name, so no old notice is
            // shown.
            ultimo_file().clear();
        }
    }

    void Abort() override
    {
        // Unlike EndDoc, an Abort outside a document does nothing.
        if (!Printing())
            return;
        // In PDF mode there is no QPrinter: lascia drops the buffer and no file is written.
        if (printer_)
            printer_->abort();
        pittore_.end();
        canvas_.pittore = nullptr;
        lascia();
    }

    bool Printing() const override { return pittore_.isActive(); }
    TCanvas& Canvas() override { return canvas_; }

    int PageWidth() const override { return pagina().width(); }
    int PageHeight() const override { return pagina().height(); }

    void StampaDocumento(const QTextDocument& documento, const std::string& titolo) override
    {
        if (pdf_) {
            TPrinter::StampaDocumento(documento, titolo);
            return;
        }
        // A fresh QPrinter, apart from any document open through BeginDoc.
        auto p = nuova_stampante();
        p->setDocName(QString::fromStdString(titolo));
        stampa_testo(documento, *p);
        ultimo_file().clear();
    }

private:
    static std::unique_ptr<QPrinter> nuova_stampante()
    {
        auto p = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        p->setPageLayout(impaginazione());
        return p;
    }

    // The open document's device when there is one; otherwise a throwaway device made with the
    // current layout, so the size follows ImpostaPagina between documents too.
    QRect pagina() const
    {
        if (printer_)
            return QRect(0, 0, printer_->width(), printer_->height());
        if (writer_)
            return QRect(0, 0, writer_->width(), writer_->height());
        if (pdf_) {
            QBuffer b;
            const auto w = nuovo_pdf(b, "");
            return QRect(0, 0, w->width(), w->height());
        }
        const auto p = nuova_stampante();
        return QRect(0, 0, p->width(), p->height());
    }

    void lascia()
    {
        writer_.reset();
        buffer_.reset();
        printer_.reset();
    }

    bool pdf_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPrinter> printer_;
    QPainter pittore_;
    TCanvasStampa canvas_;
};
} // namespace

void TPrinter::StampaDocumento(const QTextDocument& documento, const std::string& titolo)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer is destroyed at the end of this block, before the buffer's bytes are written
        // out.
        auto w = nuovo_pdf(buffer, titolo);
        stampa_testo(documento, *w);
    }
    scrivi_file(buffer.data());
}

std::string AvvisoFileStampa(bool percorso_completo)
{
    // Empty after a printer document, a failed write or ImpostaPrinter; otherwise, for example
    // "stampa scritta nel file stampa_002.pdf", made absolute from the current folder when
    // percorso_completo is set.
    std::string nome = ultimo_file();
    if (nome.empty())
        return {};
    if (percorso_completo)
        nome = QFileInfo(QString::fromStdString(nome)).absoluteFilePath().toStdString();
    return "stampa scritta nel file " + nome;
}

TPrinter& Printer()
{
    if (!attuale())
        attuale() = StampanteDiSistema();
    return *attuale();
}

std::unique_ptr<TPrinter> ImpostaPrinter(std::unique_ptr<TPrinter> p)
{
    auto prima = std::move(attuale());
    attuale() = std::move(p);
    // No document of the new printer has gone to a file yet.
    ultimo_file().clear();
    return prima;
}

std::unique_ptr<TPrinter> StampanteDiSistema() { return std::make_unique<StampanteSistema>(); }

void StampaDocumento(const QTextDocument& documento, const std::string& titolo)
{
    // Goes through the current printer, so one put in place by ImpostaPrinter also receives text
    // documents.
    Printer().StampaDocumento(documento, titolo);
}

bool ImpostaPagina(const std::function<bool(QDialog&)>& mostra)
{
    FinestraPagina d(impaginazione());
    // mostra shows the dialog and tells whether it was accepted. Only then is the shared layout
    // replaced, for the documents begun afterwards.
    if (!mostra(d))
        return false;
    impaginazione() = d.Impaginazione();
    return true;
}

} // namespace platform
