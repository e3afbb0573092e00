/*
 * Runs the poppler tools pdftotext and pdftohtml and scans their output line by line with regular
 * expressions. pdftotext gives pages with word boxes; pdftohtml gives font runs with their sizes.
 * parole_dentro_i_margini checks each word from pagine_pdf against the edges of its page.
 */
#include "tests/support/pdf_parole.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

namespace supporto {

namespace {

// What a poppler tool writes on its standard output; empty when it fails.
std::string uscita(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    // A tool that does not finish within 30 s, or that exits with a nonzero code, yields empty
    // output, and so no pages or texts.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

} // namespace

std::vector<PaginaPdf> pagine_pdf(const std::string& file)
{
    const std::string html =
        uscita(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(file), QStringLiteral("-")});
    static const std::regex pagina(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex parola(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    std::vector<PaginaPdf> r;
    std::istringstream righe(html);
    std::string l;
    std::smatch m;
    while (std::getline(righe, l)) {
        // Each page line opens a new page, and later words attach to the last page opened. Words
        // before any page are dropped.
        if (std::regex_search(l, m, pagina)) {
            r.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(l, m, parola) && !r.empty()) {
            // Group 5 is the word as it appears in the output, taken without decoding; groups 1–4
            // are its box.
            r.back().parole.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        }
    }
    return r;
}

std::vector<TestoPdf> testi_pdf(const std::string& file)
{
    // Sizes come as whole numbers of the zoom's units; 3 is pdftohtml's largest zoom.
    constexpr double zoom = 3;
    const std::string xml = uscita(QStringLiteral("pdftohtml"),
                                   {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                    QStringLiteral("-stdout"), QStringLiteral("-zoom"), QString::number(zoom),
                                    QString::fromStdString(file)});
    // A font's size is a whole number in zoomed units: size 36 at zoom 3 gives 12 points.
    static const std::regex font(R"re(<fontspec id="([0-9]+)" size="([0-9]+)")re");
    static const std::regex testo(R"re(<text [^>]* font="([0-9]+)">(.*)</text>)re");
    static const std::regex marcatura("<[^>]*>");
    std::map<std::string, double> punti;
    std::vector<TestoPdf> r;
    std::istringstream righe(xml);
    std::string l;
    std::smatch m;
    while (std::getline(righe, l)) {
        if (std::regex_search(l, m, font))
            punti[m[1]] = std::stod(m[2]) / zoom;
        else if (std::regex_search(l, m, testo))
            r.push_back({std::regex_replace(std::string(m[2]), marcatura, ""), punti[m[1]]});
    }
    return r;
}

void parole_dentro_i_margini(const std::string& file, double margine)
{
    const std::vector<PaginaPdf> pagine = pagine_pdf(file);
    std::size_t parole = 0;
    for (std::size_t n = 0; n < pagine.size(); ++n) {
        const PaginaPdf& p = pagine[n];
        for (const ParolaPdf& w : p.parole) {
            ++parole;
            // Pages are numbered from 1 in failure messages.
            const auto dove = [&] { return file + " pagina " + std::to_string(n + 1) + " \"" + w.testo + "\""; };
            EXPECT_GE(w.x_min, margine) << dove() << " a sinistra";
            EXPECT_GE(w.y_min, margine) << dove() << " in alto";
            EXPECT_LE(w.x_max, p.larghezza - margine) << dove() << " a destra";
            EXPECT_LE(w.y_max, p.altezza - margine) << dove() << " in basso";
        }
    }
    // With no words at all, for instance after a tool failed, the check fails instead of passing
    // on nothing.
    EXPECT_GT(parole, 0u) << file;
}

} // namespace supporto
