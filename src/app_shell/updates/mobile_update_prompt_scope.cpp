/*
 * Lays one child widget out edge to edge and holds an update service from construction to
 * destruction, without asking it for a check.
 */
#include "app_shell/updates/mobile_update_prompt_scope.h"

#include <QVBoxLayout>

namespace corvane {

MobileUpdatePromptScope::MobileUpdatePromptScope(QWidget* child, std::function<std::unique_ptr<AppUpdateService>()> makeService,
                                                 QWidget* parent)
    : QWidget(parent), m_service(makeService ? makeService() : std::make_unique<AppUpdateService>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child is allowed and leaves the scope empty.
    if (child) {
        layout->addWidget(child);
    }
}

MobileUpdatePromptScope::~MobileUpdatePromptScope() {
    m_service->close();
}

} // namespace corvane
