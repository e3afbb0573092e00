/*
 * Exercises the regression engine of REGR_pas. esegui_regressione fits the grid's points according
 * to dati_regressione.tipo, and either writes a report of text lines, read back through
 * supporto::rapporto, or refuses with a message. Risultato snapshots the globals a fit writes, so
 * each refusal test can show that the coefficients, model pointer, report and degree kept the
 * previous good fit. Other tests call the error tables, the model functions and the surface fit
 * directly. The Grafico fixture draws onto a recorded canvas, into a plotter file rendered by
 * hp2xx, and into a vector file whose coordinates are checked.
 */
#include "fittaro/motore.h"

#include "fittaro/REGR_pas.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/regressione.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;

namespace {

// Everything a refused calculation must leave as it was.
struct Risultato {
    // Copies of the globals that a completed fit writes; two equal snapshots mean nothing of the
    // last result changed.
    Tarray<double, 1, 10> coeff;
    Tvettore_sistema polinomio;
    double a, b, m;
    Tfunzione_modello mod;
    Righe rapporto;
    int grado;

    // Reads the current globals in the member order above, the report's lines included.
    static Risultato ora()
    {
        return {dati_regressione.coeff, coeff_polinomio, coefficiente_a, coefficiente_b,
                coefficiente_m,         modello,         supporto::rapporto(),
                dati_regressione.grado};
    }
    // Defaulted comparison: members are compared in order, the model as a function pointer.
    bool operator==(const Risultato&) const = default;
};

class Motore : public ::testing::Test {
protected:
    // Every test starts from a cleared regression state and grid.
    void SetUp() override { supporto::azzera_regressione(); }

    // ti and tf are the initial and final temperature texts, used by the temperature-time kind.
    // The kind is stored in dati_regressione.tipo before the call.
    static bool calcola(int tipo, int grado, const std::string& ti = "", const std::string& tf = "")
    {
        dati_regressione.tipo = static_cast<std::uint8_t>(tipo);
        return esegui_regressione(grado, ti, tf);
    }

    // A finished kind-3 fit whose results a refusal must keep.
    static Risultato calcolo_precedente()
    {
        // Points on y = 1 + 2x + 3x²: for example x = 2 gives 1 + 4 + 12 = 17, so the fit is
        // exact.
        supporto::griglia_valori({{1, 6}, {2, 17}, {3, 34}, {4, 57}, {5, 86}});
        EXPECT_TRUE(calcola(tipo_polinomio, 2));
        // The messages of this fit are cleared, so a later check sees only the refusal's message.
        platform::Risposte::azzera();
        return Risultato::ora();
    }
};

// Entries da..da+quante-1 of a report; the range must lie inside r.
Righe dal(const Righe& r, std::size_t da, std::size_t quante)
{
    return Righe(r.begin() + static_cast<long>(da), r.begin() + static_cast<long>(da + quante));
}

TEST_F(Motore, PolinomioRapportoCompleto)
{
    supporto::griglia_valori({{1, 6}, {2, 17}, {3, 34}, {4, 57}, {5, 86}});
    ASSERT_TRUE(calcola(tipo_polinomio, 2));
    EXPECT_EQ(supporto::rapporto(),
              (Righe{"tipo di equazione:POLINOMIO DI GRADO N  ",
                     "EQUAZIONE POLINOMIALE DI GRADO:   2",
                     "I COEFFICIENTI DEL POLINOMIO SONO:",
                     "Termine nr:  1  =      1.000000000000",
                     "Termine nr:  2  =      2.000000000000",
                     "Termine nr:  3  =      3.000000000000",
                     "numero punti:   5",
                     "     punto.........X.........Y......Yint......errore%.. differenza",
                     "         1    1.0000    6.0000    6.0000    0.0000    0.0000",
                     "         2    2.0000   17.0000   17.0000    0.0000    0.0000",
                     "         3    3.0000   34.0000   34.0000    0.0000    0.0000",
                     "         4    4.0000   57.0000   57.0000    0.0000    0.0000",
                     "         5    5.0000   86.0000   86.0000    0.0000    0.0000",
                     "errore minimo =    0.0000",
                     "errore massimo=    0.0000",
                     "errore medio =    0.0000"}));
    EXPECT_EQ(modello, &modello_polinomio);
    EXPECT_EQ(grado_corrente, 2);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(dati_regressione.npunti, 5);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(dati_regressione.coeff[k], coeff_polinomio[k]);
    // Worked example: 1 + 2·10 + 3·100 = 321.
    EXPECT_NEAR(modello(10), 1 + 20 + 300, 1e-9);
    EXPECT_EQ(errore_calcolo, 0);
    EXPECT_TRUE(supporto::messaggi().empty());
}

TEST_F(Motore, UnPuntoSoltanto)
{
    const Risultato prima = calcolo_precedente();
    // A single point replaces the five. npunti_corrente shows the count of the refused call, while
    // Risultato keeps the previous fit.
    supporto::griglia_punti({{"3", "4"}});
    EXPECT_FALSE(calcola(tipo_polinomio, 2));
    EXPECT_EQ(supporto::messaggi(), Righe{" numero punti=  1  <2!"});
    EXPECT_EQ(errore_calcolo, 1);
    EXPECT_EQ(npunti_corrente, 1);
    EXPECT_EQ(Risultato::ora(), prima);
}

TEST_F(Motore, TipoNonScelto)
{
    supporto::griglia_valori({{1, 1}, {2, 2}});
    // Kind 0 is refused, yet dati_regressione.grado still takes the requested 3, and no report
    // text is written.
    EXPECT_FALSE(calcola(0, 3));
    EXPECT_EQ(supporto::messaggi(), Righe{" tipo non scelto= 0"});
    EXPECT_EQ(errore_calcolo, 1);
    EXPECT_EQ(dati_regressione.grado, 3);
    EXPECT_EQ(WGEN::numero_testi, 0);
}

TEST_F(Motore, GradoNoveDiventaOtto)
{
    std::vector<std::vector<double>> p;
    // Twelve points on a line, more than enough X values for the requested degree 9.
    for (int i = 1; i <= 12; ++i)
        p.push_back({i * 0.25, 1 + i * 0.25});
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_polinomio, 9));
    const Righe r = supporto::rapporto();
    // Degree 9 becomes 8: nine coefficients, with the report's terms in entries 3 to 11.
    EXPECT_EQ(r[1], "EQUAZIONE POLINOMIALE DI GRADO:   8");
    int termini = 0;
    for (const auto& l : r)
        termini += l.rfind("Termine nr:", 0) == 0;
    EXPECT_EQ(termini, 9);
    EXPECT_EQ(r[11].substr(0, 17), "Termine nr:  9  =");
    EXPECT_EQ(dati_regressione.grado, 8);
    EXPECT_EQ(dati_regressione.coeff[9], coeff_polinomio[9]);
}

// 200 points on y = 3x + 1 but for points 181..200, which stray by +3, -3, -3, +3 in
// each group of four: the strays add to 0 with and without the weight of x, so the line
// is still the least-squares fit. The table lists 180 rows and says so; the count and
// the statistics take all 200 points, strays included.
TEST_F(Motore, DuecentoPuntiCentottantaRighe)
{
    std::vector<std::vector<double>> p;
    long double minimo = 0, massimo = 0, somma = 0;
    for (int i = 1; i <= 200; ++i) {
        // Points 181..200 get +3, -3, -3, +3 in turn, as i % 4 is 1, 2, 3, 0. For example 3·181 -
        // 3·182 - 3·183 + 3·184 = 0, so the x-weighted strays cancel too.
        const double scarto = i <= 180 ? 0 : (i % 4 == 1 || i % 4 == 0) ? 3 : -3;
        const double y = 3.0 * i + 1 + scarto;
        p.push_back({static_cast<double>(i), y});
        // The error percent is (Y - Yint)/Y × 100 with Yint = 3i + 1, so it is the stray over Y.
        // minimo and massimo start at 0, the error of the first 180 points.
        const long double errore = scarto / static_cast<long double>(y) * 100;
        minimo = std::min(minimo, errore);
        massimo = std::max(massimo, errore);
        // The mean uses absolute values, as SegnoDellErroreETabelle shows with a mean of 2 for
        // errors -2 and 2.
        somma += std::fabs(errore);
    }
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_polinomio, 1));
    const Righe r = supporto::rapporto();
    // 5 heading and coefficient entries, the count and the column heading, 180 rows, the note and
    // 3 statistics: 191 entries.
    ASSERT_EQ(r.size(), 5u + 2 + 180 + 1 + 3);
    EXPECT_EQ(r[5], "numero punti: 200");
    // Rows begin at entry 7, so entry 186 is row 180.
    EXPECT_EQ(r[186].substr(0, 10), "       180");
    EXPECT_EQ(r[187], "la tabella elenca i primi 180 dei 200 punti; gli errori qui sotto li "
                      "contano tutti");
    // Formats a statistic at width 10 with 4 decimals, as the report writes "    0.0000".
    const auto statistica = [](long double v) { return platform::reale(static_cast<double>(v), 10, 4); };
    EXPECT_EQ(r[188], "errore minimo =" + statistica(minimo));
    EXPECT_EQ(r[189], "errore massimo=" + statistica(massimo));
    EXPECT_EQ(r[190], "errore medio =" + statistica(somma / 200));
    // Fails if the strays were left out of the statistics.
    EXPECT_NE(r[190], "errore medio =" + statistica(0));
    EXPECT_EQ(npunti_corrente, 200);
    EXPECT_EQ(dati_regressione.npunti, 200);
}

TEST_F(Motore, PunteggiataUnaRiga)
{
    // A prior polynomial fit makes the null model below show that the punteggiata kind clears it.
    calcolo_precedente();
    supporto::griglia_valori({{1, 5}, {2, 7}, {3, 4}});
    ASSERT_TRUE(calcola(tipo_punteggiata, 2));
    EXPECT_EQ(supporto::rapporto(), Righe{"tipo di equazione:PUNTEGGIATA "});
    EXPECT_EQ(modello, nullptr);
}

// Y = 10 against Yint = 11: +10 in the saturation table, -10 in the others.
TEST_F(Motore, SegnoDellErroreETabelle)
{
    // The model is fixed per X: 11 at X = 1, 102 at X = 2 and 98 otherwise; the errors below
    // follow from these values.
    modello = [](double x) { return x == 1 ? 11.0 : x == 2 ? 102.0 : 98.0; };
    valori_x[1] = 1;
    valori_y[1] = 10;
    dati_regressione.npunti = 1;
    WGEN::azzera_testi();
    tabella_errori();
    tabella_errori_saturazione();
    // Worked example: (10 - 11)/10 × 100 = -10 in the plain table and +10 in the saturation table;
    // the difference Y - Yint is -1 in both.
    EXPECT_EQ(supporto::rapporto(),
              (Righe{"numero punti:   1",
                     "     punto.........X.........Y......Yint......errore%.. differenza",
                     "         1    1.0000   10.0000   11.0000  -10.0000   -1.0000",
                     "errore minimo =  -10.0000",
                     "errore massimo=  -10.0000",
                     "errore medio =   10.0000",
                     "numero punti:   1",
                     "temperature e pressioni assolute ",
                     "     punto.........X.........Y......Yint......errore%.. differenza",
                     "         1    1.0000   10.0000   11.0000   10.0000   -1.0000",
                     "errore minimo %=   10.0000",
                     "errore massimo%=   10.0000",
                     "errore medio  %=   10.0000"}));

    // Errors -2 and 2: minimum -2, maximum 2, mean 2.
    valori_x[1] = 2;
    // (100 - 102)/100 × 100 = -2 and (100 - 98)/100 × 100 = 2.
    valori_y[1] = 100;
    valori_x[2] = 3;
    valori_y[2] = 100;
    dati_regressione.npunti = 2;
    WGEN::azzera_testi();
    tabella_errori();
    // Entries 4..6 follow the count, the heading and the two rows.
    EXPECT_EQ(dal(supporto::rapporto(), 4, 3),
              (Righe{"errore minimo =   -2.0000", "errore massimo=    2.0000",
                     "errore medio =    2.0000"}));
}

// A Y of 0 has no error: a blank field, and the row stays out of the statistics.
TEST_F(Motore, YZeroSenzaErrore)
{
    modello = [](double x) { return x + 1; };
    const double x[] = {1, 2, 3};
    const double y[] = {4, 0, 2}; // errors 50, none, -100
    for (int i = 1; i <= 3; ++i) {
        valori_x[i] = x[i - 1];
        valori_y[i] = y[i - 1];
    }
    dati_regressione.npunti = 3;
    WGEN::azzera_testi();
    tabella_errori();
    const Righe r = supporto::rapporto();
    // Row 2 (entry 3) leaves the error field blank but keeps the difference 0 - 3 = -3.
    EXPECT_EQ(r[3], "         2    2.0000    0.0000    3.0000             -3.0000");
    // Mean 75 = (50 + 100)/2: the Y = 0 row is left out of the mean, the minimum and the maximum.
    EXPECT_EQ(dal(r, 5, 3), (Righe{"errore minimo = -100.0000", "errore massimo=   50.0000",
                                   "errore medio =   75.0000"}));

    valori_y[1] = valori_y[3] = 0;
    valori_x[1] = 5; // still counted as points: X is not 0
    WGEN::azzera_testi();
    tabella_errori();
    // With every Y at 0 no error is left, so the three statistics are blank fields.
    EXPECT_EQ(dal(supporto::rapporto(), 5, 3),
              (Righe{"errore minimo =          ", "errore massimo=          ",
                     "errore medio =          "}));
}

TEST_F(Motore, TemperaturaTempo)
{
    std::vector<std::vector<double>> p;
    for (int t = 1; t <= 10; ++t)
        p.push_back({static_cast<double>(t), 20 + 80 * std::exp(-0.1 * t)});
    supporto::griglia_valori(p);
    // "100,0" with a comma and " 20" with a leading blank are accepted as 100 and 20.
    ASSERT_TRUE(calcola(tipo_temperatura_tempo, 1, "100,0", " 20"));
    EXPECT_NEAR(coefficiente_m, 0.1, 1e-14);
    EXPECT_EQ(dal(supporto::rapporto(), 0, 8),
              (Righe{"tipo di equazione:Temperatura-tempo",
                     "equazione=    20.000-   -80.000 e^[-1.00000000000E-01 x tempo]",
                     "temperatura iniziale:   100.000", "temperatura finale  :    20.000",
                     "salto termico       :   -80.000", " COEFFICIENTE M=1.00000000000E-01",
                     " COSTANTE DI TEMPO= 10.000000000000", "EQUAZIONE temperatura_tempo"}));
    // coeff[2] holds the initial and coeff[3] the final temperature. Modelli shows that coeff[1]
    // is M in c3 - (c3 - c2)e^(-c1x), here 20 + 80e^(-0.1x).
    EXPECT_EQ(dati_regressione.coeff[2], 100);
    EXPECT_EQ(dati_regressione.coeff[3], 20);
    EXPECT_EQ(modello, &modello_temperatura_tempo);
    // Worked example: at x = 5 the model gives 20 + 80e^(-0.5).
    EXPECT_NEAR(modello(5), 20 + 80 * std::exp(-0.5), 1e-12);
}

// Refusals of the temperature-time kind: message, nothing changed.
TEST_F(Motore, TemperaturaTempoRifiuti)
{
    struct Caso {
        const char* nome;
        std::vector<std::vector<double>> punti;
        const char* ti;
        const char* tf;
        const char* messaggio;
        int errore;
    };
    // The first two refusals leave errore_calcolo at 0 and the others set it to 1. Y = 20 gives
    // (20 - 20)/(100 - 20) = 0, and Y = 100 gives a ratio of 1 at both points, so M comes out 0.
    const std::vector<Caso> casi = {
        {"primo X 0", {{0, 90}, {1, 80}}, "100", "20", "tutti numeri devono essere>0!", 0},
        {"primo Y 0", {{1, 0}, {2, 80}}, "100", "20", "tutti numeri devono essere>0!", 0},
        {"t uguali", {{1, 90}, {2, 80}}, "50", "50,0", "t iniziale e t finale devono essere diversi!", 1},
        {"X 0 dopo il primo", {{1, 90}, {0, 80}}, "100", "20",
         "punto   2: il tempo X deve essere diverso da 0!", 1},
        {"rapporto negativo", {{1, 90}, {2, 10}}, "100", "20",
         "punto   2: (Y-t finale)/(t iniziale-t finale) deve essere>0!", 1},
        {"rapporto 0", {{1, 90}, {2, 20}}, "100", "20",
         "punto   2: (Y-t finale)/(t iniziale-t finale) deve essere>0!", 1},
        {"m uguale a 0", {{1, 100}, {2, 100}}, "100", "20",
         "COEFFICIENTE M=0: la costante di tempo non esiste!", 1},
    };
    for (const auto& c : casi) {
        // Each case starts clean and takes its own snapshot of a fresh good fit.
        supporto::azzera_regressione();
        const Risultato prima = calcolo_precedente();
        supporto::griglia_valori(c.punti);
        EXPECT_FALSE(calcola(tipo_temperatura_tempo, 2, c.ti, c.tf)) << c.nome;
        EXPECT_EQ(supporto::messaggi(), Righe{c.messaggio}) << c.nome;
        EXPECT_EQ(Risultato::ora(), prima) << c.nome;
        EXPECT_EQ(errore_calcolo, c.errore) << c.nome;
    }
}

// Points outside a fit's domain and degrees too high for the points: refused before the fit.
TEST_F(Motore, RifiutiPrimaDelCalcolo)
{
    struct Caso {
        const char* nome;
        int tipo, grado;
        std::vector<std::vector<double>> punti;
        const char* messaggio;
    };
    // A polynomial needs more distinct X than its degree: three X allow degree 2 at most, and
    // repeated X count once.
    const std::vector<Caso> casi = {
        {"potenza X 0", tipo_potenza, 1, {{1, 1}, {0, 2}, {3, 3}},
         "punto   2: per la curva di potenza X e Y devono essere>0!"},
        {"potenza Y negativo", tipo_potenza, 1, {{1, 1}, {2, -2}},
         "punto   2: per la curva di potenza X e Y devono essere>0!"},
        {"esponenziale Y 0", tipo_esponenziale, 1, {{1, 0}, {2, 2}},
         "punto   1: per l'esponenziale Y deve essere>0!"},
        {"fratto Y 0", tipo_polinomio_fratto, 1, {{1, 1}, {2, 0}, {3, 2}},
         "punto   2: per il polinomio fratto Y deve essere diverso da 0!"},
        {"saturazione X 0", tipo_saturazione, 1, {{1, 1}, {0, 2}},
         "punto   2: per la curva saturazione X deve essere diverso da 0 e Y>0!"},
        {"saturazione Y negativo", tipo_saturazione, 1, {{1, 1}, {2, -1}},
         "punto   2: per la curva saturazione X deve essere diverso da 0 e Y>0!"},
        {"grado alto", tipo_polinomio, 3, {{1, 1}, {2, 4}, {3, 9}},
         "grado 3 troppo alto: i punti hanno solo   3 X diverse!"},
        {"grado alto, X ripetute", tipo_polinomio, 2, {{1, 1}, {1, 2}, {2, 3}, {2, 4}},
         "grado 2 troppo alto: i punti hanno solo   2 X diverse!"},
        {"fratto grado alto", tipo_polinomio_fratto, 4, {{1, 1}, {2, 4}, {3, 9}, {4, 1}},
         "grado 4 troppo alto: i punti hanno solo   4 X diverse!"},
    };
    for (const auto& c : casi) {
        supporto::azzera_regressione();
        const Risultato prima = calcolo_precedente();
        supporto::griglia_valori(c.punti);
        EXPECT_FALSE(calcola(c.tipo, c.grado)) << c.nome;
        EXPECT_EQ(supporto::messaggi(), Righe{c.messaggio}) << c.nome;
        EXPECT_EQ(Risultato::ora(), prima) << c.nome;
        EXPECT_EQ(errore_calcolo, 1) << c.nome;
    }
}

// A fit that fails inside the numerics ends the calculation with nothing changed.
TEST_F(Motore, ErroreDelCalcoloNonCambiaNulla)
{
    const Risultato prima = calcolo_precedente();
    // All X equal 2, so the exponential fit fails inside the numerics and throws.
    supporto::griglia_valori({{2, 1}, {2, 3}, {2, 5}});
    EXPECT_THROW(calcola(tipo_esponenziale, 1), platform::Errore);
    EXPECT_EQ(Risultato::ora(), prima);
}

// A model that is no finite number at a point never reaches the report.
TEST_F(Motore, RisultatoNonFinitoRifiutato)
{
    const Risultato prima = calcolo_precedente();
    supporto::griglia_valori({{1, 1}, {600, 1e300}, {700, 1e300}}); // e^739 at X = 700
    EXPECT_FALSE(calcola(tipo_esponenziale, 1));
    ASSERT_EQ(supporto::messaggi().size(), 1u);
    // The message is searched for as part of a longer text.
    EXPECT_NE(supporto::messaggi()[0].find("il risultato supera i limiti dei numeri reali!"),
              std::string::npos);
    EXPECT_EQ(Risultato::ora(), prima);
}

TEST_F(Motore, PotenzaEsatta)
{
    std::vector<std::vector<double>> p;
    // y = 2x^1.5, so A = 2 and B = 1.5 are recovered exactly.
    for (int i = 1; i <= 6; ++i)
        p.push_back({static_cast<double>(i), 2 * std::pow(i, 1.5)});
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_potenza, 3));
    EXPECT_EQ(dal(supporto::rapporto(), 0, 3),
              (Righe{"tipo di equazione:CURVA DI POTENZA      ", " COEFFICIENTE A=  2.000000000000",
                     " COEFFICIENTE B=  1.500000000000"}));
    const Righe r = supporto::rapporto();
    EXPECT_EQ(dal(r, r.size() - 3, 3), (Righe{"errore minimo =    0.0000", "errore massimo=    0.0000",
                                              "errore medio =    0.0000"}));
    EXPECT_EQ(dati_regressione.coeff[1], coefficiente_a);
    EXPECT_EQ(dati_regressione.coeff[2], coefficiente_b);
    // The requested degree 3 is stored even though the power curve has only A and B.
    EXPECT_EQ(dati_regressione.grado, 3);
}

TEST_F(Motore, SaturazioneEsponenziale)
{
    // log10 y = 1 + 2/x and y = 3 e^(0.5 x).
    std::vector<std::vector<double>> s, e;
    for (int i = 1; i <= 5; ++i) {
        // log10 y = 1 + 2/x gives A = 1 and B = 2; y = 3e^(0.5x) gives A = 3 and B = 0.5.
        s.push_back({static_cast<double>(i), std::pow(10.0, 1 + 2.0 / i)});
        e.push_back({static_cast<double>(i), 3 * std::exp(0.5 * i)});
    }
    supporto::griglia_valori(s);
    ASSERT_TRUE(calcola(tipo_saturazione, 1));
    EXPECT_EQ(dal(supporto::rapporto(), 0, 4),
              (Righe{"tipo di equazione:curva saturazione", "curva saturazione",
                     " COEFFICIENTE A=  1.000000000000", " COEFFICIENTE B=  2.000000000000"}));
    EXPECT_EQ(supporto::rapporto()[5], "temperature e pressioni assolute ");
    // The saturation model yields NaN at X = 0.
    EXPECT_TRUE(std::isnan(modello_saturazione(0)));

    supporto::griglia_valori(e);
    ASSERT_TRUE(calcola(tipo_esponenziale, 1));
    EXPECT_EQ(dal(supporto::rapporto(), 0, 3),
              (Righe{"tipo di equazione:ESPONENZIALE   ", " COEFFICIENTE A=  3.000000000000",
                     " COEFFICIENTE B=  0.500000000000"}));
}

TEST_F(Motore, PolinomioFratto)
{
    std::vector<std::vector<double>> p;
    // y = 1/(1 + x), so 1/y = 1 + x and the coefficients are 1, 1, 0.
    for (int i = 1; i <= 10; ++i)
        p.push_back({static_cast<double>(i), 1.0 / (1 + i)});
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_polinomio_fratto, 2));
    EXPECT_NEAR(coeff_polinomio[1], 1, 1e-9);
    EXPECT_NEAR(coeff_polinomio[2], 1, 1e-9);
    EXPECT_NEAR(coeff_polinomio[3], 0, 1e-9);
    // reciproci_y holds 1/Y, the values the polynomial is fitted to.
    EXPECT_EQ(reciproci_y[4], 1 / valori_y[4]);
    const Righe r = supporto::rapporto();
    EXPECT_EQ(r[0], "tipo di equazione:POLINOMIO FRATTO");
    EXPECT_EQ(r[1], "EQUAZIONE POLINOMIO FRATTO DI GRADO:   2");
    EXPECT_EQ(r[3].substr(0, 17), "Termine nr:  1  =");
    // 1/(1 + 3) = 0.25.
    EXPECT_NEAR(modello(3), 0.25, 1e-12);
    EXPECT_EQ(r.back(), "errore medio =    0.0000");
}

// Decimal X symmetric about 0: the fit of 1/Y is found, not refused.
TEST_F(Motore, PolinomioFrattoSuXSimmetrici)
{
    std::vector<std::vector<double>> p;
    for (int k = -3; k <= 3; ++k) {
        const double x = k / 10.0;
        // 1/y = 1 + 2x + 3x² on X from -0.3 to 0.3.
        p.push_back({x, 1 / (1 + 2 * x + 3 * x * x)});
    }
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_polinomio_fratto, 2));
    EXPECT_TRUE(supporto::messaggi().empty());
    const double attesi[] = {1, 2, 3};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(coeff_polinomio[k], attesi[k - 1], 1e-12) << k;
        EXPECT_EQ(dati_regressione.coeff[k], coeff_polinomio[k]) << k;
    }
    // 1/(1 + 0.4 + 0.12) = 1/1.52.
    EXPECT_NEAR(modello(0.2), 1 / 1.52, 1e-14);
    EXPECT_EQ(supporto::rapporto().back(), "errore medio =    0.0000");
}

TEST_F(Motore, Modelli)
{
    auto& c = dati_regressione.coeff;
    // The coefficients 2, -1 and 0.5 feed every model below.
    c[1] = 2;
    c[2] = -1;
    c[3] = 0.5;
    dati_regressione.grado = 2;
    // 2 + (-1)(-2) + 0.5·4 = 6; the fractional model gives its reciprocal.
    EXPECT_EQ(modello_polinomio(-2), 2 + 2 + 2);
    EXPECT_EQ(modello_polinomio_fratto(-2), 1.0 / 6);
    EXPECT_EQ(modello_potenza(4), 2 * WGEN::potenza(4, -1));
    EXPECT_EQ(modello_esponenziale(1), 2 * std::exp(-1.0));
    // The temperature-time model is c3 - (c3 - c2)e^(-c1x) and the saturation model is 10^(c1 +
    // c2/x), with c1 = 2, c2 = -1, c3 = 0.5.
    EXPECT_EQ(modello_temperatura_tempo(1), 0.5 - (0.5 - -1) * std::exp(-2.0));
    EXPECT_EQ(modello_saturazione(2), WGEN::potenza(10, 2 + -1 / 2.0));

    const std::vector<std::pair<int, Tfunzione_modello>> scelte = {
        {0, nullptr}, {1, nullptr}, {2, modello_potenza}, {3, modello_polinomio},
        {4, modello_esponenziale}, {5, modello_polinomio_fratto},
        {6, modello_temperatura_tempo}, {7, nullptr}, {8, modello_saturazione}, {9, nullptr}};
    for (const auto& [tipo, atteso] : scelte) {
        // A non-null model is set before each choice, so a null result shows that scegli_modello
        // cleared it; kinds 0, 1, 7 and 9 get no model.
        modello = modello_potenza;
        dati_regressione.tipo = static_cast<std::uint8_t>(tipo);
        scegli_modello();
        EXPECT_EQ(modello, atteso) << tipo;
    }
    // The nomi_tipi texts keep their trailing blanks, which the report's first entry repeats.
    EXPECT_STREQ(nomi_tipi[3], "POLINOMIO DI GRADO N  ");
    EXPECT_STREQ(nomi_tipi[8], "curva saturazione");
}

// The surface: 3 x 3 grid of z = 1 + 2x + 3y + xy.
TEST_F(Motore, Superficie)
{
    std::vector<std::vector<double>> p;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Worked example: x = 1, y = 1 gives 1 + 2 + 3 + 1 = 7, the first table row after
            // sorting.
            const double x = 3 - i, y = j + 1; // X descending: the grid gets sorted
            p.push_back({x, y, 1 + 2 * x + 3 * y + x * y});
        }
    supporto::griglia_valori(p);
    // Loads the grid into the arrays and stores the returned count in npunti_corrente before the
    // surface fit.
    npunti_corrente = punti_da_griglia();
    // Degree 1 is raised to 2, which has six terms.
    ASSERT_TRUE(esegui_superficie(1));
    const Righe r = supporto::rapporto();
    // Two heading entries, six terms, the table heading and nine rows.
    ASSERT_EQ(r.size(), 2u + 6 + 1 + 9);
    EXPECT_EQ(r[0], "POLINOMIO Z=F(x,y)  grado=  2");
    EXPECT_EQ(r[1], "termine........");
    // Terms 4 and 5 are 0 and term 6 is 1, the coefficient of xy.
    const double attesi[] = {1, 2, 3, 0, 0, 1};
    for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(coeff_polinomio[k], attesi[k - 1], 1e-9) << k;
    EXPECT_EQ(r[2].substr(0, 5), "    1");
    EXPECT_EQ(r[8], "...punto........X........Y........Z.....Zint.....err%");
    EXPECT_EQ(r[9], "  1        1.0000   1.0000   7.0000   7.0000     0.0");
    for (std::size_t i = 9; i < r.size(); ++i)
        EXPECT_EQ(r[i].substr(r[i].size() - 8), "     0.0") << r[i];
    // The grid holds the points sorted and rewritten in a fixed format.
    EXPECT_EQ(supporto::cella(1, 1), "     1.00000");
    EXPECT_EQ(tipo_corrente, tipo_superficie);
    EXPECT_EQ(dati_regressione.tipo, tipo_superficie);
    EXPECT_EQ(modello, nullptr);
}

TEST_F(Motore, SuperficieGradoLimitato)
{
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            p.push_back({static_cast<double>(i), static_cast<double>(j), i * 1.5 + j * j});
    for (const auto& [letto, grado, termini] : std::vector<std::array<int, 3>>{
             {1, 2, 6}, {2, 2, 6}, {3, 3, 10}, {4, 4, 15}, {9, 4, 15}}) {
        supporto::azzera_regressione();
        supporto::griglia_valori(p);
        npunti_corrente = punti_da_griglia();
        ASSERT_TRUE(esegui_superficie(letto)) << letto;
        // Four values of x and of y leave x⁴ and y⁴ out: one line says so.
        const Righe r = supporto::rapporto();
        const bool esclusi = grado == 4;
        EXPECT_EQ(r.size(), static_cast<std::size_t>(2 + termini + esclusi + 1 + 16)) << letto;
        if (esclusi) {
            // The note sits right after the terms, at entry 2 + 15 = 17.
            EXPECT_EQ(r[static_cast<std::size_t>(2 + termini)],
                      "i punti non determinano i termini 11 e 12: posti a 0");
        }
        EXPECT_EQ(grado_corrente, grado);
        EXPECT_EQ(dati_regressione.grado, grado);
    }
}

TEST_F(Motore, SuperficieRifiutiELimiti)
{
    // Fewer points than terms: refused, coefficients as they were.
    supporto::griglia_valori({{1, 1, 1}, {2, 1, 2}, {1, 2, 3}, {2, 2, 4}, {3, 3, 5}});
    // Five points for the six terms of degree 2; the marker coefficient 42 must survive the
    // refusal.
    coeff_polinomio[1] = 42;
    npunti_corrente = punti_da_griglia();
    EXPECT_FALSE(esegui_superficie(2));
    EXPECT_EQ(supporto::messaggi(), Righe{"superficie di grado 2: servono almeno  6 punti!"});
    EXPECT_EQ(coeff_polinomio[1], 42);
    EXPECT_EQ(WGEN::numero_testi, 0);
    EXPECT_EQ(errore_calcolo, 1);

    // One point only.
    supporto::azzera_regressione();
    supporto::griglia_valori({{1, 1, 1}});
    npunti_corrente = punti_da_griglia();
    EXPECT_FALSE(esegui_superficie(2));
    EXPECT_EQ(supporto::messaggi(), Righe{" numero punti=  1  <2!"});

    // 150 points: the first 100 are fitted and listed, after a message. A Z of 0: blank error.
    supporto::azzera_regressione();
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 150; ++i)
        p.push_back({static_cast<double>(i), static_cast<double>(i % 7), i == 3 ? 0.0 : 2.0 * i});
    supporto::griglia_valori(p);
    npunti_corrente = punti_da_griglia();
    ASSERT_TRUE(esegui_superficie(2));
    EXPECT_EQ(supporto::messaggi(),
              Righe{"punti: 150: la superficie è calcolata sui primi 100 punti!"});
    const Righe r = supporto::rapporto();
    EXPECT_EQ(r.size(), 2u + 6 + 1 + 100);
    // Entry 11 is point 3's row, since rows start at entry 9.
    EXPECT_EQ(r[11].substr(r[11].size() - 8), "        ");
    EXPECT_EQ(r[11].substr(0, 3), "  3");
    // The point count keeps all 150 points, though only 100 are fitted.
    EXPECT_EQ(dati_regressione.npunti, 150);
}

// The graph: all points, the curve in green, the y range below the smallest Y.
class Grafico : public Motore {
protected:
    void SetUp() override
    {
        Motore::SetUp();
        Wgraf1g::inizializza_wgraf1g();
        Wgraf2g::inizializza_wgraf2g();
        // Screen drawing goes to the recorded canvas, on a 1024 × 768 graph.
        Wgraf1g::canvas_schermo = &canvas;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::larghezza_grafico = 1024;
        WGEN::altezza_grafico = 768;
        Wgraf1g::inizio_grafico();
    }
    void TearDown() override
    {
        // The canvas is a member of the fixture; detaching it and clearing the drawing procedure
        // stop a later redraw from reaching it.
        Wgraf1g::canvas_schermo = nullptr;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        Grafgen::procedura_disegno = nullptr;
    }
    supporto::CanvasRegistrato canvas;
};

TEST_F(Grafico, TuttiIPuntiELaCurva)
{
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 200; ++i)
        p.push_back({static_cast<double>(i), 3.0 * i + 1});
    supporto::griglia_valori(p);
    ASSERT_TRUE(calcola(tipo_polinomio, 1));
    canvas.azzera();
    disegna_grafico();
    // One ellipse per point: 200.
    EXPECT_EQ(canvas.di_tipo(supporto::Operazione::Ellipse).size(), 200u);
    int verdi = 0;
    for (const auto& c : canvas.di_tipo(supporto::Operazione::LineTo))
        verdi += c.penna.Color == platform::clGreen;
    // The green pen draws the curve as many short lines.
    EXPECT_GT(verdi, 100);
    EXPECT_EQ(Wgraf1g::finestra_grafico.xmax >= 200, true);
}

TEST_F(Grafico, PunteggiataSenzaCurvaEYNegativi)
{
    supporto::griglia_valori({{1, -100}, {2, -10}, {3, -50}});
    ASSERT_TRUE(calcola(tipo_punteggiata, 1));
    canvas.azzera();
    disegna_grafico();
    // The punteggiata kind draws the three points and no green curve.
    EXPECT_EQ(canvas.di_tipo(supporto::Operazione::Ellipse).size(), 3u);
    for (const auto& c : canvas.di_tipo(supporto::Operazione::LineTo))
        EXPECT_NE(c.penna.Color, platform::clGreen);
    // Every point inside the plot: the lower bound lies below the smallest Y.
    EXPECT_LE(Wgraf1g::finestra_grafico.ymin, -100);
    EXPECT_GE(Wgraf1g::finestra_grafico.ymax, -10);
}

} // namespace

// ---- the chart on the vector devices ----

namespace {

// A parabola through 20 scattered points: the points in blue, the fitted curve in green.
void calcolo_con_curva()
{
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 20; ++i)
        p.push_back({static_cast<double>(i), 50 + 10.0 * i - 0.4 * i * i + (i % 3 - 1) * 4.0});
    supporto::griglia_valori(p);
    dati_regressione.tipo = tipo_polinomio;
    ASSERT_TRUE(esegui_regressione(2, "", ""));
}

// The file's lines, without their CR LF.
Righe righe_di(const std::string& nome)
{
    std::ifstream f(nome, std::ios::binary);
    Righe r;
    // Lines end in CR LF, so the CR before each newline is dropped.
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        r.push_back(l);
    }
    return r;
}

// The picture that hp2xx, an outside HPGL renderer, draws of a plot file (a PBM bitmap).
QImage disegnato_da_hp2xx(const std::string& plo)
{
    const QString pbm = QString::fromStdString(plo) + ".pbm";
    // An old bitmap is removed first, so a failed run cannot pass off the previous picture.
    QFile::remove(pbm);
    QProcess p;
    p.start("hp2xx", {"-q", "-m", "pbm", "-f", pbm, QString::fromStdString(plo)});
    EXPECT_TRUE(p.waitForStarted(10000)) << "hp2xx (scripts/install-deps.sh) non si avvia";
    // Waits up to 10 s for the start and 60 s for the end.
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QImage im(pbm);
    EXPECT_FALSE(im.isNull()) << "hp2xx non ha disegnato " << plo;
    return im;
}

} // namespace

// The chart's items of a pen whose plotter-table entry is 0 (the curve's green among them)
// select pen 1: a renderer draws the curve. Its pixels are those that disappear when the
// curve's pen command puts the pen away, as "SP 0;" did.
TEST_F(Grafico, SulPlotterLaCurvaDisegnataDaHp2xx)
{
    calcolo_con_curva();
    Grafgen::procedura_disegno = disegna_grafico;
    // The plotter device writes to a file; the base name grafico gives grafico.plo.
    WGEN::dispositivo = WGEN::dispositivo_plotter;
    Wgraf1g::impostazioni_plotter.modo_plotter = Wgraf1g::plotter_su_file;
    Wgraf1g::impostazioni_plotter.nome_file_grafico = "grafico";
    Grafgen::ridisegna();

    const Righe comandi = righe_di("grafico.plo");
    std::vector<std::size_t> penne;
    // Indices of the pen-selection commands, in order.
    for (std::size_t k = 0; k < comandi.size(); ++k)
        if (comandi[k].starts_with("SP"))
            penne.push_back(k);
    // The pen of the axes and points, then the curve's (drawn last).
    ASSERT_EQ(penne.size(), 2u);
    EXPECT_EQ(comandi[penne[0]], "SP 1;");
    EXPECT_EQ(comandi[penne[1]], "SP 1;");
    EXPECT_GT(comandi.size() - penne[1], 300u); // the curve's moves and draws

    Righe senza_curva = comandi;
    // The copy differs only in the curve's pen command, so pixels in one image and not the other
    // belong to the curve.
    senza_curva[penne[1]] = "SP 0;";
    {
        std::ofstream f("senza_curva.plo", std::ios::binary);
        for (const std::string& c : senza_curva)
            f << c << "\r\n";
    }
    const QImage con = disegnato_da_hp2xx("grafico.plo");
    const QImage senza = disegnato_da_hp2xx("senza_curva.plo");
    ASSERT_EQ(con.size(), senza.size());
    int della_curva = 0, solo_senza = 0, nere = 0;
    for (int y = 0; y < con.height(); ++y) {
        for (int x = 0; x < con.width(); ++x) {
            // A pixel counts as black when its gray level is under 128.
            const bool c = qGray(con.pixel(x, y)) < 128, s = qGray(senza.pixel(x, y)) < 128;
            nere += c;
            della_curva += c && !s;
            solo_senza += s && !c;
        }
    }
    EXPECT_GT(della_curva, 300) << "of " << nere << " black pixels";
    // Putting the curve's pen away must only remove pixels, never add any.
    EXPECT_EQ(solo_senza, 0);
}

// After a screen plot, whose end leaves margins of 20 % of 1014 x 688, the same chart in
// the second vector format lies on its 9 x 9 drawing. The one exception is the Part's own
// layout: the y axis's name is written half a character left of the drawing (its text
// begins with a blank, so what shows starts inside), as on every device.
TEST_F(Grafico, NelSecondoFormatoDopoLoSchermoDentroIlDisegno)
{
    calcolo_con_curva();
    Grafgen::procedura_disegno = disegna_grafico;
    Grafgen::ridisegna();
    // 20 % of 1014 is 202.8 and 20 % of 688 is 137.6.
    EXPECT_DOUBLE_EQ(Wgraf1g::margine_x, 202.8);
    EXPECT_DOUBLE_EQ(Wgraf1g::margine_y, 137.6);

    WGEN::dispositivo = WGEN::dispositivo_vettoriale;
    Wgraf1g::impostazioni_plotter.nome_file_grafico = "grafico";
    // The vector device uses the same base name, so the file is grafico.vet.
    Grafgen::ridisegna();

    const Righe r = righe_di("grafico.vet");
    int linee = 0, testi = 0;
    Righe fuori; // records with a coordinate outside 0..9
    // Each LINE or TEXT record is followed by a line of seven comma-separated numbers; a TEXT
    // record's string is on the line after that.
    for (std::size_t k = 0; k + 1 < r.size(); ++k) {
        if (r[k] != "LINE" && r[k] != "TEXT")
            continue;
        const bool testo = r[k] == "TEXT";
        std::vector<double> campi;
        std::stringstream ss(r[k + 1]);
        for (std::string c; std::getline(ss, c, ',');)
            campi.push_back(std::stod(c));
        ASSERT_EQ(campi.size(), 7u) << r[k + 1];
        const std::string nome = testo ? r[k + 2] : "";
        // Fields 2..5 of a line and fields 2..3 of a text must lie within 0..9.
        for (std::size_t c = 2; c < (testo ? 4u : 6u); ++c) {
            if (campi[c] < 0 || campi[c] > 9)
                fuori.push_back(r[k] + " " + r[k + 1] + " " + nome);
        }
        (testo ? testi : linee) += 1;
    }
    EXPECT_TRUE(fuori.empty()) << fuori.size() << " fuori del disegno, il primo: " << fuori[0];
    EXPECT_GT(linee, 200); // axes, ticks, markers' strokes and the sampled curve
    EXPECT_GE(testi, 10);  // tick labels and the two names
}
