#pragma once
// Dates and times as the programs write them whatever the system's language: day, month
// and year, and the 24-hour clock.
#include <QString>

class QDate;
class QTime;

namespace platform {

// "16/12/2026".
QString data_italiana(const QDate& data);
// "09:22:35"; without the seconds "09:22".
QString ora_italiana(const QTime& ora, bool secondi = true);

} // namespace platform
