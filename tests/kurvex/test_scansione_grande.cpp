// A scanned catalogue page larger than Qt's own picture reader takes: an 8000 x 6000 BMP
// (144 MB) loaded through "Carica immagine", calibrated and clicked.
#include "kurvex/Scattro.h"

#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/diagramma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Scattro;
using supporto::prevalenza;

class ScansioneGrande : public supporto::ProvaDiagramma {};

TEST_F(ScansioneGrande, UnaPaginaA8000x6000SiCaricaESiDigitalizza) {
    const supporto::Diagramma d{8000, 6000, 640, 5300, 7700, 500};
    const std::string percorso = carica("pagina.bmp", d);
    EXPECT_TRUE(platform::Risposte::mostrate().size() == 1u &&
                platform::Risposte::mostrate()[0].tipo == platform::TipoFinestra::Apri);
    std::filesystem::remove(percorso);
    ASSERT_EQ(nome_immagine, percorso);
    const QImage& figura = f->Image1->Picture().Immagine();
    ASSERT_EQ(figura.size(), QSize(8000, 6000));
    EXPECT_EQ(figura.pixel(d.punto(50, prevalenza(50)).toPoint()), qRgb(0, 0, 255));
    EXPECT_EQ(f->Panel1->Caption(), " Xmax= 819  Ymax= 614");
    // 8000 x 6000 shown in at most 819 x 614: 818 x 614 (4:3 rounded down).
    EXPECT_EQ(f->Image1->AreaFigura().size(), QSize(818, 614));

    calibra(d);
    f->BitBtn7->Click();
    ASSERT_EQ(modo_clic, modo_piano_xy);
    clicca_curva(d, {10, 40, 70, 95});
}
