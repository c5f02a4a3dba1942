#pragma once

#include "features/programme/data/programme_device.h"
#include "features/programme/data/trade_template_storage_shared.h"
#include "features/programme/presentation/stored_trade_templates.h"
#include "planner_fixtures.h"

#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::programme::testing {

// The real template storage, counting what is still waiting for an answer and the template loads
// answered, so a test knows when the State has finished with it.
class AnsweredTradeTemplates final : public PlannerTradeTemplates {
public:
    explicit AnsweredTradeTemplates(PlannerTradeTemplates& storage)
        : m_storage(storage) {}

    QCoro::Task<std::optional<QString>> activeWorkspaceId() override {
        QCoro::Task<std::optional<QString>> asked = answered(m_storage.activeWorkspaceId());
        co_return co_await std::move(asked);
    }
    QCoro::Task<bool> isCompanyAdministrator(QString workspaceId) override {
        QCoro::Task<bool> asked = answered(m_storage.isCompanyAdministrator(std::move(workspaceId)));
        co_return co_await std::move(asked);
    }
    QCoro::Task<std::optional<QString>> loadTemplate(std::optional<QString> workspaceId) override {
        QCoro::Task<std::optional<QString>> asked = answered(m_storage.loadTemplate(std::move(workspaceId)));
        std::optional<QString> text = co_await std::move(asked);
        ++loadsAnswered;
        co_return text;
    }
    QCoro::Task<void> saveTemplate(QString templateJson, std::optional<QString> workspaceId) override {
        ++waiting;
        QCoro::Task<void> saved = m_storage.saveTemplate(std::move(templateJson), std::move(workspaceId));
        try {
            co_await std::move(saved);
        } catch (...) {
            --waiting;
            throw;
        }
        --waiting;
    }

    int waiting = 0;
    int loadsAnswered = 0;

private:
    template <typename T> QCoro::Task<T> answered(QCoro::Task<T> asked) {
        ++waiting;
        try {
            T value = co_await std::move(asked);
            --waiting;
            co_return value;
        } catch (...) {
            --waiting;
            throw;
        }
    }

    PlannerTradeTemplates& m_storage;
};

// The app's data sources as `user` of the device's company reads them: the device's client of
// the moment (a reconnect follows a new one), the user and the company's workspace.
inline void readAsDeviceUser(ProviderContainer& container, const corvane::testing::ProgrammeDevice& device,
                             const corvane::testing::TestUser& user) {
    container.overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>({.id = device.workspaceId, .name = "Acme"}));
}

// The planner page of `project` in the device's company, opened on its saved programme.
inline ProgrammePlannerPageArguments savedProgrammeArguments(const corvane::testing::ProgrammeDevice& device,
                                                             const QString& project, const QString& name) {
    ProgrammePlannerPageArguments arguments;
    arguments.projectId = project;
    arguments.projectName = name;
    arguments.projectWorkspaceId = device.workspaceId;
    arguments.loadSavedProgramme = true;
    return arguments;
}

// One user's planner page on a device of the local backend: the signed-in client, their
// company's workspace, the real template storage, the app's data sources (so the State's save
// loop stores its programme) and a State for the project in `arguments` (in the device's
// workspace unless they name another).
struct PlannerSession {
    PlannerSession(const corvane::testing::ProgrammeDevice& device, const corvane::testing::TestUser& user,
                   ProgrammePlannerPageArguments arguments = PlannerHarness::defaults()) {
        // reconnected() follows the device's new client.
        readAsDeviceUser(container, device, user);
        if (!arguments.projectWorkspaceId) {
            arguments.projectWorkspaceId = device.workspaceId;
        }
        state = std::make_unique<ProgrammePlannerPageState>(
            arguments, ProgrammePlannerServices{&clock, &messages, &dialogs, &templates, &frames, &place, &container});
    }
    // After the device signed in again or was cut off: the repositories take its new client.
    void reconnected() { container.invalidate(auth::supabaseProvider); }
    void run(QCoro::Task<void> task) {
        ASSERT_TRUE(corvane::testing::waitFor([&] { return task.isReady(); }, 10000));
    }

    ProviderContainer container;
    StoredTradeTemplates storage{container};
    AnsweredTradeTemplates templates{storage};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-03-04T09:00:00Z")).value()};
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    HeldFrames frames;
    HeldPagePlace place;
    std::unique_ptr<ProgrammePlannerPageState> state;
};

// Stores `text` as the company's standard trade template on the backend.
inline void storeCompanyTemplate(const corvane::testing::ProgrammeDevice& device, const QString& text) {
    device.fixture.sql(QStringLiteral("INSERT INTO public.app_settings (id, value) VALUES ($1, $2::jsonb) "
                                      "ON CONFLICT (id) DO UPDATE SET value = excluded.value RETURNING id"),
                       {tradeTemplateSettingId(device.workspaceId, QString()), text});
}

} // namespace corvane::programme::testing
