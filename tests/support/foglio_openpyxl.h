#pragma once
// A workbook's active sheet as openpyxl reads it: its cells with their type ("s" text,
// "n" number, "f" formula), value (a formula's text as stored) and the cached value that
// a spreadsheet shows.
//
//   const auto f = supporto::leggi_foglio("piani.xls");
//   EXPECT_EQ(f.nome, "FOGLIO1");
//   EXPECT_EQ(f.formula("E3"), "=$A$3*D3^$B$3");
//   EXPECT_NEAR(f.calcolato("E3"), 2.0, 1e-9);
//   EXPECT_NEAR(f.ricalcolato("E3"), 2.0, 1e-9);
#include <map>
#include <string>
#include <vector>

#include <QJsonValue>

namespace supporto {

struct CellaLetta {
    std::string tipo;
    QJsonValue valore;
    QJsonValue calcolato;
    QJsonValue ricalcolato; // a formula's value worked out again from the stored cells
};

struct FoglioLetto {
    std::vector<std::string> fogli;          // every sheet's name
    std::string nome;                        // the active sheet's
    std::map<std::string, double> larghezze; // columns given a width
    std::map<std::string, CellaLetta> celle; // by "A1" coordinate

    bool c_e(const std::string& a1) const { return celle.count(a1) != 0; }
    // These fail the test when the cell is missing or of another type.
    std::string testo(const std::string& a1) const;
    double numero(const std::string& a1) const;
    std::string formula(const std::string& a1) const;
    double calcolato(const std::string& a1) const;
    // A formula worked out again by the reader from the stored values of the cells it
    // names, as a spreadsheet recalculating the workbook would (NAN when it cannot be).
    double ricalcolato(const std::string& a1) const;
};

FoglioLetto leggi_foglio(const std::string& nome);

std::string a1(char colonna, int riga);

} // namespace supporto
