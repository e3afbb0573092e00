/*
 * Holds the digitiser's shared state (point arrays, calibration pixels and values, axis names,
 * click mode) and converts between control pixels, picture pixels and values. piano() bundles one
 * plane's globals into a Piano, so code can treat xy, xz and xw alike. Positions are converted
 * through the Lato of the picture as currently shown, so calibrations and points stay on the
 * picture while the zoom changes. Calibration clicks go through fissa_limite in a fixed sequence
 * whose length depends on piani_in_uso. applica_clic routes every click to deletion, calibration
 * or the plane whose band contains it.
 */
#include "kurvex/nucleo.h"

#include "kurvex/piani.h"
#include "platform/errors/errori.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/immagine.h"

#include <cmath>
#include <limits>

namespace Scattro {

// Point arrays are 1-based: loops here read indices 1..punti.
Tvettore_dati ascisse_xy, ordinate_xy;
Tvettore_dati ascisse_xz, ordinate_xz;
Tvettore_dati ascisse_xw, ordinate_xw;
std::uint16_t numero_punti_xy = 0, numero_punti_xz = 0, numero_punti_xw = 0;
std::uint16_t grado_xy = 0, grado_xz = 0, grado_xw = 0;
std::uint16_t interpolazione_xy = 0, interpolazione_xz = 0, interpolazione_xw = 0;
double valore_minimo_x = 0, valore_massimo_x = 0;
double valore_minimo_y = 0, valore_massimo_y = 0;
double valore_minimo_z = 0, valore_massimo_z = 0;
double valore_minimo_w = 0, valore_massimo_w = 0;
double pixel_minimo_x = 0, pixel_massimo_x = 0;
double pixel_minimo_y = 0, pixel_massimo_y = 0;
double pixel_minimo_z = 0, pixel_massimo_z = 0;
double pixel_minimo_w = 0, pixel_massimo_w = 0;
std::string nome_asse_x, nome_asse_y, nome_asse_z, nome_asse_w;
std::uint16_t scelta_curve = 0;
// Starts in calibration mode, so the first clicks fix the limits. applica_clic later stores a
// plane number here when a click falls in that plane's band.
std::uint8_t modo_clic = modo_limiti;
std::uint16_t numero_clic_limiti = 0;
std::string nome_immagine;
platform::TCanvas* canvas_marcatori = nullptr;
platform::TRichEdit* traccia_diagnostica = nullptr;
// While this is null, or shows an empty picture or area, control and picture pixels coincide.
const platform::TImage* figura_mostrata = nullptr;
bool punti_non_salvati = false;

namespace {

// A pixel is held in 32 bits; what maps farther lies on no picture.
constexpr long double limite_pixel = 2147483648.0L;
// A stored value carries the rounding of a double, so the value of a whole pixel can map
// back a hair below it, which truncation would turn into the pixel before. A result this
// close to a whole pixel is that pixel.
constexpr long double tolleranza_pixel = 1e-6L;

bool tutti_finiti(std::initializer_list<double> valori) {
    for (double v : valori)
        if (!std::isfinite(v))
            return false;
    return true;
}

// One side of the picture as it is shown: lato_figura pixels of the picture over lato
// pixels of the control from inizio on. Pixel centres map onto pixel centres.
struct Lato {
    // The defaults describe an identity mapping, which naturale() recognises so the exact input is
    // returned.
    long double inizio = 0, lato = 1, lato_figura = 1;

    bool naturale() const { return inizio == 0 && lato == lato_figura; }
    long double in_figura(long double p) const {
        // Example: with inizio 10, lato 200 and lato_figura 100 (shown at 2x), control pixels 10
        // and 11 map to -0.25 and 0.25, both inside picture pixel 0.
        return naturale() ? p : (p + 0.5L - inizio) * lato_figura / lato - 0.5L;
    }
    // This is the inverse of in_figura. In the same example, picture position 0 maps to control
    // position 10.5, halfway between the two control pixels that show it.
    long double sul_controllo(long double u) const {
        return naturale() ? u : inizio + (u + 0.5L) * lato / lato_figura - 0.5L;
    }
};

// The columns (orizzontale) or the rows of the picture shown now.
Lato lato_mostrato(bool orizzontale) {
    if (!figura_mostrata)
        return {};
    const QRect a = figura_mostrata->AreaFigura();
    const platform::TPicture& f = figura_mostrata->Picture();
    if (a.isEmpty() || f.Vuota())
        return {};
    if (orizzontale)
        return {static_cast<long double>(a.left()), static_cast<long double>(a.width()),
                static_cast<long double>(f.Width())};
    return {static_cast<long double>(a.top()), static_cast<long double>(a.height()),
            static_cast<long double>(f.Height())};
}

// Where a control pixel's centre lies on the picture, in picture pixels (unrounded), and
// the control position of a position on the picture.
double colonna_in_figura(double X) {
    return static_cast<double>(lato_mostrato(true).in_figura(X));
}
double riga_in_figura(double Y) {
    return static_cast<double>(lato_mostrato(false).in_figura(Y));
}
long double colonna_sul_controllo(long double u) {
    return lato_mostrato(true).sul_controllo(u);
}
long double riga_sul_controllo(long double v) {
    return lato_mostrato(false).sul_controllo(v);
}

// The band of a plane: its x calibration columns by its vertical calibration rows, the
// high row being the smaller; compared on the picture.
bool nella_fascia(const Piano& q, std::uint16_t X, std::uint16_t Y) {
    // The comparison happens in picture pixels, the same units fissa_limite stored. A band
    // therefore exists only when the minimum x column lies left of the maximum one and the maximum
    // row lies above the minimum one.
    const double u = colonna_in_figura(X);
    const double v = riga_in_figura(Y);
    return pixel_minimo_x <= u && u <= pixel_massimo_x && q.pixel_massimo <= v &&
           v <= q.pixel_minimo;
}

} // namespace

// The control row is first moved onto the picture, then mapped linearly between the plane's
// calibration rows and values.
double Piano::valore_di_riga(std::uint16_t riga) const {
    return da_pixel(riga_in_figura(riga), pixel_minimo, pixel_massimo, valore_minimo,
                    valore_massimo);
}

// Value to picture position to control position, then rounded by pixel_intero. Equal minimum and
// maximum values give NaN here, which becomes pixel_indefinito.
std::int64_t Piano::riga_di_valore(double v) const {
    return pixel_intero(riga_sul_controllo(
        posizione_di_valore(v, pixel_minimo, pixel_massimo, valore_minimo, valore_massimo)));
}

// Both pixels are always written, even when the result is false; i is 1-based.
bool Piano::posizione(int i, std::int64_t& px, std::int64_t& pv) const {
    px = x_in_pixel(ascisse[i]);
    pv = riga_di_valore(valori[i]);
    return pixel_definito(px) && pixel_definito(pv);
}

bool piano_esistente(std::uint16_t numero) {
    return numero >= piano_xy && numero <= piano_xw;
}

// Any number other than the three planes throws ErroreInterno, so callers check piano_esistente
// first.
Piano piano(std::uint16_t numero) {
    switch (numero) {
    case piano_xy:
        return {piano_xy,         ascisse_xy,        ordinate_xy,    numero_punti_xy,
                grado_xy,         interpolazione_xy, nome_asse_y,    valore_minimo_y,
                valore_massimo_y, pixel_minimo_y,    pixel_massimo_y};
    case piano_xz:
        return {piano_xz,         ascisse_xz,        ordinate_xz,    numero_punti_xz,
                grado_xz,         interpolazione_xz, nome_asse_z,    valore_minimo_z,
                valore_massimo_z, pixel_minimo_z,    pixel_massimo_z};
    case piano_xw:
        return {piano_xw,         ascisse_xw,        ordinate_xw,    numero_punti_xw,
                grado_xw,         interpolazione_xw, nome_asse_w,    valore_minimo_w,
                valore_massimo_w, pixel_minimo_w,    pixel_massimo_w};
    default:
        throw platform::ErroreInterno("piano " + std::to_string(numero));
    }
}

// x and y are always reset to Q and H. z and w change only where the table has a name, so an entry
// without w keeps the earlier w name. If scelta_curve is 5 and within range, it reads nomi[4]: z
// "Rend%", w "Npsh".
void nomi_assi_della_scelta() {
    struct Nomi {
        const char* z;
        const char* w;
    };
    static constexpr Nomi nomi[] = {{nullptr, nullptr}, {"Rend%", nullptr}, {"Wass", nullptr},
                                    {"Npsh", nullptr},  {"Rend%", "Npsh"},  {"Wass", "Npsh"}};
    nome_asse_x = "Q";
    nome_asse_y = "H";
    if (scelta_curve < scelta_q_h || scelta_curve > scelta_q_h_wass_npsh)
        return;
    const Nomi& n = nomi[scelta_curve - 1];
    if (n.z)
        nome_asse_z = n.z;
    if (n.w)
        nome_asse_w = n.w;
}

// 0 gives 0 planes, 1 gives 1, 2 to 4 give 2, and anything above 4 gives 3.
int piani_in_uso(std::uint16_t scelta) {
    if (scelta == 0)
        return 0;
    if (scelta == 1)
        return 1;
    return scelta <= 4 ? 2 : 3;
}

int piani_in_uso() {
    return piani_in_uso(scelta_curve);
}

// Resets the calibration-click count so the next Limiti starts from the first click. The value
// limits and axis names are not touched.
void azzera_punti() {
    numero_clic_limiti = 0;
    for (std::uint16_t p = piano_xy; p <= piano_xw; ++p) {
        const Piano q = piano(p);
        q.punti = 0;
        q.grado = 4;
        q.interpolazione = interpolazione_pol;
        // Only the first half of the arrays is cleared; the rest keeps its values.
        for (int i = 1; i <= 100; ++i) {
            q.ascisse[i] = 0;
            q.valori[i] = 0;
        }
        q.pixel_minimo = 0;
        q.pixel_massimo = 0;
    }
    pixel_minimo_x = 0;
    pixel_massimo_x = 0;
    punti_non_salvati = false;
}

// Linear interpolation in long double. Example: p_min 100, p_max 300, values 0..50 and p = 200
// give 25. Equal calibration pixels return v_min rather than dividing by zero.
double da_pixel(double p, double p_min, double p_max, double v_min, double v_max) {
    const long double divisore = static_cast<long double>(p_max) - p_min;
    if (divisore == 0)
        return v_min;
    return static_cast<double>(v_min + (static_cast<long double>(v_max) - v_min) *
                                           (static_cast<long double>(p) - p_min) / divisore);
}

// Equal values cannot be inverted; the NaN carries through to pixel_intero, which reports the
// pixel as undefined.
long double posizione_di_valore(double v, double p_min, double p_max, double v_min, double v_max) {
    const long double divisore = static_cast<long double>(v_max) - v_min;
    if (divisore == 0)
        return std::numeric_limits<long double>::quiet_NaN();
    return p_min + (static_cast<long double>(v) - v_min) *
                       (static_cast<long double>(p_max) - p_min) / divisore;
}

// Non-finite input, or a position at 2^31 or beyond, has no pixel.
std::int64_t pixel_intero(long double r) {
    if (!std::isfinite(r) || std::fabs(r) >= limite_pixel)
        return pixel_indefinito;
    const long double intero_vicino = std::nearbyint(r);
    if (std::fabs(r - intero_vicino) <= tolleranza_pixel)
        return static_cast<std::int64_t>(intero_vicino);
    return static_cast<std::int64_t>(r); // toward zero
}

// The x calibration is shared by all planes, so it lives in globals and not in a Piano.
double pixel_in_x(std::uint16_t p) {
    return da_pixel(colonna_in_figura(p), pixel_minimo_x, pixel_massimo_x, valore_minimo_x,
                    valore_massimo_x);
}
double pixel_in_y(std::uint16_t p) {
    return piano(piano_xy).valore_di_riga(p);
}
double pixel_in_z(std::uint16_t p) {
    return piano(piano_xz).valore_di_riga(p);
}
double pixel_in_w(std::uint16_t p) {
    return piano(piano_xw).valore_di_riga(p);
}

std::int64_t x_in_pixel(double v) {
    return pixel_intero(colonna_sul_controllo(posizione_di_valore(
        v, pixel_minimo_x, pixel_massimo_x, valore_minimo_x, valore_massimo_x)));
}
std::int64_t y_in_pixel(double v) {
    return piano(piano_xy).riga_di_valore(v);
}
std::int64_t z_in_pixel(double v) {
    return piano(piano_xz).riga_di_valore(v);
}
std::int64_t w_in_pixel(double v) {
    return piano(piano_xw).riga_di_valore(v);
}

// For xy this checks only the x calibration; for the other planes, only their own rows.
bool piano_calibrato(std::uint16_t numero) {
    if (!piano_esistente(numero))
        return false;
    if (numero == piano_xy)
        return !(pixel_minimo_x == 0 && pixel_massimo_x == 0);
    const Piano q = piano(numero);
    return !(q.pixel_minimo == 0 && q.pixel_massimo == 0);
}

// The reasons are tested in order: missing calibration, non-finite pixels, clicks on one column or
// row, and then equal or non-finite limit values. The first failing test decides the message.
std::string motivo_inutilizzabile(std::uint16_t numero) {
    if (!piano_esistente(numero))
        return "il piano " + std::to_string(numero) + " non esiste";
    const Piano q = piano(numero);
    const std::string& x = nome_asse_x;
    if ((pixel_minimo_x == 0 && pixel_massimo_x == 0) ||
        (q.pixel_minimo == 0 && q.pixel_massimo == 0))
        return "il piano " + x + " " + q.nome +
               " non è calibrato: premi Limiti e clicca i punti di riferimento";
    if (!tutti_finiti({pixel_minimo_x, pixel_massimo_x, q.pixel_minimo, q.pixel_massimo}))
        return "la calibrazione del piano " + x + " " + q.nome + " non è valida: ripeti Limiti";
    if (pixel_minimo_x == pixel_massimo_x)
        return "i due clic di " + x + " sono sulla stessa colonna: ripeti Limiti";
    if (q.pixel_minimo == q.pixel_massimo)
        return "i due clic di " + q.nome + " sono sulla stessa riga: ripeti Limiti";
    if (!tutti_finiti({valore_minimo_x, valore_massimo_x}) || valore_minimo_x == valore_massimo_x)
        return "il minimo e il massimo di " + x +
               " devono essere due numeri diversi: correggili in Parametri e punti";
    if (!tutti_finiti({q.valore_minimo, q.valore_massimo}) || q.valore_minimo == q.valore_massimo)
        return "il minimo e il massimo di " + q.nome +
               " devono essere due numeri diversi: correggili in Parametri e punti";
    return {};
}

bool piano_utilizzabile(std::uint16_t numero) {
    return motivo_inutilizzabile(numero).empty();
}

std::string testo_coordinate(std::uint16_t X, std::uint16_t Y) {
    return " Xm=" + platform::intero(X, 4) + " Ym=" + platform::intero(Y, 4) + " ";
}

// Each click fills the next calibration slot. Click 1 sets the x and y minima and click 2 sets
// their maxima; clicks 3 to 6 set the z and w rows, but only when enough planes are in use.
// Example: with two planes, a fifth click breaks with no prompt, so it gets no marker.
void fissa_limite(std::uint16_t X, std::uint16_t Y) {
    // The counter stops at 65535 instead of wrapping, which would restart the sequence.
    if (numero_clic_limiti < std::numeric_limits<std::uint16_t>::max())
        ++numero_clic_limiti;
    const int piani = piani_in_uso();
    const std::string& x = nome_asse_x;
    const std::string& y = nome_asse_y;
    const std::string& z = nome_asse_z;
    const std::string& w = nome_asse_w;
    const std::string fine = " passa al bottone piano curve per definire i punti";
    std::string richiesta;
    switch (numero_clic_limiti) {
    case 1:
        pixel_minimo_x = colonna_in_figura(X);
        pixel_minimo_y = riga_in_figura(Y);
        richiesta = " clicca in alto a destra per fissare " + x + " massimo ed " + y + " massimo";
        break;
    case 2:
        if (piani < 1)
            break;
        pixel_massimo_x = colonna_in_figura(X);
        pixel_massimo_y = riga_in_figura(Y);
        richiesta = piani == 1 ? fine
                               : " clicca in basso a sinistra sul piano " + x + " " + z +
                                     " per fissare il valore minimo di:" + z;
        break;
    case 3:
        if (piani < 2)
            break;
        pixel_minimo_z = riga_in_figura(Y);
        richiesta = " clicca in alto a destra sul piano  " + x + " " + z +
                    " per fissare il valore massimo di:" + z;
        break;
    case 4:
        if (piani < 2)
            break;
        pixel_massimo_z = riga_in_figura(Y);
        richiesta = piani == 2 ? fine
                               : " clicca in basso  a sinistra sul piano " + x + " " + w +
                                     " per fissare il valore minimo valore di:" + w;
        break;
    case 5:
        if (piani < 3)
            break;
        pixel_minimo_w = riga_in_figura(Y);
        richiesta = " clicca in alto a destra sul piano " + x + " " + w +
                    " per fissare il valore massimo valore di:" + w;
        break;
    case 6:
        if (piani < 3)
            break;
        pixel_massimo_w = riga_in_figura(Y);
        richiesta = fine;
        break;
    default:
        break;
    }
    // Every step has a prompt: none means the click lay beyond the last step.
    if (!richiesta.empty()) {
        marca_limite(X, Y);
        scrivi_stato(testo_coordinate(X, Y) + richiesta);
    }
    // The diagnostic table is rewritten after every click, including ignored ones, so it shows the
    // current calibration pixels.
    scrivi_diagnostica();
}

void applica_clic(std::uint16_t X, std::uint16_t Y) {
    // In delete mode each plane gets a chance to remove a point at the click.
    if (modo_clic == modo_cancello) {
        elimina_punto_xy(X, Y);
        elimina_punto_xz(X, Y);
        elimina_punto_xw(X, Y);
        return;
    }
    if (modo_clic == modo_limiti) {
        fissa_limite(X, Y);
        return;
    }
    // Only a plane whose calibration determines a mapping has a band; the last one wins.
    for (std::uint16_t p = piano_xy; p <= piano_xw; ++p)
        if (piano_utilizzabile(p) && nella_fascia(piano(p), X, Y))
            modo_clic = static_cast<std::uint8_t>(p);
    switch (modo_clic) {
    case modo_piano_xy:
        aggiungi_punto_xy(X, Y);
        break;
    case modo_piano_xz:
        aggiungi_punto_xz(X, Y);
        break;
    case modo_piano_xw:
        aggiungi_punto_xw(X, Y);
        break;
    default:
        break; // inserting, outside every band
    }
}

} // namespace Scattro
