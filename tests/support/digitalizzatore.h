#pragma once
// A fixture for tests of the digitiser's parameters dialog, project file and export on a
// 1024 x 768 screen: the main window and the dialog made once per suite; before each test
// every global of the core back to zero, then the main window's start-up (choice 1,
// limits 0 and 10, axis names Q H Z W, no picture), the recorded boxes forgotten.
//
//   class Progetto : public supporto::ProvaDigitalizzatore {};
//   TEST_F(Progetto, ...) {
//       supporto::punti_piano(Scattro::piano_xy, {{1, 2.5}, {2, 3}});
//       Finestra::salva_progetto("p.txt");
#include "tests/support/scatole.h" // the boxes shown since the last SetUp

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace supporto {

class ProvaDigitalizzatore : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
};

// The plane holds exactly these points (x, value) from 1; the rest of its arrays is 0.
void punti_piano(std::uint16_t piano, const std::vector<std::pair<double, double>>& punti);

// A path in the test's folder.
std::string percorso(const std::string& nome);

} // namespace supporto
