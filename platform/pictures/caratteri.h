#pragma once
// Font names and colours of the programs mapped onto Qt. Every font name the programs use
// is mapped to the installed font (fonts-liberation, fonts-dejavu-core) whose character
// widths come closest, so that texts fit the places the windows give them.
#include "platform/pictures/canvas.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QStyleOption;

#include <string>

namespace platform {

// The installed family that stands for a font name of the programs (any letter case), and
// whether that name stands for a bold face; a name not in the table goes to fontconfig as
// it is.
struct FamigliaInstallata {
    QString famiglia;
    bool grassetto = false;
};
FamigliaInstallata famiglia_installata(const std::string& nome);

QFont qfont(const TFont& f);
QColor qcolor(TColor c);

// f itself when every line of testo is at most larghezza pixels wide in it; else the
// largest smaller pixel size of f in which it is (1 pixel at the least). flags as
// QFontMetrics::size takes them (Qt::TextShowMnemonic for texts with an "&" key).
QFont font_adattato(const QFont& f, const QString& testo, int larghezza, int flags = 0);

// Draws with the fitted font: sets it on the painter and on the style option.
void usa_font_adattato(QPainter& p, QStyleOption& o, const QFont& f, const QString& testo,
                       int larghezza, int flags = 0);

} // namespace platform
