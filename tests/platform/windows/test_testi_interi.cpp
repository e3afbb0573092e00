// Texts wider than their controls: drawn whole, in a smaller size of the control's font,
// with the controls' geometry as the program set it. Read from the drawn image: the text
// is written in red, and its ink must stay clear of the place's edges (a cut text runs
// into them) and end in its last letter (an elided one ends in "…").
#include "platform/pictures/caratteri.h"
#include "platform/windows/campi.h"
#include "platform/windows/forms.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/pulsanti.h"

#include "tests/support/finestre.h"
#include "tests/support/testi_interi.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QImage>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using supporto::inchiostro;
using supporto::rosso;

bool verde(QRgb c) { return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60; }

// The text's last columns have ink in its upper half: a letter or a digit, not the dots
// of an ellipsis (of a text of lines, its first line ends last).
bool finisce_alto(const QImage& im, const QRect& testo)
{
    const int riga = testo.height();
    for (int y = testo.top(); y < testo.top() + riga / 2; ++y)
        for (int x = testo.right() - std::max(riga / 4, 1); x <= testo.right(); ++x)
            if (rosso(im.pixel(x, y)))
                return true;
    return false;
}

TFont rosso_di(const char* nome, int punti, bool grassetto = false)
{
    TFont f;
    f.Name = nome;
    f.Size = punti;
    f.Color = clRed;
    f.Bold = grassetto;
    return f;
}

// A picture: a green square on a fuchsia ground (the transparent colour).
QImage figura_verde()
{
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(qRgb(255, 0, 255));
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x)
            i.setPixel(x, y, qRgb(0, 255, 0));
    return i;
}

class TestiInteri : public ::testing::Test {
protected:
    void SetUp() override
    {
        finestre::applicazione();
        finestra = std::make_unique<TForm>();
        finestra->ClientWidth(800);
        finestra->ClientHeight(400);
        finestra->Show();
        finestre::aspetta_eventi();
    }

    std::unique_ptr<TForm> finestra;
    TForm& w() { return *finestra; }
};

// Where a text must stand whole in a drawn control.
struct Posto {
    QRect zona;  // where its ink is looked for, in the control's image
    int margine; // columns at both sides of the zone that its ink must leave free
};

struct Caso {
    const char* nome;
    // Makes the control on the window; gives the control and the place of its text.
    std::function<std::pair<QWidget*, Posto>(TForm&)> crea;
};

TEST_F(TestiInteri, WiderTextsStandWholeInEveryControl)
{
    const std::vector<Caso> casi = {
        {"button",
         [](TForm& w) {
             auto* b = new TButton(&w);
             b->SetBounds(10, 10, 100, 25);
             b->Font(rosso_di("Courier new", 12));
             b->Caption("Carica immagine");
             return std::pair<QWidget*, Posto>{b, {b->rect(), 3}};
         }},
        {"button with a mnemonic",
         [](TForm& w) {
             auto* b = new TButton(&w);
             b->SetBounds(10, 10, 90, 25);
             b->Font(rosso_di("Times New Roman", 16));
             b->Caption("&documentazione");
             return std::pair<QWidget*, Posto>{b, {b->rect(), 3}};
         }},
        {"label, left-aligned",
         [](TForm& w) {
             auto* l = new TLabel(&w);
             l->SetBounds(10, 10, 70, 20);
             l->Font(rosso_di("MS Sans Serif", 10));
             l->Caption("massimo NPSH");
             return std::pair<QWidget*, Posto>{l, {QRect(0, 0, 70, 20), 0}};
         }},
        {"label of two lines",
         [](TForm& w) {
             auto* l = new TLabel(&w);
             l->SetBounds(10, 10, 70, 60);
             l->Font(rosso_di("MS Sans Serif", 10));
             l->Caption("Pot assorbita kW\nPot");
             return std::pair<QWidget*, Posto>{l, {QRect(0, 0, 70, 60), 0}};
         }},
        {"panel, centred",
         [](TForm& w) {
             auto* p = new TPanel(&w);
             p->SetBounds(10, 10, 400, 58);
             p->Font(rosso_di("times new roman", 20));
             p->Caption("Xm=  80 Ym= 440  clicca per fissare il valore minimo di: Rend%");
             return std::pair<QWidget*, Posto>{p, {p->rect(), 2}};
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto [controllo, posto] = c.crea(w());
        const QRect geometria = controllo->geometry();
        finestre::aspetta_eventi();
        const QImage im = finestre::immagine(*controllo);
        const QRect t = inchiostro(im, posto.zona, rosso);
        ASSERT_FALSE(t.isEmpty());
        EXPECT_GE(t.left(), posto.zona.left() + posto.margine);
        EXPECT_LT(t.right(), posto.zona.right() - posto.margine);
        // The largest size that fits: the text still fills most of its place.
        EXPECT_GT(t.width(), posto.zona.width() * 6 / 10);
        EXPECT_TRUE(finisce_alto(im, t));
        EXPECT_EQ(controllo->geometry(), geometria);
        delete controllo;
    }
}

TEST_F(TestiInteri, ButtonPictureShowsBesideItsText)
{
    TBitBtn b(&w());
    b.SetBounds(10, 10, 153, 39);
    b.Font(rosso_di("Courier new", 12));
    b.Glyph(figura_verde());
    b.Caption("Parametri e punti");
    finestre::aspetta_eventi();
    const QImage im = finestre::immagine(b);
    const QRect figura = inchiostro(im, b.rect(), verde);
    const QRect t = inchiostro(im, b.rect(), rosso);
    ASSERT_EQ(figura.size(), QSize(10, 10));
    ASSERT_FALSE(t.isEmpty());
    EXPECT_GE(figura.left(), 3);
    EXPECT_GT(t.left(), figura.right());
    EXPECT_LT(t.right(), b.width() - 3);
    EXPECT_TRUE(finisce_alto(im, t));
    EXPECT_EQ(b.geometry(), QRect(10, 10, 153, 39));
}

TEST_F(TestiInteri, TextThatFitsKeepsItsSize)
{
    TLabel stretta(&w()), larga(&w());
    for (TLabel* l : {&stretta, &larga}) {
        l->Font(rosso_di("MS Sans Serif", 10));
        l->Caption("Rend%");
    }
    stretta.SetBounds(0, 0, QFontMetrics(stretta.font()).horizontalAdvance("Rend%") + 1, 20);
    larga.SetBounds(0, 40, 300, 20);
    finestre::aspetta_eventi();
    const QRect a = inchiostro(finestre::immagine(stretta), stretta.rect(), rosso);
    const QRect b = inchiostro(finestre::immagine(larga), larga.rect(), rosso);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(font_adattato(stretta.font(), "Rend%", 1000).pixelSize(), stretta.font().pixelSize());
}

TEST_F(TestiInteri, RadioGroupCaptionAndItems)
{
    TRadioGroup g(&w());
    g.SetBounds(10, 10, 130, 110);
    g.Font(rosso_di("MS Sans Serif", 10));
    g.Caption("Scelte delle curve digitalizzate");
    g.Items().Add("Q  H  Rend%   NPSH");
    g.Items().Add("Q  H  Wass    NPSH");
    g.ItemIndex(0);
    finestre::aspetta_eventi();
    const QImage im = finestre::immagine(g);
    const int alto = QFontMetrics(g.font()).height();
    const QRect titolo = inchiostro(im, QRect(0, 0, g.width(), alto), rosso);
    ASSERT_FALSE(titolo.isEmpty());
    EXPECT_LT(titolo.right(), g.width() - 1);
    EXPECT_TRUE(finisce_alto(im, titolo));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRect voce = g.Pulsante(i)->geometry();
        const QRect t = inchiostro(im, voce, rosso);
        ASSERT_FALSE(t.isEmpty());
        EXPECT_LT(t.right(), voce.right());
        EXPECT_TRUE(finisce_alto(im, t));
    }
}

TEST_F(TestiInteri, GridCellsAndHeadersShowEveryDigit)
{
    TStringGrid g(&w());
    g.SetBounds(10, 10, 400, 200);
    g.Font(rosso_di("MS Sans Serif", 10));
    g.ColCount(3);
    g.RowCount(3);
    g.DefaultColWidth(56);
    g.Cells(0, 0, "Pot termica");
    g.Cells(1, 0, "30.0000(bar)");
    g.Cells(0, 1, "186786.89123");
    g.Cells(1, 1, "3845.51953");
    g.Cells(2, 1, "12.5");
    finestre::aspetta_eventi();
    const QImage im = finestre::immagine(g);
    struct Cella {
        const char* nome;
        int col, row;
        const char* testo;
        QFont font;
    };
    const QAbstractButton* angolo = g.findChild<QAbstractButton*>();
    ASSERT_TRUE(angolo);
    const Cella celle[] = {
        {"cell", 1, 1, "3845.51953", g.font()},
        {"column header", 1, 0, "30.0000(bar)", g.horizontalHeader()->font()},
        {"row header", 0, 1, "186786.89123", g.verticalHeader()->font()},
        {"corner", 0, 0, "Pot termica", angolo->font()},
    };
    for (const Cella& c : celle) {
        SCOPED_TRACE(c.nome);
        const QRect zona = supporto::zona_cella(g, c.col, c.row);
        supporto::controlla_intero(im, zona, 1, 1, c.font, c.testo, rosso);
        EXPECT_TRUE(finisce_alto(im, inchiostro(im, zona, rosso)));
    }
    EXPECT_EQ(g.ColWidths(1), 56);
}

} // namespace
