#include "kurvex/grafici.h"

#include "kurvex/nucleo.h"
#include "kurvex/piani.h"
#include "kurvex/varianti.h"
#include "platform/errori.h"
#include "shared/Grafgen.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"
#include "shared/Wgraf2g.h"
#include "shared/matem2.h"

#include <algorithm>
#include <cmath>

namespace Scattro {

std::array<double, grado_massimo + 1> coefficienti{};
std::uint16_t grado_valutazione = 0;
double costante_a = 0;
double costante_b = 0;

namespace {

// Distinct x among the plane's points, counted up to `basta`.
int ascisse_distinte(const Piano& q, int basta) {
    int distinte = 0;
    for (int i = 1; i <= q.punti && distinte < basta; ++i) {
        bool nuova = true;
        for (int k = 1; k < i && nuova; ++k)
            nuova = q.ascisse[k] != q.ascisse[i];
        distinte += nuova;
    }
    return distinte;
}

bool punti_finiti(const Piano& q) {
    for (int i = 1; i <= q.punti; ++i)
        if (!std::isfinite(q.ascisse[i]) || !std::isfinite(q.valori[i]))
            return false;
    return true;
}

bool punti_positivi(const Piano& q) {
    for (int i = 1; i <= q.punti; ++i)
        if (!(q.ascisse[i] > 0) || !(q.valori[i] > 0))
            return false;
    return true;
}

void disegna_grafico(std::uint16_t numero) {
    const Piano q = piano(numero);
    Wgraf1g::inizio_grafico();
    if (q.grado == 0)
        q.grado = 4;
    if (Grafgen::Form8)
        Grafgen::Form8->Caption("funzione " + nome_asse_x + " " + q.nome);
    Wgraf2g::righe_extra = 0;
    Wgraf2g::colonne_etichette = 1;
    Wgraf2g::prepara_grafico(nome_asse_x, q.nome, Wgraf1g::penna_blu, valore_minimo_x,
                             q.valore_minimo, valore_massimo_x, q.valore_massimo);
    Wgraf2g::traccia_punti(q.conta(), q.ascisse, q.valori, false, true, Wgraf1g::simbolo_cerchio,
                           Wgraf1g::penna_blu);
    grado_valutazione = q.grado;
    // A fit that cannot be made leaves the chart without a curve; a box here would come
    // back at every redraw.
    if (q.interpolazione == interpolazione_pol && interpola_piano(numero, interpolazione_pol))
        Wgraf2g::traccia_funzione(curva_polinomio, Wgraf1g::penna_rossa, valore_minimo_x,
                                  valore_massimo_x);
    if (q.interpolazione == interpolazione_pot && interpola_piano(numero, interpolazione_pot))
        Wgraf2g::traccia_funzione(curva_potenza, Wgraf1g::penna_rossa, valore_minimo_x,
                                  valore_massimo_x);
    Wgraf2g::titolo_grafico(WGEN::primi_caratteri(nome_immagine, 255));
}

} // namespace

double curva_polinomio(double x) {
    double somma = 0;
    const int g = std::min<int>(grado_valutazione, grado_massimo);
    for (int k = 0; k <= g; ++k)
        somma = WGEN::potenza_intera(k, x) * coefficienti[static_cast<std::size_t>(k)] + somma;
    return somma;
}

double curva_potenza(double x) {
    return costante_a * WGEN::potenza(x, costante_b);
}

bool interpolazione_definita(std::uint16_t numero, std::uint16_t tipo) {
    if (!piano_esistente(numero))
        return false;
    const Piano q = piano(numero);
    if (q.punti < 1 || q.punti > max_punti_piano || !punti_finiti(q))
        return false;
    if (tipo == interpolazione_pol)
        return q.grado <= grado_massimo && ascisse_distinte(q, q.grado + 1) >= q.grado + 1;
    if (tipo == interpolazione_pot)
        return punti_positivi(q) && ascisse_distinte(q, 2) >= 2;
    return false;
}

bool interpola_piano(std::uint16_t numero, std::uint16_t tipo) {
    if (!interpolazione_definita(numero, tipo))
        return false;
    const Piano q = piano(numero);
    try {
        if (tipo == interpolazione_pol) {
            Tvettore_sistema c;
            matem2::regressione_polinomio(q.ascisse, q.valori, q.grado, q.punti, c);
            for (int k = 0; k <= q.grado; ++k)
                coefficienti[static_cast<std::size_t>(k)] = c[k + 1];
        } else {
            double a = 0, b = 0;
            matem2::regressione_potenza(q.ascisse, q.valori, q.punti, a, b);
            costante_a = a;
            costante_b = b;
        }
    } catch (const platform::Errore&) {
        // Points that still do not determine the curve in floating point.
        return false;
    }
    return true;
}

void disegna_grafico_xy() {
    disegna_grafico(piano_xy);
}
void disegna_grafico_xz() {
    disegna_grafico(piano_xz);
}
void disegna_grafico_xw() {
    disegna_grafico(piano_xw);
}

void mostra_grafico_piano(std::uint16_t numero) {
    if (!piano_esistente(numero) || !Grafgen::Form8)
        return;
    const Piano q = piano(numero);
    if (q.pixel_minimo == 0.0 || q.pixel_massimo == 0.0 || pixel_minimo_x == 0.0 ||
        pixel_massimo_x == 0.0 || q.punti == 0)
        return;
    static constexpr Tprocedura_disegno procedure[] = {disegna_grafico_xy, disegna_grafico_xz,
                                                       disegna_grafico_xw};
    WGEN::dispositivo = WGEN::dispositivo_schermo;
    Grafgen::procedura_disegno = procedure[numero - piano_xy];
    Grafgen::Form8->visualizza();
}

} // namespace Scattro
