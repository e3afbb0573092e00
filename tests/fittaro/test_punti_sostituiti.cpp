// A new point set takes the place of the one before it, as a user meets it: a point file
// read in the entry window after a workbook, and a data set saved after a larger one and
// read back. Each case is read back from the report, the grid and the saved file.
#include "fittaro/REGR_pas.h"

#include "fittaro/immissione_dati.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/spin_edit.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/python_sistema.h"
#include "tests/support/regressione.h"
#include "tests/support/scatole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace REGR_pas;
using Righe = std::vector<std::string>;
using supporto::scatole;
namespace fs = std::filesystem;

namespace {

// A workbook of n points under a header row, columns A, B, C: x, 2x + 1 + (x mod 3)², x / 4
// (the entry window's start row 2 takes the points; x and y not on one line, so that a
// surface fits them).
std::string cartella_excel(const std::string& nome, int n)
{
    const std::string p = fs::absolute(nome).string();
    const auto r = supporto::esegui_python("import sys, openpyxl\n"
                                           "wb = openpyxl.Workbook()\n"
                                           "ws = wb.active\n"
                                           "ws.append(['x', 'y', 'z'])\n"
                                           "for i in range(1, int(sys.argv[2]) + 1):\n"
                                           "    ws.append([i, 2 * i + 1 + (i % 3) ** 2, i / 4])\n"
                                           "wb.save(sys.argv[1])\n",
                                           {p, std::to_string(n)});
    EXPECT_EQ(r.codice, 0) << r.errori;
    return p;
}

Righe righe_file(const std::string& nome)
{
    Righe r;
    std::istringstream s(supporto::leggi_file(nome));
    for (std::string l; std::getline(s, l);)
        r.push_back(l);
    return r;
}

class PuntiSostituiti : public supporto::ProvaFinestraPrincipale {
protected:
    // "&Immissione dati", then "lettura punti da file ..." once for each file, "&USCITA".
    void leggi_e_esci(const Righe& file) {
        leggi_nell_immissione(file,
                              [](QWidget&) { immissione_dati::griglia_input->BitBtn1->Click(); });
    }

    // "&Calcola" with its windows closed: the report's lines.
    Righe calcola()
    {
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        EXPECT_FALSE(chiudi.viste().empty());
        return chiudi.viste().empty() ? Righe{} : chiudi.viste().front().righe;
    }
};

bool contiene(const Righe& righe, const std::string& testo)
{
    for (const auto& r : righe)
        if (r.find(testo) != std::string::npos)
            return true;
    return false;
}

// A 16-point workbook, then a 10-line CSV: the calculation has the file's 10 points, and
// grid rows 11 to 16 are empty.
TEST_F(PuntiSostituiti, UnCsvDopoUnaCartellaExcel)
{
    std::string csv;
    for (int i = 1; i <= 10; ++i)
        csv += std::to_string(i) + ";" + std::to_string(i * i) + ",5\r\n";
    supporto::scrivi_file("dieci.csv", csv);
    leggi_e_esci({cartella_excel("sedici.xlsx", 16), fs::absolute("dieci.csv").string()});
    EXPECT_EQ(scatole(), Righe{});
    for (int r = 11; r <= 16; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(supporto::cella(c, r), "") << c << "," << r;

    f->RadioGroup1->ItemIndex(tipo_polinomio - 1);
    const Righe rapporto = calcola();
    EXPECT_TRUE(contiene(rapporto, "numero punti:  10")) << rapporto.at(1);
    EXPECT_FALSE(contiene(rapporto, "numero punti:  17"));
    EXPECT_EQ(scatole(), Righe{});
}

// 16 surface points fitted, then an 8-point workbook fitted and saved: the file holds the 8
// points and zeros after them in each block; read back, the grid has no point of the 16
// after row 8 and "&Calcola" says nothing of rows left out.
TEST_F(PuntiSostituiti, NessunPuntoVecchioSulFile)
{
    std::vector<std::vector<double>> sedici;
    for (int i = 1; i <= 16; ++i)
        sedici.push_back({100.0 + i, 50.0 + (i * 7) % 16, 1000.0 + i * i});
    supporto::griglia_valori(sedici);
    f->RadioGroup1->ItemIndex(tipo_superficie - 1);
    f->SpinEdit1->Value(2);
    ASSERT_TRUE(contiene(calcola(), "grado=  2"));

    leggi_e_esci({cartella_excel("otto.xlsx", 8)});
    calcola();
    const std::string nome = fs::absolute("otto.txt").string();
    platform::Risposte::file(nome);
    f->BitBtn4->Click();

    const Righe r = righe_file(nome);
    ASSERT_EQ(r.size(), 913u);
    EXPECT_EQ(r[2], " 8\r");
    for (int blocco = 0; blocco < 3; ++blocco) {
        const std::size_t inizio = 13 + 300 * static_cast<std::size_t>(blocco);
        EXPECT_EQ(r[inizio + 7], blocco == 0 ? "     8.00000000000\r"
                                 : blocco == 1 ? "    21.00000000000\r"
                                               : "     2.00000000000\r");
        for (std::size_t i = 8; i < 200; ++i)
            ASSERT_EQ(r[inizio + i], "     0.00000000000\r") << "blocco " << blocco << " punto " << i + 1;
    }

    supporto::ChiudiModali chiudi;
    platform::Risposte::azzera();
    platform::Risposte::file(nome);
    f->BitBtn3->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(npunti_corrente, 8);
    EXPECT_EQ(supporto::cella(1, 8), "     8.00000");
    for (int riga = 9; riga <= 16; ++riga)
        EXPECT_EQ(supporto::cella(1, riga), "     0.00000") << riga;
    f->BitBtn2->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(scatole(), Righe{});
}

// A file written before, with points of an earlier set after its zero row, loads as it did:
// those points stand in the grid after the zero row, and the count stops at it.
TEST_F(PuntiSostituiti, UnFileDiPrimaSiLeggeComePrima)
{
    Righe linee = {"3", "2", " 3"};
    for (int k = 1; k <= 10; ++k)
        linee.push_back("     0.00000000000");
    const double x[] = {1, 2, 3, 0, 7, 8}, y[] = {5, 6, 7, 0, 9, 10};
    for (const double* blocco : {x, y, x})
        for (int i = 0; i < 300; ++i)
            linee.push_back(i < 6 ? std::to_string(blocco[i]) : i < 199 ? "0" : "x");
    std::string testo;
    for (const auto& l : linee)
        testo += l + "\r\n";
    supporto::scrivi_file("vecchio.txt", testo);
    leggi_dati("vecchio.txt");
    EXPECT_EQ(npunti_corrente, 3);
    EXPECT_EQ(supporto::cella(1, 4), "     0.00000");
    EXPECT_EQ(supporto::cella(1, 5), "     7.00000");
    EXPECT_EQ(supporto::cella(2, 6), "    10.00000");
}

} // namespace
