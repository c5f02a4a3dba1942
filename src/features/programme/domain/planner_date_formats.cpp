#include "features/programme/domain/planner_date_formats.h"

#include <QLocale>

namespace corvane::programme {

namespace {

const QLocale& britishEnglish() {
    static const QLocale kLocale(QLocale::English, QLocale::UnitedKingdom);
    return kLocale;
}

} // namespace

QString plannerDateText(const QDate& date) {
    return britishEnglish().toString(date, QStringLiteral("dd/MM/yy"));
}

QString plannerHeaderDateText(const QDate& date) {
    return britishEnglish().toString(date, QStringLiteral("d MMM"));
}

QString plannerWeekdayText(const QDate& date) {
    return britishEnglish().toString(date, QStringLiteral("ddd"));
}

} // namespace corvane::programme
