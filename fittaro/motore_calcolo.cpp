// The calculation of "&Calcola": checks, fit, report; then the result windows.
#include "fittaro/motore.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/esporta_excel.h"
#include "fittaro/motore_finestre.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/spin_edit.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "shared/matem2.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace REGR_pas {

namespace {

std::string R(double v, int w, int d) {
    return platform::reale(v, w, d);
}
// A coefficient or a constant with 12 significant digits: scientific where the fixed form
// would show fewer or fill its field, and then wider than the field where it needs more.
std::string C(double v, int w, int d) {
    return platform::coefficiente(v, w, d);
}
// A surface term after its number: a blank between them also when a negative term in
// scientific form fills the 18 characters or runs past them.
std::string termine_superficie(double v) {
    // C at width 18 with 11 decimals; a first character other than a blank means the value filled
    // the field, so one blank is put before it.
    std::string s = C(v, 18, 11);
    if (s[0] != ' ')
        s.insert(0, 1, ' ');
    return s;
}
std::string I(long long v, int w) {
    return platform::intero(v, w);
}
// Skips the empty lines of absent warnings or undetermined terms.
void aggiungi_se_c_e(const std::string& riga) {
    if (!riga.empty())
        WGEN::aggiungi_testo(riga);
}

// What a refused or failed calculation gives back.
struct Stato {
    Tfunzione_modello modello;
    Tvettore_sistema coeff_polinomio;
    double a, b, m;
    Tvettore_dati reciproci_y;
    Tarray<double, 1, 10> coeff;
    std::uint8_t grado;
    std::uint16_t grado_corrente;
    Tpunti_superficie punti_superficie;
    matem2::Polinomio_centrato forma_polinomio;

    // The braced list follows the field order, so a new field must go in at the same place in
    // both.
    static Stato salva() {
        return {REGR_pas::modello,        REGR_pas::coeff_polinomio,
                coefficiente_a,           coefficiente_b,
                coefficiente_m,           REGR_pas::reciproci_y,
                dati_regressione.coeff,   dati_regressione.grado,
                REGR_pas::grado_corrente, REGR_pas::punti_superficie,
                REGR_pas::forma_polinomio};
    }
    void ripristina() const {
        REGR_pas::modello = modello;
        REGR_pas::coeff_polinomio = coeff_polinomio;
        coefficiente_a = a;
        coefficiente_b = b;
        coefficiente_m = m;
        REGR_pas::reciproci_y = reciproci_y;
        dati_regressione.coeff = coeff;
        dati_regressione.grado = grado;
        REGR_pas::grado_corrente = grado_corrente;
        REGR_pas::punti_superficie = punti_superficie;
        REGR_pas::forma_polinomio = forma_polinomio;
    }
};

const char* const messaggio_non_finito = "il risultato supera i limiti dei numeri reali!";

std::string punto(int i) {
    return "punto" + I(i, 4) + ": ";
}

// The points that a fit of this kind cannot take; empty when all of them fit.
std::string fuori_dominio(int tipo, int n) {
    const Tvettore_dati& x = valori_x;
    const Tvettore_dati& y = valori_y;
    for (int i = 1; i <= n; ++i) {
        switch (tipo) {
        case tipo_potenza:
            if (!(x[i] > 0) || !(y[i] > 0))
                return punto(i) + "per la curva di potenza X e Y devono essere>0!";
            break;
        case tipo_esponenziale:
            if (!(y[i] > 0))
                return punto(i) + "per l'esponenziale Y deve essere>0!";
            break;
        case tipo_polinomio_fratto:
            if (y[i] == 0)
                return punto(i) + "per il polinomio fratto Y deve essere diverso da 0!";
            break;
        case tipo_saturazione:
            if (x[i] == 0 || !(y[i] > 0))
                return punto(i) + "per la curva saturazione X deve essere diverso da 0 e Y>0!";
            break;
        case tipo_temperatura_tempo:
            if (x[i] == 0)
                return punto(i) + "il tempo X deve essere diverso da 0!";
            if (!((y[i] - t_finale) / (t_iniziale - t_finale) > 0))
                return punto(i) + "(Y-t finale)/(t iniziale-t finale) deve essere>0!";
            break;
        default:
            break;
        }
    }
    return {};
}

// Counts distinct X by exact equality after sorting: 1, 2, 2, 3 gives 3.
int x_diverse(int n) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        v.push_back(valori_x[i]);
    std::sort(v.begin(), v.end());
    return static_cast<int>(std::unique(v.begin(), v.end()) - v.begin());
}

// Checks before the fit of kinds 2 to 6 and 8 on points 1..n with degree g.
std::string rifiuto_regressione(int tipo, int n, int g) {
    if (tipo == tipo_temperatura_tempo && t_iniziale == t_finale)
        return "t iniziale e t finale devono essere diversi!";
    std::string m = fuori_dominio(tipo, n);
    if (!m.empty())
        return m;
    if (tipo == tipo_polinomio || tipo == tipo_polinomio_fratto) {
        const int d = x_diverse(n);
        if (g + 1 > d)
            return "grado" + I(g, 2) + " troppo alto: i punti hanno solo" + I(d, 4) + " X diverse!";
    }
    return {};
}

// Checks after the fit: every coefficient and every value of the report finite.
std::string rifiuto_risultato(int tipo, int n, int g) {
    switch (tipo) {
    case tipo_potenza:
    case tipo_esponenziale:
    case tipo_saturazione:
        if (!std::isfinite(coefficiente_a) || !std::isfinite(coefficiente_b))
            return messaggio_non_finito;
        break;
    case tipo_polinomio:
    case tipo_polinomio_fratto:
        for (int k = 1; k <= g + 1; ++k)
            if (!std::isfinite(coeff_polinomio[k]))
                return messaggio_non_finito;
        break;
    case tipo_temperatura_tempo:
        if (coefficiente_m == 0)
            return "COEFFICIENTE M=0: la costante di tempo non esiste!";
        if (!std::isfinite(coefficiente_m) || !std::isfinite(1 / coefficiente_m))
            return messaggio_non_finito;
        break;
    default:
        return {};
    }
    for (int i = 1; i <= n; ++i) {
        RigaResiduo r;
        if (!riga_residuo(i, tipo == tipo_saturazione, r))
            return punto(i) + messaggio_non_finito;
    }
    return {};
}

// Each kind writes its own globals and copies the values into dati_regressione.coeff, which the
// model functions read; temperature-time also stores ti and tf there as c[2] and c[3].
void fit(int tipo, int n, int g) {
    auto& c = dati_regressione.coeff;
    switch (tipo) {
    case tipo_potenza:
        matem2::regressione_potenza(valori_x, valori_y, n, coefficiente_a, coefficiente_b);
        c[1] = coefficiente_a;
        c[2] = coefficiente_b;
        break;
    case tipo_polinomio:
        matem2::regressione_polinomio_centrata(valori_x, valori_y, g, n, coeff_polinomio,
                                               forma_polinomio);
        for (int k = 1; k <= g + 1; ++k)
            c[k] = coeff_polinomio[k];
        break;
    case tipo_esponenziale:
        matem2::regressione_esponenziale(valori_x, valori_y, n, coefficiente_a, coefficiente_b);
        c[1] = coefficiente_a;
        c[2] = coefficiente_b;
        break;
    case tipo_polinomio_fratto:
        // Y is nonzero at every point, as fuori_dominio checked.
        for (int i = 1; i <= n; ++i)
            reciproci_y[i] = 1 / valori_y[i];
        matem2::regressione_polinomio_centrata(valori_x, reciproci_y, g, n, coeff_polinomio,
                                               forma_polinomio);
        dati_regressione.grado = static_cast<std::uint8_t>(g);
        for (int k = 1; k <= g + 1; ++k)
            c[k] = coeff_polinomio[k];
        break;
    case tipo_temperatura_tempo:
        calcola_m(valori_x, valori_y, static_cast<std::uint16_t>(n), coefficiente_m);
        c[1] = coefficiente_m;
        c[2] = t_iniziale;
        c[3] = t_finale;
        break;
    case tipo_saturazione:
        matem2::regressione_saturazione(valori_x, valori_y, n, coefficiente_a, coefficiente_b);
        c[1] = coefficiente_a;
        c[2] = coefficiente_b;
        break;
    default:
        break;
    }
}

// Clears the report's texts and writes the coefficient lines, which the residual table then
// follows; it takes g before n, unlike fit. The polynomial texts are kept so that avviso_polinomio
// can judge the printed coefficients.
void rapporto_regressione(int tipo, int g, int n) {
    const auto& c = dati_regressione.coeff;
    WGEN::azzera_testi();
    WGEN::aggiungi_testo(std::string("tipo di equazione:") + nomi_tipi[tipo]);
    switch (tipo) {
    case tipo_temperatura_tempo: {
        const double ti = t_iniziale, tf = t_finale, m = c[1];
        WGEN::aggiungi_testo("equazione=" + R(tf, 10, 3) + "-" + R(tf - ti, 10, 3) + " e^[-" +
                             C(m, 8, 6) + " x tempo]");
        WGEN::aggiungi_testo("temperatura iniziale:" + R(ti, 10, 3));
        WGEN::aggiungi_testo("temperatura finale  :" + R(tf, 10, 3));
        WGEN::aggiungi_testo("salto termico       :" + R(tf - ti, 10, 3));
        WGEN::aggiungi_testo(" COEFFICIENTE M=" + C(m, 8, 6));
        // rifiuto_risultato has ruled out m = 0 before this.
        WGEN::aggiungi_testo(" COSTANTE DI TEMPO=" + C(1 / m, 16, 12));
        WGEN::aggiungi_testo("EQUAZIONE temperatura_tempo");
        break;
    }
    case tipo_saturazione:
        WGEN::aggiungi_testo("curva saturazione");
        // Saturation adds its title, then shares the A and B lines.
        [[fallthrough]];
    case tipo_potenza:
    case tipo_esponenziale:
        WGEN::aggiungi_testo(" COEFFICIENTE A=" + C(c[1], 16, 12));
        WGEN::aggiungi_testo(" COEFFICIENTE B=" + C(c[2], 16, 12));
        break;
    case tipo_polinomio:
    case tipo_polinomio_fratto: {
        WGEN::aggiungi_testo((tipo == tipo_polinomio ? "EQUAZIONE POLINOMIALE DI GRADO:"
                                                     : "EQUAZIONE POLINOMIO FRATTO DI GRADO:") +
                             I(g, 4));
        WGEN::aggiungi_testo("I COEFFICIENTI DEL POLINOMIO SONO:");
        std::vector<std::string> stampati;
        for (int k = 1; k <= g + 1; ++k) {
            stampati.push_back(C(coeff_polinomio[k], 20, 12));
            WGEN::aggiungi_testo("Termine nr:" + I(k, 3) + "  =" + stampati.back());
        }
        aggiungi_se_c_e(termini_non_determinati(forma_polinomio.esclusa, g + 1));
        aggiungi_se_c_e(avviso_polinomio(stampati, n));
        break;
    }
    default:
        break;
    }
}

// Throws platform::ErroreInterno rather than dereferencing a missing main window.
TForm2& finestra() {
    if (!Form2)
        throw platform::ErroreInterno("la finestra principale non esiste");
    return *Form2;
}

} // namespace

// Order matters: the grid is read, the state saved, the degree and kind set, the inputs checked,
// the model chosen, and the fit run with its results checked; only then is the report written. The
// first refusal, at n < 2, comes before the snapshot, when no coefficient has changed yet.
bool esegui_regressione(int grado_letto, const std::string& testo_t_iniziale,
                        const std::string& testo_t_finale) {
    errore_calcolo = 0;
    npunti_corrente = punti_da_griglia();
    const int n = npunti_corrente;
    if (n < 2) {
        platform::ShowMessage(" numero punti=" + I(n, 3) + "  <2!");
        errore_calcolo = 1;
        return false;
    }
    const Stato prima = Stato::salva();
    // A degree read as 12 becomes 8, and one of 0 becomes 1.
    const int g = std::clamp(grado_letto, 1, 8);
    grado_corrente = static_cast<std::uint16_t>(g);
    dati_regressione.grado = static_cast<std::uint8_t>(g);
    tipo_corrente = dati_regressione.tipo;
    const int tipo = tipo_corrente;
    if (tipo < 1 || tipo > 8) {
        platform::ShowMessage(" tipo non scelto=" + I(tipo, 2));
        errore_calcolo = 1;
        return false;
    }

    // Every later refusal restores the snapshot, records the error code and shows the message, so
    // the caller sees false with the coefficients unchanged.
    const auto rifiuta = [&](const std::string& messaggio, std::uint8_t errore) {
        prima.ripristina();
        errore_calcolo = errore;
        platform::ShowMessage(messaggio);
        return false;
    };
    if (tipo == tipo_temperatura_tempo) {
        t_iniziale = numero_edit(testo_t_iniziale);
        t_finale = numero_edit(testo_t_finale);
        // This refusal leaves errore_calcolo at 0, unlike the others.
        if (valori_x[1] == 0 || valori_y[1] == 0)
            return rifiuta("tutti numeri devono essere>0!", 0);
    }
    if (const std::string m = rifiuto_regressione(tipo, n, g); !m.empty())
        return rifiuta(m, 1);

    // Chosen before the fit so that rifiuto_risultato can evaluate each residual row with the new
    // coefficients.
    scegli_modello();
    try {
        fit(tipo, n, g);
    } catch (const platform::Errore&) {
        prima.ripristina();
        errore_calcolo = 1;
        throw;
    }
    if (const std::string m = rifiuto_risultato(tipo, n, g); !m.empty())
        return rifiuta(m, 1);

    rapporto_regressione(tipo, g, n);
    tabella_residui();
    ricorda_calcolo();
    return true;
}

// Sorts the points, clamps the degree to 2..4 and fits only the first max_punti_superficie points,
// which must be at least as many as the terms of that degree. Every Zint and percent error is
// computed from the centred form and checked finite before any report line is written.
// forma_superficie takes the new form only once the report is complete.
bool esegui_superficie(int grado_letto) {
    ordina_punti();
    const int g = std::clamp(grado_letto, 2, 4);
    grado_corrente = static_cast<std::uint16_t>(g);
    dati_regressione.grado = static_cast<std::uint8_t>(g);
    npunti_corrente = punti_da_griglia();
    const int n = npunti_corrente;
    if (n < 2) {
        platform::ShowMessage(" numero punti=" + I(n, 3) + "  <2!");
        errore_calcolo = 1;
        return false;
    }
    const int termini = matem2::termini_superficie_grado(g);
    const int nfit = std::min(n, matem2::max_punti_superficie);
    if (nfit < termini) {
        platform::ShowMessage("superficie di grado" + I(g, 2) + ": servono almeno" + I(termini, 3) +
                              " punti!");
        errore_calcolo = 1;
        return false;
    }
    errore_calcolo = 0;
    tipo_corrente = tipo_superficie;
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo_superficie);
    dati_regressione.grado = static_cast<std::uint8_t>(g);
    dati_regressione.npunti = static_cast<std::uint8_t>(n);

    const Stato prima = Stato::salva();
    for (int i = 1; i <= nfit; ++i)
        punti_superficie[i] = {valori_x[i], valori_y[i], valori_z[i]};
    matem2::Superficie_centrata forma;
    try {
        matem2::regressione_superficie_centrata(punti_superficie, nfit, g, coeff_polinomio, forma);
    } catch (const platform::Errore&) {
        prima.ripristina();
        errore_calcolo = 1;
        throw;
    }
    // Values of the report, from the fit's centred form, checked before any of it is written.
    std::vector<double> zint(static_cast<std::size_t>(nfit) + 1, 0.0);
    bool finito = true;
    for (int k = 1; k <= termini; ++k)
        finito = finito && std::isfinite(coeff_polinomio[k]);
    for (int i = 1; i <= nfit && finito; ++i) {
        const double z = valori_z[i];
        const double zi = forma.valuta(valori_x[i], valori_y[i]);
        zint[static_cast<std::size_t>(i)] = zi;
        // This is the same percent error the table prints; a Z of 0 has none to check.
        finito = std::isfinite(zi) && (z == 0 || std::isfinite((zi - z) * 100 / z));
    }
    if (!finito) {
        prima.ripristina();
        errore_calcolo = 1;
        platform::ShowMessage(messaggio_non_finito);
        return false;
    }
    // Points past the cap stay out of both the fit and the table.
    if (n > nfit)
        platform::ShowMessage("punti:" + I(n, 4) + ": la superficie è calcolata sui primi" +
                              I(nfit, 4) + " punti!");

    WGEN::azzera_testi();
    WGEN::aggiungi_testo("POLINOMIO Z=F(x,y)  grado=" + I(g, 3));
    WGEN::aggiungi_testo("termine........");
    std::vector<std::string> stampati;
    for (int k = 1; k <= termini; ++k) {
        stampati.push_back(termine_superficie(coeff_polinomio[k]));
        WGEN::aggiungi_testo(I(k, 5) + stampati.back());
    }
    // Adds the line of terms left out, the warning and the points table.
    righe_superficie(stampati, punti_superficie, nfit, zint, forma.esclusa, true);
    forma_superficie = forma;
    ricorda_calcolo();
    return true;
}

void calcola_regressione() {
    TForm2& f = finestra();
    // The report and graph windows open only when a report was written; a thrown fit error passes
    // through.
    if (!esegui_regressione(f.SpinEdit1->Value(), f.Edit1->Text(), f.Edit2->Text()))
        return;
    mostra_finestra_rapporto();
    mostra_grafico();
}

void calcola_superficie() {
    TForm2& f = finestra();
    if (esegui_superficie(f.SpinEdit1->Value()))
        mostra_finestra_rapporto();
}

void disegna_grafico() {
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::righe_extra = 0;
    // 15 % below the smallest Y, whatever its sign.
    const double ymin = minimo_y();
    // A minimum Y of 10 gives 8.5 and one of -10 gives -11.5, both 15 % of |ymin| lower; 0 stays
    // 0.
    const double sotto = ymin >= 0 ? 0.85 * ymin : ymin - 0.15 * std::fabs(ymin);
    Wgraf2g::prepara_grafico("X", "Y", Wgraf1g::penna_blu, minimo_x(), sotto, massimo_x(),
                             massimo_y());
    Wgraf2g::traccia_punti(npunti_corrente, valori_x, valori_y, false, true,
                           Wgraf1g::simbolo_cerchio, Wgraf1g::penna_blu);
    // Kinds without a model show only their points, with no curve.
    if (modello)
        Wgraf2g::traccia_funzione(modello, Wgraf1g::penna_verde, minimo_x(), massimo_x());
}

void mostra_grafico() {
    // An empty data set opens no graph window.
    if (dati_regressione.npunti == 0)
        return;
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    mostra_finestra_grafico("file:" + nome_file);
}

} // namespace REGR_pas
