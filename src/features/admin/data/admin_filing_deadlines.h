#pragma once

// The operating company's statutory filing deadlines as the operator keeps them: one row of
// `platform_filing_deadlines`, the kinds the editor offers, the reminder rule and the repository
// with its watched sources.

#include "core/json/json.h"
#include "core/state/provider.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::admin {

// A deadline row of another shape: the whole list fails with it.
class FilingDeadlineShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reminder date: 14 calendar days before `dueOn`.
QDate filingReminderDate(const QDate& dueOn);
// "d MMM yyyy" ("5 Apr 2026").
QString filingDateLabel(const QDate& date);

struct FilingDeadline {
    QString id;
    QString kind;
    QString title;
    QDate dueOn;
    bool isComplete = false;

    QDate remindOn() const { return filingReminderDate(dueOn); }

    // Requires `id`, `kind`, `title` and `due_on` ("yyyy-MM-dd") as texts and `is_complete` as a
    // boolean; throws FilingDeadlineShapeError otherwise.
    static FilingDeadline fromJson(const Json& row);
    friend bool operator==(const FilingDeadline&, const FilingDeadline&) = default;
};

// "Due 10 Mar 2025 • " and "Completed"; else "Overdue" when due before today
// (Clock::instance()); else "Reminder date " and its reminder date.
QString filingDeadlineDueLine(const FilingDeadline& deadline);

struct FilingDeadlineKind {
    QString key;
    QString label;
};
// In the editor's order: VAT return first, "other" last.
const QList<FilingDeadlineKind>& filingDeadlineKinds();
// The kind's label; an unknown key reads as it is.
QString filingDeadlineKindLabel(const QString& kind);

// Reads and writes `platform_filing_deadlines`; the backend lets only platform admins in. Every
// call gives up after kCallLimit and its failures reach the caller.
class AdminFilingDeadlineRepository {
public:
    static constexpr std::chrono::seconds kCallLimit{8};
    static constexpr qint64 kRowLimit = 1000;

    explicit AdminFilingDeadlineRepository(backend::SupabaseClient& client)
        : m_client(client) {}

    // Open deadlines first, then by due date, then by id; at most kRowLimit.
    QCoro::Task<QList<FilingDeadline>> load() const;
    // Stores the trimmed title, the kind and the due date under `id`. A new deadline is inserted
    // leaving a row already stored under that id untouched (a retried save whose first answer was
    // lost); when none is inserted the row with that id is updated, which must change exactly one.
    QCoro::Task<void> save(QDate dueOn, QString id, bool isNew, QString kind, QString title) const;
    // Sets the complete flag of exactly one row.
    QCoro::Task<void> setComplete(QString id, bool complete) const;

private:
    backend::SupabaseClient& m_client;
};

// The repository on auth::supabaseProvider's client.
extern const Provider<std::shared_ptr<AdminFilingDeadlineRepository>> adminFilingDeadlineRepositoryProvider;
// The deadlines as `load` gives them; loads again on every auth change.
extern const AsyncProvider<QList<FilingDeadline>> adminFilingDeadlinesProvider;

} // namespace corvane::admin
