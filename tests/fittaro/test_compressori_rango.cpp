// "&Calcola" of the compressor window on catalogue tables of three condensing
// temperatures at degree 4: x³, x⁴ and x³y are undetermined and stay 0, and the report's
// Zint and the stored coefficients give the least-squares surface on the other terms,
// computed here in long double, at the points and between the rows.
#include "fittaro/compressori.h"

#include "tests/support/compressori_prova.h"
#include "tests/support/minimi_quadrati_esatti.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Righe = std::vector<std::string>;

class CompressoriRango : public supporto::ProvaCompressori {};

const std::vector<double> evaporatore = {-30, -25, -20, -15, -10, -5, 0};
const std::vector<std::vector<double>> frigorifera = {
    {2.810, 2.080, 1.190}, {3.243, 2.357, 1.312}, {3.860, 2.820, 1.620}, {4.678, 3.482, 2.128},
    {5.710, 4.360, 2.850}, {6.973, 5.467, 3.803}, {8.480, 6.820, 5.000}};
const std::vector<std::vector<double>> assorbita = {
    {1.02, 1.21, 1.43}, {1.05, 1.25, 1.49}, {1.07, 1.29, 1.55}, {1.09, 1.33, 1.62},
    {1.10, 1.37, 1.69}, {1.11, 1.40, 1.76}, {1.11, 1.43, 1.83}};

} // namespace

TEST_F(CompressoriRango, TreTemperatureDiCondensazioneAlGrado4) {
    for (const std::vector<double>& condensatore :
         {std::vector<double>{30, 40, 50}, std::vector<double>{30, 40, 55}}) {
        SCOPED_TRACE(condensatore[2]);
        supporto::scrivi_tabella(*w->StringGrid1, condensatore, evaporatore, frigorifera);
        supporto::scrivi_tabella(*w->StringGrid2, condensatore, evaporatore, assorbita);
        const supporto::Rapporti r = supporto::calcola_compressori(*w, 4);
        ASSERT_EQ(r.righe.size(), 2u);
        for (int t = 0; t < 2; ++t) {
            const auto& tabella = t == 0 ? frigorifera : assorbita;
            const Tvettore_sistema& c =
                t == 0 ? compressori::coeff_frigorifera : compressori::coeff_assorbita;
            std::vector<double> xs, ys, zs;
            for (std::size_t i = 0; i < evaporatore.size(); ++i)
                for (std::size_t j = 0; j < condensatore.size(); ++j) {
                    xs.push_back(condensatore[j]);
                    ys.push_back(evaporatore[i]);
                    zs.push_back(tabella[i][j]);
                }
            const supporto::SuperficieEsatta esatta = supporto::superficie_esatta(xs, ys, zs, 4);
            for (int k : {7, 11, 15})
                EXPECT_EQ(c[k], 0.0) << "table " << t << ", term " << k;
            // The raw coefficients, taken exactly, at the points and between the rows.
            std::vector<std::pair<double, double>> dove = {{33.1, 0}, {45, -12.5}, {35, -27.5}};
            for (std::size_t i = 0; i < xs.size(); ++i)
                dove.push_back({xs[i], ys[i]});
            for (const auto& [x, y] : dove) {
                supporto::Reale z = 0;
                for (int k = 0; k < 15; ++k)
                    z += c[k + 1] * supporto::potenza_esatta(x, supporto::potenze_termini[k][0]) *
                         supporto::potenza_esatta(y, supporto::potenze_termini[k][1]);
                EXPECT_NEAR(static_cast<double>(z), static_cast<double>(esatta(x, y)), 1e-8)
                    << "table " << t << " at (" << x << ", " << y << ")";
            }
            // After the 15 coefficients, the line of the terms left out; Zint, the fifth
            // field of each point's row.
            const Righe& l = r.righe[static_cast<std::size_t>(t)];
            ASSERT_EQ(l.size(), 20u + xs.size());
            EXPECT_EQ(l[18], "i punti non determinano i termini 7, 11 e 15: posti a 0");
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const std::string& riga = l[20 + i];
                // err%, the last field, one wider where its scientific form has a sign.
                ASSERT_EQ(riga.size(), l[20].size()) << riga;
                ASSERT_GE(riga.size(), 8u + 4 * 9 + 8) << riga;
                EXPECT_NEAR(std::stod(riga.substr(8 + 27, 9)),
                            static_cast<double>(esatta(xs[i], ys[i])), 6e-5)
                    << riga;
            }
        }
    }
}

// Three evaporating temperatures by five condensing ones at degree 4: y³, y⁴ and x·y³ are
// left out, and the report names them by their numbers.
TEST_F(CompressoriRango, TreTemperatureDiEvaporazioneAlGrado4) {
    const std::vector<double> condensatore = {30, 35, 40, 45, 50}, te = {-20, -10, 0};
    std::vector<std::vector<double>> f, a;
    for (double e : te) {
        f.emplace_back();
        a.emplace_back();
        for (double c : condensatore) {
            f.back().push_back(6 + 0.2 * e - 0.05 * c + 0.001 * e * c + 1e-4 * c * c);
            a.back().push_back(1 + 0.02 * c - 0.003 * e + 1e-4 * e * c);
        }
    }
    supporto::scrivi_tabella(*w->StringGrid1, condensatore, te, f);
    supporto::scrivi_tabella(*w->StringGrid2, condensatore, te, a);
    const supporto::Rapporti r = supporto::calcola_compressori(*w, 4);
    ASSERT_EQ(r.righe.size(), 2u);
    for (const Righe& l : r.righe) {
        ASSERT_GT(l.size(), 18u);
        EXPECT_EQ(l[18], "i punti non determinano i termini 8, 12 e 13: posti a 0");
    }
    for (int k : {8, 12, 13})
        EXPECT_EQ(compressori::coeff_frigorifera[k], 0.0) << k;
}
