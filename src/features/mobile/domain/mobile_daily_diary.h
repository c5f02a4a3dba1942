#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The daily site diary: one day's answers to ten fixed prompts, stored as readable details and as
// a diary entry in the journal. Reports are worked out from the records each time they are shown.
namespace corvane::mobile {

inline const QString kDefaultDailyDiaryTitle = QStringLiteral("Daily Site Diary");

struct MobileDailyDiaryPrompt {
    QString key;
    QString title;
    QString hint;
    // A name of the app's icon set.
    QString icon;
};

// The ten prompts in their fixed order; the tenth also carries the photo row.
const QList<MobileDailyDiaryPrompt>& dailyDiaryPrompts();

// What the editor is opened with.
struct MobileDailyDiaryReportPreset {
    QString title;
    QDate date;
};

// The trimmed texts (one per prompt, in prompt order; missing ones count as blank) that are not
// empty, under the prompts' keys.
MobileDiaryAnswers mobileDailyDiaryAnswers(const QStringList& texts);
// "<title>: <answer>" for each answered prompt in order, joined by a blank line; none when nothing
// is answered.
std::optional<QString> mobileDailyDiaryDetails(const MobileDiaryAnswers& answers);

// The record a save writes: a new one when `existing` is none (an id of its own, reference
// counted over `records`), else the existing one rebuilt, keeping its identity, times, client
// response, other journal entries and edit baseline.
actions::ProjectActionItem buildMobileDailyDiaryRecord(const projects::Project& project,
                                                       const QList<actions::ProjectActionItem>& records,
                                                       const MobileDailyDiaryReportPreset& preset,
                                                       const std::optional<actions::ProjectActionItem>& existing,
                                                       const MobileDiaryAnswers& answers, const QStringList& photos,
                                                       const DateTime& now);

struct MobileDailyDiaryReportGroup {
    QString key;
    QString title;
    // The local calendar date.
    QDate date;
    // Oldest raised first; equal times keep the order given.
    QList<actions::ProjectActionItem> items;
};

// The entry's report title trimmed, else "Daily Site Diary".
QString mobileDailyDiaryTitle(const actions::ProjectActionItem& record);
// The entry's report date, else the local date of the raised time.
QDate mobileDailyDiaryDate(const actions::ProjectActionItem& record);
// The title lower-cased with each run outside a-z and 0-9 as one "-" (edge hyphens kept), "-" and
// the date as "yyyy-MM-dd".
QString mobileDailyDiaryKey(const QString& title, const QDate& date);
// Groups of equal keys, each with the title and date of its last record; newest date first, groups
// of one date in first-seen order.
QList<MobileDailyDiaryReportGroup> mobileDailyDiaryReportGroups(const QList<actions::ProjectActionItem>& records);
// The title, " - " and the date as "dd.MM.yy".
QString mobileDailyDiaryReportTitle(const MobileDailyDiaryReportGroup& group);
// "Daily Site Diary - dd.MM.yy", or "... - dd.MM.yy to dd.MM.yy" for a span of days.
QString mobileDailyDiaryRangeTitle(const QDate& start, const QDate& end);
// The records of the groups dated within start..end, groups oldest first.
QList<actions::ProjectActionItem> mobileDailyDiaryRangeRecords(const QList<MobileDailyDiaryReportGroup>& groups,
                                                                const QDate& start, const QDate& end);
// The non-blank answers of the group's records in order, a later record's replacing an earlier's.
MobileDiaryAnswers mobileDailyDiaryMergedAnswers(const MobileDailyDiaryReportGroup& group);
// The photos of all the group's records.
qsizetype mobileDailyDiaryPhotoCount(const MobileDailyDiaryReportGroup& group);
// "<n> sections recorded · <p> photo(s)".
QString mobileDailyDiarySummaryLine(qsizetype sections, qsizetype photos);

} // namespace corvane::mobile
