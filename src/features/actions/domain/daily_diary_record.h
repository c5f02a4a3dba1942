#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A daily site diary record as the desktop writes it: what its dialog opens with and the record a
// filled-in dialog becomes, new or edited.
namespace corvane::actions {

inline const QString kDailyDiaryCategory = QStringLiteral("Daily site diary");

// What the diary dialog shows and hands back: the report name, the diary day, the prompts'
// field texts by key (as typed, untrimmed) and the photos held.
struct DailyDiaryDraft {
    QString reportName;
    QDate day;
    DailyDiaryAnswers fields;
    QStringList photos;
};

// The dialog's starting values: for `editing`, its last diary entry's report title and day (else
// "Daily Site Diary" and the local date of raisedAt), its answers and photos; for a new entry the
// default report name, today and `quickTitle` trimmed as the "work_carried_out" field.
DailyDiaryDraft dailyDiaryDraftFor(const std::optional<ProjectActionItem>& editing, const QString& quickTitle,
                                   const DateTime& now);

// The fields trimmed, empty ones left out.
DailyDiaryAnswers keptDailyDiaryAnswers(const DailyDiaryAnswers& fields);
// Whether saving would keep anything: an answer or a photo.
bool dailyDiaryDraftHasContent(const DailyDiaryDraft& draft);

// Where a new diary record goes and whose it is.
struct DailyDiaryRecordPlace {
    QString projectId;
    std::optional<QString> workspaceId;
    QString reference;
    std::optional<QString> ownerName;
};

// The new record: id "desktop-daily-diary-" and a random UUID, closed, green, record-only,
// tagged "desktop" and "daily-site-diary", with exactly one diary entry in its journal.
ProjectActionItem newDailyDiaryRecord(const DailyDiaryDraft& draft, const DailyDiaryRecordPlace& place, const DateTime& now);
// The edited copy: title, details, raisedAt, photos and updatedAt from the draft, the journal's
// diary entries merged into one at its end; every other field kept.
ProjectActionItem editedDailyDiaryRecord(const ProjectActionItem& record, const DailyDiaryDraft& draft, const DateTime& now);

} // namespace corvane::actions
