// The digitiser's project file: its lines as written, a file of that layout read, the
// round trip, and damaged files refused with the job left as it was.
#include "kurvex/progetto.h"

#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "kurvex/grafici.h"
#include "kurvex/piani.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "tests/support/bersagli.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/foglio_openpyxl.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace S = Scattro;
namespace fs = std::filesystem;
using platform::Risposte;
using platform::TipoFinestra;
using supporto::percorso;

namespace {

const std::string fixture = std::string(FIXTURES_DIR) + "/kurvex/pompa.txt";

// Everything a reading may change, and what it must not.
struct Lavoro {
    std::string immagine;
    std::vector<std::string> nomi;
    std::vector<double> numeri;
    QRgb figura = 0; // the shown picture's first pixel
    bool operator==(const Lavoro&) const = default;
};

Lavoro lavoro() {
    Lavoro l;
    l.immagine = S::nome_immagine;
    l.nomi = {S::nome_asse_x, S::nome_asse_y, S::nome_asse_z, S::nome_asse_w};
    l.numeri = {double(S::scelta_curve), double(S::numero_clic_limiti),
                double(S::modo_clic),    S::pixel_minimo_x,
                S::pixel_massimo_x,      S::valore_minimo_x,
                S::valore_massimo_x};
    for (std::uint16_t n = S::piano_xy; n <= S::piano_xw; ++n) {
        const S::Piano q = S::piano(n);
        for (double v : {double(q.punti), double(q.grado), double(q.interpolazione), q.pixel_minimo,
                         q.pixel_massimo, q.valore_minimo, q.valore_massimo})
            l.numeri.push_back(v);
        for (int i = 1; i <= 200; ++i) {
            l.numeri.push_back(q.ascisse[i]);
            l.numeri.push_back(q.valori[i]);
        }
    }
    const QImage& f = S::Form1->Image1->Picture().Immagine();
    l.figura = f.isNull() ? 0 : f.pixel(0, 0);
    return l;
}

void figura(const std::string& nome, QColor colore) {
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(colore);
    ASSERT_TRUE(i.save(QString::fromStdString(nome), "BMP"));
}

std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> r;
    std::size_t da = 0;
    for (std::size_t a; (a = testo.find("\r\n", da)) != std::string::npos; da = a + 2)
        r.push_back(testo.substr(da, a - da));
    EXPECT_EQ(da, testo.size()) << "the last line ends without CR LF";
    return r;
}

std::string unisci(const std::vector<std::string>& r) {
    std::string t;
    for (const auto& s : r)
        t += s + "\r\n";
    return t;
}

class Progetto : public supporto::ProvaDigitalizzatore {
protected:
    void SetUp() override {
        ProvaDigitalizzatore::SetUp();
        figura("pompa.bmp", Qt::green);
        figura("prima.bmp", Qt::red);
    }

    // A job in progress: its own picture, points, calibration and limits.
    void lavoro_in_corso() {
        S::carica_immagine(percorso("prima.bmp"));
        S::azzera_punti();
        S::scelta_curve = S::scelta_q_h_rend;
        S::nome_asse_z = "Rend%";
        supporto::punti_piano(S::piano_xy, {{1, 2}, {3, 4}, {5, 6}});
        supporto::punti_piano(S::piano_xz, {{7, 8}});
        S::ascisse_xw[150] = 99; // beyond what a reset clears
        S::pixel_minimo_x = 11, S::pixel_massimo_x = 222, S::pixel_minimo_y = 333,
        S::pixel_massimo_y = 44;
        S::valore_minimo_x = -1, S::valore_massimo_x = 1, S::valore_massimo_z = 77;
        S::grado_xz = 6;
        S::interpolazione_xy = S::interpolazione_pot;
        S::numero_clic_limiti = 2;
        S::modo_clic = S::modo_piano_xz;
    }

    // "carica file" with the file chosen in its dialog; the boxes it showed.
    std::vector<platform::FinestraMostrata> carica(const std::string& nome) {
        Risposte::azzera();
        Risposte::file(nome);
        S::Form1->BitBtn3->Click();
        return Risposte::mostrate();
    }
    std::vector<platform::FinestraMostrata> salva(const std::string& nome) {
        Risposte::azzera();
        Risposte::file(nome);
        S::Form1->BitBtn5->Click();
        return Risposte::mostrate();
    }
};

TEST_F(Progetto, FileDelFormatoDescrittoLetto) {
    fs::copy_file(fixture, "pompa.txt", fs::copy_options::overwrite_existing);
    lavoro_in_corso();
    const auto viste = carica(percorso("pompa.txt"));
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].tipo, TipoFinestra::Apri);
    EXPECT_EQ(viste[0].filtro, "*.txt|*.txt");
    EXPECT_EQ(Finestra::BtnRightDlg->OpenDialog1.FileName, percorso("pompa.txt"));

    EXPECT_EQ(S::nome_immagine, "pompa.bmp");
    EXPECT_EQ(S::Form1->Image1->Picture().Immagine().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(S::scelta_curve, 5);
    EXPECT_EQ(std::vector<int>({S::grado_xy, S::grado_xz, S::grado_xw}),
              std::vector<int>({3, 2, 4}));
    EXPECT_EQ(std::vector<int>({S::interpolazione_xy, S::interpolazione_xz, S::interpolazione_xw}),
              std::vector<int>({1, 2, 1}));
    EXPECT_EQ(std::vector<double>({S::pixel_minimo_x, S::pixel_massimo_x, S::pixel_minimo_y,
                                   S::pixel_massimo_y, S::pixel_minimo_z, S::pixel_massimo_z,
                                   S::pixel_minimo_w, S::pixel_massimo_w}),
              std::vector<double>({80, 960, 440, 40, 420, 60, 400, 100}));
    EXPECT_EQ(std::vector<double>({S::valore_minimo_x, S::valore_massimo_x, S::valore_minimo_y,
                                   S::valore_massimo_y, S::valore_minimo_z, S::valore_massimo_z,
                                   S::valore_minimo_w, S::valore_massimo_w}),
              std::vector<double>({0, 100, 0, 50, 0, 80, 0, 8}));
    EXPECT_EQ(std::vector<int>({S::numero_punti_xy, S::numero_punti_xz, S::numero_punti_xw}),
              std::vector<int>({3, 2, 1}));
    EXPECT_EQ(std::vector<double>(
                  {S::ascisse_xy[1], S::ordinate_xy[1], S::ascisse_xy[3], S::ordinate_xy[3]}),
              std::vector<double>({10, 44.3, 90, 24.3}));
    EXPECT_EQ(std::vector<double>(
                  {S::ascisse_xz[2], S::ordinate_xz[2], S::ascisse_xw[1], S::ordinate_xw[1]}),
              std::vector<double>({70, 78.5, 40, 2.75}));
    // The reset before the reading: the rest of the first 100 entries, the counter.
    EXPECT_EQ(S::ascisse_xz[3], 0);
    EXPECT_EQ(S::numero_clic_limiti, 0);
    EXPECT_EQ(S::ascisse_xw[150], 99);
    // The file holds no names: they are those of the choice read. The click mode stays.
    EXPECT_EQ(S::nome_asse_z, "Rend%");
    EXPECT_EQ(S::nome_asse_w, "Npsh");
    EXPECT_EQ(S::modo_clic, S::modo_piano_xz);
    // "carica file" then shows the graph buttons of the choice read.
    EXPECT_TRUE(S::Form1->BitBtn11->Visible());
    EXPECT_TRUE(S::Form1->BitBtn12->Visible());
}

// 3 points in x-y, none in x-z, 2 in x-w: 27 + 10 lines, each plane's points in turn.
// A project read at start-up, before "Parametri e punti" was ever opened, names its axes as
// one read after the dialog: the status line of "piano curve" and the workbook's headers
// name Rend% and Npsh, not Z and W.
TEST_F(Progetto, NomiDegliAssiDellaSceltaLetta) {
    fs::copy_file(fixture, "pompa.txt", fs::copy_options::overwrite_existing);
    struct Visto {
        std::vector<std::string> nomi;
        std::string stato;
        std::map<std::string, std::string> testate; // the workbook's texts, the date aside
        bool operator==(const Visto&) const = default;
    };
    const auto leggi_e_guarda = [this](bool dialogo_prima) {
        ProvaDigitalizzatore::SetUp(); // a fresh start-up
        if (dialogo_prima) {
            S::carica_immagine(percorso("prima.bmp"));
            finestre::alla_prossima_modale([](QWidget&) { finestre::aspetta_eventi(); });
            S::Form1->BitBtn2->Click(); // "Parametri e punti", closed by its close box
        }
        EXPECT_EQ(carica(percorso("pompa.txt")).size(), 1u);
        Visto v;
        v.nomi = {S::nome_asse_x, S::nome_asse_y, S::nome_asse_z, S::nome_asse_w};
        S::Form1->BitBtn7->Click(); // "piano curve"
        v.stato = S::Form1->Panel1->Caption();
        Risposte::file(percorso("nomi.xls"));
        S::Form1->BitBtn14->Click(); // "Esporta Excel"
        for (const auto& [cella, c] : supporto::leggi_foglio("nomi.xls").celle)
            if (c.tipo == "s" && cella != "A1")
                v.testate[cella] = c.valore.toString().toStdString();
        return v;
    };
    const Visto prima = leggi_e_guarda(false);
    EXPECT_EQ(prima.nomi, (std::vector<std::string>{"Q", "H", "Rend%", "Npsh"}));
    EXPECT_EQ(prima.stato, "clicca sul piano:Q H e sul piano: Q Rend% e sul piano:Q Npsh");
    std::vector<std::string> testi;
    for (const auto& [cella, t] : prima.testate)
        testi.push_back(t);
    for (const char* t : {"Rend%", "Rend% interpolato", "Npsh", "Npsh interpolato"})
        EXPECT_NE(std::find(testi.begin(), testi.end(), t), testi.end()) << t;
    for (const char* t : {"Z", "W", "Z interpolato", "W interpolato"})
        EXPECT_EQ(std::find(testi.begin(), testi.end(), t), testi.end()) << t;
    EXPECT_EQ(leggi_e_guarda(true), prima);
}

// Reals as 3 decimals write them where that is exact, else whole: in fixed form while that
// is short, else in the shorter text.
TEST_F(Progetto, RigheScritte) {
    S::nome_immagine = "/dati/pompa 1.bmp";
    S::scelta_curve = 6;
    S::grado_xy = 3, S::grado_xz = 12, S::grado_xw = 4;
    S::interpolazione_xy = 1, S::interpolazione_xz = 2, S::interpolazione_xw = 1;
    S::pixel_minimo_x = 80, S::pixel_massimo_x = 960;
    S::pixel_minimo_w = 400, S::pixel_massimo_w = 100;
    S::valore_minimo_y = -12.3456, S::valore_massimo_y = 1234567.5;
    supporto::punti_piano(S::piano_xy, {{1, 2}, {2.5, -0.0004}, {10.0006, 1e6}});
    supporto::punti_piano(S::piano_xw, {{0.125, 3}, {99.9999, 4}});
    const auto viste = salva(percorso("righe"));
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].tipo, TipoFinestra::Salva);
    EXPECT_EQ(viste[0].filtro, "*.txt|*.txt");
    EXPECT_EQ(viste[0].estensione, "");
    const std::vector<std::string> attese = {"/dati/pompa 1.bmp",
                                             "  6",
                                             "  3",
                                             " 12",
                                             "  4",
                                             "  1",
                                             "  2",
                                             "  1",
                                             "80.000",
                                             "960.000",
                                             " 0.000",
                                             " 0.000",
                                             " 0.000",
                                             " 0.000",
                                             "400.000",
                                             "100.000",
                                             " 0.000",
                                             "10.000",
                                             "-12.3456",
                                             "1234567.500",
                                             " 0.000",
                                             "10.000",
                                             " 0.000",
                                             "10.000",
                                             "  3",
                                             "  0",
                                             "  2",
                                             " 1.000",
                                             " 2.000",
                                             " 2.500",
                                             "-0.0004", // fixed while short
                                             "10.0006",
                                             "1000000.000",
                                             " 0.125",
                                             " 3.000",
                                             "99.9999",
                                             " 4.000"};
    EXPECT_EQ(righe(supporto::leggi_file("righe.txt")), attese);
}

// Right after start-up: an empty path, choice 1, degrees and kinds 0, the start-up limits;
// read back, the kinds that were never set become the polynomial of a reset.
TEST_F(Progetto, SalvataggioAllAvvioEDiNuovoLetto) {
    salva(percorso("avvio.txt"));
    std::vector<std::string> attese = {"", "  1", "  0", "  0", "  0", "  0", "  0", "  0"};
    for (int i = 0; i < 8; ++i)
        attese.push_back(" 0.000");
    for (int i = 0; i < 4; ++i) {
        attese.push_back(" 0.000");
        attese.push_back("10.000");
    }
    for (int i = 0; i < 3; ++i)
        attese.push_back("  0");
    EXPECT_EQ(righe(supporto::leggi_file("avvio.txt")), attese);

    lavoro_in_corso();
    const auto viste = carica(percorso("avvio.txt"));
    EXPECT_EQ(viste.size(), 1u) << viste.back().testo;
    EXPECT_EQ(S::interpolazione_xy, S::interpolazione_pol);
    EXPECT_EQ(S::grado_xz, 0);
    EXPECT_EQ(S::numero_punti_xy, 0);
    // An empty path clears the picture's name and loads none: the old one stays shown.
    EXPECT_EQ(S::nome_immagine, "");
    EXPECT_EQ(S::Form1->Image1->Picture().Immagine().pixel(0, 0), QColor(Qt::red).rgb());
}

TEST_F(Progetto, AndataERitornoEsatta) {
    S::nome_immagine = percorso("pompa.bmp");
    S::scelta_curve = S::scelta_q_h_wass;
    S::grado_xy = 14, S::grado_xz = 1, S::grado_xw = 0;
    S::interpolazione_xy = 2, S::interpolazione_xz = 1, S::interpolazione_xw = 2;
    S::pixel_minimo_x = 12, S::pixel_massimo_x = 1013, S::pixel_minimo_y = 700,
    S::pixel_massimo_y = 3;
    S::pixel_minimo_z = 650, S::pixel_massimo_z = 9, S::pixel_minimo_w = 640,
    S::pixel_massimo_w = 8;
    S::valore_minimo_x = -0.33333, S::valore_massimo_x = 123.45678;
    S::valore_minimo_y = 1.0005, S::valore_massimo_y = 2.9996;
    S::valore_minimo_z = -7, S::valore_massimo_z = 1e5;
    S::valore_minimo_w = 0.0001, S::valore_massimo_w = 0.5;
    std::vector<std::pair<double, double>> molti;
    for (int i = 1; i <= 200; ++i)
        molti.push_back({i / 7.0, -i * 1.23456});
    supporto::punti_piano(S::piano_xy, molti);
    supporto::punti_piano(S::piano_xz, {{2.0004, 3.0006}});
    supporto::punti_piano(S::piano_xw, {{5, 6}, {7, 8}});
    const Lavoro scritto = lavoro();
    salva(percorso("giro.txt"));

    lavoro_in_corso();
    S::ascisse_xw[150] = 0;
    S::nome_asse_x = "Q", S::nome_asse_y = "H", S::nome_asse_z = "Z", S::nome_asse_w = "W";
    S::modo_clic = S::modo_limiti;
    EXPECT_EQ(carica(percorso("giro.txt")).size(), 1u);
    // Every real comes back as it was, to the last bit.
    Lavoro atteso = scritto;
    atteso.figura = QColor(Qt::green).rgb();
    atteso.nomi = {"Q", "H", "Wass", "W"}; // the names of the choice read
    EXPECT_EQ(lavoro(), atteso);
    EXPECT_EQ(S::valore_minimo_y, 1.0005);
    EXPECT_EQ(S::ascisse_xy[200], 200 / 7.0);
    EXPECT_EQ(S::ordinate_xz[1], 3.0006);
    // The same job written again gives the same bytes.
    salva(percorso("giro2.txt"));
    EXPECT_EQ(supporto::leggi_file("giro2.txt"), supporto::leggi_file("giro.txt"));
}

// A job in SI units (Q in m³/s up to 0.0125, an efficiency as a fraction) read and saved
// again through the main window gives the same bytes, and so does a file of the older form
// with 3 decimals; the workbook's cells then hold the points whole, as openpyxl reads them.
TEST_F(Progetto, UnitaSILetteESalvateBytePerByte) {
    figura("pompa_si.bmp", Qt::blue);
    const std::string si = std::string(FIXTURES_DIR) + "/kurvex/pompa_si.txt";
    struct Caso {
        const char* nome;
        std::string file;
    };
    const Caso casi[] = {{"SI", si}, {"3 decimali", fixture}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::copy_file(c.file, "letto.txt", fs::copy_options::overwrite_existing);
        lavoro_in_corso();
        ASSERT_EQ(carica(percorso("letto.txt")).size(), 1u);
        ASSERT_EQ(salva(percorso("salvato.txt")).size(), 1u);
        EXPECT_EQ(supporto::leggi_file("salvato.txt"), supporto::leggi_file(c.file));
    }

    fs::copy_file(si, "letto.txt", fs::copy_options::overwrite_existing);
    ASSERT_EQ(carica(percorso("letto.txt")).size(), 1u);
    EXPECT_EQ(S::valore_massimo_x, 0.0125);
    EXPECT_EQ(S::ascisse_xy[1], 0.000625);
    EXPECT_EQ(S::ordinate_xz[1], 0.1875);
    Risposte::azzera();
    Risposte::file(percorso("si.xls"));
    S::Form1->BitBtn14->Click(); // "Esporta Excel"
    const supporto::FoglioLetto f = supporto::leggi_foglio("si.xls");
    const double q_xy[] = {0.000625, 0.0025, 0.005, 0.0075, 0.01, 0.0125};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(f.numero(supporto::a1('A', 16 + k)), q_xy[k]) << k;
    EXPECT_EQ(f.numero("D3"), 0.000625);
    const double q_xz[] = {0.000625, 0.003125, 0.00625, 0.009375};
    const double rend[] = {0.1875, 0.5125, 0.7625, 0.8125};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.numero(supporto::a1('A', 46 + k)), q_xz[k]) << k;
        EXPECT_EQ(f.numero(supporto::a1('B', 46 + k)), rend[k]) << k;
    }
    // The fit through the points, not rounded to 0.001: the quadratic of x-z meets them
    // closely, and its differences are those of its own values.
    for (int k = 0; k < 4; ++k) {
        const int r = 46 + k;
        EXPECT_NEAR(f.numero(supporto::a1('C', r)), rend[k], 0.01) << k;
        EXPECT_NEAR(f.numero(supporto::a1('D', r)), f.numero(supporto::a1('C', r)) - rend[k], 1e-12)
            << k;
    }
}

// A degree above 14, which the parameters dialog stores as typed, comes back from the file
// as it was written; the dialog shows it again, and the plane is still never fitted.
TEST_F(Progetto, GradiOltreQuattordiciTornanoComeScritti) {
    struct Caso {
        std::uint16_t grado;
        const char* riga;
    };
    const Caso casi[] = {{15, " 15"}, {200, "200"}, {65535, "65535"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.grado);
        lavoro_in_corso();
        supporto::punti_piano(S::piano_xz, {{1, 3}, {2, 5}, {3, 8}, {4, 9}});
        S::grado_xz = c.grado;
        salva(percorso("grado.txt"));
        EXPECT_EQ(righe(supporto::leggi_file("grado.txt"))[3], c.riga);

        S::grado_xz = 4;
        const auto viste = carica(percorso("grado.txt"));
        ASSERT_EQ(viste.size(), 1u) << viste.back().testo;
        EXPECT_EQ(S::grado_xz, c.grado);
        EXPECT_EQ(S::numero_punti_xz, 4);
        EXPECT_FALSE(S::interpolazione_definita(S::piano_xz, S::interpolazione_pol));
        EXPECT_FALSE(S::interpola_piano(S::piano_xz, S::interpolazione_pol));
        // The dialog shows the degree read, and "&Uscita" keeps it.
        std::string mostrato;
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            mostrato = Finestra::BtnRightDlg->Edit10->Text();
            Finestra::BtnRightDlg->BitBtn3->Click();
        });
        S::Form1->altrafinestra();
        EXPECT_EQ(mostrato, std::to_string(c.grado));
        EXPECT_EQ(S::grado_xz, c.grado);
    }
}

TEST_F(Progetto, NomeDelFile) {
    struct Caso {
        const char* scelto;
        const char* scritto;
    };
    const Caso casi[] = {{"a.txt", "a.txt"},
                         {"b.TXT", "b.TXT.txt"},
                         {"c", "c.txt"},
                         {"d.txt.bak", "d.txt.bak.txt"},
                         {"e.Txt", "e.Txt.txt"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scelto);
        salva(percorso(c.scelto));
        EXPECT_TRUE(fs::exists(c.scritto));
        if (std::string(c.scelto) != c.scritto) {
            EXPECT_FALSE(fs::exists(c.scelto));
        }
    }
}

TEST_F(Progetto, DialoghiAnnullati) {
    const auto file = [] {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(fs::current_path()))
            n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    };
    lavoro_in_corso();
    const Lavoro prima = lavoro();
    const auto file_prima = file();
    Risposte::azzera();
    S::Form1->BitBtn3->Click(); // no file queued: the dialog is cancelled
    EXPECT_EQ(lavoro(), prima); // not even the reset
    S::Form1->BitBtn5->Click();
    EXPECT_EQ(file(), file_prima);
    ASSERT_EQ(Risposte::mostrate().size(), 2u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Apri);
    EXPECT_EQ(Risposte::mostrate()[1].tipo, TipoFinestra::Salva);
}

// A number line is read from its first 80 characters, blanks around it ignored.
TEST_F(Progetto, RigheLunghe) {
    auto r = righe(supporto::leggi_file(fixture));
    r[18] = "   2.500" + std::string(100, ' ');      // line 19: low limit of y
    r[19] = "  12.5" + std::string(74, ' ') + "xyz"; // line 20: beyond 80 characters
    r[24] = "3" + std::string(79, ' ') + "7";        // line 25: the x-y count
    supporto::scrivi_file("lunghe.txt", unisci(r));
    const auto viste = carica(percorso("lunghe.txt"));
    ASSERT_EQ(viste.size(), 1u) << viste.back().testo;
    EXPECT_EQ(S::valore_minimo_y, 2.5);
    EXPECT_EQ(S::valore_massimo_y, 12.5);
    EXPECT_EQ(S::numero_punti_xy, 3);
    EXPECT_EQ(S::valore_minimo_z, 0);
}

// A curve choice beyond the six is taken as it stands (the parameters dialog selects its
// last item for it).
TEST_F(Progetto, SceltaOltreLeSeiPresaComeSta) {
    std::vector<std::string> r = righe(supporto::leggi_file(fixture));
    r[2 - 1] = "  7";
    supporto::scrivi_file("sette.txt", unisci(r));
    lavoro_in_corso();
    const auto viste = carica(percorso("sette.txt"));
    ASSERT_EQ(viste.size(), 1u) << viste.back().testo;
    EXPECT_EQ(S::scelta_curve, 7);
    EXPECT_EQ(std::vector<int>({S::numero_punti_xy, S::numero_punti_xz, S::numero_punti_xw}),
              std::vector<int>({3, 2, 1}));
    EXPECT_EQ(S::ascisse_xw[150], 99); // beyond what a reset clears
}

// Every damaged form is refused with a message; the job in progress stays as it was.
TEST_F(Progetto, FileDanneggiatiRifiutati) {
    const std::vector<std::string> buone = righe(supporto::leggi_file(fixture));
    struct Caso {
        const char* nome;
        std::function<std::string()> contenuto; // the file's bytes
        std::string motivo;
    };
    const auto con = [&](std::size_t riga, const std::string& testo) {
        return [=] {
            auto r = buone;
            r[riga - 1] = testo;
            return unisci(r);
        };
    };
    const std::vector<Caso> casi = {
        {"scelta in lettere", con(2, "cinque"),
         "alla riga 2 la scelta delle curve \"cinque\" non è un numero intero da 0 a 65535"},
        {"grado in lettere", con(3, "tre"),
         "alla riga 3 il grado del piano x,y \"tre\" non è un numero intero da 0 a 65535"},
        {"interpolazione nan", con(7, "nan"),
         "alla riga 7 l'interpolazione del piano x,z \"nan\" non è un numero intero da 0 a 2"},
        {"pixel vuoto", con(12, ""), "alla riga 12 il pixel massimo di y \"\" non è un numero"},
        {"pixel oltre i reali", con(15, "1e999"),
         "alla riga 15 il pixel minimo di w \"1e999\" non è un numero"},
        {"massimo di Q in lettere", con(18, "abc"),
         "alla riga 18 il valore massimo di x \"abc\" non è un numero"},
        {"limite con la virgola", con(20, "12,5"),
         "alla riga 20 il valore massimo di y \"12,5\" non è un numero"},
        {"minimo di w in lettere", con(23, "zero"),
         "alla riga 23 il valore minimo di w \"zero\" non è un numero"},
        {"punti oltre 200", con(25, "201"),
         "alla riga 25 i punti del piano x,y \"201\" non è un numero intero da 0 a 200"},
        {"punti negativi", con(26, " -1"),
         "alla riga 26 i punti del piano x,z \" -1\" non è un numero intero da 0 a 200"},
        {"punti in lettere", con(25, "venti"),
         "alla riga 25 i punti del piano x,y \"venti\" non è un numero intero da 0 a 200"},
        {"punti con la virgola", con(26, "1,0"),
         "alla riga 26 i punti del piano x,z \"1,0\" non è un numero intero da 0 a 200"},
        {"punti vuoti", con(27, ""),
         "alla riga 27 i punti del piano x,w \"\" non è un numero intero da 0 a 200"},
        {"x in lettere", con(28, "abc"),
         "alla riga 28 la x del punto 1 del piano x,y \"abc\" non è un numero"},
        {"valore nan", con(31, "nan"),
         "alla riga 31 la y del punto 2 del piano x,y \"nan\" non è un numero"},
        {"valore di soli spazi", con(33, "   "),
         "alla riga 33 la y del punto 3 del piano x,y \"   \" non è un numero"},
        {"valore con la virgola", con(35, "12,5"),
         "alla riga 35 la z del punto 1 del piano x,z \"12,5\" non è un numero"},
        {"x oltre i reali", con(38, "1e999"),
         "alla riga 38 la x del punto 1 del piano x,w \"1e999\" non è un numero"},
        {"valore infinito", con(39, "-inf"),
         "alla riga 39 la w del punto 1 del piano x,w \"-inf\" non è un numero"},
        {"valore Infinity", con(37, "Infinity"),
         "alla riga 37 la z del punto 2 del piano x,z \"Infinity\" non è un numero"},
        {"grado oltre 16 bit", con(4, "65536"),
         "alla riga 4 il grado del piano x,z \"65536\" non è un numero intero da 0 a 65535"},
        {"grado negativo", con(3, "-2"),
         "alla riga 3 il grado del piano x,y \"-2\" non è un numero intero da 0 a 65535"},
        {"interpolazione 3", con(8, "  3"),
         "alla riga 8 l'interpolazione del piano x,w \"  3\" non è un numero intero da 0 a 2"},
        {"righe mancanti",
         [&] {
             return unisci({buone.begin(), buone.end() - 2});
         },
         "finisce alla riga 37, i suoi punti ne chiedono 39"},
        {"meno di 27 righe",
         [&] {
             return unisci({buone.begin(), buone.begin() + 10});
         },
         "finisce alla riga 10, un progetto ne ha almeno 27"},
        {"vuoto", [] { return std::string(); }, "finisce alla riga 0, un progetto ne ha almeno 27"},
        {"carattere nullo", con(5, std::string("  4\0", 4)),
         "la riga 5 contiene un carattere nullo"},
        {"oltre 1 MiB", [&] { return unisci(buone) + std::string(1024 * 1024, ' ') + "\r\n"; },
         "supera 1 MiB"},
    };
    lavoro_in_corso();
    const Lavoro prima = lavoro();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::scrivi_file("danneggiato.txt", c.contenuto());
        const auto viste = carica(percorso("danneggiato.txt"));
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].tipo, TipoFinestra::Errore);
        EXPECT_EQ(viste[1].testo, "il file " + percorso("danneggiato.txt") +
                                      " non è un progetto valido: " + c.motivo +
                                      "; il lavoro in corso resta com'era.");
        EXPECT_EQ(lavoro(), prima);
    }
    // The file with those lines mended is sound.
    supporto::scrivi_file("danneggiato.txt", unisci(buone));
    EXPECT_EQ(carica(percorso("danneggiato.txt")).size(), 1u);
}

// "salva file" onto a name that is no regular file, or is read-only: refused at once with
// the writer's text, the target left as it is, the job still unsaved.
TEST_F(Progetto, SalvaSuBersagliCheNonSiSostituisconoRifiutato) {
    lavoro_in_corso();
    S::punti_non_salvati = true;
    bool provati = true;
    for (const supporto::Bersaglio& b : supporto::bersagli()) {
        SCOPED_TRACE(b.cosa);
        std::vector<platform::FinestraMostrata> viste;
        if (!supporto::salva_su_bersaglio(b, percorso("bersaglio.txt"),
                                          [&] { viste = salva(percorso("bersaglio.txt")); })) {
            provati = false;
            continue;
        }
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].tipo, TipoFinestra::Errore);
        EXPECT_EQ(viste[1].testo, supporto::messaggio_atteso(b, percorso("bersaglio.txt")) + ".");
        EXPECT_TRUE(S::punti_non_salvati);
    }
    if (!provati)
        GTEST_SKIP() << supporto::sola_lettura_non_provata;
}

// After a refused file the job is the one before it: saved again, byte for byte.
TEST_F(Progetto, DopoUnRifiutoSiSalvaIlLavoroDiPrima) {
    const std::vector<std::string> buone = righe(supporto::leggi_file(fixture));
    lavoro_in_corso();
    ASSERT_EQ(salva(percorso("prima.txt")).size(), 1u);
    const std::string prima = supporto::leggi_file("prima.txt");
    ASSERT_FALSE(prima.empty());
    const struct {
        std::size_t riga;
        const char* testo;
    } casi[] = {{25, "venti"}, {28, "abc"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        auto r = buone;
        r[c.riga - 1] = c.testo;
        supporto::scrivi_file("rifiutato.txt", unisci(r));
        const auto viste = carica(percorso("rifiutato.txt"));
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].tipo, TipoFinestra::Errore);
        EXPECT_NE(viste[1].testo.find("alla riga " + std::to_string(c.riga) + " "),
                  std::string::npos)
            << viste[1].testo;
        ASSERT_EQ(salva(percorso("dopo.txt")).size(), 1u);
        EXPECT_EQ(supporto::leggi_file("dopo.txt"), prima);
    }
}

TEST_F(Progetto, FileIlleggibiliRifiutati) {
    fs::create_directories("cartella.txt");
    supporto::crea_fifo(percorso("coda.txt"));
    supporto::collega_a_zero(percorso("zero.txt"));
    struct Caso {
        std::string nome;
        std::string testo;
    };
    const Caso casi[] = {
        {percorso("non_esiste.txt"), "non riesco a leggere il progetto " +
                                         percorso("non_esiste.txt") + ": il file non esiste."},
        {percorso("cartella.txt"),
         "non riesco a leggere il progetto " + percorso("cartella.txt") + ": non è un file."},
        {percorso("coda.txt"),
         "non riesco a leggere il progetto " + percorso("coda.txt") + ": non è un file."},
        {percorso("zero.txt"),
         "non riesco a leggere il progetto " + percorso("zero.txt") + ": non è un file."},
    };
    lavoro_in_corso();
    const Lavoro prima = lavoro();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<platform::FinestraMostrata> viste;
        EXPECT_LT(supporto::misura(c.nome, [&] { viste = carica(c.nome); }).byte_letti,
                  supporto::poche_letture);
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].testo, c.testo);
        EXPECT_EQ(lavoro(), prima);
    }
    // A file that never ends (stat gives it size 0) is read up to the project's bound.
    supporto::collega_a_mappa_pagine(percorso("mappa.txt"));
    {
        std::vector<platform::FinestraMostrata> viste;
        const supporto::Misura m = supporto::misura("mappa", [&] { viste = carica(percorso("mappa.txt")); });
        EXPECT_LT(m.byte_letti, 2u * 1024 * 1024);
        ASSERT_EQ(viste.size(), 2u);
        // The one bound of a reading, with the one message of a file that passes it.
        EXPECT_EQ(viste[1].testo, "il file " + percorso("mappa.txt") +
                                      " non è un progetto valido: supera 1 MiB; il lavoro in "
                                      "corso resta com'era.");
        EXPECT_EQ(lavoro(), prima);
    }
    if (geteuid() != 0) { // root reads whatever the permissions say
        supporto::scrivi_file("chiuso.txt", supporto::leggi_file(fixture));
        fs::permissions("chiuso.txt", fs::perms::none);
        const auto viste = carica(percorso("chiuso.txt"));
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].testo, "non riesco a leggere il progetto " + percorso("chiuso.txt") +
                                      ": File access denied.");
        EXPECT_EQ(lavoro(), prima);
        fs::permissions("chiuso.txt", fs::perms::owner_all);
    }
}

// A sound project whose picture cannot be loaded is refused whole with the loader's
// message: the points, the calibration, the limits, the choice and the picture shown stay
// those of the job in progress, and so do the graph buttons.
TEST_F(Progetto, ImmagineCheNonSiCaricaRifiutaIlProgetto) {
    supporto::scrivi_file("rovinata.bmp", "BM questo non è un bitmap");
    struct Caso {
        const char* nome;
        std::string immagine;
        std::string messaggio; // a part of the loader's message
    };
    const Caso casi[] = {
        {"mancante", percorso("manca.bmp"), "\"" + percorso("manca.bmp") + "\" non esiste"},
        {"tipo sconosciuto", percorso("pompa.gif"), "Tipo di immagine non riconosciuto"},
        {"rovinata", percorso("rovinata.bmp"), percorso("rovinata.bmp")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto r = righe(supporto::leggi_file(fixture));
        r[0] = c.immagine;
        supporto::scrivi_file("senza_figura.txt", unisci(r));
        lavoro_in_corso();
        Finestra::aggiorna_bottoni_grafico();
        const Lavoro prima = lavoro();
        ASSERT_FALSE(S::Form1->BitBtn12->Visible());
        const auto viste = carica(percorso("senza_figura.txt"));
        ASSERT_EQ(viste.size(), 2u);
        EXPECT_EQ(viste[1].tipo, TipoFinestra::Errore);
        EXPECT_NE(viste[1].testo.find(c.messaggio), std::string::npos) << viste[1].testo;
        EXPECT_EQ(lavoro(), prima);
        EXPECT_EQ(S::nome_immagine, percorso("prima.bmp"));
        EXPECT_TRUE(S::Form1->BitBtn11->Visible());
        EXPECT_FALSE(S::Form1->BitBtn12->Visible());
    }
}

// A write that fails leaves the file of that name byte for byte: here the file size
// limit stops it half way.
TEST_F(Progetto, ScritturaFallitaLasciaIlFileDiPrima) {
    supporto::punti_piano(S::piano_xy, {{1, 2}});
    salva(percorso("prima.txt"));
    const std::string prima = supporto::leggi_file("prima.txt");
    ASSERT_FALSE(prima.empty());

    std::vector<std::pair<double, double>> molti;
    for (int i = 1; i <= 200; ++i)
        molti.push_back({i * 1.5, i * 2.5});
    for (auto p : {S::piano_xy, S::piano_xz, S::piano_xw})
        supporto::punti_piano(p, molti);
    rlimit vecchio{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
    rlimit stretto = vecchio;
    stretto.rlim_cur = 4096;
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stretto), 0);
    const auto viste = salva(percorso("prima.txt"));
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, segnale);

    ASSERT_EQ(viste.size(), 2u);
    EXPECT_EQ(viste[1].tipo, TipoFinestra::Errore);
    EXPECT_EQ(supporto::leggi_file("prima.txt"), prima);
    for (const auto& e : fs::directory_iterator(fs::current_path()))
        EXPECT_EQ(e.path().filename().string().find("prima.txt."), std::string::npos) << e.path();

    // A folder that does not exist: the error, and no file.
    const auto altrove = salva(percorso("manca/progetto.txt"));
    ASSERT_EQ(altrove.size(), 2u);
    EXPECT_EQ(altrove[1].tipo, TipoFinestra::Errore);
    EXPECT_FALSE(fs::exists("manca"));
}

} // namespace
