/*
 * Composes the names of a visit pack's files and register entries from the project name, the
 * document's pack label, the visit's week number and its local raised day. Free text that goes
 * into a file name passes through visitReportPackFileNamePart first.
 */
#include "features/reports/domain/visit_report_pack_names.h"

#include "features/reports/domain/site_visit_records.h"

#include <QRegularExpression>

namespace corvane::reports {
namespace {

QString visitDayText(const actions::ProjectActionItem& visit, const QString& format) {
    return visit.raisedAt.toLocal().date().toString(format);
}

} // namespace

QString visitReportPackFileNamePart(const QString& text) {
    static const QRegularExpression reserved(QStringLiteral(R"([\\/:*?"<>|]+)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    static const QRegularExpression dashes(QStringLiteral(R"(\s*-\s*-+\s*)"));
    static const QRegularExpression trailing(QStringLiteral(R"([. ]+$)"));
    // The order matters. Replacing reserved characters can create neighbouring dashes, which the
    // dash step then merges: "A - / B" becomes "A - - B" and then "A - B". The dash step can leave
    // a space at the end, so trailing dots and spaces go last.
    QString part = text.trimmed();
    part.replace(reserved, QStringLiteral("-"));
    part.replace(blanks, QStringLiteral(" "));
    part.replace(dashes, QStringLiteral(" - "));
    part.remove(trailing);
    return part.isEmpty() ? QStringLiteral("Corvane") : part;
}

QString visitReportPackWeekLabel(const actions::ProjectActionItem& visit) {
    // The number may come from the visit's reference or details, not just its title.
    const std::optional<int> week = desktopSiteReportWeekNumber(visit);
    return week ? QStringLiteral("Week %1").arg(*week) : QStringLiteral("Site Visit");
}

QString visitReportPackFileName(const projects::Project& project, const actions::ProjectActionItem& visit, SiteVisitReportKind kind) {
    // The week label and day skip the clean-up because they cannot hold reserved characters; the
    // day uses dashes here for that reason.
    return visitReportPackFileNamePart(project.projectName) + QStringLiteral(" - ") +
           visitReportPackFileNamePart(siteVisitReportKindTexts(kind).packLabel) + QStringLiteral(" - ") + visitReportPackWeekLabel(visit) +
           QStringLiteral(" - ") + visitDayText(visit, QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".pdf");
}

QString visitReportPackZipName(const projects::Project& project, const actions::ProjectActionItem& visit) {
    return visitReportPackFileNamePart(project.projectName) + QStringLiteral(" - ") + visitReportPackWeekLabel(visit) +
           QStringLiteral(" - Progress Report.zip");
}

QString visitClientPackWeekLabel(const actions::ProjectActionItem& visit) {
    const std::optional<int> week = desktopSiteReportWeekNumber(visit);
    // The title is returned as stored, neither trimmed nor cleaned for use in a file name.
    return week ? QStringLiteral("Week %1").arg(*week) : visit.title;
}

QString visitReportPackReference(const actions::ProjectActionItem& visit) {
    const QString day = visitDayText(visit, QStringLiteral("dd/MM/yyyy"));
    const std::optional<int> week = desktopSiteReportWeekNumber(visit);
    return week ? QStringLiteral("Week %1 - ").arg(*week) + day : day;
}

} // namespace corvane::reports
