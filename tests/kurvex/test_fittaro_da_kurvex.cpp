// Points travel from the digitiser to the regression program through the digitiser's
// workbook: exported by kurvex's "Esporta Excel", opened in fittaro's point entry window
// from the first point row that kurvex names, and fitted there by "&Calcola".
#include "fittaro/REGR_pas.h"
#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "fittaro/motore.h"
#include "fittaro/vedo_testi.h"
#include "kurvex/Scattro.h"
#include "kurvex/grafici.h"
#include "kurvex/piani.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/modali.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace S = Scattro;
using platform::Risposte;
using Punti = std::vector<std::pair<double, double>>;

namespace {

class FittaroDaKurvex : public supporto::ProvaDigitalizzatore {
protected:
    static void SetUpTestSuite() {
        ProvaDigitalizzatore::SetUpTestSuite();
        supporto::azzera_regressione();
        vedo_testi::crea_AboutBox();
        Grafgen::crea_form8();
    }
    static void TearDownTestSuite() {
        vedo_testi::libera_AboutBox();
        Grafgen::libera_form8();
        ProvaDigitalizzatore::TearDownTestSuite();
    }
    void SetUp() override {
        ProvaDigitalizzatore::SetUp();
        S::azzera_punti();
        S::nome_asse_z = "Rend%";
        S::nome_asse_w = "Npsh";
    }

    // kurvex: the three planes hold these points, x-y fitted by a parabola, x-z by a
    // power law, x-w by a line.
    static void tre_piani(const Punti& xy, const Punti& xz, const Punti& xw) {
        supporto::punti_piano(S::piano_xy, xy);
        supporto::punti_piano(S::piano_xz, xz);
        supporto::punti_piano(S::piano_xw, xw);
        S::grado_xy = 2;
        S::interpolazione_xz = S::interpolazione_pot;
        S::grado_xw = 1;
    }

    // kurvex: "Esporta Excel" under nome; the first point rows it names, plane by plane.
    std::vector<int> esporta(const std::string& nome) {
        Risposte::azzera();
        Risposte::file(nome);
        S::Form1->BitBtn14->Click();
        EXPECT_EQ(Risposte::mostrate().back().testo, "salvato il file EXCEL :" + nome);
        std::vector<int> righe;
        const std::string stato = S::Form1->Panel1->Caption();
        for (std::size_t da = stato.find(':'); da != std::string::npos;
             da = stato.find(',', da + 1)) {
            const std::size_t fine = stato.find(',', da + 1);
            const std::string parte =
                stato.substr(da + 1, fine == std::string::npos ? fine : fine - da - 1);
            righe.push_back(std::stoi(parte.substr(parte.rfind(' ') + 1)));
        }
        return righe;
    }

    // fittaro: data cleared, the workbook read into the entry grid from riga, then
    // "&Calcola" with the kind and degree chosen; the points the calculation took.
    Punti calcola_in_fittaro(const std::string& nome, int riga, int tipo, int grado) {
        REGR_pas::TForm2& f = supporto::azzera_regressione();
        immissione_dati::Tgriglia_input& entrata = *immissione_dati::griglia_input;
        entrata.SpinEdit1->Value(riga);
        Risposte::file(nome);
        entrata.BitBtn2->Click();
        f.RadioGroup1->ItemIndex(tipo - 1);
        f.SpinEdit1->Value(grado);
        {
            supporto::ChiudiModali chiudi;
            f.BitBtn2->Click();
            finestre::aspetta_eventi();
            EXPECT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico"}));
        }
        // The calculation took dati_regressione.npunti points; its residual table lists at
        // most 180 of them and leaves that count in npunti_corrente.
        Punti presi;
        for (int i = 1; i <= REGR_pas::dati_regressione.npunti; ++i)
            presi.push_back({REGR_pas::valori_x[i], REGR_pas::valori_y[i]});
        return presi;
    }
};

// The report's residual table: its first line, and how many of its rows name their point
// with that point's X ("       " + the number in 3 + X in 10 characters).
std::pair<std::string, int> tabella_del_rapporto(const Punti& punti) {
    std::string testa;
    int giuste = 0;
    for (int k = 1; k <= WGEN::numero_testi; ++k) {
        const std::string& r = WGEN::testi[k];
        if (r.rfind("numero punti:", 0) == 0)
            testa = r;
        if (r.size() < 20 || r.compare(0, 7, "       ") != 0)
            continue;
        const int i = std::atoi(r.substr(7, 3).c_str());
        if (i >= 1 && i <= static_cast<int>(punti.size()) &&
            std::atof(r.substr(10, 10).c_str()) == punti[static_cast<std::size_t>(i) - 1].first)
            ++giuste;
    }
    return {testa, giuste};
}

// Three planes: each one's points reach fittaro from its own start row, and fittaro's fit
// gives the coefficients that kurvex wrote.
TEST_F(FittaroDaKurvex, OgniPianoDallaSuaRiga) {
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    Punti xy, xz, xw;
    for (int i = 0; i < 9; ++i) {
        const int q = 10 * i;
        // 50 - 0.25q - 0.003q^2, as the decimal that the sheet holds
        xy.push_back({double(q), (50000 - 250 * q - 3 * q * q) / 1000.0});
        xw.push_back({q + 5.0, 1.5 + 0.125 * i});
    }
    for (int i = 1; i <= 6; ++i)
        xz.push_back({i * i * 1.0, 2.0 * i * i * i}); // 2 x^1.5
    tre_piani(xy, xz, xw);
    const std::string nome = supporto::percorso("curve.xls");
    const std::vector<int> righe = esporta(nome);
    ASSERT_EQ(righe, (std::vector<int>{16, 46, 76}));
    const supporto::FoglioLetto foglio = supporto::leggi_foglio(nome);

    EXPECT_EQ(calcola_in_fittaro(nome, righe[0], REGR_pas::tipo_polinomio, 2), xy);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(REGR_pas::coeff_polinomio[k], foglio.numero(supporto::a1('B', 2 + k)), 1e-10)
            << k;
    EXPECT_NEAR(REGR_pas::coeff_polinomio[3], -0.003, 1e-9);
    // The fitted column came along as Z.
    EXPECT_EQ(supporto::cella(3, 1), "50");

    EXPECT_EQ(calcola_in_fittaro(nome, righe[1], REGR_pas::tipo_potenza, 1), xz);
    EXPECT_NEAR(REGR_pas::coefficiente_a, foglio.numero("A33"), 1e-6);
    EXPECT_NEAR(REGR_pas::coefficiente_b, foglio.numero("B33"), 1e-6);
    EXPECT_NEAR(REGR_pas::coefficiente_b, 1.5, 1e-9);

    EXPECT_EQ(calcola_in_fittaro(nome, righe[2], REGR_pas::tipo_polinomio, 1), xw);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[1], foglio.numero("B63"), 1e-10);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[2], 0.0125, 1e-10);
}

// A plane of more than 16 points: the next block moved down, so fittaro gets all of them
// from row 16, and the next plane's from the row kurvex names.
TEST_F(FittaroDaKurvex, PianoDiPiuDiSediciPunti) {
    S::scelta_curve = S::scelta_q_h_wass;
    Punti xy, xz;
    for (int i = 1; i <= 25; ++i)
        xy.push_back({i * 4.0, 80 - 0.5 * i});
    for (int i = 1; i <= 7; ++i)
        xz.push_back({i * 10.0, 30 + 2.5 * i});
    supporto::punti_piano(S::piano_xy, xy);
    supporto::punti_piano(S::piano_xz, xz);
    S::grado_xy = S::grado_xz = 1;
    const std::string nome = supporto::percorso("molti_punti.xls");
    const std::vector<int> righe = esporta(nome);
    ASSERT_EQ(righe, (std::vector<int>{16, 56}));

    EXPECT_EQ(calcola_in_fittaro(nome, righe[0], REGR_pas::tipo_polinomio, 1), xy);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[2], -0.125, 1e-10);
    EXPECT_EQ(calcola_in_fittaro(nome, righe[1], REGR_pas::tipo_polinomio, 1), xz);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[2], 0.25, 1e-10);
}

// Three planes of 200 points: each table reaches fittaro whole from the row that kurvex's
// status line names, and "&Calcola" fits all 200 points as kurvex did.
TEST_F(FittaroDaKurvex, TrePianiDiDuecentoPunti) {
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    Punti xy, xz, xw;
    for (int i = 1; i <= 200; ++i) {
        // Values with 3 decimals, as the sheet holds them, off any curve of the fits.
        xy.push_back({double(i), 80 - 0.25 * i + 0.125 * ((i * 7) % 5)});
        xz.push_back({i * 0.5, 10 + 0.5 * i + 0.25 * ((i * 3) % 4)});
        xw.push_back({i + 0.5, 1.5 + 0.125 * i - 0.25 * ((i * 5) % 3)});
    }
    tre_piani(xy, xz, xw);
    const std::string nome = supporto::percorso("lunghe.xls");
    const std::vector<int> righe = esporta(nome);
    ASSERT_EQ(righe, (std::vector<int>{16, 231, 446}));
    EXPECT_EQ(S::Form1->Panel1->Caption(),
              "righe di inizio dei punti per fittaro: Q H 16, Q Rend% 231, Q Npsh 446");
    const supporto::FoglioLetto foglio = supporto::leggi_foglio(nome);

    struct Caso {
        const Punti& punti;
        int tipo, grado;
    };
    const Caso casi[] = {
        {xy, REGR_pas::tipo_polinomio, 2},
        {xz, REGR_pas::tipo_potenza, 1},
        {xw, REGR_pas::tipo_polinomio, 1},
    };
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(righe[p]);
        const Caso& c = casi[p];
        EXPECT_EQ(calcola_in_fittaro(nome, righe[p], c.tipo, c.grado), c.punti);
        EXPECT_EQ(REGR_pas::dati_regressione.npunti, 200);
        // The grid's last row holds the table's last point, with its fitted value as Z.
        EXPECT_EQ(std::stod(supporto::cella(1, 200)), c.punti.back().first);
        EXPECT_FALSE(supporto::cella(3, 200).empty());
        // The report counts the 200 points fitted and lists 180, each with its own X.
        const auto [testa, giuste] = tabella_del_rapporto(c.punti);
        EXPECT_EQ(testa, "numero punti: 200");
        EXPECT_EQ(giuste, 180);
    }
    // The fits of all 200 points: kurvex's coefficients, plane by plane.
    calcola_in_fittaro(nome, righe[0], REGR_pas::tipo_polinomio, 2);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(REGR_pas::coeff_polinomio[k], foglio.numero(supporto::a1('B', 2 + k)), 1e-10)
            << k;
    calcola_in_fittaro(nome, righe[1], REGR_pas::tipo_potenza, 1);
    EXPECT_NEAR(REGR_pas::coefficiente_a, foglio.numero("A218"), 1e-6);
    EXPECT_NEAR(REGR_pas::coefficiente_b, foglio.numero("B218"), 1e-6);
    calcola_in_fittaro(nome, righe[2], REGR_pas::tipo_polinomio, 1);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[1], foglio.numero("B433"), 1e-10);
    EXPECT_NEAR(REGR_pas::coeff_polinomio[2], foglio.numero("B434"), 1e-10);
}

// 200 points from kurvex's workbook, fitted in fittaro, saved there and loaded again: the
// load's fit gives the same report, line for line, point 200 included.
TEST_F(FittaroDaKurvex, DuecentoPuntiSalvatiERiletti) {
    S::scelta_curve = S::scelta_q_h;
    Punti xy;
    for (int i = 1; i <= 200; ++i)
        xy.push_back({double(i), 50 - 0.25 * i + 0.125 * ((i * 7) % 5)});
    supporto::punti_piano(S::piano_xy, xy);
    S::grado_xy = 2;
    const std::string nome = supporto::percorso("duecento.xls");
    ASSERT_EQ(esporta(nome), (std::vector<int>{16}));

    ASSERT_EQ(calcola_in_fittaro(nome, 16, REGR_pas::tipo_polinomio, 2), xy);
    const std::vector<std::string> calcolato = supporto::rapporto();
    ASSERT_FALSE(calcolato.empty());

    const std::string dati = supporto::percorso("duecento.txt");
    Risposte::file(dati);
    REGR_pas::Form2->BitBtn4->Click();
    // Loaded as in a new session: nothing of the set stays in memory.
    supporto::azzera_regressione();
    Risposte::file(dati);
    supporto::ChiudiModali chiudi;
    REGR_pas::Form2->BitBtn3->Click();
    finestre::aspetta_eventi();
    ASSERT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico"}));
    EXPECT_EQ(REGR_pas::dati_regressione.npunti, 200);
    EXPECT_EQ(REGR_pas::valori_x[200], 200);
    EXPECT_EQ(chiudi.viste()[0].righe, calcolato);
}

// The furthest first point row kurvex can name, three planes of 200 points of degree 14, is
// the highest start row of fittaro's entry window; the table there arrives whole.
TEST_F(FittaroDaKurvex, LaRigaPiuLontana) {
    S::scelta_curve = S::scelta_q_h_wass_npsh;
    Punti punti;
    for (int i = 1; i <= 200; ++i)
        punti.push_back({double(i), 300 - 0.5 * i + 0.125 * ((i * 7) % 5)});
    for (std::uint16_t n = S::piano_xy; n <= S::piano_xw; ++n) {
        supporto::punti_piano(n, punti);
        S::piano(n).grado = S::grado_massimo;
    }
    const std::string nome = supporto::percorso("lontana.xls");
    const std::vector<int> righe = esporta(nome);
    ASSERT_EQ(righe, (std::vector<int>{22, 243, immissione_dati::riga_inizio_massima}));
    EXPECT_EQ(immissione_dati::griglia_input->SpinEdit1->MaxValue(), righe[2]);
    for (const int riga : righe) {
        SCOPED_TRACE(riga);
        EXPECT_EQ(calcola_in_fittaro(nome, riga, REGR_pas::tipo_polinomio, 1), punti);
    }
}

} // namespace
