#pragma once

#include "core/state/subscription.h"

#include <QFrame>

#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::design {

// "Company project workflow": the active workspace's default procurement route for new leads and
// projects. Only a company administrator can change it; a choice is saved at once and reported
// in a snack bar.
class ProcurementSettings : public QFrame {
    Q_OBJECT

public:
    explicit ProcurementSettings(ProviderContainer& container, QWidget* parent = nullptr);

    QComboBox* modeBox() const { return m_mode; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshControls();
    QCoro::Task<void> saveMode(int index);

    ProviderContainer& m_container;
    QComboBox* m_mode;
    QLabel* m_modeLabel;
    QProgressBar* m_loading;
    QPushButton* m_retry;
    QProgressBar* m_saving;
    QLabel* m_adminOnly;
    bool m_isAdmin = false;
    bool m_isSaving = false;
    bool m_filling = false;
    Subscription m_modeWatch;
    Subscription m_memberWatch;
};

} // namespace corvane::design
