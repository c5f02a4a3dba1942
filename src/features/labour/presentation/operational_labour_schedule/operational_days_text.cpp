/*
 * Turns a set of weekday numbers into a short label, trying the three named runs before falling
 * back to single letters.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_days_text.h"

#include <QStringList>

namespace corvane::labour {

QString daysText(const std::set<int>& days) {
    if (days == std::set<int>{1, 2, 3, 4, 5, 6, 7}) {
        return QStringLiteral("MON\u2013SUN");
    }
    if (days == std::set<int>{1, 2, 3, 4, 5, 6}) {
        return QStringLiteral("MON\u2013SAT");
    }
    if (days == std::set<int>{1, 2, 3, 4, 5}) {
        return QStringLiteral("MON\u2013FRI");
    }
    static const QString initials = QStringLiteral("MTWTFSS");
    QStringList letters;
    for (const int day : days) {
        // Numbers outside 1 to 7 are skipped, which keeps the index within the seven letters: {0,
        // 3} gives "W".
        if (day >= 1 && day <= 7) {
            letters << initials.at(day - 1);
        }
    }
    return letters.join(QStringLiteral(" \u00B7 "));
}

} // namespace corvane::labour
