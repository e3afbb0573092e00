// The digitiser's parameters dialog: its layout at two screen sizes, the curve choices,
// the fit kinds, the values typed and taken over, the point list and its printed report.
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "platform/pictures/caratteri.h"
#include "platform/printing/printer.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/cornice.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/finestre.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using Finestra::BtnRightDlg;
using Scattro::Form1;
namespace S = Scattro;

namespace {

std::vector<std::string> elenco() {
    return finestre::righe(BtnRightDlg->RichEdit1->Lines());
}

// The dialog shown as "Parametri e punti" shows it; f looks at it once it is laid out.
void mostra(const std::function<void()>& f) {
    S::nome_immagine = supporto::percorso("pompa.bmp");
    finestre::alla_prossima_modale([&](QWidget&) {
        finestre::aspetta_eventi();
        f();
    });
    Form1->altrafinestra();
}

int larghezza_grado_xy() {
    return QFontMetrics(platform::qfont(BtnRightDlg->Label9->Font())).horizontalAdvance("Grado XY");
}

class Parametri : public supporto::ProvaDigitalizzatore {
protected:
    static void SetUpTestSuite() {
        ProvaDigitalizzatore::SetUpTestSuite();
        platform::ImpostaPrinter(platform::StampanteDiSistema());
    }
};

struct Posto {
    const char* nome;
    QWidget* w;
    int left, top, width, height;
};

void controlla_posti(const std::vector<Posto>& posti) {
    for (const Posto& p : posti)
        EXPECT_EQ(p.w->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.nome;
}

// The first showing after start-up on 1024 x 768: every control where the activation
// puts it, the x-y fields filled from the core, the z and w fields hidden.
TEST_F(Parametri, PrimaAperturaSuSchermo1024x768) {
    ASSERT_EQ(S::grado_xy, 0);
    mostra([] {
        Finestra::TBtnRightDlg& d = *BtnRightDlg;
        EXPECT_EQ(d.Caption(), "");
        EXPECT_EQ(QRect(d.Left(), d.Top(), d.Width(), d.Height()), QRect(0, 0, 1024, 768));
        const int g = larghezza_grado_xy();
        const int alto = QFontMetrics(platform::qfont(d.Label9->Font())).height();
        controlla_posti({
            {"Bevel1", d.Bevel1, 10, 0, 1003, 168},
            {"Label1", d.Label1, 20, 10, 138, 26},
            {"Edit1", d.Edit1, 168, 10, 138, 26},
            {"Label3", d.Label3, 20, 46, 138, 26},
            {"edit3", d.edit3, 168, 46, 138, 26},
            {"Label5", d.Label5, 20, 82, 138, 26},
            {"Edit5", d.Edit5, 168, 82, 138, 26},
            {"Label7", d.Label7, 20, 118, 138, 26},
            {"Edit7", d.Edit7, 168, 118, 138, 26},
            {"Label2", d.Label2, 316, 10, 138, 26},
            {"Edit2", d.Edit2, 464, 10, 138, 26},
            {"Label4", d.Label4, 316, 46, 138, 26},
            {"Edit4", d.Edit4, 464, 46, 138, 26},
            {"Label6", d.Label6, 316, 82, 138, 26},
            {"Edit6", d.Edit6, 464, 82, 138, 26},
            {"Label8", d.Label8, 316, 118, 138, 26},
            {"Edit8", d.Edit8, 464, 118, 138, 26},
            {"RichEdit1", d.RichEdit1, 2, 173, 768, 537},
            {"Label9", d.Label9, 607, 10, g, alto},
            {"Edit9", d.Edit9, 612 + g, 10, g, 26},
            {"BitBtn2", d.BitBtn2, 617 + 2 * g, 10, g / 2, 26},
            {"Label10", d.Label10, 607, 46, g, alto},
            {"Edit10", d.Edit10, 612 + g, 46, g, 26},
            {"BitBtn4", d.BitBtn4, 617 + 2 * g, 46, g / 2, 26},
            {"Label11", d.Label11, 607, 82, g, alto},
            {"Edit11", d.Edit11, 612 + g, 82, g, 26},
            {"BitBtn5", d.BitBtn5, 617 + 2 * g, 82, g / 2, 26},
            {"RadioGroup1", d.RadioGroup1, 780, 173, 204, 307},
            {"BitBtn3", d.BitBtn3, 888, 10, 122, 38},
            {"OKBtn", d.OKBtn, 888, 53, 122, 38},
            {"BitBtn1", d.BitBtn1, 888, 96, 122, 38},
        });
        // The degree column sits clear of the command buttons.
        EXPECT_LT(617 + 2 * g + g / 2, 888);

        struct Testo {
            const char* nome;
            std::string atteso, trovato;
        };
        const std::vector<Testo> testi = {
            {"Label1", "minimo Q", d.Label1->Caption()},
            {"Label2", "massimo Q", d.Label2->Caption()},
            {"Label3", "minimo H", d.Label3->Caption()},
            {"Label4", "massimo H", d.Label4->Caption()},
            {"Edit1", " 0.000", d.Edit1->Text()},
            {"Edit2", "10.000", d.Edit2->Text()},
            {"edit3", " 0.000", d.edit3->Text()},
            {"Edit4", "10.000", d.Edit4->Text()},
            {"Label9", "Grado XY", d.Label9->Caption()},
            {"Label10", "Grado XZ", d.Label10->Caption()},
            {"Label11", "Grado XW", d.Label11->Caption()},
            {"Edit9", "4", d.Edit9->Text()},
            {"Edit10", "4", d.Edit10->Text()},
            {"Edit11", "4", d.Edit11->Text()},
            {"BitBtn2", "&POL", d.BitBtn2->Caption()},
            {"BitBtn4", "&POL", d.BitBtn4->Caption()},
            {"BitBtn5", "&POL", d.BitBtn5->Caption()},
            {"BitBtn3", "&Uscita", d.BitBtn3->Caption()},
            {"OKBtn", "&Cancella", d.OKBtn->Caption()},
            {"BitBtn1", "&Stampa", d.BitBtn1->Caption()},
            {"RadioGroup1", "Scelte", d.RadioGroup1->Caption()},
        };
        for (const Testo& t : testi)
            EXPECT_EQ(t.trovato, t.atteso) << t.nome;
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        for (QWidget* w : {static_cast<QWidget*>(d.Label5), static_cast<QWidget*>(d.Edit5),
                           static_cast<QWidget*>(d.Label6), static_cast<QWidget*>(d.Edit6),
                           static_cast<QWidget*>(d.Label7), static_cast<QWidget*>(d.Edit7),
                           static_cast<QWidget*>(d.Label8), static_cast<QWidget*>(d.Edit8)})
            EXPECT_FALSE(w->isVisible()) << w->geometry().x() << "," << w->geometry().y();
        EXPECT_TRUE(d.Edit1->isVisible());
        EXPECT_FALSE(Form1->BitBtn11->Visible());
        EXPECT_FALSE(Form1->BitBtn12->Visible());
        EXPECT_EQ(d.RichEdit1->Font().Name, "COURIER NEW");
        EXPECT_EQ(d.RichEdit1->Font().Size, 14);
        EXPECT_TRUE(d.RichEdit1->Font().Bold);
        EXPECT_EQ(d.Edit9->Font().Name, "COURIER NEW");
        EXPECT_EQ(d.Edit1->Font().Name, "Verdana");
    });
    EXPECT_EQ(S::grado_xy, 4);
    EXPECT_EQ(S::grado_xz, 4);
    EXPECT_EQ(S::grado_xw, 4);
    EXPECT_EQ(S::scelta_curve, S::scelta_q_h);
    EXPECT_TRUE(supporto::scatole().empty());
}

// 800 x 600, where the fractions come out whole: the same construction, other numbers.
TEST_F(Parametri, DisposizioneSuSchermo800x600) {
    platform::ImpostaSchermo(800, 600);
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    mostra([] {
        Finestra::TBtnRightDlg& d = *BtnRightDlg;
        EXPECT_EQ(QRect(d.Left(), d.Top(), d.Width(), d.Height()), QRect(0, 0, 800, 600));
        const int g = larghezza_grado_xy();
        controlla_posti({
            {"Bevel1", d.Bevel1, 10, 0, 784, 132},
            {"Label1", d.Label1, 20, 10, 108, 21},
            {"edit3", d.edit3, 138, 41, 108, 21},
            {"Label7", d.Label7, 20, 103, 108, 21},
            {"Edit2", d.Edit2, 374, 10, 108, 21},
            {"Edit6", d.Edit6, 374, 72, 108, 21},
            {"Label8", d.Label8, 256, 103, 108, 21},
            {"Edit8", d.Edit8, 374, 103, 108, 21},
            {"RichEdit1", d.RichEdit1, 2, 137, 600, 420},
            {"Edit11", d.Edit11, 492 + g, 72, g, 21},
            {"RadioGroup1", d.RadioGroup1, 612, 137, 160, 240},
            {"BitBtn3", d.BitBtn3, 695, 10, 96, 30},
            {"OKBtn", d.OKBtn, 695, 45, 96, 30},
            {"BitBtn1", d.BitBtn1, 695, 80, 96, 30},
        });
        EXPECT_TRUE(d.Edit8->isVisible());
        EXPECT_EQ(d.Label8->Caption(), "massimo Npsh");
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 4);
    });
}

// The curve choices in the dialog's window font, MS Sans Serif, drawn in Liberation Sans of
// its widths: at 1024 x 768 the first four are whole (the last two need 202 and 192 of their
// 188 pixels, where DejaVu Sans needed 231 and 220), at 1280 x 1024 all six; the labels of
// Q and H in Verdana (DejaVu Sans) are whole at both sizes.
TEST_F(Parametri, TestiInteriDelleScelteEDeiLimiti) {
    struct Caso {
        int w, h;
        int scelte_intere;
    };
    for (const Caso c : {Caso{1024, 768, 4}, Caso{1280, 1024, 6}}) {
        SCOPED_TRACE(c.w);
        platform::ImpostaSchermo(c.w, c.h);
        S::scelta_curve = S::scelta_q_h_rend_npsh;
        mostra([&] {
            Finestra::TBtnRightDlg& d = *BtnRightDlg;
            EXPECT_EQ(QFontInfo(d.RadioGroup1->font()).family().toStdString(), "Liberation Sans");
            for (int i = 0; i < c.scelte_intere; ++i) {
                const QRadioButton* r = d.RadioGroup1->Pulsante(i);
                ASSERT_NE(r, nullptr);
                QString testo = r->text();
                testo.remove('&');
                const int serve =
                    r->fontMetrics().horizontalAdvance(testo) +
                    r->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, r) +
                    r->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, r);
                EXPECT_LE(serve, r->width()) << testo.toStdString();
            }
            for (const platform::TLabel* l : {d.Label1, d.Label2, d.Label3, d.Label4})
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
                    << l->text().toStdString();
        });
    }
}

// Each choice: the names it gives z and w, the fields it shows, the main window's graph
// buttons. A choice of 0 (none selected) leaves names and buttons as they were.
TEST_F(Parametri, SceltaDelleCurve) {
    struct Caso {
        int voce;
        const char* z;
        const char* w;
        bool campi_z, campi_w, grafico_xz, grafico_xw;
    };
    const Caso casi[] = {
        {1, "Rend%", "W", true, false, true, false},
        {2, "Wass", "W", true, false, true, false},
        {3, "Npsh", "W", true, false, true, false},
        {4, "Rend%", "Npsh", true, true, true, true},
        {5, "Wass", "Npsh", true, true, true, true},
        {0, "Wass", "Npsh", false, false, false, false},
        {3, "Npsh", "Npsh", true, false, true, false},
    };
    mostra([&] {
        Finestra::TBtnRightDlg& d = *BtnRightDlg;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.voce);
            d.RadioGroup1->ItemIndex(c.voce);
            EXPECT_EQ(S::scelta_curve, c.voce + 1);
            EXPECT_EQ(S::nome_asse_z, c.z);
            EXPECT_EQ(S::nome_asse_w, c.w);
            EXPECT_EQ(d.Label5->Caption(), std::string("minimo ") + c.z);
            EXPECT_EQ(d.Label8->Caption(), std::string("massimo ") + c.w);
            EXPECT_EQ(d.Edit5->isVisible(), c.campi_z);
            EXPECT_EQ(d.Label6->isVisible(), c.campi_z);
            EXPECT_EQ(d.Edit7->isVisible(), c.campi_w);
            EXPECT_EQ(d.Label8->isVisible(), c.campi_w);
            EXPECT_EQ(Form1->BitBtn11->Visible(), c.grafico_xz);
            EXPECT_EQ(Form1->BitBtn12->Visible(), c.grafico_xw);
            EXPECT_TRUE(d.Edit9->isVisible() && d.Edit11->isVisible() && d.BitBtn5->isVisible());
        }
        // None selected: the choice counts as 0 and nothing else moves.
        d.RadioGroup1->ItemIndex(-1);
        Finestra::applica_scelta();
        EXPECT_EQ(S::scelta_curve, 0);
        EXPECT_FALSE(d.Edit5->isVisible());
        EXPECT_TRUE(Form1->BitBtn11->Visible());
        EXPECT_EQ(elenco(), std::vector<std::string>{""});
    });
}

// A choice above 6, as a project file could once bring, selects the last item.
TEST_F(Parametri, SceltaFuoriScala) {
    S::scelta_curve = 9;
    mostra([] { EXPECT_EQ(BtnRightDlg->RadioGroup1->ItemIndex(), 5); });
    EXPECT_EQ(S::scelta_curve, S::scelta_q_h_wass_npsh);
    EXPECT_EQ(S::nome_asse_w, "Npsh");
}

TEST_F(Parametri, TipoDiInterpolazione) {
    S::interpolazione_xy = S::interpolazione_pot;
    S::interpolazione_xz = S::interpolazione_pol;
    S::interpolazione_xw = 7; // only a damaged job could hold it
    mostra([] {
        Finestra::TBtnRightDlg& d = *BtnRightDlg;
        EXPECT_EQ(d.BitBtn2->Caption(), "POT");
        EXPECT_EQ(d.BitBtn4->Caption(), "POL");
        EXPECT_EQ(d.BitBtn5->Caption(), "&POL");
        d.BitBtn2->Click();
        d.BitBtn4->Click();
        d.BitBtn5->Click();
        EXPECT_EQ(S::interpolazione_xy, S::interpolazione_pol);
        EXPECT_EQ(S::interpolazione_xz, S::interpolazione_pot);
        EXPECT_EQ(S::interpolazione_xw, 7);
        EXPECT_EQ(d.BitBtn2->Caption(), "POL");
        EXPECT_EQ(d.BitBtn4->Caption(), "POT");
        EXPECT_EQ(d.BitBtn5->Caption(), "&POL");
        d.BitBtn4->Click();
        EXPECT_EQ(S::interpolazione_xz, S::interpolazione_pol);
        EXPECT_EQ(d.BitBtn4->Caption(), "POL");
    });
    // The change stands when the dialog is closed by its close box.
    EXPECT_EQ(S::interpolazione_xy, S::interpolazione_pol);
}

// "&Uscita": numbers typed with "," or ".", signs and blanks; an empty field is 0; a degree
// is cut toward zero.
TEST_F(Parametri, UscitaPrendeIValoriDigitati) {
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    struct Campo {
        platform::TEdit* Finestra::TBtnRightDlg::*campo;
        const char* testo;
        double* valore;
        double atteso;
    };
    using D = Finestra::TBtnRightDlg;
    const Campo limiti[] = {
        {&D::Edit1, "12,5", &S::valore_minimo_x, 12.5},
        {&D::Edit2, "-1.5 ", &S::valore_massimo_x, -1.5},
        {&D::edit3, "  +3,25  ", &S::valore_minimo_y, 3.25},
        {&D::Edit4, "", &S::valore_massimo_y, 0},
        {&D::Edit5, "1e2", &S::valore_minimo_z, 100},
        {&D::Edit6, "-0,001", &S::valore_massimo_z, -0.001},
        {&D::Edit7, "   ", &S::valore_minimo_w, 0},
        {&D::Edit8, "7", &S::valore_massimo_w, 7},
    };
    struct Grado {
        platform::TEdit* D::*campo;
        const char* testo;
        std::uint16_t* valore;
        std::uint16_t atteso;
    };
    const Grado gradi[] = {{&D::Edit9, "3.9", &S::grado_xy, 3},
                           {&D::Edit10, " 14 ", &S::grado_xz, 14},
                           {&D::Edit11, "", &S::grado_xw, 0}};
    bool chiuso = false;
    mostra([&] {
        D& d = *BtnRightDlg;
        for (const Campo& c : limiti)
            (d.*c.campo)->Text(c.testo);
        for (const Grado& g : gradi)
            (d.*g.campo)->Text(g.testo);
        d.BitBtn3->Click();
        chiuso = !d.isVisible();
    });
    EXPECT_TRUE(chiuso);
    for (const Campo& c : limiti)
        EXPECT_EQ(*c.valore, c.atteso) << c.testo;
    for (const Grado& g : gradi)
        EXPECT_EQ(*g.valore, g.atteso) << g.testo;
    EXPECT_TRUE(supporto::scatole().empty());
    // The emptied degree shows as 4 at the next showing.
    mostra([] { EXPECT_EQ(BtnRightDlg->Edit11->Text(), "4"); });
}

// A text that is no number is 0, as in fittaro's fields, without a word; a degree is kept
// as typed within its 16 bits (the fits refuse one above 14), never wrapping round.
TEST_F(Parametri, TestiNonNumericiEGradiFuoriMisura) {
    using D = Finestra::TBtnRightDlg;
    struct Caso {
        platform::TEdit* D::*campo;
        const char* testo;
        std::function<double()> valore;
        double atteso;
    };
    const auto grado = [](const std::uint16_t& g) { return [&g] { return double(g); }; };
    const Caso casi[] = {
        {&D::Edit2, "dieci", [] { return S::valore_massimo_x; }, 0},
        {&D::edit3, "1.2.3", [] { return S::valore_minimo_y; }, 0},
        {&D::Edit1, "1,5.2", [] { return S::valore_minimo_x; }, 0},
        {&D::Edit9, "15", grado(S::grado_xy), 15},
        {&D::Edit10, "-1", grado(S::grado_xz), 0},
        {&D::Edit11, "70000", grado(S::grado_xw), 65535},
        {&D::Edit9, "tre", grado(S::grado_xy), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        platform::Risposte::azzera();
        bool chiuso = false;
        mostra([&] {
            D& d = *BtnRightDlg;
            (d.*c.campo)->Text(c.testo);
            d.BitBtn3->Click();
            chiuso = !d.isVisible();
        });
        EXPECT_TRUE(chiuso);
        EXPECT_TRUE(supporto::scatole().empty());
        EXPECT_EQ(c.valore(), c.atteso);
    }
}

// "&Cancella" empties the limit fields only; the close box then keeps every limit, while
// "&Uscita" sets all eight to 0.
TEST_F(Parametri, CancellaPoiChiusuraOUscita) {
    for (bool uscita : {false, true}) {
        SCOPED_TRACE(uscita);
        S::valore_minimo_x = 1, S::valore_massimo_x = 2, S::valore_minimo_y = 3,
        S::valore_massimo_y = 4;
        S::valore_minimo_z = 5, S::valore_massimo_z = 6, S::valore_minimo_w = 7,
        S::valore_massimo_w = 8;
        mostra([&] {
            Finestra::TBtnRightDlg& d = *BtnRightDlg;
            d.OKBtn->Click();
            EXPECT_TRUE(d.isVisible());
            for (auto* e : {d.Edit1, d.Edit2, d.edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7, d.Edit8})
                EXPECT_EQ(e->Text(), "");
            EXPECT_EQ(d.Edit9->Text(), "4");
            if (uscita)
                d.BitBtn3->Click();
        });
        const double limiti[] = {S::valore_minimo_x,  S::valore_massimo_x, S::valore_minimo_y,
                                 S::valore_massimo_y, S::valore_minimo_z,  S::valore_massimo_z,
                                 S::valore_minimo_w,  S::valore_massimo_w};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(limiti[i], uscita ? 0.0 : i + 1.0) << i;
    }
}

// The list to the character for choices 1, 3 and 5, points of planes not in use included.
TEST_F(Parametri, ElencoDeiPunti) {
    struct Caso {
        const char* nome;
        std::uint16_t scelta;
        std::vector<std::pair<double, double>> xy, xz, xw;
        std::vector<std::string> righe;
    };
    const auto spazi = [](std::size_t n) { return std::string(n, ' '); };
    // Uncalibrated planes: 3 decimals where they write the value exactly, else the value as
    // kept. Each column as wide as its widest text, the names right-aligned over the values;
    // a plane with fewer points leaves its columns blank at their width.
    const std::vector<Caso> casi = {
        {"scelta 5, x-w vuoto",
         S::scelta_q_h_rend_npsh,
         {{1, 10}, {2.5, 20.25}, {3, 30}},
         {{1, 55.5}, {2.5, 60}},
         {},
         {"punti piano Q H =  3 piano Q Rend% =  2 piano Q Npsh =  0",
          "punto.....     Q      H     Q  Rend% Q Npsh",
          "     1     1.000 10.000 1.000 55.500" + spazi(7),
          "     2     2.500 20.250 2.500 60.000" + spazi(7),
          "     3     3.000 30.000" + spazi(6 + 7 + 7)}},
        {"scelta 3, punti di x-w rimasti",
         S::scelta_q_h_wass,
         {{0.5, -2}},
         {{-10.125, 1234.5}, {7, 8}},
         {{1, 2}, {3, 4}, {5, 6}},
         {"punti piano Q H =  1 piano Q Wass =  2", "punto.....     Q      H       Q     Wass",
          "     1     0.500 -2.000 -10.125 1234.500 1.000 2.000",
          "     2    " + spazi(6 + 7) + "   7.000    8.000 3.000 4.000",
          "     3    " + spazi(6 + 7 + 8 + 9) + " 5.000 6.000"}},
        {"scelta 1, punti di x-z rimasti",
         S::scelta_q_h,
         {{1, 2}},
         {{3, 4}},
         {},
         {"punti piano Q H =  1", "punto.....     Q     H", "     1     1.000 2.000 3.000 4.000"}},
        {"scelta 3, valori nelle migliaia e oltre",
         S::scelta_q_h_wass,
         {{9999.9996, -99999.5}, {12345678.9, 0.5}},
         {{-1234.5678, 4321.0}},
         {},
         {"punti piano Q H =  2 piano Q Wass =  1",
          "punto.....            Q          H          Q     Wass",
          "     1        9999.9996 -99999.500 -1234.5678 4321.000",
          "     2     12345678.900      0.500" + spazi(11 + 9)}},
        {"scelta 2, punti in unità SI",
         S::scelta_q_h_rend,
         {{0.000625, 31.5}, {0.0125, 12}},
         {{0.000625, 0.805}},
         {},
         {"punti piano Q H =  2 piano Q Rend% =  1", "punto.....        Q      H        Q Rend%",
          "     1     0.000625 31.500 0.000625 0.805",
          "     2       0.0125 12.000" + spazi(9 + 6)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::punti_piano(S::piano_xy, c.xy);
        supporto::punti_piano(S::piano_xz, c.xz);
        supporto::punti_piano(S::piano_xw, c.xw);
        S::scelta_curve = c.scelta;
        std::vector<std::string> visto;
        mostra([&] { visto = elenco(); });
        EXPECT_EQ(visto, c.righe);
    }
}

// Names longer than 8 characters are cut to 8 in the column head, and the header to 80.
TEST_F(Parametri, NomiLunghiNellElenco) {
    mostra([] {
        S::scelta_curve = S::scelta_q_h_rend_npsh;
        S::nome_asse_x = "portata";
        S::nome_asse_y = "prevalenza_totale";
        S::nome_asse_z = "rendimento_percentuale";
        S::nome_asse_w = "npsh_richiesto_dalla_pompa";
        S::elenca_punti();
        const auto r = elenco();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(
            r[0],
            "punti piano portata prevalenza_totale =  0 piano portata rendimento_percentuale ");
        EXPECT_EQ(r[0].size(), 80u);
        EXPECT_EQ(r[1], "punto..... portata prevalen portata rendimen portata npsh_ric");
    });
}

// The characters of a text without its blanks and line ends (the page wraps long lines).
std::string senza_spazi(const std::string& testo) {
    std::string r;
    for (char c : testo)
        if (!std::isspace(static_cast<unsigned char>(c)))
            r += c;
    return r;
}

// "&Stampa": the picture line and the limit lines go under the list, which is printed as
// one job in the list's font; each press prints the list with them once, and a message and
// the status line name the file written with its full path (no printer here).
TEST_F(Parametri, StampaDellElenco) {
    finestre::cancella_stampe();
    supporto::punti_piano(S::piano_xy, {{1, 10}, {2, 20}});
    S::valore_minimo_y = -2.5;
    S::valore_massimo_w = 1234.5678;
    const std::string nome = std::string(90, 'p') + ".bmp";
    const std::string lungo = "/dati/" + nome;
    std::vector<std::string> dopo_uno, dopo_due, stati;
    mostra([&] {
        S::nome_immagine = lungo;
        BtnRightDlg->BitBtn1->Click();
        dopo_uno = elenco();
        stati.push_back(Form1->Panel1->Caption());
        BtnRightDlg->BitBtn1->Click();
        dopo_due = elenco();
        stati.push_back(Form1->Panel1->Caption());
    });
    const std::vector<std::string> attese = {
        "punti piano Q H =  2",
        "punto.....     Q      H",
        "     1     1.000 10.000",
        "     2     2.000 20.000",
        // 65 characters, as many as a line of the list holds on this screen; the end of
        // the file name kept
        "immagine=\u2026" + nome.substr(nome.size() - 55),
        // a pair of limits is longer than that: one line each
        "minimo valore  Q            0.000",
        "massimo valore Q           10.000",
        "minimo valore  H           -2.500",
        "massimo valore H           10.000",
        "minimo valore  Z            0.000",
        "massimo valore Z           10.000",
        "minimo valore  W            0.000",
        "massimo valore W          1234.5678",
    };
    EXPECT_EQ(dopo_uno, attese);
    EXPECT_EQ(dopo_due, attese);

    const auto stampe = finestre::stampe();
    ASSERT_EQ(stampe.size(), 2u);
    const auto avviso = [](const std::string& file) {
        return "stampa scritta nel file " + supporto::percorso(file);
    };
    EXPECT_EQ(stati, (std::vector<std::string>{avviso(stampe[0]), avviso(stampe[1])}));
    EXPECT_EQ(supporto::scatole(),
              (std::vector<std::string>{avviso(stampe[0]), avviso(stampe[1])}));
    std::string testo_atteso;
    for (const auto& r : attese)
        testo_atteso += r;
    for (const auto& file : stampe)
        EXPECT_EQ(senza_spazi(finestre::testo_pdf(file)), senza_spazi(testo_atteso)) << file;
    // Every line stands whole on the page: the value on the line of its name.
    const auto un_blank = [](const std::string& t) {
        std::string r;
        for (char c : t)
            if (c != ' ' || (!r.empty() && r.back() != ' '))
                r += c;
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    };
    std::vector<std::string> stampate;
    std::istringstream righe_pdf(finestre::testo_pdf(stampe[0]));
    for (std::string r; std::getline(righe_pdf, r);)
        stampate.push_back(un_blank(r));
    for (const std::string& r : attese)
        EXPECT_NE(std::find(stampate.begin(), stampate.end(), un_blank(r)), stampate.end()) << r;
    QProcess p;
    p.start("pdffonts", {QString::fromStdString(stampe[1])});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string fonts = p.readAllStandardOutput().toStdString();
    EXPECT_NE(fonts.find("Mono-Bold"), std::string::npos) << fonts;
    finestre::cancella_stampe();
}

// The picture line within the 65 characters a line of the list holds at 1024 x 768: a path
// shortened from its left keeps the file name; one that fits stands whole; each limit on a
// line of its own, its value whole.
TEST_F(Parametri, RigheStampateIntere) {
    const std::string cartelle =
        "/home/ufficio/cataloghi dei fornitori/pompe centrifughe/serie 2024/";
    struct Caso {
        std::string percorso, riga;
    };
    const Caso casi[] = {
        {"/dati/pompa.bmp", "immagine=/dati/pompa.bmp"},
        {cartelle + "cartella/pompa.bmp",
         "immagine=\u2026/pompe centrifughe/serie 2024/cartella/pompa.bmp"},
        {cartelle + "cartella/curva è più alta.jpeg",
         "immagine=\u2026/serie 2024/cartella/curva è più alta.jpeg"},
        {"pompa.bmp", "immagine=pompa.bmp"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso);
        finestre::cancella_stampe();
        std::vector<std::string> r;
        mostra([&] {
            S::nome_immagine = c.percorso;
            BtnRightDlg->BitBtn1->Click();
            r = elenco();
        });
        ASSERT_EQ(r.size(), 11u);
        EXPECT_EQ(r[2], c.riga);
        EXPECT_LE(WGEN::numero_caratteri(r[2]), 65u);
    }
    S::valore_minimo_x = 0.00012345678901234;
    S::valore_massimo_x = -0.98765432109876543;
    std::vector<std::string> r;
    mostra([&] {
        BtnRightDlg->BitBtn1->Click();
        r = elenco();
    });
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[3], "minimo valore  Q          0.00012345678901234");
    EXPECT_EQ(r[4], "massimo valore Q          -0.9876543210987654");
    finestre::cancella_stampe();
}

// Limits in SI units come back whole at the next showing, and "&Uscita" then keeps them:
// the same click reads the same value. A value that 3 decimals write exactly keeps that form,
// any other is written as typed: in fixed form while that is short, else in scientific form.
TEST_F(Parametri, LimitiInUnitaSIInteri) {
    using D = Finestra::TBtnRightDlg;
    struct Campo {
        platform::TEdit* D::*campo;
        const char* scritto;
        double* valore;
        double atteso;
        const char* mostrato;
    };
    const Campo campi[] = {
        {&D::Edit2, "0.0125", &S::valore_massimo_x, 0.0125, "0.0125"},
        {&D::Edit1, "0,000625", &S::valore_minimo_x, 0.000625, "0.000625"},
        {&D::Edit4, "0.85", &S::valore_massimo_y, 0.85, " 0.850"},
        {&D::edit3, "1e-5", &S::valore_minimo_y, 1e-5, "0.00001"},
        {&D::Edit6, "2.5e6", &S::valore_massimo_z, 2.5e6, "2500000.000"},
        {&D::Edit5, "-1.0000001", &S::valore_minimo_z, -1.0000001, "-1.0000001"},
        {&D::Edit7, "0.0005", &S::valore_minimo_w, 0.0005, "0.0005"},
        {&D::Edit8, "1E-7", &S::valore_massimo_w, 1e-7, " 1E-07"},
    };
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    mostra([&] {
        for (const Campo& c : campi)
            (BtnRightDlg->*c.campo)->Text(c.scritto);
        BtnRightDlg->BitBtn3->Click();
    });
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        for (const Campo& c : campi)
            EXPECT_EQ(*c.valore, c.atteso) << c.scritto;
        std::vector<std::string> mostrati;
        mostra([&] {
            for (const Campo& c : campi)
                mostrati.push_back((BtnRightDlg->*c.campo)->Text());
            BtnRightDlg->BitBtn3->Click(); // "&Uscita" with the texts as shown
        });
        for (std::size_t k = 0; k < std::size(campi); ++k)
            EXPECT_EQ(mostrati[k], campi[k].mostrato) << campi[k].scritto;
    }
}

TEST_F(Parametri, SenzaImmagineNessunDialogo) {
    S::nome_immagine.clear();
    bool aperto = false;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == BtnRightDlg) {
            aperto = true;
            BtnRightDlg->Close();
        }
    });
    Form1->altrafinestra();
    finestre::aspetta_eventi();
    EXPECT_FALSE(aperto);
    EXPECT_EQ(supporto::scatole(), std::vector<std::string>{"non hai caricato nessuna immagine!"});
}

// Every showing refills the fields from the core: values typed and not taken over are lost.
TEST_F(Parametri, OgniAperturaRiparteDalNucleo) {
    mostra([] { BtnRightDlg->Edit1->Text("55"); });
    EXPECT_EQ(S::valore_minimo_x, 0);
    S::valore_massimo_x = 2.0006;
    S::grado_xz = 9;
    mostra([] {
        EXPECT_EQ(BtnRightDlg->Edit1->Text(), " 0.000");
        EXPECT_EQ(BtnRightDlg->Edit2->Text(), "2.0006");
        EXPECT_EQ(BtnRightDlg->Edit10->Text(), "9");
    });
}

TEST_F(Parametri, BottoniDelGraficoSenzaFinestraPrincipale) {
    Scattro::TForm1* principale = Form1;
    Form1 = nullptr;
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    Finestra::aggiorna_bottoni_grafico();
    Form1 = principale;
    Finestra::aggiorna_bottoni_grafico();
    EXPECT_TRUE(Form1->BitBtn12->Visible());
}

// The dialog as a user sees it, three planes listed; the picture is kept for a look.
TEST_F(Parametri, AspettoConTrePiani) {
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    std::vector<std::pair<double, double>> xy, xz, xw;
    for (int i = 0; i < 12; ++i) {
        xy.push_back({5.0 * i, 45 - 0.05 * i * i});
        xz.push_back({5.0 * i + 2.5, 20 + 3.5 * i});
    }
    for (int i = 0; i < 7; ++i)
        xw.push_back({10.0 * i, 1.5 + 0.25 * i});
    supporto::punti_piano(S::piano_xy, xy);
    supporto::punti_piano(S::piano_xz, xz);
    supporto::punti_piano(S::piano_xw, xw);
    S::interpolazione_xz = S::interpolazione_pot;
    QImage vista;
    mostra([&] { vista = finestre::immagine(*BtnRightDlg); });
    ASSERT_FALSE(vista.isNull());
    vista.save("parametri_1024x768.png");
    // The list is drawn: dark text inside the rich-text control.
    int scuri = 0;
    for (int y = 180; y < 500; ++y)
        for (int x = 10; x < 700; ++x)
            scuri += qGray(vista.pixel(x, y)) < 100;
    EXPECT_GT(scuri, 2000);
}

} // namespace
