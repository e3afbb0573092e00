// The vector devices: HPGL plotter, DXF file and the second line/text format, and the graph
// window's DXF command. DXF files are read back by a small reader of group codes below.
#include "shared/Wgraf1g.h"

#include "platform/files/testo_file.h"
#include "platform/windows/gestori.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g_vettoriali.h"
#include "shared/Wgraf2g.h"
#include "tests/support/canvas_registrato.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace G = Wgraf1g;
using platform::Risposte;
using platform::TipoFinestra;
using Strings = std::vector<std::string>;

// ---- A reader of DXF group codes, as a drawing program reads the file ----

struct Gruppo {
    // The code read from a group code line; valore is the line after it, kept exactly as written
    // with any leading spaces, so tests can check formatting such as the colour's "     1".
    int codice = 0;
    std::string valore;
};

// One entity: tipo is the value of the 0 group that opened it, and gruppi holds the pairs up to
// the next 0 group, in file order.
struct Entita {
    std::string tipo;
    std::vector<Gruppo> gruppi;

    bool ha(int codice) const {
        return std::any_of(gruppi.begin(), gruppi.end(),
                           [&](const Gruppo& g) { return g.codice == codice; });
    }
    // Returns the first group with the code. A missing group fails the test and gives an empty
    // string, so the caller's own comparison also fails instead of reading past the end.
    std::string valore(int codice) const {
        for (const Gruppo& g : gruppi)
            if (g.codice == codice)
                return g.valore;
        ADD_FAILURE() << tipo << " senza il gruppo " << codice;
        return {};
    }
    double numero(int codice) const {
        const std::string v = valore(codice);
        char* fine = nullptr;
        // strtod skips leading spaces, so " 8.0" reads as 8; fine must then point at the
        // terminator, so trailing text or an empty value fails the check below.
        const double d = std::strtod(v.c_str(), &fine);
        EXPECT_TRUE(!v.empty() && *fine == '\0') << "gruppo " << codice << ": \"" << v << "\"";
        return d;
    }
};

struct Disegno {
    std::vector<Entita> entita;
    // Returns copies of the entities of one type, in file order, so the k-th circle can be matched
    // with the k-th plotted point.
    std::vector<Entita> di_tipo(const std::string& t) const {
        std::vector<Entita> r;
        std::copy_if(entita.begin(), entita.end(), std::back_inserter(r),
                     [&](const Entita& e) { return e.tipo == t; });
        return r;
    }
};

// Lines end with CR LF; every line of the file is checked for it.
Strings righe_crlf(const std::string& testo) {
    Strings r;
    std::size_t i = 0;
    // Splits only on CR LF. For "  0\r\nEOF\r\n" the result is {"  0", "EOF"}; a final piece with
    // no CR LF fails and is dropped.
    while (i < testo.size()) {
        const std::size_t fine = testo.find("\r\n", i);
        if (fine == std::string::npos) {
            ADD_FAILURE() << "riga senza CR LF alla fine del file";
            break;
        }
        const std::string riga = testo.substr(i, fine - i);
        // A CR or LF left inside a split line means the file mixes line endings.
        EXPECT_EQ(riga.find_first_of("\r\n"), std::string::npos) << "riga \"" << riga << "\"";
        r.push_back(riga);
        // Skips the two characters of CR LF to reach the next line.
        i = fine + 2;
    }
    return r;
}

// Group code lines are integers right-aligned in three characters; each is followed by its
// value line. One ENTITIES section, then EOF.
Disegno leggi_dxf(const std::string& testo) {
    const Strings righe = righe_crlf(testo);
    std::vector<Gruppo> coppie;
    // With an odd count the last line has no partner; the loop below stops at k + 1 < size and
    // ignores it.
    if (righe.size() % 2 != 0)
        ADD_FAILURE() << "numero di righe dispari: " << righe.size();
    for (std::size_t k = 0; k + 1 < righe.size(); k += 2) {
        const std::string& c = righe[k];
        char* fine = nullptr;
        const long codice = std::strtol(c.c_str(), &fine, 10);
        // strtol accepts leading spaces but stops at a trailing one, so "  0" passes, while "0  ",
        // "A10" or a line that is not exactly three characters long fails, which enforces right
        // alignment.
        if (c.size() != 3 || *fine != '\0' || c.find_first_not_of(' ') == std::string::npos) {
            ADD_FAILURE() << "riga " << k + 1 << ": codice di gruppo \"" << c << "\"";
            // Stops at the first bad code line with an empty drawing, so later checks on the
            // entity count fail as well.
            return {};
        }
        coppie.push_back({static_cast<int>(codice), righe[k + 1]});
    }
    Disegno d;
    std::size_t k = 0;
    // Consumes one pair only when both code and value match; on a mismatch k stays where it is and
    // the test fails.
    auto attesa = [&](int codice, const std::string& valore) {
        if (k >= coppie.size() || coppie[k].codice != codice || coppie[k].valore != valore) {
            ADD_FAILURE() << "atteso " << codice << " " << valore << " al gruppo " << k;
            return false;
        }
        ++k;
        return true;
    };
    // The file must open with exactly SECTION and ENTITIES; there is no header section.
    if (!attesa(0, "SECTION") || !attesa(2, "ENTITIES"))
        return d;
    // Each 0 group other than ENDSEC opens a new entity, which takes every following non-zero
    // group.
    while (k < coppie.size() && coppie[k].codice == 0 && coppie[k].valore != "ENDSEC") {
        Entita e;
        e.tipo = coppie[k++].valore;
        while (k < coppie.size() && coppie[k].codice != 0)
            e.gruppi.push_back(coppie[k++]);
        d.entita.push_back(e);
    }
    // The check for trailing groups runs only when ENDSEC and EOF were both matched, because &&
    // short-circuits.
    if (attesa(0, "ENDSEC") && attesa(0, "EOF") && k != coppie.size())
        ADD_FAILURE() << "gruppi dopo EOF";
    return d;
}

// ---- Set-up ----

std::string fixture(const std::string& nome) {
    // Expected output files come from the vettoriali folder under the FIXTURES_DIR directory given
    // at build time.
    return supporto::leggi_file(std::string(FIXTURES_DIR) + "/vettoriali/" + nome);
}

class Vettoriali : public ::testing::Test {
protected:
    // The plotting state lives in globals that persist from test to test, so each one is reset
    // here before a test draws.
    void SetUp() override {
        Risposte::prova(true);
        Risposte::azzera();
        G::inizializza_wgraf1g();
        G::margine_y_schermo = 0;
        G::canvas_schermo = nullptr;
        WGEN::errore_file = 0;
        WGEN::altezza_testo_dxf = 0;
        WGEN::file_grafico.reset();
        // The folder is emptied and made again so that presenti() lists only the files this test
        // wrote.
        fs::remove_all(cartella);
        fs::create_directory(cartella);
    }
    void TearDown() override {
        // Puts the device back to the screen and drops any open plot file and the plotter port
        // callback, so a failing test cannot pass them on.
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        WGEN::file_grafico.reset();
        G::porta_plotter = nullptr;
        Risposte::azzera();
    }
    // Starts a plot on the device with the plot file named nome in the test's folder.
    void inizio(std::uint8_t dispositivo, const std::string& nome) {
        // Device and file name must be set first: inizio_grafico reads both when it opens the
        // plot.
        WGEN::dispositivo = dispositivo;
        G::impostazioni_plotter.nome_file_grafico = cartella + "/" + nome;
        G::inizio_grafico();
    }
    std::string letto(const std::string& nome) {
        return supporto::leggi_file(cartella + "/" + nome);
    }
    // The files in the test's folder.
    Strings presenti() const {
        // Sorted, because directory iteration order is unspecified.
        Strings r;
        for (const auto& e : fs::directory_iterator(cartella))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
    // Size and character cell of the device.
    static std::vector<double> dispositivo() {
        // Collected into one vector so a device's geometry is compared in a single assertion.
        return {static_cast<double>(G::larghezza_dispositivo),
                static_cast<double>(G::altezza_dispositivo), G::larghezza_carattere,
                G::altezza_carattere};
    }
    // Counts the dialogs of one kind recorded since Risposte was last cleared.
    static int messaggi(TipoFinestra tipo) {
        const auto& m = Risposte::mostrate();
        return static_cast<int>(
            std::count_if(m.begin(), m.end(),
                          [&](const platform::FinestraMostrata& f) { return f.tipo == tipo; }));
    }

    // A relative path, resolved against the working directory of the test run.
    const std::string cartella = "vettoriali";
};

// ---- DXF ----

TEST_F(Vettoriali, DxfLineOfTheExampleReadBack) {
    inizio(WGEN::dispositivo_dxf, "linea.dxf");
    // The DXF device reports a 500 x 300 drawing with an 8 x 8 character cell.
    EXPECT_EQ(dispositivo(), (std::vector<double>{500, 300, 8, 8}));
    EXPECT_EQ(G::margine_x, 0.0);
    EXPECT_EQ(G::margine_y, 0.0);
    G::imposta_penna(G::penna_rossa);
    G::linea(12.5, 30, 100, 30);
    G::fine_grafico();
    // After the plot the margins are 20 % of the drawing: 0.2 × 500 = 100 and 0.2 × 300 = 60.
    EXPECT_EQ(G::margine_x, 100.0);
    EXPECT_EQ(G::margine_y, 60.0);
    // fine_grafico closes the file and releases the handle.
    EXPECT_EQ(WGEN::file_grafico, nullptr);
    EXPECT_EQ(presenti(), Strings{"linea.dxf"});

    const std::string testo = letto("linea.dxf");
    const Disegno d = leggi_dxf(testo);
    ASSERT_EQ(d.entita.size(), 1u);
    const Entita& e = d.entita[0];
    EXPECT_EQ(e.tipo, "LINE");
    EXPECT_EQ(e.valore(8), "0");
    // The colour is right-aligned in six characters; the red pen maps to colour 1.
    EXPECT_EQ(e.valore(62), "     1");
    // Group 5 holds the entity number, 1 for the first entity written in this test.
    EXPECT_EQ(e.valore(5), "1");
    const Strings valori = {e.valore(10), e.valore(20), e.valore(30),
                            e.valore(11), e.valore(21), e.valore(31)};
    // x and y are written with two decimals and z as the fixed "0.0".
    EXPECT_EQ(valori, (Strings{"12.50", "30.00", "0.0", "100.00", "30.00", "0.0"}));
    // Group order as written.
    std::vector<int> codici;
    for (const Gruppo& g : e.gruppi)
        codici.push_back(g.codice);
    EXPECT_EQ(codici, (std::vector<int>{8, 62, 5, 10, 20, 30, 11, 21, 31}));
}

TEST_F(Vettoriali, DxfPlotThatDrawsNothingHasEightLines) {
    inizio(WGEN::dispositivo_dxf, "vuoto.dxf");
    G::fine_grafico();
    // A plot that draws nothing still writes the section frame: four pairs, eight lines.
    EXPECT_EQ(letto("vuoto.dxf"), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n"
                                  "ENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_TRUE(leggi_dxf(letto("vuoto.dxf")).entita.empty());
}

TEST_F(Vettoriali, PenColoursOfBothFormats) {
    struct Caso {
        std::uint16_t penna;
        int dxf, vettoriale;
    };
    // Pens outside the DXF map, here 1, 0, 7 and 9, come out as colour 7, while the second format
    // passes them through unchanged.
    const Caso casi[] = {{2, 3, 1},  {3, 5, 3}, {4, 1, 2}, {11, 4, 5}, {14, 2, 4},
                         {15, 7, 6}, {1, 7, 1}, {0, 7, 0}, {7, 7, 7},  {9, 7, 9}};
    inizio(WGEN::dispositivo_dxf, "colori.dxf");
    for (const Caso& c : casi) {
        G::imposta_penna(c.penna);
        G::linea(0, 0, 10, 10);
        EXPECT_EQ(G::colore_vettoriale(c.penna), c.vettoriale) << c.penna;
    }
    G::fine_grafico();
    const Disegno d = leggi_dxf(letto("colori.dxf"));
    // One line per case, in order, so entity k carries the colour of case k.
    ASSERT_EQ(d.entita.size(), std::size(casi));
    for (std::size_t k = 0; k < d.entita.size(); ++k)
        EXPECT_EQ(d.entita[k].valore(62), "     " + std::to_string(casi[k].dxf)) << casi[k].penna;
}

TEST_F(Vettoriali, DxfTextsAndCircles) {
    inizio(WGEN::dispositivo_dxf, "testi.dxf");
    G::imposta_penna(G::penna_verde);
    // The value is written as a space and then the text: the leading # is dropped, and the
    // 140-character string is cut to 129 characters.
    G::scrivi_testo("#Q", 37.5, 280);
    G::scrivi_testo(std::string(140, 'x'), 0, 0);
    // World units: the circle's radius on the x scale, a point's number at its point.
    G::finestra_grafico.origine_x = 50;
    G::finestra_grafico.origine_y = 20;
    G::imposta_finestra(0, 45, 0, 28); // scales 10 and 10
    G::coordinate_mondo = 1;
    G::cerchio(4, 3, 1.25);
    // Symbol number 17 comes out as the text " 7" at the same point, which is checked below.
    G::simbolo(17, 4, 3);
    EXPECT_EQ(G::ultimo_x, 90.0);
    EXPECT_EQ(G::ultimo_y, 50.0);
    G::fine_grafico();
    // The DXF text height is set to the device's 8-unit character height.
    EXPECT_EQ(WGEN::altezza_testo_dxf, 8.0);

    const Disegno d = leggi_dxf(letto("testi.dxf"));
    ASSERT_EQ(d.entita.size(), 4u);
    const Entita& q = d.entita[0];
    EXPECT_EQ(q.tipo, "TEXT");
    EXPECT_EQ(q.valore(1), " Q");
    EXPECT_EQ(q.valore(40), " 8.0");
    // No group 50, so the text carries no rotation.
    EXPECT_FALSE(q.ha(50));
    EXPECT_EQ(q.valore(10), "37.50");
    EXPECT_EQ(q.valore(20), "280.00");
    EXPECT_EQ(q.valore(62), "     3");
    EXPECT_EQ(d.entita[1].valore(1), " " + std::string(129, 'x'));
    const Entita& c = d.entita[2];
    EXPECT_EQ(c.tipo, "CIRCLE");
    EXPECT_EQ(c.numero(10), 90.0);
    EXPECT_EQ(c.numero(20), 50.0);
    EXPECT_EQ(c.valore(40), "12.50");
    const Entita& n = d.entita[3];
    EXPECT_EQ(n.valore(1), " 7");
    EXPECT_EQ(n.numero(10), 90.0);
    EXPECT_EQ(n.numero(20), 50.0);
    Strings numeri;
    for (const Entita& e : d.entita)
        numeri.push_back(e.valore(5));
    // Numbers run 1 to 4 in writing order across texts and circles alike.
    EXPECT_EQ(numeri, (Strings{"1", "2", "3", "4"}));
}

// The counter is not reset between plots: primo.dxf takes 1 and 2, the second-format plot takes 3,
// and terzo.dxf gets 4.
TEST_F(Vettoriali, EntityNumbersGoOnAcrossPlotsAndDevices) {
    inizio(WGEN::dispositivo_dxf, "primo.dxf");
    G::linea(0, 0, 1, 1);
    G::linea(1, 1, 2, 2);
    G::fine_grafico();
    // A name without an extension gets ".vet" on this device, as presenti() shows below.
    inizio(WGEN::dispositivo_vettoriale, "secondo");
    G::linea(0, 0, 1, 1);
    G::fine_grafico();
    inizio(WGEN::dispositivo_dxf, "terzo.dxf");
    G::linea(0, 0, 1, 1);
    G::fine_grafico();
    EXPECT_EQ(leggi_dxf(letto("primo.dxf")).entita[1].valore(5), "2");
    const Disegno terzo = leggi_dxf(letto("terzo.dxf"));
    ASSERT_EQ(terzo.entita.size(), 1u);
    EXPECT_EQ(terzo.entita[0].valore(5), "4");
    EXPECT_EQ(G::numero_entita, 4);
    EXPECT_EQ(presenti(), (Strings{"primo.dxf", "secondo.vet", "terzo.dxf"}));
}

TEST_F(Vettoriali, DxfThatCannotBeCreatedStopsTheDrawingQuietly) {
    supporto::scrivi_file(cartella + "/un_file", "x");
    // A missing folder, a path through an ordinary file, and an empty name all fail to open the
    // file.
    for (const std::string nome : {"nessuna_cartella/a.dxf", "un_file/a.dxf", ""}) {
        SCOPED_TRACE(nome);
        // Cleared on each pass so that the single message box is counted for this name alone.
        Risposte::azzera();
        WGEN::errore_file = 0;
        const std::uint16_t numero = G::numero_entita;
        inizio(WGEN::dispositivo_dxf, nome);
        EXPECT_EQ(WGEN::errore_file, 1);
        // The whole drawing goes on without writing and without a second box.
        G::imposta_penna(G::penna_rossa);
        G::linea(0, 0, 10, 10);
        G::cerchio(5, 5, 2);
        G::scrivi_testo("Q", 1, 1);
        G::fine_grafico();
        // Nothing was written, so no entity number was used up.
        EXPECT_EQ(G::numero_entita, numero);
        ASSERT_EQ(Risposte::mostrate().size(), 1u);
        EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Messaggio);
        EXPECT_EQ(Risposte::mostrate()[0].testo, "ERRORE DI I/O su disco!");
        EXPECT_EQ(presenti(), Strings{"un_file"});
    }
    // The next plot that opens clears the flag.
    inizio(WGEN::dispositivo_dxf, "buono.dxf");
    EXPECT_EQ(WGEN::errore_file, 0);
    G::linea(0, 0, 10, 10);
    G::fine_grafico();
    EXPECT_EQ(leggi_dxf(letto("buono.dxf")).entita.size(), 1u);
}

// ---- HPGL ----

TEST_F(Vettoriali, PlotterFileOfASmallChart) {
    G::impostazioni_plotter.modo_plotter = G::plotter_su_file;
    WGEN::carta_hpgl = G::carta_a4;
    inizio(WGEN::dispositivo_plotter, "piccolo");
    // A4 sheet: 10000 x 7200 plotter units with a 115 x 162 character cell; the file name
    // "piccolo" gets ".plo".
    EXPECT_EQ(dispositivo(), (std::vector<double>{10000, 7200, 115, 162}));
    G::imposta_penna(0); // the pen last sent at start: nothing
    G::imposta_penna(G::penna_rossa);
    G::sposta(100.7, 50.2);
    G::traccia(200, 100);
    G::scrivi_testo("#Q", 200, 100);
    G::imposta_penna(6);
    // A second pen command with the same index sends nothing.
    G::imposta_penna(6);
    G::sposta(-700.9, -600);
    // World units: the same sheet offset; the radius without it.
    G::finestra_grafico.origine_x = 200;
    G::finestra_grafico.origine_y = 100;
    // With scales 10 and 100 the window spans 9800 x 7100 units; the circle's radius is 2.14 × 10
    // = 21.4, with no sheet offset added.
    G::imposta_finestra(0, 980, 0, 71); // scales 10 and 100
    G::coordinate_mondo = 1;
    G::sposta(0, 0);
    G::traccia(98, 7.5);
    G::cerchio(98, 7.5, 2.14);
    G::simbolo(17, 0, 0);
    G::imposta_penna(G::penna_oliva);
    G::fine_grafico();
    EXPECT_EQ(WGEN::file_grafico, nullptr);
    // The whole file is compared byte for byte with the stored fixture.
    EXPECT_EQ(letto("piccolo.plo"), fixture("piccolo_a4.plo"));
}

// The pen command of each index: the table's indexes take their entry, pen 1 when the
// entry is 0; the other indexes are the pen itself. An index equal to the last one sent
// sends nothing.
TEST_F(Vettoriali, PlotterPens) {
    Strings inviati;
    // Commands go to the callback instead of a port, one string per command.
    G::porta_plotter = [&](const std::string& c) { inviati.push_back(c); };
    G::impostazioni_plotter.modo_plotter = 2; // no speed command
    inizio(WGEN::dispositivo_plotter, "penne");
    struct Caso {
        std::uint16_t indice;
        const char* comando; // "" when nothing is sent
    };
    // The eight table indexes 15, 2, 3, 4, 5, 12, 7 and 14 all map to SP 1 while the table is
    // empty. Repeats are judged by index, not by command, so 2 after 15 still sends SP 1.
    const Caso tabella_vuota[] = {
        {0, ""},      {15, "SP 1;"}, {2, "SP 1;"}, {3, "SP 1;"},  {4, "SP 1;"},
        {5, "SP 1;"}, {12, "SP 1;"}, {7, "SP 1;"}, {14, "SP 1;"}, {14, ""},
        {6, "SP 6;"}, {6, ""},       {1, "SP 1;"}, {9, "SP 9;"},
    };
    for (const Caso& c : tabella_vuota) {
        inviati.clear();
        G::imposta_penna(c.indice);
        EXPECT_EQ(inviati, *c.comando ? Strings{c.comando} : Strings{}) << c.indice;
    }
    // A table whose pens are set keeps them.
    G::penne_plotter = {8, 2, 3, 4, 5, 6, 7, 9};
    const Caso tabella_piena[] = {
        {15, "SP 8;"}, {2, "SP 2;"}, {12, "SP 6;"}, {14, "SP 9;"}, {11, "SP 11;"}};
    for (const Caso& c : tabella_piena) {
        inviati.clear();
        G::imposta_penna(c.indice);
        EXPECT_EQ(inviati, Strings{c.comando}) << c.indice;
    }
    G::fine_grafico();
}

TEST_F(Vettoriali, PlotterPortSpeedEndAndSheets) {
    Strings inviati;
    G::porta_plotter = [&](const std::string& c) { inviati.push_back(c); };
    struct Caso {
        std::uint8_t modo, carta;
        Strings attesi;
    };
    // Modes 0 and 1 send the speed command first, mode 1 also sends "in" at the end, and the sheet
    // changes the first pen-up position.
    const Caso casi[] = {
        {0, G::carta_a4, {"VS 10", "pa", "PU 703,571;"}},
        {1, G::carta_a3, {"VS 10", "pa", "PU 270,652;", "in"}},
        {2, G::carta_a4, {"pa", "PU 703,571;"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modo);
        inviati.clear();
        G::impostazioni_plotter.modo_plotter = c.modo;
        WGEN::carta_hpgl = c.carta;
        inizio(WGEN::dispositivo_plotter, "porta");
        G::sposta(100.7, 50.2);
        G::fine_grafico();
        EXPECT_EQ(inviati, c.attesi);
        EXPECT_EQ(dispositivo(), c.carta == G::carta_a3
                                     ? (std::vector<double>{15552, 9648, 175, 228})
                                     : (std::vector<double>{10000, 7200, 115, 162}));
    }
    // Everything went to the port, so no file was created.
    EXPECT_TRUE(presenti().empty());
    // SetUp does not reset the sheet, so A4 is restored for the tests that follow.
    WGEN::carta_hpgl = G::carta_a4;
}

TEST_F(Vettoriali, PlotFileThatCannotBeCreatedIsAnIoError) {
    G::impostazioni_plotter.modo_plotter = G::plotter_su_file;
    WGEN::dispositivo = WGEN::dispositivo_plotter;
    G::impostazioni_plotter.nome_file_grafico = cartella + "/nessuna_cartella/p";
    // A plotter file that cannot be opened throws, while the DXF device instead shows a box.
    EXPECT_THROW(G::inizio_grafico(), platform::ErroreIO);
    EXPECT_EQ(WGEN::file_grafico, nullptr);
    G::linea(0, 0, 1, 1); // nothing open: nothing written
    G::fine_grafico();
    EXPECT_TRUE(presenti().empty());
}

// ---- Second format ----

TEST_F(Vettoriali, SecondFormatRecordsOfASmallChart) {
    // After a screen plot of 1014 x 688 the margins are 20 % of it; the second format
    // starts again from 0, as the DXF device does.
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    WGEN::larghezza_grafico = 1024;
    WGEN::altezza_grafico = 768;
    G::inizio_grafico();
    G::fine_grafico();
    // 0.2 × 1014 = 202.8 and 0.2 × 688 = 137.6.
    EXPECT_DOUBLE_EQ(G::margine_x, 202.8);
    EXPECT_DOUBLE_EQ(G::margine_y, 137.6);

    inizio(WGEN::dispositivo_vettoriale, "piccolo");
    // The second format uses a 9 x 9 drawing with a character cell of 9/50.
    EXPECT_EQ(dispositivo(), (std::vector<double>{9, 9, 9 / 50.0, 9 / 50.0}));
    EXPECT_EQ(G::margine_x, 0.0);
    EXPECT_EQ(G::margine_y, 0.0);
    G::imposta_penna(G::penna_rossa);
    G::linea(0.5, 1.25, 8, 1.25);
    const std::uint16_t prima_del_cerchio = G::numero_entita;
    G::cerchio(4, 4, 1);
    // A circle writes no record in this format, so the counter does not move.
    EXPECT_EQ(G::numero_entita, prima_del_cerchio);
    G::traccia(4.5, 6);
    G::imposta_penna(G::penna_oliva);
    G::scrivi_testo("#ASSE", 1, 8.5);
    // After the text the current pen is blue, not the olive pen set just before it.
    EXPECT_EQ(G::penna_corrente, G::penna_blu);
    G::traccia(12.25, 0);
    G::imposta_penna(G::penna_grigia);
    G::scrivi_testo("Q", 2, 3);
    G::linea(0, 0, -1.5, 2);
    G::fine_grafico();
    // Six records: two lines, two traccia segments and two texts.
    EXPECT_EQ(G::numero_entita, 6);
    EXPECT_EQ(letto("piccolo.vet"), fixture("piccolo.vet"));
}

// ---- The graph window's DXF command ----

double parabola(double x) {
    return 0.5 * x * x;
}

// Globals, because the drawing procedure takes no arguments and the tests read the same points
// back.
Tvettore_dati punti_x, punti_y;

// Points alternate 3 above and below the parabola: x = 1 gives 0.5 − 3 = −2.5 and x = 2 gives 2 +
// 3 = 5. The curve is drawn from x = 2 to 9.5 on axes 0..10 by 0..50.
void disegno_prova() {
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::righe_extra = 0;
    for (int i = 1; i <= 10; ++i) {
        punti_x[i] = i;
        punti_y[i] = parabola(i) + (i % 2 == 0 ? 3 : -3);
    }
    Wgraf2g::prepara_grafico("PORTATA", "ALTEZZA", G::penna_blu, 0, 0, 10, 50);
    Wgraf2g::traccia_punti(10, punti_x, punti_y, false, true, G::simbolo_cerchio, G::penna_blu);
    Wgraf2g::traccia_funzione(parabola, G::penna_verde, 2, 9.5);
}

class ComandoDxf : public Vettoriali {
protected:
    void SetUp() override {
        // The application object is made before the base set-up and before the graph window
        // exists.
        finestre::applicazione();
        Vettoriali::SetUp();
        platform::ImpostaSchermo(1024, 768);
        Wgraf2g::inizializza_wgraf2g();
        WGEN::dispositivo = WGEN::dispositivo_schermo;
        Grafgen::procedura_disegno = disegno_prova;
        Grafgen::crea_form8();
    }
    void TearDown() override {
        // Pending events are handled before the window is freed.
        finestre::aspetta_eventi();
        Grafgen::libera_form8();
        Grafgen::procedura_disegno = nullptr;
        platform::ImpostaSchermo(0, 0);
        Vettoriali::TearDown();
    }
    // Shows the graph window and runs f while it is shown.
    void mostrata(const std::function<void()>& f) {
        // visualizza runs a modal loop; the callback runs inside it, and eseguita shows that it
        // did run.
        bool eseguita = false;
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            f();
            eseguita = true;
        });
        Grafgen::Form8->visualizza();
        EXPECT_TRUE(eseguita);
    }
    static int blu(const QImage& im) {
        int n = 0;
        // Counts pure blue pixels in at most the first 700 rows.
        for (int y = 0; y < std::min(im.height(), 700); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += im.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    }
};

TEST_F(ComandoDxf, ChartIntoTheChosenFile) {
    // Two file answers are queued, one for each faidxf call, in order.
    Risposte::file(fs::absolute(cartella + "/grafico").string());
    Risposte::file(fs::absolute(cartella + "/secondo.DXF").string());
    mostrata([&] {
        Grafgen::Form8->faidxf();
        EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_dxf);
        Grafgen::Form8->faidxf();
    });
    const auto& m = Risposte::mostrate();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].tipo, TipoFinestra::Salva);
    EXPECT_EQ(m[0].titolo, "salva come dxf");
    EXPECT_EQ(m[0].filtro, "*.dxf");
    // ".dxf" is added, never doubled.
    EXPECT_EQ(presenti(), (Strings{"grafico.dxf", "secondo.DXF"}));
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_dxf);

    const Disegno d = leggi_dxf(letto("grafico.dxf"));
    const auto linee = d.di_tipo("LINE");
    const auto testi = d.di_tipo("TEXT");
    const auto cerchi = d.di_tipo("CIRCLE");
    // Every entity is a line, a text or a circle.
    EXPECT_EQ(linee.size() + testi.size() + cerchi.size(), d.entita.size());
    EXPECT_EQ(cerchi.size(), 10u);
    EXPECT_GT(linee.size(), 150u); // axes, ticks and the sampled curve
    // Numbered on from 1, one by one.
    for (std::size_t k = 0; k < d.entita.size(); ++k) {
        EXPECT_EQ(d.entita[k].valore(5), std::to_string(k + 1));
        EXPECT_EQ(d.entita[k].valore(8), "0");
    }
    // Everything on the 500 x 300 drawing; the curve green, the rest blue (colour 7).
    int verdi = 0;
    for (const Entita& e : linee) {
        for (int c : {10, 11})
            EXPECT_TRUE(e.numero(c) >= 0 && e.numero(c) <= 500) << e.numero(c);
        for (int c : {20, 21})
            EXPECT_TRUE(e.numero(c) >= 0 && e.numero(c) <= 300) << e.numero(c);
        const std::string colore = e.valore(62);
        EXPECT_TRUE(colore == "     7" || colore == "     3") << colore;
        verdi += colore == "     3";
    }
    EXPECT_GT(verdi, 100);
    // The circles at the points, radius on the x scale.
    const G::Tfinestra_grafico& f = G::finestra_grafico;
    for (std::size_t k = 0; k < cerchi.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        // Two written decimals leave an error of at most 0.005, hence the 0.006 tolerance.
        EXPECT_NEAR(cerchi[k].numero(10), (punti_x[i] - f.xmin) * f.scala_x + f.origine_x, 0.006);
        EXPECT_NEAR(cerchi[k].numero(20), (punti_y[i] - f.ymin) * f.scala_y + f.origine_y, 0.006);
        // The radius is 1/125 of the x range on the x scale.
        EXPECT_NEAR(cerchi[k].numero(40), (f.xmax - f.xmin) / 125 * f.scala_x, 0.006);
    }
    // Texts: the axis names, and the y labels level with their ticks (no vertical offset).
    Strings scritti;
    for (const Entita& t : testi)
        scritti.push_back(t.valore(1));
    EXPECT_NE(std::find(scritti.begin(), scritti.end(), " PORTATA"), scritti.end());
    EXPECT_NE(std::find(scritti.begin(), scritti.end(), " ALTEZZA"), scritti.end());
    int etichette_y = 0;
    for (const Entita& t : testi) {
        EXPECT_EQ(t.valore(40), " 8.0");
        // y labels are the texts left of the axis and not below its origin, excluding the axis
        // name.
        if (t.numero(10) >= f.origine_x || t.numero(20) < f.origine_y - 0.006 ||
            t.valore(1) == " ALTEZZA")
            continue;
        ++etichette_y;
        // A tick is a horizontal line whose two y values equal the label's y string, starting at
        // the axis.
        const bool tacca = std::any_of(linee.begin(), linee.end(), [&](const Entita& l) {
            return l.valore(20) == t.valore(20) && l.valore(21) == t.valore(20) &&
                   std::abs(l.numero(10) - f.origine_x) < 0.006;
        });
        EXPECT_TRUE(tacca) << t.valore(1) << " a y " << t.valore(20);
    }
    EXPECT_GE(etichette_y, 3);
    // The second file is the same chart, numbered on.
    const Disegno d2 = leggi_dxf(letto("secondo.DXF"));
    ASSERT_EQ(d2.entita.size(), d.entita.size());
    // The second file's numbers carry on from the first file's count.
    EXPECT_EQ(d2.entita[0].valore(5), std::to_string(d.entita.size() + 1));
}

TEST_F(ComandoDxf, CancelledDialogChangesNothing) {
    // With no file answer queued the save dialog returns nothing and no file is made.
    mostrata([&] { Grafgen::Form8->faidxf(); });
    EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_schermo);
    EXPECT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_TRUE(presenti().empty());
}

TEST_F(ComandoDxf, FileThatCannotBeCreatedShowsOneMessageAndLaterChartsDraw) {
    supporto::scrivi_file(cartella + "/un_file", "x");
    for (const std::string nome : {"nessuna_cartella/grafico", "un_file/grafico"}) {
        SCOPED_TRACE(nome);
        Risposte::azzera();
        // While the box is open the window loses the activation and gets it back: it
        // redraws.
        int ridisegni = 0;
        // Each message box triggers the window's activation handler, at most three times; only one
        // box may appear.
        Risposte::osserva([&](const platform::FinestraMostrata& f) {
            if (f.tipo == TipoFinestra::Messaggio && ++ridisegni <= 3)
                platform::esegui_gestore(Grafgen::Form8->OnActivate);
        });
        Risposte::file(fs::absolute(cartella + "/" + nome).string());
        QImage prima, dopo;
        mostrata([&] {
            prima = finestre::immagine(*Grafgen::Form8);
            Grafgen::Form8->faidxf();
            // The window draws on the screen again.
            EXPECT_EQ(WGEN::dispositivo, WGEN::dispositivo_schermo);
            platform::esegui_gestore(Grafgen::Form8->OnActivate);
            dopo = finestre::immagine(*Grafgen::Form8);
        });
        EXPECT_EQ(WGEN::errore_file, 1);
        EXPECT_EQ(ridisegni, 1);
        EXPECT_EQ(messaggi(TipoFinestra::Messaggio), 1);
        EXPECT_EQ(messaggi(TipoFinestra::Errore), 0);
        EXPECT_EQ(Risposte::mostrate().back().testo, "ERRORE DI I/O su disco!");
        EXPECT_EQ(WGEN::file_grafico, nullptr);
        EXPECT_EQ(presenti(), Strings{"un_file"});
        // Over 2000 blue pixels shows that the chart was really drawn before the failed export.
        EXPECT_GT(blu(prima), 2000);
        // The redraw after the failure matches the earlier picture exactly.
        EXPECT_EQ(dopo, prima);
    }
    // A later chart, on the screen and into a DXF file, draws normally.
    Risposte::azzera();
    Risposte::file(fs::absolute(cartella + "/buono").string());
    mostrata([&] {
        EXPECT_GT(blu(finestre::immagine(*Grafgen::Form8)), 2000);
        Grafgen::Form8->faidxf();
    });
    EXPECT_EQ(WGEN::errore_file, 0);
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio), 0);
    EXPECT_GT(leggi_dxf(letto("buono.dxf")).entita.size(), 150u);
}

TEST_F(ComandoDxf, LongNameIsKeptWhole) {
    // A folder path of well over 130 characters.
    std::string lunga = fs::absolute(cartella).string();
    // Folder names are appended until the path reaches at least 200 characters.
    while (lunga.size() < 200)
        lunga += "/cartella_dal_nome_lungo";
    fs::create_directories(lunga);
    Risposte::file(lunga + "/grafico");
    mostrata([&] { Grafgen::Form8->faidxf(); });
    EXPECT_EQ(messaggi(TipoFinestra::Messaggio), 0);
    // The chosen name is stored in full, with ".dxf" appended.
    EXPECT_EQ(G::impostazioni_plotter.nome_file_grafico, lunga + "/grafico.dxf");
    EXPECT_GT(leggi_dxf(supporto::leggi_file(lunga + "/grafico.dxf")).entita.size(), 150u);
}

} // namespace
