/*
 * Picks out site meeting reports among a project's records and gives them one list order. The
 * comparison first derives a week number for both reports from their text, and turns to the dates
 * only when the weeks do not settle it. Nothing is stored, so editing a title, details or
 * reference can move a report in the list.
 */
#include "features/mobile/domain/mobile_site_reports.h"

#include "features/mobile/domain/mobile_values.h"

#include <QRegularExpression>

namespace corvane::mobile {

bool isMobileSiteReport(const actions::ProjectActionItem& record) {
    // Either sign is enough. The tag must match in case, while the category is compared in lower
    // case.
    return record.tags.contains(QStringLiteral("site-report")) || record.category.toLower() == u"site meeting report";
}

std::optional<qint64> siteNoteNumberFromText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    // Leading zeros stay outside the captured group, so "SN-007" gives 7, while "SN-0" still
    // captures its single 0. The static pattern is built once, on first use.
    static const QRegularExpression siteNote(QStringLiteral("\\bSN-0*(\\d+)\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto match = siteNote.match(text->trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    // Digits too long for a 64-bit number fail the conversion and count as no number.
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The first field that yields a week wins, so a week in the title hides a different one in the
// details.
std::optional<qint64> mobileSiteReportWeekNumber(const actions::ProjectActionItem& report) {
    if (auto week = weekNumberFromText(report.title)) {
        return week;
    }
    if (auto week = weekNumberFromText(report.details)) {
        return week;
    }
    if (auto week = weekNumberFromText(report.reference)) {
        return week;
    }
    return siteNoteNumberFromText(report.reference);
}

int compareMobileSiteReports(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b) {
    const std::optional<qint64> weekA = mobileSiteReportWeekNumber(a);
    const std::optional<qint64> weekB = mobileSiteReportWeekNumber(b);
    // Equal weeks, or two reports without one, fall through to the dates below.
    if (weekA && weekB && *weekA != *weekB) {
        return *weekA > *weekB ? -1 : 1;
    }
    if (weekA.has_value() != weekB.has_value()) {
        return weekA ? -1 : 1;
    }
    const QDate dayA = a.raisedAt.date();
    const QDate dayB = b.raisedAt.date();
    if (dayA != dayB) {
        return dayA > dayB ? -1 : 1;
    }
    if (a.createdAt != b.createdAt) {
        return a.createdAt > b.createdAt ? -1 : 1;
    }
    return 0;
}

} // namespace corvane::mobile
