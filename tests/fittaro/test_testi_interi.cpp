// The regression program's grids at 1024 x 768 (and the point grid at 1280 x 1024): the
// compressor tables' titles and headers and the point grid's values, typed or written by
// the program with up to 17 digits, stand whole in their cells, every digit shown.
#include "fittaro/compressori.h"
#include "fittaro/compressori_file.h"
#include "fittaro/dati_regressione.h"
#include "fittaro/immissione_dati.h"
#include "platform/windows/griglia.h"
#include "platform/windows/schermo.h"
#include "tests/support/compressori_prova.h"
#include "tests/support/finestre.h"
#include "tests/support/testi_interi.h"

#include <QAbstractButton>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Cell (col, row) of the grid, as its image shows it, against its text and font.
void controlla_cella(const platform::TStringGrid& g, const QImage& im, int col, int row)
{
    SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
    QFont f = g.font();
    if (col == 0 && row == 0)
        f = g.findChild<QAbstractButton*>()->font();
    else if (row == 0)
        f = g.horizontalHeader()->font();
    else if (col == 0)
        f = g.verticalHeader()->font();
    supporto::controlla_intero(im, supporto::zona_cella(g, col, row), 1, 1, f,
                               QString::fromStdString(g.Cells(col, row)), supporto::nero);
}

class TestiCompressori : public supporto::ProvaCompressori {};

TEST_F(TestiCompressori, TitlesAndHeadersOfBothTables) {
    for (platform::TStringGrid* g : {w->StringGrid1, w->StringGrid2}) {
        // The texts as a file read writes them into the tables.
        const double condensatore[] = {30, 35.5, 40}, evaporatore[] = {-10, 2.25};
        for (int c = 1; c <= 3; ++c) {
            g->Cells(c, 0, compressori::formatta(condensatore[c - 1]));
            for (int r = 1; r <= 2; ++r)
                g->Cells(c, r, compressori::formatta(1000.0 * c / 7 + r));
        }
        for (int r = 1; r <= 2; ++r)
            g->Cells(0, r, compressori::formatta(evaporatore[r - 1]));
        finestre::aspetta_eventi();
        const QImage im = finestre::immagine(*g);
        SCOPED_TRACE(g->Cells(0, 0));
        for (int c = 0; c <= 3; ++c)
            controlla_cella(*g, im, c, 0);
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c <= 3; ++c)
                controlla_cella(*g, im, c, r);
    }
}

TEST(TestiPunti, ValuesWiderThanTheirColumnsShowEveryDigit) {
    finestre::applicazione();
    for (const auto& [larghezza, altezza] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(larghezza);
        platform::ImpostaSchermo(larghezza, altezza);
        immissione_dati::crea_griglia_input();
        platform::TStringGrid& g = *immissione_dati::griglia_input->StringGrid1;
        // Values that 5 decimals do not keep, written by the program with all 17 digits.
        REGR_pas::valori_x[3] = 0.1 + 0.2;
        REGR_pas::valori_y[3] = -1234.5678901234567;
        REGR_pas::valori_x[4] = -1.2345678901234567e-7;
        REGR_pas::punti_in_griglia();
        ASSERT_EQ(g.Cells(1, 3), "0.30000000000000004");
        ASSERT_EQ(g.Cells(2, 3), "-1234.5678901234567");
        ASSERT_EQ(g.Cells(1, 4), "-1.2345678901234566E-07");
        g.Cells(1, 1, "3845.519123");
        g.Cells(2, 1, "186786.89123");
        g.Cells(1, 2, "-0.000123456789");
        finestre::alla_prossima_modale([&](QWidget&) {
            finestre::aspetta_eventi();
            const QImage im = finestre::immagine(g);
            controlla_cella(g, im, 1, 1);
            controlla_cella(g, im, 2, 1);
            controlla_cella(g, im, 1, 2);
            controlla_cella(g, im, 1, 3);
            controlla_cella(g, im, 2, 3);
            controlla_cella(g, im, 1, 4);
            immissione_dati::griglia_input->Close();
        });
        immissione_dati::griglia_input->ShowModal();
        immissione_dati::libera_griglia_input();
    }
    REGR_pas::valori_x.riempi(0);
    REGR_pas::valori_y.riempi(0);
    platform::ImpostaSchermo(0, 0);
}

} // namespace
