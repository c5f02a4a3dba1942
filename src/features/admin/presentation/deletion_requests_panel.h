#pragma once

// The first panel of the console's control column: the open account deletion requests, newest
// first, each with its workflow status menu.

#include "features/admin/domain/admin_dashboard_summary.h"
#include "features/admin/presentation/admin_console_widgets.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::admin {

// The requested-at time in local time as "dd MMM yyyy, HH:mm"; "Date unavailable" without one.
QString deletionRequestTimeText(const std::optional<DateTime>& requestedAt);

// One request: the e-mail over its scope and time, the requester's note, and a chip with its
// status. An open request's red chip opens the menu of the six statuses; a closed one's chip only
// names its status, with the outcome note under the request's own.
class DeletionRequestRow : public ListLine {
    Q_OBJECT

public:
    explicit DeletionRequestRow(const AdminDeletionRequest& request, QWidget* parent = nullptr);
    // The requester's note and, when closed, the outcome note; null when there is none.
    QLabel* noteLabel() const { return m_note; }
    QLabel* outcomeLabel() const { return m_outcome; }

    const AdminDeletionRequest& request() const { return m_request; }
    QToolButton* statusChip() const { return m_chip; }
    QMenu* statusMenu() const { return m_menu; }

signals:
    void statusChosen(const QString& status);

private:
    AdminDeletionRequest m_request;
    QToolButton* m_chip = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_outcome = nullptr;
};

class DeletionRequestsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownRequests = 8;

    // `container` must outlive the panel; a status change started here checks it is still alive.
    DeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                          QWidget* parent = nullptr);

    // The open requests listed, in the order shown: the newest eight until "Show all".
    const QList<DeletionRequestRow*>& rows() const { return m_rows; }
    // The closed requests, newest first, once "Show closed requests" was pressed.
    const QList<DeletionRequestRow*>& closedRows() const { return m_closedRows; }
    // The empty line, when no request is open; null otherwise.
    EmptyLine* emptyLine() const { return m_empty; }
    // How many are open (and closed); null when there are no requests at all.
    QLabel* countLabel() const { return m_count; }
    // Null when every open request is listed / when none is closed.
    QPushButton* showAllButton() const { return m_showAll; }
    QPushButton* showClosedButton() const { return m_showClosed; }

private:
    void addOpenRows(qsizetype from, qsizetype to);
    void toggleClosed();
    ProviderContainer* m_container = nullptr;
    QList<AdminDeletionRequest> m_open;
    QList<AdminDeletionRequest> m_closed;
    QVBoxLayout* m_list = nullptr;
    QVBoxLayout* m_closedList = nullptr;
    QList<DeletionRequestRow*> m_rows;
    QList<DeletionRequestRow*> m_closedRows;
    EmptyLine* m_empty = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_showAll = nullptr;
    QPushButton* m_showClosed = nullptr;
};

// The console's deletion slot (AdminDashboardPage::Options::deletionRequestsPanel).
QWidget* buildDeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                                    QWidget* parent);

// "3 open requests" (one "request"), with " · 2 closed" when any is closed.
QString deletionRequestsCountText(qsizetype open, qsizetype closed);

// Moves `request` to `status` once the operator confirms, naming the requester and, for a status
// that closes it, taking an optional outcome note: the same status does nothing; success
// drops the console's summary and says so, failure tells why, each only while `page` is shown.
// A page closed meanwhile shows nothing; the update still runs to its end.
QCoro::Task<void> changeDeletionRequestStatus(ProviderContainer& container, QWidget* page,
                                              AdminDeletionRequest request, QString status);

} // namespace corvane::admin
