/*
 * Turns a diary record into the dialog's draft, and a filled-in draft into a new or edited record.
 * Opening layers its values: defaults first, then the record's own fields, then what its newest
 * diary entry holds. Both save functions first reduce the fields with keptDailyDiaryAnswers, so
 * title, details and journal entry agree on the same trimmed answers. Neither asks
 * dailyDiaryDraftHasContent, so that question is the caller's to put before saving.
 */
#include "features/actions/domain/daily_diary_record.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_helpers.h"

namespace corvane::actions {

namespace {

const QString kDefaultDiaryReportName = QStringLiteral("Daily Site Diary");

QDate diaryDayOf(const Json& entry) {
    const Json& value = json::member(entry, "report_date");
    // A missing, non-text or unreadable date comes back as a null QDate, which the caller takes as
    // a sign to keep the day of raisedAt.
    if (!value.is_string()) {
        return {};
    }
    const std::optional<DateTime> parsed = DateTime::parse(QString::fromStdString(value.get_ref<const std::string&>()));
    return parsed ? parsed->toLocal().date() : QDate();
}

} // namespace

DailyDiaryDraft dailyDiaryDraftFor(const std::optional<ProjectActionItem>& editing, const QString& quickTitle,
                                   const DateTime& now) {
    DailyDiaryDraft draft;
    draft.reportName = kDefaultDiaryReportName;
    draft.day = now.toLocal().date();
    if (!editing) {
        draft.fields.insert(QStringLiteral("work_carried_out"), quickTitle.trimmed());
        return draft;
    }
    // May include answers under keys outside the prompts; keptDailyDiaryAnswers leaves those out
    // on saving.
    draft.fields = dailyDiaryAnswers(*editing);
    draft.photos = editing->photoUrls;
    draft.day = editing->raisedAt.toLocal().date();
    if (const std::optional<Json> entry = latestJournalEntryOfType(editing->clientJournal, kDailyDiaryMetaType)) {
        const Json& title = json::member(*entry, "report_title");
        if (title.is_string()) {
            // A blank stored title is shown blank; dailyDiaryMetaEntry turns it into the default
            // name on saving.
            draft.reportName = QString::fromStdString(title.get_ref<const std::string&>());
        }
        if (const QDate day = diaryDayOf(*entry); day.isValid()) {
            draft.day = day;
        }
    }
    return draft;
}

DailyDiaryAnswers keptDailyDiaryAnswers(const DailyDiaryAnswers& fields) {
    DailyDiaryAnswers kept;
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        const QString answer = fields.value(prompt.key).trimmed();
        if (!answer.isEmpty()) {
            kept.insert(prompt.key, answer);
        }
    }
    return kept;
}

bool dailyDiaryDraftHasContent(const DailyDiaryDraft& draft) {
    // Whitespace alone, or text under a key that is not a prompt, does not count as an answer.
    return !keptDailyDiaryAnswers(draft.fields).isEmpty() || !draft.photos.isEmpty();
}

ProjectActionItem newDailyDiaryRecord(const DailyDiaryDraft& draft, const DailyDiaryRecordPlace& place, const DateTime& now) {
    const DailyDiaryAnswers kept = keptDailyDiaryAnswers(draft.fields);
    ProjectActionItem item;
    item.id = newRecordId(QStringLiteral("desktop-daily-diary-"));
    item.projectId = place.projectId;
    item.workspaceId = place.workspaceId;
    item.reference = place.reference;
    item.category = kDailyDiaryCategory;
    item.title = dailyDiaryTitle(kept, now);
    item.details = dailyDiaryDetails(kept);
    item.source = QStringLiteral("Daily Site Diary");
    item.ownerType = QStringLiteral("Contractor");
    item.ownerName = place.ownerName;
    // raisedAt carries the diary day, while closedAt, createdAt and updatedAt carry the moment of
    // saving. A diary written two days late is therefore raised two days before it was created.
    item.raisedAt = dailyDiaryRaisedAt(draft.day, now);
    item.closedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("Record only");
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.photoUrls = draft.photos;
    item.clientStatus = QStringLiteral("Pending");
    item.clientJournal = {dailyDiaryMetaEntry(draft.reportName, draft.day, kept)};
    item.tags = {QStringLiteral("desktop"), QStringLiteral("daily-site-diary")};
    return item;
}

ProjectActionItem editedDailyDiaryRecord(const ProjectActionItem& record, const DailyDiaryDraft& draft, const DateTime& now) {
    const DailyDiaryAnswers kept = keptDailyDiaryAnswers(draft.fields);
    ProjectActionItemChanges changes;
    // Without a "work_carried_out" answer the title is made again from the time of this edit, such
    // as "Diary entry - 16:20".
    changes.title = dailyDiaryTitle(kept, now);
    changes.details = dailyDiaryDetails(kept);
    changes.raisedAt = dailyDiaryRaisedAt(draft.day, now);
    changes.photoUrls = draft.photos;
    changes.updatedAt = now;
    // Starts from the record's own journal, so that responses and other metadata entries stay in
    // the edited copy.
    changes.clientJournal = journalWithDailyDiaryMeta(record.clientJournal, dailyDiaryMetaEntry(draft.reportName, draft.day, kept));
    return record.copyWith(changes);
}

} // namespace corvane::actions
