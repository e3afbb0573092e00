#include "platform/pictures/caratteri.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Sostituto {
    const char* nome; // in lower case
    const char* famiglia;
    bool grassetto;
};

// What decides is the width of running text: the average advance of the lower case and the
// blank weighted by their frequency in text (the OS/2 table's old xAvgCharWidth), per em.
// Installed: Liberation Sans 0.442, bold 0.479, Liberation Serif 0.401, Liberation Mono
// 0.600, DejaVu Sans 0.507. fontconfig alone sends every name it does not know to DejaVu
// Sans.
constexpr Sostituto sostituti[] = {
    // Metric-compatible, glyph by glyph: Arial 0.441, Times New Roman 0.401, Courier New 0.600.
    {"arial", "Liberation Sans", false},
    {"times new roman", "Liberation Serif", false},
    {"courier new", "Liberation Mono", false},
    // MS Sans Serif and its TrueType heir Microsoft Sans Serif have Arial's widths to a few
    // per cent; DejaVu Sans is 15 % wider.
    {"ms sans serif", "Liberation Sans", false},
    // The screen's System font: a bold sans of MS Sans Serif's design.
    {"system", "Liberation Sans", true},
    // Tahoma's lower case is within a few per cent of Arial's (about 0.445); DejaVu Sans is
    // 14 % wider.
    {"tahoma", "Liberation Sans", false},
    // Bitstream Vera, of which DejaVu Sans is the heir, was drawn to Verdana's widths (its
    // lower case about 0.51).
    {"verdana", "DejaVu Sans", false},
};

} // namespace

FamigliaInstallata famiglia_installata(const std::string& nome)
{
    const QString chiave = QString::fromStdString(nome).trimmed().toLower();
    for (const Sostituto& s : sostituti)
        if (chiave == QLatin1String(s.nome))
            return {QString::fromLatin1(s.famiglia), s.grassetto};
    return {QString::fromStdString(nome), false};
}

QFont qfont(const TFont& f)
{
    const FamigliaInstallata installata = famiglia_installata(f.Name);
    QFont q(installata.famiglia);
    q.setPointSize(f.Size > 0 ? f.Size : 8);
    q.setBold(f.Bold || installata.grassetto);
    q.setItalic(f.Italic);
    return q;
}

namespace {

// The advance of the widest line, or where the ink of a line ends when a letter reaches
// past its advance (the tail of a bold Q).
bool entra(const QFont& f, const QString& testo, int larghezza, int flags)
{
    const QFontMetricsF m(f);
    double w = m.size(flags, testo).width();
    for (QString riga : testo.split(QLatin1Char('\n'))) {
        if (flags & Qt::TextShowMnemonic) {
            // The key's "&" is not drawn; "&&" draws one.
            riga.replace(QLatin1String("&&"), QString(QChar(1)));
            riga.remove(QLatin1Char('&'));
            riga.replace(QChar(1), QLatin1Char('&'));
        }
        w = std::max(w, m.boundingRect(riga).right());
    }
    return std::ceil(w) <= larghezza;
}

} // namespace

QFont font_adattato(const QFont& f, const QString& testo, int larghezza, int flags)
{
    if (testo.isEmpty() || entra(f, testo, larghezza, flags))
        return f;
    QFont g = f;
    for (int px = QFontInfo(f).pixelSize() - 1; px > 1; --px) {
        g.setPixelSize(px);
        if (entra(g, testo, larghezza, flags))
            return g;
    }
    g.setPixelSize(1);
    return g;
}

void usa_font_adattato(QPainter& p, QStyleOption& o, const QFont& f, const QString& testo,
                       int larghezza, int flags)
{
    const QFont g = font_adattato(f, testo, larghezza, flags);
    p.setFont(g);
    o.fontMetrics = QFontMetrics(g);
}

QColor qcolor(TColor c)
{
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF));
}

} // namespace platform
