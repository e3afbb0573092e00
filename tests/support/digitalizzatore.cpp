/*
 * Keeps one main window and one parameters dialog for a whole suite in file-local pointers. Before
 * each test it zeroes every plane from piano_xy to piano_xw and the core's calibration, click and
 * coefficient state, clears the dialog's radio choice, then runs the main window's start-up.
 * punti_piano fills one plane's 1-based arrays from a list, and percorso resolves a name against
 * the current folder.
 */
#include "tests/support/digitalizzatore.h"

#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "kurvex/piani.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "tests/support/finestre.h"

#include <QDir>

#include <memory>

namespace supporto {

namespace {
std::unique_ptr<Scattro::TForm1> principale;
std::unique_ptr<Finestra::TBtnRightDlg> dialogo;
} // namespace

void ProvaDigitalizzatore::SetUpTestSuite() {
    finestre::applicazione();
    principale = std::make_unique<Scattro::TForm1>();
    dialogo = std::make_unique<Finestra::TBtnRightDlg>();
}

void ProvaDigitalizzatore::TearDownTestSuite() {
    // Destroyed in the reverse of the order of creation.
    dialogo.reset();
    principale.reset();
    platform::ImpostaSchermo(0, 0);
}

void ProvaDigitalizzatore::SetUp() {
    namespace S = Scattro;
    platform::ImpostaSchermo(1024, 768);
    for (std::uint16_t n = S::piano_xy; n <= S::piano_xw; ++n) {
        const S::Piano q = S::piano(n);
        q.ascisse.riempi(0);
        q.valori.riempi(0);
        // Counts, degree and interpolation are zeroed through the handle that piano(n) returns,
        // along with the plane's arrays and limits.
        q.punti = q.grado = q.interpolazione = 0;
        q.pixel_minimo = q.pixel_massimo = q.valore_minimo = q.valore_massimo = 0;
    }
    S::pixel_minimo_x = S::pixel_massimo_x = S::valore_minimo_x = S::valore_massimo_x = 0;
    S::modo_clic = S::modo_limiti;
    S::numero_clic_limiti = 0;
    S::punti_non_salvati = false;
    S::coefficienti.fill(0);
    S::grado_valutazione = 0;
    S::costante_a = S::costante_b = 0;
    // -1 leaves no choice selected in the radio group.
    dialogo->RadioGroup1->ItemIndex(-1);
    principale->inizia();
    // Cleared after inizia, so only boxes the test itself causes are recorded.
    platform::Risposte::azzera();
}

void punti_piano(std::uint16_t piano, const std::vector<std::pair<double, double>>& punti) {
    const Scattro::Piano q = Scattro::piano(piano);
    q.ascisse.riempi(0);
    q.valori.riempi(0);
    q.punti = static_cast<std::uint16_t>(punti.size());
    for (std::size_t i = 0; i < punti.size(); ++i) {
        // Point i goes to index i + 1. For example {{1, 2.5}, {2, 3}} puts x 1 and value 2.5 at
        // index 1.
        q.ascisse[static_cast<int>(i) + 1] = punti[i].first;
        q.valori[static_cast<int>(i) + 1] = punti[i].second;
    }
}

std::string percorso(const std::string& nome) {
    return QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString();
}

} // namespace supporto
