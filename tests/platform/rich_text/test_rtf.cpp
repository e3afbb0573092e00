#include "platform/rich_text/rtf.h"

#include "platform/errors/errori.h"
#include "platform/rich_text/testo_ricco.h"

#include "tests/support/finestre.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtf = platform::rtf;

namespace {

std::string leggi_con(const std::string& modo, const std::string& file)
{
    QProcess p;
    p.start("unrtf", {QString::fromStdString(modo), QString::fromStdString(file)});
    if (!p.waitForFinished(30000))
        return {};
    return p.readAllStandardOutput().toStdString();
}

// The text lines unrtf finds, its own comment lines and separator left out.
std::vector<std::string> righe_lette(const std::string& file)
{
    const std::string t = leggi_con("--text", file);
    std::vector<std::string> r;
    std::size_t i = 0;
    bool corpo = false;
    while (i < t.size()) {
        const std::size_t fine = t.find('\n', i);
        const std::string riga = t.substr(i, fine == std::string::npos ? std::string::npos : fine - i);
        i = fine == std::string::npos ? t.size() : fine + 1;
        if (!corpo) {
            corpo = riga == "-----------------";
            continue;
        }
        r.push_back(riga);
    }
    return r;
}

platform::TFont courier14()
{
    platform::TFont f;
    f.Name = "Courier New";
    f.Size = 14;
    return f;
}

} // namespace

TEST(Rtf, EscapesTextForTheBody)
{
    const struct { const char* dato; const char* atteso; } casi[] = {
        {"abc", "abc"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"a b", "a b"},                         // a blank after text stays literal
        {"  a   b ", "\\'20\\'20a \\'20\\'20b "}, // leading and repeated blanks are kept
        {"\tx", "\\tab x"},
        {"\xC3\xA8", "\\u232\\'e8"},       // è: its Latin-1 byte as the fallback
        {"\xE2\x82\xAC", "\\u8364?"},      // €: outside Latin-1
        {"\xEF\xBF\xBF", "\\u-1?"},        // U+FFFF: \u takes a signed 16-bit number
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // outside the first plane: two halves
        {"\xFF" "a", "\\u-3?a"},            // a malformed byte stands for U+FFFD
        {"\xC3", "\\u-3?"},                 // a sequence cut short
        {"a\x01" "b", "ab"},                // control characters are dropped
    };
    for (const auto& c : casi)
        EXPECT_EQ(rtf::escapa(c.dato), c.atteso) << c.dato;
}

TEST(Rtf, DocumentHeaderFontTableAndOneParagraphALine)
{
    platform::TFont f = courier14();
    f.Bold = true;
    f.Color = platform::clNavy;
    const std::string d = rtf::documento({"uno", "", "tre"}, f);
    EXPECT_EQ(d.rfind("{\\rtf1\\ansi", 0), 0u);
    EXPECT_NE(d.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"), std::string::npos);
    EXPECT_NE(d.find("\\red0\\green0\\blue128;"), std::string::npos);
    EXPECT_NE(d.find("\\f0\\fs28\\cf1\\b "), std::string::npos); // 14 points, bold
    EXPECT_NE(d.find(" uno\\par\n\\par\ntre\\par\n}"), std::string::npos);
    EXPECT_EQ(d.back(), '\n');

    // Braces balance, escaped ones aside.
    const std::string e = rtf::documento({"{", "}}", "\\"}, f);
    int livello = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] == '\\') {
            ++i;
            continue;
        }
        livello += e[i] == '{' ? 1 : e[i] == '}' ? -1 : 0;
        ASSERT_GE(livello, 0);
    }
    EXPECT_EQ(livello, 0);
}

// The report window's save: an outside reader finds every line, with its blanks.
TEST(Rtf, RichEditSavedFileReadByAnOutsideReader)
{
    finestre::applicazione();
    platform::TRichEdit r;
    r.Font(courier14());
    const std::vector<std::string> righe = {
        "   punto         X               Y          ",
        "     1       1.500000E+00    2.500000E+00",
        "",
        "  errore {min} = -0.12%   \\ max =  3.40%",
        "ultima",
    };
    for (const auto& s : righe)
        r.Lines().Add(s);
    r.Lines().SaveToFile("testo.rtf");
    EXPECT_EQ(righe_lette("testo.rtf"), righe);

    // Non-ASCII text through the reader's HTML output.
    r.Lines().Clear();
    r.Lines().Add("temperatura \xC2\xB0" "C, \xE2\x82\xAC");
    r.Lines().SaveToFile("testo.rtf"); // replaces the file
    const std::string html = leggi_con("--html", "testo.rtf");
    EXPECT_NE(html.find("temperatura &deg;C, &euro;"), std::string::npos) << html;
    EXPECT_NE(html.find("Courier New"), std::string::npos);
    QFile::remove("testo.rtf");
}

TEST(Rtf, FileThatCannotBeWrittenIsAFileError)
{
    try {
        rtf::salva("cartella_che_non_esiste/testo.rtf", {"x"}, courier14());
        FAIL() << "no error";
    } catch (const platform::ErroreIO& e) {
        EXPECT_EQ(e.codice(), 2); // as every save names a missing folder
    }
    EXPECT_FALSE(QFile::exists("cartella_che_non_esiste/testo.rtf"));
}
