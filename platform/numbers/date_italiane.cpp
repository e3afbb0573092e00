/*
 * Writes dates as dd/MM/yyyy and times on the 24-hour clock, using fixed Qt format patterns.
 */
#include "platform/numbers/date_italiane.h"

#include <QDate>
#include <QTime>

namespace platform {

QString data_italiana(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ora_italiana(const QTime& ora, bool secondi) {
    // With no AP marker in the pattern, HH is the zero-padded 24-hour hour.
    return ora.toString(secondi ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

} // namespace platform
