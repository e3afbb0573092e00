// "&Calcola" of the compressor window: both tables fitted, reported, and the workbook of
// the refrigerating capacity.
#include "fittaro/compressori.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/compressori_file.h"
#include "fittaro/esporta_excel.h"
#include "fittaro/lettore_excel.h"
#include "fittaro/motore_finestre.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "shared/WGEN.h"
#include "shared/matem2.h"

#include <QDir>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace compressori {

using REGR_pas::dati_regressione;

namespace {

std::string I(long long v, int w) {
    return platform::intero(v, w);
}

// The points of a table, row by row, into the point copy of the data set.
void leggi_tabella(double (*cella)(std::uint16_t, std::uint16_t), int righe, int colonne) {
    int k = 0;
    for (int r = 1; r <= righe; ++r) {
        for (int c = 1; c <= colonne; ++c) {
            ++k;
            const auto rr = static_cast<std::uint16_t>(r), cc = static_cast<std::uint16_t>(c);
            dati_regressione.ascisse[k] = cella(0, cc);
            dati_regressione.ordinate[k] = cella(rr, 0);
            dati_regressione.quote[k] = cella(rr, cc);
        }
    }
}

// The export reads the point arrays; for the workbook they hold the capacity table, and
// afterwards what the two fits left in them.
class PuntiNegliArray {
public:
    PuntiNegliArray(const std::vector<Tpunto_superficie>& punti)
        : x_(REGR_pas::valori_x), y_(REGR_pas::valori_y), z_(REGR_pas::valori_z) {
        for (std::size_t i = 1; i < punti.size(); ++i) {
            const int p = static_cast<int>(i);
            REGR_pas::valori_x[p] = punti[i].x;
            REGR_pas::valori_y[p] = punti[i].y;
            REGR_pas::valori_z[p] = punti[i].z;
        }
    }
    ~PuntiNegliArray() {
        REGR_pas::valori_x = x_;
        REGR_pas::valori_y = y_;
        REGR_pas::valori_z = z_;
    }
    PuntiNegliArray(const PuntiNegliArray&) = delete;
    PuntiNegliArray& operator=(const PuntiNegliArray&) = delete;

private:
    Tvettore_dati x_, y_, z_;
};

} // namespace

std::string nome_cartella_excel() {
    if (file_compressore.empty())
        return QDir::currentPath().toStdString() + "/compressore_OUTPUT.xls";
    // Beside its ".cpr", as the main window writes its workbook beside its data file.
    const std::filesystem::path cpr = std::filesystem::absolute(file_compressore);
    std::string base = cpr.filename().string();
    if (platform::ha_estensione(base, ".cpr"))
        base.resize(base.size() - 4);
    if (base.empty())
        base = "compressore";
    return (cpr.parent_path() / (base + "_OUTPUT.xls")).string();
}

void esegui_compressore(std::uint16_t n, std::uint16_t tabella) {
    const int g = dati_regressione.grado;
    Tpunti_superficie punti;
    for (int i = 1; i <= n; ++i)
        punti[i] = {dati_regressione.ascisse[i], dati_regressione.ordinate[i],
                    dati_regressione.quote[i]};
    // Fitted in a copy: the slots beyond the degree's terms keep the buffer's values.
    Tvettore_sistema coeff = coeff_calcolo;
    matem2::Superficie_centrata forma;
    matem2::regressione_superficie_centrata(punti, n, g, coeff, forma);

    // The fitted values from the fit's centred form, checked before anything is stored.
    std::vector<double> zint(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double z = punti[i].z;
        const double zi = forma.valuta(punti[i].x, punti[i].y);
        if (!std::isfinite(zi) || (z != 0 && !std::isfinite((zi - z) * 100 / z)))
            throw platform::Errore(matem2::messaggio_non_finito);
        zint[static_cast<std::size_t>(i)] = zi;
    }

    Tvettore_dati& quote = tabella == tabella_frigorifera ? REGR_pas::valori_z : REGR_pas::valori_w;
    for (int i = 1; i <= n; ++i) {
        REGR_pas::punti_superficie[i] = punti[i];
        REGR_pas::valori_x[i] = punti[i].x;
        REGR_pas::valori_y[i] = punti[i].y;
        quote[i] = punti[i].z;
    }
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
    lettore_excel::punti_compressore = n;
    coeff_calcolo = coeff;
    (tabella == tabella_frigorifera ? coeff_frigorifera : coeff_assorbita) = coeff;

    WGEN::azzera_testi();
    WGEN::aggiungi_testo(std::string(tabella == tabella_frigorifera
                                         ? "compressori potenza frigorifera "
                                         : "compressori potenza assorbita ") +
                         "   POLINOMIO Z=F(x,y)  grado=" + I(g, 3));
    WGEN::aggiungi_testo("Punti=" + I(n, 3));
    WGEN::aggiungi_testo("termine");
    // Every slot is listed; the warning takes the terms of the degree fitted.
    std::vector<std::string> stampati;
    for (int k = 1; k <= 15; ++k) {
        const std::string c = platform::coefficiente(coeff_calcolo[k], 16, 12);
        WGEN::aggiungi_testo(I(k, 5) + "   " + c);
        if (k <= matem2::termini_superficie_grado(g))
            stampati.push_back(c);
    }
    // No fitted columns while the main window's last calculation stands stopped; a Z of
    // 0 has no percent error.
    REGR_pas::righe_superficie(stampati, punti, n, zint, forma.esclusa,
                               REGR_pas::errore_calcolo != 1);
}

void calcolacompr(std::uint16_t n, std::uint16_t tabella) {
    esegui_compressore(n, tabella);
    REGR_pas::mostra_finestra_rapporto();
}

void Tgriglia_input2::vai_fine() {
    const int g = SpinEdit1->Value();
    // The size in use: the last evaporating and the last condensing temperature given.
    int righe = 0, colonne = 0;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cells(0, r).empty())
            righe = r;
    for (int c = 1; c < StringGrid1->ColCount(); ++c)
        if (!StringGrid1->Cells(c, 0).empty())
            colonne = c;
    const int n = righe * colonne;
    if (n < matem2::termini_superficie_grado(g)) {
        platform::ShowMessage("le tabelle hanno " + std::to_string(n) +
                              " punti: la superficie di grado " + std::to_string(g) +
                              " ne richiede almeno " +
                              std::to_string(matem2::termini_superficie_grado(g)) + "!");
        return;
    }

    dati_regressione.tipo = static_cast<std::uint8_t>(REGR_pas::tipo_superficie);
    dati_regressione.grado = static_cast<std::uint8_t>(g);
    if (REGR_pas::Form2)
        REGR_pas::Form2->RadioGroup1->ItemIndex(REGR_pas::tipo_superficie - 1);
    dati_regressione.righe = static_cast<std::uint16_t>(righe);
    dati_regressione.colonne = static_cast<std::uint16_t>(colonne);
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
    const auto punti = static_cast<std::uint16_t>(n);

    leggi_tabella(cella_termica, righe, colonne);
    std::vector<Tpunto_superficie> frigoriferi(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        frigoriferi[static_cast<std::size_t>(i)] = {
            dati_regressione.ascisse[i], dati_regressione.ordinate[i], dati_regressione.quote[i]};
    calcolacompr(punti, tabella_frigorifera);

    leggi_tabella(cella_assorbita, righe, colonne);
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
    calcolacompr(punti, tabella_assorbita);

    REGR_pas::Tcalcolo_excel superficie;
    superficie.tipo = REGR_pas::tipo_superficie;
    superficie.grado = static_cast<std::uint16_t>(g);
    superficie.coeff = dati_regressione.coeff;
    superficie.coeff_polinomio = coeff_frigorifera;
    const PuntiNegliArray nel_foglio(frigoriferi);
    REGR_pas::esporta_excel(nome_cartella_excel(), lettore_excel::punti_compressore, superficie);
}

} // namespace compressori
