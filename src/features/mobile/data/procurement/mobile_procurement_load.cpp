/*
 * Reads a project's commercial statement and programme state side by side, falling back to the
 * device's cached text when a read throws or runs out of time. The statement gives the procurement
 * rows and excluded trades, the programme gives the trade starts, and the three are reconciled
 * into one schedule. A failed statement read with no cached copy ends the load, while a programme
 * in the same position is passed on as absent.
 */
#include "features/mobile/data/procurement/mobile_procurement_load.h"

#include "core/async/timeout.h"
#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/procurement/procurement_schedule.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <chrono>
#include <stdexcept>

namespace corvane::mobile {

using namespace std::chrono_literals;

namespace {

struct ProcurementSource {
    std::optional<QString> text;
    bool fromCopy = false;
    // Filled by statementWithin alone, so that the backend's error can still be reported when the
    // cache turns out empty too.
    std::exception_ptr failure;
};

QCoro::Task<ProcurementSource> statementWithin(QString projectId) {
    ProcurementSource source;
    try {
        QCoro::Task<std::optional<QString>> loading =
            commercial::loadLatestCommercialStatementJson(projectId);
        source.text = co_await withTimeout(std::move(loading), 6s, QStringLiteral("Commercial statement"));
        co_return source;
    } catch (...) {
        source.failure = std::current_exception();
    }
    // Reached only after a caught error, so fromCopy being true here means that failure is set as
    // well.
    source.fromCopy = true;
    source.text = commercial::readCachedCommercialStatementJson(projectId);
    co_return source;
}

QCoro::Task<ProcurementSource> programmeWithin(QString projectId) {
    ProcurementSource source;
    try {
        QCoro::Task<std::optional<QString>> loading = programme::loadProgrammeStateJson(projectId);
        source.text = co_await withTimeout(std::move(loading), 6s, QStringLiteral("Programme"));
        co_return source;
    } catch (...) {
    }
    source.fromCopy = true;
    source.text = programme::readCachedProgrammeStateJson(projectId);
    co_return source;
}

} // namespace

QCoro::Task<MobileProcurementData> loadMobileProcurement(QString projectId) {
    // QCoro tasks start running when called, so both reads are under way before the first
    // co_await: two stalled reads cost about 6 s, not 12.
    QCoro::Task<ProcurementSource> statementLoad = statementWithin(projectId);
    QCoro::Task<ProcurementSource> programmeLoad = programmeWithin(projectId);
    const ProcurementSource statement = co_await std::move(statementLoad);
    const ProcurementSource programmeState = co_await std::move(programmeLoad);
    if (statement.fromCopy && !statement.text) {
        std::rethrow_exception(statement.failure);
    }
    // Text missing while fromCopy is false means the backend answered without a statement; the
    // empty object then stands for it and the load goes on.
    Json document = Json::object();
    if (statement.text) {
        document = json::tryParse(statement.text->toUtf8());
        if (!document.is_object()) {
            throw std::runtime_error("The commercial statement is not a JSON object.");
        }
    }
    const QList<commercial::ProcurementScheduleRow> rows =
        commercial::procurementRowsFromCommercialJson(document);
    const QList<commercial::ProcurementTradeStart> starts =
        commercial::procurementTradeStartsFromProgrammeState(programmeState.text);
    MobileProcurementData data;
    data.rows = commercial::reconcileProcurementSchedule(
        commercial::procurementExcludedTradeKeysFromCommercialJson(document), starts, rows);
    // One cached side is enough to mark the whole result as an offline copy.
    data.isOfflineCopy = statement.fromCopy || programmeState.fromCopy;
    data.plannedTradesToday = plannedProcurementTradesOnDate(programmeState.text, Clock::instance().today());
    data.programmeAvailable = programmeState.text.has_value();
    co_return data;
}

} // namespace corvane::mobile
