#include "features/admin/presentation/admin_console_controller.h"

#include "features/admin/data/admin_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/auth_repository.h"

#include "core/state/provider_container.h"

#include <QPointer>

#include <exception>

namespace corvane::admin {
namespace {

QString consoleFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace

AdminConsoleController::AdminConsoleController(ProviderContainer& container, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_hooks(std::move(hooks)) {}

bool AdminConsoleController::shown() const {
    return !m_hooks.isShown || m_hooks.isShown();
}

QCoro::Task<void> AdminConsoleController::refresh() {
    QPointer<AdminConsoleController> self(this);
    m_container.invalidate(platformAdminAccessProvider);
    if (m_hooks.dropNotifications) {
        m_hooks.dropNotifications(m_container);
    }
    m_container.invalidate(adminSubscriberUsageProvider);
    m_container.invalidate(adminDashboardSummaryProvider);
    std::exception_ptr failure;
    try {
        auto loading = m_container.future(adminDashboardSummaryProvider);
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->shown() || !self->m_hooks.showMessage) {
        co_return;
    }
    self->m_hooks.showMessage(failure ? consoleFailureText(failure)
                                      : QStringLiteral("Corvane Admin refreshed."));
}

QCoro::Task<void> AdminConsoleController::logout() {
    QPointer<AdminConsoleController> self(this);
    m_container.invalidate(platformAdminAccessProvider);
    m_container.invalidate(adminDashboardSummaryProvider);
    if (m_hooks.dropWorkspaceAndProjects) {
        m_hooks.dropWorkspaceAndProjects(m_container);
    }
    const std::shared_ptr<auth::AuthRepository> repository = m_container.read(auth::authRepositoryProvider);
    try {
        auto signingOut = repository->signOut();
        co_await std::move(signingOut);
    } catch (...) {
        co_return;
    }
    if (self && self->shown() && self->m_hooks.go) {
        self->m_hooks.go(QStringLiteral("/login"));
    }
}

} // namespace corvane::admin
