/*
 * Evaluates the fitted one-variable models and turns their values at the data points into the
 * report's residual table and warning lines. The models read their coefficients through a
 * reference to dati_regressione.coeff, so they compute whatever the last fit or restore wrote
 * there. scegli_modello must set modello before riga_residuo, the table or avviso_polinomio run.
 * Rows come from riga_residuo, and WGEN::Colonna fixes one text form per column before
 * WGEN::aggiungi_testo writes them.
 */
#include "fittaro/motore.h"

#include "fittaro/dati_regressione.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "shared/WGEN.h"
#include "shared/WGEN_colonne.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace REGR_pas {

// Slot k names kind k, so tipo_potenza (2) prints as "CURVA DI POTENZA", trailing blanks included.
const Tarray<const char*, 1, 8> nomi_tipi = [] {
    Tarray<const char*, 1, 8> t;
    t[1] = "PUNTEGGIATA ";
    t[2] = "CURVA DI POTENZA      ";
    t[3] = "POLINOMIO DI GRADO N  ";
    t[4] = "ESPONENZIALE   ";
    t[5] = "POLINOMIO FRATTO";
    t[6] = "Temperatura-tempo";
    t[7] = "Z=F(x,y)";
    t[8] = "curva saturazione";
    return t;
}();

// Set by scegli_modello; while it is null tabella writes nothing and the graph draws only points,
// but riga_residuo calls it unchecked.
Tfunzione_modello modello = nullptr;
Tvettore_sistema coeff_polinomio;
double coefficiente_a = 0, coefficiente_b = 0;
double coefficiente_m = 0;
Tvettore_dati reciproci_y;
Tpunti_superficie punti_superficie;
// Left 0 by a completed esegui_regressione or esegui_superficie; most refusals and failures set 1.
std::uint8_t errore_calcolo = 0;
matem2::Polinomio_centrato forma_polinomio;
matem2::Superficie_centrata forma_superficie;

namespace {

const auto& c = dati_regressione.coeff;

// c[1] is the constant term: grado 2, c = 1, 2, 3 and x = 2 give 1 + 2·2 + 3·4 = 17.
double somma_grezza(double x) {
    double s = 0;
    for (int k = 1; k <= dati_regressione.grado + 1; ++k)
        s = s + c[k] * WGEN::potenza_intera(k - 1, x);
    return s;
}

// The fit's own polynomial while the data set holds its coefficients; else the powers of x.
double somma_polinomio(double x) {
    const int g = dati_regressione.grado;
    // The centred form serves only when the g + 1 coefficients fit within coeff's range and the
    // form reports holding these same values; otherwise the raw power sum is computed.
    if (g + 1 <= Tarray<double, 1, 10>::ultimo && forma_polinomio.ha_coefficienti(&c[1], g))
        return forma_polinomio.valuta(x);
    return somma_grezza(x);
}

std::string I(long long v, int w) {
    return platform::intero(v, w);
}

} // namespace

double modello_potenza(double x) {
    return c[1] * WGEN::potenza(x, c[2]);
}

double modello_esponenziale(double x) {
    return c[1] * std::exp(c[2] * x);
}

// c[1] is m, c[2] the initial and c[3] the final temperature: 20, 80 and m = 0.1 at x = 10 give 80
// - 60·e^-1 ≈ 57.93.
double modello_temperatura_tempo(double x) {
    return c[3] - (c[3] - c[2]) * std::exp(-c[1] * x);
}

// No value at x = 0: the curve has a gap there.
double modello_saturazione(double x) {
    if (x == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return WGEN::potenza(10, c[1] + c[2] / x);
}

double modello_polinomio(double x) {
    return somma_polinomio(x);
}

// The fratto kind is fitted on 1/y; a zero sum gives an infinity that riga_residuo rejects.
double modello_polinomio_fratto(double x) {
    return 1 / somma_polinomio(x);
}

// Clearing first leaves kinds 1, 7 and values outside 1..8 null. It may run before the fit, since
// the models read coeff only when called.
void scegli_modello() {
    modello = nullptr;
    switch (dati_regressione.tipo) {
    case tipo_potenza:
        modello = modello_potenza;
        break;
    case tipo_polinomio:
        modello = modello_polinomio;
        break;
    case tipo_esponenziale:
        modello = modello_esponenziale;
        break;
    case tipo_polinomio_fratto:
        modello = modello_polinomio_fratto;
        break;
    case tipo_temperatura_tempo:
        modello = modello_temperatura_tempo;
        break;
    case tipo_saturazione:
        modello = modello_saturazione;
        break;
    default:
        break;
    }
}

// Each point gives m = -ln((y - tf)/(ti - tf))/x exactly, and m is their mean: ti = 20, tf = 80, y
// = 57.93 and x = 10 give r ≈ 0.368 and m ≈ 0.1. Only point 1 is checked here; fuori_dominio
// checks every point before the fit.
void calcola_m(Tvettore_dati x, Tvettore_dati y, std::uint16_t n, double& m) {
    m = 0;
    if (y[1] == 0 || x[1] == 0) {
        platform::ShowMessage("tutti numeri devono essere>0!");
        return;
    }
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        const double r = (y[i] - t_finale) / (t_iniziale - t_finale);
        s = s + -std::log(r) / x[i];
    }
    m = s / n;
}

std::string avviso_coefficienti_curva(const std::string& cifra) {
    return "attenzione: i coefficienti stampati non danno Yint " + cifra +
           "; trasla X, ad esempio sottraendo il primo valore di X";
}

std::string avviso_coefficienti_superficie(const std::string& cifra) {
    return "attenzione: i coefficienti stampati non danno Zint " + cifra +
           "; trasla X e Y, ad esempio sottraendo i loro primi valori";
}

namespace {

// The rows of points 1..n (index 0 unused) as the table shows them: the error and the
// difference of a Y given to 12 digits are 0.
std::vector<RigaResiduo> righe_residui(int n, bool saturazione) {
    std::vector<RigaResiduo> righe(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int i = 1; i <= n; ++i) {
        RigaResiduo& r = righe[static_cast<std::size_t>(i)];
        riga_residuo(i, saturazione, r);
        if (platform::uguali_in_tabella(valori_y[i], r.yint)) {
            r.errore = 0;
            r.differenza = 0;
        }
    }
    return righe;
}

// The table's Yint column of those rows.
WGEN::Colonna colonna_yint(const std::vector<RigaResiduo>& righe) {
    // With 250 points only the first 180 Yint values shape the column, as only those rows print.
    const std::size_t mostrate = std::min<std::size_t>(righe.size() - 1, max_righe_tabella);
    std::vector<double> v;
    v.reserve(mostrate);
    for (std::size_t i = 1; i <= mostrate; ++i)
        v.push_back(righe[i].yint);
    return WGEN::Colonna(v, larghezza_tabella, decimali_tabella);
}

} // namespace

// Parses the printed texts back and evaluates them in long double, taking the reciprocal for the
// fratto kind. It asks the Yint column whether each result misses the shown value, and the first
// miss gives the warning. Its local c hides the file-level reference.
std::string avviso_polinomio(const std::vector<std::string>& stampati, int n) {
    const bool fratto = dati_regressione.tipo == tipo_polinomio_fratto;
    const std::vector<long double> c = WGEN::valori_letti(stampati);
    const std::vector<RigaResiduo> residui = righe_residui(n, false);
    const WGEN::Colonna colonna = colonna_yint(residui);
    for (int i = 1; i <= n; ++i) {
        const long double x = valori_x[i];
        long double p = 0;
        // Horner from the last coefficient: 1, 2, 3 at x = 2 give p = 3, then 8, then 17.
        for (std::size_t k = c.size(); k-- > 0;)
            p = p * x + c[k];
        const std::string cifra =
            colonna.cifra_mancata(fratto ? 1 / p : p, residui[static_cast<std::size_t>(i)].yint);
        if (!cifra.empty())
            return avviso_coefficienti_curva(cifra);
    }
    return {};
}

// Several numbers are joined as "2, 4 e 5"; a single one takes the singular form.
std::string termini_non_determinati(const std::vector<int>& numeri) {
    if (numeri.empty())
        return {};
    if (numeri.size() == 1)
        return "i punti non determinano il termine " + std::to_string(numeri[0]) + ": posto a 0";
    std::string elenco;
    for (std::size_t k = 0; k < numeri.size(); ++k) {
        if (k > 0)
            elenco += k + 1 == numeri.size() ? " e " : ", ";
        elenco += std::to_string(numeri[k]);
    }
    return "i punti non determinano i termini " + elenco + ": posti a 0";
}

std::string termini_non_determinati(const bool esclusa[], int termini) {
    std::vector<int> numeri;
    for (int k = 0; k < termini; ++k)
        if (esclusa[k])
            numeri.push_back(k + 1);
    return termini_non_determinati(numeri);
}

// y = 50 and yint = 40 give 20 % normally and -20 % for saturation; a Y of 0 leaves errore at 0
// rather than dividing by zero.
bool riga_residuo(int i, bool saturazione, RigaResiduo& r) {
    const double y = valori_y[i];
    r.yint = modello(valori_x[i]);
    r.differenza = y - r.yint;
    r.ha_errore = y != 0;
    r.errore = 0;
    if (r.ha_errore)
        r.errore = saturazione ? (r.yint - y) * 100 / y : r.differenza / y * 100;
    return std::isfinite(r.yint) && std::isfinite(r.differenza) && std::isfinite(r.errore);
}

namespace {

// The table of tabella_errori and tabella_errori_saturazione: its statistics over every
// point fitted, its rows for the first max_righe_tabella; a row whose Y is 0 has no error
// and stays out of the statistics. Each column takes one form (WGEN::Colonna), and the
// statistics that of the errors.
void tabella(bool saturazione) {
    if (!modello)
        return;
    const int n = dati_regressione.npunti;
    const int righe = std::min(n, max_righe_tabella);
    const std::vector<RigaResiduo> residui = righe_residui(n, saturazione);
    double minimo = 0, massimo = 0, somma = 0;
    int contati = 0;
    for (int i = 1; i <= n; ++i) {
        const RigaResiduo& r = residui[static_cast<std::size_t>(i)];
        if (!r.ha_errore)
            continue;
        const double e = r.errore;
        // The first counted error seeds both bounds, so all-positive errors do not report a
        // minimum of 0.
        if (contati == 0) {
            minimo = e;
            massimo = e;
        } else {
            if (e < minimo)
                minimo = e;
            if (e > massimo)
                massimo = e;
        }
        somma = somma + std::fabs(e);
        ++contati;
    }
    const double media = contati > 0 ? somma / contati : 0;

    std::vector<double> xs, ys, errori, differenze;
    for (int i = 1; i <= righe; ++i) {
        const RigaResiduo& r = residui[static_cast<std::size_t>(i)];
        xs.push_back(valori_x[i]);
        ys.push_back(valori_y[i]);
        if (r.ha_errore)
            errori.push_back(r.errore);
        differenze.push_back(r.differenza);
    }
    if (contati > 0)
        errori.insert(errori.end(), {minimo, massimo, media});
    const int w = larghezza_tabella, d = decimali_tabella;
    const WGEN::Colonna cx(xs, w, d), cy(ys, w, d),
        cyint = colonna_yint(residui), cerrore(errori, w, d), cdifferenza(differenze, w, d);

    WGEN::aggiungi_testo("numero punti:" + I(n, 4));
    if (saturazione)
        WGEN::aggiungi_testo("temperature e pressioni assolute ");
    WGEN::aggiungi_testo("     punto.........X.........Y......Yint......errore%.. differenza");
    // Fills the error field of a row whose Y is 0, keeping the columns aligned.
    const std::string vuoto(10, ' ');
    std::string riga;
    riga.reserve(80);
    for (int i = 1; i <= righe; ++i) {
        const RigaResiduo& r = residui[static_cast<std::size_t>(i)];
        riga.assign("       ");
        riga += I(i, 3);
        riga += cx.testo(valori_x[i]);
        riga += cy.testo(valori_y[i]);
        riga += cyint.testo(r.yint);
        riga += r.ha_errore ? cerrore.testo(r.errore) : vuoto;
        riga += cdifferenza.testo(r.differenza);
        WGEN::aggiungi_testo(riga);
    }
    if (righe < n)
        WGEN::aggiungi_testo("la tabella elenca i primi" + I(righe, 4) + " dei" + I(n, 4) +
                             " punti; gli errori qui sotto li contano tutti");
    const auto statistica = [&](double v) { return contati > 0 ? cerrore.riassunto(v) : vuoto; };
    if (saturazione) {
        WGEN::aggiungi_testo("errore minimo %=" + statistica(minimo));
        WGEN::aggiungi_testo("errore massimo%=" + statistica(massimo));
        WGEN::aggiungi_testo("errore medio  %=" + statistica(media));
    } else {
        WGEN::aggiungi_testo("errore minimo =" + statistica(minimo));
        WGEN::aggiungi_testo("errore massimo=" + statistica(massimo));
        WGEN::aggiungi_testo("errore medio =" + statistica(media));
    }
}

} // namespace

void tabella_errori() {
    tabella(false);
}

void tabella_errori_saturazione() {
    tabella(true);
}

// Kinds 2 to 6 get the plain table, and kind 8 the saturation one.
void tabella_residui() {
    const auto tipo = dati_regressione.tipo;
    if (tipo >= tipo_potenza && tipo <= tipo_temperatura_tempo)
        tabella_errori();
    else if (tipo == tipo_saturazione)
        tabella_errori_saturazione();
}

} // namespace REGR_pas
