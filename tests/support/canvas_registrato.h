#pragma once
// A canvas and a printer for tests that record what the code draws instead of painting.
//
//   supporto::CanvasRegistrato c;
//   Wgraf1g::canvas_schermo = &c;
//   ... draw ...
//   EXPECT_EQ(c.chiamate[0].testo_chiamata(), "MoveTo(60,658)");
//   EXPECT_EQ(c.descrizioni(), (std::vector<std::string>{"MoveTo(1,2)", "LineTo(3,4)"}));
//   EXPECT_EQ(c.di_tipo(supporto::Operazione::TextOut)[0].testo, " 2.");
//   EXPECT_EQ(c.chiamate[1].penna.Color, platform::clBlue);
//
//   auto& p = supporto::installa_stampante_registrata(); // 4800 x 6800, platform::Printer()
//   p.BeginDoc(); ... p.EndDoc();
//   p.canvas.chiamate, p.documenti_iniziati, p.documenti_finiti
#include "platform/pictures/canvas.h"
#include "platform/printing/printer.h"

#include <string>
#include <vector>

namespace supporto {

enum class Operazione { MoveTo, LineTo, Ellipse, Rectangle, TextOut };

// One call with its arguments and the canvas's pen, font and brush at that moment.
// MoveTo, LineTo and TextOut use x1, y1 only; TextOut also testo.
struct Chiamata {
    Operazione operazione = Operazione::MoveTo;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string testo;
    platform::TPen penna;
    platform::TFont carattere;
    platform::TBrush pennello;

    // "MoveTo(60,658)", "LineTo(1014,0)", "Ellipse(1,2,3,4)", "Rectangle(1,1,4319,6120)",
    // "TextOut(12,34,\" 2.\")".
    std::string testo_chiamata() const;
};

class CanvasRegistrato : public platform::TCanvas {
public:
    std::vector<Chiamata> chiamate;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& s) override;

    // testo_chiamata() of every call, in order.
    std::vector<std::string> descrizioni() const;
    // The calls of one kind, in order.
    std::vector<Chiamata> di_tipo(Operazione o) const;
    // The texts written, in order.
    std::vector<std::string> testi() const;
    // Forgets the calls (pen, font and brush stay).
    void azzera() { chiamate.clear(); }

private:
    void registra(Operazione o, int x1, int y1, int x2, int y2, const std::string& s = {});
};

// A printer with a fixed page and a recording canvas. BeginDoc while a document is open,
// or EndDoc without one, throws platform::Errore, as a real printer fails.
class StampanteRegistrata : public platform::TPrinter {
public:
    explicit StampanteRegistrata(int larghezza = 4800, int altezza = 6800);

    CanvasRegistrato canvas;
    int documenti_iniziati = 0;
    int documenti_finiti = 0;
    int documenti_annullati = 0;

    void BeginDoc() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return stampa_; }
    platform::TCanvas& Canvas() override { return canvas; }
    int PageWidth() const override { return larghezza_; }
    int PageHeight() const override { return altezza_; }

private:
    int larghezza_;
    int altezza_;
    bool stampa_ = false;
};

// Puts a new recording printer in place as platform::Printer() and returns it; it stays
// there until the next ImpostaPrinter.
StampanteRegistrata& installa_stampante_registrata(int larghezza = 4800, int altezza = 6800);

} // namespace supporto
