#include "kurvex/nucleo.h"

// Placeholder bodies; the core follows.
namespace Scattro {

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
std::uint8_t modo_clic = modo_limiti;
std::uint16_t numero_clic_limiti = 0;
std::string nome_immagine;
platform::TCanvas* canvas_marcatori = nullptr;
platform::TRichEdit* traccia_diagnostica = nullptr;

int piani_in_uso(std::uint16_t scelta)
{
    if (scelta == 0)
        return 0;
    if (scelta == 1)
        return 1;
    return scelta <= 4 ? 2 : 3;
}
int piani_in_uso() { return piani_in_uso(scelta_curve); }
void azzera_punti() {}
double pixel_in_x(std::uint16_t) { return 0; }
double pixel_in_y(std::uint16_t) { return 0; }
double pixel_in_z(std::uint16_t) { return 0; }
double pixel_in_w(std::uint16_t) { return 0; }
std::int64_t x_in_pixel(double) { return 0; }
std::int64_t y_in_pixel(double) { return 0; }
std::int64_t z_in_pixel(double) { return 0; }
std::int64_t w_in_pixel(double) { return 0; }
bool piano_calibrato(std::uint16_t) { return false; }
bool piano_utilizzabile(std::uint16_t) { return false; }
void disegna_marcatore(int, int, bool, bool) {}
void marca_punto(int, int, bool) {}
void marca_limite(int, int) {}
std::uint16_t cerca_punto_xy(std::uint16_t, std::uint16_t) { return 0; }
std::uint16_t cerca_punto_xz(std::uint16_t, std::uint16_t) { return 0; }
std::uint16_t cerca_punto_xw(std::uint16_t, std::uint16_t) { return 0; }
void memorizza_punto(std::uint16_t, std::uint16_t, std::uint16_t) {}
void aggiungi_punto_xy(std::uint16_t, std::uint16_t) {}
void aggiungi_punto_xz(std::uint16_t, std::uint16_t) {}
void aggiungi_punto_xw(std::uint16_t, std::uint16_t) {}
void togli_punto_xy(std::uint16_t) {}
void togli_punto_xz(std::uint16_t) {}
void togli_punto_xw(std::uint16_t) {}
void elimina_punto_xy(std::uint16_t, std::uint16_t) {}
void elimina_punto_xz(std::uint16_t, std::uint16_t) {}
void elimina_punto_xw(std::uint16_t, std::uint16_t) {}
void fissa_limite(std::uint16_t, std::uint16_t) {}
std::string testo_coordinate(std::uint16_t, std::uint16_t) { return {}; }
void scrivi_diagnostica() {}
void applica_clic(std::uint16_t, std::uint16_t) {}
void ridisegna_marcatori() {}

} // namespace Scattro
