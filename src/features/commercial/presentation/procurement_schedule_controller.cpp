/*
 * Holds one project's procurement schedule in memory, applies edits to it and saves it back into
 * the commercial statement document. Loading starts from cached text where there is some and later
 * swaps in the remote text, unless the user has edited or a save has intervened. Edits change
 * m_rows or m_hiddenTradeKeys and then call changed(), which redraws and starts a delayed save.
 * One save runs at a time, and the revision it returns goes into the document for the next one.
 * close() ends all this and hands unsaved rows to a save that outlives the controller.
 */
#include "features/commercial/presentation/procurement_schedule_controller.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/procurement/procurement_cvr_hooks.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include <QDebug>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace corvane::commercial {

namespace {

const QString kProcurementSaveFailed = QStringLiteral("Procurement schedule could not be saved: ");
// Stands in for a missing key date when sorting, so undated rows come after dated ones. It is not
// stored in a row.
const QDate kProcurementNoKeyDate(2999, 1, 1);

// Missing, blank, unparsable and non-object text all become an empty object, so callers can read
// and write members without checking the type first.
Json decodeStatementText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return Json::object();
    }
    Json decoded = json::tryParse(text->toUtf8());
    return decoded.is_object() ? decoded : Json::object();
}

std::optional<QString> readRevisionOf(const Json& document) {
    return json::text(json::member(document, kCommercialReadRevisionKey));
}

// One count for the whole process, kept outside the controllers because the saves it counts
// outlive them.
int& runningFinalProcurementSaves() {
    static int running = 0;
    return running;
}

// The last save of a page that has gone: after the save in flight, carrying the revision that
// save gave, so the two never overlap and the last edits are not refused as stale.
QCoro::Task<void> saveOnLeaving(SharedFuture<std::optional<QString>> inFlight, QString projectId, Json snapshot,
                                QPointer<QWidget> window) {
    ++runningFinalProcurementSaves();
    // The guard lives in the coroutine frame, so the count drops when the coroutine ends, by
    // whichever exit, and not when it merely suspends.
    const auto finished = qScopeGuard([] { --runningFinalProcurementSaves(); });
    if (inFlight.isValid()) {
        try {
            // Without this wait the snapshot would still carry the revision from before the
            // running save.
            const std::optional<QString> revision = co_await inFlight;
            if (revision) {
                snapshot[kCommercialReadRevisionKey] = revision->toStdString();
            }
        } catch (...) {
            // That save's failure was shown by the page; this one still tries with what it has.
        }
    }
    std::exception_ptr failure;
    try {
        const QString text = json::dump(snapshot);
        co_await saveCommercialStatementJson(projectId, text);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    const QString message = kProcurementSaveFailed + commercialErrorText(failure);
    qDebug().noquote() << message;
    // The window outlives the page: the last edits must not vanish unseen.
    if (window) {
        showCorvaneSnackBar(window, message);
    }
}

} // namespace

bool hasRunningFinalProcurementSaves() {
    return runningFinalProcurementSaves() > 0;
}

ProcurementScheduleController::ProcurementScheduleController(QString projectId, std::optional<QString> tenderId,
                                                             std::optional<DateTime> returnAt, Options options,
                                                             QObject* parent)
    : QObject(parent)
    , m_projectId(std::move(projectId))
    , m_tenderId(std::move(tenderId))
    , m_returnAt(std::move(returnAt))
    , m_tender(m_tenderId && !m_tenderId->trimmed().isEmpty())
    , m_options(std::move(options)) {
    // Cached text is read at once, while both remote loads start here and run on. They are kept as
    // shared futures because ensureLoaded and refreshAfterCacheStart may each await the same one.
    m_cachedStatement = readCachedCommercialStatementJson(m_projectId);
    m_cachedProgramme = programme::readCachedProgrammeStateJson(m_projectId);
    // One cached source is enough to count as a cache start, so the remote texts are still
    // compared later even if the other source had to be waited for.
    m_startedFromCache = m_cachedStatement.has_value() || m_cachedProgramme.has_value();
    m_remoteStatement = SharedFuture<std::optional<QString>>(loadCommercialStatementJson(m_projectId));
    m_remoteProgramme = SharedFuture<std::optional<QString>>(programme::loadProgrammeStateJson(m_projectId));
}

// Destruction counts as leaving the page, so unsaved rows still get their last save. If close()
// has already run, this does nothing.
ProcurementScheduleController::~ProcurementScheduleController() {
    close();
}

QCoro::Task<void> ProcurementScheduleController::ensureLoaded(QString projectId) {
    if (!m_open || m_appliedProjectId == projectId) {
        co_return;
    }
    // Marked before the first wait, so a second call for the same project made while loading
    // returns at once instead of loading twice.
    m_appliedProjectId = projectId;
    QPointer<ProcurementScheduleController> alive(this);
    // Local copies, because the controller may be destroyed during a wait and its members must not
    // be touched afterwards. Each co_await below is followed by a check of alive before a member
    // is used.
    const SharedFuture<std::optional<QString>> remoteStatement = m_remoteStatement;
    const SharedFuture<std::optional<QString>> remoteProgramme = m_remoteProgramme;
    std::optional<QString> statement = m_cachedStatement;
    std::optional<QString> programmeText = m_cachedProgramme;
    const bool fromCache = m_startedFromCache;
    // Only the source with no cached text is waited for, so a full cache shows rows without any
    // delay.
    if (!statement) {
        statement = co_await remoteStatement;
    }
    if (!alive) {
        co_return;
    }
    if (!programmeText) {
        programmeText = co_await remoteProgramme;
    }
    if (!alive || !m_open) {
        co_return;
    }
    applySources(statement, programmeText);
    if (fromCache) {
        co_await refreshAfterCacheStart();
    }
}

QCoro::Task<void> ProcurementScheduleController::refreshAfterCacheStart() {
    // The edit counter and revision are noted before waiting, to tell afterwards whether the
    // remote text may still replace what is on screen.
    const int editCounter = m_editCounter;
    const std::optional<QString> revision = readRevisionOf(m_document);
    const SharedFuture<std::optional<QString>> remoteStatement = m_remoteStatement;
    const SharedFuture<std::optional<QString>> remoteProgramme = m_remoteProgramme;
    QPointer<ProcurementScheduleController> alive(this);
    const std::optional<QString> statement = co_await remoteStatement;
    if (!alive) {
        co_return;
    }
    const std::optional<QString> programmeText = co_await remoteProgramme;
    // The remote text is dropped if anything moved on during the wait. A user edit raises the
    // counter, say from 0 to 1, and applying the older text would lose it. The revision is
    // compared too, because applySources can start a save without raising the counter, and such a
    // save may have finished by now.
    if (!alive || !m_open || m_editCounter != editCounter || m_saving || readRevisionOf(m_document) != revision) {
        co_return;
    }
    // Identical text is not applied again, which spares a redraw and a possible save.
    if (statement == m_appliedStatement && programmeText == m_appliedProgramme) {
        co_return;
    }
    applySources(statement, programmeText);
}

void ProcurementScheduleController::applySources(const std::optional<QString>& statementText,
                                                 const std::optional<QString>& programmeText) {
    m_appliedStatement = statementText;
    m_appliedProgramme = programmeText;
    Json document = decodeStatementText(statementText);
    const QList<ProcurementScheduleRow> stored = procurementRowsFromCommercialJson(document);
    const std::set<QString> hidden = procurementExcludedTradeKeysFromCommercialJson(document);
    QList<ProcurementTradeStart> starts;
    // A tender takes no start dates from the programme, so its trade starts stay empty and startOf
    // finds nothing.
    if (!m_tender) {
        starts = procurementTradeStartsFromProgrammeState(programmeText);
    }
    QList<ProcurementScheduleRow> rows = reconcileProcurementSchedule(hidden, starts, stored);

    bool defaultsChanged = false;
    if (m_tender) {
        for (ProcurementScheduleRow& row : rows) {
            // Fills tender rows that lack a quote deadline with the tender's return date. Dates
            // already present are kept.
            if (!row.quoteRequiredBy && m_returnAt) {
                row.quoteRequiredBy = m_returnAt;
                defaultsChanged = true;
            }
            // On a tender, an amount held as an order value moves to the quote unless the order is
            // placed. A contacted row with an order value of 12000 and no quote ends with a quote
            // of 12000 and no order value.
            if (!row.quotedValue && row.orderValue && row.status != ProcurementQuoteStatus::orderPlaced) {
                row.quotedValue = row.orderValue;
                row.orderValue.reset();
                defaultsChanged = true;
            }
        }
    }

    // The document is moved only now, after the stored rows and hidden keys have been read from
    // it.
    m_document = std::move(document);
    m_hiddenTradeKeys = hidden;
    m_tradeStarts = starts;
    m_rows = std::move(rows);
    m_loading = false;
    // The schedule counts as saved only if it matches what was loaded. Three stored rows that
    // become four after reconciling, or one filled default, make it unsaved and lead to the save
    // below.
    m_saved = statementText.has_value() && m_rows.size() == stored.size() && !defaultsChanged;
    emit redrawRequested();
    // An empty schedule is not written merely because it was opened.
    if (!m_saved && !m_rows.isEmpty()) {
        scheduleSave(kSaveDelay);
    }
}

// The pointer refers into m_rows, so it is valid only until rows are added, removed or replaced.
// Look the row up again after any co_await. An unknown id gives null.
ProcurementScheduleRow* ProcurementScheduleController::row(const QString& rowId) {
    for (ProcurementScheduleRow& candidate : m_rows) {
        if (candidate.id == rowId) {
            return &candidate;
        }
    }
    return nullptr;
}

QSet<QString> ProcurementScheduleController::programmeTradeKeys() const {
    QSet<QString> keys;
    for (const ProcurementTradeStart& start : m_tradeStarts) {
        keys.insert(start.tradeKey);
    }
    return keys;
}

std::optional<DateTime> ProcurementScheduleController::startOf(const QString& tradeKey) const {
    for (const ProcurementTradeStart& start : m_tradeStarts) {
        if (start.tradeKey == tradeKey) {
            return start.start;
        }
    }
    return std::nullopt;
}

std::optional<DateTime> ProcurementScheduleController::tenderReturnDate() const {
    return m_tender ? m_returnAt : std::nullopt;
}

void ProcurementScheduleController::setTradeFilter(std::optional<QString> trade) {
    m_tradeFilter = std::move(trade);
    emit redrawRequested();
}

void ProcurementScheduleController::setSort(Sort sort) {
    m_sort = sort;
    emit redrawRequested();
}

// The one date that sorting and the overdue test both use: the quote deadline for a tender, the
// critical order date for a live project.
std::optional<QDate> ProcurementScheduleController::keyDate(const ProcurementScheduleRow& row) const {
    if (m_tender) {
        return row.quoteRequiredBy ? std::optional<QDate>(row.quoteRequiredBy->date()) : std::nullopt;
    }
    return row.criticalOrderDate();
}

bool ProcurementScheduleController::isOverdue(const ProcurementScheduleRow& row) const {
    const ProcurementQuoteStatus finished =
        m_tender ? ProcurementQuoteStatus::quoteReceived : ProcurementQuoteStatus::orderPlaced;
    const std::optional<QDate> date = keyDate(row);
    // A row due today is not overdue yet, and a row without a date never is.
    return date && row.status != finished && *date < Clock::instance().today();
}

QList<ProcurementScheduleRow> ProcurementScheduleController::visibleRows() const {
    QList<ProcurementScheduleRow> visible;
    for (const ProcurementScheduleRow& candidate : m_rows) {
        // The filter compares the exact trade text, not the normalised key.
        if (!m_tradeFilter || candidate.trade == *m_tradeFilter) {
            visible.append(candidate);
        }
    }
    const auto byTrade = [](const ProcurementScheduleRow& a, const ProcurementScheduleRow& b) {
        return a.trade.toLower() < b.trade.toLower();
    };
    if (m_sort == Sort::trade) {
        std::stable_sort(visible.begin(), visible.end(), byTrade);
    } else {
        // Equal dates fall back to trade order, ignoring case, and the stable sort leaves rows
        // equal in both in their m_rows order. The fallback date gives two undated rows the same
        // key, so they too are ordered by trade.
        std::stable_sort(visible.begin(), visible.end(), [&](const auto& a, const auto& b) {
            const QDate first = keyDate(a).value_or(kProcurementNoKeyDate);
            const QDate second = keyDate(b).value_or(kProcurementNoKeyDate);
            return first != second ? first < second : byTrade(a, b);
        });
    }
    return visible;
}

QStringList ProcurementScheduleController::tradeNames() const {
    QStringList names;
    for (const ProcurementScheduleRow& candidate : m_rows) {
        // Names are distinct by exact text, while the sort below ignores case. packageCount() is
        // the length of this list.
        if (!names.contains(candidate.trade)) {
            names.append(candidate.trade);
        }
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

int ProcurementScheduleController::packageCount() const {
    return static_cast<int>(tradeNames().size());
}

int ProcurementScheduleController::overdueCount() const {
    // Counts over all rows, so the trade filter does not change the figure. The same holds for
    // finishedCount() and valueTotal().
    return static_cast<int>(std::count_if(m_rows.cbegin(), m_rows.cend(), [this](const auto& r) { return isOverdue(r); }));
}

int ProcurementScheduleController::finishedCount() const {
    const ProcurementQuoteStatus finished =
        m_tender ? ProcurementQuoteStatus::quoteReceived : ProcurementQuoteStatus::orderPlaced;
    return static_cast<int>(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [finished](const auto& r) { return r.status == finished; }));
}

Money ProcurementScheduleController::valueTotal() const {
    Money total;
    if (m_tender) {
        for (const ProcurementScheduleRow& candidate : m_rows) {
            if (candidate.quotedValue) {
                // An amount that cannot be turned into Money adds nothing, so one bad value does
                // not spoil the total.
                total += Money::fromDouble(*candidate.quotedValue).value_or(Money());
            }
        }
        return total;
    }
    for (const Money& value : placedProcurementOrderValues(m_rows)) {
        total += value;
    }
    return total;
}

// The common last step of the edits here, to be called after the data has changed. Raising the
// counter is what lets a running save or refresh notice that its copy is out of date.
void ProcurementScheduleController::changed() {
    if (!m_open) {
        return;
    }
    ++m_editCounter;
    m_saved = false;
    emit redrawRequested();
    scheduleSave(kSaveDelay);
}

void ProcurementScheduleController::scheduleSave(std::chrono::milliseconds delay) {
    // Dropping the pending timer restarts the delay, so a run of quick edits leads to one save
    // after the last of them.
    m_saveTimer.reset();
    QPointer<ProcurementScheduleController> guarded(this);
    const auto fire = [guarded] {
        // A local copy of the pointer is used because resetting m_saveTimer may destroy this
        // lambda together with its capture.
        if (QPointer<ProcurementScheduleController> controller = guarded) {
            controller->m_saveTimer.reset();
            fireAndForget(controller->save());
        }
    };
    // A save without delay still goes through the event loop, so it starts after the current code
    // has returned. It is not held in m_saveTimer and cannot be cancelled there; save() checks
    // m_open itself.
    if (delay.count() == 0) {
        QTimer::singleShot(0, this, fire);
        return;
    }
    m_saveTimer = Clock::instance().schedule(delay, fire);
}

// Builds the document to be written without changing the members, so a failed save leaves the
// working rows as they were. When a posting hook is registered, it adds its entries to the
// snapshot alone.
ProcurementScheduleController::SaveSnapshot ProcurementScheduleController::buildSaveSnapshot() const {
    const DateTime now = Clock::instance().nowUtc();
    SaveSnapshot snapshot = buildProcurementSaveSnapshot(m_document, m_hiddenTradeKeys, m_tradeStarts, m_rows);
    if (const ProcurementCvrHooks::OrderPosting& post = procurementCvrHooks().postOrderValues) {
        post(snapshot.document, snapshot.rows, programmeTradeKeys(), now);
    }
    return snapshot;
}

QCoro::Task<void> ProcurementScheduleController::save() {
    if (!m_open || !isLoaded()) {
        co_return;
    }
    // Saves must not overlap, since the next one needs the revision that this one returns. The
    // request is only noted, and the running save acts on it when it ends.
    if (m_saving) {
        m_resaveRequested = true;
        co_return;
    }
    m_saveTimer.reset();
    m_saving = true;
    // Compared after the wait to find edits made while this save was running.
    const int editCounter = m_editCounter;
    m_resaveRequested = false;
    emit redrawRequested();

    SaveSnapshot snapshot = buildSaveSnapshot();
    const QString text = json::dump(snapshot.document);
    // Kept as a member so that close() can pass the running save on to saveOnLeaving, which waits
    // for it. The local copy below is the one awaited, as the controller may be gone by then.
    m_saveInFlight = SharedFuture<std::optional<QString>>(saveCommercialStatementJson(m_projectId, text));
    const SharedFuture<std::optional<QString>> inFlight = m_saveInFlight;
    QPointer<ProcurementScheduleController> alive(this);
    std::optional<QString> revision;
    std::exception_ptr failure;
    try {
        revision = co_await inFlight;
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing below may run on a destroyed controller. Its close() has already arranged the last
    // save if one was needed.
    if (!alive) {
        co_return;
    }
    m_saveInFlight = SharedFuture<std::optional<QString>>();
    // After a failure the rows stay in memory and m_saved is left as it was. Another attempt is
    // scheduled here only if one was asked for during this save, and it uses the normal delay
    // rather than running at once.
    if (failure) {
        if (!m_open) {
            co_return;
        }
        m_saving = false;
        const bool resave = std::exchange(m_resaveRequested, false);
        if (resave) {
            scheduleSave(kSaveDelay);
        }
        emit redrawRequested();
        emit messageRequested(kProcurementSaveFailed + commercialErrorText(failure));
        co_return;
    }
    // The revision goes into both documents. m_document needs it when newer edits are kept,
    // because the next snapshot is built from it and would otherwise carry the old revision.
    if (revision) {
        snapshot.document[kCommercialReadRevisionKey] = revision->toStdString();
        m_document[kCommercialReadRevisionKey] = revision->toStdString();
    }
    if (!m_open) {
        co_return;
    }
    // If the counter was 4 at the start and is 5 now, the snapshot lacks the latest edit. The
    // current rows are then kept, and another save follows straight away.
    const bool dirtyAgain = m_resaveRequested || m_editCounter != editCounter;
    if (!dirtyAgain) {
        // With no newer edits the snapshot becomes the working state, including whatever the
        // posting hook wrote into it.
        m_document = std::move(snapshot.document);
        m_rows = std::move(snapshot.rows);
    }
    m_saving = false;
    m_resaveRequested = false;
    m_saved = !dirtyAgain;
    emit redrawRequested();
    if (dirtyAgain) {
        scheduleSave(std::chrono::milliseconds(0));
    }
}

void ProcurementScheduleController::addSupplier(const QString& trade) {
    // The start date is looked up by the normalised trade, while the row keeps the name as given.
    m_rows.append(ProcurementScheduleRow::blank(startOf(normaliseProcurementTrade(trade)), trade, tenderReturnDate()));
    changed();
}

std::optional<ProcurementScheduleController::DeletedRow> ProcurementScheduleController::deleteSupplier(const QString& rowId) {
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const auto& r) { return r.id == rowId; });
    if (found == m_rows.cend()) {
        return std::nullopt;
    }
    // The row is copied before it is erased, because undoDelete() needs all of it and found is no
    // longer valid after the erase.
    DeletedRow deleted{*found, false, {}};
    const QString key = normaliseProcurementTrade(deleted.row.trade);
    const auto sameTrade = std::count_if(m_rows.cbegin(), m_rows.cend(),
                                         [&](const auto& r) { return normaliseProcurementTrade(r.trade) == key; });
    // Counted before the erase, so 1 means this is the trade's last row. Of two rows for a
    // programme trade, deleting the first just removes it; deleting the second also hides the
    // trade, and reconciling receives that hidden key at the next load.
    deleted.hidPackage = sameTrade == 1 && programmeTradeKeys().contains(key);
    m_rows.erase(found);
    if (deleted.hidPackage) {
        m_hiddenTradeKeys.insert(key);
        // A filter on the trade just removed would leave an empty table.
        if (m_tradeFilter == deleted.row.trade) {
            m_tradeFilter.reset();
        }
        deleted.message = deleted.row.trade + QStringLiteral(" removed from this procurement schedule.");
    } else {
        const QString company = deleted.row.companyName.trimmed();
        deleted.message = (company.isEmpty() ? QStringLiteral("Supplier row") : deleted.row.companyName) +
                          QStringLiteral(" removed.");
    }
    changed();
    return deleted;
}

void ProcurementScheduleController::undoDelete(const DeletedRow& deleted) {
    if (!m_open) {
        return;
    }
    // Erasing a key that is not hidden has no effect, so this suits both kinds of deletion. The
    // row returns at the end of m_rows, not at its old position.
    m_hiddenTradeKeys.erase(normaliseProcurementTrade(deleted.row.trade));
    m_rows.append(deleted.row);
    changed();
}

QCoro::Task<void> ProcurementScheduleController::changeStatus(QString rowId, ProcurementQuoteStatus status) {
    ProcurementScheduleRow* target = row(rowId);
    if (!m_open || !target) {
        co_return;
    }
    if (status == ProcurementQuoteStatus::orderPlaced) {
        // A placed order needs a destination, so without a selector the request is ignored and the
        // status stays as it was.
        if (!m_options.selectDestination) {
            co_return;
        }
        QPointer<ProcurementScheduleController> alive(this);
        // Copies are handed to the selector because m_rows and m_document can be replaced while
        // the user is choosing.
        const ProcurementScheduleRow shown = *target;
        const Json document = m_document;
        const std::optional<ProcurementCvrDestination> destination =
            co_await m_options.selectDestination(shown, document);
        if (!alive || !m_open) {
            co_return;
        }
        // Looked up again by id: the earlier pointer may be stale after the wait, and the row may
        // have been deleted.
        target = row(rowId);
        const ProcurementCvrHooks::DestinationLink link = procurementCvrHooks().linkDestination;
        if (!destination || !target || !link) {
            // Nothing was changed, but the redraw lets the view show the stored status again after
            // a cancelled choice.
            emit redrawRequested();
            co_return;
        }
        // The hook gets the live document and row to change, so changed() has to follow it to
        // redraw and save.
        link(m_document, *target, *destination);
        changed();
        co_return;
    }
    target->status = status;
    // Marking a tender quote as received fills in today's date, but a date entered earlier is
    // kept.
    if (m_tender && status == ProcurementQuoteStatus::quoteReceived && !target->quoteReceivedDate) {
        target->quoteReceivedDate = DateTime::fromDate(Clock::instance().today());
    }
    changed();
}

void ProcurementScheduleController::restoreHiddenPackage(const QString& tradeKey) {
    // A key that is not hidden is ignored, so a repeated restore does not add a second blank row.
    if (m_hiddenTradeKeys.erase(tradeKey) == 0) {
        return;
    }
    m_rows.append(ProcurementScheduleRow::blank(startOf(tradeKey), procurementTradeLabel(tradeKey)));
    changed();
}

void ProcurementScheduleController::addCustomPackage(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    const QString key = normaliseProcurementTrade(trimmed);
    // Adding a package by name also brings its trade out of hiding; otherwise the key would still
    // be saved as hidden beside the new row.
    m_hiddenTradeKeys.erase(key);
    m_rows.append(ProcurementScheduleRow::blank(startOf(key), trimmed, tenderReturnDate()));
    // The filter is cleared so that the new row can be seen whatever trade was selected.
    m_tradeFilter.reset();
    changed();
}

void ProcurementScheduleController::close() {
    if (!m_open) {
        return;
    }
    // Cleared first, so a save already queued or in flight finds the controller closed. save()
    // then returns early or leaves the rows alone.
    m_open = false;
    m_saveTimer.reset();
    if (!m_saved && isLoaded()) {
        // The snapshot is built now, while the rows still exist, and the coroutine receives what
        // it needs as arguments because it may outlive this object. A save still in flight is
        // passed along so that the last one waits for it. A schedule that never finished loading
        // is not written.
        fireAndForget(saveOnLeaving(m_saveInFlight, m_projectId, buildSaveSnapshot().document, m_options.window));
    }
}

} // namespace corvane::commercial
