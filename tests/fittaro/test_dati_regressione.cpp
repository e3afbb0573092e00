#include "fittaro/dati_regressione.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/finestra_principale.h"
#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/spin_edit.h"
#include "shared/WGEN.h"
#include "tests/support/file_prova.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace REGR_pas;

namespace {

using supporto::leggi_file;
using supporto::scrivi_file;

std::string fixture(const std::string& nome) { return std::string(FIXTURES_DIR) + "/dati/" + nome; }

std::vector<std::string> righe(const std::string& nome)
{
    std::vector<std::string> r;
    std::istringstream s(leggi_file(nome));
    for (std::string l; std::getline(s, l);)
        r.push_back(l);
    return r;
}

class DatiRegressione : public ::testing::Test {
protected:
    void SetUp() override { f = &supporto::azzera_regressione(); }
    TForm2* f = nullptr;
};

// The count rule, through the grid (typed texts) and on the arrays.
TEST_F(DatiRegressione, ConteggioDallaGriglia)
{
    struct Caso {
        const char* nome;
        std::vector<std::vector<std::string>> griglia;
        int attesi;
    };
    const std::vector<Caso> casi = {
        {"riga vuota chiude", {{"1", "2"}, {"3", "4"}, {}, {"5", "6"}}, 2},
        {"X 0 con Y conta", {{"0", "5"}, {"1", "0"}, {"0", "0"}, {"7", "8"}}, 2},
        {"riga (0,0) chiude", {{"1", "1"}, {"0", "0"}, {"2", "2"}}, 1},
        {"Z non conta", {{"0", "0", "9"}, {"1", "1"}}, 0},
        {"testo non numerico vale 0", {{"a", "b"}, {"1", "1"}}, 0},
    };
    for (const auto& c : casi) {
        supporto::azzera_regressione();
        supporto::griglia_punti(c.griglia);
        EXPECT_EQ(punti_da_griglia(), c.attesi) << c.nome;
        EXPECT_EQ(npunti_corrente, c.attesi) << c.nome;
        EXPECT_EQ(dati_regressione.npunti, c.attesi) << c.nome;
    }
}

// What the grid shows is what is calculated: an empty cell is 0, never the array's old value.
TEST_F(DatiRegressione, CellaVuotaNonTieneIlValoreVecchio)
{
    for (int i = 1; i <= 5; ++i) {
        valori_x[i] = 10.0 * i;
        valori_y[i] = 20.0 * i;
        valori_z[i] = 30.0 * i;
    }
    supporto::griglia_punti({{"1", "2"}, {"3", "4"}, {}, {"5", "6"}});
    EXPECT_EQ(punti_da_griglia(), 2);
    EXPECT_EQ(valori_x[3], 0);
    EXPECT_EQ(valori_y[3], 0);
    EXPECT_EQ(valori_z[1], 0); // the Z cell was empty
    EXPECT_EQ(valori_x[4], 40); // rows after the end are not read
}

TEST_F(DatiRegressione, NumeriDigitatiConVirgolaOPunto)
{
    const std::vector<std::pair<std::string, double>> casi = {
        {"12,5", 12.5}, {"12.5", 12.5}, {"1.5 ", 1.5}, {"  -3,25  ", -3.25},
        {"1e3", 1000}, {"abc", 0}, {"", 0}, {"1,2,3", 0},
    };
    for (const auto& [testo, atteso] : casi) {
        supporto::azzera_regressione();
        supporto::griglia_punti({{testo, "1", testo}});
        punti_da_griglia();
        EXPECT_EQ(valori_x[1], atteso) << '"' << testo << '"';
        EXPECT_EQ(valori_z[1], atteso) << '"' << testo << '"';
        EXPECT_EQ(numero_edit(testo), atteso) << '"' << testo << '"';
    }
}

TEST_F(DatiRegressione, DuecentoRigheSenzaFine)
{
    for (int i = 1; i <= 200; ++i) {
        valori_x[i] = i;
        valori_y[i] = 0;
    }
    conta_punti();
    EXPECT_EQ(npunti_corrente, 200);
    EXPECT_EQ(dati_regressione.npunti, 200);
    valori_x[57] = 0;
    conta_punti();
    EXPECT_EQ(npunti_corrente, 56);
}

// Five decimals where they read back as the value, else the shortest text that does.
TEST_F(DatiRegressione, PuntiInGrigliaCinqueDecimaliOIlValoreIntero)
{
    valori_x[1] = 0.000012;
    valori_y[1] = -2.5;
    valori_x[2] = 0.12345678901;
    valori_y[2] = 0.000034;
    valori_z[200] = 123456.789;
    punti_in_griglia();
    EXPECT_EQ(supporto::cella(1, 1), "     1.2E-05");
    EXPECT_EQ(supporto::cella(1, 2), "0.12345678901");
    EXPECT_EQ(supporto::cella(2, 2), "     3.4E-05");
    EXPECT_EQ(supporto::cella(2, 1), "    -2.50000");
    EXPECT_EQ(supporto::cella(3, 1), "     0.00000");
    EXPECT_EQ(supporto::cella(3, 200), "123456.78900");
    EXPECT_EQ(supporto::cella(1, 3), "     0.00000"); // zeros are written too
    EXPECT_EQ(punti_da_griglia(), 2);
    EXPECT_EQ(valori_x[1], 0.000012);
    EXPECT_EQ(valori_x[2], 0.12345678901);
    EXPECT_EQ(valori_y[2], 0.000034);
}

// Exchange sort: not stable (2, 2, 1 of A, B, C ends as C, B, A); sorted input stays.
TEST_F(DatiRegressione, OrdinaPunti)
{
    const double x[] = {2, 2, 1};
    const double y[] = {10, 20, 30}; // A, B, C
    for (int i = 1; i <= 3; ++i) {
        valori_x[i] = x[i - 1];
        valori_y[i] = y[i - 1];
        valori_z[i] = -y[i - 1];
    }
    valori_x[4] = 0.5; // beyond the count: untouched
    npunti_corrente = 3;
    ordina_punti();
    EXPECT_EQ(valori_y[1], 30);
    EXPECT_EQ(valori_y[2], 20);
    EXPECT_EQ(valori_y[3], 10);
    EXPECT_EQ(valori_z[1], -30);
    EXPECT_EQ(valori_x[4], 0.5);
    EXPECT_EQ(supporto::cella(2, 1), "    30.00000");

    ordina_punti();
    EXPECT_EQ(valori_y[1], 30);
    EXPECT_EQ(valori_y[2], 20);
    EXPECT_EQ(valori_y[3], 10);
}

TEST_F(DatiRegressione, MinimiEMassimi)
{
    const double x[] = {3, -1, 7, 2};
    const double y[] = {5, 9, -4, 0.5};
    for (int i = 1; i <= 4; ++i) {
        valori_x[i] = x[i - 1];
        valori_y[i] = y[i - 1];
    }
    dati_regressione.npunti = 4;
    EXPECT_EQ(minimo_x(), -1);
    EXPECT_EQ(massimo_x(), 7);
    EXPECT_EQ(minimo_y(), -4);
    EXPECT_EQ(massimo_y(), 9);
    dati_regressione.npunti = 1; // below 2 points: element 1
    EXPECT_EQ(minimo_x(), 3);
    EXPECT_EQ(massimo_y(), 5);
}

TEST_F(DatiRegressione, VirgolaPuntoECercaSeparatore)
{
    EXPECT_EQ(virgola_punto("1,5;2,75"), "1.5;2.75");
    struct Caso {
        int inizio, lunghezza;
        const char* testo;
        int atteso;
    };
    for (const Caso& c : {Caso{1, 7, "12 3,45", 3}, Caso{4, 7, "12 3,45", 5}, Caso{1, 3, "123", 4},
                          Caso{1, 5, "1;2 3", 2}, Caso{5, 3, "12345", 5}, Caso{1, 0, "", 1}}) {
        std::uint16_t p = 0;
        cerca_separatore(static_cast<std::uint16_t>(c.inizio), static_cast<std::uint16_t>(c.lunghezza),
                         c.testo, p);
        EXPECT_EQ(p, c.atteso) << c.testo << " da " << c.inizio;
    }
    double v = 0;
    int codice = -1;
    valore_testo("2.5", v, codice);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(codice, 0);
    valore_testo("2,5", v, codice);
    EXPECT_EQ(codice, 2);
}

// A file of 913 CR LF lines; points 1..200; "x" from line 201 of each block on. Points 1 to
// 199 stay on the lines where a reader of 199 points looks for them.
TEST_F(DatiRegressione, ScriviDatiFormato)
{
    for (int i = 1; i <= 200; ++i) {
        valori_x[i] = i;
        valori_y[i] = -0.5 * i;
        valori_z[i] = i / 8.0;
    }
    f->RadioGroup1->ItemIndex(2);
    f->SpinEdit1->Value(2);
    f->Edit1->Text("100,5");
    f->Edit2->Text(" 20 ");
    dati_regressione.coeff[1] = 1.0 / 3;
    dati_regressione.coeff[9] = 7; // slot 9 in memory: not written, not changed
    scrivi_dati("scritto.txt");

    const std::string testo = leggi_file("scritto.txt");
    const auto r = righe("scritto.txt");
    ASSERT_EQ(r.size(), 913u);
    for (const auto& l : r)
        ASSERT_TRUE(!l.empty() && l.back() == '\r');
    EXPECT_EQ(testo.find("\n"), testo.find("\r\n") + 1);
    EXPECT_EQ(r[0], "3\r");
    EXPECT_EQ(r[1], "2\r");
    EXPECT_EQ(r[2], "200\r");
    EXPECT_EQ(r[3], "     0.33333333333\r");
    EXPECT_EQ(r[4], "     0.00000000000\r");
    EXPECT_EQ(r[11], "   100.50000000000\r");
    EXPECT_EQ(r[12], "    20.00000000000\r");
    EXPECT_EQ(r[13], "     1.00000000000\r");        // X of point 1, line 14
    EXPECT_EQ(r[211], "   199.00000000000\r");       // line 212
    EXPECT_EQ(r[212], "   200.00000000000\r");       // X of point 200, line 213
    for (int riga : {214, 313, 514, 613, 814, 913})
        EXPECT_EQ(r[static_cast<std::size_t>(riga - 1)], "x\r") << riga;
    EXPECT_EQ(r[313], "    -0.50000000000\r");       // Y of point 1, line 314
    EXPECT_EQ(r[512], "  -100.00000000000\r");       // Y of point 200, line 513
    EXPECT_EQ(r[811], "    24.87500000000\r");       // Z of point 199, line 812
    EXPECT_EQ(r[812], "    25.00000000000\r");       // Z of point 200, line 813
    EXPECT_EQ(dati_regressione.coeff[9], 7);
    EXPECT_EQ(dati_regressione.tipo, 3);
    EXPECT_EQ(t_iniziale, 100.5);
    EXPECT_EQ(t_finale, 20);
}

// What the writer writes is a data set to the check of "&Leggi i dati dal disco": any kind
// the window can hold (none selected too), any degree, 0 to 200 points; the coefficient
// slots past those of the fit go to the file as 0.
TEST_F(DatiRegressione, ScrittoERiconosciutoComeFileDiDati)
{
    const struct { int voce, grado, punti, coefficienti; } casi[] = {
        {-1, 1, 0, 0}, {2, 9, 200, 8}, {7, 2, 1, 2}, {5, 4, 12, 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.voce << " " << c.punti);
        supporto::azzera_regressione();
        for (int i = 1; i <= c.punti; ++i) {
            valori_x[i] = i;
            valori_y[i] = 2 * i;
        }
        for (int k = 1; k <= 10; ++k)
            dati_regressione.coeff[k] = k;
        f->RadioGroup1->ItemIndex(c.voce);
        f->SpinEdit1->Value(c.grado);
        scrivi_dati("riconosciuto.txt", c.coefficienti);
        const std::string testo = leggi_file("riconosciuto.txt");
        EXPECT_TRUE(e_file_dati(testo));
        const auto r = righe("riconosciuto.txt");
        ASSERT_EQ(r.size(), 913u);
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(r[static_cast<std::size_t>(2 + k)],
                      k <= c.coefficienti ? platform::reale(k, 18, 11) + "\r" : "     0.00000000000\r")
                << k;
        EXPECT_EQ(dati_regressione.coeff[8], 8); // memory keeps its slots
        // a line less is no data set
        EXPECT_FALSE(e_file_dati(testo.substr(0, testo.rfind("x\r\n"))));
    }
}

// The file checked is the file read: a name given another file between the check and the
// reading changes nothing, since both read one descriptor.
TEST_F(DatiRegressione, ControlloELetturaDaUnSoloDescrittore)
{
    scrivi_file("controllato.txt", leggi_file(fixture("ordinati.txt")));
    platform::FileAperto file = platform::FileAperto::per_leggere("controllato.txt");
    EXPECT_EQ(rifiuto_file_dati(file, "controllato.txt", e_file_dati), "");
    scrivi_file("altro.txt", std::string(1000, '\0'));
    ASSERT_EQ(std::rename("altro.txt", "controllato.txt"), 0);
    leggi_dati(std::move(file), "controllato.txt");
    EXPECT_EQ(dati_regressione.tipo, 6);
    EXPECT_EQ(npunti_corrente, 10);
    EXPECT_EQ(valori_y[10], 20.078125);
}

// Load and save again: the same bytes, but for point 200 that a file of the older form
// carries as "x" and that is now written as its value 0; the values read are those of the text.
TEST_F(DatiRegressione, LeggiEScriviLoStessoFile)
{
    leggi_dati(fixture("ordinati.txt"));
    EXPECT_EQ(dati_regressione.tipo, 6);
    EXPECT_EQ(tipo_corrente, 6);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 5);
    EXPECT_EQ(npunti_corrente, 10);
    EXPECT_EQ(valori_y[10], 20.078125);
    EXPECT_EQ(dati_regressione.coeff[1], 0.1);
    EXPECT_EQ(f->Edit1->Text(), "   100.000");
    EXPECT_EQ(f->Edit2->Text(), "    20.000");
    EXPECT_EQ(nome_file, fixture("ordinati.txt"));
    scrivi_dati("di_nuovo.txt");
    std::vector<std::string> attese = righe(fixture("ordinati.txt"));
    for (std::size_t riga : {213u, 513u, 813u}) {
        ASSERT_EQ(attese[riga - 1], "x\r") << riga;
        attese[riga - 1] = "     0.00000000000\r";
    }
    EXPECT_EQ(righe("di_nuovo.txt"), attese);
}

// 200 points go to the file and come back, count 200; a file of the older form, with 199
// points and "x" on line 200 of each block, reads as before: point 200 is 0 and the count 199.
TEST_F(DatiRegressione, DuecentoPuntiSulFile)
{
    for (int i = 1; i <= 200; ++i) {
        valori_x[i] = i * 0.5;
        valori_y[i] = 1000 - i;
        valori_z[i] = i % 7;
    }
    f->RadioGroup1->ItemIndex(2);
    scrivi_dati("duecento.txt");
    supporto::azzera_regressione();
    leggi_dati("duecento.txt");
    EXPECT_EQ(npunti_corrente, 200);
    EXPECT_EQ(dati_regressione.npunti, 200);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_EQ(valori_x[i], i * 0.5) << i;
        ASSERT_EQ(valori_y[i], 1000 - i) << i;
        ASSERT_EQ(valori_z[i], i % 7) << i;
    }
    EXPECT_EQ(supporto::cella(2, 200), "   800.00000");

    std::vector<std::string> vecchio = righe("duecento.txt");
    for (std::size_t riga : {213u, 513u, 813u})
        vecchio[riga - 1] = "x\r";
    std::string testo;
    for (const auto& l : vecchio)
        testo += l + "\n";
    scrivi_file("vecchio.txt", testo);
    valori_x[200] = valori_y[200] = 5;
    leggi_dati("vecchio.txt");
    EXPECT_EQ(npunti_corrente, 199);
    EXPECT_EQ(valori_x[199], 99.5);
    EXPECT_EQ(valori_x[200], 0);
    EXPECT_EQ(valori_y[200], 0);
}

// Twelve points in random order and a wrong count on line 3.
TEST_F(DatiRegressione, LeggiDatiOrdinaERicontare)
{
    leggi_dati(fixture("dodici_disordinati.txt"));
    EXPECT_EQ(npunti_corrente, 12);
    EXPECT_EQ(dati_regressione.npunti, 12);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(f->SpinEdit1->Value(), 2);
    for (int i = 2; i <= 12; ++i)
        EXPECT_LE(valori_x[i - 1], valori_x[i]);
    EXPECT_EQ(valori_x[1], -4);
    EXPECT_EQ(valori_y[1], 2 * 16 + 12 + 1);
    EXPECT_EQ(valori_z[1], -1);
    EXPECT_EQ(supporto::cella(1, 1), "    -4.00000");
    EXPECT_EQ(supporto::cella(1, 12), "    10.00000");
    EXPECT_EQ(dati_regressione.coeff[3], 0.125);
}

TEST_F(DatiRegressione, FileCortoODanneggiato)
{
    scrivi_file("corto.txt", "5\r\n4\r\n9\r\n");
    for (int i = 1; i <= 200; ++i)
        valori_x[i] = valori_y[i] = 1;
    dati_regressione.coeff[4] = 3;
    leggi_dati("corto.txt");
    EXPECT_EQ(dati_regressione.tipo, 5);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 4);
    EXPECT_EQ(dati_regressione.grado, 4);
    EXPECT_EQ(npunti_corrente, 0);
    EXPECT_EQ(dati_regressione.coeff[4], 0);
    EXPECT_EQ(valori_x[200], 0);
    EXPECT_EQ(f->Edit1->Text(), "     0.000");

    // Letters, blanks, a kind no item stands for, a comma: read by the runtime's rule.
    scrivi_file("guasto.txt", "9\nabc\n3.7\n1,5\n\n 2.5\n");
    leggi_dati("guasto.txt");
    EXPECT_EQ(dati_regressione.tipo, 9);
    EXPECT_EQ(tipo_corrente, 9);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), -1);
    EXPECT_EQ(dati_regressione.grado, 0);
    EXPECT_EQ(f->SpinEdit1->Value(), 1);
    EXPECT_EQ(dati_regressione.npunti, 0); // recounted
    EXPECT_EQ(dati_regressione.coeff[1], 1); // "1,5": the digits before the comma
    EXPECT_EQ(dati_regressione.coeff[3], 2.5);

    // A file that cannot be read leaves the name of the last one read.
    EXPECT_THROW(leggi_dati("manca.txt"), platform::ErroreIO);
    EXPECT_EQ(nome_file, "guasto.txt");
}

// A file of the older form carries no point 200: loading it leaves nothing of the previous
// set's point 200.
TEST_F(DatiRegressione, CaricareCancellaIlPunto200)
{
    valori_x[200] = valori_y[200] = valori_z[200] = 5;
    dati_regressione.ascisse[200] = dati_regressione.ordinate[200] = 5;
    leggi_dati(fixture("ordinati.txt"));
    EXPECT_EQ(valori_x[200], 0);
    EXPECT_EQ(valori_y[200], 0);
    EXPECT_EQ(valori_z[200], 0);
    EXPECT_EQ(dati_regressione.ascisse[200], 0);
    EXPECT_EQ(supporto::cella(1, 200), "     0.00000");
}

TEST_F(DatiRegressione, ScriviSuCartellaInesistente)
{
    EXPECT_THROW(scrivi_dati("cartella_che_non_esiste/dati.txt"), platform::ErroreIO);
}

TEST_F(DatiRegressione, LeggiTerne)
{
    scrivi_file("terne.txt",
                "1 2 3\r\n"
                "4;5;6\r\n"
                "riga di testo\r\n"
                "7,8\r\n"
                "\r\n"
                "9\r\n");
    leggi_terne("terne.txt");
    const auto r = supporto::rapporto();
    // One-character fields count; a line whose last field does not convert is skipped.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], "progr:   1 X=    1.0000 Y=    2.0000 z=    3.0000");
    EXPECT_EQ(r[1], "progr:   2 X=    4.0000 Y=    5.0000 z=    6.0000");
    EXPECT_EQ(r[2], "progr:   3 X=    7.0000 Y=    8.0000 z=    0.0000");
    EXPECT_EQ(r[3], "progr:   4 X=    9.0000 Y=    0.0000 z=    0.0000");
    EXPECT_EQ(valori_x[4], 9);
    EXPECT_EQ(valori_y[4], 0);
    EXPECT_EQ(npunti_corrente, 0); // the count is not updated
}

TEST_F(DatiRegressione, LeggiTerneSiFermaA200)
{
    std::string testo;
    for (int i = 1; i <= 250; ++i)
        testo += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    scrivi_file("molte.txt", testo);
    leggi_terne("molte.txt");
    EXPECT_EQ(valori_x[200], 200);
    EXPECT_EQ(valori_y[200], 400);
    EXPECT_EQ(WGEN::numero_testi, 200);
    EXPECT_EQ(WGEN::testi[1].substr(0, 10), "progr:   1"); // the report did not wrap
}

} // namespace
