#pragma once
// The screen, the program's folder and its title.
#include <string>

namespace platform {

class TScreen {
public:
    int Width() const;  // pixels
    int Height() const;
    // The part of the screen that windows may cover: all of it less the desktop's panels.
    struct Area {
        int x = 0, y = 0, larghezza = 0, altezza = 0;
    };
    Area AreaDisponibile() const;
    // The mouse cursor shown over the program's windows (crDefault, crHourGlass).
    void Cursor(int c);
    int Cursor() const { return cursore_; }

private:
    int cursore_ = 0;
};

inline constexpr int crDefault = 0;
inline constexpr int crHourGlass = -11;

extern TScreen Screen;

// Fixes the screen size that Screen reports (tests); 0 × 0 goes back to the primary screen.
// The available area is then the whole screen, unless also fixed.
void ImpostaSchermo(int larghezza, int altezza);
void ImpostaAreaDisponibile(const TScreen::Area& a); // an empty area: as the screen's


// The folder of the running executable, with a trailing "/".
std::string cartella_programma();

// The caption of the default error box and of the plain message boxes; each program sets
// its own at start-up. At start: the executable's name.
extern std::string titolo_applicazione;

} // namespace platform
