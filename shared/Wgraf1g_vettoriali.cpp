#include "shared/Wgraf1g_vettoriali.h"

#include "platform/errors/errori.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "shared/WGEN.h"
#include "shared/Wgraf1g.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>

namespace Wgraf1g {

namespace {

bool su_plotter() {
    return WGEN::dispositivo == WGEN::dispositivo_plotter;
}
bool su_dxf() {
    return WGEN::dispositivo == WGEN::dispositivo_dxf;
}
bool su_formato2() {
    return WGEN::dispositivo == WGEN::dispositivo_vettoriale;
}
bool su_a3() {
    return WGEN::carta_hpgl == carta_a3;
}

bool aperto() {
    return WGEN::file_grafico != nullptr;
}

// A failed write has already dropped what the writer held: the file is let go, so that
// nothing more is written into it, and the failure ends the drawing.
void scrivi(std::string_view testo, bool a_capo = false) {
    try {
        WGEN::file_grafico->scrivi(testo);
        if (a_capo)
            WGEN::file_grafico->scrivi_riga();
    } catch (...) {
        WGEN::file_grafico.reset();
        throw;
    }
}

void riga(std::string_view testo) {
    scrivi(testo, true);
}

void chiudi_file() {
    std::unique_ptr<platform::FileTestoScrittura> f = std::move(WGEN::file_grafico);
    if (f)
        f->chiudi();
}

// Creates the plot file; a file that cannot be created sets errore_file and is reported.
// A failure right after a failure is not reported again: the graph window redraws at
// every activation, and closing the box activates it.
void apri_o_segnala(const std::string& nome) {
    const bool gia_fallito = WGEN::errore_file == 1;
    WGEN::file_grafico.reset();
    try {
        WGEN::file_grafico = std::make_unique<platform::FileTestoScrittura>(nome);
        WGEN::errore_file = 0;
    } catch (const platform::Errore&) {
        WGEN::errore_file = 1;
        if (!gia_fallito)
            platform::ShowMessage("ERRORE DI I/O su disco!");
    }
}

// A plotter number: truncated toward zero, held inside the range of the integers.
std::string intero_plotter(double v) {
    constexpr double limite = 1e15;
    if (v > limite)
        v = limite;
    if (v < -limite)
        v = -limite;
    return std::to_string(static_cast<long long>(v));
}

std::string reale_senza_spazi(double v, int w, int d) {
    std::string s = platform::reale(v, w, d);
    std::erase(s, ' ');
    return s;
}

std::string numero_vettoriale(double v) {
    return platform::reale(v, 5, 3);
}

void riga_vettoriale(const std::string& testo) {
    riga(WGEN::primi_caratteri(testo, WGEN::max_caratteri_testo));
}

bool finiti(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

void mossa_plotter(double X, double Y) {
    invia_hpgl("pa");
    comando_hpgl_xy("PU", X, Y);
}

// The DXF drawing's character cell, in its units.
constexpr double cella_dxf = 8;

// The height rule of the text records: outside 1 to 12 it is 8.
void regola_altezza() {
    if (WGEN::altezza_testo_dxf < 1 || WGEN::altezza_testo_dxf > 12)
        WGEN::altezza_testo_dxf = 8.0;
}

// The height of a text record: altezza_testo_dxf is given in the DXF drawing's units; the
// second format's texts take the same height in its own character cell, a line high (8 of
// its units would cover its whole 9 x 9 drawing).
double altezza_record() {
    if (su_formato2())
        return WGEN::altezza_testo_dxf / cella_dxf * altezza_carattere;
    return WGEN::altezza_testo_dxf;
}

} // namespace

// ---- HPGL ----

void invia_hpgl(const std::string& comando) {
    if (impostazioni_plotter.modo_plotter == plotter_su_file) {
        if (!aperto())
            return;
        // One command a line; a label goes on to its closing ETX, since a line end
        // inside it would be printed.
        if (comando.starts_with("LB"))
            scrivi(comando);
        else
            riga(comando);
        return;
    }
    if (porta_plotter)
        porta_plotter(comando);
}

void comando_hpgl(const std::string& comando, double v) {
    invia_hpgl(comando + " " + intero_plotter(v) + ";");
}

void comando_hpgl_xy(const std::string& comando, double x, double y) {
    invia_hpgl(comando + " " + intero_plotter(x) + "," + intero_plotter(y) + ";");
}

void inizio_hpgl() {
    const std::uint8_t modo = impostazioni_plotter.modo_plotter;
    if (modo == plotter_su_file) {
        // Created or emptied; a file that cannot be created ends the plot.
        WGEN::file_grafico.reset();
        WGEN::file_grafico = std::make_unique<platform::FileTestoScrittura>(
            impostazioni_plotter.nome_file_grafico + ".plo");
    } else if (modo == 0 || modo == 1) {
        invia_hpgl("VS " + platform::intero(velocita_plotter, 2));
    }
}

// ---- DXF ----

void dxf_apri() {
    apri_o_segnala(impostazioni_plotter.nome_file_grafico);
}

void dxf_inizio() {
    for (const char* r : {"  0", "SECTION", "  2", "ENTITIES", "  0"})
        riga(r);
}

void dxf_fine() {
    for (const char* r : {"ENDSEC", "  0", "EOF"})
        riga(r);
    chiudi_file();
}

void dxf_numero(double v) {
    riga(reale_senza_spazi(v, 7, 2));
}

void dxf_colore(std::uint16_t penna) {
    int c = 7;
    switch (penna) {
    case penna_verde:
        c = 3;
        break;
    case penna_azzurra:
        c = 5;
        break;
    case penna_rossa:
        c = 1;
        break;
    case 11:
        c = 4;
        break;
    case penna_oliva:
        c = 2;
        break;
    default:
        break;
    }
    riga(" 62");
    riga("     " + std::to_string(c));
}

namespace {

// A point at z 0: groups 10, 20, 30 for the first point (primo = 10), 11, 21, 31 for the
// second.
void punto_dxf(int primo, double x, double y) {
    riga(platform::intero(primo, 3));
    dxf_numero(x);
    riga(platform::intero(primo + 10, 3));
    dxf_numero(y);
    riga(platform::intero(primo + 20, 3));
    riga("0.0");
}

void testa_entita(const char* tipo, std::uint16_t numero, std::uint16_t penna) {
    riga(tipo);
    riga("  8");
    riga("0");
    dxf_colore(penna);
    riga("  5");
    riga(std::to_string(numero));
}

} // namespace

void dxf_linea(std::uint16_t numero, std::uint16_t penna, double x1, double y1, double x2,
               double y2) {
    testa_entita("LINE", numero, penna);
    punto_dxf(10, x1, y1);
    punto_dxf(11, x2, y2);
    riga("  0");
}

void dxf_cerchio(std::uint16_t numero, std::uint16_t penna, double x, double y, double r) {
    testa_entita("CIRCLE", numero, penna);
    punto_dxf(10, x, y);
    riga(" 40");
    dxf_numero(r);
    riga("  0");
}

void dxf_testo(const Tstringa& testo, std::uint16_t numero, std::uint16_t penna, double x, double y,
               double altezza, double angolo) {
    testa_entita("TEXT", numero, penna);
    punto_dxf(10, x, y);
    riga(" 40");
    riga(platform::reale(altezza, 4, 1));
    riga("  1");
    riga(WGEN::primi_caratteri(testo, WGEN::max_caratteri_testo));
    if (angolo > 0) {
        riga(" 50");
        riga(platform::reale(angolo * 180 / std::numbers::pi, 6, 1));
    }
    riga("  0");
}

// ---- Second format ----

std::uint16_t colore_vettoriale(std::uint16_t penna) {
    switch (penna) {
    case penna_verde:
        return 1;
    case penna_azzurra:
        return 3;
    case penna_rossa:
        return 2;
    case 11:
        return 5;
    case penna_oliva:
        return 4;
    case 15:
        return 6;
    default:
        return penna;
    }
}

void vettoriale_linea(std::uint16_t penna, double x1, double y1, double x2, double y2) {
    riga_vettoriale("LINE");
    riga_vettoriale("1," + std::to_string(colore_vettoriale(penna)) + "," + numero_vettoriale(x1) +
                    "," + numero_vettoriale(y1) + "," + numero_vettoriale(x2) + "," +
                    numero_vettoriale(y2) + ",1");
    riga_vettoriale("");
}

void vettoriale_testo(const Tstringa& testo, std::uint16_t penna, double x, double y,
                      double altezza, double angolo) {
    riga_vettoriale("TEXT");
    riga_vettoriale("1," + std::to_string(penna) + "," + numero_vettoriale(x) + "," +
                    numero_vettoriale(y) + "," + numero_vettoriale(altezza) + "," +
                    numero_vettoriale(angolo) + ",1");
    riga_vettoriale(testo);
    riga_vettoriale("");
}

void entita_linea(std::uint16_t numero, std::uint16_t penna, double x1, double y1, double x2,
                  double y2) {
    if (su_dxf())
        dxf_linea(numero, penna, x1, y1, x2, y2);
    else if (su_formato2())
        vettoriale_linea(penna, x1, y1, x2, y2);
}

void entita_testo(const Tstringa& testo, std::uint16_t numero, std::uint16_t penna, double x,
                  double y, double altezza, double angolo) {
    if (su_dxf())
        dxf_testo(testo, numero, penna, x, y, altezza, angolo);
    else if (su_formato2())
        vettoriale_testo(testo, penna, x, y, altezza, angolo);
}

// ---- Arms of the device layer ----

bool su_vettoriale() {
    return su_plotter() || su_dxf() || su_formato2();
}

double scostamento_x() {
    if (!su_plotter())
        return 0;
    return su_a3() ? 170 : 603;
}

double scostamento_y() {
    if (!su_plotter())
        return 0;
    return su_a3() ? 602 : 521;
}

void inizio_vettoriale() {
    if (su_plotter()) {
        larghezza_carattere = su_a3() ? 175 : 115;
        altezza_carattere = su_a3() ? 228 : 162;
        inizio_hpgl();
        larghezza_dispositivo = su_a3() ? 15552 : 10000;
        altezza_dispositivo = su_a3() ? 9648 : 7200;
    } else if (su_dxf()) {
        larghezza_dispositivo = 500;
        altezza_dispositivo = 300;
        margine_x = 0;
        margine_y = 0;
        larghezza_carattere = cella_dxf;
        altezza_carattere = cella_dxf;
        dxf_apri();
        if (WGEN::errore_file != 1)
            dxf_inizio();
    } else if (su_formato2()) {
        // Margins 0, as on the DXF device: those a screen plot leaves (about 200) would put
        // the whole chart outside the 9 x 9 drawing.
        larghezza_dispositivo = 9;
        altezza_dispositivo = 9;
        margine_x = 0;
        margine_y = 0;
        larghezza_carattere = 9 / 50.0;
        altezza_carattere = 9 / 50.0;
        apri_o_segnala(impostazioni_plotter.nome_file_grafico + ".vet");
    }
}

void fine_vettoriale() {
    if (su_plotter()) {
        if (impostazioni_plotter.modo_plotter == plotter_su_file)
            chiudi_file();
        else if (impostazioni_plotter.modo_plotter == 1)
            invia_hpgl("in");
    } else if (su_dxf()) {
        // A file that could not be created has neither trailer nor anything to close.
        if (aperto())
            dxf_fine();
    } else if (su_formato2()) {
        chiudi_file();
    }
}

void penna_vettoriale(std::uint16_t indice) {
    if (!su_plotter())
        return;
    static constexpr std::uint16_t con_tabella[8] = {15, 2, 3, 4, 5, 12, 7, 14};
    // A table entry of 0 (every entry, as nothing sets the table) would send "SP 0;",
    // which puts the plotter's pen away: the items of that pen would not be drawn. Such
    // an index takes pen 1.
    constexpr int penna_predefinita = 1;
    int penna = indice;
    for (std::size_t k = 0; k < 8; ++k)
        if (indice == con_tabella[k])
            penna = penne_plotter[k] != 0 ? penne_plotter[k] : penna_predefinita;
    if (indice == ultima_penna_plotter)
        return;
    ultima_penna_plotter = indice;
    comando_hpgl("SP", penna);
}

void sposta_vettoriale(double X, double Y) {
    if (su_plotter() && !std::isnan(X) && !std::isnan(Y))
        mossa_plotter(X, Y);
}

void traccia_vettoriale(double x1, double y1, double X, double Y) {
    if (su_plotter()) {
        if (std::isnan(X) || std::isnan(Y))
            return;
        // From a position that was not a number the pen only moves.
        if (std::isnan(x1) || std::isnan(y1)) {
            mossa_plotter(X, Y);
            return;
        }
        invia_hpgl("pd");
        comando_hpgl_xy("PA", X, Y);
        return;
    }
    if (!aperto() || !finiti(x1, y1) || !finiti(X, Y))
        return;
    ++numero_entita;
    entita_linea(numero_entita, penna_corrente, x1, y1, X, Y);
}

void cerchio_vettoriale(double X, double Y, double R) {
    if (std::isnan(X) || std::isnan(Y) || std::isnan(R))
        return;
    if (su_plotter()) {
        mossa_plotter(X, Y);
        comando_hpgl("CI", R);
    } else if (su_dxf() && aperto() && finiti(X, Y) && std::isfinite(R)) {
        ++numero_entita;
        dxf_cerchio(numero_entita, penna_corrente, X, Y, R);
    }
}

void testo_vettoriale(const Tstringa& testo, double X, double Y) {
    if (su_plotter()) {
        if (std::isnan(X) || std::isnan(Y))
            return;
        // The label starts at its own position, not where the last drawing ended.
        mossa_plotter(X, Y);
        invia_hpgl("LB" + testo);
        invia_hpgl("\x03");
        return;
    }
    if (!aperto() || !finiti(X, Y))
        return;
    regola_altezza();
    ++numero_entita;
    if (su_formato2() && penna_corrente > 10)
        penna_corrente = penna_blu;
    // The second format's reader takes only positions on its drawing: a text that the
    // layout starts left of or below the edge (the y axis's name) starts at the edge.
    if (su_formato2()) {
        X = std::clamp(X, 0.0, static_cast<double>(larghezza_dispositivo));
        Y = std::clamp(Y, 0.0, static_cast<double>(altezza_dispositivo));
    }
    entita_testo(testo, numero_entita, penna_corrente, X, Y, altezza_record(), 0);
}

} // namespace Wgraf1g
