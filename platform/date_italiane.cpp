/*
 * Formats a date in a locale's layout, with Italian day and month names.
 */
#include "platform/date_italiane.h"

#include <QDate>

namespace platform {

QString data_italiana(const QDate& data, const QLocale& formato, QLocale::FormatType tipo)
{
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano.toString(data, formato.dateFormat(tipo));
}

} // namespace platform
