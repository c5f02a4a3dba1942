#pragma once

#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/presentation/bid_approval_notifications/notification_overlay_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
class ProgressRing;
}

namespace corvane::preconstruction {

// The issued decision pack of one notification, with the director's decision controls while the
// signed-in approver still has to decide, or the recorded outcome. Closes without a result,
// whether closed or decided.
class BidDecisionReviewDialog : public NotificationOverlayDialog {
    Q_OBJECT

public:
    BidDecisionReviewDialog(ProviderContainer& container, QString workspaceId, BidApprovalNotification notification,
                            QWidget* host);

    // "bid", "conditional_bid" or "no_bid".
    QString decision() const { return m_decision; }
    bool isSaving() const { return m_saving; }

private:
    QWidget* buildBody();
    QWidget* buildFooter();
    void setSaving(bool saving);
    // The record button names the decision it records.
    void showDecisionOnButton();
    QCoro::Task<void> save();

    ProviderContainer& m_container;
    QString m_workspaceId;
    BidApprovalNotification m_notification;
    QString m_decision = QStringLiteral("bid");
    bool m_saving = false;
    QButtonGroup* m_segments = nullptr;
    QWidget* m_choice = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_record = nullptr;
    ProgressRing* m_savingRing = nullptr;
};

} // namespace corvane::preconstruction
