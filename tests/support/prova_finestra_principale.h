#pragma once
// A fixture for tests of the main window on a 1024 x 768 screen: the report and graph
// windows made once per suite, the data set clean and the start-up run before each test.
#include <gtest/gtest.h>

namespace REGR_pas {
class TForm2;
}

namespace supporto {

class ProvaFinestraPrincipale : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    REGR_pas::TForm2* f = nullptr;
};

} // namespace supporto
