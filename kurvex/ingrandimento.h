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
// "zoom-" goes no lower: the picture is still seen and clicked.
inline constexpr int massimo_minimo_zoom = 32;
// "zoom+" magnifies the picture up to this many times its own size, so that a click reads
// a fraction of one of its pixels.
inline constexpr double ingrandimento_massimo = 8;

// The largest magnification of a picture of that size: ingrandimento_massimo, less for a
// picture so large that its magnified side would pass the 65535 pixels a click position
// holds; never below its own size.
double ingrandimento_possibile(int larghezza, int altezza);

// " Xmax=" + the control's maximum width (width 4) + "  Ymax=" + its maximum height.
std::string testo_massimi(const platform::TImage& immagine);

// A maximum after one step: times fattore, truncated. Growing adds at least one pixel;
// shrinking stops at massimo_minimo_zoom and never grows a maximum already below it. A
// maximum of 0 bounds nothing: growing keeps it, shrinking starts from the control's size.
int massimo_dopo_zoom(int massimo, int controllo, double fattore);

// Steps the control's maximum width and height (massimo_dopo_zoom); a step down that would
// leave no pixel of the picture shown is not taken. A picture shown at its own size or
// larger is magnified by the same step (up to ingrandimento_possibile, down to its own
// size); one shown smaller grows to its own size first. The markers of the stored points are
// drawn again in their own colours when the picture was painted anew, and the status line
// shows the new maximum. The calibration is held on the picture itself, so nothing else
// moves.
void ingrandisci(platform::TImage& immagine, double fattore);

} // namespace Scattro
