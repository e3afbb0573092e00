#pragma once
// Dates in the programs' language whatever the system's: the layout is the locale's own
// format, the day and month names come from Qt's Italian locale data.
#include <QLocale>
#include <QString>

class QDate;

namespace platform {

// The date in formato's date format of kind tipo, with Italian names ("16 dic 2026" for the
// C locale's short format, "16/12/26" for an Italian system's).
QString data_italiana(const QDate& data, const QLocale& formato, QLocale::FormatType tipo);

} // namespace platform
