/*
 * Builds the register entry for one visit document from the project, the visit and the fixed texts
 * of the document's kind. The week label feeds both the title and, as a slug, the file name, so
 * the two agree on the week or date shown.
 */
#include "features/reports/domain/site_visit_report_export.h"

#include "features/reports/domain/site_visit_records.h"

#include <QRegularExpression>

namespace corvane::reports {

QString siteVisitSlug(const QString& text) {
    static const QRegularExpression kOtherThanLettersAndDigits(QStringLiteral("[^a-z0-9]+"));
    // Lower-casing must come first, or capitals would turn into dashes. Accented letters are
    // replaced too: "Café No. 7" gives "caf-no-7".
    QString slug = text.toLower().replace(kOtherThanLettersAndDigits, QStringLiteral("-"));
    while (slug.startsWith(u'-')) {
        slug.remove(0, 1);
    }
    while (slug.endsWith(u'-')) {
        slug.chop(1);
    }
    return slug.isEmpty() ? QStringLiteral("corvane") : slug;
}

QString siteVisitLabel(const actions::ProjectActionItem& visit) {
    if (const std::optional<int> week = desktopSiteReportWeekNumber(visit)) {
        return QStringLiteral("Week %1").arg(*week);
    }
    // Empty when the visit has neither a week number nor a valid raised date.
    return visit.raisedAt.isValid() ? visit.raisedAt.toLocal().date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::optional<SiteVisitReportExportFields> siteVisitReportExportFields(const projects::Project& project,
                                                                       const actions::ProjectActionItem& visit,
                                                                       SiteVisitReportKind kind) {
    const SiteVisitReportKindTexts& texts = siteVisitReportKindTexts(kind);
    // Must stay ahead of the dereferences below, which rely on both texts being present.
    if (!texts.registerReportType || !texts.registerFileWord) {
        return std::nullopt;
    }
    const QString label = siteVisitLabel(visit);
    SiteVisitReportExportFields fields;
    // Project "North Dock", site notes and week 3 give "north-dock-site-notes-week-3.pdf".
    fields.fileName = siteVisitSlug(project.projectName) + u'-' + *texts.registerFileWord + u'-' + siteVisitSlug(label) +
                      QStringLiteral(".pdf");
    // A visit that names its client, even as blank, keeps it; only a visit without one falls back.
    fields.issuedTo = visit.ownerCompany ? visit.ownerCompany : project.clientName;
    // Uses the visit's full title as stored, where `fields.title` below takes only the week or
    // date label.
    fields.reference = texts.documentName + QStringLiteral(" - ") + visit.title;
    fields.reportType = *texts.registerReportType;
    fields.title = texts.documentName + QStringLiteral(" - ") + label;
    // As with the client, a blank name on the visit is kept and only an absent one falls back.
    fields.issuedBy = visit.raisedBy ? visit.raisedBy : project.projectManagerName;
    fields.periodStart = visit.raisedAt;
    fields.periodEnd = visit.raisedAt;
    return fields;
}

} // namespace corvane::reports
