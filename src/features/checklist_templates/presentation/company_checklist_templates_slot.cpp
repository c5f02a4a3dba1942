/*
 * Keeps one control alive across repeated show calls for the same sheet and company, passing it
 * only new items, and swaps it when either changes.
 */
#include "features/checklist_templates/presentation/company_checklist_templates_slot.h"

#include <QVBoxLayout>

namespace corvane::checklist_templates {

CompanyChecklistTemplatesSlot::CompanyChecklistTemplatesSlot(QString objectName)
    : m_objectName(std::move(objectName)) {}

QVBoxLayout* CompanyChecklistTemplatesSlot::host() {
    if (!m_host) {
        m_host = new QVBoxLayout;
    }
    return m_host;
}

void CompanyChecklistTemplatesSlot::show(ProviderContainer& container, const std::optional<QString>& workspaceId,
                                         const QString& sheetKey, QList<Json> entries, ApplyChecklistItems onApply,
                                         QWidget* parent) {
    if (m_control && (workspaceId != m_workspaceId || sheetKey != m_sheetKey)) {
        clear();
    }
    // A kept control takes only the items; the callback, container and parent it was made with
    // stay in use.
    if (m_control) {
        m_control->setEntries(std::move(entries));
        return;
    }
    m_workspaceId = workspaceId;
    m_sheetKey = sheetKey;
    m_control = new CompanyChecklistTemplates(container, workspaceId, sheetKey, std::move(entries),
                                              std::move(onApply), false, parent);
    m_control->setObjectName(m_objectName);
    host()->addWidget(m_control);
}

void CompanyChecklistTemplatesSlot::clear() {
    if (m_control) {
        // Deletion waits for the event loop, so the control is hidden first and the pointer
        // emptied, letting show() build its successor at once.
        m_control->hide();
        m_control->deleteLater();
        m_control = nullptr;
    }
}

} // namespace corvane::checklist_templates
