/*
 * Writes values into spreadsheet cells through an Excel object and formats the current date and
 * time. A number is turned into text by reale or numero_esatto before scrivi_cella stores it, and
 * a value that is not finite (NaN or an infinity) leaves the cell as it was.
 */
#include "platform/excel_celle.h"

#include "platform/date_italiane.h"
#include "platform/excel.h"
#include "platform/numeri.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace platform {

void scrivi_cella(Excel& xl, int riga, int colonna, const std::string& testo) {
    xl.Cells(riga, colonna).Value = testo;
}

void scrivi_cella_reale(Excel& xl, int riga, int colonna, double v, int w, int d) {
    // The test comes before any formatting, so NaN or infinity never reaches reale and the cell
    // keeps its old content.
    if (std::isfinite(v))
        scrivi_cella(xl, riga, colonna, reale(v, w, d));
}

void scrivi_cella_coefficiente(Excel& xl, int riga, int colonna, double v) {
    if (std::isfinite(v))
        scrivi_cella(xl, riga, colonna, numero_esatto(v));
}

// The short date of the default locale, one space, then the time on a 24-hour clock with seconds.
std::string data_ora() {
    return (data_italiana(QDate::currentDate(), QLocale(), QLocale::ShortFormat) + " " +
            QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
        .toStdString();
}

} // namespace platform
