#pragma once
// Reading texts from drawn images: where their ink lies, and whether a text stands whole.
//
//   const QImage im = finestre::immagine(*pulsante);
//   supporto::controlla_intero(im, zona, 3, 3, pulsante->font(), pulsante->text(), supporto::blu);
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QFont;

namespace platform {
class TStringGrid;
}

namespace supporto {

using Colore = std::function<bool(QRgb)>;

// Pure red, pure blue and black text, with the blends of their smoothed edges.
bool rosso(QRgb c);
bool blu(QRgb c);
bool nero(QRgb c);

// The box of the pixels of a colour inside a zone of the image; empty when none.
QRect inchiostro(const QImage& im, const QRect& zona, const Colore& colore);

// The ink of a text written whole in a font, in red on white; an "&" marks a key, as on
// buttons, and its underline is part of the ink.
QRect inchiostro_scritto(const QFont& f, const QString& testo);

// Where a picture shows in the image: every pixel of it but those of its transparent
// ground (the bottom-left one's colour). Empty when it shows nowhere whole.
QRect figura_mostrata(const QImage& im, const QImage& figura);

// Where cell (col, row) of a grid with one fixed row and column is drawn in the grid's
// image: the corner, a header or a cell of the body, as the grid scrolls now.
QRect zona_cella(const platform::TStringGrid& g, int col, int row);

// The text stands whole in the zone: its ink is inside, the given pixels clear of its left
// and right sides, and as wide as the whole text written in the size of the font whose
// letters are as tall (a cut text is narrower).
void controlla_intero(const QImage& im, const QRect& zona, int sinistra, int destra, const QFont& f,
                      const QString& testo, const Colore& colore);

} // namespace supporto
