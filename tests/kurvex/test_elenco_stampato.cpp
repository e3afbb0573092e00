// The point list of "Parametri e punti" as a user reads it, on screens of 1024 x 768 and
// 1280 x 1024 and on its printed page: points clicked on a chart in SI units, and a job of
// three planes of 12, 13 and 12 points; the limits as typed; the PDF named at once.
#include "kurvex/Finestra.h"

#include "kurvex/Scattro.h"
#include "kurvex/progetto.h"
#include "platform/numbers/numeri.h"
#include "platform/printing/printer.h"
#include "platform/rich_text/testo_ricco.h"
#include "platform/windows/campi.h"
#include "platform/windows/immagine.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "shared/Grafgen.h"
#include "tests/support/calibrazione_prova.h"
#include "tests/support/diagramma.h"
#include "tests/support/digitalizzatore.h"
#include "tests/support/file_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/pdf_parole.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Scattro;
namespace {

using supporto::Diagramma;

// The words of a line with the column of the character after each.
struct Parola {
    std::string testo;
    std::size_t fine;
};
std::vector<Parola> parole(const std::string& riga) {
    std::vector<Parola> r;
    std::size_t i = 0;
    while ((i = riga.find_first_not_of(' ', i)) != std::string::npos) {
        const std::size_t j = std::min(riga.find(' ', i), riga.size());
        r.push_back({riga.substr(i, j - i), j});
        i = j;
    }
    return r;
}

// Every line of the control stands on one line of the screen.
void nessuna_riga_a_capo(const platform::TRichEdit& e) {
    QTextDocument* doc = e.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        doc->documentLayout()->blockBoundingRect(b); // laid out at the control's width
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
}

// The lines of a printed page: its words by their baseline, left to right.
std::vector<std::vector<supporto::ParolaPdf>> righe_pdf(const std::string& file) {
    std::map<long, std::vector<supporto::ParolaPdf>> per_riga;
    for (const supporto::PaginaPdf& p : supporto::pagine_pdf(file))
        for (const supporto::ParolaPdf& w : p.parole)
            per_riga[std::lround(w.y_max * 2)].push_back(w);
    std::vector<std::vector<supporto::ParolaPdf>> r;
    for (auto& [y, ws] : per_riga) {
        std::sort(ws.begin(), ws.end(), [](auto& a, auto& b) { return a.x_min < b.x_min; });
        r.push_back(ws);
    }
    return r;
}

// A line's words (of the list, on the screen or as printed) joined by one blank.
template <typename Parole> std::string unite(const Parole& ws) {
    std::string s;
    for (const auto& w : ws)
        s += (s.empty() ? "" : " ") + w.testo;
    return s;
}

class ElencoStampato : public supporto::ProvaDiagramma {
protected:
    void SetUp() override {
        ProvaDiagramma::SetUp();
        platform::ImpostaPrinter(platform::StampanteDiSistema());
        dialogo = std::make_unique<Finestra::TBtnRightDlg>();
        finestre::cancella_stampe();
    }
    void TearDown() override {
        finestre::cancella_stampe();
        dialogo.reset();
        ProvaDiagramma::TearDown();
    }
    // The start-up again on a screen of w x h.
    void schermo(int w, int h) {
        platform::ImpostaSchermo(w, h);
        f->inizia();
        finestre::aspetta_eventi();
    }
    // "Parametri e punti"; dentro looks at the dialog once it is shown.
    void parametri(const std::function<void()>& dentro) {
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            dentro();
        });
        f->BitBtn2->Click();
    }
    // The limits typed in the dialog and taken over with "&Uscita".
    void scrivi_limiti(const std::vector<std::pair<platform::TEdit*, const char*>>& campi) {
        parametri([&] {
            for (const auto& [campo, testo] : campi)
                campo->Text(testo);
            dialogo->BitBtn3->Click();
        });
    }
    // "&Stampa" in the dialog: the list then, and the file it went to.
    std::string stampa(std::vector<std::string>& elenco, std::vector<std::string>& avvisi) {
        platform::Risposte::azzera();
        parametri([&] {
            dialogo->BitBtn1->Click();
            avvisi = supporto::scatole(); // while the dialog is still open
            elenco = finestre::righe(dialogo->RichEdit1->Lines());
            nessuna_riga_a_capo(*dialogo->RichEdit1);
            vista = finestre::immagine(*dialogo);
        });
        const auto file = finestre::stampe();
        EXPECT_EQ(file.size(), 1u);
        return file.empty() ? std::string() : file.back();
    }

    std::unique_ptr<Finestra::TBtnRightDlg> dialogo;
    QImage vista; // the dialog after the last print
};

struct Schermo {
    int w, h;
};
const Schermo schermi[] = {{1024, 768}, {1280, 1024}};
// "1024x768", in the traces and the names of the files kept for a look.
std::string nome(const Schermo& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Values clicked on a chart whose flow axis runs from 0.0005 to 0.0125 m³/s over 880
// pixels and whose head runs from 0 to 50 m over 400: the list gives 6 decimals of flow
// (a tenth of a pixel is 1.4E-06) and 2 of head (0.0125), in columns under their names,
// no line wrapped on the screen or on the page, printed in the list's own type size; the
// limits as typed in the dialog, in the project and on the page; the PDF named with its
// full path while the dialog is open. The project keeps the values whole.
TEST_F(ElencoStampato, PuntiCliccatiInUnitaSI) {
    for (const Schermo& s : schermi) {
        SCOPED_TRACE(nome(s));
        schermo(s.w, s.h);
        const Diagramma d;
        carica("pompa_si.bmp", d);
        scrivi_limiti({{dialogo->Edit1, "0.0005"},
                       {dialogo->Edit2, "0.0125"},
                       {dialogo->edit3, "0"},
                       {dialogo->Edit4, "50"}});
        EXPECT_EQ(valore_minimo_x, 0.0005);
        EXPECT_EQ(valore_massimo_x, 0.0125);
        f->BitBtn1->Click(); // "Limiti"
        supporto::clicca(*f->Image1, posto(d, 0, 0));
        supporto::clicca(*f->Image1, posto(d, 100, 50));
        f->BitBtn7->Click(); // "piano curve"
        for (double q = 7; q < 100; q += 8.5)
            supporto::clicca(*f->Image1, posto(d, q, supporto::prevalenza(q)));
        ASSERT_EQ(numero_punti_xy, 11);
        // Clicked values hold many digits.
        EXPECT_GT(platform::numero_esatto(ascisse_xy[3]).size(), 12u);

        std::vector<std::string> elenco, avvisi;
        const std::string file = stampa(elenco, avvisi);
        // The picture's line, and the limits' lines: one for each axis where the pair fits
        // the line, else one for each limit.
        ASSERT_TRUE(elenco.size() == 2u + 11u + 5u || elenco.size() == 2u + 11u + 9u)
            << elenco.size();
        // The file named at once, in a message over the dialog, with its full path.
        const std::string percorso = supporto::percorso(file);
        ASSERT_EQ(percorso.front(), '/');
        EXPECT_EQ(avvisi, std::vector<std::string>{"stampa scritta nel file " + percorso});
        EXPECT_EQ(f->Panel1->Caption(), "stampa scritta nel file " + percorso);

        const std::vector<Parola> nomi = parole(elenco[1]);
        ASSERT_EQ(nomi.size(), 3u);
        EXPECT_EQ(nomi[1].testo, "Q");
        EXPECT_EQ(nomi[2].testo, "H");
        for (int i = 1; i <= 11; ++i) {
            SCOPED_TRACE(elenco[static_cast<std::size_t>(i + 1)]);
            const std::vector<Parola> w = parole(elenco[static_cast<std::size_t>(i + 1)]);
            ASSERT_EQ(w.size(), 3u);
            EXPECT_EQ(w[1].testo, platform::reale(ascisse_xy[i], 0, 6));
            EXPECT_EQ(w[2].testo, platform::reale(ordinate_xy[i], 0, 2));
            EXPECT_EQ(w[1].fine, nomi[1].fine);
            EXPECT_EQ(w[2].fine, nomi[2].fine);
        }
        // The limits as typed, whatever fits a line: one line per axis, or one per limit.
        std::string limiti;
        for (std::size_t k = 13; k < elenco.size(); ++k)
            limiti += elenco[k] + "\n";
        EXPECT_NE(limiti.find("minimo valore  Q           0.0005"), std::string::npos) << limiti;
        EXPECT_NE(limiti.find("massimo valore Q           0.0125"), std::string::npos) << limiti;
        EXPECT_EQ(limiti.find("E-"), std::string::npos) << limiti;
        // The dialog shows them so again.
        parametri([&] {
            EXPECT_EQ(dialogo->Edit1->Text(), "0.0005");
            EXPECT_EQ(dialogo->Edit2->Text(), "0.0125");
        });

        // On the page: the list's lines each on one line, at 14 points, values under names.
        const auto stampate = righe_pdf(file);
        std::vector<std::string> attese;
        for (const std::string& r : elenco)
            if (!parole(r).empty())
                attese.push_back(unite(parole(r)));
        std::vector<std::string> lette;
        for (const auto& ws : stampate)
            lette.push_back(unite(ws));
        EXPECT_EQ(lette, attese);
        for (const supporto::TestoPdf& t : supporto::testi_pdf(file))
            EXPECT_NEAR(t.punti, 14, 0.34) << t.testo;
        ASSERT_GE(stampate.size(), 13u);
        const auto& testa = stampate[1];
        for (std::size_t r = 2; r < 13; ++r)
            for (std::size_t k = 1; k < 3; ++k)
                EXPECT_NEAR(stampate[r][k].x_max, testa[k].x_max, 0.5) << unite(stampate[r]);

        // The project: the limits as typed, the points whole.
        const std::string progetto = Finestra::salva_progetto("si.txt");
        const std::string testo = supporto::leggi_file(progetto);
        EXPECT_NE(testo.find("\r\n0.0005\r\n0.0125\r\n"), std::string::npos) << testo;
        EXPECT_EQ(testo.find("E-"), std::string::npos) << testo;
        const double q3 = ascisse_xy[3];
        Finestra::leggi_progetto(progetto);
        EXPECT_EQ(ascisse_xy[3], q3);
        finestre::cancella_stampe();
    }
}

// Planes of 12, 13 and 12 points, read from a project: row 13 leaves the x-y and x-w
// columns blank at their width and puts its point under the x-z names, on the screen and
// on the page.
TEST_F(ElencoStampato, PianoConUnPuntoInPiu) {
    const Diagramma d;
    carica("pompa_piani.bmp", d);
    scelta_curve = scelta_q_h_rend_npsh;
    nomi_assi_della_scelta();
    supporto::calibra_tre_piani();
    valore_massimo_x = 0.0125; // m³/s over 500 pixels
    std::vector<std::pair<double, double>> xy, xz, xw;
    for (int i = 0; i < 13; ++i) {
        const double q = 0.0125 * (i + 0.37) / 13.3;
        if (i < 12)
            xy.push_back({q, 81.6 - 0.013 * i * i * 3.1});
        xz.push_back({q + 0.000131, 12.25 + 5.3 * i});
        if (i < 12)
            xw.push_back({q, 1.5 + 0.61 * i});
    }
    supporto::punti_piano(piano_xy, xy);
    supporto::punti_piano(piano_xz, xz);
    supporto::punti_piano(piano_xw, xw);
    const std::string progetto = Finestra::salva_progetto("piani.txt");
    azzera_punti();
    platform::Risposte::file(progetto);
    f->BitBtn3->Click(); // "carica file"
    ASSERT_EQ(numero_punti_xz, 13);

    for (const Schermo& s : schermi) {
        SCOPED_TRACE(nome(s));
        platform::ImpostaSchermo(s.w, s.h);
        std::vector<std::string> elenco, avvisi;
        const std::string file = stampa(elenco, avvisi);
        ASSERT_GE(elenco.size(), 15u);
        EXPECT_EQ(elenco[0], "punti piano Q H = 12 piano Q Rend% = 13 piano Q Npsh = 12");
        const std::vector<Parola> nomi = parole(elenco[1]);
        ASSERT_EQ(nomi.size(), 7u);
        for (int i = 1; i <= 12; ++i) {
            const std::vector<Parola> w = parole(elenco[static_cast<std::size_t>(i + 1)]);
            ASSERT_EQ(w.size(), 7u) << elenco[static_cast<std::size_t>(i + 1)];
            for (std::size_t k = 1; k < 7; ++k)
                EXPECT_EQ(w[k].fine, nomi[k].fine) << elenco[static_cast<std::size_t>(i + 1)];
        }
        // 0.0125 over 500 pixels: 6 decimals; 100 over 400: 2; 50 over 200: 2; 10 over 150: 3.
        const std::vector<Parola> primo = parole(elenco[2]);
        EXPECT_EQ(primo[1].testo, platform::reale(ascisse_xy[1], 0, 6));
        EXPECT_EQ(primo[4].testo, platform::reale(ordinate_xz[1], 0, 2));
        EXPECT_EQ(primo[6].testo, platform::reale(ordinate_xw[1], 0, 3));
        const std::string& tredici = elenco[14];
        const std::vector<Parola> w = parole(tredici);
        ASSERT_EQ(w.size(), 3u) << tredici;
        EXPECT_EQ(w[0].testo, "13");
        EXPECT_EQ(w[1].fine, nomi[3].fine) << tredici;
        EXPECT_EQ(w[2].fine, nomi[4].fine) << tredici;
        EXPECT_EQ(w[2].testo, platform::reale(ordinate_xz[13], 0, 2));
        // The blank cells keep the width of their columns, up to the end of the last one.
        EXPECT_EQ(tredici.size(), elenco[13].size());
        EXPECT_EQ(tredici.find_first_not_of(' ', 7), nomi[3].fine - w[1].testo.size());

        const auto stampate = righe_pdf(file);
        ASSERT_GE(stampate.size(), 15u);
        const auto& testa = stampate[1];
        ASSERT_EQ(testa.size(), 7u);
        const auto& riga13 = stampate[14];
        ASSERT_EQ(riga13.size(), 3u) << unite(riga13);
        EXPECT_NEAR(riga13[1].x_max, testa[3].x_max, 0.5);
        EXPECT_NEAR(riga13[2].x_max, testa[4].x_max, 0.5);
        for (const supporto::TestoPdf& t : supporto::testi_pdf(file))
            EXPECT_NEAR(t.punti, 14, 0.34) << t.testo;
        // Kept for a look: the dialog and the page.
        const QString quale = QString::fromStdString(nome(s));
        vista.save(QString("elenco_%1.png").arg(quale));
        QFile::remove(QString("elenco_%1.pdf").arg(quale));
        QFile::copy(QString::fromStdString(file), QString("elenco_%1.pdf").arg(quale));
        finestre::cancella_stampe();
    }
}

// The list's decimals follow what a tenth of a picture pixel is worth on each axis, and no
// more; an axis whose calibration maps nothing shows the value as it is kept.
TEST_F(ElencoStampato, CifreDiUnDecimoDiPixel) {
    struct Caso {
        const char* nome;
        double v_min, v_max, p_min, p_max, valore;
        const char* atteso;
    };
    const Caso casi[] = {
        {"0-0.0125 m³/s su 7000 pixel", 0, 0.0125, 100, 7100, 0.0004841075794621027, "0.0004841"},
        {"0-50 m su 400 pixel", 0, 50, 0, 400, 37.397260273972606, "37.40"},
        {"0-100 su 880 pixel", 0, 100, 80, 960, 12.345678, "12.35"},
        {"0-500000 W su 5000 pixel", 0, 500000, 0, 5000, 123456.789, "123457"},
        {"limiti al contrario", 0.0125, 0, 7100, 100, 0.0004841075794621027, "0.0004841"},
        {"non tarato", 0, 10, 0, 0, 0.0004841075794621027, "0.0004841075794621027"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        valore_minimo_x = c.v_min, valore_massimo_x = c.v_max;
        pixel_minimo_x = c.p_min, pixel_massimo_x = c.p_max;
        supporto::punti_piano(piano_xy, {{c.valore, 1}});
        elenca_punti();
        const auto r = finestre::righe(dialogo->RichEdit1->Lines());
        ASSERT_EQ(r.size(), 3u);
        const std::vector<Parola> w = parole(r[2]);
        ASSERT_EQ(w.size(), 3u);
        EXPECT_EQ(w[1].testo, c.atteso);
    }
}

} // namespace
