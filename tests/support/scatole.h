#pragma once
// The texts of the boxes that the answering seam recorded since it was last cleared:
//
//   EXPECT_EQ(supporto::scatole(), std::vector<std::string>{"il file ... non esiste"});
//   EXPECT_TRUE(supporto::messaggi(platform::TipoFinestra::Domanda).empty());
#include <string>
#include <vector>

namespace platform {
enum class TipoFinestra;
}

namespace supporto {

// Of every box; of one kind only; of the message and error boxes (the file dialogs left out).
std::vector<std::string> messaggi();
std::vector<std::string> messaggi(platform::TipoFinestra tipo);
std::vector<std::string> scatole();

} // namespace supporto
