/*
 * Puts the exports' values into cells of the Excel instance as typed text, so each one goes
 * through the cell's Value put, and gives the current date and time as one text.
 */
#include "platform/workbooks/excel_celle.h"

#include "platform/numbers/date_italiane.h"
#include "platform/numbers/numeri.h"
#include "platform/workbooks/excel.h"

#include <QDateTime>

#include <cmath>

namespace platform {

void scrivi_cella(Excel& xl, int riga, int colonna, const std::string& testo) {
    xl.Cells(riga, colonna).Value = testo;
}

void scrivi_cella_reale(Excel& xl, int riga, int colonna, double v, int w, int d) {
    // A NaN or an infinity is skipped, so the cell keeps what it held.
    if (std::isfinite(v))
        scrivi_cella(xl, riga, colonna, reale(v, w, d));
}

void scrivi_cella_coefficiente(Excel& xl, int riga, int colonna, double v) {
    if (std::isfinite(v))
        scrivi_cella(xl, riga, colonna, numero_esatto(v));
}

std::string data_ora() {
    const QDateTime ora = QDateTime::currentDateTime();
    return (data_italiana(ora.date()) + " " + ora_italiana(ora.time())).toStdString();
}

} // namespace platform
