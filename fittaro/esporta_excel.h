#pragma once
// The workbook that every save writes: one sheet of a calculation's results, laid out by
// its kind (polynomial, power law, surface Z=F(x,y)), over the points it was made on.
//
//   REGR_pas::esegui_regressione(grado, ti, tf); // the fit of the points saved
//   REGR_pas::scrivi_dati(nome, coefficienti);
//   REGR_pas::esporta_excel(base + "_OUTPUT.xls", REGR_pas::npunti_corrente,
//                           REGR_pas::ultimo_calcolo);
#include "shared/matem2_scala.h"
#include "shared/tipi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Excel;
}

namespace REGR_pas {

// What a calculation leaves for the workbook. The save rewrites the degree (and the
// kind) from the main window's controls, so the export keeps its own copy.
struct Tcalcolo_excel {
    std::uint16_t tipo = 0;           // the kind calculated
    std::uint16_t grado = 0;          // its degree (polynomial 1..8, surface 2..4)
    Tarray<double, 1, 10> coeff;      // dati_regressione.coeff as the fit left it
    Tvettore_sistema coeff_polinomio; // polynomial or surface coefficients
    Tfunzione_modello modello = nullptr;
    // A surface's fit as it was solved, for its Z int column.
    std::optional<matem2::Superficie_centrata> forma_superficie;
};

// The last completed calculation; empty until the first one.
extern std::optional<Tcalcolo_excel> ultimo_calcolo;

// Records kind (tipo_corrente), degree (grado_corrente), dati_regressione.coeff,
// coeff_polinomio and modello as a completed calculation has just left them.
void ricorda_calcolo();

// Writes the workbook of points 1..n (at most 200) and the calculation given, which the
// caller has made on those points, saves it under nome, then tells the user "salvato il
// file EXCEL :" + nome. Every number goes in at its full value. Without a calculation the
// sheet of dati_regressione.tipo holds the points alone: no coefficient, check formula or
// fitted column. A failing write raises platform::Errore and shows no message.
void esporta_excel(const std::string& nome, std::uint16_t n,
                   const std::optional<Tcalcolo_excel>& calcolo);
// The same with ultimo_calcolo, for a caller that has just made it on points 1..n; while
// none is recorded but a model is set, with the engine's variables as they stand (kind,
// degree, coefficients, model).
void esporta_excel(const std::string& nome, std::uint16_t n);

// State of one export, shared by the three sheet writers.
struct Tesportazione {
    platform::Excel& excel;
    int n;                  // points in the table
    Tcalcolo_excel calcolo; // kind, degree, coefficients written
    bool calcolato;         // false: no fitted values (no calculation yet)
};

void foglio_polinomio(Tesportazione& e);
void foglio_potenza(Tesportazione& e);
void foglio_superficie(Tesportazione& e);

} // namespace REGR_pas
