// Numbers a user reads and copies: fits driven through the main window as a user does
// ("&Calcola", then "SU FILE DI TESTO" and "Stampa" in the report window, then the save
// that writes the workbook). The coefficients read back from testo.rtf, from the printed
// page and from the workbook reproduce the fitted columns that the same report and
// workbook show, to the last decimal shown, and every table row splits on blanks into
// its numbers.
#include "fittaro/REGR_pas.h"

#include "fittaro/motore.h"
#include "fittaro/vedo_testi.h"
#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/windows/campi.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "shared/matem2.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace REGR_pas;
using platform::Risposte;
using supporto::a1;
using supporto::parole;
using Righe = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// A coefficient as the rule writes it: the fixed form with a blank in front, or a mantissa
// with 11 decimals and a signed exponent, with blanks in front where its field has room.
const std::regex forma_fissa(R"( +-?\d+\.\d{11,12})");
const std::regex forma_scientifica(R"( *-?\d\.\d{11}E[+-]\d{2,3})");

const std::string intestazione_residui =
    "     punto.........X.........Y......Yint......errore%.. differenza";
const std::string intestazione_superficie =
    "...punto........X........Y........Z.....Zint.....err%";

Righe righe_di(const std::string& testo) {
    Righe r;
    std::istringstream in(testo);
    for (std::string s; std::getline(in, s);)
        r.push_back(s);
    return r;
}

double numero(const std::string& testo) {
    double v = NAN;
    EXPECT_TRUE(platform::prova_numero(testo, v)) << '"' << testo << '"';
    return v;
}

// The report as unrtf, a user's converter, reads testo.rtf.
Righe righe_rtf() {
    QProcess p;
    p.start("unrtf", {"--text", "testo.rtf"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    Righe r;
    for (const auto& s : righe_di(p.readAllStandardOutput().toStdString()))
        if (s.rfind("###", 0) != 0 && s != "-----------------")
            r.push_back(s);
    return r;
}

// The lines of the one page printed since the last cancella_stampe, as pdftotext reads them.
Righe righe_stampate() {
    const auto pdf = finestre::stampe();
    EXPECT_EQ(pdf.size(), 1u);
    return pdf.empty() ? Righe{} : righe_di(finestre::testo_pdf(pdf[0]));
}

// The value text of the report line that begins with prefisso (the k-th such line).
std::string dopo(const Righe& righe, const std::string& prefisso, int k = 1) {
    for (const auto& s : righe)
        if (s.rfind(prefisso, 0) == 0 && --k == 0)
            return s.substr(prefisso.size());
    ADD_FAILURE() << "no line " << prefisso;
    return {};
}

// The rows of the report's table after its header line, split into words.
std::vector<Righe> tabella(const Righe& righe, const std::string& intestazione) {
    std::vector<Righe> t;
    bool dentro = false;
    for (const auto& s : righe) {
        if (dentro) {
            const Righe w = parole(s);
            if (w.empty() || w[0].find_first_not_of("0123456789") != std::string::npos)
                break;
            t.push_back(w);
        } else {
            dentro = s == intestazione;
        }
    }
    return t;
}

double polinomio(const std::vector<double>& c, double x) {
    double y = 0;
    for (auto k = c.size(); k-- > 0;)
        y = y * x + c[k];
    return y;
}

// How far a value may lie from the text that shows it: half a unit of its last decimal,
// and 10^-9 of it for the rounding of the sums.
double tolleranza(const std::string& testo) {
    const auto punto = testo.find('.');
    const int decimali = punto == std::string::npos ? 0 : static_cast<int>(testo.size() - punto - 1);
    return 0.5 * std::pow(10.0, -decimali) + 1e-9 * std::fabs(numero(testo));
}

// A table row holds exactly its numbers, each one apart from the next.
void numeri_della_riga(const Righe& w, std::size_t quanti) {
    EXPECT_EQ(w.size(), quanti) << ::testing::PrintToString(w);
    for (const auto& parola : w) {
        double v = 0;
        EXPECT_TRUE(platform::prova_numero(parola, v)) << '"' << parola << '"';
    }
}

// x = 7, 19, ..., 295: 25 points of values near 40 (a ripple keeps the fit inexact).
std::vector<std::vector<double>> punti_fino_a_295(const std::function<double(double)>& y) {
    std::vector<std::vector<double>> p;
    for (int i = 1; i <= 25; ++i) {
        const double x = 7 + 12 * (i - 1);
        p.push_back({x, y(x) * (1 + 0.004 * std::cos(7.0 * i))});
    }
    return p;
}

// k units of 10^-11 as a data-set file holds them: 11 decimals, 18 characters.
std::string undici_decimali(long long k) {
    std::string s = std::to_string(k < 0 ? -k : k);
    if (s.size() < 12)
        s.insert(0, 12 - s.size(), '0');
    s.insert(s.size() - 11, 1, '.');
    if (k < 0)
        s.insert(0, 1, '-');
    return std::string(18 - s.size(), ' ') + s;
}

// A data-set file of 913 CR LF lines: kind, degree, count, coefficient slots 1 to 8, t
// iniziale and t finale, then the X, Y and Z blocks (points, zeros up to point 200, "x").
// Every number is given in units of 10^-11.
std::string file_dati(int tipo, int grado, const std::vector<long long>& slot,
                      const std::vector<std::array<long long, 3>>& punti) {
    std::string t = std::to_string(tipo) + "\r\n" + std::to_string(grado) + "\r\n" +
                    platform::intero(static_cast<long long>(punti.size()), 2) + "\r\n";
    for (const long long k : slot)
        t += undici_decimali(k) + "\r\n";
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 300; ++i)
            t += (i < punti.size() ? undici_decimali(punti[i][c])
                  : i < 200        ? undici_decimali(0)
                                   : std::string("x")) +
                 "\r\n";
    return t;
}

class Cifre : public supporto::ProvaFinestraPrincipale {
protected:
    static void SetUpTestSuite() {
        ProvaFinestraPrincipale::SetUpTestSuite();
        platform::ImpostaPrinter(platform::StampanteDiSistema());
    }

    // "&Calcola" for the kind and degree; the report window writes testo.rtf and prints.
    Righe calcola(int tipo, int grado, const std::vector<std::vector<double>>& punti,
                  const Righe& finestre_attese) {
        supporto::griglia_valori(punti);
        f->RadioGroup1->ItemIndex(tipo - 1);
        f->SpinEdit1->Value(grado);
        fs::remove("testo.rtf");
        finestre::cancella_stampe();
        supporto::ChiudiModali chiudi([](QWidget& w) {
            if (&w == vedo_testi::AboutBox) {
                vedo_testi::AboutBox->BitBtn1->Click();
                vedo_testi::AboutBox->SpeedButton1->Click();
            }
        });
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        EXPECT_EQ(chiudi.finestre(), finestre_attese);
        EXPECT_TRUE(fs::exists("testo.rtf"));
        return righe_rtf();
    }

    // The main window's save: the data-set file and, beside it, the workbook.
    supporto::FoglioLetto salva(const std::string& base) {
        const std::string nome = fs::absolute(base + ".txt").string();
        fs::remove(base + "_OUTPUT.xls");
        Risposte::file(nome);
        f->BitBtn4->Click();
        EXPECT_TRUE(fs::exists(base + "_OUTPUT.xls"));
        return supporto::leggi_foglio(fs::absolute(base + "_OUTPUT.xls").string());
    }

    // The polynomial sheet of a save after a fit of the degree over n points: B3.. hold the
    // coefficients at full value, which reproduce column C to its last decimal, and the
    // check formula worked out again from the cells gives the fifth point's fitted value.
    supporto::FoglioLetto foglio_polinomio(const std::string& base, int grado, int n) {
        auto foglio = salva(base);
        std::vector<double> b;
        for (int k = 1; k <= grado + 1; ++k) {
            b.push_back(foglio.numero(a1('B', 2 + k)));
            EXPECT_EQ(b.back(), coeff_polinomio[k]) << k;
        }
        for (int k = grado + 2; k <= 10; ++k)
            EXPECT_EQ(foglio.numero(a1('B', 2 + k)), 0);
        for (int p = 1; p <= n; ++p) {
            const double x = foglio.numero(a1('A', 13 + p)), y = foglio.numero(a1('C', 13 + p));
            EXPECT_NEAR(polinomio(b, x), y, 0.0005 + 1e-9 * std::fabs(y)) << "x=" << x;
        }
        const double c18 = foglio.numero("C18");
        EXPECT_NEAR(foglio.ricalcolato("E3"), c18, 0.0005 + 1e-9 * std::fabs(c18));
        EXPECT_NEAR(foglio.calcolato("E3"), foglio.ricalcolato("E3"), 1e-9 * std::fabs(c18));
        return foglio;
    }

    // A polynomial fit as a user makes it: its coefficients read from testo.rtf reproduce
    // the report's fitted column, every point row holds its six numbers, and the save's
    // workbook does the same for its own fitted column.
    void polinomio_letto_e_salvato(const std::string& base, int grado,
                                   const std::vector<std::vector<double>>& punti) {
        const Righe r = calcola(tipo_polinomio, grado, punti, {"rapporto", "grafico"});
        std::vector<double> c;
        for (int k = 1; k <= grado + 1; ++k) {
            const std::string t = dopo(r, "Termine nr:" + platform::intero(k, 3) + "  =");
            EXPECT_EQ(t.size(), 20u) << t;
            EXPECT_TRUE(std::regex_match(t, forma_fissa) || std::regex_match(t, forma_scientifica))
                << t;
            c.push_back(numero(t));
        }
        const auto righe_tabella = tabella(r, intestazione_residui);
        ASSERT_EQ(righe_tabella.size(), punti.size());
        for (const Righe& w : righe_tabella) {
            numeri_della_riga(w, 6);
            if (w.size() == 6) {
                EXPECT_NEAR(polinomio(c, numero(w[1])), numero(w[3]), tolleranza(w[3]))
                    << "x=" << w[1];
            }
        }
        foglio_polinomio(base, grado, static_cast<int>(punti.size()));
    }

    void TearDown() override { finestre::cancella_stampe(); }
};

// A pump curve of degree 6 over x from 7 to 295. The x^5 and x^6 terms are far below
// 10^-6, where 12 fixed decimals would keep two digits or none.
TEST_F(Cifre, PolinomioDiGrado6ConXFinoA295) {
    const auto punti =
        punti_fino_a_295([](double x) { return 40 + 8 * std::sin(x / 50) + 0.01 * x; });
    const Righe r = calcola(tipo_polinomio, 6, punti, {"rapporto", "grafico"});

    std::vector<double> c;
    int scientifici = 0;
    for (int k = 1; k <= 7; ++k) {
        const std::string t = dopo(r, "Termine nr:" + platform::intero(k, 3) + "  =");
        EXPECT_GE(t.size(), 20u) << t;
        EXPECT_TRUE(std::regex_match(t, forma_fissa) || std::regex_match(t, forma_scientifica))
            << t;
        scientifici += std::regex_match(t, forma_scientifica);
        c.push_back(numero(t));
    }
    EXPECT_GE(scientifici, 2);
    // The report's own fitted column, from the printed coefficients.
    const auto righe_tabella = tabella(r, intestazione_residui);
    ASSERT_EQ(righe_tabella.size(), 25u);
    double scarto_fisso = 0;
    std::vector<double> fissi;
    for (int k = 1; k <= 7; ++k)
        fissi.push_back(numero(platform::reale(coeff_polinomio[k], 20, 12)));
    for (const Righe& w : righe_tabella) {
        numeri_della_riga(w, 6);
        const double x = numero(w[1]), yint = numero(w[3]);
        EXPECT_NEAR(polinomio(c, x), yint, tolleranza(w[3])) << "x=" << x;
        scarto_fisso = std::max(scarto_fisso, std::fabs(polinomio(fissi, x) - yint));
    }
    EXPECT_GT(scarto_fisso, 1.0) << "the old fixed text would have been good enough";

    // The printed page shows the same texts.
    const Righe stampa = righe_stampate();
    for (int k = 1; k <= 7; ++k) {
        const std::string nr = "Termine nr:" + platform::intero(k, 3) + "  =";
        std::string visto;
        for (const auto& s : stampa) {
            const Righe w = parole(s);
            if (w.size() == 5 && w[0] == "Termine" && w[2] == std::to_string(k))
                visto = w[4];
        }
        EXPECT_EQ(visto, parole(dopo(r, nr)).at(0)) << k;
    }

    EXPECT_EQ(foglio_polinomio("grado6", 6, 25).numero("D3"), 55);
}

// Degree 3 over the years 1990 to 2020: the terms cancel each other by six orders of
// magnitude, so 12 significant digits are needed to give values near 108 to 4 decimals.
TEST_F(Cifre, PolinomioDiGrado3SugliAnni1990_2020) {
    std::vector<std::vector<double>> punti;
    for (int anno = 1990; anno <= 2020; ++anno) {
        const double t = anno - 1990;
        punti.push_back({static_cast<double>(anno), 100 + 0.5 * t - 0.01 * t * t + 0.3 * std::sin(anno)});
    }
    polinomio_letto_e_salvato("anni", 3, punti);
}

// Degree 4 with x up to 1000 and y near 2*10^5: the fitted values fill their field with 4
// decimals and show 2; the x^4 term is a few 10^-9.
TEST_F(Cifre, PolinomioDiGrado4ConXFinoA1000) {
    std::vector<std::vector<double>> punti;
    for (int i = 0; i < 25; ++i) {
        const double x = 20 + 40.833 * i;
        punti.push_back({x, 2e5 + 50 * x - 0.02 * x * x + 100 * std::sin(x / 50)});
    }
    polinomio_letto_e_salvato("grado4", 4, punti);
}

// Power law with a factor of a few 10^-12: " COEFFICIENTE A=" and cell A3 in scientific
// form with 12 significant digits, past the 16 characters of its field; B as before.
TEST_F(Cifre, PotenzaConFattorePiccolo) {
    const auto punti = punti_fino_a_295([](double x) { return 3.456789e-12 * std::pow(x, 5); });
    const Righe r = calcola(tipo_potenza, 1, punti, {"rapporto", "grafico"});
    const std::string ta = dopo(r, " COEFFICIENTE A="), tb = dopo(r, " COEFFICIENTE B=");
    EXPECT_TRUE(std::regex_match(ta, std::regex(R"(\d\.\d{11}E-12)"))) << ta;
    EXPECT_TRUE(std::regex_match(tb, std::regex(R"(  [45]\.\d{12})"))) << tb;
    const double a = numero(ta), b = numero(tb);
    const auto righe_tabella = tabella(r, intestazione_residui);
    ASSERT_EQ(righe_tabella.size(), 25u);
    for (const Righe& w : righe_tabella)
        EXPECT_NEAR(a * std::pow(numero(w[1]), b), numero(w[3]), tolleranza(w[3])) << w[1];

    const auto foglio = salva("potenza");
    const double fa = foglio.numero("A3"), fb = foglio.numero("B3");
    EXPECT_EQ(fa, coefficiente_a);
    EXPECT_EQ(fb, coefficiente_b);
    for (int p = 1; p <= 25; ++p) {
        const double x = foglio.numero(a1('A', 5 + p)), y = foglio.numero(a1('C', 5 + p));
        EXPECT_NEAR(fa * std::pow(x, fb), y, 0.0005 + 1e-9 * y) << x;
    }
    EXPECT_EQ(foglio.formula("E3"), "=$A$3*D3^$B$3");
    EXPECT_NEAR(foglio.ricalcolato("E3"), foglio.numero("C6"), 0.0005);
    EXPECT_NEAR(foglio.calcolato("E3"), foglio.ricalcolato("E3"), 1e-12);
}

// A surface of degree 4 over x up to 300 and y from -30 to 250, z in the thousands: the
// report's terms (18 wide, 11 decimals) and the sheet's column I reproduce the fitted Z
// of the report and of the sheet, and every term line and point row holds its numbers
// apart, also where Z fills its 9 characters with 4 decimals.
TEST_F(Cifre, SuperficieDiGrado4ConZNelleMigliaia) {
    std::vector<std::vector<double>> punti;
    for (int j = 0; j < 6; ++j)
        for (int k = 0; k < 5; ++k) {
            const double x = 20 + 56 * j, y = -30 + 70 * k;
            punti.push_back({x, y,
                             100 * (40 + 0.05 * x - 1e-4 * x * x + 0.03 * y - 5e-5 * y * y +
                                    1e-7 * x * x * y + 0.2 * std::cos(j + 3.0 * k))});
        }
    const Righe r = calcola(tipo_superficie, 4, punti, {"rapporto"});
    ASSERT_GE(r.size(), 2u);
    Tvettore_sistema c;
    c.riempi(0);
    int scientifici = 0;
    const auto inizio = std::find(r.begin(), r.end(), "termine........");
    ASSERT_NE(inizio, r.end());
    for (int k = 1; k <= 15; ++k) {
        const std::string& s = *(inizio + k);
        ASSERT_EQ(s.substr(0, 5), platform::intero(k, 5));
        numeri_della_riga(parole(s), 2);
        const std::string t = s.substr(5);
        EXPECT_GE(t.size(), 18u) << t; // a negative term in scientific form runs past
        EXPECT_EQ(t[0], ' ') << t;
        EXPECT_TRUE(std::regex_match(t, forma_fissa) || std::regex_match(t, forma_scientifica))
            << t;
        scientifici += std::regex_match(t, forma_scientifica);
        c[k] = numero(t);
    }
    EXPECT_GE(scientifici, 3);
    const auto righe_tabella = tabella(r, intestazione_superficie);
    ASSERT_EQ(righe_tabella.size(), 30u);
    int piene = 0;
    for (const Righe& w : righe_tabella) {
        numeri_della_riga(w, 6);
        if (w.size() < 5)
            continue;
        piene += w[3].size() == 8; // "3845.520": one decimal fewer than the Parts' 4
        EXPECT_NEAR(matem2::valuta_superficie(4, c, numero(w[1]), numero(w[2])), numero(w[4]),
                    tolleranza(w[4]))
            << w[1] << " " << w[2];
    }
    EXPECT_GT(piene, 0) << "no Z fills its field";

    const auto foglio = salva("superficie");
    Tvettore_sistema ci;
    ci.riempi(0);
    for (int k = 1; k <= 15; ++k) {
        ci[k] = foglio.numero(a1('I', k + 4));
        EXPECT_EQ(ci[k], coeff_polinomio[k]) << k;
    }
    for (int p = 1; p <= 30; ++p) {
        const double x = foglio.numero(a1('A', p + 1)), y = foglio.numero(a1('B', p + 1));
        const double z = foglio.numero(a1('D', p + 1));
        EXPECT_NEAR(matem2::valuta_superficie(4, ci, x, y), z, 0.0005 + 1e-9 * std::fabs(z))
            << x << " " << y;
    }
}

// Exponential and power fits whose values reach 10^4 and more: every point row still
// splits into its six numbers, and the fitted column follows from the coefficients.
TEST_F(Cifre, RigheDeiResiduiConValoriGrandi) {
    const struct Caso {
        int tipo;
        double (*y)(double);
    } casi[] = {
        {tipo_esponenziale, [](double x) { return 25 * std::exp(0.27 * x); }},
        {tipo_potenza, [](double x) { return 3.5 * std::pow(x, 2.5); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        std::vector<std::vector<double>> punti;
        for (int i = 1; i <= 30; ++i)
            punti.push_back({static_cast<double>(i), caso.y(i) * (1 + 0.01 * std::cos(3.0 * i))});
        supporto::griglia_valori(punti);
        dati_regressione.tipo = static_cast<std::uint8_t>(caso.tipo);
        ASSERT_TRUE(esegui_regressione(1, "", ""));
        const Righe r = supporto::rapporto();
        const double a = numero(dopo(r, " COEFFICIENTE A=")), b = numero(dopo(r, " COEFFICIENTE B="));
        const auto righe_tabella = tabella(r, intestazione_residui);
        ASSERT_EQ(righe_tabella.size(), 30u);
        for (const Righe& w : righe_tabella) {
            numeri_della_riga(w, 6);
            if (w.size() < 4)
                continue;
            const double x = numero(w[1]);
            const double y = caso.tipo == tipo_esponenziale ? a * std::exp(b * x) : a * std::pow(x, b);
            EXPECT_NEAR(y, numero(w[3]), tolleranza(w[3])) << w[1];
        }
        EXPECT_GT(numero(righe_tabella.back()[2]), 1e4);
    }
}

// The time constant 1/m is written with 12 decimals: a fast decay gets the scientific form,
// 12 significant digits past the 16 characters of its field.
TEST_F(Cifre, CostanteDiTempoPiccola) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 10; ++i) {
        const double t = i * 1e-7;
        punti.push_back({t, 20 + 80 * std::exp(-2e6 * t)});
    }
    supporto::griglia_valori(punti);
    dati_regressione.tipo = tipo_temperatura_tempo;
    ASSERT_TRUE(esegui_regressione(1, "100", "20"));
    const std::string t = dopo(supporto::rapporto(), " COSTANTE DI TEMPO=");
    EXPECT_TRUE(std::regex_match(t, std::regex(R"([45]\.\d{11}E-07)"))) << t;
    EXPECT_NEAR(numero(t), 5e-7, 1e-15);
}

// A temperature-time fit with m of 1.37 10^-7: M and the equation line show its 12
// significant digits (never 0.000000), and they reproduce the report's fitted column.
TEST_F(Cifre, CoefficienteMPiccolo) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 10; ++i) {
        const double t = i * 1e5;
        punti.push_back({t, 20 + 80 * std::exp(-1.37e-7 * t)});
    }
    f->Edit1->Text("100");
    f->Edit2->Text("20");
    const Righe r = calcola(tipo_temperatura_tempo, 1, punti, {"rapporto", "grafico"});
    const std::string tm = dopo(r, " COEFFICIENTE M=");
    EXPECT_TRUE(std::regex_match(tm, std::regex(R"(1\.3[67]\d{9}E-07)"))) << tm;
    const double m = numero(tm);
    EXPECT_NEAR(m, 1.37e-7, 1e-17);
    const std::string equazione = dopo(r, "equazione=");
    EXPECT_EQ(equazione.substr(equazione.find(" e^[-")), " e^[-" + tm + " x tempo]");
    const auto righe_tabella = tabella(r, intestazione_residui);
    ASSERT_EQ(righe_tabella.size(), 10u);
    for (const Righe& w : righe_tabella) {
        numeri_della_riga(w, 6);
        EXPECT_NEAR(20 + 80 * std::exp(-m * numero(w[1])), numero(w[3]), tolleranza(w[3])) << w[1];
    }
    EXPECT_NEAR(numero(dopo(r, " COSTANTE DI TEMPO=")), 1 / m, 1e-12 / m);
}

// A saturation curve with B near -1593 over X from 150 to 246 and Y up to 8000: A and B as
// the report writes them (B past its 16 characters) reproduce its Yint column, which the
// nine digits of a 16-wide mantissa miss by several units of the last decimal.
TEST_F(Cifre, SaturazioneABRiproduconoYint) {
    std::vector<std::vector<double>> punti;
    for (int i = 1; i <= 25; ++i) {
        const double x = 150 + 4 * (i - 1);
        punti.push_back({x, std::pow(10.0, 10.38 - 1593.0273 / x) * (1 + 0.004 * std::cos(7.0 * i))});
    }
    const Righe r = calcola(tipo_saturazione, 1, punti, {"rapporto", "grafico"});
    const std::string ta = dopo(r, " COEFFICIENTE A="), tb = dopo(r, " COEFFICIENTE B=");
    EXPECT_TRUE(std::regex_match(ta, forma_fissa)) << ta;
    EXPECT_TRUE(std::regex_match(tb, std::regex(R"(-1\.59\d{9}E\+03)"))) << tb;
    const double a = numero(ta), b = numero(tb);
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.8E", coefficiente_a);
    const double a9 = numero(testo);
    std::snprintf(testo, sizeof testo, "%.8E", coefficiente_b);
    const double b9 = numero(testo);
    const auto righe_tabella = tabella(r, intestazione_residui);
    ASSERT_EQ(righe_tabella.size(), 25u);
    double scarto9 = 0;
    for (const Righe& w : righe_tabella) {
        numeri_della_riga(w, 6);
        const double x = numero(w[1]), yint = numero(w[3]);
        EXPECT_NEAR(std::pow(10.0, a + b / x), yint, tolleranza(w[3])) << w[1];
        scarto9 = std::max(scarto9, std::fabs(std::pow(10.0, a9 + b9 / x) - yint));
    }
    EXPECT_GT(scarto9, 3e-4) << "nine digits would have been good enough";
}

// A data set of 200 points and two temperatures with 11 decimals, from 10^-11 to thousands,
// loaded with "&Leggi i dati dal disco" and saved with "&Salva i dati su disco": the same
// bytes.
TEST_F(Cifre, LettoESalvatoGliStessiByte) {
    std::mt19937_64 caso(29);
    const auto unita = [&caso] {
        const int cifre = std::uniform_int_distribution<int>(1, 15)(caso);
        long long basso = 1;
        for (int k = 1; k < cifre; ++k)
            basso *= 10;
        const long long k = std::uniform_int_distribution<long long>(basso, 10 * basso - 1)(caso);
        return caso() % 2 ? -k : k;
    };
    std::vector<long long> x;
    while (x.size() < 200) {
        x.push_back(unita());
        std::sort(x.begin(), x.end());
        x.erase(std::unique(x.begin(), x.end()), x.end());
    }
    std::vector<std::array<long long, 3>> punti;
    for (const long long k : x)
        punti.push_back({k, unita(), unita()});
    std::vector<long long> slot;
    for (int k = 1; k <= 8; ++k)
        slot.push_back(unita());
    slot.push_back(10012345678901); // t iniziale 100.12345678901
    slot.push_back(-2050000000001); // t finale -20.50000000001
    const std::string testo = file_dati(tipo_punteggiata, 2, slot, punti);
    const std::string letto = fs::absolute("undici_decimali.txt").string();
    supporto::scrivi_file(letto, testo);

    Risposte::file(letto);
    {
        supporto::ChiudiModali chiudi;
        f->BitBtn3->Click();
        finestre::aspetta_eventi();
        EXPECT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    }
    EXPECT_EQ(npunti_corrente, 200);
    salva("undici_decimali_salvato");
    // A point series has no fit: its coefficient lines hold 0, the temperatures stay.
    std::fill(slot.begin(), slot.begin() + 8, 0);
    const std::string atteso = file_dati(tipo_punteggiata, 2, slot, punti);
    const Righe salvate = righe_di(supporto::leggi_file("undici_decimali_salvato.txt"));
    const Righe attese = righe_di(atteso);
    ASSERT_EQ(salvate.size(), attese.size());
    for (std::size_t i = 0; i < attese.size(); ++i)
        ASSERT_EQ(salvate[i], attese[i]) << "line " << i + 1;
    EXPECT_TRUE(supporto::leggi_file("undici_decimali_salvato.txt") == atteso);
}

// Surface points near 10^-6 loaded from a file reach "&Calcola" as they are: 20 points
// fitted, no row (0, 0) that would end the data.
TEST_F(Cifre, SuperficieVicinoA1EMeno6DalFile) {
    std::vector<std::array<long long, 3>> punti;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) // Z = 1 + 2 10^5 X + 3 10^5 Y
            punti.push_back({i * 100000LL, j * 100000LL, (10 + 2 * i + 3 * j) * 10000000000LL});
    const std::string nome = fs::absolute("superficie_piccola.txt").string();
    supporto::scrivi_file(nome, file_dati(tipo_superficie, 2, std::vector<long long>(10, 0), punti));
    Risposte::file(nome);
    supporto::ChiudiModali chiudi;
    f->BitBtn3->Click();
    finestre::aspetta_eventi();
    for (const auto& m : Risposte::mostrate())
        EXPECT_EQ(m.tipo, platform::TipoFinestra::Apri) << m.testo;
    ASSERT_EQ(chiudi.finestre(), Righe{"rapporto"});
    const Righe& r = chiudi.viste()[0].righe;
    EXPECT_EQ(r.at(0), "POLINOMIO Z=F(x,y)  grado=  2");
    EXPECT_EQ(tabella(r, intestazione_superficie).size(), 20u);
    EXPECT_EQ(npunti_corrente, 20);
    EXPECT_EQ(valori_x[1], 1e-6);
    EXPECT_EQ(valori_y[20], 4e-6);
    EXPECT_EQ(supporto::cella(1, 1), "       1E-06");
}

} // namespace
