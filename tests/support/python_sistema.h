#pragma once
// Runs a script with the system's Python (the one with openpyxl), the way an
// outside tool would read or make a file:
//
//   auto r = supporto::esegui_python("import sys; print(sys.argv[1])", {"ciao"});
//   EXPECT_EQ(r.codice, 0) << r.errori;
//   EXPECT_EQ(r.uscita, "ciao\n");
#include <string>
#include <vector>

namespace supporto {

struct EsitoPython {
    int codice = -1;    // exit code; -1 when it did not run or crashed
    std::string uscita; // standard output
    std::string errori; // standard error
};

EsitoPython esegui_python(const std::string& script,
                          const std::vector<std::string>& argomenti = {});

} // namespace supporto
