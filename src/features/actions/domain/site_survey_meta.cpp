/*
 * Reads survey metadata from a record's journal and gathers records into reports by a key made of
 * date and title slug. siteSurveyMetaForAction feeds siteSurveyReportFor, which fills in what the
 * metadata lacks, and siteSurveyReportGroups groups on the resulting key. A record without
 * metadata thus still lands in a report.
 */
#include "features/actions/domain/site_survey_meta.h"

#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"

#include <algorithm>

namespace corvane::actions {

namespace {

} // namespace

SiteSurveyReport siteSurveyReportFor(const ProjectActionItem& item) {
    const SiteSurveyMeta meta = siteSurveyMetaForAction(item);
    SiteSurveyReport report;
    report.date = meta.reportDate.value_or(item.raisedAt.date());
    report.title = meta.reportTitle.value_or(QStringLiteral("Site Survey"));
    report.key = calendar::isoDate(report.date) + u'-' + slug(report.title);
    return report;
}

// All values come from one entry. A field absent from the latest entry stays absent, even if an
// earlier entry held it, so a writer has to repeat what should be kept.
SiteSurveyMeta siteSurveyMetaForAction(const ProjectActionItem& item) {
    const auto entry = latestJournalEntryOfType(item.clientJournal, kSiteSurveyMetaType);
    if (!entry) {
        return {};
    }
    auto text = [&entry](const char* key) { return optionalText(json::member(*entry, key)); };
    SiteSurveyMeta meta;
    meta.reportTitle = text("report_title");
    meta.reportDate = dateOnlyFromValue(json::member(*entry, "report_date"));
    meta.dimensions = text("dimensions");
    meta.drawingId = text("drawing_id");
    meta.drawingTitle = text("drawing_title");
    // A position needs both coordinates; with only one of them it stays empty.
    meta.location = offsetFromXY(json::member(*entry, "location_x"), json::member(*entry, "location_y"));
    meta.planImage = text("plan_image");
    meta.planMarker = offsetFromXY(json::member(*entry, "plan_marker_x"), json::member(*entry, "plan_marker_y"));
    meta.sketchImage = text("sketch_image");
    return meta;
}

QString siteSurveyReportKeyFor(const ProjectActionItem& item) { return siteSurveyReportFor(item).key; }

QList<SiteSurveyReportGroup> siteSurveyReportGroups(const QList<ProjectActionItem>& records) {
    QList<SiteSurveyReportGroup> groups;
    for (const ProjectActionItem& record : records) {
        const SiteSurveyReport report = siteSurveyReportFor(record);
        auto it = std::find_if(groups.begin(), groups.end(), [&report](const auto& g) { return g.key == report.key; });
        if (it == groups.end()) {
            groups.append({report.key, report.title, report.date, {}});
            // The iterator is taken again because append can invalidate the earlier one.
            it = groups.end() - 1;
        }
        // Titles that differ only in ways the slug ignores share a key, so the last record in the
        // given order settles the wording. This has to happen before the sorts below, which
        // reorder the records and compare the final titles.
        it->title = report.title;
        it->date = report.date;
        it->records << record;
    }
    for (SiteSurveyReportGroup& group : groups) {
        // Records with an equal raised time keep their given order.
        std::stable_sort(group.records.begin(), group.records.end(),
                         [](const auto& a, const auto& b) { return a.raisedAt < b.raisedAt; });
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        if (a.date != b.date) {
            return a.date > b.date;
        }
        return a.title < b.title;
    });
    return groups;
}

QString siteSurveyReportDisplayLabel(const SiteSurveyReportGroup& group) {
    return reportDisplayLabel(group.title, group.date);
}

} // namespace corvane::actions
