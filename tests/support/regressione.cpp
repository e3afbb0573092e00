/*
 * Keeps the main window in a file-local pointer so it outlives single tests, and points
 * REGR_pas::Form2 at it on every reset. The reset clears the data-set globals, the main window's
 * controls, the grid cells and the report. The other functions fill or read the entry grid's
 * columns 1–3 and read the report.
 */
#include "tests/support/regressione.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/esporta_excel.h"
#include "fittaro/immissione_dati.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/spin_edit.h"
#include "shared/WGEN.h"
#include "tests/support/finestre.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace supporto {

namespace {
// Created by the first azzera_regressione and kept afterwards.
std::unique_ptr<REGR_pas::TForm2> finestra;

// Usable only once azzera_regressione has created the entry grid.
platform::TStringGrid& griglia() { return *immissione_dati::griglia_input->StringGrid1; }
} // namespace

REGR_pas::TForm2& azzera_regressione()
{
    finestre::applicazione();
    if (!finestra)
        finestra = std::make_unique<REGR_pas::TForm2>();
    REGR_pas::Form2 = finestra.get();
    if (!immissione_dati::griglia_input)
        immissione_dati::crea_griglia_input();

    using namespace REGR_pas;
    dati_regressione = Tdati_regressione{};
    for (auto* v : {&valori_x, &valori_y, &valori_z, &valori_w, &reciproci_y})
        v->riempi(0);
    tipo_corrente = grado_corrente = npunti_corrente = 0;
    nome_file.clear();
    t_iniziale = t_finale = 0;
    modello = nullptr;
    coeff_polinomio.riempi(0);
    coefficiente_a = coefficiente_b = coefficiente_m = 0;
    punti_superficie.riempi({});
    errore_calcolo = 0;
    ultimo_calcolo.reset();

    finestra->RadioGroup1->ItemIndex(-1);
    finestra->SpinEdit1->Value(1);
    finestra->Edit1->Text("");
    finestra->Edit2->Text("");
    // Row 0 is cleared here as well, unlike in griglia_punti; column 0 is left alone.
    for (int r = 0; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, "");
    WGEN::azzera_testi();
    platform::Risposte::azzera();
    return *finestra;
}

void griglia_punti(const std::vector<std::vector<std::string>>& righe)
{
    // Rows 1..200 are emptied first, so a shorter table leaves nothing from an earlier, longer
    // one.
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, "");
    int r = 1;
    for (const auto& riga : righe) {
        for (int c = 1; c <= 3; ++c)
            griglia().Cells(c, r, c <= static_cast<int>(riga.size()) ? riga[c - 1] : "");
        ++r;
    }
}

void griglia_valori(const std::vector<std::vector<double>>& righe)
{
    std::vector<std::vector<std::string>> t;
    for (const auto& riga : righe) {
        t.emplace_back();
        for (double v : riga) {
            char b[40];
            // 17 significant digits give back the same double when read: 0.1 becomes
            // "0.10000000000000001".
            std::snprintf(b, sizeof b, "%.17g", v);
            t.back().push_back(b);
        }
    }
    griglia_punti(t);
}

std::string cella(int col, int row) { return griglia().Cells(col, row); }

std::vector<std::string> rapporto()
{
    std::vector<std::string> r;
    // The report is indexed from 1.
    for (int i = 1; i <= WGEN::numero_testi; ++i)
        r.push_back(WGEN::testi[i]);
    return r;
}

int riga_che_inizia(const std::vector<std::string>& righe, const std::string& inizio) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (righe[i].rfind(inizio, 0) == 0)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> parole(const std::string& riga) {
    std::istringstream in(riga);
    std::vector<std::string> v;
    // Splits on any whitespace; a blank line gives an empty vector.
    for (std::string p; in >> p;)
        v.push_back(p);
    return v;
}

} // namespace supporto
