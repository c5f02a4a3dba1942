/*
 * Loads, edits and labels the platform's filing deadlines. The repository sends the queries and
 * FilingDeadline::fromJson checks each row strictly, so a single malformed row fails the whole
 * load rather than silently dropping a deadline. Two providers sit on top: one holds the
 * repository, the other loads the list through it. Saving or completing a deadline does not touch
 * the loaded list, so showing the change takes another load.
 */
#include "features/admin/data/admin_filing_deadlines.h"

#include "features/auth/data/auth_providers.h"

#include "core/backend/supabase_client.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"

#include <QLocale>

namespace corvane::admin {
namespace {

const QString kDeadlinesTable = QStringLiteral("platform_filing_deadlines");

// Throws for a missing, null or non-text value and names the key in the message; an empty text
// passes.
QString requiredDeadlineText(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (!value.is_string()) {
        throw FilingDeadlineShapeError(std::string("A filing deadline's \"") + key + "\" is not a text.");
    }
    return QString::fromStdString(value.get<std::string>());
}

// Holds its own shared_ptr in the coroutine frame, so the repository stays alive until the answer
// is in, even if the provider lets go of it meanwhile.
QCoro::Task<QList<FilingDeadline>>
loadFilingDeadlines(std::shared_ptr<AdminFilingDeadlineRepository> repository) {
    const QList<FilingDeadline> deadlines = co_await repository->load();
    co_return deadlines;
}

} // namespace

QDate filingReminderDate(const QDate& dueOn) {
    // The day may be zero or negative here, and normalisedDate has to carry it into the month
    // before: a deadline on 10 March 2025 passes day -4, which stands for 24 February.
    return calendar::normalisedDate(dueOn.year(), dueOn.month(), dueOn.day() - 14);
}

QString filingDateLabel(const QDate& date) {
    // The C locale keeps month names English whatever the system language, as in "5 Mar 2025".
    return QLocale::c().toString(date, QStringLiteral("d MMM yyyy"));
}

FilingDeadline FilingDeadline::fromJson(const Json& row) {
    if (!row.is_object()) {
        throw FilingDeadlineShapeError("A filing deadline row is not an object.");
    }
    FilingDeadline deadline;
    deadline.id = requiredDeadlineText(row, "id");
    deadline.kind = requiredDeadlineText(row, "kind");
    deadline.title = requiredDeadlineText(row, "title");
    const QString due = requiredDeadlineText(row, "due_on");
    // The format must match the whole text, so a timestamp fails just like an impossible day such
    // as "2025-02-30"; both give an invalid date, refused below.
    deadline.dueOn = QDate::fromString(due, QStringLiteral("yyyy-MM-dd"));
    if (!deadline.dueOn.isValid()) {
        throw FilingDeadlineShapeError("A filing deadline's \"due_on\" is not a date.");
    }
    const Json& complete = json::member(row, "is_complete");
    if (!complete.is_boolean()) {
        throw FilingDeadlineShapeError("A filing deadline's \"is_complete\" is not true or false.");
    }
    deadline.isComplete = complete.get<bool>();
    return deadline;
}

QString filingDeadlineDueLine(const FilingDeadline& deadline) {
    QString status;
    // Completion is tested first, so a finished deadline never reads as overdue. The comparison
    // after it is strict: a deadline due today still shows its reminder date and turns overdue
    // tomorrow.
    if (deadline.isComplete) {
        status = QStringLiteral("Completed");
    } else if (deadline.dueOn < Clock::instance().today()) {
        status = QStringLiteral("Overdue");
    } else {
        status = QStringLiteral("Reminder date ") + filingDateLabel(deadline.remindOn());
    }
    return QStringLiteral("Due ") + filingDateLabel(deadline.dueOn) + QStringLiteral(" \u2022 ") + status;
}

const QList<FilingDeadlineKind>& filingDeadlineKinds() {
    // Built once on first use and kept for the life of the program, so callers may hold on to the
    // reference. The keys are compared with a deadline's stored kind, so changing one here leaves
    // existing rows without their label.
    static const QList<FilingDeadlineKind> kinds = {
        {QStringLiteral("vat_return"), QStringLiteral("VAT return")},
        {QStringLiteral("vat_payment"), QStringLiteral("VAT payment")},
        {QStringLiteral("corporation_tax_payment"), QStringLiteral("Corporation Tax payment")},
        {QStringLiteral("company_tax_return"), QStringLiteral("Company Tax Return")},
        {QStringLiteral("confirmation_statement"), QStringLiteral("Confirmation statement")},
        {QStringLiteral("annual_accounts"), QStringLiteral("Annual accounts")},
        {QStringLiteral("other"), QStringLiteral("Other deadline")},
    };
    return kinds;
}

QString filingDeadlineKindLabel(const QString& kind) {
    for (const FilingDeadlineKind& known : filingDeadlineKinds()) {
        if (known.key == kind) {
            return known.label;
        }
    }
    // A kind that is not in the list is shown by its raw key instead of failing.
    return kind;
}

QCoro::Task<QList<FilingDeadline>> AdminFilingDeadlineRepository::load() const {
    backend::TableQuery query = m_client.from(kDeadlinesTable);
    const backend::OrderOptions ascendingNullsLast{.ascending = true, .nullsFirst = false};
    // False sorts before true, so open deadlines come first, each group by earliest due date, with
    // the id settling ties. The row limit cuts from the end, which means completed deadlines with
    // the latest dates go first.
    query.select(QStringLiteral("id,kind,title,due_on,is_complete"))
        .order(QStringLiteral("is_complete"), ascendingNullsLast)
        .order(QStringLiteral("due_on"), ascendingNullsLast)
        .order(QStringLiteral("id"), ascendingNullsLast)
        .limit(kRowLimit)
        .timeout(kCallLimit);
    const Json answer = co_await query.execute();
    if (!answer.is_array()) {
        throw FilingDeadlineShapeError("The filing deadlines are not a list.");
    }
    QList<FilingDeadline> deadlines;
    for (const Json& row : answer) {
        deadlines.push_back(FilingDeadline::fromJson(row));
    }
    co_return deadlines;
}

QCoro::Task<void> AdminFilingDeadlineRepository::save(QDate dueOn, QString id, bool isNew, QString kind,
                                                      QString title) const {
    // The completion flag is left out, so editing a deadline does not reopen or complete it.
    const Json fields = {{"kind", kind.toStdString()},
                         {"title", title.trimmed().toStdString()},
                         {"due_on", calendar::isoDate(dueOn).toStdString()}};
    if (isNew) {
        Json row = fields;
        row["id"] = id.toStdString();
        // An id that is already stored is left untouched and yields no returned row. Saving the
        // same new deadline again, say after its first answer was lost, therefore gets an empty
        // list and goes on to the update below instead of failing or adding a second row.
        const backend::UpsertOptions keepStored{.onConflict = QStringLiteral("id"), .ignoreDuplicates = true};
        backend::TableQuery insert = m_client.from(kDeadlinesTable);
        insert.upsert(row, keepStored).select(QStringLiteral("id")).timeout(kCallLimit);
        const Json inserted = co_await insert.execute();
        if (inserted.is_array() && !inserted.empty()) {
            co_return;
        }
    }
    // Reached for an edit and for a new deadline whose id already exists. single() demands exactly
    // one row, so an id that matches none raises an error rather than passing as saved.
    backend::TableQuery update = m_client.from(kDeadlinesTable);
    update.update(fields)
        .eq(QStringLiteral("id"), id)
        .select(QStringLiteral("id"))
        .single()
        .timeout(kCallLimit);
    co_await update.execute();
}

// Writes the wanted state instead of flipping the stored one, so repeating a call is harmless. As
// in save, single() makes an unknown id fail.
QCoro::Task<void> AdminFilingDeadlineRepository::setComplete(QString id, bool complete) const {
    const Json values = {{"is_complete", complete}};
    backend::TableQuery update = m_client.from(kDeadlinesTable);
    update.update(values)
        .eq(QStringLiteral("id"), id)
        .select(QStringLiteral("id"))
        .single()
        .timeout(kCallLimit);
    co_await update.execute();
}

const Provider<std::shared_ptr<AdminFilingDeadlineRepository>> adminFilingDeadlineRepositoryProvider(
    [](Ref ref) {
        return std::make_shared<AdminFilingDeadlineRepository>(*ref.watch(auth::supabaseProvider));
    },
    {.keepAlive = true, .name = QStringLiteral("adminFilingDeadlineRepositoryProvider")});

// Neither loadFilingDeadlines nor the repository catches anything, so a failed query or a bad row
// comes through here as an error, not as an empty list.
const AsyncProvider<QList<FilingDeadline>> adminFilingDeadlinesProvider(
    [](Ref ref) {
        // Every auth event loads again, a token refresh too: the rows a session reads are the backend's call.
        ref.watch(auth::authStateProvider);
        return loadFilingDeadlines(ref.watch(adminFilingDeadlineRepositoryProvider));
    },
    {.name = QStringLiteral("adminFilingDeadlinesProvider")});

} // namespace corvane::admin
