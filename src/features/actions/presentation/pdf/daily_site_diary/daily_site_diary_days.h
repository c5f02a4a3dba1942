#pragma once

#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The days of a daily site diary document and how they share its pages.
namespace corvane::actions {

// One diary day: its entries earliest first, the day's answer per prompt key (only keys that
// were answered) and its photos as JPEG bytes (empty without photos).
struct DailyDiaryPdfDay {
    QDate date;
    QList<ProjectActionItem> entries;
    DailyDiaryAnswers answers;
    QList<QByteArray> photos;
};

// The records grouped by the calendar day of `raised_at` as the record holds it (no zone
// shift), earliest day first. Per prompt the entries' answers are trimmed, blank ones dropped and
// each distinct text kept once in entry order, joined with " | ". With photos, every photo of the
// day is prepared for print at 700 × 700, quality 78; one that does not decode is left out.
QList<DailyDiaryPdfDay> dailyDiaryPdfDays(QList<ProjectActionItem> records, bool includePhotos);

// A day too long to share a page: answers over 1150 characters in all, or more than two entries.
bool dailyDiaryPdfRequiresFullPage(const DailyDiaryPdfDay& day);

// One or two days per page, in order: a day that needs a full page, or the last day, stands
// alone; otherwise it pairs with the next day unless that one needs a full page. Without days,
// one empty group.
QList<QList<DailyDiaryPdfDay>> dailyDiaryPdfPageGroups(const QList<DailyDiaryPdfDay>& days);

// "No diary dates selected", "Tuesday 05 May 2026" for one day, else "05 May 2026 to 07 May 2026".
QString dailyDiaryPdfDateRange(const QList<DailyDiaryPdfDay>& days);

// The entry times ("HH:mm" as held, repeats kept, entries held at midnight, a date alone, left
// out, ", ") and the distinct authors (raised by, else
// the owner, blank ones left out, ", "), joined with " - " without an empty part.
QString dailyDiaryPdfEntryLine(const DailyDiaryPdfDay& day);

} // namespace corvane::actions
