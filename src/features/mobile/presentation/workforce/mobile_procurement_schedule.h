#pragma once

#include "core/state/subscription.h"
#include "features/mobile/domain/procurement/mobile_procurement.h"

#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

// The site app's "Procurement" area: the packages of the commercial statement with their planned
// site dates, read-only, refreshed by pulling the list down.
namespace corvane::mobile {

class MobileProcurementSchedule : public QWidget {
    Q_OBJECT

public:
    MobileProcurementSchedule(ProviderContainer& container, QString projectId, int reloadSignal,
                              QWidget* parent = nullptr);
    ~MobileProcurementSchedule() override;

    // One at a time: a refresh asked for while one runs is dropped.
    QCoro::Task<void> refresh();
    void setReloadSignal(int signal);
    bool isLoading() const { return m_loading; }
    const std::optional<MobileProcurementData>& data() const { return m_data; }
    // Refreshes started, including the dropped ones' callers being told no.
    int refreshesRun() const { return m_refreshesRun; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pullToRefresh();
    void redraw();
    QWidget* packageCard(const commercial::ProcurementScheduleRow& row, QWidget* parent);
    void openContact(const QString& address);

    ProviderContainer& m_container;
    QString m_projectId;
    int m_reloadSignal = 0;
    std::optional<MobileProcurementData> m_data;
    std::optional<QString> m_error;
    bool m_loading = false;
    QString m_query;
    bool m_outstandingOnly = false;
    QSet<QString> m_expanded;
    int m_refreshesRun = 0;
    Subscription m_pulse;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QLabel* m_subtitle = nullptr;
    QLabel* m_pullIndicator = nullptr;
    QScrollArea* m_scroll = nullptr;
    QProgressBar* m_progress = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_summary = nullptr;
    QWidget* m_filters = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_outstanding = nullptr;
    QWidget* m_list = nullptr;
    int m_dragStartY = -1;
    bool m_pullArmed = true;
};

} // namespace corvane::mobile
