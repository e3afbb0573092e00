/*
 * Opens the report window and the graph window, creating each one on first use. The graph window
 * also gets its drawing routine and caption on every call before it is shown.
 */
#include "fittaro/motore_finestre.h"

#include "fittaro/motore.h"
#include "fittaro/vedo_testi.h"
#include "shared/Grafgen.h"

namespace REGR_pas {

void mostra_finestra_rapporto()
{
    if (!vedo_testi::AboutBox)
        vedo_testi::crea_AboutBox();
    vedo_testi::AboutBox->ShowModal();
}

void mostra_finestra_grafico(const std::string& titolo)
{
    if (!Grafgen::Form8)
        Grafgen::crea_form8();
    Grafgen::procedura_disegno = disegna_grafico;
    Grafgen::Form8->Caption(titolo);
    Grafgen::Form8->visualizza();
}

} // namespace REGR_pas
