#pragma once

#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include <QPointer>

class QVBoxLayout;

namespace corvane::checklist_templates {

// Where a checklist page keeps its company templates control: one control for one sheet of one
// company, given the page's new items while it stays, made again for another sheet or company.
class CompanyChecklistTemplatesSlot {
public:
    explicit CompanyChecklistTemplatesSlot(QString objectName);

    // The layout the control stands in, for the page to place once in its column.
    QVBoxLayout* host();
    CompanyChecklistTemplates* control() const { return m_control; }

    void show(ProviderContainer& container, const std::optional<QString>& workspaceId, const QString& sheetKey,
              QList<Json> entries, ApplyChecklistItems onApply, QWidget* parent);
    void clear();

private:
    QString m_objectName;
    QVBoxLayout* m_host = nullptr;
    QPointer<CompanyChecklistTemplates> m_control;
    std::optional<QString> m_workspaceId;
    QString m_sheetKey;
};

} // namespace corvane::checklist_templates
