/*
 * Reads and updates "programme_tasks" rows over a shared client connection. list() serves one
 * project with a single query and is also the read step of shiftProjectDates(), which then updates
 * each row by its id. listForProjects() pages through the rows of many projects. The two methods
 * that wait more than once copy m_core to a local before the first wait and touch no member
 * afterwards, because the repository may be gone by then.
 */
#include "features/programme/data/programme_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_absence.h"
#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <QSet>

#include <chrono>

namespace corvane::programme {

namespace {

const QString kProgrammeTasksTable = QStringLiteral("programme_tasks");
constexpr qint64 kProgrammeTasksPageSize = 1000;
constexpr auto kProgrammeTasksPageLimit = backend::kListReadLimit;

// A missing date becomes JSON null, so an empty column is still empty after the shift.
Json shiftedTaskDate(const std::optional<DateTime>& date, int days) {
    if (!date) {
        return Json(nullptr);
    }
    return Json(addProgrammeCalendarDays(*date, days).toString(Qt::ISODate).toStdString());
}

} // namespace

ProgrammeRepository::ProgrammeRepository(backend::SupabaseClient& client)
    : m_core(client.core()) {}

QCoro::Task<QList<ProgrammeTask>> ProgrammeRepository::list(QString projectId) const {
    Json rows;
    try {
        backend::TableQuery query(m_core, kProgrammeTasksTable, backend::TableQuery::Kind::Table);
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("project_id"), projectId)
            .order(QStringLiteral("section_order"), {.ascending = false, .nullsFirst = false})
            .order(QStringLiteral("start_date"), {.ascending = false, .nullsFirst = false})
            .timeout(backend::kListReadLimit);
        rows = co_await query.execute();
    } catch (const std::exception& failure) {
        // Since a missing table ends as an empty list, shiftProjectDates() then finds no rows and
        // completes without an error.
        if (!backend::tableIsAbsent(failure)) {
            throw;
        }
        co_return QList<ProgrammeTask>{};
    }
    QList<ProgrammeTask> tasks;
    // Rows are converted outside the try block, so a conversion error cannot be taken for a
    // missing table.
    for (const Json& row : json::array(rows)) {
        tasks.append(ProgrammeTask::fromJson(row));
    }
    co_return tasks;
}

QCoro::Task<QMap<QString, QList<ProgrammeTask>>> ProgrammeRepository::listForProjects(QStringList projectIds) const {
    QList<backend::FilterValue> ids;
    QSet<QString> seen;
    for (const QString& id : projectIds) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    // The repository can go while a page is read: the later pages go on the same connection.
    const std::shared_ptr<backend::ClientCore> core = m_core;
    QMap<QString, QList<ProgrammeTask>> byProject;
    // Without ids there is nothing to filter on, so the empty map is returned before any request
    // is made.
    if (ids.isEmpty()) {
        co_return byProject;
    }
    // The ranges include both ends: the first page asks for rows 0 to 999, the second for 1000 to
    // 1999.
    for (qint64 from = 0;; from += kProgrammeTasksPageSize) {
        backend::TableQuery query(core, kProgrammeTasksTable, backend::TableQuery::Kind::Table);
        // The id as last sort key makes the order complete. Without it, rows with equal section
        // order and start date could change places between two requests, and one could be read
        // twice or missed.
        query.select(QStringLiteral("*"))
            .in(QStringLiteral("project_id"), ids)
            .order(QStringLiteral("section_order"), {.ascending = false, .nullsFirst = false})
            .order(QStringLiteral("start_date"), {.ascending = false, .nullsFirst = false})
            .order(QStringLiteral("id"), {.ascending = false, .nullsFirst = false})
            .range(from, from + kProgrammeTasksPageSize - 1)
            .timeout(kProgrammeTasksPageLimit);
        const Json rows = co_await query.execute();
        const Json page = json::array(rows);
        for (const Json& row : page) {
            ProgrammeTask task = ProgrammeTask::fromJson(row);
            // A project's rows may continue on the next page; appending to its entry joins them in
            // query order.
            byProject[task.projectId].append(std::move(task));
        }
        // A short page is the last one. With exactly 2,000 rows the third request returns an empty
        // page and ends the loop.
        if (static_cast<qint64>(page.size()) < kProgrammeTasksPageSize) {
            break;
        }
    }
    co_return byProject;
}

QCoro::Task<void> ProgrammeRepository::shiftProjectDates(QString projectId, int days) const {
    // A shift of zero days returns before the read, so "updated_at" is not touched either.
    if (days == 0) {
        co_return;
    }
    // The client (and this repository) can go while the rows are read: the updates go on the
    // connection the read started with.
    const std::shared_ptr<backend::ClientCore> core = m_core;
    const QList<ProgrammeTask> tasks = co_await list(projectId);
    for (const ProgrammeTask& task : tasks) {
        // The column holds a moment; a zoneless local time would be read as UTC.
        const QString now = Clock::instance().nowUtc().toUtcIsoString();
        Json values = Json::object();
        values["start_date"] = shiftedTaskDate(task.startDate, days);
        values["end_date"] = shiftedTaskDate(task.endDate, days);
        // The baseline moves by the same number of days as the plan, which keeps the distance
        // between the two unchanged.
        values["baseline_start_date"] = shiftedTaskDate(task.baselineStartDate, days);
        values["baseline_end_date"] = shiftedTaskDate(task.baselineEndDate, days);
        values["updated_at"] = now.toStdString();
        backend::TableQuery query(core, kProgrammeTasksTable, backend::TableQuery::Kind::Table);
        // The update names one row and carries five columns; the row's other columns keep their
        // values.
        query.update(std::move(values)).eq(QStringLiteral("id"), task.id);
        co_await query.execute();
    }
}

} // namespace corvane::programme
