// The program by keyboard alone, at 1024 x 768: Tab reaches every control of each window in
// the order a reader meets them, Esc leaves each secondary window as its exit button does,
// and Delete or Backspace empty the selected cells of the point grid.
#include "fittaro/REGR_pas.h"

#include "fittaro/immissione_dati.h"
#include "fittaro/punti_salvati.h"
#include "fittaro/vedo_testi.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/browser_unit.h"
#include "tests/support/finestre.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Nomi = std::vector<std::string>;
using Controlli = std::vector<std::pair<std::string, QWidget*>>;

// A key pressed as the user presses it, to the control that has the focus.
void premi(Qt::Key tasto, bool aspetta = true) {
    ASSERT_TRUE(finestre::premi(tasto, aspetta)) << "nessun controllo ha il fuoco";
}

// The control of the list that holds the focus (a radio group's button, a spin edit's text).
std::string col_fuoco(const Controlli& controlli) {
    QWidget* f = QApplication::focusWidget();
    for (const auto& [nome, w] : controlli)
        if (f && (f == w || w->isAncestorOf(f)))
            return nome;
    return f ? "altro: " + f->objectName().toStdString() + " " + f->metaObject()->className()
             : "nessuno";
}

// Starting on the first control, the controls that Tab reaches until it is back there.
Nomi giro_di_tab(const Controlli& controlli) {
    controlli.front().second->setFocus(Qt::TabFocusReason);
    finestre::aspetta_eventi(3);
    Nomi visti{col_fuoco(controlli)};
    for (int i = 0; i < 60; ++i) {
        premi(Qt::Key_Tab);
        const std::string ora = col_fuoco(controlli);
        if (ora == visti.front())
            return visti;
        if (ora != visti.back())
            visti.push_back(ora);
    }
    visti.push_back("(il giro non torna all'inizio)");
    return visti;
}

Nomi nomi(const Controlli& c) {
    Nomi n;
    for (const auto& p : c)
        n.push_back(p.first);
    return n;
}

class Tastiera : public supporto::ProvaFinestraPrincipale {
protected:
    // Shows a secondary window modally through mostra; inside it runs guarda, then presses Esc
    // on the control that has the focus. Gives whether Esc closed the window.
    template <class M, class G> bool esc_chiude(M&& mostra, G&& guarda) {
        bool chiusa = false;
        finestre::alla_prossima_modale([&](QWidget& w) {
            guarda(w);
            premi(Qt::Key_Escape, false);
            chiusa = !w.isVisible();
        });
        mostra();
        return chiusa;
    }
};

TEST_F(Tastiera, FinestraPrincipaleInOrdineDiLettura) {
    f->Show();
    finestre::aspetta_eventi();
    const Controlli c = {
        {"Salva", f->BitBtn4},           {"Leggi", f->BitBtn3},    {"Immissione", f->SpeedButton4},
        {"Esempi", f->SpeedButton3},     {"Cancella", f->BitBtn5}, {"Calcola", f->BitBtn2},
        {"documentazione", f->BitBtn10}, {"cattura", f->BitBtn11}, {"sito", f->BitBtn12},
        {"Uscita", f->BitBtn1},          {"tipo", f->RadioGroup1}, {"t iniziale", f->Edit1},
        {"t finale", f->Edit2},          {"grado", f->SpinEdit1}};
    EXPECT_EQ(giro_di_tab(c), nomi(c));
    f->Hide();
}

TEST_F(Tastiera, RapportoTabFuoriDalTestoEdEscEsce) {
    vedo_testi::TAboutBox& r = *vedo_testi::AboutBox;
    Nomi giro;
    std::string dopo_tab_nel_testo;
    int risultato = 0;
    const bool chiusa = esc_chiude([&] { risultato = r.ShowModal(); },
                                   [&](QWidget&) {
                                       const Controlli c = {{"Uscita", r.OKButton},
                                                            {"testo", r.RichEdit1},
                                                            {"SU FILE DI TESTO", r.BitBtn1},
                                                            {"Stampa", r.SpeedButton1}};
                                       giro = giro_di_tab(c);
                                       r.RichEdit1->setFocus();
                                       finestre::aspetta_eventi(3);
                                       premi(Qt::Key_Tab);
                                       dopo_tab_nel_testo = col_fuoco(c);
                                       r.RichEdit1->setFocus(); // Esc from inside the text
                                       finestre::aspetta_eventi(3);
                                   });
    EXPECT_EQ(giro, (Nomi{"Uscita", "testo", "SU FILE DI TESTO", "Stampa"}));
    EXPECT_EQ(dopo_tab_nel_testo, "SU FILE DI TESTO");
    EXPECT_EQ(r.RichEdit1->toPlainText().toStdString().find('\t'), std::string::npos);
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(risultato, platform::mrOk); // as "&Uscita"
}

// Every showing of the report starts on "&Uscita", also after the last one was left from the
// text, so that the first Enter closes it and adds nothing to the text.
TEST_F(Tastiera, RapportoParteDaUscitaEIlPrimoInvioChiude) {
    vedo_testi::TAboutBox& r = *vedo_testi::AboutBox;
    supporto::griglia_punti({{"1", "2"}});
    WGEN::azzera_testi();
    WGEN::aggiungi_testo("riga uno");
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        std::string all_inizio, testo_dopo;
        bool chiusa = false;
        finestre::alla_prossima_modale([&](QWidget& w) {
            all_inizio = col_fuoco({{"Uscita", r.OKButton}, {"testo", r.RichEdit1}});
            premi(Qt::Key_Return, false);
            chiusa = !w.isVisible();
            testo_dopo = r.RichEdit1->toPlainText().toStdString();
            r.RichEdit1->setFocus(); // where the next showing must not start
        });
        EXPECT_EQ(r.ShowModal(), platform::mrOk);
        EXPECT_EQ(all_inizio, "Uscita");
        EXPECT_TRUE(chiusa);
        EXPECT_EQ(testo_dopo.find('\n'), std::string::npos) << testo_dopo;
    }
}

// Enter presses the button that Tab has reached, as Space does, in every window; not the
// window's default button.
TEST_F(Tastiera, InvioPremeIlPulsanteColFuoco) {
    using platform::TipoFinestra;
    // The main window: "&Cancella i dati" asks first.
    f->Show();
    finestre::aspetta_eventi();
    f->BitBtn5->setFocus();
    finestre::aspetta_eventi(3);
    platform::Risposte::domanda(false);
    premi(Qt::Key_Return);
    ASSERT_EQ(platform::Risposte::mostrate().size(), 1u);
    EXPECT_EQ(platform::Risposte::mostrate()[0].testo, REGR_pas::domanda_cancella);

    // The entry window: "lettura punti..." opens its dialog, Enter of the keypad on
    // "&USCITA" closes the window.
    immissione_dati::Tgriglia_input& g = *immissione_dati::griglia_input;
    platform::Risposte::azzera();
    platform::Risposte::file(std::nullopt);
    bool chiusa = false;
    finestre::alla_prossima_modale([&](QWidget& w) {
        g.BitBtn2->setFocus();
        finestre::aspetta_eventi(3);
        premi(Qt::Key_Return);
        g.BitBtn1->setFocus();
        finestre::aspetta_eventi(3);
        premi(Qt::Key_Enter, false);
        chiusa = !w.isVisible();
    });
    f->SpeedButton4->Click();
    ASSERT_EQ(platform::Risposte::mostrate().size(), 1u);
    EXPECT_EQ(platform::Risposte::mostrate()[0].tipo, TipoFinestra::Apri);
    EXPECT_TRUE(chiusa);

    // The report: "SU FILE DI TESTO" writes its file and the window stays, though "&Uscita"
    // is its default button.
    vedo_testi::TAboutBox& r = *vedo_testi::AboutBox;
    platform::Risposte::azzera();
    bool aperta = false;
    finestre::alla_prossima_modale([&](QWidget& w) {
        r.BitBtn1->setFocus();
        finestre::aspetta_eventi(3);
        premi(Qt::Key_Return);
        aperta = w.isVisible();
    });
    r.ShowModal();
    ASSERT_EQ(platform::Risposte::mostrate().size(), 1u);
    EXPECT_EQ(platform::Risposte::mostrate()[0].testo.rfind("salvato sul file", 0), 0u);
    EXPECT_TRUE(aperta);
    f->Hide();
}

TEST_F(Tastiera, GrigliaTabFinoAlPulsanteEAllaRigaDiInizio) {
    supporto::griglia_punti({{"1", "2"}, {"3", "4"}});
    immissione_dati::Tgriglia_input& g = *immissione_dati::griglia_input;
    Nomi giro;
    const bool chiusa = esc_chiude([&] { f->SpeedButton4->Click(); },
                                   [&](QWidget&) {
                                       giro = giro_di_tab({{"griglia", g.StringGrid1},
                                                           {"lettura punti", g.BitBtn2},
                                                           {"riga di inizio", g.SpinEdit1},
                                                           {"USCITA", g.BitBtn1}});
                                       g.StringGrid1->setFocus();
                                       finestre::aspetta_eventi(3);
                                   });
    EXPECT_EQ(giro, (Nomi{"griglia", "lettura punti", "riga di inizio", "USCITA"}));
    EXPECT_TRUE(chiusa);
    // As "&USCITA": the grid went into the arrays.
    EXPECT_EQ(REGR_pas::valori_x[2], 3);
    EXPECT_EQ(REGR_pas::valori_y[2], 4);
}

TEST_F(Tastiera, EscDallaRigaDiInizioChiudeLaGriglia) {
    immissione_dati::Tgriglia_input& g = *immissione_dati::griglia_input;
    EXPECT_TRUE(esc_chiude([&] { f->SpeedButton4->Click(); },
                           [&](QWidget&) {
                               g.SpinEdit1->setFocus();
                               finestre::aspetta_eventi(3);
                           }));
}

TEST_F(Tastiera, GraficoEscEsce) {
    Grafgen::TForm8& w = *Grafgen::Form8;
    Nomi giro;
    const bool chiusa =
        esc_chiude([&] { w.visualizza(); },
                   [&](QWidget&) {
                       giro = giro_di_tab({{"Uscita", w.Button1}, {"STAMPA", w.BitBtn2}});
                       w.Button1->setFocus();
                       finestre::aspetta_eventi(3);
                   });
    EXPECT_EQ(giro, (Nomi{"Uscita", "STAMPA"}));
    EXPECT_TRUE(chiusa);
}

TEST_F(Tastiera, GuidaTabSuTuttiIPulsantiEdEscEsce) {
    Nomi giro;
    const bool chiusa = esc_chiude([&] { browser_unit::mostra_guida("fittaro.html"); },
                                   [&](QWidget&) {
                                       browser_unit::Tmiobrowser& b = *browser_unit::miobrowser;
                                       giro = giro_di_tab({{"Esci", b.SpeedButton2},
                                                           {"Indietro", b.SpeedButton1},
                                                           {"stampa", b.BitBtn1},
                                                           {"pagina", b.WebBrowser2}});
                                       b.WebBrowser2->setFocus();
                                       finestre::aspetta_eventi(3);
                                   });
    EXPECT_EQ(giro, (Nomi{"Esci", "Indietro", "stampa", "pagina"}));
    EXPECT_TRUE(chiusa);
}

// Delete and Backspace empty the cells selected, and only those; the cells stay empty in the
// store that the calculation reads.
TEST_F(Tastiera, CancellaERitornoSvuotanoLeCelleScelte) {
    struct Caso {
        Qt::Key tasto;
        int riga0, col0, riga1, col1; // the selection, in the grid's shown rows and columns
    };
    const Caso casi[] = {
        {Qt::Key_Delete, 0, 0, 1, 1},    // X and Y of points 1 and 2
        {Qt::Key_Backspace, 2, 1, 2, 1}, // Y of point 3
    };
    immissione_dati::Tgriglia_input& g = *immissione_dati::griglia_input;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasto);
        supporto::griglia_punti({{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}});
        finestre::alla_prossima_modale([&](QWidget&) {
            platform::TStringGrid& s = *g.StringGrid1;
            s.setFocus();
            s.setCurrentCell(c.riga0, c.col0);
            s.setRangeSelected(QTableWidgetSelectionRange(c.riga0, c.col0, c.riga1, c.col1), true);
            finestre::aspetta_eventi(3);
            premi(c.tasto);
        });
        f->SpeedButton4->Click();
        for (int riga = 1; riga <= 4; ++riga) {
            for (int col = 1; col <= 2; ++col) {
                const bool scelta = riga - 1 >= c.riga0 && riga - 1 <= c.riga1 &&
                                    col - 1 >= c.col0 && col - 1 <= c.col1;
                EXPECT_EQ(supporto::cella(col, riga).empty(), scelta) << riga << "," << col;
            }
        }
    }
}

} // namespace
