/*
 * Polls every 5 ms for the active modal widget. A modal window's own event loop still delivers the
 * timer's ticks. On a tick, controlla lets pending events run, classifies the window by its
 * dynamic type and records its caption and details. It then runs the callback and closes the
 * window.
 */
#include "tests/support/modali.h"

#include "fittaro/immissione_dati.h"
#include "fittaro/vedo_testi.h"
#include "platform/rich_text/testo_ricco.h"
#include "shared/Grafgen.h"
#include "shared/browser_unit.h"
#include "tests/support/finestre.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace supporto {

ChiudiModali::ChiudiModali(std::function<void(QWidget&)> guarda)
    : timer_(std::make_unique<QTimer>()), guarda_(std::move(guarda)) {
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { controlla(); });
    timer_->start();
}

ChiudiModali::~ChiudiModali() = default;

std::vector<std::string> ChiudiModali::finestre() const {
    std::vector<std::string> r;
    for (const auto& v : viste_)
        r.push_back(v.finestra);
    return r;
}

void ChiudiModali::controlla() {
    // The nested event rounds below may fire the timer again.
    if (in_corso_)
        return;
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible())
        return;
    in_corso_ = true;
    // Pending events or the callback may delete the widget; the QPointer turns null then, and the
    // checks below skip it.
    QPointer<QWidget> w(m);
    // Lets the window lay itself out before its contents are read or handed to guarda.
    finestre::aspetta_eventi();
    ModaleVista v;
    if (auto* f = dynamic_cast<platform::TForm*>(m))
        v.titolo = f->Caption();
    if (auto* r = dynamic_cast<vedo_testi::TAboutBox*>(m)) {
        v.finestra = "rapporto";
        v.righe = finestre::righe(r->RichEdit1->Lines());
    } else if (dynamic_cast<Grafgen::TForm8*>(m)) {
        v.finestra = "grafico";
    } else if (auto* b = dynamic_cast<browser_unit::Tmiobrowser*>(m)) {
        v.finestra = "guida";
        v.pagina = b->WebBrowser2->LocationURL();
    } else if (dynamic_cast<immissione_dati::Tgriglia_input*>(m)) {
        v.finestra = "immissione";
    } else {
        v.finestra = "altra";
    }
    if (w && guarda_)
        guarda_(*w);
    // The window is recorded even if it went away during guarda.
    viste_.push_back(std::move(v));
    // guarda may already have closed the window, so only a window still shown is closed here.
    if (w && w->isVisible())
        w->close();
    in_corso_ = false;
}

} // namespace supporto
