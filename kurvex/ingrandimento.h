#pragma once
// The zoom of the main window's picture and what follows the picture through it.
#include <QRect>

#include <string>

namespace platform {
class TImage;
}

namespace Scattro {

// Factors of the picture's maximum size for "zoom+" and "zoom-".
inline constexpr double fattore_zoom_piu = 1.2;
inline constexpr double fattore_zoom_meno = 0.8;

// The calibration pixels follow the picture from where it was displayed (prima) to where
// it is displayed now (dopo), both in the picture control's coordinates: columns by the
// width, rows by the height, pixel centre to pixel centre, rounded to a whole pixel. A
// pixel of 0 (not set) stays 0 and a set one never becomes 0. Nothing changes when either
// area is empty.
void riscala_calibrazione(const QRect& prima, const QRect& dopo);

// " Xmax=" + the control's maximum width (width 4) + "  Ymax=" + its maximum height.
std::string testo_massimi(const platform::TImage& immagine);

// Multiplies the control's maximum width and height by fattore, each truncated; the
// calibration follows the picture to its new place and size, the markers of the stored
// points are drawn again in their own colours when the picture was painted anew, and the
// status line shows the new maximum.
void ingrandisci(platform::TImage& immagine, double fattore);

} // namespace Scattro
