#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// The daily site diary entry ("daily-site-diary-meta" in a diary record's client journal): a
// day's answers to the fixed diary prompts. The site app writes the same entry; the last entry of
// the type counts.
namespace corvane::actions {

inline const QString kDailyDiaryMetaType = QStringLiteral("daily-site-diary-meta");

struct DailyDiaryPrompt {
    QString key;
    QString label;
};

// The nine prompts in their order, "work_carried_out" first.
const QList<DailyDiaryPrompt>& dailyDiaryPrompts();

// Prompt key -> answer.
using DailyDiaryAnswers = QMap<QString, QString>;

// The answers of a diary record: the last diary entry's "answers" with every value as text (""
// for null), untrimmed; without an entry or an "answers" map, {"work_carried_out": details, or
// the title when there are no details}.
DailyDiaryAnswers dailyDiaryAnswers(const ProjectActionItem& item);

// The entry the desktop writes: "type", "report_title" (trimmed, or "Daily Site Diary"),
// "report_date" as "yyyy-MM-dd" and "answers" with the prompts' answers trimmed, empty ones left
// out, in prompt order.
Json dailyDiaryMetaEntry(const QString& reportTitle, const QDate& reportDate, const DailyDiaryAnswers& answers);

// The journal with every diary entry removed and one entry appended: the last old entry's keys
// overwritten by the new entry's (so "answers" is replaced whole). Other entries keep their order.
QList<Json> journalWithDailyDiaryMeta(const QList<Json>& journal, const Json& entry);

// The diary record's title: the "work_carried_out" answer, else "Diary entry - " and `now` as
// "HH:mm" (local time).
QString dailyDiaryTitle(const DailyDiaryAnswers& answers, const DateTime& now);
// "label: answer" for each answered prompt in prompt order, joined by a blank line.
QString dailyDiaryDetails(const DailyDiaryAnswers& answers);
// The diary day at the local hour and minute of `now`, seconds zero.
DateTime dailyDiaryRaisedAt(const QDate& day, const DateTime& now);

} // namespace corvane::actions
