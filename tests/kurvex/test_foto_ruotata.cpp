// A phone photo of a chart: stored turned a quarter, with the Exif orientation 6. The
// digitiser shows it upright, and the calibration, the clicks and the project file work
// on the upright picture.
#include "kurvex/Scattro.h"

#include "kurvex/nucleo.h"
#include "kurvex/progetto.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/diagramma.h"
#include "tests/support/exif_prova.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Scattro;

namespace {

class FotoRuotata : public supporto::ProvaDiagramma {};

} // namespace

TEST_F(FotoRuotata, SiMostraDirittaESiDigitalizza) {
    for (const bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "II" : "MM");
        azzera_punti();
        modo_clic = modo_limiti;
        const supporto::Diagramma d;
        const std::string percorso = std::filesystem::absolute("foto.jpg").string();
        supporto::scrivi_jpeg_ruotato(percorso, supporto::disegna(d), intel);
        platform::Risposte::file(percorso);
        f->BitBtn6->Click();
        ASSERT_EQ(nome_immagine, percorso);
        ASSERT_EQ(f->Image1->Picture().Width(), 1000);
        ASSERT_EQ(f->Image1->Picture().Height(), 500);
        const QRect area = f->Image1->AreaFigura();
        EXPECT_GT(area.width(), area.height());
        // The chart's blue curve at the picture position of a point of it.
        const QPoint centro = supporto::sul_controllo(*f->Image1, d.punto(50, supporto::prevalenza(50)));
        const QRgb curva = f->Image1->Schermata().pixel(centro);
        EXPECT_GT(qBlue(curva), 150);
        EXPECT_LT(qRed(curva), 120);

        calibra(d);
        const double sx = supporto::scala_x(*f->Image1), sy = supporto::scala_y(*f->Image1);
        EXPECT_NEAR(pixel_minimo_x, d.x0, 0.5 / sx);
        EXPECT_NEAR(pixel_minimo_y, d.y0, 0.5 / sy);
        EXPECT_NEAR(pixel_massimo_x, d.x1, 0.5 / sx);
        EXPECT_NEAR(pixel_massimo_y, d.y1, 0.5 / sy);
        f->BitBtn7->Click();
        clicca_curva(d, {10, 40, 70, 95});

        // The project keeps the upright picture's pixels: read back, the picture is loaded
        // upright again and a click gives the chart's value.
        Finestra::salva_progetto("foto_progetto.txt");
        const double x0 = pixel_minimo_x, y1 = pixel_massimo_y;
        azzera_punti();
        Finestra::leggi_progetto("foto_progetto.txt");
        EXPECT_EQ(f->Image1->Picture().Width(), 1000);
        EXPECT_NEAR(pixel_minimo_x, x0, 1e-3);
        EXPECT_NEAR(pixel_massimo_y, y1, 1e-3);
        EXPECT_EQ(numero_punti_xy, 4);
        f->BitBtn7->Click();
        clicca_curva(d, {25});
    }
}
