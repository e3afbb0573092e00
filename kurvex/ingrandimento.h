#pragma once
// The zoom of the main window's picture and what follows the picture through it.
#include <string>

namespace platform {
class TImage;
}

namespace Scattro {

// Factors of the picture's maximum size for "zoom+" and "zoom-".
inline constexpr double fattore_zoom_piu = 1.2;
inline constexpr double fattore_zoom_meno = 0.8;

// " Xmax=" + the control's maximum width (width 4) + "  Ymax=" + its maximum height.
std::string testo_massimi(const platform::TImage& immagine);

// Multiplies the control's maximum width and height by fattore, each truncated; the
// markers of the stored points are drawn again in their own colours when the picture was
// painted anew, and the status line shows the new maximum. The calibration is held on the
// picture itself, so nothing else moves.
void ingrandisci(platform::TImage& immagine, double fattore);

} // namespace Scattro
