/*
 * Records drawing instead of painting it. Each overridden canvas primitive goes through registra,
 * which appends a Chiamata holding its coordinates and the pen, font and brush in force at that
 * call. descrizioni, di_tipo and testi read that list back in call order. StampanteRegistrata
 * allows one open document at a time through stampa_ and counts starts, ends and aborts.
 * installa_stampante_registrata gives the printer to the platform and returns a reference to that
 * same object for the test.
 */
#include "tests/support/canvas_registrato.h"

#include "platform/errors/errori.h"

#include <memory>

namespace supporto {

std::string Chiamata::testo_chiamata() const
{
    auto due = [](int a, int b) { return std::to_string(a) + "," + std::to_string(b); };
    switch (operazione) {
    case Operazione::MoveTo: return "MoveTo(" + due(x1, y1) + ")";
    case Operazione::LineTo: return "LineTo(" + due(x1, y1) + ")";
    case Operazione::Ellipse: return "Ellipse(" + due(x1, y1) + "," + due(x2, y2) + ")";
    case Operazione::Rectangle: return "Rectangle(" + due(x1, y1) + "," + due(x2, y2) + ")";
    case Operazione::TextOut: return "TextOut(" + due(x1, y1) + ",\"" + testo + "\")";
    }
    // Only a value outside the five enumerators gets here; every named operation returns inside
    // the switch.
    return {};
}

void CanvasRegistrato::registra(Operazione o, int x1, int y1, int x2, int y2,
                                const std::string& s)
{
    // Pen, Font and Brush are stored by value in the Chiamata, so later changes to the canvas
    // leave earlier records as they were.
    chiamate.push_back(Chiamata{o, x1, y1, x2, y2, s, Pen, Font, Brush});
}

void CanvasRegistrato::MoveTo(int x, int y) { registra(Operazione::MoveTo, x, y, 0, 0); }
void CanvasRegistrato::LineTo(int x, int y) { registra(Operazione::LineTo, x, y, 0, 0); }
void CanvasRegistrato::Ellipse(int x1, int y1, int x2, int y2)
{
    registra(Operazione::Ellipse, x1, y1, x2, y2);
}
void CanvasRegistrato::Rectangle(int x1, int y1, int x2, int y2)
{
    registra(Operazione::Rectangle, x1, y1, x2, y2);
}
void CanvasRegistrato::TextOut(int x, int y, const std::string& s)
{
    registra(Operazione::TextOut, x, y, 0, 0, s);
}

std::vector<std::string> CanvasRegistrato::descrizioni() const
{
    std::vector<std::string> r;
    for (const Chiamata& c : chiamate)
        r.push_back(c.testo_chiamata());
    return r;
}

std::vector<Chiamata> CanvasRegistrato::di_tipo(Operazione o) const
{
    std::vector<Chiamata> r;
    for (const Chiamata& c : chiamate)
        if (c.operazione == o)
            r.push_back(c);
    return r;
}

std::vector<std::string> CanvasRegistrato::testi() const
{
    std::vector<std::string> r;
    for (const Chiamata& c : di_tipo(Operazione::TextOut))
        r.push_back(c.testo);
    return r;
}

StampanteRegistrata::StampanteRegistrata(int larghezza, int altezza)
    : larghezza_(larghezza), altezza_(altezza)
{
}

void StampanteRegistrata::BeginDoc()
{
    if (stampa_)
        throw platform::Errore("Printing in progress");
    stampa_ = true;
    ++documenti_iniziati;
}

void StampanteRegistrata::EndDoc()
{
    if (!stampa_)
        throw platform::Errore("Printer is not currently printing");
    stampa_ = false;
    ++documenti_finiti;
}

void StampanteRegistrata::Abort()
{
    // Abort counts only when a document is open. Without one it leaves stampa_ false, counts
    // nothing and never throws, unlike EndDoc.
    if (stampa_)
        ++documenti_annullati;
    stampa_ = false;
}

StampanteRegistrata& installa_stampante_registrata(int larghezza, int altezza)
{
    auto p = std::make_unique<StampanteRegistrata>(larghezza, altezza);
    StampanteRegistrata& r = *p;
    platform::ImpostaPrinter(std::move(p));
    return r;
}

} // namespace supporto
