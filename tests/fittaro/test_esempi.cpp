// The example data sets beside the program and the guided example run of "&Esempi".
#include "fittaro/REGR_pas.h"

#include "fittaro/vedo_testi.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/regressione.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace REGR_pas;
using platform::Risposte;
using platform::TipoFinestra;
using Righe = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using supporto::leggi_file;

const std::string cartella_esempi = supporto::cartella_esempi();

Righe righe_di(const std::string& testo) {
    Righe r;
    std::size_t da = 0;
    for (std::size_t a; (a = testo.find("\r\n", da)) != std::string::npos; da = a + 2)
        r.push_back(testo.substr(da, a - da));
    if (da < testo.size())
        r.push_back(testo.substr(da)); // a last line without its end
    return r;
}

// The mean of the absolute percent errors in a report ("errore medio =" or "...  %=").
double errore_medio(const Righe& rapporto) {
    for (const std::string& r : rapporto)
        if (r.rfind("errore medio", 0) == 0)
            return std::atof(r.substr(r.find('=') + 1).c_str());
    return -1;
}

class Esempi : public supporto::ProvaFinestraPrincipale {
protected:
    void SetUp() override {
        ProvaFinestraPrincipale::SetUp();
        cartella_programma = cartella_esempi;
    }
};

// Each file is a data set as the program writes it, of the kind the example shows: read
// and written again, it comes back byte for byte, but for point 200, which the examples
// carry as "x" (files of the older form) and which the program now writes as its value 0.
TEST_F(Esempi, FileNelFormatoDelProgramma) {
    struct Caso {
        const char* file;
        const char* tipo;
        int punti_minimi;
    };
    const std::vector<Caso> casi = {
        {"potenzaold.txt", "2", 8},        {"nr150b6.txt", "3", 8},
        {"polinomiofratto.txt", "5", 8},   {"esponenziale.txt", "4", 8},
        {"temperatura_tempo.txt", "6", 8}, {"funzxy.txt", "7", 25},
    };
    ASSERT_EQ(std::size(file_esempi), casi.size());
    for (std::size_t i = 0; i < casi.size(); ++i) {
        const Caso& c = casi[i];
        EXPECT_STREQ(file_esempi[i], c.file);
        const std::string originale = leggi_file(cartella_esempi + c.file);
        const Righe r = righe_di(originale);
        ASSERT_EQ(r.size(), 913u) << c.file;
        EXPECT_EQ(originale.substr(originale.size() - 3), "x\r\n") << c.file;
        EXPECT_EQ(r[0], c.tipo) << c.file;
        for (std::size_t k = 3; k < 913; ++k)
            EXPECT_TRUE(r[k] == "x" || r[k].size() == 18u) << c.file << " line " << k + 1;

        supporto::azzera_regressione();
        leggi_dati(cartella_esempi + c.file);
        EXPECT_GE(npunti_corrente, c.punti_minimi) << c.file;
        EXPECT_EQ(std::to_string(npunti_corrente), r[2].substr(r[2].find_first_not_of(' ')));
        scrivi_dati(std::string("di_nuovo_") + c.file);
        std::string atteso = originale;
        for (const std::size_t riga : {213u, 513u, 813u}) {
            std::size_t inizio = 0;
            for (std::size_t k = 1; k < riga; ++k)
                inizio = atteso.find('\n', inizio) + 1;
            ASSERT_EQ(atteso.compare(inizio, 3, "x\r\n"), 0) << c.file << " line " << riga;
            atteso.replace(inizio, 1, "     0.00000000000");
        }
        EXPECT_EQ(leggi_file(std::string("di_nuovo_") + c.file), atteso) << c.file;
    }
    // The cooling curve carries its two temperatures on lines 12 and 13.
    const Righe t = righe_di(leggi_file(cartella_esempi + std::string("temperatura_tempo.txt")));
    EXPECT_EQ(t[11], "    25.00000000000");
    EXPECT_EQ(t[12], "     2.00000000000");
}

// The guided run: five reports each followed by its graph, then the surface's report; every
// fit follows its points within a few percent.
TEST_F(Esempi, GiroCompletoDeiSeiEsempi) {
    supporto::ChiudiModali chiudi;
    f->SpeedButton3->Click();
    finestre::aspetta_eventi();
    EXPECT_TRUE(Risposte::mostrate().empty()) << Risposte::mostrate()[0].testo;
    const Righe attese = {"rapporto", "grafico", "rapporto", "grafico", "rapporto", "grafico",
                          "rapporto", "grafico", "rapporto", "grafico", "rapporto"};
    ASSERT_EQ(chiudi.finestre(), attese);

    const Righe prime = {
        "tipo di equazione:CURVA DI POTENZA      ", "tipo di equazione:POLINOMIO DI GRADO N  ",
        "tipo di equazione:POLINOMIO FRATTO",       "tipo di equazione:ESPONENZIALE   ",
        "tipo di equazione:Temperatura-tempo",      "POLINOMIO Z=F(x,y)  grado=  2"};
    for (std::size_t i = 0; i < prime.size(); ++i) {
        const supporto::ModaleVista& rapporto = chiudi.viste()[2 * i];
        ASSERT_FALSE(rapporto.righe.empty());
        EXPECT_EQ(rapporto.righe[0], prime[i]);
        EXPECT_EQ(rapporto.titolo, cartella_esempi + file_esempi[i]);
        if (i < 5) {
            const double medio = errore_medio(rapporto.righe);
            EXPECT_GE(medio, 0) << file_esempi[i];
            EXPECT_LT(medio, 2) << file_esempi[i];
            EXPECT_EQ(chiudi.viste()[2 * i + 1].titolo, "file:" + cartella_esempi + file_esempi[i]);
        }
        for (const std::string& r : rapporto.righe)
            EXPECT_EQ(r.find("NAN"), std::string::npos) << r;
    }
    // The surface's own rows: 6 terms, then the 35 points each within 2 %.
    const Righe& superficie = chiudi.viste()[10].righe;
    ASSERT_EQ(superficie.size(), 1u + 1 + 6 + 1 + 35);
    for (std::size_t k = 9; k < superficie.size(); ++k)
        EXPECT_LT(std::abs(std::atof(superficie[k].substr(superficie[k].size() - 8).c_str())), 2.0)
            << superficie[k];
    EXPECT_EQ(tipo_corrente, tipo_superficie);
}

// An example missing: the ones before it are shown, then the runtime's "File not found".
TEST_F(Esempi, EsempioMancante) {
    const fs::path dir = fs::absolute("senza_nr150b6");
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* n : file_esempi)
        if (std::string(n) != "nr150b6.txt")
            fs::copy_file(cartella_esempi + n, dir / n);
    cartella_programma = dir.string() + "/";

    supporto::ChiudiModali chiudi;
    f->SpeedButton3->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    ASSERT_EQ(Risposte::mostrate().size(), 1u);
    EXPECT_EQ(Risposte::mostrate()[0].tipo, TipoFinestra::Errore);
    EXPECT_EQ(Risposte::mostrate()[0].testo, "File not found.");
}

} // namespace
