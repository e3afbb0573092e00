// The axis labels of a fit's graph as the user gets it from "&Calcola": whole, true within
// half a step, clear of their ticks, of the axes and of the axis names, on the screen, on
// the printed page and in the DXF, second-format and HPGL files.
#include "fittaro/REGR_pas.h"

#include "fittaro/vedo_testi.h"
#include "platform/printing/printer.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/spin_edit.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"
#include "tests/support/regressione.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace G = Wgraf1g;
using Strings = std::vector<std::string>;

// A text as it was drawn: without its blank in front, and the cell it filled.
struct Scritto {
    std::string testo;
    QRect cella;
};

// A text of a vector file with its position.
struct TestoFile {
    std::string testo;
    double x = 0, y = 0;
};

// What one showing of the graph window gave, device by device.
struct Grafico {
    QImage immagine;
    std::vector<Scritto> testi;
    G::Tfinestra_grafico f;
    double tacca = 0;
    int altezza = 0;
    std::vector<supporto::ParolaPdf> parole;
    std::vector<TestoFile> dxf, vet;
    G::Tfinestra_grafico f_dxf, f_vet;
    Strings plotter; // the texts of the LB commands
};

double numero(const std::string& t)
{
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << "\"" << t << "\"";
    return v;
}

std::string senza_spazi_davanti(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// The file's lines without their line ends.
Strings righe_del_file(const std::string& file)
{
    std::istringstream in(supporto::leggi_file(file));
    Strings r;
    for (std::string l; std::getline(in, l);)
        r.push_back(l.substr(0, l.find('\r')));
    return r;
}

std::vector<TestoFile> testi_dxf(const std::string& file)
{
    const Strings r = righe_del_file(file);
    std::vector<TestoFile> t;
    for (std::size_t k = 0; k + 1 < r.size(); k += 2) {
        if (r[k] != "  0" || r[k + 1] != "TEXT")
            continue;
        TestoFile testo;
        for (std::size_t j = k + 2; j + 1 < r.size() && r[j] != "  0"; j += 2) {
            if (r[j] == " 10")
                testo.x = numero(r[j + 1]);
            if (r[j] == " 20")
                testo.y = numero(r[j + 1]);
            if (r[j] == "  1")
                testo.testo = senza_spazi_davanti(r[j + 1]);
        }
        t.push_back(testo);
    }
    return t;
}

std::vector<TestoFile> testi_vet(const std::string& file)
{
    const Strings r = righe_del_file(file);
    std::vector<TestoFile> t;
    for (std::size_t k = 0; k + 2 < r.size(); ++k) {
        if (r[k] != "TEXT")
            continue;
        Strings campi;
        std::stringstream ss(r[k + 1]);
        for (std::string c; std::getline(ss, c, ',');)
            campi.push_back(senza_spazi_davanti(c));
        EXPECT_EQ(campi.at(4), "0.180") << "altezza del testo " << r[k + 2];
        t.push_back({senza_spazi_davanti(r[k + 2]), numero(campi.at(2)), numero(campi.at(3))});
    }
    return t;
}

Strings testi_plotter(const std::string& file)
{
    const std::string c = supporto::leggi_file(file);
    Strings t;
    for (std::size_t k = c.find("LB"); k != std::string::npos; k = c.find("LB", k + 2))
        t.push_back(senza_spazi_davanti(c.substr(k + 2, c.find('\x03', k) - k - 2)));
    return t;
}

bool blu(QRgb c) { return (c & 0xFFFFFFu) == 0x0000FFu; }
bool bianco(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }

bool blu_vicino(const QImage& im, int x, int y)
{
    for (int i = x - 1; i <= x + 1; ++i)
        if (im.valid(i, y) && blu(im.pixel(i, y)))
            return true;
    return false;
}

class EtichetteGrafico : public ::testing::Test {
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
        platform::ImpostaPrinter(nullptr);
    }
    void SetUp() override
    {
        f = &supporto::azzera_regressione();
        platform::ImpostaSchermo(1024, 768);
        platform::ImpostaPrinter(platform::StampanteDiSistema());
        finestre::cancella_stampe();
        G::margine_y_schermo = 0;
        Grafgen::pulsanti_in_proporzione = false;
        WGEN::dispositivo = WGEN::dispositivo_schermo;
    }
    void TearDown() override
    {
        finestre::cancella_stampe();
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        G::impostazioni_plotter = G::Timpostazioni_plotter{};
    }

    // A first-degree polynomial through the points; the graph window is looked at, printed
    // and drawn into the three vector files.
    Grafico calcola(const std::vector<std::vector<double>>& punti)
    {
        supporto::griglia_valori(punti);
        f->RadioGroup1->ItemIndex(REGR_pas::tipo_polinomio - 1);
        f->SpinEdit1->Value(1);
        Grafico g;
        finestre::alla_prossima_modale([&](QWidget& w) {
            if (&w == Grafgen::Form8)
                return;
            finestre::alla_prossima_modale([&](QWidget&) {
                finestre::aspetta_eventi();
                guarda(g);
            });
        });
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        return g;
    }

    void guarda(Grafico& g)
    {
        Grafgen::TForm8& w = *Grafgen::Form8;
        g.immagine = w.Canvas().Immagine();
        // The same chart on a recording canvas: its texts and the cells they fill.
        supporto::CanvasRegistrato registro;
        G::canvas_schermo = &registro;
        Grafgen::ridisegna();
        G::canvas_schermo = &w.Canvas();
        for (const supporto::Chiamata& t : registro.di_tipo(supporto::Operazione::TextOut)) {
            supporto::CanvasRegistrato misura;
            misura.Font = t.carattere;
            g.testi.push_back({senza_spazi_davanti(t.testo),
                               QRect(t.x1, t.y1, misura.TextWidth(t.testo), misura.TextHeight(t.testo))});
        }
        g.f = G::finestra_grafico;
        g.tacca = Wgraf2g::unita_tacca;
        g.altezza = G::altezza_dispositivo;

        w.BitBtn2->Click();
        const Strings pdf = finestre::stampe();
        EXPECT_EQ(pdf.size(), 1u);
        if (!pdf.empty()) {
            const auto pagine = supporto::pagine_pdf(pdf[0]);
            EXPECT_EQ(pagine.size(), 1u);
            if (!pagine.empty())
                g.parole = pagine[0].parole;
            supporto::parole_dentro_i_margini(pdf[0], 14);
        }

        const std::string cartella = std::filesystem::absolute(".").string();
        platform::Risposte::file(cartella + "/grafico");
        w.faidxf();
        g.dxf = testi_dxf("grafico.dxf");
        g.f_dxf = G::finestra_grafico;

        G::impostazioni_plotter.nome_file_grafico = "grafico";
        WGEN::dispositivo = WGEN::dispositivo_vettoriale;
        Grafgen::ridisegna();
        g.vet = testi_vet("grafico.vet");
        g.f_vet = G::finestra_grafico;

        G::impostazioni_plotter.modo_plotter = G::plotter_su_file;
        WGEN::dispositivo = WGEN::dispositivo_plotter;
        Grafgen::ridisegna();
        g.plotter = testi_plotter("grafico.plo");
        WGEN::dispositivo = WGEN::dispositivo_schermo;
    }

    REGR_pas::TForm2* f = nullptr;
};

// Points (x, y(x)) for x from x0 to x1 in n steps.
std::vector<std::vector<double>> retta(double x0, double x1, int n, double y0, double y1)
{
    std::vector<std::vector<double>> p;
    for (int k = 0; k <= n; ++k)
        p.push_back({x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n});
    return p;
}

// The y labels from the bottom up, the x labels from the left, on the screen.
Strings etichette_y(const Grafico& g)
{
    std::vector<Scritto> y;
    for (const Scritto& s : g.testi)
        if (s.cella.left() < g.f.origine_x && s.cella.top() < g.altezza - g.f.origine_y && s.testo != "Y")
            y.push_back(s);
    std::sort(y.begin(), y.end(), [](const Scritto& a, const Scritto& b) { return a.cella.top() > b.cella.top(); });
    Strings t;
    for (const Scritto& s : y)
        t.push_back(s.testo);
    return t;
}

// Every label of an axis reads back as its tick's own value (a millionth of a step is far
// below the last digit a step needs), and all of them are written in one form: fixed with
// the same decimals, or scientific with one exponent and the same decimals; "0" in either.
void etichette_vere(const Strings& t, double minimo, double passo, const std::string& dove)
{
    std::set<std::string> forme;
    for (std::size_t k = 0; k < t.size(); ++k) {
        EXPECT_LE(std::fabs(numero(t[k]) - (minimo + 2.0 * k * passo)), passo * 1e-6) << dove << ": " << t[k];
        if (t[k] == "0")
            continue;
        const std::size_t e = t[k].find('E');
        const std::string mantissa = t[k].substr(0, e);
        const std::size_t punto = mantissa.find('.');
        const std::size_t decimali = punto == std::string::npos ? 0 : mantissa.size() - punto - 1;
        forme.insert(std::to_string(decimali) + (e == std::string::npos ? "" : t[k].substr(e)));
    }
    EXPECT_EQ(forme.size(), 1u) << dove << ": " << ::testing::PrintToString(t);
}

// The x labels on the screen from the left: below the axis, all but the name.
Strings etichette_x(const Grafico& g)
{
    std::vector<Scritto> x;
    for (const Scritto& s : g.testi)
        if (s.cella.top() > g.altezza - g.f.origine_y && s.testo != "X")
            x.push_back(s);
    std::sort(x.begin(), x.end(), [](const Scritto& a, const Scritto& b) { return a.cella.left() < b.cella.left(); });
    Strings t;
    for (const Scritto& s : x)
        t.push_back(s.testo);
    return t;
}

// Every second x tick below the arrowhead has its label, the last one too, on the screen,
// on the printed page and in the plotter's file, each true and all in one form; on paper the
// name "X" is there and no two words touch.
void etichette_x_intere(const Grafico& g)
{
    const Strings x = etichette_x(g);
    const int conta = static_cast<int>((g.f.xmax - g.f.xmin) / g.f.passo_x);
    EXPECT_EQ(x.size(), static_cast<std::size_t>((conta + 1) / 2)) << ::testing::PrintToString(x);
    etichette_vere(x, g.f.xmin, g.f.passo_x, "asse x");
    for (const std::string& t : x) {
        EXPECT_TRUE(std::any_of(g.parole.begin(), g.parole.end(), [&](const auto& p) { return p.testo == t; }))
            << "sulla carta manca " << t;
        EXPECT_NE(std::find(g.plotter.begin(), g.plotter.end(), t), g.plotter.end()) << "plotter " << t;
    }
    EXPECT_TRUE(std::any_of(g.parole.begin(), g.parole.end(), [](const auto& p) { return p.testo == "X"; }));
    for (std::size_t i = 0; i < g.parole.size(); ++i) {
        for (std::size_t j = i + 1; j < g.parole.size(); ++j) {
            const supporto::ParolaPdf& a = g.parole[i];
            const supporto::ParolaPdf& b = g.parole[j];
            const bool toccano = a.x_min < b.x_max && b.x_min < a.x_max && a.y_min < b.y_max && b.y_min < a.y_max;
            EXPECT_FALSE(toccano) << a.testo << " / " << b.testo;
        }
    }
}

// On the screen: every label ends a gap before the end of its tick, no two labels share a
// pixel with each other or with the x axis's name, the y axis is whole beside its labels,
// and a blank strip parts the last x label from the x axis's name.
void staccate_sullo_schermo(const Grafico& g)
{
    const int ox = static_cast<int>(g.f.origine_x);
    const int riga_asse = static_cast<int>(g.altezza - g.f.origine_y);
    for (const Scritto& s : g.testi)
        if (s.cella.left() < ox && s.cella.top() < riga_asse) {
            EXPECT_LE(s.cella.right(), ox - g.tacca - 3) << s.testo;
        }
    for (std::size_t i = 0; i < g.testi.size(); ++i) {
        for (std::size_t j = i + 1; j < g.testi.size(); ++j) {
            if (g.testi[i].testo == "Y" || g.testi[j].testo == "Y")
                continue;
            EXPECT_FALSE(g.testi[i].cella.intersects(g.testi[j].cella))
                << g.testi[i].testo << " / " << g.testi[j].testo;
        }
    }
    // Beside each label (a point's marker may stand on the axis near the origin).
    for (const Scritto& s : g.testi) {
        if (s.cella.left() >= ox || s.cella.top() >= riga_asse || s.testo == "Y")
            continue;
        for (int y = s.cella.top(); y <= std::min(s.cella.bottom(), riga_asse - 12); ++y)
            ASSERT_TRUE(blu_vicino(g.immagine, ox, y)) << s.testo << ": asse y interrotto alla riga " << y;
    }

    const auto nome = std::find_if(g.testi.begin(), g.testi.end(), [](const Scritto& s) { return s.testo == "X"; });
    ASSERT_NE(nome, g.testi.end());
    int fine_etichette = 0;
    for (const Scritto& s : g.testi)
        if (s.cella.top() > riga_asse && s.cella.left() < nome->cella.left())
            fine_etichette = std::max(fine_etichette, s.cella.right());
    for (int x = fine_etichette + 1; x < nome->cella.left() + 3; ++x)
        for (int y = nome->cella.top(); y <= nome->cella.bottom(); ++y)
            ASSERT_TRUE(bianco(g.immagine.pixel(x, y))) << x << "," << y;
}

// On paper the y labels are the screen's, right-aligned; the x labels end before "X".
void uguali_sulla_carta(const Grafico& g, const Strings& y)
{
    std::vector<supporto::ParolaPdf> sulla_carta;
    const auto nome = std::find_if(g.parole.begin(), g.parole.end(),
                                   [](const supporto::ParolaPdf& p) { return p.testo == "X"; });
    ASSERT_NE(nome, g.parole.end());
    for (const supporto::ParolaPdf& p : g.parole) {
        if (std::find(y.begin(), y.end(), p.testo) != y.end() && p.x_max < nome->x_min - 100)
            sulla_carta.push_back(p);
        // The x labels, on the name's line.
        if (&p != &*nome && std::fabs(p.y_min - nome->y_min) < 2) {
            EXPECT_LT(p.x_max, nome->x_min) << p.testo;
        }
    }
    ASSERT_GE(sulla_carta.size(), y.size());
    // The widest label fixes the column's right edge; every other one ends there too.
    double destra = 0;
    for (const supporto::ParolaPdf& p : sulla_carta)
        if (p.testo == y.back())
            destra = p.x_max;
    int allineate = 0;
    for (const supporto::ParolaPdf& p : sulla_carta)
        allineate += std::fabs(p.x_max - destra) < 0.5;
    EXPECT_GE(allineate, static_cast<int>(y.size()) - 1);
}

// In the vector files the y labels are the screen's, each ending a gap (one character
// cell, its width for each character) before its tick.
void uguali_nei_file(const Grafico& g, const Strings& y)
{
    struct Formato {
        const char* nome;
        const std::vector<TestoFile>& testi;
        G::Tfinestra_grafico f;
        double cella;
    };
    for (const Formato& d : {Formato{"dxf", g.dxf, g.f_dxf, 8}, Formato{"vet", g.vet, g.f_vet, 0.18}}) {
        int trovate = 0;
        for (const TestoFile& t : d.testi) {
            // The y labels: left of the axis, from the x axis up.
            if (t.x >= d.f.origine_x || t.y < d.f.origine_y - 1e-3 ||
                std::find(y.begin(), y.end(), t.testo) == y.end())
                continue;
            ++trovate;
            EXPECT_LE(t.x + (t.testo.size() + 1) * d.cella, d.f.origine_x - 2 * d.cella + 1e-3)
                << d.nome << " " << t.testo;
        }
        EXPECT_GE(trovate, static_cast<int>(y.size())) << d.nome;
    }
    for (const std::string& t : y)
        EXPECT_NE(std::find(g.plotter.begin(), g.plotter.end(), t), g.plotter.end()) << "plotter " << t;
}

TEST_F(EtichetteGrafico, YFinoADueVolteDieciAllaSettima)
{
    const Grafico g = calcola(retta(0, 10, 10, 1, 2e7));
    const Strings y = etichette_y(g);
    EXPECT_EQ(y, (Strings{"0", "0.2E+07", "0.4E+07", "0.6E+07", "0.8E+07", "1.0E+07", "1.2E+07",
                          "1.4E+07", "1.6E+07", "1.8E+07", "2.0E+07"}));
    etichette_vere(y, g.f.ymin, g.f.passo_y, "schermo");
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

TEST_F(EtichetteGrafico, YFinoADieciAllaTrecento)
{
    const Grafico g = calcola(retta(1, 10, 9, 1e299, 1e300));
    const Strings y = etichette_y(g);
    ASSERT_GE(y.size(), 4u);
    EXPECT_EQ(y[1], "1.5E+299"); // wider than the room, whole
    etichette_vere(y, g.f.ymin, g.f.passo_y, "schermo");
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

TEST_F(EtichetteGrafico, PassoDiDueEMezzo)
{
    // y from 50 to 90: the axis starts 15 % lower, at 42.5, with a step of 2.5.
    const Grafico g = calcola(retta(0, 10, 10, 50, 90));
    ASSERT_EQ(g.f.passo_y, 2.5);
    const Strings y = etichette_y(g);
    EXPECT_EQ(y, (Strings{"42.5", "47.5", "52.5", "57.5", "62.5", "67.5", "72.5", "77.5", "82.5", "87.5"}));
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

TEST_F(EtichetteGrafico, EtichetteDiQuattroCifre)
{
    // 21 x steps of 250: the label of 5000 would run into the name "X".
    const Grafico g = calcola(retta(201, 5200.5, 10, 201, 5200.5));
    ASSERT_EQ(g.f.passo_x, 250);
    ASSERT_EQ(g.f.xmax, 5250);
    const Strings y = etichette_y(g);
    EXPECT_EQ(y, (Strings{"0", "1000", "2000", "3000", "4000", "5000"}));
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

// Ticks at 7.5e6, 1.25e7, 1.75e7 ...: every label as its own value, in one form.
TEST_F(EtichetteGrafico, YDaDieciAQuarantaMilioni)
{
    const Grafico g = calcola(retta(0, 10, 10, 1e7, 4e7));
    ASSERT_EQ(g.f.passo_y, 2.5e6);
    const Strings y = etichette_y(g);
    EXPECT_EQ(y, (Strings{"0.75E+07", "1.25E+07", "1.75E+07", "2.25E+07", "2.75E+07", "3.25E+07", "3.75E+07"}));
    etichette_vere(y, g.f.ymin, g.f.passo_y, "schermo");
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

// Ticks at 0.75e300, 1.25e300 ...
TEST_F(EtichetteGrafico, YDaUnoAQuattroVolteDieciAllaTrecento)
{
    const Grafico g = calcola(retta(0, 10, 10, 1e300, 4e300));
    const Strings y = etichette_y(g);
    ASSERT_GE(y.size(), 3u);
    EXPECT_EQ(Strings(y.begin(), y.begin() + 3), (Strings{"0.75E+300", "1.25E+300", "1.75E+300"}));
    etichette_vere(y, g.f.ymin, g.f.passo_y, "schermo");
    staccate_sullo_schermo(g);
    uguali_sulla_carta(g, y);
    uguali_nei_file(g, y);
}

// The label at the end of the x axis stays on the printed page as on the screen; the axis's
// name moves instead. Pump points from 0 to 35, and x axes up to 2.0e7 and 2.6e7.
TEST_F(EtichetteGrafico, UltimaEtichettaXAncheSullaCarta)
{
    struct Caso {
        double x1, y0, y1;
        const char* ultima;
    };
    const Caso casi[] = {
        {35, 48, 21, "35"},
        {2e7, 10, 20, "2.0E+07"},
        {2.6e7, 10, 20, "2.5E+07"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ultima);
        finestre::cancella_stampe();
        const Grafico g = calcola(retta(0, c.x1, 7, c.y0, c.y1));
        const Strings x = etichette_x(g);
        ASSERT_FALSE(x.empty());
        EXPECT_EQ(x.back(), c.ultima);
        etichette_x_intere(g);
    }
}

// The highest point and the curve's end, at the top of the y range (4.3 with the step 0.1,
// whose rounding up lands on it), are drawn whole on the screen.
TEST_F(EtichetteGrafico, PuntoPiuAltoInteroSulloSchermo)
{
    const Grafico g = calcola(retta(0, 10, 10, 3.0, 4.3));
    ASSERT_EQ(g.f.passo_y, 0.1);
    ASSERT_EQ(g.f.ymax, 4.3);
    const double cx = (10 - g.f.xmin) * g.f.scala_x + g.f.origine_x;
    const double cy = g.altezza - ((4.3 - g.f.ymin) * g.f.scala_y + g.f.origine_y);
    const double r = (g.f.xmax - g.f.xmin) / 125 * g.f.scala_x;
    EXPECT_GE(cy - r, 2) << "il cerchio del punto esce dal disegno";
    // Nothing of the marker or of the curve is cut by the window's top row.
    const auto colorato = [](QRgb c) { return (c & 0xFFFFFFu) == 0x0000FFu || (c & 0xFFFFFFu) == 0x008000u; };
    bool segno_sopra = false;
    for (int x = static_cast<int>(cx - r) - 2; x <= static_cast<int>(cx + r) + 2; ++x) {
        EXPECT_FALSE(colorato(g.immagine.pixel(x, 0))) << x;
        for (int y = static_cast<int>(cy - r) - 2; y <= static_cast<int>(cy - r) + 2; ++y)
            segno_sopra = segno_sopra || (g.immagine.valid(x, y) && colorato(g.immagine.pixel(x, y)));
    }
    EXPECT_TRUE(segno_sopra) << "la cima del cerchio non è disegnata";
}

} // namespace
