// The digitiser's program body in a process of its own: its windows in their order, its
// start-up values, and the end of the program on "&Esci" with every window gone.
#include "kurvex/kurvex_prg.h"

#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/Wgraf1g.h"
#include "shared/browser_unit.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

int guasti = 0;

void controlla(bool ok, const char* cosa) {
    if (!ok) {
        std::cerr << "kurvex: " << cosa << "\n";
        ++guasti;
    }
}

// Top-level windows in the order they first received an event: a window's constructor
// sends it events (its children added, its palette), so this is the order of creation.
std::vector<const QObject*> finestre_in_ordine;

class OrdineDelleFinestre : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent*) override {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w->isWindow() &&
            std::find(finestre_in_ordine.begin(), finestre_in_ordine.end(), o) ==
                finestre_in_ordine.end())
            finestre_in_ordine.push_back(o);
        return false;
    }
};

std::ptrdiff_t posto(const QObject* o) {
    const auto i = std::find(finestre_in_ordine.begin(), finestre_in_ordine.end(), o);
    return i == finestre_in_ordine.end() ? -1 : i - finestre_in_ordine.begin();
}

// Runs inside the program's own event loop, once the main window has started up.
void guarda_il_programma() {
    qApp->installEventFilter(new OrdineDelleFinestre(qApp)); // owned by the application
    QTimer::singleShot(300, [] {
        Scattro::TForm1* f = Scattro::Form1;
        controlla(f && f->isVisible(), "the main window is shown");
        if (!f)
            return;
        controlla(f->Caption() == "cattura curve", "start-up ran");
        controlla(f->Width() == platform::Screen.Width() &&
                      f->Height() == platform::Screen.Height(),
                  "the main window fills the screen");
        controlla(platform::titolo_applicazione == "kurvex", "the program's title");
        controlla(browser_unit::pagina_guida == "istruzioni.htm", "the help page");
        controlla(Wgraf1g::margine_y_schermo == int(platform::Screen.Height() * 5 / 100),
                  "the bottom margin of a chart");
        controlla(Grafgen::pulsanti_in_proporzione, "the graph window's buttons");
        controlla(Finestra::BtnRightDlg && !Finestra::BtnRightDlg->isVisible(),
                  "the parameters dialog exists, hidden");
        controlla(Grafgen::Form8 && !Grafgen::Form8->isVisible(),
                  "the graph window exists, hidden");
        controlla(browser_unit::miobrowser && !browser_unit::miobrowser->isVisible(),
                  "a help viewer exists, never shown");
        const auto a = posto(f), b = posto(Finestra::BtnRightDlg), c = posto(Grafgen::Form8),
                   d = posto(browser_unit::miobrowser);
        controlla(a == 0 && a < b && b < c && c < d,
                  "created in order: main window, parameters, graph, help viewer");
        controlla(f->BitBtn11->isHidden() && f->BitBtn12->isHidden(),
                  "curve choice 1: no graph buttons for x-z and x-w");
        f->BitBtn4->Click(); // "&Esci"
    });
}

// The program from its body to its end; the process's exit code tells how it went.
[[noreturn]] void esegui_il_programma() {
    qAddPreRoutine(guarda_il_programma);
    int argc = 1;
    char nome[] = "kurvex";
    char* argv[] = {nome, nullptr};
    const int r = kurvex_prg::avvio_kurvex(argc, argv);
    controlla(r == 0, "exit code 0");
    controlla(!Scattro::Form1 && !Finestra::BtnRightDlg && !Grafgen::Form8 &&
                  !browser_unit::miobrowser,
              "every window gone");
    controlla(!Scattro::canvas_marcatori && !Scattro::traccia_diagnostica,
              "the core draws and traces nowhere");
    std::exit(guasti == 0 ? 0 : 1);
}

} // namespace

TEST(CorpoDelProgramma, AvvioEUscitaSuEsci) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(esegui_il_programma(), ::testing::ExitedWithCode(0), "");
}
