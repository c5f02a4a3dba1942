/*
 * Sorts action items into the record kinds the dashboard counts, by tags, category and text. The
 * snag, sign-off and early-warning tests pass straight to the actions and delay log modules, so a
 * change there changes the dashboard as well. The tests are independent, so one item can count
 * under several kinds.
 */
#include "features/dashboard/domain/dashboard_record_kinds.h"

#include "features/actions/domain/record_kinds.h"
#include "features/delay_logs/domain/early_warning_notice.h"

namespace corvane::dashboard {
namespace {

// Only the ends are trimmed: "  Site Survey " becomes "site survey", but a double blank between
// the words would still fail the comparisons.
QString trimmedLowerCategory(const actions::ProjectActionItem& item) {
    return item.category.trimmed().toLower();
}

} // namespace

bool isDashboardSnagItem(const actions::ProjectActionItem& item) {
    return actions::isSnagItem(item);
}

bool isDashboardDailyDiaryItem(const actions::ProjectActionItem& item) {
    return item.tags.contains(QStringLiteral("daily-site-diary")) ||
           trimmedLowerCategory(item) == QLatin1StringView("daily site diary");
}

bool isDashboardSiteSurveyItem(const actions::ProjectActionItem& item) {
    return item.tags.contains(QStringLiteral("site-survey")) ||
           trimmedLowerCategory(item) == QLatin1StringView("site survey");
}

bool isDashboardHealthSafetyItem(const actions::ProjectActionItem& item) {
    // The whole category must match, so "h&s audit" does not count.
    const QString category = trimmedLowerCategory(item);
    return category == QLatin1StringView("h&s") || category == QLatin1StringView("health & safety") ||
           category == QLatin1StringView("health and safety");
}

bool isDashboardSiteMeetingReportItem(const actions::ProjectActionItem& item) {
    return trimmedLowerCategory(item) == QLatin1StringView("site meeting report");
}

bool isDashboardRfiItem(const actions::ProjectActionItem& item) {
    QStringList parts{item.category};
    if (item.reference) {
        parts.append(*item.reference);
    }
    parts.append(item.source);
    parts.append(item.title);
    parts.append(item.tags);
    // The fields are joined by blanks so that "rfi" cannot arise across two of them, such as one
    // ending in "rf" before one starting with "i". The display reference is tested separately
    // because it is not among the joined parts.
    return parts.join(QLatin1Char(' ')).toLower().contains(QLatin1StringView("rfi")) ||
           item.displayReference().toLower().startsWith(QLatin1StringView("rfi"));
}

bool isDashboardActionOrRfiItem(const actions::ProjectActionItem& item) {
    const QString category = trimmedLowerCategory(item);
    return category == QLatin1StringView("action") || category == QLatin1StringView("rfi") || isDashboardRfiItem(item);
}

bool isDashboardEarlyWarningItem(const actions::ProjectActionItem& item) {
    return delay_logs::isEarlyWarningItem(item);
}

bool isDashboardSignedOffSnag(const actions::ProjectActionItem& item) {
    return actions::clientSignedOffSnag(item);
}

} // namespace corvane::dashboard
