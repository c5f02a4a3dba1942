/*
 * Picks records from a project's list by reference, or by category and tag, and returns copies in
 * the order of the list. The functions depend on their arguments alone.
 */
#include "features/reports/presentation/report_export_recreate_sources.h"

namespace corvane::reports {

namespace {

bool recreateSourceIs(const actions::ProjectActionItem& record, const QString& category, const QString& tag) {
    // The whole category is compared, so "Site Survey" matches "site survey" but "site survey
    // drawing" does not. Tags must match exactly, case included.
    return record.category.compare(category, Qt::CaseInsensitive) == 0 || record.tags.contains(tag);
}

} // namespace

std::optional<actions::ProjectActionItem> potentialEventRecordSource(const QList<actions::ProjectActionItem>& records,
                                                                     const QString& reference) {
    for (const actions::ProjectActionItem& record : records) {
        if (record.displayReference() == reference) {
            return record;
        }
    }
    return std::nullopt;
}

SiteSurveySources siteSurveySources(const QList<actions::ProjectActionItem>& records) {
    SiteSurveySources sources;
    for (const actions::ProjectActionItem& record : records) {
        if (recreateSourceIs(record, QStringLiteral("site survey"), QStringLiteral("site-survey"))) {
            sources.surveys.append(record);
        }
        // Not an else: a record with category "site survey" and tag "site-survey-drawing" lands in
        // both lists.
        if (recreateSourceIs(record, QStringLiteral("site survey drawing"), QStringLiteral("site-survey-drawing"))) {
            sources.drawings.append(record);
        }
    }
    return sources;
}

} // namespace corvane::reports
