// Windows sized to the screen keep their frame, title bar included, inside the part of the
// screen that the desktop leaves to windows: here a 1024 x 768 screen with a panel of 28
// rows at the bottom, and a frame of 4 pixels with a title bar of 20.
#include "fittaro/REGR_pas.h"

#include "fittaro/vedo_testi.h"
#include "platform/windows/forms.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/browser_unit.h"
#include "tests/support/finestre.h"
#include "tests/support/prova_finestra_principale.h"

#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QMargins cornice(4, 20, 4, 4);
const QRect disponibile(0, 0, 1024, 740);

class FinestreNelloSchermo : public supporto::ProvaFinestraPrincipale {
protected:
    void SetUp() override {
        platform::ImpostaCornice(cornice);
        platform::ImpostaAreaDisponibile({0, 0, 1024, 740});
        ProvaFinestraPrincipale::SetUp();
    }
    void TearDown() override {
        platform::ImpostaCornice(std::nullopt);
        platform::ImpostaAreaDisponibile({});
    }
};

// The frame of a shown window: its client area and the frame around it.
void dentro(QWidget& w, const std::string& nome) {
    const QRect fuori = w.geometry().marginsAdded(cornice);
    EXPECT_TRUE(disponibile.contains(fuori)) << nome << ": " << fuori.x() << "," << fuori.y() << " "
                                             << fuori.width() << "x" << fuori.height();
    EXPECT_EQ(fuori.topLeft(), QPoint(0, 0)) << nome;
    EXPECT_EQ(fuori.width(), 1024) << nome;
    EXPECT_EQ(fuori.height(), 740) << nome;
    // What the window lays out from its size stands inside it.
    for (const QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisible()) {
            EXPECT_TRUE(w.rect().contains(c->geometry()))
                << nome << ": " << c->metaObject()->className() << " " << c->geometry().bottom();
        }
}

TEST_F(FinestreNelloSchermo, OgniFinestraAPienoSchermoStaNelloSpazioLibero) {
    f->Show();
    finestre::aspetta_eventi();
    dentro(*f, "principale");
    struct Modale {
        const char* nome;
        std::function<void()> mostra;
    };
    const std::vector<Modale> modali = {
        {"rapporto", [] { vedo_testi::AboutBox->ShowModal(); }},
        {"immissione", [this] { f->SpeedButton4->Click(); }},
        {"grafico", [] { Grafgen::Form8->visualizza(); }},
        {"guida", [] { browser_unit::mostra_guida("fittaro.html"); }},
    };
    for (const Modale& m : modali) {
        bool vista = false;
        finestre::alla_prossima_modale([&](QWidget& w) {
            vista = true;
            dentro(w, m.nome);
        });
        m.mostra();
        EXPECT_TRUE(vista) << m.nome;
    }
    f->Hide();
}

} // namespace
