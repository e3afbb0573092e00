#include "fittaro/motore.h"

#include "fittaro/dati_regressione.h"
#include "platform/messaggi.h"
#include "platform/numeri.h"
#include "shared/WGEN.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace REGR_pas {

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

Tfunzione_modello modello = nullptr;
Tvettore_sistema coeff_polinomio;
double coefficiente_a = 0, coefficiente_b = 0;
double coefficiente_m = 0;
Tvettore_dati reciproci_y;
Tpunti_superficie punti_superficie;
std::uint8_t errore_calcolo = 0;
matem2::Polinomio_centrato forma_polinomio;
matem2::Superficie_centrata forma_superficie;

namespace {

const auto& c = dati_regressione.coeff;

double somma_grezza(double x)
{
    double s = 0;
    for (int k = 1; k <= dati_regressione.grado + 1; ++k)
        s = s + c[k] * WGEN::potenza_intera(k - 1, x);
    return s;
}

// The fit's own polynomial while the data set holds its coefficients; else the powers of x.
double somma_polinomio(double x)
{
    const int g = dati_regressione.grado;
    if (g + 1 <= Tarray<double, 1, 10>::ultimo && forma_polinomio.ha_coefficienti(&c[1], g))
        return forma_polinomio.valuta(x);
    return somma_grezza(x);
}

std::string R(double v, int w, int d) { return platform::reale(v, w, d); }
// A field of a table row: never run into the one before.
std::string T(double v, int w, int d) { return platform::campo_con_cifre(v, w, d); }
std::string I(long long v, int w) { return platform::intero(v, w); }

} // namespace

double modello_potenza(double x) { return c[1] * WGEN::potenza(x, c[2]); }

double modello_esponenziale(double x) { return c[1] * std::exp(c[2] * x); }

double modello_temperatura_tempo(double x) { return c[3] - (c[3] - c[2]) * std::exp(-c[1] * x); }

// No value at x = 0: the curve has a gap there.
double modello_saturazione(double x)
{
    if (x == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return WGEN::potenza(10, c[1] + c[2] / x);
}

double modello_polinomio(double x) { return somma_polinomio(x); }

double modello_polinomio_fratto(double x) { return 1 / somma_polinomio(x); }

void scegli_modello()
{
    modello = nullptr;
    switch (dati_regressione.tipo) {
    case tipo_potenza: modello = modello_potenza; break;
    case tipo_polinomio: modello = modello_polinomio; break;
    case tipo_esponenziale: modello = modello_esponenziale; break;
    case tipo_polinomio_fratto: modello = modello_polinomio_fratto; break;
    case tipo_temperatura_tempo: modello = modello_temperatura_tempo; break;
    case tipo_saturazione: modello = modello_saturazione; break;
    default: break;
    }
}

void calcola_m(Tvettore_dati x, Tvettore_dati y, std::uint16_t n, double& m)
{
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

bool fuori_ultima_decimale(double grezzo, double fit)
{
    return !(std::fabs(grezzo - fit) <= ultima_decimale);
}

bool coefficienti_lontani_dal_fit(int n)
{
    const bool fratto = dati_regressione.tipo == tipo_polinomio_fratto;
    for (int i = 1; i <= n; ++i) {
        const double x = valori_x[i];
        const double grezzo = somma_grezza(x), fit = somma_polinomio(x);
        const bool fuori = fratto ? fuori_ultima_decimale(1 / grezzo, 1 / fit)
                                  : fuori_ultima_decimale(grezzo, fit);
        if (fuori)
            return true;
    }
    return false;
}

bool riga_residuo(int i, bool saturazione, RigaResiduo& r)
{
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
// and stays out of the statistics.
void tabella(bool saturazione)
{
    if (!modello)
        return;
    const int n = dati_regressione.npunti;
    const int righe = std::min(n, max_righe_tabella);
    WGEN::aggiungi_testo("numero punti:" + I(n, 4));
    if (saturazione)
        WGEN::aggiungi_testo("temperature e pressioni assolute ");
    WGEN::aggiungi_testo("     punto.........X.........Y......Yint......errore%.. differenza");
    double minimo = 0, massimo = 0, somma = 0;
    int contati = 0;
    const std::string vuoto(10, ' ');
    std::string riga;
    riga.reserve(80);
    for (int i = 1; i <= n; ++i) {
        RigaResiduo r;
        riga_residuo(i, saturazione, r);
        if (i <= righe) {
            riga.assign("       ");
            riga += I(i, 3);
            riga += T(valori_x[i], 10, 4);
            riga += T(valori_y[i], 10, 4);
            riga += T(r.yint, 10, 4);
            const bool pari = platform::uguali_in_tabella(valori_y[i], r.yint);
            riga += r.ha_errore ? T(pari ? 0 : r.errore, 10, 4) : vuoto;
            riga += T(pari ? 0 : r.differenza, 10, 4);
            WGEN::aggiungi_testo(riga);
        }
        if (!r.ha_errore)
            continue;
        if (contati == 0) {
            minimo = r.errore;
            massimo = r.errore;
        } else {
            if (r.errore < minimo)
                minimo = r.errore;
            if (r.errore > massimo)
                massimo = r.errore;
        }
        somma = somma + std::fabs(r.errore);
        ++contati;
    }
    if (righe < n)
        WGEN::aggiungi_testo("la tabella elenca i primi" + I(righe, 4) + " dei" + I(n, 4) +
                             " punti; gli errori qui sotto li contano tutti");
    const auto statistica = [&](double v) { return contati > 0 ? R(v, 10, 4) : vuoto; };
    const double media = contati > 0 ? somma / contati : 0;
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

void tabella_errori() { tabella(false); }

void tabella_errori_saturazione() { tabella(true); }

void tabella_residui()
{
    const auto tipo = dati_regressione.tipo;
    if (tipo >= tipo_potenza && tipo <= tipo_temperatura_tempo)
        tabella_errori();
    else if (tipo == tipo_saturazione)
        tabella_errori_saturazione();
}

} // namespace REGR_pas
