#pragma once
// The pictures of the digitiser's buttons: 16 x 16, drawn on a fuchsia ground (the
// transparent colour of button pictures).
#include <QImage>

namespace Scattro {

enum class FiguraPulsante {
    carica_immagine,
    parametri,
    limiti,
    piano_curve,
    carica_file,
    salva_file,
    zoom_piu,
    zoom_meno,
    grafico_xy,
    grafico_xz,
    grafico_xw,
    esporta_excel,
    documentazione,
    esci,
    cancella, // the parameters dialog's "&Cancella"
};

QImage figura_pulsante(FiguraPulsante f);

} // namespace Scattro
