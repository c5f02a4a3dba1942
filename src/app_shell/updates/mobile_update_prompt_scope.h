#pragma once

#include "core/updates/app_update_service.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace corvane {

// Around the root pages. The automatic update reminder belongs to phone builds only: on the
// desktop the scope shows its child unchanged and never checks the feed; its update service is
// held for its lifetime and closed with it.
class MobileUpdatePromptScope : public QWidget {
    Q_OBJECT

public:
    explicit MobileUpdatePromptScope(QWidget* child, std::function<std::unique_ptr<AppUpdateService>()> makeService = {},
                                     QWidget* parent = nullptr);
    ~MobileUpdatePromptScope() override;

private:
    std::unique_ptr<AppUpdateService> m_service;
};

} // namespace corvane
