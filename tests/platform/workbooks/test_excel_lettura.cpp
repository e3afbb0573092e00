/*
 * Tests how platform::Excel opens and reads workbooks. The inputs are Open XML packages written by
 * openpyxl or assembled part by part in Python, a binary fixture, files the platform saves itself,
 * and damaged, oversized or randomly mutated files. Generated files go into the current directory,
 * and the Python scripts run through supporto::esegui_python. Each check opens the file in a fresh
 * Excel object, reads the A1:C200 block of the active sheet through blocco, and ends with Quit. A
 * failed open must raise platform::Errore, leave no workbook open, and give an Italian message
 * naming both the file and the fault.
 */
#include "platform/workbooks/excel.h"

#include "platform/errors/errori.h"
#include "tests/support/file_prova.h"
#include "tests/support/file_speciali.h"
#include "tests/support/python_sistema.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <map>
#include <random>

using platform::Valore;

namespace {

// Returns void because ASSERT_TRUE can only return from a void function; when the file cannot be
// opened the assertion fails the test and the write is skipped.
void scrivi_file(const std::string& nome, const QByteArray& dati) {
    QFile f(QString::fromStdString(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// A missing or unreadable file yields an empty array rather than an error, so callers assert on
// the size (see the isEmpty and size checks below).
QByteArray leggi_file(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A non-zero exit code fails the current test and prints the script's error output, so a broken
// generator is reported here instead of as a confusing read failure later.
void python(const std::string& script, const std::vector<std::string>& argomenti) {
    const auto r = supporto::esegui_python(script, argomenti);
    ASSERT_EQ(r.codice, 0) << r.errori;
}

// The block the point reader fetches: A1:C200 of the active sheet.
platform::MatriceValori blocco(platform::Excel& xl) {
    // Cells().Item(200, 3) is C200, and the matrix is indexed from 1 as (row, column): m(1, 1) is
    // A1 and m(200, 3) is C200.
    return xl.Range("A1", xl.Cells().Item(200, 3)).Value;
}

// Makes two sheets and sets index 1 ("punti") as active, so reading "primo" would be wrong. Values
// at A201 and D1 lie just outside the block, C200 sits on its last cell, and B4 is a formula with
// no cached result.
const char* crea_con_openpyxl = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
primo = wb.active
primo.title = "primo"
primo["A1"] = "non letto"
ws = wb.create_sheet("punti")
ws["A1"] = "X"; ws["B1"] = "Y"; ws["C1"] = "Z"
ws["A2"] = 1.5; ws["B2"] = 2; ws["C2"] = -0.125
ws["A3"] = "  3.25"; ws["B3"] = "perché"; ws["C3"] = True
ws["A4"] = datetime.datetime(2024, 3, 15, 12, 0, 0)
ws["B4"] = "=A2*2"
ws["C5"] = "x" * 140
ws["C200"] = 200
ws["A201"] = "fuori"
ws["D1"] = "fuori"
wb.active = 1
wb.save(sys.argv[1])
)";

} // namespace

TEST(Open, WorkbookMadeByOpenpyxlReadsTheActiveSheet) {
    const std::string nome = "openpyxl.xlsx";
    python(crea_con_openpyxl, {nome});

    platform::Excel xl;
    xl.Visible = false;
    xl.Workbooks().Open(
        QDir::current().absoluteFilePath(QString::fromStdString(nome)).toStdString());
    // Both sheets are counted even though only the active one feeds the block.
    EXPECT_EQ(xl.ActiveWorkBook().WorkSheets().Count(), 2);
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "punti");
    const platform::MatriceValori m = blocco(xl);
    EXPECT_EQ(m(1, 1), Valore::di_testo("X"));
    EXPECT_EQ(m(1, 3), Valore::di_testo("Z"));
    EXPECT_EQ(m(2, 1), Valore::di_numero(1.5));
    EXPECT_EQ(m(2, 2), Valore::di_numero(2));
    EXPECT_EQ(m(2, 3), Valore::di_numero(-0.125));
    EXPECT_EQ(m(3, 1), Valore::di_testo("  3.25"));
    EXPECT_EQ(m(3, 2), Valore::di_testo("perché"));
    EXPECT_EQ(m(3, 3), Valore::di_booleano(true));
    // The script's noon on that day becomes the fractional part .5 of the date serial.
    EXPECT_EQ(m(4, 1), Valore::di_data(45366.5));
    EXPECT_EQ(m(4, 2).tipo, Valore::Tipo::Vuoto); // a formula that no one calculated
    EXPECT_EQ(m(5, 3).testo.size(), 140u);        // the caller cuts long texts
    // C200 is read while C199 stays empty, which shows the block reaches row 200 exactly.
    EXPECT_EQ(m(200, 3), Valore::di_numero(200));
    EXPECT_EQ(m(199, 3).tipo, Valore::Tipo::Vuoto);
    // A Boolean's text form is "True", not a number or lowercase text.
    EXPECT_EQ(platform::VarToStr(m(3, 3)), "True");
    // DisplayAlerts is switched off before Quit, presumably so quitting asks nothing; the test
    // does not check this.
    xl.DisplayAlerts = false;
    xl.Quit();
}

namespace {

// Parts that the usual writers don't produce: the workbook found through the
// package's relationships at another path, prefixed elements, inline and rich
// strings with a phonetic run, cached formula results, Booleans, error values,
// cells and rows without their position, escaped characters, 1904 dates.
const char* crea_a_mano = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
parti = {
 '[Content_Types].xml': '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
 '_rels/.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
   '<Relationship Id="rId1" Type="' + rel + '/officeDocument" Target="libro/principale.xml"/></Relationships>',
 'libro/principale.xml': '<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="' + rel + '">'
   '<x:workbookPr date1904="1"/><x:bookViews><x:workbookView activeTab="1"/></x:bookViews>'
   '<x:sheets><x:sheet name="uno" sheetId="1" r:id="rA"/><x:sheet name="due &amp; tre" sheetId="2" r:id="rB"/></x:sheets></x:workbook>',
 'libro/_rels/principale.xml.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
   '<Relationship Id="rA" Type="' + rel + '/worksheet" Target="/libro/fogli/a.xml"/>'
   '<Relationship Id="rB" Type="' + rel + '/worksheet" Target="fogli/b.xml"/>'
   '<Relationship Id="rS" Type="' + rel + '/sharedStrings" Target="testi.xml"/>'
   '<Relationship Id="rT" Type="' + rel + '/styles" Target="stili.xml"/>'
   '<Relationship Id="rL" Type="' + rel + '/hyperlink" Target="http://esempio" TargetMode="External"/></Relationships>',
 'libro/testi.xml': '<sst ' + ns + '><si><t>condiviso</t></si><si><r><t>ric</t></r><r><t xml:space="preserve">co </t></r><rPh><t>xx</t></rPh></si>'
   '<si><t>a_x000D_b</t></si></sst>',
 'libro/stili.xml': '<styleSheet ' + ns + '><numFmts><numFmt numFmtId="164" formatCode="&quot;giorno&quot; dd/mm"/>'
   '<numFmt numFmtId="165" formatCode="0.00&quot;m&quot;"/></numFmts>'
   '<cellStyleXfs><xf numFmtId="14"/></cellStyleXfs><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>',
 'libro/fogli/a.xml': '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1"><v>9</v></c></row></sheetData></worksheet>',
 'libro/fogli/b.xml': '<worksheet ' + ns + '><sheetData>'
   '<row r="1"><c r="A1" t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>'
   '<row><c r="A2" t="inlineStr"><is><t>in linea</t></is></c><c r="B2" t="str"><f>"x"&amp;"y"</f><v>xy</v></c>'
   '<c r="C2"><f>1+1</f><v>2</v></c></row>'
   '<row r="3"><c r="A3" t="b"><v>0</v></c><c r="B3" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="C3" s="2"><v>1.25</v></c></row>'
   '<row r="4"><c r="A4" s="1"><v>0</v></c><c r="B4" s="0"/><c r="C4"><v> 1e-3 </v></c></row>'
   '<row r="201"><c r="A201"><v>5</v></c></row>'
   '</sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for nome, testo in parti.items():
        z.writestr(nome, testo)
)";

} // namespace

// The active sheet is the second one because of activeTab="1". Its name "due &amp; tre" must come
// back with the entity decoded. The workbook part is reached only through _rels/.rels, and the two
// sheet targets are one absolute path and one relative to libro/.
TEST(Open, PartsAndCellKindsOfTheOpenXmlFormat) {
    const std::string nome = "a_mano.xls"; // the content decides, not the name
    python(crea_a_mano, {nome});
    platform::Excel xl;
    // Open returns a reference to the opened workbook, which stays valid until Quit.
    auto& libro = xl.Workbooks().Open(nome);
    ASSERT_EQ(libro.WorkSheets().Count(), 2);
    EXPECT_EQ(libro.WorkSheets(1).Name.get(), "uno");
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "due & tre");
    const platform::MatriceValori m = blocco(xl);
    EXPECT_EQ(m(1, 1), Valore::di_testo("condiviso"));
    // The two runs "ric" and "co " are joined with the preserved trailing space, and the phonetic
    // run "xx" is left out.
    EXPECT_EQ(m(1, 2), Valore::di_testo("ricco "));
    // The escape _x000D_ in the shared string becomes a carriage return.
    EXPECT_EQ(m(1, 3), Valore::di_testo("a\rb"));
    EXPECT_EQ(m(2, 1), Valore::di_testo("in linea"));
    // B2 has type "str" with a formula, and its cached <v> "xy" is what is read. C2 likewise
    // yields the cached 2, not a recalculation.
    EXPECT_EQ(m(2, 2), Valore::di_testo("xy"));
    // B1 and C1 have no r attribute and take the next columns after A1; the row with no r follows
    // row 1 and becomes row 2.
    EXPECT_EQ(m(2, 3), Valore::di_numero(2));
    EXPECT_EQ(m(3, 1), Valore::di_booleano(false));
    EXPECT_EQ(m(3, 2), Valore::di_errore("#DIV/0!"));
    EXPECT_EQ(m(3, 3), Valore::di_numero(1.25)); // "m" in quotes is no month
    EXPECT_EQ(m(4, 1), Valore::di_data(1462));   // day 0 of a 1904 workbook
    EXPECT_EQ(m(4, 2).tipo, Valore::Tipo::Vuoto);
    // The value " 1e-3 " is read with its surrounding spaces ignored, giving 0.001.
    EXPECT_EQ(m(4, 3), Valore::di_numero(0.001));
    EXPECT_EQ(xl.ActiveSheet().celle.count({201, 1}), 1u); // beyond the block, still read
    // An error value has no text form: the point reader stops there.
    EXPECT_EQ(platform::VarToStr(m(2, 3)), "2");
    // VarToStr throws Errore for an error value, while it gives "2" for a number.
    EXPECT_THROW(platform::VarToStr(m(3, 2)), platform::Errore);
    xl.Quit();
}

// The fixture's active sheet is "punti" even though it is not the first of the three sheets.
TEST(Open, OldBinaryWorkbookReadsTheActiveSheet) {
    platform::Excel xl;
    xl.Visible = false;
    auto& libro = xl.Workbooks().Open(FIXTURES_DIR "/excel/punti.xls");
    ASSERT_EQ(libro.WorkSheets().Count(), 3);
    EXPECT_EQ(libro.WorkSheets(1).Name.get(), "intestazione");
    EXPECT_EQ(libro.WorkSheets(3).Name.get(), "terzo");
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "punti");
    const platform::MatriceValori m = blocco(xl);
    EXPECT_EQ(m(1, 1), Valore::di_testo("X"));
    EXPECT_EQ(m(2, 1), Valore::di_numero(1.5));
    EXPECT_EQ(m(2, 2), Valore::di_numero(2));
    EXPECT_EQ(m(2, 3), Valore::di_numero(-0.125));
    EXPECT_EQ(m(3, 1), Valore::di_testo("  3.25"));
    EXPECT_EQ(m(3, 2), Valore::di_testo("perché"));
    // Unlike the openpyxl file, this date has no fraction, so the expected serial is the whole
    // day.
    EXPECT_EQ(m(4, 1), Valore::di_data(45366));
    EXPECT_EQ(m(200, 3), Valore::di_numero(200));
    // Non-active sheets are read too: the third sheet's A1 is in its celle map.
    EXPECT_EQ(libro.WorkSheets(3).celle.at({1, 1}).valore, Valore::di_numero(7));
    xl.DisplayAlerts = false;
    xl.Quit();
}

TEST(Open, SavedWorkbookNamedXlsOpensByItsContent) {
    platform::Excel scrittura;
    scrittura.Workbooks().Add(-4167);
    // Text that looks like a number, written through Cells and saved, comes back as the number
    // 2.5. In the openpyxl test the string "  3.25" stays text, so this turning into a number
    // happens on the platform's writing side, not when reading.
    scrittura.Cells(16, 1).Value = "  2.500";
    scrittura.Cells(16, 2).Value = "x";
    scrittura.ActiveWorkBook().SaveAs("digitalizzati.xls");
    scrittura.Quit();

    platform::Excel xl;
    xl.Workbooks().Open("digitalizzati.xls");
    const platform::MatriceValori m = blocco(xl);
    EXPECT_EQ(m(16, 1), Valore::di_numero(2.5));
    EXPECT_EQ(m(16, 2), Valore::di_testo("x"));
    xl.Quit();
}

namespace {

// Each archive holds one valid part except for a single fault. buono.xlsx is the valid base: rows
// 1 to 2999 each with a number in column A, large enough that the byte damage below lands inside
// deflated data.
const char* crea_archivi_rotti = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
libro = ('<workbook ' + ns + '><sheets><sheet name="F" sheetId="1" r:id="rId1"/></sheets></workbook>')
rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="' + rel + '/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
def archivio(nome, foglio, testi='<sst ' + ns + '/>', libro=libro, rels=rels):
    with zipfile.ZipFile(nome, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('xl/workbook.xml', libro)
        z.writestr('xl/_rels/workbook.xml.rels', rels)
        z.writestr('xl/sharedStrings.xml', testi)
        z.writestr('xl/worksheets/sheet1.xml', foglio)
with zipfile.ZipFile('non_cartella.xlsx', 'w') as z:
    z.writestr('ciao.txt', 'ciao')
archivio('xml_troncato.xlsx', '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1"><v>1</v>')
archivio('testo_mancante.xlsx', '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1" t="s"><v>3</v></c></row></sheetData></worksheet>')
archivio('numero_rotto.xlsx', '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1"><v>1.2.3</v></c></row></sheetData></worksheet>')
archivio('cella_fuori.xlsx', '<worksheet ' + ns + '><sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData></worksheet>')
archivio('riga_fuori.xlsx', '<worksheet ' + ns + '><sheetData><row r="0"><c><v>1</v></c></row></sheetData></worksheet>')
archivio('senza_fogli.xlsx', '<worksheet ' + ns + '/>', libro='<workbook ' + ns + '><sheets/></workbook>')
archivio('foglio_mancante.xlsx', '<worksheet ' + ns + '/>', rels='<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>')
archivio('buono.xlsx', '<worksheet ' + ns + '><sheetData>' + ''.join('<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (i, i, i) for i in range(1, 3000)) + '</sheetData></worksheet>')
)";

} // namespace

TEST(Open, DamagedOrForeignFilesRaiseErroreAndOpenNothing) {
    python(crea_archivi_rotti, {});
    const QByteArray buono = leggi_file("buono.xlsx");
    ASSERT_GT(buono.size(), 1000);
    // Keeping only the first half cuts the archive in the middle, so the reader never reaches the
    // archive's end records.
    scrivi_file("troncato.xlsx", buono.left(buono.size() / 2));
    QByteArray crc = buono;
    crc[crc.size() / 3] =
        static_cast<char>(crc[crc.size() / 3] ^ 0x55); // inside the sheet's deflated data
    scrivi_file("dati_alterati.xlsx", crc);
    scrivi_file("vuoto.xlsx", {});
    // A fixed seed makes the random bytes, and so the expected messages, the same on every run.
    std::mt19937 caso(12345);
    QByteArray a_caso(4096, '\0');
    for (auto& b : a_caso)
        b = static_cast<char>(caso() & 0xFF);
    scrivi_file("a_caso.xls", a_caso);
    // The same random bytes, now behind the signature bytes "PK\x03\x04", must reach the zip
    // reader and be refused as an invalid archive, not as an unknown format.
    scrivi_file("zip_e_basta.xlsx", QByteArray("PK\x03\x04", 4) + a_caso);
    // The eight leading bytes route these random bytes to the binary reader, which must report an
    // invalid binary format.
    scrivi_file("composto_finto.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + a_caso);
    const QByteArray xls = leggi_file(FIXTURES_DIR "/excel/punti.xls");
    scrivi_file("xls_troncato.xls", xls.left(xls.size() / 2));
    scrivi_file("testo.xls", "1;2;3\r\n4;5;6\r\n");
    // A directory with a workbook's name needs its own message ("è una cartella"), distinct from a
    // missing file.
    QDir().mkpath("cartella.xls");

    // Each case pairs a file with a fragment its message must contain. Checking for a fragment
    // lets the message carry the file name and more detail.
    const struct {
        const char* nome;
        const char* frammento;
    } casi[] = {
        {"manca.xlsx", "Impossibile trovare il file"},
        {"vuoto.xlsx", "non è una cartella di lavoro"},
        {"a_caso.xls", "non è una cartella di lavoro"},
        {"testo.xls", "non è una cartella di lavoro"},
        {"cartella.xls", "è una cartella"},
        {"non_cartella.xlsx", "non contiene una cartella di lavoro"},
        {"troncato.xlsx", "archivio zip non valido"},
        {"zip_e_basta.xlsx", "archivio zip non valido"},
        {"dati_alterati.xlsx", "danneggiata"},
        {"xml_troncato.xlsx", "XML non valido"},
        {"testo_mancante.xlsx", "testo condiviso mancante"},
        {"numero_rotto.xlsx", "numero non valido"},
        {"cella_fuori.xlsx", "riferimento di cella non valido"},
        {"riga_fuori.xlsx", "numero di riga non valido"},
        {"senza_fogli.xlsx", "non ha fogli"},
        {"foglio_mancante.xlsx", "manca il foglio"},
        {"composto_finto.xls", "formato binario non valido"},
        {"xls_troncato.xls", "non è una cartella di lavoro leggibile"},
    };
    // Each case uses a new Excel object so a failed open cannot leave state behind for the next
    // one.
    for (const auto& c : casi) {
        platform::Excel xl;
        try {
            xl.Workbooks().Open(c.nome);
            ADD_FAILURE() << "opened " << c.nome;
        } catch (const platform::Errore& e) {
            const std::string testo = e.what();
            EXPECT_NE(testo.find(c.frammento), std::string::npos) << c.nome << ": " << testo;
            // Every message must also name the file, including the one that does not exist.
            EXPECT_NE(testo.find(c.nome), std::string::npos) << testo;
        }
        // A refused file leaves no workbook open, and ActiveSheet then throws instead of returning
        // a stale sheet.
        EXPECT_EQ(xl.Workbooks().Count(), 0) << c.nome;
        EXPECT_THROW(xl.ActiveSheet(), platform::Errore);
        xl.Quit(); // the reader still quits after a failure
    }

    platform::Excel xl;
    xl.Workbooks().Open("buono.xlsx");
    // range(1, 3000) in the script yields rows 1 to 2999, one cell each, so 2999 cells confirms
    // the base is read in full.
    EXPECT_EQ(xl.ActiveSheet().celle.size(), 2999u);
    xl.Quit();
}

namespace {

// The message with which Open refuses the file, opening nothing, without the memory that
// reading it all would take (the binary reader's work is done in a child process, held
// to its own limits).
std::string rifiuto_immediato(const std::string& nome) {
    // If Open does not throw, testo stays empty, and the callers' message checks fail.
    platform::Excel xl;
    std::string testo;
    const supporto::Misura m = supporto::misura(nome, [&] {
        try {
            xl.Workbooks().Open(nome);
        } catch (const platform::Errore& e) {
            testo = e.what();
        }
    });
    // misura times the open and takes its memory peak, so a refusal that first read the whole file
    // still fails here even if the message is right.
    EXPECT_LT(m.secondi, supporto::secondi_generosi);
    // 64u << 20 is 64 MiB, far below the 600 MiB and larger files the callers build.
    EXPECT_LT(m.picco, 64u << 20);
    EXPECT_EQ(xl.Workbooks().Count(), 0);
    xl.Quit();
    return testo;
}

} // namespace

// Damaged sector chains and tables of an old binary workbook: refused at once with the
// fault named, never walked round for ever nor grown past the file.
TEST(Open, DamagedSectorChainsRefusedAtOnce) {
    // Offsets count 512-byte sectors after a 512-byte block at the front of the file, so sector n
    // starts at byte 512 * (n + 1). Each table entry takes 4 bytes, so entry n sits at fat + 4 *
    // n.
    const std::size_t fat = 512 * (supporto::settore_fat_xls + 1);
    const std::size_t elenco = fat + 512;          // the directory, after the FAT
    const std::size_t libro = elenco + 128 + 0x78; // the workbook entry's size
    // Each case patches 32-bit values at byte offsets of the fixture. Setting entry 9 to 9 makes a
    // sector point to itself, entry 7 set to 2 leads back into the chain, and 4000 is a sector
    // past the file's end. The header fields at 0x44 and 0x4C get sector 70000, whose messages
    // name the DIFAT chain and a FAT sector.
    const struct {
        const char* nome;
        std::map<std::size_t, std::uint32_t> valori;
        const char* frammento;
    } casi[] = {
        {"elenco_ciclo.xls", {{fat + 4 * 9, 9}}, "la catena della directory torna su se stessa"},
        {"libro_ciclo.xls", {{fat + 4 * 7, 2}}, "la catena del flusso Workbook torna su se stessa"},
        {"libro_fuori.xls", {{fat + 4 * 5, 4000}}, "la catena del flusso Workbook esce dal file"},
        {"libro_lungo.xls",
         {{libro, 0x7FFFFFFF}},
         "la lunghezza del flusso Workbook supera il file"},
        {"difat_fuori.xls", {{0x44, 70000}}, "la catena della DIFAT esce dal file"},
        {"fat_fuori.xls", {{0x4C, 70000}}, "un settore della tabella dei settori è fuori dal file"},
    };
    // SCOPED_TRACE adds the file name to every failure inside the iteration.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // xls_alterato returns the fixture's bytes with each listed value written at its offset.
        supporto::scrivi_file(c.nome, supporto::xls_alterato(c.valori));
        const std::string testo = rifiuto_immediato(c.nome);
        EXPECT_NE(testo.find(std::string("\"") + c.nome +
                             "\" non è una cartella di lavoro leggibile: "
                             "formato binario non valido (" +
                             c.frammento + ")"),
                  std::string::npos)
            << testo;
    }
}

// A binary workbook over 512 MiB is refused from the size of the file it opened, before
// the reader in its child process reads a byte: a sparse file of 600 MiB costs nothing.
TEST(Open, BinaryWorkbookOver512MiBRefusedFromItsSize) {
    // These are the same eight leading bytes as composto_finto.xls, so the file is taken as a
    // binary workbook and passed to the size check.
    const std::string firma("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // 600ull << 20 is 600 MiB, past the 512 MiB limit. The file is sparse, so it takes no disk
    // space or time to write.
    supporto::crea_sparso("seicento.xls", firma, 600ull << 20);
    // RUSAGE_CHILDREN reports the largest peak memory among waited-for children. An unchanged
    // value after the open shows no child grew past the earlier peak while reading this file.
    rusage figli{};
    getrusage(RUSAGE_CHILDREN, &figli);
    const long picco_figli = figli.ru_maxrss;
    EXPECT_EQ(rifiuto_immediato("seicento.xls"),
              "Il file \"seicento.xls\" non è una cartella di lavoro leggibile: supera i 512 MiB");
    getrusage(RUSAGE_CHILDREN, &figli);
    EXPECT_EQ(figli.ru_maxrss, picco_figli) << "a child read the file";
}

// An archive's part is bounded before it is inflated, by the size the archive states,
// and while it inflates, by that size: a sheet just over 64 MiB, or one that says less
// than it holds, is refused without reading it all; one that says more, where it ends.
TEST(Open, PartsThatSwellRefusedBeforeTheyAreRead) {
    // oltre.xlsx holds 65 MiB against a 64 MiB limit. 200000 bytes is just over three 64 KiB
    // blocks (3 × 65536 = 196608), so the excess shows only in the fourth inflated block, not the
    // first.
    const struct {
        const char* nome;
        int mib;
        std::uint64_t dichiarata;
        const char* frammento;
    } casi[] = {
        {"oltre.xlsx", 65, 0, "parte xl/worksheets/sheet1.xml troppo grande (oltre 64 MiB)"},
        // Refused at the block that passes the size: not by the check at the part's end.
        {"menzognero.xlsx", 16, 1000,
         "parte xl/worksheets/sheet1.xml danneggiata: si gonfia oltre i 1000 byte che dichiara"},
        // Passes its size only after some blocks of 64 KiB.
        {"a_blocchi.xlsx", 16, 200000,
         "parte xl/worksheets/sheet1.xml danneggiata: si gonfia oltre i 200000 byte che dichiara"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        supporto::crea_xlsx_gonfio(c.nome, c.mib, c.dichiarata);
        const std::string testo = rifiuto_immediato(c.nome);
        EXPECT_NE(testo.find(c.frammento), std::string::npos) << testo;
    }
    // A sheet whose XML ends short of the size stated: the size is what is wrong.
    auto parti = supporto::parti_cartella({"worksheets/sheet1.xml"}, false);
    // The part holds an opening tag and the filler, with an empty closing text. Its stated size is
    // 3u << 20, that is 3 MiB, so inflating ends before the stated size is reached.
    parti.push_back({"xl/worksheets/sheet1.xml", "<worksheet><sheetData>",
                     supporto::mib_di_riempitivo(), 1, "", 3u << 20});
    supporto::crea_xlsx("corto.xlsx", parti);
    EXPECT_EQ(rifiuto_immediato("corto.xlsx"),
              "Il file \"corto.xlsx\" non è una cartella di lavoro leggibile: parte "
              "xl/worksheets/sheet1.xml danneggiata: non è lunga quanto dichiara");
    // The same sheet within the limits reads.
    supporto::crea_xlsx_gonfio("misurato.xlsx", 1);
    // The same generator with 1 MiB of sheet opens normally, so the refusals above come from size,
    // not from the generator's layout.
    platform::Excel xl;
    xl.Workbooks().Open("misurato.xlsx");
    EXPECT_EQ(blocco(xl)(1, 1), Valore::di_numero(1));
    xl.Quit();
}

// All the parts one reading inflates may not pass 256 MiB, counted from the sizes the
// archive declares before any of them inflates: fourteen sheets on one part of 20 MiB are
// refused when every sheet is read, and read when only the active sheet's block is kept.
TEST(Open, PartsOfOneReadingBoundedTogether) {
    // Fourteen sheets share one 20 MiB part. Counted once per sheet that makes 14 × 20 = 280 MiB,
    // above the 256 MiB limit, though the archive stores the part only once.
    std::vector<supporto::ParteXlsx> parti =
        supporto::parti_cartella(std::vector<std::string>(14, "worksheets/sheet1.xml"), false, 3);
    parti.push_back({"xl/worksheets/sheet1.xml",
                     "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row>",
                     supporto::mib_di_riempitivo(), 20, "</sheetData></worksheet>", 0});
    supporto::crea_xlsx("quattordici.xlsx", parti);
    // The refusal must come from the declared sizes, before 280 MiB are inflated, hence the time
    // limit.
    const supporto::Misura m = supporto::misura("quattordici", [] {
        EXPECT_EQ(rifiuto_immediato("quattordici.xlsx"),
                  "Il file \"quattordici.xlsx\" non è una cartella di lavoro leggibile: parti "
                  "troppo grandi (oltre 256 MiB in tutto)");
    });
    EXPECT_LT(m.secondi, supporto::secondi_generosi);

    // With solo_attivo and the block limited to 200 rows and 3 columns, only the active sheet's
    // part is inflated. That is one 20 MiB part, within the limit.
    platform::Excel xl;
    platform::ZonaLettura zona;
    zona.solo_attivo = true;
    zona.riga_a = 200;
    zona.colonna_a = 3;
    auto& libro = xl.Workbooks().Open("quattordici.xlsx", zona);
    // All fourteen sheets are still listed even though only the active one was read.
    EXPECT_EQ(libro.fogli.size(), 14u);
    EXPECT_EQ(xl.ActiveSheet().Name.get(), "F4");
    EXPECT_EQ(blocco(xl)(1, 1), Valore::di_numero(7));
    xl.Quit();
}

// 300 mutations of each of two files, a binary fixture and an Open XML file saved here, open in
// turn.
TEST(Open, MutatedFilesNeverCrashTheReaders) {
    // Bytes of a good file changed at random: the readers either read it or
    // raise Errore.
    platform::Excel scrittura;
    scrittura.Workbooks().Add(-4167);
    // Odd rows get numeric-looking text and even rows plain text, so the saved file holds both
    // kinds of cell.
    for (int r = 1; r <= 40; ++r)
        scrittura.Cells(r, 1).Value =
            r % 2 ? "  " + std::to_string(r) + ".5" : "testo " + std::to_string(r);
    scrittura.ActiveWorkBook().SaveAs("originale.xlsx");
    scrittura.Quit();
    const QByteArray originali[] = {leggi_file(FIXTURES_DIR "/excel/punti.xls"),
                                    leggi_file("originale.xlsx")};
    // A fixed seed replays the same 600 mutations on every run.
    std::mt19937 caso(2024);
    int letti = 0, rifiutati = 0;
    for (const QByteArray& originale : originali) {
        ASSERT_FALSE(originale.isEmpty());
        for (int giro = 0; giro < 300; ++giro) {
            QByteArray d = originale;
            // Each round changes between 1 and 8 bytes, at positions chosen anywhere in the file.
            const int cambi = 1 + static_cast<int>(caso() % 8);
            for (int k = 0; k < cambi; ++k)
                d[static_cast<qsizetype>(caso() % static_cast<unsigned>(d.size()))] =
                    static_cast<char>(caso() & 0xFF);
            d[0] = originale[0]; // keep the signature so the reader behind it runs
            d[1] = originale[1];
            // The mutated file has no extension, so the reader is chosen from its content alone.
            scrivi_file("mutato", d);
            platform::Excel xl;
            try {
                xl.Workbooks().Open("mutato");
                const platform::MatriceValori m = blocco(xl);
                ++letti;
                (void)m;
            } catch (const platform::Errore&) {
                ++rifiutati;
            }
            xl.Quit();
        }
    }
    // A crash would end the process. Any exception other than Errore escapes the loop and fails
    // the test. So 600 here means every round either read the block or raised Errore.
    EXPECT_EQ(letti + rifiutati, 600);
}
