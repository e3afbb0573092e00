#pragma once
// The columns of the report's tables, and the values a person reads in them.
#include <string>
#include <vector>

namespace WGEN {

// One form for every value of a column, chosen from its largest magnitude: fixed, with
// the decimals that fit the field, while that value shows at least 2 significant digits
// there; else scientific for the whole column, with one number of significant digits
// (at most the decimals, at least 2) that leaves a blank in front of every value, sign
// and exponent included; where 2 do not, the whole column's field grows to give that
// blank. A fixed value that does not fit is written after one blank.
class Colonna {
public:
    Colonna(const std::vector<double>& valori, int larghezza, int decimali);

    // A value in a row of the table.
    std::string testo(double v) const;
    // A value of a summary line under the column: in the fixed form with all its decimals.
    std::string riassunto(double v) const;
    // The last digit of v's text in this column, as the report names it ("alla 4a
    // decimale", "alle unità", "alla 3a cifra significativa"), when valore misses that text
    // by more than one unit of that digit; else empty.
    std::string cifra_mancata(long double valore, double v) const;

private:
    // Whether a value lies within half a unit of the last digit that v shows in this
    // column, whatever that digit is: then it cannot miss v's text by more than a unit,
    // and the text need not be written to tell.
    bool vicino_al_mostrato(long double valore, double v) const;

    int larghezza_, decimali_;
    long double unita_fissa_; // one unit of the last of the decimals
    bool scientifica_ = false;
    int cifre_ = 0; // significant digits of the scientific form
};

// What printed numbers read as, in long double (0 for a text that is no number).
std::vector<long double> valori_letti(const std::vector<std::string>& testi);

} // namespace WGEN
