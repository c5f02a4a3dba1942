/*
 * Turns master programme values into the labels, dates and colours used for display. The functions
 * hold no changing state, so equal input gives equal output, and missing site manager names share
 * one fallback text.
 */
#include "features/master_programme/domain/master_programme_display.h"
#include "features/programme/domain/person_name_key.h"

#include "features/master_programme/domain/master_programme_row.h"

#include <QStringList>

#include <array>

namespace corvane::master_programme {

namespace {

const QString& notAssignedText() {
    static const QString text = QStringLiteral("Not assigned");
    return text;
}

// A name's hash picks an index here, so reordering, adding or removing a colour changes the
// colours people already have.
constexpr std::array<quint32, 12> kSiteManagerPalette{0xFF2563EB, 0xFF7C3AED, 0xFF0E7490, 0xFF0F766E,
                                                      0xFFB45309, 0xFFBE185D, 0xFF4F46E5, 0xFF047857,
                                                      0xFFC2410C, 0xFF9333EA, 0xFF0369A1, 0xFFA21CAF};

} // namespace

QString statusLabel(projects::ProjectStatus status) {
    switch (status) {
    case projects::ProjectStatus::Active:
        return QStringLiteral("LIVE");
    case projects::ProjectStatus::OnHold:
        return QStringLiteral("ON HOLD");
    default:
        return projects::projectStatusLabel(status).toUpper();
    }
}

// Cover periods take priority over the project's own site manager, who is read only when there are
// none. Periods for A, B and A give "Split • A / B", in order of first appearance; names differing
// only in case count as two.
QString siteManagerCellLabel(const MasterProgrammeProjectRow& row, const QList<SiteManagerCoverPeriod>& periods) {
    if (periods.isEmpty()) {
        const QString name = row.project().siteManagerName.value_or(QString()).trimmed();
        return name.isEmpty() ? notAssignedText() : name;
    }
    QStringList names;
    for (const SiteManagerCoverPeriod& period : periods) {
        if (!names.contains(period.managerName)) {
            names.append(period.managerName);
        }
    }
    if (names.size() == 1) {
        return names.first();
    }
    return QStringLiteral("Split • ") + names.join(QStringLiteral(" / "));
}

QString ganttSiteManagerLabel(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? notAssignedText() : trimmed;
}

// Positive means ahead: 3 gives "3 days ahead" and -1 gives "1 day behind".
QString ganttDayVarianceLabel(int days) {
    if (days == 0) {
        return QStringLiteral("on programme");
    }
    // Widened before negating, because the lowest int has no positive counterpart in int.
    const qint64 magnitude = days < 0 ? -qint64(days) : qint64(days);
    return QString::number(magnitude) + QStringLiteral(" day") + (magnitude == 1 ? QString() : QStringLiteral("s")) +
           (days > 0 ? QStringLiteral(" ahead") : QStringLiteral(" behind"));
}

// Expects min to be no later than max. An invalid date sorts before valid ones, so it comes back
// as min.
QDate clampGanttDate(const QDate& date, const QDate& min, const QDate& max) {
    if (date < min) {
        return min;
    }
    if (date > max) {
        return max;
    }
    return date;
}

// Hashes the name key rather than the raw name, so spellings that share a key share a colour. For
// a key "ab", 97 × 31 + 98 = 3105, and 3105 % 12 = 9 picks the tenth colour.
quint32 siteManagerGanttColor(const QString& name) {
    const QString key = programme::personNameKey(name);
    if (key.isEmpty()) {
        return 0xFF64748B;
    }
    quint64 hash = 0;
    for (const QChar unit : key) {
        // Reducing at each step keeps the hash below 2^31, so the multiplication can't overflow
        // however long the name is.
        hash = (hash * 31 + unit.unicode()) % (quint64(1) << 31);
    }
    return kSiteManagerPalette[size_t(hash % kSiteManagerPalette.size())];
}

} // namespace corvane::master_programme
