// The digitiser's workbook as openpyxl reads it: the blocks of the planes in use, their
// fits, check formulas and point tables, the blocks that move down when a plane's table
// would run into the next one, fits that cannot be made, and the messages of "Esporta
// Excel".
#include "kurvex/esporta_piani.h"

#include "fittaro/immissione_dati.h"
#include "kurvex/Scattro.h"
#include "kurvex/grafici.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/foglio_openpyxl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace S = Scattro;
namespace fs = std::filesystem;
using platform::Risposte;
using platform::TipoFinestra;
using supporto::a1;
using supporto::percorso;

namespace {

using Punti = std::vector<std::pair<double, double>>;

// y = 1 + 2x - 0.5x^2 + 0.25x^3 at x = 1..6.
const Punti cubica = {{1, 2.75}, {2, 5}, {3, 9.25}, {4, 17}, {5, 29.75}, {6, 49}};
// y = 2 x^1.5.
const Punti potenza = {{1, 2}, {4, 16}, {9, 54}, {16, 128}};

std::string stato() {
    return S::Form1->Panel1->Caption();
}

class Esporta : public supporto::ProvaDigitalizzatore {
protected:
    void SetUp() override {
        ProvaDigitalizzatore::SetUp();
        S::azzera_punti(); // degrees 4, polynomial fits, as after a picture is loaded
        S::nome_asse_z = "Rend%";
        S::nome_asse_w = "Npsh";
    }

    supporto::FoglioLetto esporta(const std::string& nome = "piani.xls") {
        fs::remove(nome);
        Finestra::esporta_piani_excel(percorso(nome));
        return supporto::leggi_foglio(percorso(nome));
    }
};

// The five cells of one table row, as the sheet has them (NAN where empty).
std::vector<double> riga_tabella(const supporto::FoglioLetto& f, int r) {
    std::vector<double> v;
    for (char c : {'A', 'B', 'C', 'D', 'E'})
        v.push_back(f.c_e(a1(c, r)) ? f.numero(a1(c, r)) : NAN);
    return v;
}

// A table row: x and the measured value as they were stored, the fitted value, the
// difference and the percent error as the fit gives them, to its rounding; an empty cell is
// NAN.
void controlla_riga(const supporto::FoglioLetto& f, int r, const std::vector<double>& attesi) {
    SCOPED_TRACE("row " + std::to_string(r));
    const std::vector<double> v = riga_tabella(f, r);
    ASSERT_EQ(v.size(), attesi.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (std::isnan(attesi[k]))
            EXPECT_TRUE(std::isnan(v[k])) << k;
        else if (k < 2)
            EXPECT_EQ(v[k], attesi[k]) << k;
        else
            EXPECT_NEAR(v[k], attesi[k], 1e-9 * std::max(1.0, std::fabs(attesi[k]))) << k;
    }
}

void controlla_intestazione(const supporto::FoglioLetto& f, int r, const std::string& nome) {
    EXPECT_EQ(f.testo(a1('A', r)), "Q");
    EXPECT_EQ(f.testo(a1('B', r)), nome);
    EXPECT_EQ(f.testo(a1('C', r)), nome + " interpolato");
    EXPECT_EQ(f.testo(a1('D', r)), "differenza");
    EXPECT_EQ(f.testo(a1('E', r)), "errore %");
}

TEST_F(Esporta, FoglioEData) {
    supporto::punti_piano(S::piano_xy, cubica);
    const auto f = esporta();
    EXPECT_EQ(f.fogli, std::vector<std::string>{"FOGLIO1"});
    EXPECT_EQ(f.nome, "FOGLIO1");
    ASSERT_EQ(f.larghezze.size(), 1u);
    EXPECT_GE(f.larghezze.at("A"), 16.0);
    EXPECT_LT(f.larghezze.at("A"), 17.0);
    const std::string oggi = f.testo("A1");
    EXPECT_TRUE(std::regex_match(oggi, std::regex(R"(Oggi:\S.* \d\d:\d\d:\d\d)"))) << oggi;
}

// Choice 1: the block at row 2 only; 2 to 4: rows 2 and 32; 5 and 6: rows 2, 32 and 62.
TEST_F(Esporta, BlocchiDeiPianiInUso) {
    struct Caso {
        std::uint16_t scelta;
        std::vector<int> basi;
        std::string righe;
    };
    const Caso casi[] = {
        {1, {2}, "righe di inizio dei punti per fittaro: Q H 16"},
        {3, {2, 32}, "righe di inizio dei punti per fittaro: Q H 16, Q Rend% 46"},
        {4, {2, 32}, "righe di inizio dei punti per fittaro: Q H 16, Q Rend% 46"},
        {5, {2, 32, 62}, "righe di inizio dei punti per fittaro: Q H 16, Q Rend% 46, Q Npsh 76"},
        {6, {2, 32, 62}, "righe di inizio dei punti per fittaro: Q H 16, Q Rend% 46, Q Npsh 76"},
    };
    for (auto p : {S::piano_xy, S::piano_xz, S::piano_xw})
        supporto::punti_piano(p, cubica);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scelta);
        S::scelta_curve = c.scelta;
        const auto f = esporta();
        for (int base : {2, 32, 62}) {
            const bool atteso = std::find(c.basi.begin(), c.basi.end(), base) != c.basi.end();
            EXPECT_EQ(f.c_e(a1('A', base)), atteso) << base;
            EXPECT_EQ(f.c_e(a1('A', base + 14)), atteso) << base;
        }
        EXPECT_EQ(stato(), c.righe);
    }
}

// Plane x-y by a polynomial of degree 3: degrees and coefficients from row 3, the empty
// coefficient cells above the degree, the first x and the check formula.
TEST_F(Esporta, PolinomioDiGrado3) {
    supporto::punti_piano(S::piano_xy, cubica);
    S::grado_xy = 3;
    const auto f = esporta();
    EXPECT_EQ(f.testo("A2"), "grado");
    EXPECT_EQ(f.testo("B2"), "termine");
    const double attesi[] = {1, 2, -0.5, 0.25};
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(f.numero(a1('A', 3 + k)), k);
        EXPECT_NEAR(f.numero(a1('B', 3 + k)), attesi[k], 1e-9) << k;
    }
    for (int r = 7; r <= 10; ++r) {
        EXPECT_FALSE(f.c_e(a1('A', r))) << r;
        EXPECT_FALSE(f.c_e(a1('B', r))) << r;
    }
    EXPECT_EQ(f.testo("D2"), "Q");
    EXPECT_EQ(f.testo("E2"), "H");
    EXPECT_EQ(f.numero("D3"), 1);
    EXPECT_EQ(f.formula("E3"),
              "=$B$3+$B$4*D3+$B$5*D3*D3+$B$6*D3^3+$B$7*D3^4+$B$8*D3^5+$B$9*D3^6+$B$10*D3^7");
    EXPECT_NEAR(f.calcolato("E3"), 2.75, 1e-9);
    controlla_intestazione(f, 12, "H");
    for (int r = 13; r <= 15; ++r)
        EXPECT_FALSE(f.c_e(a1('A', r))) << r;
    for (std::size_t k = 0; k < cubica.size(); ++k)
        controlla_riga(f, 16 + static_cast<int>(k),
                       {cubica[k].first, cubica[k].second, cubica[k].second, 0, 0});
    EXPECT_FALSE(f.c_e("A22"));
}

// Plane x-z by the power law: the constants in row 33 and its formula, table from row 46.
TEST_F(Esporta, PotenzaNelPianoXZ) {
    S::scelta_curve = S::scelta_q_h_rend;
    supporto::punti_piano(S::piano_xy, cubica);
    supporto::punti_piano(S::piano_xz, potenza);
    S::interpolazione_xz = S::interpolazione_pot;
    const auto f = esporta();
    EXPECT_EQ(f.testo("A32"), "costante a");
    EXPECT_EQ(f.testo("B32"), "costante b");
    EXPECT_NEAR(f.numero("A33"), 2, 1e-6);
    EXPECT_NEAR(f.numero("B33"), 1.5, 1e-6);
    EXPECT_EQ(f.testo("D32"), "Q");
    EXPECT_EQ(f.testo("E32"), "Rend%");
    EXPECT_EQ(f.numero("D33"), 1);
    EXPECT_EQ(f.formula("E33"), "=$A$33*D33^$B$33");
    EXPECT_NEAR(f.calcolato("E33"), 2, 1e-6);
    EXPECT_FALSE(f.c_e("A34"));
    controlla_intestazione(f, 42, "Rend%");
    controlla_riga(f, 49, {16, 128, 128, 0, 0});
    EXPECT_FALSE(f.c_e("A50"));
    // The shared fit results are those of the last block written.
    EXPECT_NEAR(S::costante_b, 1.5, 1e-9);
}

// Fitted value, difference and percent error; a value of 0 has no percent error.
TEST_F(Esporta, TabellaDeiPunti) {
    S::scelta_curve = S::scelta_q_h_npsh;
    supporto::punti_piano(S::piano_xy, {{0, 1}, {1, 2}, {2, 4}});
    supporto::punti_piano(S::piano_xz, {{0, 1}, {1, 0}, {2, -1}, {3, -2.5}});
    S::grado_xy = 1;
    S::grado_xz = 1;
    const auto f = esporta();
    // y = 5/6 + 1.5x by least squares, each value whole.
    controlla_riga(f, 16, {0, 1, 5.0 / 6, -1.0 / 6, -100.0 / 6});
    controlla_riga(f, 17, {1, 2, 7.0 / 3, 1.0 / 3, 100.0 / 6});
    controlla_riga(f, 18, {2, 4, 23.0 / 6, -1.0 / 6, -100.0 / 24});
    EXPECT_NE(f.numero("C16"), 0.833);
    // z = 1.1 - 1.15x: the point measured 0 leaves its percent error empty.
    controlla_riga(f, 47, {1, 0, -0.05, -0.05, NAN});
    controlla_riga(f, 49, {3, -2.5, -2.35, 0.15, -6});
}

// A table that would run into the next block moves that block (and those after it) down,
// one empty row after the points; 16 points still fit. The formulas follow their cells, and
// every first point row named is one that fittaro's entry window takes as its start row.
TEST_F(Esporta, BlocchiCheSiSpostano) {
    struct Caso {
        int xy, xz;
        int base_xz, base_xw;
        std::string righe;
    };
    const Caso casi[] = {
        {16, 16, 32, 62, "Q H 16, Q Rend% 46, Q Npsh 76"},
        {17, 3, 34, 62, "Q H 16, Q Rend% 48, Q Npsh 76"},
        {20, 12, 37, 64, "Q H 16, Q Rend% 51, Q Npsh 78"},
        {3, 40, 32, 87, "Q H 16, Q Rend% 46, Q Npsh 101"},
        {200, 200, 217, 432, "Q H 16, Q Rend% 231, Q Npsh 446"},
    };
    S::scelta_curve = S::scelta_q_h_rend_npsh;
    S::interpolazione_xw = S::interpolazione_pot;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.xy);
        Punti xy, xz;
        for (int i = 1; i <= c.xy; ++i)
            xy.push_back({double(i), 100.0 + i});
        for (int i = 1; i <= c.xz; ++i)
            xz.push_back({double(i), 2.0 * i});
        supporto::punti_piano(S::piano_xy, xy);
        supporto::punti_piano(S::piano_xz, xz);
        supporto::punti_piano(S::piano_xw, potenza);
        S::grado_xy = S::grado_xz = 2;
        const auto f = esporta();
        EXPECT_EQ(stato(), "righe di inizio dei punti per fittaro: " + c.righe);
        for (const Finestra::Tblocco& b : Finestra::disposizione_blocchi())
            EXPECT_LE(b.prima_riga, immissione_dati::riga_inizio_massima);
        // Every point of x-y and x-z is in its table, whole.
        for (int i = 1; i <= c.xy; ++i)
            controlla_riga(f, 15 + i, {double(i), 100.0 + i, 100.0 + i, 0, 0});
        const int prima_xz = c.base_xz + 14;
        for (int i = 1; i <= c.xz; ++i)
            controlla_riga(f, prima_xz - 1 + i, {double(i), 2.0 * i, 2.0 * i, 0, 0});
        EXPECT_EQ(f.testo(a1('A', c.base_xz)), "grado");
        const std::string b = std::to_string(c.base_xz + 1);
        const auto c_xz = [&](int k) { return "$B$" + std::to_string(c.base_xz + 1 + k); };
        EXPECT_EQ(f.formula("E" + b), "=" + c_xz(0) + "+" + c_xz(1) + "*D" + b + "+" + c_xz(2) +
                                          "*D" + b + "*D" + b + "+" + c_xz(3) + "*D" + b + "^3+" +
                                          c_xz(4) + "*D" + b + "^4+" + c_xz(5) + "*D" + b + "^5+" +
                                          c_xz(6) + "*D" + b + "^6+" + c_xz(7) + "*D" + b + "^7");
        EXPECT_NEAR(f.calcolato("E" + b), 2, 1e-9);
        const std::string w = std::to_string(c.base_xw + 1);
        EXPECT_EQ(f.testo(a1('A', c.base_xw)), "costante a");
        EXPECT_EQ(f.formula("E" + w), "=$A$" + w + "*D" + w + "^$B$" + w);
        EXPECT_NEAR(f.calcolato("E" + w), 2, 1e-6);
        controlla_intestazione(f, c.base_xw + 10, "Npsh");
        controlla_riga(f, c.base_xw + 17, {16, 128, 128, 0, 0});
        // Nothing between the end of a table and the next block.
        if (prima_xz + c.xz != c.base_xw) {
            EXPECT_FALSE(f.c_e(a1('A', prima_xz + c.xz)));
        }
    }
}

// A degree of 9 or more: the table's header moves below the coefficients, and the check
// formula reaches the degree.
TEST_F(Esporta, GradoAlto) {
    // y = 1 + x - 2x^3 at 14 points from -1 to 1.
    Punti punti;
    for (int i = 0; i < 14; ++i) {
        const double x = (i - 6.5) / 6.5;
        punti.push_back({x, 1 + x - 2 * x * x * x});
    }
    supporto::punti_piano(S::piano_xy, punti);
    S::grado_xy = 10;
    const auto f = esporta();
    double somma = 0;
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(f.numero(a1('A', 3 + k)), k);
        somma += f.numero(a1('B', 3 + k)) * std::pow(f.numero("D3"), k);
    }
    controlla_intestazione(f, 14, "H");
    EXPECT_EQ(riga_tabella(f, 18)[0], -1);
    EXPECT_EQ(riga_tabella(f, 31)[0], 1);
    EXPECT_EQ(stato(), "righe di inizio dei punti per fittaro: Q H 18");
    const std::string formula = f.formula("E3");
    EXPECT_NE(formula.find("*D3^7+$B$11*D3^8+$B$12*D3^9+$B$13*D3^10"), std::string::npos)
        << formula;
    EXPECT_EQ(formula.find("D3^11"), std::string::npos);
    EXPECT_NEAR(f.calcolato("E3"), somma, 1e-9);
    // The check and the table agree on the fit at the first point (the fit of such a
    // degree is far from the cubic itself).
    EXPECT_NEAR(f.calcolato("E3"), riga_tabella(f, 18)[2], 0.0005);
}

// A pump curve of degree 6 with Q up to 300: the x^5 and x^6 terms are far below 10^-5.
// The cells hold the coefficients at full value, and they, and the check formula worked
// out again from them, reproduce the "interpolato" column to its last decimal. Written
// with 11 fixed decimals they would not.
TEST_F(Esporta, PolinomioDiGrado6ConQFinoA300) {
    Punti punti;
    for (int i = 1; i <= 25; ++i) {
        const double q = 12.0 * i;
        punti.push_back({q, 64 - 0.0002 * q * q + 3 * std::sin(q / 40) + 0.2 * std::cos(7.0 * i)});
    }
    supporto::punti_piano(S::piano_xy, punti);
    S::grado_xy = 6;
    const auto f = esporta();
    double c[7] = {};
    bool piccolo = false;
    for (int k = 0; k <= 6; ++k) {
        c[k] = f.numero(a1('B', 3 + k));
        EXPECT_EQ(c[k], S::coefficienti[static_cast<std::size_t>(k)]) << k;
        piccolo = piccolo || std::fabs(c[k]) < 1e-5;
    }
    EXPECT_TRUE(piccolo) << "a fit that never needs the scientific form";
    double scarto_fisso = 0;
    for (int p = 0; p < 25; ++p) {
        const auto r = riga_tabella(f, 16 + p);
        ASSERT_EQ(r[0], punti[static_cast<std::size_t>(p)].first);
        double y = 0, y_fisso = 0;
        for (int k = 6; k >= 0; --k) {
            y = y * r[0] + c[k];
            double fisso = 0;
            ASSERT_TRUE(platform::prova_numero(
                platform::reale(S::coefficienti[static_cast<std::size_t>(k)], 16, 11), fisso));
            y_fisso = y_fisso * r[0] + fisso;
        }
        EXPECT_NEAR(y, r[2], 0.0005 + 1e-9 * std::fabs(r[2])) << "Q=" << r[0];
        scarto_fisso = std::max(scarto_fisso, std::fabs(y_fisso - r[2]));
    }
    EXPECT_GT(scarto_fisso, 1.0) << "the old fixed form would have been good enough";
    // The check formula, recalculated from the cells and as the sheet caches it.
    EXPECT_EQ(f.numero("D3"), 12);
    EXPECT_NEAR(f.ricalcolato("E3"), riga_tabella(f, 16)[2], 0.0005 + 1e-9 * 64);
    EXPECT_NEAR(f.calcolato("E3"), f.ricalcolato("E3"), 1e-9);
}

// A power law with a small factor: 6 decimals would keep three of its digits. The cells
// hold both constants at full value, and the formula and the "interpolato" column agree.
TEST_F(Esporta, CostantiDellaPotenzaPiene) {
    Punti punti;
    for (int i = 1; i <= 12; ++i) {
        const double q = 25.0 * i;
        punti.push_back({q, 3.456789e-4 * std::pow(q, 2.5) * (1 + 0.003 * std::cos(5.0 * i))});
    }
    supporto::punti_piano(S::piano_xy, punti);
    S::interpolazione_xy = S::interpolazione_pot;
    const auto f = esporta();
    const double a = f.numero("A3"), b = f.numero("B3");
    EXPECT_EQ(a, S::costante_a);
    EXPECT_EQ(b, S::costante_b);
    EXPECT_NEAR(a, 3.456789e-4, 1e-5);
    for (int p = 0; p < 12; ++p) {
        const auto r = riga_tabella(f, 16 + p);
        EXPECT_NEAR(a * std::pow(r[0], b), r[2], 0.0005 + 1e-9 * std::fabs(r[2])) << "Q=" << r[0];
    }
    EXPECT_EQ(f.formula("E3"), "=$A$3*D3^$B$3");
    EXPECT_NEAR(f.ricalcolato("E3"), riga_tabella(f, 16)[2], 0.0005);
}

// A plane whose fit cannot be made keeps its points and shows no number it did not compute.
TEST_F(Esporta, InterpolazioneNonPossibile) {
    S::scelta_curve = S::scelta_q_h_wass_npsh;
    supporto::punti_piano(S::piano_xy, {{1, 2}, {2, 3}, {2, 4}}); // two distinct x, degree 4
    supporto::punti_piano(S::piano_xz, {});
    supporto::punti_piano(S::piano_xw, {{1, 2}, {2, -3}, {3, 4}}); // a value below 0
    S::interpolazione_xw = S::interpolazione_pot;
    S::coefficienti.fill(7); // a fit made before must not show
    S::costante_a = S::costante_b = 7;
    const auto f = esporta();
    EXPECT_EQ(stato(), "righe di inizio dei punti per fittaro: Q H 16 (senza interpolazione), "
                       "Q Rend% 46 (senza interpolazione), Q Npsh 76 (senza interpolazione)");
    EXPECT_EQ(f.testo("A2"), "grado");
    for (int r = 3; r <= 7; ++r) {
        EXPECT_EQ(f.numero(a1('A', r)), r - 3);
        EXPECT_FALSE(f.c_e(a1('B', r))) << r;
    }
    EXPECT_EQ(f.numero("D3"), 1);
    EXPECT_FALSE(f.c_e("E3"));
    EXPECT_TRUE(std::isnan(riga_tabella(f, 18)[2]));
    EXPECT_EQ(riga_tabella(f, 18)[1], 4);
    // No point: the block without a first x.
    EXPECT_EQ(f.testo("D32"), "Q");
    EXPECT_FALSE(f.c_e("D33"));
    EXPECT_FALSE(f.c_e("E33"));
    controlla_intestazione(f, 42, "Rend%");
    EXPECT_FALSE(f.c_e("A46"));
    // The power law of a value below 0.
    EXPECT_FALSE(f.c_e("A63"));
    EXPECT_FALSE(f.c_e("E63"));
    const auto r = riga_tabella(f, 77);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[1], -3);
    EXPECT_TRUE(std::isnan(r[2]) && std::isnan(r[3]) && std::isnan(r[4]));
}

// A degree the model does not hold never reaches a fit, nor the sheet's rows.
TEST_F(Esporta, GradoOltreIlModello) {
    supporto::punti_piano(S::piano_xy, cubica);
    S::grado_xy = 500;
    const auto f = esporta();
    EXPECT_EQ(f.testo("A2"), "grado");
    EXPECT_FALSE(f.c_e("A3"));
    EXPECT_FALSE(f.c_e("E3"));
    controlla_intestazione(f, 12, "H");
    EXPECT_EQ(riga_tabella(f, 16)[1], 2.75);
    EXPECT_EQ(stato(), "righe di inizio dei punti per fittaro: Q H 16 (senza interpolazione)");
}

// "Esporta Excel": the main window's save dialog with its filter; the message once the
// workbook is on disk; a failed write shows only the failure; a name without an ending
// is used as it stands.
TEST_F(Esporta, EsportaExcelDallaFinestraPrincipale) {
    supporto::punti_piano(S::piano_xy, cubica);
    const std::string nome = percorso("dalla_finestra");
    fs::remove(nome);
    bool scritto_al_messaggio = false;
    Risposte::osserva([&](const platform::FinestraMostrata& f) {
        if (f.tipo == TipoFinestra::Messaggio)
            scritto_al_messaggio = fs::exists(nome);
    });
    Risposte::file(nome);
    S::Form1->BitBtn14->Click();
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Salva);
    EXPECT_EQ(Risposte::mostrate()[0].filtro, "*.xls|*.xls");
    EXPECT_EQ(Risposte::mostrate()[1].testo, "salvato il file EXCEL :" + nome);
    EXPECT_TRUE(scritto_al_messaggio);
    EXPECT_EQ(supporto::leggi_foglio(nome).numero("A16"), 1);

    // A place that refuses the workbook: the runtime's text, as for any other file.
    const struct { std::string nome; const char* testo; } impossibili[] = {
        {percorso("manca/piani.xls"), "File not found."},
        {"/sys/piani.xls", "File access denied."},
    };
    for (const auto& c : impossibili) {
        Risposte::azzera();
        Risposte::file(c.nome);
        S::Form1->BitBtn14->Click();
        ASSERT_EQ(Risposte::mostrate().size(), 2u);
        EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::Errore);
        EXPECT_EQ(Risposte::mostrate()[1].testo, c.testo);
    }
    EXPECT_FALSE(fs::exists("manca"));

    Risposte::azzera();
    fs::remove("annullato.xls");
    S::Form1->BitBtn14->Click(); // nothing queued: the dialog is cancelled
    EXPECT_EQ(Risposte::mostrate().size(), 1u);
}

} // namespace
