#pragma once

#include "core/async/shared_future.h"
#include "core/json/json.h"
#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/commercial/procurement/procurement_cvr_destination.h"
#include "features/commercial/procurement/procurement_save_snapshot.h"
#include "features/commercial/procurement/procurement_schedule.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace corvane {
class ScheduledCall;
}

namespace corvane::commercial {

// The procurement schedule of one project (or of a tender's planning project), without its
// window: the statement document it lives in, the reconciled supplier rows, the hidden programme
// trades and the programme's trade starts. Every edit is made in place (row()) and followed by
// changed(), which saves 800 ms after the last edit; one save runs at a time, and an edit made
// during it gets a second save straight after. Each save posts the placed orders into the open
// CVR records (procurementCvrHooks()). Timers run on Clock::instance(); the CVR destination comes
// through Options.
// Destroying the controller (or close()) saves unsaved edits after the save in flight.
class ProcurementScheduleController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{800};

    enum class Sort { criticalDate, trade };

    // Given the row and the statement document; none when cancelled.
    using DestinationPicker =
        std::function<QCoro::Task<std::optional<ProcurementCvrDestination>>(ProcurementScheduleRow, Json)>;

    struct Options {
        // The page's widget: the last save on leaving shows its failure on its window's snack bar.
        QPointer<QWidget> window;
        DestinationPicker selectDestination;
    };

    // What deleting a row did, for its message and its undo.
    struct DeletedRow {
        ProcurementScheduleRow row;
        bool hidPackage = false;
        QString message;
    };

    // Reads the device's copies and starts both remote loads at once.
    ProcurementScheduleController(QString projectId, std::optional<QString> tenderId, std::optional<DateTime> returnAt,
                                  Options options = {}, QObject* parent = nullptr);
    ~ProcurementScheduleController() override;

    const QString& projectId() const { return m_projectId; }
    bool isTender() const { return m_tender; }
    const std::optional<QString>& tenderId() const { return m_tenderId; }
    const std::optional<DateTime>& returnAt() const { return m_returnAt; }

    // Applies the first sources once per project id, then refreshes once after a start from the
    // device's copies.
    QCoro::Task<void> ensureLoaded(QString projectId);

    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_appliedProjectId.has_value() && !m_loading; }
    bool isSaving() const { return m_saving; }
    bool isSaved() const { return m_saved; }
    bool hasPendingSave() const { return m_saveTimer != nullptr; }
    int editCounter() const { return m_editCounter; }

    const Json& document() const { return m_document; }
    const QList<ProcurementScheduleRow>& rows() const { return m_rows; }
    // The row with that id, to edit in place (then changed()); nullptr when there is none.
    ProcurementScheduleRow* row(const QString& rowId);
    const std::set<QString>& hiddenTradeKeys() const { return m_hiddenTradeKeys; }
    const QList<ProcurementTradeStart>& tradeStarts() const { return m_tradeStarts; }
    QSet<QString> programmeTradeKeys() const;

    const std::optional<QString>& tradeFilter() const { return m_tradeFilter; }
    void setTradeFilter(std::optional<QString> trade);
    Sort sort() const { return m_sort; }
    void setSort(Sort sort);

    // The rows of the filter in the work-list order.
    QList<ProcurementScheduleRow> visibleRows() const;
    // Every distinct trade text, by lower-cased text.
    QStringList tradeNames() const;
    // The date the work list runs by: quote required by (tender), else the critical order date.
    std::optional<QDate> keyDate(const ProcurementScheduleRow& row) const;
    bool isOverdue(const ProcurementScheduleRow& row) const;
    int packageCount() const;
    int overdueCount() const;
    // Rows with quotes received (tender) or orders placed.
    int finishedCount() const;
    // All quoted values (tender), else the placed order totals; summed exactly.
    Money valueTotal() const;

    // After every edit: unsaved, and the save 800 ms after the last one.
    void changed();
    // Saves now; while a save runs, asks for another one after it.
    QCoro::Task<void> save();

    void addSupplier(const QString& trade);
    // Removes the row; the only row of a programme trade hides that trade's package.
    std::optional<DeletedRow> deleteSupplier(const QString& rowId);
    void undoDelete(const DeletedRow& deleted);
    // "Order Placed" asks for the CVR destination first; cancelling keeps the row as it was.
    QCoro::Task<void> changeStatus(QString rowId, ProcurementQuoteStatus status);
    void restoreHiddenPackage(const QString& tradeKey);
    // A blank name does nothing.
    void addCustomPackage(const QString& name);

    // The document and rows a save writes, the placed orders posted into its open CVR records.
    using SaveSnapshot = ProcurementSaveSnapshot;
    SaveSnapshot buildSaveSnapshot() const;

    // Where the save on leaving shows its failure; a page sets its top-level window as it goes.
    void setWindow(QPointer<QWidget> window) { m_options.window = std::move(window); }
    // Ends the timer; unsaved edits are saved in the background after the save in flight.
    void close();

signals:
    void redrawRequested();
    // A short message for the page's snack bar.
    void messageRequested(const QString& text);

private:
    void applySources(const std::optional<QString>& statementText, const std::optional<QString>& programmeText);
    QCoro::Task<void> refreshAfterCacheStart();
    void scheduleSave(std::chrono::milliseconds delay);
    std::optional<DateTime> startOf(const QString& tradeKey) const;
    std::optional<DateTime> tenderReturnDate() const;

    QString m_projectId;
    std::optional<QString> m_tenderId;
    std::optional<DateTime> m_returnAt;
    bool m_tender = false;
    Options m_options;

    std::optional<QString> m_cachedStatement;
    std::optional<QString> m_cachedProgramme;
    bool m_startedFromCache = false;
    SharedFuture<std::optional<QString>> m_remoteStatement;
    SharedFuture<std::optional<QString>> m_remoteProgramme;
    std::optional<QString> m_appliedStatement;
    std::optional<QString> m_appliedProgramme;

    Json m_document = Json::object();
    QList<ProcurementScheduleRow> m_rows;
    std::set<QString> m_hiddenTradeKeys;
    QList<ProcurementTradeStart> m_tradeStarts;
    std::optional<QString> m_tradeFilter;
    Sort m_sort = Sort::criticalDate;

    bool m_loading = true;
    bool m_saving = false;
    bool m_saved = false;
    bool m_resaveRequested = false;
    int m_editCounter = 0;
    std::optional<QString> m_appliedProjectId;
    SharedFuture<std::optional<QString>> m_saveInFlight;
    std::unique_ptr<ScheduledCall> m_saveTimer;
    bool m_open = true;
};

// Whether the last save of a closed page is still under way (tests wait for it before they end).
bool hasRunningFinalProcurementSaves();

} // namespace corvane::commercial
