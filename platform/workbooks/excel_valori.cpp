/*
 * Turns cell values into the texts a caller reads, and keeps a block of values read from a range.
 * testo_generale writes a number with at most 15 significant digits: plain for exponents from -5
 * to 14, scientific otherwise. VarToStr chooses the text by the value's kind, taking the decimal
 * separator and the date format from the current QLocale. MatriceValori stores values row by row,
 * indexed from 1 with bounds checks.
 */
#include "platform/workbooks/excel_valori.h"

#include "platform/errors/errori.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

std::string testo_generale(double x, char separatore) {
    if (x == 0)
        return "0";
    if (!std::isfinite(x))
        return std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");

    // Rounded to 15 significant digits: d.dddddddddddddde±XX
    char buf[40];
    // %.14e gives one digit before the point and 14 after, which is 15 significant digits already
    // rounded; the digits and the exponent are then taken apart.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    std::string cifre;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            cifre += *p;
    const int esponente = std::atoi(p + 1);
    // Trailing zeros go, so 2.5 leaves the digits "25" with exponent 0.
    while (cifre.size() > 1 && cifre.back() == '0')
        cifre.pop_back();

    std::string r = x < 0 ? "-" : "";
    // With a comma separator, 12345 gives "12345", and 0.00012 (digits "12", exponent -4) gives
    // "0,00012".
    if (esponente < 15 && esponente >= -5) {
        if (esponente >= 0) {
            const std::size_t intere = static_cast<std::size_t>(esponente) + 1;
            // When there are fewer digits than the integer part needs, zeros pad it: 1.5e10 gives
            // "15000000000".
            if (cifre.size() <= intere) {
                r += cifre + std::string(intere - cifre.size(), '0');
            } else {
                r += cifre.substr(0, intere);
                r += separatore;
                r += cifre.substr(intere);
            }
        } else {
            r += '0';
            r += separatore;
            r += std::string(static_cast<std::size_t>(-esponente - 1), '0') + cifre;
        }
        return r;
    }
    // Otherwise the number is written in scientific form: 1.5e20 gives "1,5E20" and 1e-7 gives
    // "1E-7".
    r += cifre.substr(0, 1);
    if (cifre.size() > 1) {
        r += separatore;
        r += cifre.substr(1);
    }
    return r + "E" + std::to_string(esponente);
}

namespace {

std::string testo_data(double giorni) {
    // Day 0 is 30 December 1899, so 1.5 is 31 December 1899 at 12:00, rounded to the millisecond;
    // the time is added only when it is not midnight.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const auto ms = static_cast<qint64>(std::llround(giorni * 86400000.0));
    const QDateTime t = base.addMSecs(ms);
    const QLocale locale;
    std::string r = locale.toString(t.date(), QLocale::ShortFormat).toStdString();
    if (t.time() != QTime(0, 0))
        r += " " + t.time().toString("HH:mm:ss").toStdString();
    return r;
}

} // namespace

std::string VarToStr(const Valore& v) {
    switch (v.tipo) {
    case Valore::Tipo::Vuoto:
        return {};
    case Valore::Tipo::Numero: {
        const QString sep = QLocale().decimalPoint();
        return testo_generale(v.numero, sep.isEmpty() ? '.' : sep.at(0).toLatin1());
    }
    case Valore::Tipo::Testo:
        return v.testo;
    case Valore::Tipo::Booleano:
        // A boolean keeps its truth in numero, and any non-zero value is True.
        return v.numero != 0 ? "True" : "False";
    case Valore::Tipo::Data:
        return testo_data(v.numero);
    case Valore::Tipo::Errore:
        break;
    }
    // An error value has no text, so it raises Errore naming the error held in testo.
    throw Errore("Il valore di errore " + v.testo + " di una cella non si può convertire in testo");
}

MatriceValori::MatriceValori(int righe, int colonne)
    : righe_(righe), colonne_(colonne),
      valori_(static_cast<std::size_t>(righe) * static_cast<std::size_t>(colonne)) {
    if (righe < 0 || colonne < 0)
        throw ErroreInterno("dimensioni di una matrice di valori negative");
}

const Valore& MatriceValori::operator()(int riga, int colonna) const {
    if (riga < 1 || riga > righe_ || colonna < 1 || colonna > colonne_)
        throw ErroreInterno("indice fuori dalla matrice di valori (" + std::to_string(riga) + ", " +
                            std::to_string(colonna) + ")");
    // Values are stored row-major: (2,3) in a 4-column matrix is index 1*4 + 2 = 6.
    return valori_[static_cast<std::size_t>(riga - 1) * static_cast<std::size_t>(colonne_) +
                   static_cast<std::size_t>(colonna - 1)];
}

Valore& MatriceValori::operator()(int riga, int colonna) {
    // The non-const access reuses the const one, bounds check included.
    return const_cast<Valore&>(std::as_const(*this)(riga, colonna));
}

} // namespace platform
