// "&Calcola" of the main window from the grid's texts to the report and graph windows.
#include "fittaro/REGR_pas.h"

#include "fittaro/vedo_testi.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/regressione.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;

namespace {

int pixel_di_colore(const QImage& im, QRgb colore)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += (im.pixel(x, y) & 0xFFFFFFu) == (colore & 0xFFFFFFu);
    return n;
}

// What the two result windows showed.
struct Visto {
    int rapporti = 0;
    Righe righe_rapporto;
    int grafici = 0;
    std::string titolo_grafico;
    int verdi = 0, blu = 0;
};

class Calcola : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        supporto::azzera_regressione();
        vedo_testi::crea_AboutBox();
        Grafgen::crea_form8();
    }
    static void TearDownTestSuite()
    {
        vedo_testi::libera_AboutBox();
        Grafgen::libera_form8();
    }
    void SetUp() override { f = &supporto::azzera_regressione(); }

    // Presses "&Calcola"; the report window and then the graph window are looked at and
    // closed. A press that opens no window (a refusal) waits for none.
    Visto premi(bool con_finestre = true)
    {
        Visto v;
        if (!con_finestre) {
            f->BitBtn2->Click();
            finestre::aspetta_eventi();
            return v;
        }
        finestre::alla_prossima_modale([&v](QWidget& w) {
            if (&w == Grafgen::Form8)
                return;
            ++v.rapporti;
            finestre::aspetta_eventi();
            v.righe_rapporto = finestre::righe(vedo_testi::AboutBox->RichEdit1->Lines());
            // The surface has no graph: nothing to wait for.
            if (tipo_corrente == tipo_superficie)
                return;
            finestre::alla_prossima_modale([&v](QWidget& g) {
                ++v.grafici;
                finestre::aspetta_eventi();
                v.titolo_grafico = Grafgen::Form8->Caption();
                const QImage im = Grafgen::Form8->Canvas().Immagine();
                v.verdi = pixel_di_colore(im, qRgb(0, 0x80, 0));
                v.blu = pixel_di_colore(im, qRgb(0, 0, 0xFF));
                (void)g;
            });
        });
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        return v;
    }

    void scegli(int tipo, int grado)
    {
        f->RadioGroup1->ItemIndex(tipo - 1);
        f->SpinEdit1->Value(grado);
    }

    TForm2* f = nullptr;
};

TEST_F(Calcola, PolinomioDallaGriglia)
{
    supporto::griglia_punti({{"1", "6"}, {"2", "17"}, {"3", "34"}, {"4", "57"}, {"5,0", " 86 "}});
    scegli(tipo_polinomio, 2);
    nome_file = "prova.txt";
    const Visto v = premi();
    EXPECT_EQ(v.rapporti, 1);
    EXPECT_EQ(v.grafici, 1);
    ASSERT_EQ(v.righe_rapporto.size(), 16u);
    EXPECT_EQ(v.righe_rapporto[0], "tipo di equazione:POLINOMIO DI GRADO N  ");
    EXPECT_EQ(v.righe_rapporto[12], "         5    5.0000   86.0000   86.0000    0.0000    0.0000");
    EXPECT_EQ(v.titolo_grafico, "file:prova.txt");
    EXPECT_GT(v.verdi, 50);
    EXPECT_GT(v.blu, 20);
    EXPECT_EQ(tipo_corrente, tipo_polinomio);
    EXPECT_TRUE(supporto::messaggi().empty());
}

// Every kind through the button: the report's first line, the windows that open.
TEST_F(Calcola, OgniTipo)
{
    struct Caso {
        int tipo;
        std::vector<std::vector<std::string>> punti;
        const char* ti;
        const char* tf;
        std::string prima_riga;
        int grafici;
        bool curva;
    };
    const std::vector<std::vector<std::string>> positivi = {
        {"1", "2", "1"}, {"2", "5,7", "2"}, {"3", "10,4", "3"}, {"4", "16", "1"},
        {"5", "22,4", "2"}, {"6", "29,4", "3"}, {"7", "37", "5"}};
    const std::vector<std::vector<std::string>> raffreddamento = {
        {"1", "92,4"}, {"2", "85,5"}, {"3", "79,3"}, {"4", "73,6"}, {"5", "68,5"}};
    const std::vector<Caso> casi = {
        {tipo_punteggiata, positivi, "", "", "tipo di equazione:PUNTEGGIATA ", 1, false},
        {tipo_potenza, positivi, "", "", "tipo di equazione:CURVA DI POTENZA      ", 1, true},
        {tipo_polinomio, positivi, "", "", "tipo di equazione:POLINOMIO DI GRADO N  ", 1, true},
        {tipo_esponenziale, positivi, "", "", "tipo di equazione:ESPONENZIALE   ", 1, true},
        {tipo_polinomio_fratto, positivi, "", "", "tipo di equazione:POLINOMIO FRATTO", 1, true},
        {tipo_temperatura_tempo, raffreddamento, "100", "20", "tipo di equazione:Temperatura-tempo", 1, true},
        {tipo_superficie, positivi, "", "", "POLINOMIO Z=F(x,y)  grado=  2", 0, false},
        {tipo_saturazione, positivi, "", "", "tipo di equazione:curva saturazione", 1, true},
    };
    for (const auto& c : casi) {
        supporto::azzera_regressione();
        supporto::griglia_punti(c.punti);
        scegli(c.tipo, 2);
        f->Edit1->Text(c.ti);
        f->Edit2->Text(c.tf);
        const Visto v = premi();
        EXPECT_EQ(v.rapporti, 1) << c.tipo;
        ASSERT_FALSE(v.righe_rapporto.empty()) << c.tipo;
        EXPECT_EQ(v.righe_rapporto[0], c.prima_riga) << c.tipo;
        EXPECT_EQ(v.grafici, c.grafici) << c.tipo;
        if (c.grafici) {
            EXPECT_EQ(v.verdi > 0, c.curva) << c.tipo;
        }
        EXPECT_TRUE(supporto::messaggi().empty()) << c.tipo;
        for (const auto& r : v.righe_rapporto)
            EXPECT_EQ(r.find("NAN"), std::string::npos) << c.tipo << ": " << r;
    }
}

// Refusals through the button: a message, no window.
TEST_F(Calcola, RifiutiSenzaFinestre)
{
    supporto::griglia_punti({{"1", "2"}});
    scegli(tipo_polinomio, 2);
    Visto v = premi(false);
    EXPECT_EQ(WGEN::numero_testi, 0);
    EXPECT_EQ(supporto::messaggi(), Righe{" numero punti=  1  <2!"});

    supporto::azzera_regressione();
    supporto::griglia_punti({{"0", "2"}, {"1", "3"}});
    scegli(tipo_potenza, 1);
    v = premi(false);
    EXPECT_EQ(WGEN::numero_testi, 0);
    EXPECT_EQ(supporto::messaggi(), Righe{"punto   1: per la curva di potenza X e Y devono essere>0!"});
}

// A failure of the fit is shown by the error box and ends the action.
TEST_F(Calcola, ErroreDelCalcolo)
{
    supporto::griglia_punti({{"2", "1"}, {"2", "3"}});
    scegli(tipo_esponenziale, 1);
    premi(false);
    EXPECT_EQ(WGEN::numero_testi, 0);
    ASSERT_EQ(platform::Risposte::mostrate().size(), 1u);
    EXPECT_EQ(platform::Risposte::mostrate()[0].tipo, platform::TipoFinestra::Errore);
}

// A kind no item stands for (from a data file): the grid is read, nothing else happens.
TEST_F(Calcola, TipoNove)
{
    supporto::griglia_punti({{"1", "2"}, {"3", "4"}});
    tipo_corrente = 9;
    dati_regressione.tipo = 9;
    premi(false);
    EXPECT_EQ(WGEN::numero_testi, 0);
    EXPECT_TRUE(supporto::messaggi().empty());
    EXPECT_EQ(npunti_corrente, 2);
    EXPECT_EQ(valori_y[2], 4);
}

TEST_F(Calcola, SceltaDelTipo)
{
    f->RadioGroup1->ItemIndex(4);
    EXPECT_EQ(tipo_corrente, 5);
    EXPECT_EQ(dati_regressione.tipo, 5);
    ASSERT_EQ(f->RadioGroup1->Items().Count(), 8);
    EXPECT_EQ(f->RadioGroup1->Items()[0], "PUNTEGGIATA ");
    EXPECT_EQ(f->RadioGroup1->Items()[1], "POTENZA  ");
    EXPECT_EQ(f->RadioGroup1->Items()[5], "CURVA temperatura-tempo ");
    EXPECT_EQ(f->BitBtn2->Caption(), "&Calcola");
    EXPECT_EQ(f->SpinEdit1->MaxValue(), 9);
}

} // namespace

namespace {

// "&Calcola" with every modal window closed as it opens: the windows and the report lines.
struct Premuto {
    std::vector<std::string> finestre;
    Righe rapporto;
};

Premuto premi_e_chiudi(TForm2& f)
{
    supporto::ChiudiModali chiudi;
    f.BitBtn2->Click();
    finestre::aspetta_eventi();
    Premuto p{chiudi.finestre(), {}};
    if (!chiudi.viste().empty())
        p.rapporto = chiudi.viste().front().righe;
    return p;
}

// The grid before the calculation. A cell of a point row that is not a number: one message
// with its row and column, no calculation, no window; Z counts for the surface only, and the
// row that ends the points counts. An empty cell of a point row reads as 0; texts after the
// row that ends the points are named in one message and the calculation goes on, unless all
// their cells are blank or zero.
TEST_F(Calcola, LaGrigliaPrimaDelCalcolo)
{
    struct Caso {
        const char* nome;
        int tipo;
        std::vector<std::vector<std::string>> righe;
        Righe messaggi;
        int punti; // 0: refused, the grid not read
    };
    const std::vector<std::vector<std::string>> sette = {
        {"1", "2", "1"}, {"2", "5,7", "2"}, {"3", "10,4", ""}, {"4", "16", "1"},
        {"5", "22,4", "2"}, {"6", "29,4", "3"}, {"7", "37", "5"}};
    auto con = [&sette](std::vector<std::vector<std::string>> dopo) {
        auto r = sette;
        r.insert(r.end(), dopo.begin(), dopo.end());
        return r;
    };
    const std::vector<std::string> zero(3, "     0.00000");
    const std::vector<std::vector<std::string>> zeri(193, zero); // rows 8 to 200
    // Row 12 holds the given cells among the zeros.
    auto zeri_e = [&zeri](std::vector<std::string> riga) {
        auto r = zeri;
        r[4] = std::move(riga);
        return r;
    };
    auto rifiuto = [](const std::string& dove) {
        return Righe{dove + ": il dato non è un numero. Correggerlo e ripetere il calcolo."};
    };
    const std::vector<Caso> casi = {
        {"lettere dopo le cifre", tipo_polinomio, {{"1", "2"}, {"2", "3"}, {"3a", "5"}, {"4", "6"}},
         rifiuto("riga 3, colonna X"), 0},
        {"blocco incollato", tipo_polinomio, {{"1", "2"}, {"2", "1\t2\n3\t4"}, {"3", "4"}},
         rifiuto("riga 2, colonna Y"), 0},
        {"Z della superficie", tipo_superficie,
         {{"1", "2", "1"}, {"2", "3", "2"}, {"3", "5", "3"}, {"4", "6", "4,5,"}, {"5", "7", "1"}, {"6", "9", "2"}},
         rifiuto("riga 4, colonna Z"), 0},
        {"la riga che chiude i dati", tipo_potenza, {{"1", "2"}, {"2", "3"}, {"x1", ""}, {"4", "5"}},
         rifiuto("riga 3, colonna X"), 0},
        {"riga vuota e punti dopo", tipo_polinomio,
         con({{"", ""}, {"8", "44"}, {"9", "52"}, {"10", "61"}, {"", ""}, {"", ""}, {"11", "nove"}}),
         {"la riga 8 ha X e Y vuoti o zero e chiude i dati: le righe 9-11, 14 non entrano nel calcolo"}, 7},
        {"una riga sola dopo lo zero", tipo_polinomio, con({{"0", " 0,0 "}, {"", "7"}}),
         {"la riga 8 ha X e Y vuoti o zero e chiude i dati: la riga 9 non entra nel calcolo"}, 7},
        {"Z nascosta", tipo_polinomio, con({{"", "", "testo"}}), {}, 7},
        {"Z della superficie dopo la fine", tipo_superficie, con({{"", ""}, {"", "", "1"}}),
         {"la riga 8 ha X e Y vuoti o zero e chiude i dati: la riga 9 non entra nel calcolo"}, 7},
        // Rows of zeros, as a load or a surface calculation writes them, are no points.
        {"zeri dopo la fine", tipo_superficie, con(zeri), {}, 7},
        {"un valore tra gli zeri", tipo_polinomio, con(zeri_e({"     0.00000", "3,5"})),
         {"la riga 8 ha X e Y vuoti o zero e chiude i dati: la riga 12 non entra nel calcolo"}, 7},
        {"Z tra gli zeri della superficie", tipo_superficie, con(zeri_e({"0", "", "-1"})),
         {"la riga 8 ha X e Y vuoti o zero e chiude i dati: la riga 12 non entra nel calcolo"}, 7},
        {"X vuota in un punto", tipo_polinomio, {{"1", "6"}, {"", "2"}, {"3", "34"}, {" ", "57"}}, {}, 4},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::azzera_regressione();
        supporto::griglia_punti(c.righe);
        scegli(c.tipo, 2);
        const Premuto p = premi_e_chiudi(*f);
        EXPECT_EQ(supporto::messaggi(), c.messaggi);
        EXPECT_EQ(dati_regressione.npunti, c.punti);
        if (c.punti == 0) {
            EXPECT_TRUE(p.finestre.empty());
            EXPECT_EQ(WGEN::numero_testi, 0);
        } else {
            ASSERT_FALSE(p.finestre.empty());
            EXPECT_EQ(p.finestre.front(), "rapporto");
        }
    }
    // An empty X in a point row is the point (0, Y).
    EXPECT_EQ(valori_x[2], 0);
    EXPECT_EQ(valori_y[2], 2);
    EXPECT_EQ(valori_x[4], 0);
}

} // namespace
