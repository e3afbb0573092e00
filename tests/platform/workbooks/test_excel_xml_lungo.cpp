#include "platform/workbooks/excel.h"

#include "platform/errors/errori.h"
#include "tests/support/file_speciali.h"

#include <gtest/gtest.h>

using platform::Valore;

namespace {

// The reader's bound on one token of a part's XML.
constexpr std::uint64_t lessema = 1 << 20;

const std::string foglio =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string cella = "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>";
const std::string fine = "</sheetData></worksheet>";

// A workbook whose one sheet holds testa, then volte MiB of the letter a, then coda.
void crea(const std::string& nome, const std::string& testa, std::uint64_t volte,
          const std::string& coda) {
    auto parti = supporto::parti_cartella({"worksheets/sheet1.xml"}, false);
    parti.push_back({"xl/worksheets/sheet1.xml", testa, std::string(1 << 20, 'a'), volte, coda, 0});
    supporto::crea_xlsx(nome, parti);
}

struct Lettura {
    std::string errore; // empty when the workbook was read
    Valore a1;
    supporto::Misura misura;
};

Lettura leggi(const std::string& nome) {
    Lettura r;
    platform::Excel xl;
    r.misura = supporto::misura(nome, [&] {
        try {
            xl.Workbooks().Open(nome);
            r.a1 = xl.ActiveSheet().celle.count({1, 1}) ? xl.ActiveSheet().celle.at({1, 1}).valore
                                                        : Valore{};
        } catch (const platform::Errore& e) {
            r.errore = e.what();
        }
    });
    xl.Quit();
    return r;
}

} // namespace

// One token of 60 MiB, within the bound of a part: the reader once scanned it again at each
// block of 64 KiB (a comment took minutes). Each kind is refused when it passes 1 MiB, with
// what it has inflated by then.
TEST(XmlLungo, TokenOverOneMiBRefusedAsItPassesIt) {
    const struct {
        const char* nome;
        std::string testa, coda;
    } casi[] = {
        {"commento.xlsx", foglio + cella + "<!--", "-->" + fine},
        {"istruzione.xlsx", foglio + cella + "<?pi ", "?>" + fine},
        {"cdata.xlsx", foglio + "<row r=\"1\"><c r=\"A1\" t=\"str\"><v><![CDATA[",
         "]]></v></c></row>" + fine},
        {"testo.xlsx", foglio + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>",
         "</t></is></c></row>" + fine},
        {"attributo.xlsx", foglio + "<row r=\"1\" x=\"", "\">" + cella.substr(11) + fine},
        {"nome.xlsx", foglio + cella + "<a", "/>" + fine},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        crea(c.nome, c.testa, 60, c.coda);
        const Lettura l = leggi(c.nome);
        EXPECT_EQ(l.errore, std::string("Il file \"") + c.nome +
                                "\" non è una cartella di lavoro leggibile: testo, tag o "
                                "commento XML lungo oltre 1 MiB in xl/worksheets/sheet1.xml");
        EXPECT_LT(l.misura.picco, 16u << 20);
        EXPECT_LT(l.misura.secondi, supporto::secondi_generosi);
    }
}

// A token of exactly 1 MiB is read, one byte more is refused; sixty of them, a sheet of
// 60 MiB, are read one by one.
TEST(XmlLungo, TokensUpToTheBoundRead) {
    const std::string apre = "<!--", chiude = "-->";
    const std::string quasi(lessema - apre.size() - chiude.size() - 1, 'a');
    auto parti = supporto::parti_cartella({"worksheets/sheet1.xml"}, false);
    parti.push_back(
        {"xl/worksheets/sheet1.xml", foglio + cella, apre + quasi + "a" + chiude, 60, fine, 0});
    supporto::crea_xlsx("sessanta.xlsx", parti);
    parti.back().ripeti = apre + quasi + "aa" + chiude;
    parti.back().volte = 1;
    supporto::crea_xlsx("un_byte_in_piu.xlsx", parti);

    const Lettura sessanta = leggi("sessanta.xlsx");
    EXPECT_EQ(sessanta.errore, "");
    EXPECT_EQ(sessanta.a1, Valore::di_numero(7));
    EXPECT_LT(sessanta.misura.secondi, supporto::secondi_generosi);
    EXPECT_NE(leggi("un_byte_in_piu.xlsx").errore.find("oltre 1 MiB"), std::string::npos);
}

// Many small nodes instead of one long token: 63 MiB of empty elements in a sheet, or a few
// MiB in each of the workbook, sheet and string parts, cost the XML reader seconds a part.
// One reading is refused at its four millionth node, whatever part holds it.
TEST(XmlLungo, NodesOfOneReadingBounded) {
    std::string vuoti;
    while (vuoti.size() < (1u << 20))
        vuoti += "<a/>";
    const struct {
        const char* nome;
        std::uint64_t libro, foglio, stringhe; // MiB of empty elements in each part
    } casi[] = {{"foglio_denso.xlsx", 0, 63, 0}, {"tre_parti.xlsx", 3, 3, 3}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto parti = supporto::parti_cartella({"worksheets/sheet1.xml"}, true);
        supporto::ParteXlsx& libro = parti[0];
        const std::size_t fogli = libro.testa.find("<bookViews>");
        libro.coda = libro.testa.substr(fogli);
        libro.testa.resize(fogli);
        libro.ripeti = vuoti;
        libro.volte = c.libro;
        parti.push_back({"xl/worksheets/sheet1.xml", foglio, vuoti, c.foglio,
                         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + fine, 0});
        parti.push_back(
            {"xl/sharedStrings.xml",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">", vuoti,
             c.stringhe, "<si><t>x</t></si></sst>", 0});
        supporto::crea_xlsx(c.nome, parti);
        const Lettura l = leggi(c.nome);
        EXPECT_EQ(l.errore, std::string("Il file \"") + c.nome +
                                "\" non è una cartella di lavoro leggibile: più di 4000000 nodi "
                                "XML da leggere");
        EXPECT_LT(l.misura.secondi, supporto::secondi_generosi);
    }
}
