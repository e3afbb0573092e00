// The main window: layout, clock, and its buttons driven through their handlers, with the
// dialogs and the modal windows answered by the test seam.
#include "fittaro/REGR_pas.h"

#include "fittaro/compressori.h"
#include "fittaro/fittaro_prg.h"
#include "fittaro/immissione_dati.h"
#include "fittaro/vedo_testi.h"
#include "platform/browser/browser_web.h"
#include "platform/errors/errori.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/spin_edit.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/browser_unit.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/finestre.h"
#include "tests/support/modali.h"
#include "tests/support/prova_finestra_principale.h"
#include "tests/support/python_sistema.h"
#include "tests/support/regressione.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace REGR_pas;
using platform::Risposte;
using platform::TipoFinestra;
using Righe = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

using supporto::leggi_file;
using supporto::scrivi_file;

const std::string cartella_esempi = supporto::cartella_esempi();

// A folder of its own for a test, emptied first; absolute, with no trailing "/".
std::string cartella(const std::string& nome) {
    const fs::path p = fs::absolute(nome);
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

std::vector<const platform::FinestraMostrata*> di_tipo(TipoFinestra t) {
    std::vector<const platform::FinestraMostrata*> r;
    for (const auto& f : Risposte::mostrate())
        if (f.tipo == t)
            r.push_back(&f);
    return r;
}
class FinestraPrincipale : public supporto::ProvaFinestraPrincipale {
protected:
    // The data in memory that a refused file must leave alone.
    struct Fotografia {
        Tvettore_dati x, y;
        std::uint8_t tipo;
        std::string nome;
        std::string cella;
        bool operator==(const Fotografia&) const = default;
    };
    Fotografia fotografa() const {
        return {valori_x, valori_y, dati_regressione.tipo, nome_file, supporto::cella(2, 3)};
    }

};

// ---- layout ----

TEST_F(FinestraPrincipale, DisposizioneSuSchermo1024x768) {
    struct Posto {
        const char* nome;
        QWidget* w;
        int left, top, width, height;
    };
    const std::vector<Posto> posti = {
        {"Panel1", f->Panel1, 2, 192, 460, 38},
        {"BitBtn4", f->BitBtn4, 2, 235, 225, 38},
        {"BitBtn3", f->BitBtn3, 2, 278, 225, 38},
        {"BitBtn8", f->BitBtn8, 232, 278, 225, 38},
        {"SpeedButton4", f->SpeedButton4, 2, 321, 225, 53},
        {"SpeedButton3", f->SpeedButton3, 2, 379, 225, 53},
        {"BitBtn5", f->BitBtn5, 2, 437, 225, 53},
        {"BitBtn2", f->BitBtn2, 2, 490, 225, 69}, // no gap above it
        {"BitBtn1", f->BitBtn1, 232, 490, 225, 69},
        {"RadioGroup1", f->RadioGroup1, 564, 192, 358, 268},
        {"Label1", f->Label1, 564, 465, 153, 38},
        {"Label3", f->Label3, 564, 508, 153, 38},
        {"Label2", f->Label2, 564, 551, 153, 38},
        {"SpinEdit1", f->SpinEdit1, 722, 551, 153, 38},
        {"Edit1", f->Edit1, 722, 465, 153, 38},
        {"Edit2", f->Edit2, 722, 508, 153, 38},
        {"BitBtn10", f->BitBtn10, 232, 235, 225, 38},
        {"BitBtn11", f->BitBtn11, 232, 278, 225, 38},
        {"BitBtn12", f->BitBtn12, 232, 321, 225, 38},
    };
    for (const Posto& p : posti)
        EXPECT_EQ(p.w->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.nome;
    EXPECT_EQ(f->Width(), 1024);
    EXPECT_EQ(f->Height(), 768);
    EXPECT_EQ(WGEN::larghezza_grafico, 1024);
    EXPECT_EQ(WGEN::altezza_grafico, 768);

    // The hidden "Leggi i Punti" lies under "cattura punti dal grafico": it must stay hidden.
    EXPECT_FALSE(f->BitBtn8->Visible());
    EXPECT_TRUE(f->BitBtn10->Visible() && f->BitBtn11->Visible() && f->BitBtn12->Visible());
    EXPECT_EQ(f->BitBtn10->Font().Size, 12);

    platform::ImpostaSchermo(1440, 900);
    f->INIZIAFORM();
    EXPECT_EQ(f->RadioGroup1->Width(), 504);
    EXPECT_EQ(f->RadioGroup1->Left(), 2 + 648 + 144);
}

// What a user sees: captions as the program sets them, none cut by its button, and no two
// shown controls on top of each other.
TEST_F(FinestraPrincipale, DidascalieInteriESenzaSovrapposizioni) {
    struct Didascalia {
        platform::TPulsante* b;
        const char* testo;
    };
    const std::vector<Didascalia> pulsanti = {
        {f->BitBtn4, "&Salva i dati su disco"},
        {f->BitBtn3, "&Leggi i dati dal disco"},
        {f->SpeedButton4, "&Immissione dati"},
        {f->SpeedButton3, "&Esempi"},
        {f->BitBtn5, "&Cancella i dati"},
        {f->BitBtn2, "&Calcola"},
        {f->BitBtn1, "&Uscita"},
        {f->BitBtn10, "documentazione"},
        {f->BitBtn11, "cattura punti dal grafico"},
        {f->BitBtn12, "sito caloweb"},
    };
    for (const Didascalia& d : pulsanti) {
        EXPECT_EQ(d.b->Caption(), d.testo);
        QString t = QString::fromStdString(d.testo);
        t.remove('&');
        EXPECT_LE(QFontMetrics(d.b->font()).horizontalAdvance(t) + 8, d.b->width()) << d.testo;
    }
    EXPECT_EQ(f->Caption(), "PROGRAMMA FITTARO");
    EXPECT_EQ(f->RadioGroup1->Caption(), "SCELTA INTERPOLAZIONE");

    std::vector<QWidget*> mostrati;
    for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            mostrati.push_back(w);
    for (std::size_t i = 0; i < mostrati.size(); ++i)
        for (std::size_t j = i + 1; j < mostrati.size(); ++j)
            EXPECT_FALSE(mostrati[i]->geometry().intersects(mostrati[j]->geometry()))
                << mostrati[i]->metaObject()->className() << " and "
                << mostrati[j]->metaObject()->className() << " at " << mostrati[i]->geometry().x()
                << "," << mostrati[i]->geometry().y();
}

TEST_F(FinestraPrincipale, StatoIniziale) {
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(tipo_corrente, tipo_polinomio);
    EXPECT_EQ(dati_regressione.tipo, tipo_polinomio);
    EXPECT_EQ(dati_regressione.grado, 2);
    EXPECT_EQ(grado_corrente, 2);
    EXPECT_EQ(f->SpinEdit1->Value(), 2);
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(f->Edit2->Text(), "");
    EXPECT_EQ(cartella_programma, platform::cartella_programma());
    EXPECT_EQ(cartella_programma.back(), '/');
    EXPECT_TRUE(f->OrologioAttivo());
    const std::string orologio = f->Panel1->Caption();
    EXPECT_EQ(orologio.substr(9, 2), "  ");
    EXPECT_NE(orologio.find("  Ore:"), std::string::npos);
}

// ---- the clock ----

TEST_F(FinestraPrincipale, TestoDellOrologio) {
    // 13 December 2026 is a Sunday.
    const Righe nomi = {"Domenica ", "Lunedi   ", "Martedi  ", "Mercoledi",
                        "Giovedi  ", "Venerdi  ", "Sabato   "};
    for (int i = 0; i < 7; ++i) {
        const QDateTime t(QDate(2026, 12, 13 + i), QTime(8, 5, 9));
        EXPECT_EQ(testo_orologio(t).substr(0, 9), nomi[static_cast<std::size_t>(i)]);
    }
    // Day/month/year and the 24-hour clock, whatever the locale (the tests run in the C one).
    EXPECT_EQ(testo_orologio(QDateTime(QDate(2026, 12, 16), QTime(14, 7, 3))),
              "Mercoledi  16/12/2026  Ore:14:07:03");
    EXPECT_EQ(testo_orologio(QDateTime(QDate(2027, 5, 3), QTime(8, 0, 0))),
              "Lunedi     03/05/2027  Ore:08:00:00");
}

// The clock keeps time without keeping a core busy: the open window uses well under 2 % of
// one core while the seconds go by on its panel.
TEST_F(FinestraPrincipale, OrologioSenzaConsumareLaCpu) {
    f->Show();
    finestre::aspetta_eventi();
    const auto cpu = [] {
        rusage r{};
        ::getrusage(RUSAGE_SELF, &r);
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
               (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    };
    Righe visti;
    const double prima = cpu();
    for (int i = 0; i < 30; ++i) {
        finestre::aspetta_ms(100);
        const std::string t = f->Panel1->Caption();
        if (visti.empty() || visti.back() != t)
            visti.push_back(t);
    }
    const double usati = cpu() - prima;
    f->Hide();
    EXPECT_LT(usati, 0.02 * 3000) << usati << " ms of CPU in 3 s";
    EXPECT_GE(visti.size(), 3u);
    EXPECT_LE(visti.size(), 5u);
    bool fatto = false;
    f->appidle(fatto);
    EXPECT_TRUE(fatto);
}

// ---- save ----

TEST_F(FinestraPrincipale, SalvaScriveIlFileELaCartellaExcelAccanto) {
    const std::string dir = cartella("salva");
    const std::string nome = dir + "/prova.txt";
    supporto::griglia_punti({{"1", "2,5"}, {"2", "4"}, {"3", "6,5"}});
    f->Edit1->Text("12,5");
    Risposte::file(nome);
    f->BitBtn4->Click();

    const auto dialoghi = di_tipo(TipoFinestra::Salva);
    ASSERT_EQ(dialoghi.size(), 1u);
    EXPECT_EQ(dialoghi[0]->titolo, "scrive  i dati su disco");
    EXPECT_EQ(dialoghi[0]->filtro, "dati (*.txt)|*.txt");
    EXPECT_EQ(dialoghi[0]->estensione, "txt");
    EXPECT_TRUE(supporto::messaggi(TipoFinestra::Errore).empty()) << supporto::messaggi(TipoFinestra::Errore)[0];
    EXPECT_EQ(nome_file, nome);

    // The points typed into the grid are in the file although no copy ran since.
    const std::string testo = leggi_file(nome);
    EXPECT_EQ(testo.substr(0, 10), "3\r\n2\r\n 3\r\n");
    EXPECT_NE(testo.find("\r\n    12.50000000000\r\n"), std::string::npos);
    EXPECT_NE(testo.find("\r\n     6.50000000000\r\n"), std::string::npos);
    EXPECT_EQ(npunti_corrente, 3);

    ASSERT_TRUE(fs::exists(dir + "/prova_OUTPUT.xls"));
    const auto r = supporto::esegui_python("import sys, openpyxl\n"
                                           "with open(sys.argv[1], 'rb') as f:\n"
                                           "    wb = openpyxl.load_workbook(f)\n"
                                           "print(wb.sheetnames)\n",
                                           {dir + "/prova_OUTPUT.xls"});
    EXPECT_EQ(r.codice, 0) << r.errori;
    EXPECT_EQ(r.uscita, "['FOGLIO1']\n");
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio),
              Righe{"salvato il file EXCEL :" + dir + "/prova_OUTPUT.xls"});

    // The next calculation shows the file's name on both windows.
    supporto::ChiudiModali chiudi;
    f->BitBtn2->Click();
    finestre::aspetta_eventi();
    ASSERT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    EXPECT_EQ(chiudi.viste()[0].titolo, nome);
    EXPECT_EQ(chiudi.viste()[1].titolo, "file:" + nome);
}

// A name typed without an extension is saved as ".txt", with its workbook beside it, and the
// open dialog, whose filter lists "*.txt", shows it and reads it back by the same name.
TEST_F(FinestraPrincipale, NomeSenzaEstensioneSalvatoComeTxt) {
    const std::string dir = cartella("senza_estensione");
    supporto::griglia_punti({{"1", "2"}, {"2", "5"}, {"3", "10"}});
    Risposte::file(dir + "/prova");
    f->BitBtn4->Click();
    EXPECT_TRUE(supporto::messaggi(TipoFinestra::Errore).empty());
    EXPECT_EQ(nome_file, dir + "/prova.txt");
    EXPECT_TRUE(fs::exists(dir + "/prova_OUTPUT.xls"));

    Risposte::azzera();
    azzera_dati();
    nome_file.clear();
    Risposte::file(dir + "/prova");
    supporto::ChiudiModali chiudi;
    f->BitBtn3->Click();
    finestre::aspetta_eventi();
    const auto aperti = di_tipo(TipoFinestra::Apri);
    ASSERT_EQ(aperti.size(), 1u);
    // The patterns of the dialog's filter, "dati (*.txt)", as the dialog lists a folder.
    const QString modelli =
        QString::fromStdString(platform::filtro_qt(aperti[0]->filtro)).section('(', -1).chopped(1);
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(modelli.split(' '), QDir::Files),
              QStringList{"prova.txt"});
    EXPECT_EQ(nome_file, dir + "/prova.txt");
    EXPECT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
    EXPECT_EQ(valori_y[3], 10);
}

// Points typed in the entry window, left by its title bar: the save still holds them.
TEST_F(FinestraPrincipale, SalvaDopoLImmissioneChiusaDallaBarra) {
    const std::string nome = cartella("immissione") + "/punti.txt";
    supporto::ChiudiModali chiudi([](QWidget&) {
        supporto::griglia_punti({{"7", "8"}, {"9", "10"}});
    });
    f->SpeedButton4->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(chiudi.finestre(), Righe{"immissione"});
    EXPECT_EQ(valori_x[1], 0); // closed without "&USCITA": nothing copied

    Risposte::file(nome);
    f->BitBtn4->Click();
    const std::string testo = leggi_file(nome);
    EXPECT_EQ(testo.substr(0, 10), "3\r\n2\r\n 2\r\n");
    EXPECT_NE(testo.find("\r\n     9.00000000000\r\n"), std::string::npos);
}

TEST_F(FinestraPrincipale, SalvaAnnullatoOFallito) {
    const std::string dir = cartella("fallito");
    supporto::griglia_punti({{"1", "2"}, {"2", "3"}, {"3", "5"}});
    nome_file = "prima.txt";

    f->BitBtn4->Click(); // no answer queued: cancelled
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(nome_file, "prima.txt");

    Risposte::file(dir + "/manca/dati.txt");
    f->BitBtn4->Click();
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore).size(), 1u);
    EXPECT_EQ(nome_file, "prima.txt");
    EXPECT_TRUE(supporto::messaggi(TipoFinestra::Messaggio).empty()); // no workbook
}

// A write that fails half way leaves the earlier file of that name as it was.
TEST_F(FinestraPrincipale, SalvaFallitoAMetaNonDistruggeIlFilePrecedente) {
    const std::string dir = cartella("a_meta");
    const std::string nome = dir + "/dati.txt";
    const std::string vecchio = leggi_file(cartella_esempi + "potenzaold.txt");
    scrivi_file(nome, vecchio);
    supporto::griglia_punti({{"1", "2"}, {"2", "3"}});
    Risposte::file(nome);
    {
        const supporto::FileCorti corti(4000);
        f->BitBtn4->Click();
    }
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore).size(), 1u);
    EXPECT_EQ(leggi_file(nome), vecchio);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(dir + "/dati_OUTPUT.xls"));
}

// A workbook that the disk refuses shows the runtime's text, as the data file's own
// write does for the same refusal: the size limit's text for a limit that the data file
// stays within; a name leading to /dev/full is refused as a device before any write. The
// data file is written whole and an earlier workbook stays as it was.
TEST_F(FinestraPrincipale, CartellaRifiutataDalDiscoConIlTestoDelRuntime) {
    const std::string dir = cartella("disco_rifiutato");
    const std::string nome = dir + "/dati.txt";
    const std::string cartella_excel = dir + "/dati_OUTPUT.xls";
    // 150 points fitted: the workbook's sheet is larger than the data file.
    std::vector<std::vector<std::string>> punti;
    for (int i = 1; i <= 150; ++i)
        punti.push_back({std::to_string(i), std::to_string(i * i % 97 + 1)});
    supporto::griglia_punti(punti);
    {
        supporto::ChiudiModali chiudi;
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
    }
    Risposte::azzera();
    Risposte::file(nome);
    f->BitBtn4->Click();
    ASSERT_TRUE(supporto::messaggi(TipoFinestra::Errore).empty()) << supporto::messaggi(TipoFinestra::Errore)[0];
    const std::string dati = leggi_file(nome);
    const std::string vecchia = leggi_file(cartella_excel);
    ASSERT_EQ(std::count(dati.begin(), dati.end(), '\n'), 913);

    struct Caso {
        const char* disco;
        rlim_t limite; // 0: none
        bool pieno;    // the workbook's name leads to the device of a full disk
        std::string testo;
    };
    const Caso casi[] = {
        {"full", 0, true,
         "Impossibile salvare su \"" + cartella_excel +
             "\": è un dispositivo, non un file regolare."},
        {"size limit", dati.size() + 1024, false,
         std::string(platform::ErroreIO(EFBIG).what()) + "."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.disco);
        Risposte::azzera();
        fs::remove(nome);
        fs::remove(cartella_excel);
        if (c.pieno)
            fs::create_symlink("/dev/full", cartella_excel);
        else
            scrivi_file(cartella_excel, vecchia);
        Risposte::file(nome);
        {
            std::optional<supporto::FileCorti> corti;
            if (c.limite)
                corti.emplace(c.limite);
            f->BitBtn4->Click();
        }
        EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore), Righe{c.testo});
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Messaggio).empty());
        EXPECT_EQ(leggi_file(nome), dati);
        if (c.pieno)
            EXPECT_TRUE(fs::is_symlink(cartella_excel));
        else
            EXPECT_EQ(leggi_file(cartella_excel), vecchia);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// ---- load ----

TEST_F(FinestraPrincipale, LeggiCalcolaSubito) {
    struct Caso {
        const char* file;
        int voce;
        Righe finestre;
        std::string prima_riga;
    };
    const std::vector<Caso> casi = {
        {"potenzaold.txt", 1, {"rapporto", "grafico"}, "tipo di equazione:CURVA DI POTENZA      "},
        {"funzxy.txt", 6, {"rapporto"}, "POLINOMIO Z=F(x,y)  grado=  2"},
    };
    for (const Caso& c : casi) {
        Risposte::azzera();
        Risposte::file(cartella_esempi + c.file);
        supporto::ChiudiModali chiudi;
        f->BitBtn3->Click();
        finestre::aspetta_eventi();
        const auto dialoghi = di_tipo(TipoFinestra::Apri);
        ASSERT_EQ(dialoghi.size(), 1u);
        EXPECT_EQ(dialoghi[0]->titolo, "legge i dati dal disco");
        EXPECT_EQ(dialoghi[0]->filtro, "dati (*.txt)|*.txt");
        EXPECT_EQ(f->RadioGroup1->ItemIndex(), c.voce) << c.file;
        ASSERT_EQ(chiudi.finestre(), c.finestre) << c.file;
        EXPECT_EQ(chiudi.viste()[0].righe.at(0), c.prima_riga);
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Messaggio).empty()) << c.file;

        // The load wrote zeros into the grid rows after its points: the next "&Calcola"
        // calculates them again without a word about rows left out.
        ASSERT_EQ(supporto::cella(1, 200), "     0.00000");
        f->BitBtn2->Click();
        finestre::aspetta_eventi();
        EXPECT_EQ(chiudi.finestre().size(), 2 * c.finestre.size()) << c.file;
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Messaggio).empty())
            << c.file << ": " << supporto::messaggi(TipoFinestra::Messaggio).front();
    }
}

TEST_F(FinestraPrincipale, LeggiFileMancanteOAnnullato) {
    supporto::ChiudiModali chiudi;
    f->BitBtn3->Click(); // cancelled
    EXPECT_TRUE(Risposte::mostrate().size() == 1u);
    Risposte::file(cartella("mancante") + "/non_esiste.txt");
    f->BitBtn3->Click();
    finestre::aspetta_eventi();
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore), Righe{"File not found."});
    EXPECT_TRUE(chiudi.finestre().empty());
}

// Files that are not data sets are refused with a message and nothing in memory changed:
// binary, too large, or text whose line count or first three lines (kind, degree, count)
// no data set has. A data set with empty lines after its 913 is read. Never a crash.
TEST_F(FinestraPrincipale, LeggiFileGuasti) {
    const std::string dir = cartella("guasti");
    const std::string esempio = leggi_file(cartella_esempi + "potenzaold.txt");
    std::string binario;
    for (int i = 0; i < 5000; ++i)
        binario += static_cast<char>((i * 7919) % 256);
    std::string enorme;
    while (enorme.size() < 3u * 1024 * 1024)
        enorme += "   123456789.12345678901234567890\r\n";
    std::string parole;
    for (int i = 0; i < 913; ++i)
        parole += "la prima coppia o terna con valore zero\r\n";
    std::string punti;
    for (int i = 1; i <= 200; ++i)
        punti += std::to_string(i) + ";" + std::to_string(10 * i) + ",5\r\n";
    // The example with its first three lines replaced.
    const auto testa = [&](const std::string& righe) {
        std::size_t dopo = 0;
        for (int k = 0; k < 3; ++k)
            dopo = esempio.find('\n', dopo) + 1;
        return righe + esempio.substr(dopo);
    };

    struct Caso {
        const char* nome;
        std::string testo;
        bool rifiutato;
    };
    const std::vector<Caso> casi = {
        {"binario.txt", binario, true},
        {"enorme.txt", enorme, true},
        {"vuoto.txt", "", true},
        {"parole.txt", parole, true},
        {"punti.txt", punti, true},
        // cut inside the X block, or one line short
        {"tronco.txt", esempio.substr(0, 20 * 20), true},
        {"corto.txt", esempio.substr(0, esempio.rfind("x\r\n")), true},
        // 914 lines, the last one not empty
        {"lungo.txt", esempio + "x\r\n", true},
        {"tipo_9.txt", testa("9\r\n2\r\n11\r\n"), true},
        {"grado_10.txt", testa("2\r\n10\r\n11\r\n"), true},
        {"conta_201.txt", testa("2\r\n2\r\n201\r\n"), true},
        {"conta_negativa.txt", testa("2\r\n2\r\n-1\r\n"), true},
        {"grado_reale.txt", testa("2\r\n2.5\r\n11\r\n"), true},
        {"tipo_vuoto.txt", testa("\r\n2\r\n11\r\n"), true},
        // a data set as a text editor may leave it; a count padded with blanks
        {"righe_vuote_dopo.txt", esempio + "\r\n  \r\n", false},
        {"solo_lf.txt", QString::fromStdString(esempio).remove('\r').toStdString(), false},
        {"conta_200.txt", testa("2\r\n2\r\n200 \r\n"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::griglia_punti({{"1", "2"}, {"2", "3"}, {"3", "5"}});
        punti_da_griglia();
        nome_file = "prima.txt";
        const Fotografia prima = fotografa();
        Risposte::azzera();
        const std::string nome = dir + "/" + c.nome;
        scrivi_file(nome, c.testo);
        Risposte::file(nome);
        supporto::ChiudiModali chiudi;
        f->BitBtn3->Click();
        finestre::aspetta_eventi();
        EXPECT_TRUE(supporto::messaggi(TipoFinestra::Errore).empty());
        if (c.rifiutato) {
            EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio),
                      Righe{" IL FILE:" + nome + " NON E' UN FILE DI DATI!"});
            EXPECT_TRUE(fotografa() == prima);
            EXPECT_TRUE(chiudi.finestre().empty());
        } else {
            EXPECT_EQ(nome_file, nome);
            EXPECT_TRUE(supporto::messaggi(TipoFinestra::Messaggio).empty());
            EXPECT_EQ(chiudi.finestre(), (Righe{"rapporto", "grafico"}));
            EXPECT_EQ(dati_regressione.tipo, tipo_potenza);
        }
    }
}

// A FIFO that no one writes or a link to /dev/zero chosen as a data set: refused at once
// with the runtime's message; nothing has changed, the file name included, and nothing is
// calculated.
TEST_F(FinestraPrincipale, LeggiFileCheNonFinisconoRifiutatiSubito) {
    const std::string dir = cartella("speciali");
    for (const bool fifo : {true, false}) {
        const std::string nome = dir + (fifo ? "/coda.txt" : "/zero.txt");
        SCOPED_TRACE(nome);
        if (fifo)
            supporto::crea_fifo(nome);
        else
            supporto::collega_a_zero(nome);
        supporto::griglia_punti({{"1", "2"}, {"2", "3"}, {"3", "5"}});
        punti_da_griglia();
        nome_file = "prima.txt";
        const Fotografia atteso = fotografa();
        Risposte::azzera();
        Risposte::file(nome);
        supporto::ChiudiModali chiudi;
        const supporto::Misura m = supporto::misura(nome, [&] {
            f->BitBtn3->Click();
            finestre::aspetta_eventi();
        });
        EXPECT_LT(m.byte_letti, supporto::poche_letture);
        EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore), Righe{"File access denied."});
        EXPECT_TRUE(fotografa() == atteso);
        EXPECT_TRUE(chiudi.finestre().empty());
    }
}

// ---- the other buttons ----

TEST_F(FinestraPrincipale, CancellaLasciaTipoEGrado) {
    f->RadioGroup1->ItemIndex(tipo_potenza - 1);
    f->SpinEdit1->Value(4);
    supporto::griglia_punti({{"1", "2"}, {"2", "3"}});
    punti_da_griglia();
    coeff_polinomio[3] = 7;
    dati_regressione.coeff[1] = 5;
    f->Edit1->Text("10");
    f->BitBtn5->Click();
    EXPECT_EQ(valori_x[1], 0);
    EXPECT_EQ(valori_y[2], 0);
    EXPECT_EQ(coeff_polinomio[3], 0);
    EXPECT_EQ(supporto::cella(1, 1), "");
    EXPECT_EQ(f->Edit1->Text(), "");
    EXPECT_EQ(dati_regressione.coeff[1], 5);
    EXPECT_EQ(dati_regressione.tipo, tipo_potenza);
    EXPECT_EQ(f->SpinEdit1->Value(), 4);
    EXPECT_EQ(npunti_corrente, 2);

    f->BitBtn2->Click();
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Messaggio), Righe{" numero punti=  0  <2!"});
}

TEST_F(FinestraPrincipale, DocumentazioneApreLaGuida) {
    supporto::ChiudiModali chiudi;
    f->BitBtn10->Click();
    finestre::aspetta_eventi();
    ASSERT_EQ(chiudi.finestre(), Righe{"guida"});
    EXPECT_EQ(chiudi.viste()[0].titolo, "fittaro.html");
    EXPECT_EQ(chiudi.viste()[0].pagina, platform::cartella_programma() + "fittaro.htm");
}

// The help page of the program: Italian, UTF-8, about every kind and file.
TEST(PaginaDiGuida, ParlaDelProgramma) {
    const std::string t = leggi_file(cartella_esempi + "fittaro.htm");
    EXPECT_NE(t.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const char* parola : {"PUNTEGGIATA", "POTENZA", "POLINOMIO FRATTO", "ESPONENZIALE",
                               "temperatura-tempo", "Z=F(x,y)", "curva saturazione", "_OUTPUT.xls",
                               "913", "kurvex", "funzxy.txt", "velocità",
                               "riga di stato dopo <i>Esporta Excel</i>", "da 1 a 464"})
        EXPECT_NE(t.find(parola), std::string::npos) << parola;
    // "&Uscita" asks before points that are not saved go, "&Cancella i dati" always.
    for (const char* comando : {"<tr><td>Uscita</td>", "<tr><td>Cancella i dati</td>"}) {
        const std::size_t inizio = t.find(comando);
        ASSERT_NE(inizio, std::string::npos) << comando;
        const std::string riga = t.substr(inizio, t.find("</tr>", inizio) - inizio);
        EXPECT_NE(riga.find("prima chiede"), std::string::npos) << riga;
    }
}

TEST_F(FinestraPrincipale, CatturaPuntiAvviaKurvexSenzaAspettare) {
    const std::string dir = cartella("digitalizzatore");
    const std::string segno = dir + "/avviato";
    const std::string via = dir + "/via";
    // Beside the program a link to the digitiser, which runs in its own folder. It waits for
    // the test to go on: a start that waited for it would come back only once it gave up.
    const std::string vero = cartella("kurvex_vero");
    scrivi_file(vero + "/kurvex", "#!/bin/sh\ni=0\nwhile [ ! -e '" + via +
                                      "' ] && [ $i -lt 600 ]; do "
                                      "sleep 0.05; i=$((i+1)); done\n"
                                      "echo \"$#\" \"$(pwd -P)\" > '" +
                                      segno + "'\n");
    fs::permissions(vero + "/kurvex", fs::perms::owner_all);
    fs::create_symlink(vero + "/kurvex", dir + "/kurvex");
    avvia_kurvex(dir + "/");
    EXPECT_FALSE(fs::exists(segno)); // does not wait for the program
    scrivi_file(via, "");
    for (int i = 0; i < 500 && !fs::exists(segno); ++i)
        finestre::aspetta_ms(20);
    // No arguments, and the digitiser's own folder as the current one.
    EXPECT_EQ(leggi_file(segno), "0 " + fs::canonical(vero).string() + "\n");

    // Missing beside the program: nothing happens, nothing is said.
    avvia_kurvex(cartella("vuota"));
    f->BitBtn11->Click();
    EXPECT_TRUE(Risposte::mostrate().empty());
}

} // namespace

// Takes the addresses that the program opens, instead of the system's browser.
class Navigatore : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> indirizzi;
public slots:
    void apri(const QUrl& u) { indirizzi.push_back(u.toString().toStdString()); }
};

namespace {

TEST_F(FinestraPrincipale, SitoDelProduttore) {
    ASSERT_FALSE(sito_produttore.empty());
    const std::string indirizzo = QUrl(QString::fromStdString(sito_produttore)).toString().toStdString();
    const std::string di_prima = platform::programma_indirizzi;
    const std::string dir = cartella("browser");
    const std::string segno = dir + "/aperto";
    // The system's opener of addresses: one that hands the address on, one that finds no
    // browser (xdg-open's code 3).
    scrivi_file(dir + "/apri", "#!/bin/sh\necho \"$#\" \"$1\" > '" + segno + "'\n");
    scrivi_file(dir + "/senza_browser", "#!/bin/sh\nsleep 0.2\nexit 3\n");
    for (const char* s : {"/apri", "/senza_browser"})
        fs::permissions(dir + s, fs::perms::owner_all);
    const auto aspetta = [](const std::function<bool()>& fatto) {
        for (int i = 0; i < 200 && !fatto(); ++i)
            finestre::aspetta_ms(10);
    };

    platform::programma_indirizzi = dir + "/apri";
    f->BitBtn12->Click();
    aspetta([&] { return !leggi_file(segno).empty(); });
    EXPECT_EQ(leggi_file(segno), "1 " + indirizzo + "\n");
    finestre::aspetta_ms(100);
    EXPECT_TRUE(Risposte::mostrate().empty());

    // No browser: said in Italian once the opener has given up, the program going on meanwhile.
    platform::programma_indirizzi = dir + "/senza_browser";
    f->BitBtn12->Click();
    EXPECT_TRUE(Risposte::mostrate().empty());
    aspetta([] { return !Risposte::mostrate().empty(); });
    const Righe attesi = {"Impossibile aprire il sito " + sito_produttore + ": nessun browser del sistema lo apre."};
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore), attesi);

    // No opener on the system: Qt's own search for a browser; without one the same words.
    Risposte::azzera();
    platform::programma_indirizzi = dir + "/non_esiste";
    Navigatore n;
    for (const char* schema : {"http", "https"})
        QDesktopServices::setUrlHandler(schema, &n, "apri");
    f->BitBtn12->Click();
    for (const char* schema : {"http", "https"})
        QDesktopServices::unsetUrlHandler(schema);
    EXPECT_EQ(n.indirizzi, Righe{indirizzo});
    EXPECT_TRUE(Risposte::mostrate().empty());
    f->BitBtn12->Click(); // the offscreen platform has no browser
    EXPECT_EQ(supporto::messaggi(TipoFinestra::Errore), attesi);
    platform::programma_indirizzi = di_prima;

    EXPECT_THROW(apri_pagina_web(""), platform::Errore);
}

TEST_F(FinestraPrincipale, PuntiETerneDaiComandiSenzaPulsante) {
    const std::string dir = cartella("senza_pulsante");
    std::string righe;
    for (int i = 1; i <= 16; ++i)
        righe += std::to_string(i) + ";" + std::to_string(10 * i) + "\r\n";
    scrivi_file(dir + "/punti.csv", righe);
    Risposte::file(dir + "/punti.csv");
    f->leggiipunti();
    auto d = di_tipo(TipoFinestra::Apri);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]->titolo, "legge i punti dal disco");
    EXPECT_EQ(d[0]->filtro, "dati (*.csv)|*.csv");
    EXPECT_EQ(supporto::cella(1, 1), "11");
    EXPECT_EQ(supporto::cella(2, 6), "160");

    scrivi_file(dir + "/terne.txt", "1 2 3\r\n4;5;6\r\n");
    Risposte::file(dir + "/terne.txt");
    f->leggi_txt();
    d = di_tipo(TipoFinestra::Apri);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]->titolo, "legge i dati dal disco");
    EXPECT_EQ(d[1]->filtro, "dati (*.csv)|*.csv"); // left from its last use
    EXPECT_EQ(valori_z[2], 6);
    EXPECT_EQ(WGEN::numero_testi, 2);
}

} // namespace

// ---- the program body ----

namespace {

int guasti_del_corpo = 0;

void controlla(bool ok, const char* cosa) {
    if (!ok) {
        std::cerr << "corpo: " << cosa << "\n";
        ++guasti_del_corpo;
    }
}

// Runs inside the program's own event loop, once the main window has started up.
void guarda_il_programma() {
    QTimer::singleShot(300, [] {
        TForm2* f = Form2;
        controlla(f && f->isVisible(), "the main window is shown");
        if (!f)
            return;
        controlla(f->Width() == platform::Screen.Width(), "the main window fills the screen");
        controlla(f->RadioGroup1->ItemIndex() == 2 && f->SpinEdit1->Value() == 2, "start-up ran");
        controlla(f->Panel1->Caption().find("  Ore:") != std::string::npos, "the clock runs");
        controlla(platform::titolo_applicazione == "fittaro", "the program's title");
        controlla(immissione_dati::griglia_input && !immissione_dati::griglia_input->isVisible(),
                  "the entry window exists, hidden");
        controlla(compressori::griglia_input2 && !compressori::griglia_input2->isVisible(),
                  "the compressor window exists, hidden");
        controlla(Grafgen::Form8 && !Grafgen::Form8->isVisible(),
                  "the graph window exists, hidden");
        controlla(vedo_testi::AboutBox && !vedo_testi::AboutBox->isVisible(),
                  "the report window exists, hidden");
        controlla(browser_unit::miobrowser && !browser_unit::miobrowser->isVisible(),
                  "a help viewer exists, never shown");
        f->BitBtn1->Click(); // "&Uscita"
    });
}

// The program from its body to its end; the process's exit code tells how it went.
[[noreturn]] void esegui_il_programma() {
    qAddPreRoutine(guarda_il_programma);
    int argc = 1;
    char nome[] = "fittaro";
    char* argv[] = {nome, nullptr};
    const int r = fittaro_prg::avvio_fittaro(argc, argv);
    controlla(r == 0, "exit code 0");
    controlla(!Form2 && !immissione_dati::griglia_input && !Grafgen::Form8 && !vedo_testi::AboutBox &&
                  !compressori::griglia_input2,
              "every window gone");
    std::exit(guasti_del_corpo == 0 ? 0 : 1);
}

} // namespace

// The program body in a process of its own: its windows, its start-up, and the end of the
// program when "&Uscita" closes the main window, every window gone with it.
TEST(CorpoDelProgramma, AvvioEUscita) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(esegui_il_programma(), ::testing::ExitedWithCode(0), "");
}

#include "test_finestra_principale.moc"
