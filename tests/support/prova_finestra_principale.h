#pragma once
// A fixture for tests of the main window on a 1024 x 768 screen: the report and graph
// windows made once per suite, the data set clean and the start-up run before each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace REGR_pas {
class TForm2;
}

namespace supporto {

class ProvaFinestraPrincipale : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // "&Immissione dati", and in its entry window "lettura punti ..." answered with each of
    // file in turn; then poi, when given, on that window, which closes after it unless poi
    // closed it.
    void leggi_nell_immissione(const std::vector<std::string>& file,
                               const std::function<void(QWidget&)>& poi = {});

    REGR_pas::TForm2* f = nullptr;
};

} // namespace supporto
