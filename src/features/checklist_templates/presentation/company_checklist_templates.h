#pragma once

#include "core/json/json.h"
#include "core/state/subscription.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::checklist_templates {

// Adds (or, in replace mode, sets) the chosen template items on the sheet.
using ApplyChecklistItems = std::function<QCoro::Task<void>(QList<Json>)>;

// The control a checklist sheet places above its items: "Save company template" stores the
// sheet's items as the company standard (for people with the procurement-management right), and
// "Apply company template" hands picked items of the stored standard back to the sheet.
class CompanyChecklistTemplates : public QWidget {
    Q_OBJECT

public:
    CompanyChecklistTemplates(ProviderContainer& container, std::optional<QString> workspaceId, QString sheetKey,
                              QList<Json> entries, ApplyChecklistItems onApply, bool replaceMode = false,
                              QWidget* parent = nullptr);

    // The sheet's current items changed.
    void setEntries(QList<Json> entries);

    QPushButton* saveButton() const { return m_save; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* retryButton() const { return m_retry; }

private:
    void refreshButtons();
    // The template (and the right to save it) again, when the last read of the template failed.
    void readAgainAfterFailure();
    QCoro::Task<void> save();
    QCoro::Task<void> apply();

    ProviderContainer& m_container;
    QString m_workspaceId;
    QString m_sheetKey;
    QList<Json> m_entries;
    ApplyChecklistItems m_onApply;
    bool m_replaceMode;
    bool m_busy = false;
    bool m_canManage = false;
    QPushButton* m_save = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_retry = nullptr;
    Subscription m_templateWatch;
    Subscription m_rightWatch;
};

} // namespace corvane::checklist_templates
