// Every writer, the text file's, the workbook's and the report's, refuses at once a target that
// is no regular file or that this process may not write, with the same text, and leaves it as it
// is.
#include "platform/errors/errori.h"
#include "platform/files/testo_file.h"
#include "platform/rich_text/rtf.h"
#include "platform/workbooks/excel.h"
#include "tests/support/bersagli.h"
#include "tests/support/file_prova.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
    {"testo del rapporto",
     [](const std::string& nome) {
         platform::TFont carattere;
         carattere.Name = "Courier New";
         platform::rtf::salva(nome, {"nuovo"}, carattere);
     }},
};

} // namespace

TEST(Salvataggio, BersagliCheNonSonoFileRifiutatiSubitoELasciatiComeSono) {
    bool provati = true;
    for (const Scrittore& s : scrittori) {
        for (const supporto::Bersaglio& b : supporto::bersagli()) {
            SCOPED_TRACE(std::string(s.cosa) + " su " + b.cosa);
            const fs::path cartella = fs::absolute("bersagli");
            fs::remove_all(cartella);
            fs::create_directories(cartella);
            const std::string nome = (cartella / "dati_OUTPUT.xls").string();
            std::string messaggio;
            provati &= supporto::salva_su_bersaglio(b, nome, [&] {
                try {
                    s.salva(nome);
                } catch (const platform::ErroreIO& e) {
                    messaggio = e.what();
                }
            });
            EXPECT_EQ(messaggio, supporto::messaggio_atteso(b, nome));
            // Nothing new beside it: the target alone, with what a folder holds.
            EXPECT_EQ(nomi_in(cartella.string()), std::vector<std::string>{"dati_OUTPUT.xls"});
        }
    }
    if (!provati)
        GTEST_SKIP() << supporto::sola_lettura_non_provata;
}
