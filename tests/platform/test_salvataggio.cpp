// Both writers, the text file's and the workbook's, refuse at once a target that is no
// regular file or that this process may not write, with the same text, and leave it as it is.
#include "platform/errori.h"
#include "platform/excel.h"
#include "platform/testo_file.h"
#include "tests/support/bersagli.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using supporto::nomi_in;

struct Scrittore {
    const char* cosa;
    std::function<void(const std::string&)> salva;
};

const Scrittore scrittori[] = {
    {"file di testo",
     [](const std::string& nome) {
         platform::FileTestoScrittura f(nome);
         f.scrivi_riga("nuovo");
         f.chiudi();
     }},
    {"cartella di lavoro",
     [](const std::string& nome) {
         platform::Excel xl;
         xl.Workbooks().Add(-4167);
         xl.Cells(1, 1).Value = "nuovo";
         xl.ActiveWorkBook().SaveAs(nome);
         xl.Quit();
     }},
};

} // namespace

TEST(Salvataggio, BersagliCheNonSonoFileRifiutatiSubitoELasciatiComeSono) {
    bool saltato = false;
    for (const Scrittore& s : scrittori) {
        for (const supporto::Bersaglio& b : supporto::bersagli()) {
            const std::string cosa = std::string(s.cosa) + " su " + b.cosa;
            SCOPED_TRACE(cosa);
            const fs::path cartella = fs::absolute("bersagli");
            fs::remove_all(cartella);
            fs::create_directories(cartella);
            const std::string nome = (cartella / "dati_OUTPUT.xls").string();
            supporto::crea_bersaglio(b, nome);
            const std::string prima = supporto::stato_di(nome);
            const std::vector<std::string> nomi = nomi_in(cartella);

            // The superuser may write a read-only file: that case runs without its rights.
            const bool senza_diritti = b.tipo == supporto::TipoBersaglio::sola_lettura;
            std::optional<supporto::SenzaPrivilegi> senza;
            if (senza_diritti) {
                senza.emplace();
                if (!senza->attivo()) {
                    saltato = true;
                    continue;
                }
            }
            std::string messaggio;
            supporto::entro(supporto::un_secondo, cosa, [&] {
                try {
                    s.salva(nome);
                } catch (const platform::ErroreIO& e) {
                    messaggio = e.what();
                }
            });
            senza.reset();
            EXPECT_EQ(messaggio, supporto::messaggio_atteso(b, nome));
            EXPECT_EQ(supporto::stato_di(nome), prima);
            EXPECT_EQ(nomi_in(cartella), nomi); // no new file left beside it
        }
    }
    if (saltato)
        GTEST_SKIP()
            << "i diritti che ignorano i permessi non si possono togliere: il file di sola "
               "lettura non è stato provato";
}
