#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The initial site survey: survey items grouped into reports by the report title and date kept in
// each item's "site-survey-meta" entry, and a report's items grouped by the plan they lie on. No
// report record is stored; both groupings are worked out from the records every time.
namespace corvane::mobile {

inline const QString kDefaultSiteSurveyTitle = QStringLiteral("Site Survey");
inline const QString kNoLocationPlanKey = QStringLiteral("no-location-plan");

// The report a new item is put in.
struct MobileSiteSurveyReportPreset {
    QString title;
    QDate date;
};

struct MobileSiteSurveyReportGroup {
    QString key;
    QString title;
    QDate date;
    // Oldest created first.
    QList<actions::ProjectActionItem> items;
};

struct MobileSiteSurveyLocationPlanGroup {
    QString key;
    QString title;
    // Oldest created first.
    QList<actions::ProjectActionItem> items;
    bool hasPlan = false;
};

// The title's slug ("site-survey" when nothing is left), "-" and the date as "yyyy-MM-dd".
QString mobileSiteSurveyReportKey(const QString& title, const QDate& date);
// The item's report title trimmed, else "Site Survey"; its report date, else the local date it
// was raised.
QString mobileSiteSurveyReportTitleFor(const actions::ProjectActionItem& item);
QDate mobileSiteSurveyReportDateFor(const actions::ProjectActionItem& item);
QString mobileSiteSurveyReportKeyFor(const actions::ProjectActionItem& item);
// One report per key, each with the title and date of its last item visited; newest date first,
// then title by code units.
QList<MobileSiteSurveyReportGroup>
mobileSiteSurveyReportGroups(const QList<actions::ProjectActionItem>& items);

// The report's items by plan: current drawings (found by record id or reference) where a location
// is marked, plans kept only as a stored inset ("archived-<slug>"), then "no-location-plan" last.
QList<MobileSiteSurveyLocationPlanGroup>
mobileSiteSurveyItemsByLocationPlan(const QList<actions::ProjectActionItem>& items,
                                    const QList<MobileSnagDrawing>& drawings);

// A marker's place in fractions of the plan, both read as numbers and clamped to 0..1; none when
// either does not read.
std::optional<QPointF> mobileOffsetFromXY(const Json& x, const Json& y);

// The photo entries that are inline images.
qsizetype mobileSiteSurveyInlinePhotoCount(const actions::ProjectActionItem& item);
// "<n> <word>", the plural adding "s" (or "es" after a word ending in "h").
QString mobileSiteSurveyCountText(qsizetype count, const QString& word);

// What the editor holds when it saves.
struct MobileSiteSurveyEntry {
    QString title;
    QString area;
    QString dimensions;
    QString notes;
    std::optional<QString> photo;
    std::optional<QString> sketch;
    std::optional<MobileSnagDrawing> drawing;
    std::optional<QPointF> location;
    std::optional<MobileSnagPlanSnapshot> snapshot;
    QString reportTitle;
    QDate reportDate;
};

// The drawing whose record id equals `id` exactly, else none.
std::optional<MobileSnagDrawing> mobileSiteSurveySelectedDrawing(const QList<MobileSnagDrawing>& drawings,
                                                                 const std::optional<QString>& id);
// The metadata entry a save writes.
MobileSiteSurveyMeta mobileSiteSurveyMetaForEntry(const MobileSiteSurveyEntry& entry);
// The record a save writes: a new item when `existing` is none (id from `now`, "SS" reference over
// `records`), else the existing one rebuilt keeping its identity, raised and created times, client
// answers, other journal entries and edit baseline.
actions::ProjectActionItem
buildMobileSiteSurveyRecord(const projects::Project& project,
                            const QList<actions::ProjectActionItem>& records,
                            const std::optional<actions::ProjectActionItem>& existing,
                            const MobileSiteSurveyEntry& entry, const DateTime& now);
// The other survey items of the deleted item's report among `records`.
QList<actions::ProjectActionItem>
mobileSiteSurveyReportSiblings(const QList<actions::ProjectActionItem>& records,
                               const actions::ProjectActionItem& deleted);

} // namespace corvane::mobile
