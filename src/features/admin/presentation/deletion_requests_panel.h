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
class QToolButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::admin {

// The requested-at time in local time as "dd MMM yyyy, HH:mm"; "Date unavailable" without one.
QString deletionRequestTimeText(const std::optional<DateTime>& requestedAt);

// One open request: the e-mail over its scope and time, and a red chip with its status that
// opens the menu of the six statuses.
class DeletionRequestRow : public ListLine {
    Q_OBJECT

public:
    explicit DeletionRequestRow(const AdminDeletionRequest& request, QWidget* parent = nullptr);

    const AdminDeletionRequest& request() const { return m_request; }
    QToolButton* statusChip() const { return m_chip; }
    QMenu* statusMenu() const { return m_menu; }

signals:
    void statusChosen(const QString& status);

private:
    AdminDeletionRequest m_request;
    QToolButton* m_chip = nullptr;
    QMenu* m_menu = nullptr;
};

class DeletionRequestsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownRequests = 8;

    // `container` must outlive the panel; a status change started here checks it is still alive.
    DeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                          QWidget* parent = nullptr);

    // In the order shown.
    const QList<DeletionRequestRow*>& rows() const { return m_rows; }
    // The empty line, when no request is open; null otherwise.
    EmptyLine* emptyLine() const { return m_empty; }

private:
    QList<DeletionRequestRow*> m_rows;
    EmptyLine* m_empty = nullptr;
};

// The console's deletion slot (AdminDashboardPage::Options::deletionRequestsPanel).
QWidget* buildDeletionRequestsPanel(ProviderContainer& container, const AdminDashboardSummary& summary,
                                    QWidget* parent);

// Moves `request` to `status` once the operator confirms: the same status does nothing; success
// drops the console's summary and says so, failure tells why, each only while `page` is shown.
// A page closed meanwhile shows nothing; the update still runs to its end.
QCoro::Task<void> changeDeletionRequestStatus(ProviderContainer& container, QWidget* page,
                                              AdminDeletionRequest request, QString status);

} // namespace corvane::admin
