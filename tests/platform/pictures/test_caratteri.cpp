// Every font name the programs use stands for the installed font whose widths come closest,
// and that font is the one Qt then draws with (no silent fallback).
#include "platform/pictures/caratteri.h"

#include "tests/support/finestre.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::famiglia_installata;
using platform::qfont;
using platform::TFont;

TEST(Caratteri, OgniNomeDeiProgrammiAlCarattereInstallatoPiuVicino) {
    finestre::applicazione();
    struct Caso {
        const char* nome; // as the programs write it
        const char* famiglia;
        bool grassetto;
    };
    const Caso casi[] = {
        {"MS Sans Serif", "Liberation Sans", false},
        {"System", "Liberation Sans", true},
        {"Arial", "Liberation Sans", false},
        {"Tahoma", "Liberation Sans", false},
        {"Times New Roman", "Liberation Serif", false},
        {"times new roman", "Liberation Serif", false},
        {"TIMES NEW ROMAN", "Liberation Serif", false},
        {"Courier New", "Liberation Mono", false},
        {"Courier new", "Liberation Mono", false},
        {"COURIER NEW", "Liberation Mono", false},
        {"Verdana", "DejaVu Sans", false},
        {"verdana", "DejaVu Sans", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const platform::FamigliaInstallata f = famiglia_installata(c.nome);
        EXPECT_EQ(f.famiglia.toStdString(), c.famiglia);
        EXPECT_EQ(f.grassetto, c.grassetto);
        TFont t;
        t.Name = c.nome;
        t.Size = 14;
        const QFont q = qfont(t);
        EXPECT_EQ(QFontInfo(q).family().toStdString(), c.famiglia);
        EXPECT_EQ(q.bold(), c.grassetto);
        EXPECT_EQ(q.pointSize(), 14);
    }
    // A name the table does not hold goes to fontconfig as it stands; a bold font stays bold.
    EXPECT_EQ(famiglia_installata("Liberation Sans Narrow").famiglia.toStdString(),
              "Liberation Sans Narrow");
    TFont grassetto;
    grassetto.Name = "MS Sans Serif";
    grassetto.Bold = true;
    EXPECT_TRUE(qfont(grassetto).bold());
}

// MS Sans Serif, of Arial's widths, no longer falls back to the wider DejaVu Sans: a text
// of it is as wide as in Arial's metric twin, some 15 % narrower than in DejaVu Sans.
TEST(Caratteri, MsSansSerifConLeLarghezzeDiArial) {
    finestre::applicazione();
    const auto larghezza = [](const char* nome) {
        TFont f;
        f.Name = nome;
        f.Size = 14;
        f.Bold = true;
        return QFontMetricsF(qfont(f)).horizontalAdvance("Q  H  Rend%   NPSH");
    };
    QFont dejavu("DejaVu Sans");
    dejavu.setPointSize(14);
    dejavu.setBold(true);
    const double largo = QFontMetricsF(dejavu).horizontalAdvance("Q  H  Rend%   NPSH");
    EXPECT_EQ(larghezza("MS Sans Serif"), larghezza("Arial"));
    EXPECT_LT(larghezza("MS Sans Serif"), 0.9 * largo);
}

// The fitted size: the font itself when the text fits, else the largest pixel size in
// which every line fits, the key's "&" not counted.
TEST(Caratteri, FontAdattatoIlPiuGrandeCheCiSta) {
    finestre::applicazione();
    platform::TFont t;
    t.Name = "Times New Roman";
    t.Size = 20;
    const QFont f = platform::qfont(t);
    const auto largo = [](const QFont& g, const QString& s) {
        return QFontMetricsF(g).horizontalAdvance(s);
    };
    struct Caso {
        const char* nome;
        QString testo;
        double frazione; // of the text's width at the font's own size
        int flags;
    };
    const Caso casi[] = {
        {"fits", "minimo Rend%", 1.2, 0},
        {"narrower", "minimo Rend%", 0.7, 0},
        {"much narrower", "Xm=  65 Ym= 405  clicca in alto a destra", 0.3, 0},
        {"key", "&documentazione", 0.8, Qt::TextShowMnemonic},
        {"two lines", "Pot\nPot assorbita", 0.75, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString visibile = c.testo;
        if (c.flags)
            visibile.remove(QLatin1Char('&'));
        double intero = 0;
        for (const QString& riga : visibile.split(QLatin1Char('\n')))
            intero = std::max(intero, largo(f, riga));
        const int posto = static_cast<int>(intero * c.frazione);
        const QFont g = platform::font_adattato(f, c.testo, posto, c.flags);
        if (c.frazione > 1) {
            EXPECT_EQ(g, f);
            continue;
        }
        const int px = QFontInfo(g).pixelSize();
        EXPECT_LT(px, QFontInfo(f).pixelSize());
        EXPECT_EQ(g.family(), f.family());
        EXPECT_LE(QFontMetricsF(g).size(c.flags, c.testo).width(), posto);
        // One pixel larger no longer fits.
        QFont h = g;
        h.setPixelSize(px + 1);
        EXPECT_GT(std::ceil(QFontMetricsF(h).size(c.flags, c.testo).width()), posto);
    }
    // No room at all: the smallest size, never none.
    EXPECT_EQ(QFontInfo(platform::font_adattato(f, "abc", 0)).pixelSize(), 1);
}

} // namespace
