/*
 * Derives what the review log shows for site records: how a record was closed, its latest update
 * text, updates merged in from a financial statement, and rows generated for trades behind
 * programme. The client journal ties these together. Its entries are read in list order and the
 * last suitable one wins, which is why merging a statement also sorts the journal by time. The
 * merge therefore has to come before the update text is read. Generated rows have an id computed
 * from project and trade, so a stored copy is found again and its owner, dates and journal are
 * carried over.
 */
#include "features/design_review/domain/meeting_actions.h"

#include "features/actions/domain/client_journal.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace corvane::design {

namespace {

namespace jt = actions::journal_type;

const QString kStatementLinePrefix = QStringLiteral("Financial statement status: ");

std::optional<QString> entryText(const Json& entry, std::string_view key) {
    return json::trimmedText(json::member(entry, key));
}

// The entry types whose comment may serve as a record's current update; entries of other types are
// passed over.
bool isUpdateEntryType(const QString& type) {
    return type == jt::kContractor || type == jt::kClient || type == jt::kTrade || type == jt::kProjectActionUpdate ||
           type == jt::kFinancialStatementUpdate;
}

// "" when the record carries no statement entry.
QString statementStatusOf(const QList<Json>& journal) {
    // The first statement entry decides, even when it holds no status. After
    // variationStatementUpdates has merged a record there is exactly one.
    for (const Json& entry : journal) {
        if (actions::journalEntryType(entry) == jt::kFinancialStatementUpdate) {
            return entryText(entry, "financial_status").value_or(QString());
        }
    }
    return {};
}

std::optional<DateTime> timeIn(const Json& map, std::string_view key) {
    const std::optional<QString> text = entryText(map, key);
    return text ? DateTime::parse(*text) : std::nullopt;
}

// A number with its fraction dropped, or a text holding an integer.
std::optional<int> wholeNumberOf(const Json& value) {
    if (value.is_number_integer()) {
        return static_cast<int>(value.get<qint64>());
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Infinity and NaN are turned away first, because converting them to int is undefined. The
        // number 45.9 gives 45, while the text "45.9" is no integer and gives nothing.
        return std::isfinite(number) ? std::optional<int>(static_cast<int>(std::trunc(number))) : std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        const int number = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    return std::nullopt;
}

// A version 5 UUID depends only on its namespace and name, so the same project and trade give the
// same id on each run, and "Joinery" and "joinery" share one. Changing the name's wording would
// cut generated rows off from the records already stored under the old ids.
QString programmeReviewId(const QString& projectId, const QString& trade) {
    static const QUuid urlNamespace = QUuid::fromString(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
    const QString name = QStringLiteral("corvane:programme-review:") + projectId + QLatin1Char(':') + trade.toLower();
    return QUuid::createUuidV5(urlNamespace, name).toString(QUuid::WithoutBraces);
}

bool isBehindProgramme(const programme::ProgrammeTask& task, const DateTime& now) {
    const QString type = task.taskType.toLower();
    if (type == QStringLiteral("summary") || type == QStringLiteral("section")) {
        return false;
    }
    // Both dates must be present; programmeMeetingActions relies on this when it sorts by end date
    // without checking.
    if (!task.startDate || !task.endDate || task.progressPercentage > 99) {
        return false;
    }
    // Strictly less: 40 against a planned 40 is on programme, 39 is behind.
    return task.progressPercentage < task.plannedProgressAsOf(now);
}

} // namespace

// Prefers the journal's completion entry, which knows who closed the record and from which status.
// Failing that it infers a closing from the closed date and marks it as not recorded. A record
// that is not closed has no closure, even if its journal still holds a completion from before it
// was reopened.
std::optional<ActionClosure> operationalActionClosure(const actions::ProjectActionItem& record,
                                                      const ActionMemberNames& names) {
    if (!record.isClosed()) {
        return std::nullopt;
    }
    const Json* completion = nullptr;
    for (const Json& entry : record.clientJournal) {
        // No break here: after closing, reopening and closing again, the last completion is the
        // one that counts.
        if (!json::member(entry, "completed_at").is_null()) {
            completion = &entry;
        }
    }
    if (completion) {
        // A completion time that cannot be read falls through to the closed date below.
        if (const std::optional<DateTime> completedAt = timeIn(*completion, "completed_at")) {
            ActionClosure closing;
            closing.closedAt = completedAt->toLocal();
            closing.recorded = true;
            const std::optional<QString> userId = entryText(*completion, "user_id");
            // The name listed for the user id goes first; the responder text stored in the entry
            // serves only when the id is missing or not in the list.
            const auto named = userId ? names.constFind(*userId) : names.constEnd();
            if (named != names.constEnd()) {
                closing.closedBy = *named;
            } else {
                closing.closedBy = entryText(*completion, "responder").value_or(kNotRecorded);
            }
            closing.previousStatus = entryText(*completion, "previous_status").value_or(kNotRecorded);
            closing.status = entryText(*completion, "status").value_or(record.status);
            closing.note = json::text(json::member(*completion, "comment")).value_or(QString());
            return closing;
        }
    }
    if (!record.closedAt) {
        return std::nullopt;
    }
    // closedBy and previousStatus keep their "Not recorded" defaults, as the closed date alone
    // says nothing about either.
    ActionClosure closing;
    closing.closedAt = record.closedAt->toLocal();
    closing.recorded = false;
    closing.status = record.status;
    closing.note = meetingActionUpdate(record);
    return closing;
}

// Takes the comment of the last update entry in list order, without looking at times, so the
// journal must already be in order. Programme rows lose their generated lines; records with a
// statement status get that status as a first line.
QString meetingActionUpdate(const actions::ProjectActionItem& record) {
    const Json* last = nullptr;
    for (const Json& entry : record.clientJournal) {
        // An entry without a comment text is skipped, so it cannot blank out an earlier update.
        if (isUpdateEntryType(actions::journalEntryType(entry)) && json::text(json::member(entry, "comment"))) {
            last = &entry;
        }
    }
    const QString text = last ? json::text(json::member(*last, "comment")).value_or(QString()) : QString();
    if (isProgrammeMeetingAction(record)) {
        return programmeMeetingNote(text);
    }
    const QString status = statementStatusOf(record.clientJournal);
    // A statement entry that is itself the last update was built with its status line already in
    // the comment.
    if (status.isEmpty() || (last && actions::journalEntryType(*last) == jt::kFinancialStatementUpdate)) {
        return text;
    }
    const QString line = kStatementLinePrefix + status + QLatin1Char('.');
    // Keeps the line from appearing twice when the text already begins with it.
    if (text.startsWith(line)) {
        return text;
    }
    return line + QLatin1Char('\n') + text;
}

// Drops leading lines that are blank, generated progress figures or standard prompts and keeps
// everything from the first other line on. "Brickwork: 40% complete against 65% planned.\n\nSecond
// gang starts Monday" becomes "Second gang starts Monday". A generated line further down stays,
// and a text made up only of such lines gives an empty note.
QString programmeMeetingNote(const QString& text) {
    // [0-9], not \d: only ASCII digits are ever generated.
    static const QRegularExpression generated(
        QStringLiteral("^.+: [0-9]+(?:\\.[0-9]+)?% (?:complete against [0-9]+(?:\\.[0-9]+)?% planned\\.|"
                       "actual / [0-9]+(?:\\.[0-9]+)?% planned \\(.*percentage points behind\\))$"));
    static const QStringList prompts = {
        QStringLiteral("Confirm the reason for the delay, the agreed recovery measures and the revised completion date."),
        QStringLiteral("PM update required: reason for delay, recovery measures and recovery date."),
    };
    QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype first = 0;
    while (first < lines.size()) {
        const QString line = lines.at(first).trimmed();
        if (!line.isEmpty() && !generated.match(line).hasMatch() && !prompts.contains(line)) {
            break;
        }
        ++first;
    }
    return lines.mid(first).join(QLatin1Char('\n')).trimmed();
}

// Gives each variation record the status and comments of its line in the financial statement, as
// one journal entry built on the fly. The result has the same records in the same order; those
// without a usable match pass through unchanged.
QList<actions::ProjectActionItem> variationStatementUpdates(const QList<actions::ProjectActionItem>& records,
                                                            const Json& statement) {
    QList<Json> variations;
    for (const Json& variation : json::array(json::member(statement, "variations"))) {
        if (variation.is_object()) {
            variations.append(variation);
        }
    }
    // Entries without a readable time sort as if from 1900, ahead of those dated later, so they do
    // not displace a dated update as the latest.
    static const DateTime unreadableTime =
        DateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QList<actions::ProjectActionItem> merged;
    merged.reserve(records.size());
    for (const actions::ProjectActionItem& record : records) {
        if (!record.category.toLower().contains(QStringLiteral("variation"))) {
            merged.append(record);
            continue;
        }
        const Json* match = nullptr;
        int matches = 0;
        for (const Json& variation : variations) {
            if (json::text(json::member(variation, "source_action_id")) == record.id) {
                match = &variation;
                ++matches;
            }
        }
        // Two statement lines naming the same record would leave it open which one applies, so
        // only a single match is used.
        if (matches != 1) {
            merged.append(record);
            continue;
        }
        const QString status = entryText(*match, "status").value_or(QString());
        const QString comments = entryText(*match, "comments").value_or(QString());
        const QString clientStatus = entryText(*match, "client_status").value_or(QString());
        const QString clientComment = entryText(*match, "client_comment").value_or(QString());
        QStringList lines;
        if (!status.isEmpty()) {
            lines.append(kStatementLinePrefix + status + QLatin1Char('.'));
        }
        if (!comments.isEmpty()) {
            lines.append(comments);
        }
        if (!clientStatus.isEmpty()) {
            lines.append(QStringLiteral("Client response: ") + clientStatus + QLatin1Char('.'));
        }
        if (!clientComment.isEmpty()) {
            lines.append(clientComment);
        }
        const QString comment = lines.join(QLatin1Char('\n'));
        if (comment.isEmpty()) {
            merged.append(record);
            continue;
        }
        // The later of the two sides dates the entry: contractor on 3 May and client on 5 May
        // gives 5 May, and either one alone is enough.
        std::optional<DateTime> updatedAt = timeIn(*match, "contractor_updated_at");
        if (const std::optional<DateTime> responded = timeIn(*match, "client_responded_at")) {
            if (!updatedAt || *responded > *updatedAt) {
                updatedAt = responded;
            }
        }
        Json entry = Json::object();
        entry["type"] = jt::kFinancialStatementUpdate.toStdString();
        entry["financial_status"] = status.toStdString();
        entry["comment"] = comment.toStdString();
        entry["created_at"] = updatedAt ? updatedAt->toUtcIsoString().toStdString() : std::string();
        QList<Json> journal{entry};
        for (const Json& old : record.clientJournal) {
            // Earlier statement entries are replaced, not added to, since statementStatusOf reads
            // the first one it meets.
            if (actions::journalEntryType(old) != jt::kFinancialStatementUpdate) {
                journal.append(old);
            }
        }
        const auto timeOfEntry = [](const Json& item) {
            return timeIn(item, "created_at").value_or(unreadableTime);
        };
        // Readers take the last entry as the current one, so the order decides what is shown. At
        // equal times the statement goes first and a typed update therefore wins; other ties keep
        // their journal order.
        std::stable_sort(journal.begin(), journal.end(), [&timeOfEntry](const Json& a, const Json& b) {
            const DateTime atA = timeOfEntry(a);
            const DateTime atB = timeOfEntry(b);
            if (atA != atB) {
                return atA < atB;
            }
            const bool statementA = actions::journalEntryType(a) == jt::kFinancialStatementUpdate;
            const bool statementB = actions::journalEntryType(b) == jt::kFinancialStatementUpdate;
            return statementA && !statementB;
        });
        merged.append(record.copyWith({.clientJournal = journal}));
    }
    return merged;
}

// Decided by the tag alone; a site record merely filed under the category "Programme" does not
// count.
bool isProgrammeMeetingAction(const actions::ProjectActionItem& record) {
    return record.tags.contains(kProgrammeReviewTag);
}

// Builds one row per trade with at least one activity behind, in the order the trades first appear
// in the tasks. Title, status and details are computed afresh on each call, while what people
// entered comes from the stored record with the same id. A trade that has caught up gives no row,
// whether or not a record is stored for it.
QList<actions::ProjectActionItem> programmeMeetingActions(const projects::Project& project,
                                                          const QList<programme::ProgrammeTask>& tasks,
                                                          const QList<actions::ProjectActionItem>& storedRecords,
                                                          const DateTime& now) {
    // Grouped by the lower-cased trade, as the row id is, so two spellings of one trade never
    // give two rows of one id; the first spelling seen names the row.
    QStringList trades;
    QHash<QString, QString> spellingOf;
    QHash<QString, QList<programme::ProgrammeTask>> behindByTrade;
    for (const programme::ProgrammeTask& task : tasks) {
        if (!isBehindProgramme(task, now)) {
            continue;
        }
        QString trade = task.trade.value_or(QString()).trimmed();
        if (trade.isEmpty()) {
            trade = QStringLiteral("Unallocated trade");
        }
        const QString key = trade.toLower();
        if (!behindByTrade.contains(key)) {
            trades.append(key);
            spellingOf.insert(key, trade);
        }
        behindByTrade[key].append(task);
    }
    // Local midnight of the current day, the due date of a row for which none is stored.
    const DateTime today = DateTime::fromDate(now.toLocal().date());
    QList<actions::ProjectActionItem> rows;
    for (const QString& key : trades) {
        const QString trade = spellingOf.value(key);
        QList<programme::ProgrammeTask> behind = behindByTrade.value(key);
        // The activity due to finish first leads the details; equal end dates keep the programme's
        // order.
        std::stable_sort(behind.begin(), behind.end(),
                         [](const programme::ProgrammeTask& a, const programme::ProgrammeTask& b) {
                             return *a.endDate < *b.endDate;
                         });
        const QString id = programmeReviewId(project.id, trade);
        const auto storedAt = std::find_if(storedRecords.begin(), storedRecords.end(),
                                           [&id](const actions::ProjectActionItem& record) { return record.id == id; });
        const actions::ProjectActionItem* stored = storedAt == storedRecords.end() ? nullptr : &*storedAt;

        QStringList details;
        for (const programme::ProgrammeTask& task : behind) {
            const QString name = task.taskName.trimmed();
            // programmeMeetingNote recognises exactly this wording, for example "First fix: 40%
            // complete against 65% planned.", so the two have to change together or generated
            // lines will pass for typed notes.
            details.append((name.isEmpty() ? QStringLiteral("Programme activity") : name) + QStringLiteral(": ") +
                           QString::number(task.progressPercentage) + QStringLiteral("% complete against ") +
                           QString::number(task.plannedProgressAsOf(now)) + QStringLiteral("% planned."));
        }
        actions::ProjectActionItem row;
        row.id = id;
        row.projectId = project.id;
        row.workspaceId = project.workspaceId;
        row.title = trade + QStringLiteral(" \u2014 behind programme");
        row.category = QStringLiteral("Programme");
        row.source = QStringLiteral("Programme review");
        row.status = QStringLiteral("Behind programme");
        row.priority = QStringLiteral("Red");
        row.riskAllocation = QStringLiteral("Under review");
        row.ownerType = QStringLiteral("Contractor");
        // An owner saved on the stored record outlives regeneration; the project manager only
        // fills the gap.
        row.ownerName = stored && stored->ownerName ? stored->ownerName : project.projectManagerName;
        row.raisedAt = stored ? stored->raisedAt : now;
        row.dueAt = stored && stored->dueAt ? *stored->dueAt : today;
        row.createdAt = stored ? stored->createdAt : now;
        row.updatedAt = stored ? stored->updatedAt : now;
        row.details = details.join(QLatin1Char('\n'));
        row.clientJournal = stored ? stored->clientJournal : QList<Json>();
        row.tags = stored ? stored->tags : QStringList();
        // Tags copied from a stored record may already include this one.
        if (!row.tags.contains(kProgrammeReviewTag)) {
            row.tags.append(kProgrammeReviewTag);
        }
        // Marks a row that has no record behind it yet; meetingActionPatch strips the tag when it
        // writes the owner's tags.
        if (!stored) {
            row.tags.append(kProgrammeReviewUnsavedTag);
        } else {
            row.baseUpdatedAt = stored->baseUpdatedAt ? stored->baseUpdatedAt : std::optional<DateTime>(stored->updatedAt);
        }
        row.delayDaysClaimed = 0;
        row.delayDaysAgreed = 0;
        row.costImpact = 0;
        row.requiresClientResponse = false;
        row.photoUrls = {};
        row.clientStatus = QStringLiteral("Pending");
        rows.append(row);
    }
    return rows;
}

// Reads tasks straight from the programme's stored state. A missing or malformed task list throws,
// so it is not mistaken for an empty programme, whereas an empty array gives an empty list. Single
// entries that are no objects or have no id are skipped without failing the rest.
QList<programme::ProgrammeTask> programmeMeetingTasksFromState(const QString& projectId, const Json& state) {
    const Json& taskList = json::member(state, "tasks");
    if (!taskList.is_array()) {
        throw ActionLogFormatError(kProgrammeFormatUnreadable.toStdString());
    }
    // Read once from the same state and given to each task, so planned progress is worked out on
    // one calendar.
    const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateObject(state);
    QList<programme::ProgrammeTask> tasks;
    for (const Json& entry : taskList) {
        if (!entry.is_object()) {
            continue;
        }
        const std::optional<QString> id = json::text(json::member(entry, "id"));
        if (!id) {
            continue;
        }
        programme::ProgrammeTask task;
        task.id = *id;
        task.projectId = projectId;
        task.taskName = json::text(json::member(entry, "name")).value_or(QStringLiteral("Programme item"));
        task.taskType = json::text(json::member(entry, "type")).value_or(QStringLiteral("task"));
        task.trade = json::text(json::member(entry, "trade"));
        task.startDate = timeIn(entry, "startDate");
        task.endDate = timeIn(entry, "endDate");
        // A missing override stays empty, so it can be told from an override of 0; missing actual
        // progress simply counts as 0.
        task.plannedProgressPercentage = wholeNumberOf(json::member(entry, "plannedOverride"));
        task.progressPercentage = wholeNumberOf(json::member(entry, "actual")).value_or(0);
        // Derived from progress, not read from the entry: 99 is still in progress, 100 is
        // complete.
        task.status = task.progressPercentage < 100 ? QStringLiteral("in_progress") : QStringLiteral("complete");
        task.calendar = calendar;
        task.isCritical = false;
        tasks.append(task);
    }
    return tasks;
}

} // namespace corvane::design
