#pragma once
// The zoom of the main window's picture and what follows the picture through it.
#include <string>

namespace platform {
class TImage;
}

namespace Scattro {

// Factors of the magnification for "zoom+" and "zoom-" (of the room without a picture).
inline constexpr double fattore_zoom_piu = 1.2;
inline constexpr double fattore_zoom_meno = 0.8;
// Without a picture "zoom-" leaves the room this many pixels each way at least; without a
// room of the start-up, a picture keeps as many on its longer side.
inline constexpr int massimo_minimo_zoom = 32;
// "zoom+" magnifies the picture up to this many times its own size, so that a click reads
// a fraction of one of its pixels.
inline constexpr double ingrandimento_massimo = 8;

// The room the start-up gives the picture: the control's maximum size, kept for every
// picture loaded later.
void fissa_spazio_figura(platform::TImage& immagine, int larghezza, int altezza);
// A new picture starts at its fit: within that room, at its own size at most, whatever the
// zoom was before.
void adatta_nuova_figura(platform::TImage& immagine);

// " Xmax=" + the control's maximum width (width 4) + "  Ymax=" + its maximum height.
std::string testo_massimi(const platform::TImage& immagine);
// After a zoom step: testo_massimi, and with a picture "  ingrandimento " + the
// magnification shown in percent, with two significant digits at least ("  ingrandimento
// 120%", "  ingrandimento 8.7%").
std::string testo_zoom(const platform::TImage& immagine);

// One step of the zoom. With a picture, its magnification steps (ingrandimento_dopo_zoom)
// and the control's maximum becomes the picture's size at that magnification
// (massimo_minimo_zoom each way at least), or, at the fit, the room of the start-up again,
// so that every press shows a change until a limit, where nothing changes. Without one, the maximum
// steps (massimo_dopo_zoom). The markers of the stored points are drawn again in their own colours
// when the picture was painted anew, and the status line shows the new maximum and the
// magnification. The calibration is held on the picture itself, so nothing else moves.
void ingrandisci(platform::TImage& immagine, double fattore);

} // namespace Scattro
