// The digitiser's texts at 1024 x 768 stand whole where the windows give them less room
// than their font needs: the status line's calibration prompts, the buttons beside their
// pictures, the parameters dialog's labels and radio items.
#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "kurvex/nucleo.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/immagine.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/diagramma.h"
#include "tests/support/finestre.h"
#include "tests/support/testi_interi.h"

#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using supporto::controlla_intero;

// Fixture on the digitiser test base; its helper passes the status panel's rendered image, text
// area, font, text and black to controlla_intero.
class TestiKurvex : public supporto::ProvaDiagramma {
protected:
    // The panel's caption inside its frame and its border.
    void controlla_stato() {
        const platform::TPanel& p = *f->Panel1;
        QWidget& w = *f->Panel1;
        // The margin is taken off every side of contentsRect, so only the area inside the frame
        // and border is checked; a margin of 2 on a 100-pixel-wide contents rect leaves 96.
        const int m = p.margin();
        controlla_intero(finestre::immagine(w), p.contentsRect().adjusted(m, m, -m, -m), 1, 1, p.font(),
                         p.text(), supporto::nero);
    }
};

TEST_F(TestiKurvex, CalibrationPromptsOfFourCurvesAndARefusal) {
    const supporto::Diagramma d;
    carica("pompa.bmp", d);
    // Four curves with named third and fourth axes, so the prompts carry "Rend%" and "NPSH" as the
    // later checks expect.
    Scattro::scelta_curve = Scattro::scelta_q_h_rend_npsh;
    Scattro::nome_asse_z = "Rend%";
    Scattro::nome_asse_w = "NPSH";
    f->BitBtn1->Click(); // "Limiti"
    // Six clicks alternate between the origin and (100, 50); the captions after the second and
    // fourth click must name the minimum of Rend% and of NPSH.
    const std::pair<double, double> clic[] = {{0, 0}, {100, 50}, {0, 0}, {100, 50}, {0, 0}, {100, 50}};
    std::vector<std::string> viste;
    for (const auto& [q, h] : clic) {
        supporto::clicca(*f->Image1, posto(d, q, h));
        finestre::aspetta_eventi();
        viste.push_back(f->Panel1->Caption());
        // Each prompt is checked right after it appears, before the next click replaces it.
        controlla_stato();
    }
    EXPECT_NE(viste[1].find("per fissare il valore minimo di:Rend%"), std::string::npos) << viste[1];
    EXPECT_NE(viste[3].find("per fissare il valore minimo valore di:NPSH"), std::string::npos) << viste[3];
    // A refusal message longer than the prompts, written straight to the status line and checked
    // the same way.
    Scattro::scrivi_stato("Xm= 786 Ym=  78 il minimo e il massimo di Rend% devono essere due numeri "
                          "diversi: correggili in Parametri e punti");
    finestre::aspetta_eventi();
    controlla_stato();
}

TEST_F(TestiKurvex, ButtonsShowPictureAndWholeCaption) {
    for (platform::TBitBtn* b :
         {f->BitBtn6, f->BitBtn2, f->BitBtn1, f->BitBtn7, f->BitBtn3, f->BitBtn5, f->BitBtn9, f->BitBtn8,
          f->BitBtn10, f->BitBtn13, f->BitBtn14, f->BitBtn15, f->BitBtn4}) {
        SCOPED_TRACE(b->Caption());
        const QImage im = finestre::immagine(*b);
        QRect zona = b->rect();
        int sinistra = 3;
        // With a glyph, the text area starts right after where the picture was found; without one,
        // the check starts 3 pixels in.
        if (!b->Glyph().isNull()) {
            const QImage& g = b->Glyph();
            // The glyph strip holds NumGlyphs frames side by side, and only the first is searched:
            // a 64-wide strip with 2 glyphs gives a 32-wide frame.
            const QRect figura = supporto::figura_mostrata(im, g.copy(0, 0, g.width() / b->NumGlyphs(), g.height()));
            ASSERT_FALSE(figura.isEmpty());
            // The text starts past the picture.
            zona.setLeft(figura.right() + 1);
            sinistra = 0;
        }
        // Blue-font buttons are checked for blue text, the others for black.
        const bool in_blu = b->Font().Color == platform::clBlue;
        controlla_intero(im, zona, sinistra, 3, b->font(), b->text(), in_blu ? supporto::Colore(supporto::blu) : supporto::nero);
    }
}

TEST_F(TestiKurvex, ParametersDialogLabelsAndChoices) {
    Finestra::TBtnRightDlg dialogo;
    Scattro::scelta_curve = Scattro::scelta_q_h_rend_npsh;
    Scattro::nome_asse_z = "Rend%";
    Scattro::nome_asse_w = "NPSH";
    int visti = 0;
    // The checks run from the callback set for the next modal window, while the dialog is shown;
    // pending events are handled first so it is laid out and painted.
    finestre::alla_prossima_modale([&](QWidget&) {
        finestre::aspetta_eventi();
        Finestra::TBtnRightDlg& d = dialogo;
        for (platform::TLabel* l : {d.Label1, d.Label2, d.Label3, d.Label4, d.Label5, d.Label6, d.Label7,
                                    d.Label8, d.Label9, d.Label10, d.Label11}) {
            // Hidden labels are skipped and not counted toward the eleven expected below.
            if (!l->isVisible())
                continue;
            ++visti;
            controlla_intero(finestre::immagine(*l), l->rect(), 0, 1, l->font(), l->text(), supporto::nero);
        }
        const platform::TRadioGroup& g = *d.RadioGroup1;
        for (int i = 0; i < g.Items().Count(); ++i) {
            QRadioButton& r = *g.Pulsante(i);
            // Each item's text starts past the indicator and its spacing, so that width is cut
            // from the left of the button's rect.
            const int voce = r.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                             r.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
            controlla_intero(finestre::immagine(r), r.rect().adjusted(voce, 0, 0, 0), 0, 0, r.font(), r.text(),
                             supporto::nero);
        }
    });
    dialogo.ShowModal();
    // Also fails if the callback never ran, since visti would stay 0.
    EXPECT_EQ(visti, 11);
}

} // namespace
