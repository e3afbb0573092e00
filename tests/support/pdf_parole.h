#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox reads them, in points from
// the page's top-left corner.
#include <string>
#include <vector>

namespace supporto {

struct ParolaPdf {
    std::string testo;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

struct PaginaPdf {
    double larghezza = 0, altezza = 0;
    std::vector<ParolaPdf> parole;
};

std::vector<PaginaPdf> pagine_pdf(const std::string& file);

// The texts of a PDF file, run by run in one font, with the size of their font in points
// (to a third of a point), as pdftohtml -xml reads them.
struct TestoPdf {
    std::string testo;
    double punti = 0;
};
std::vector<TestoPdf> testi_pdf(const std::string& file);

// Every word of the file lies at least `margine` points inside each edge of its page, and
// the file has words; a failure names the word and the edge.
void parole_dentro_i_margini(const std::string& file, double margine);

} // namespace supporto
