#include "kurvex/kurvex_prg.h"

#include "kurvex/Scattro.h"
#include "platform/applicazione.h"

// Placeholder body; the windows follow.
namespace kurvex_prg {

int avvio_kurvex(int argc, char** argv)
{
    platform::TApplicazione applicazione(argc, argv);
    Scattro::TForm1 form1;
    return applicazione.Run(form1);
}

} // namespace kurvex_prg
