// After points are read from a CSV or text file in the point entry window, the report and
// the graph of the next calculation name that file, not the data set read before it.
#include "fittaro/REGR_pas.h"

#include "fittaro/immissione_dati.h"
#include "platform/gruppo_radio.h"
#include "platform/messaggi.h"
#include "platform/pulsanti.h"
#include "platform/spin_edit.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class Titoli : public supporto::ProvaFinestraPrincipale {};

TEST_F(Titoli, RapportoEGraficoNominanoIlFileDeiPunti) {
    for (const char* nome : {"punti.csv", "punti.txt"}) {
        SCOPED_TRACE(nome);
        const std::string file = (std::filesystem::absolute(".") / nome).string();
        supporto::scrivi_file(file, "1;2\n2;4.5\n3;6\n4;8.5\n");
        REGR_pas::nome_file = "/dati/vecchio.txt"; // the data set read before
        platform::Risposte::azzera();
        finestre::alla_prossima_modale([&](QWidget&) {
            platform::Risposte::file(file);
            immissione_dati::griglia_input->BitBtn2->Click(); // "lettura punti ..."
        });
        f->SpeedButton4->Click(); // "&Immissione dati"
        f->RadioGroup1->ItemIndex(REGR_pas::tipo_polinomio - 1);
        f->SpinEdit1->Value(1);
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click(); // "&Calcola"
        ASSERT_EQ(chiudi.finestre(), (std::vector<std::string>{"rapporto", "grafico"}));
        EXPECT_EQ(chiudi.viste()[0].titolo, file);
        EXPECT_EQ(chiudi.viste()[1].titolo, "file:" + file);
    }
}

} // namespace
