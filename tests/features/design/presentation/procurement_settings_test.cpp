// The company project workflow card without a company to save to.
#include "features/design/presentation/procurement_settings.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"
#include "support/wait_for.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::design;

// Mounts the workflow card for a company admin with a null client and no active workspace, then
// picks another mode. The save cannot succeed, so the card has to say so in the snack bar, return
// to the stored mode and stay usable.
TEST(ProcurementSettings, savingWithNoActiveWorkspaceSaysItCouldNotSaveAndKeepsTheStoredMode) {
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, nullptr);
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    permissions::WorkspaceMember admin;
    admin.companyRole = permissions::CompanyRole::CompanyAdmin;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>(admin));
    QWidget window;
    window.resize(700, 400);
    // The window owns the card and is declared after the container, so the card is destroyed while
    // the container it was given still exists.
    auto* card = new ProcurementSettings(container, &window);
    window.show();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return card->modeBox()->isVisible() && card->modeBox()->isEnabled(); }));
    EXPECT_EQ(card->modeBox()->currentText(), QStringLiteral("Both \u2014 choose for each project"));

    card->modeBox()->setCurrentIndex(2);
    // Selecting by index alone does not count as a user choice in Qt; activated does.
    emit card->modeBox()->activated(2);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return window.findChild<QLabel*>(QStringLiteral("snackBarText")) != nullptr; }));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("snackBarText"))->text(),
              QStringLiteral("Could not save. Check your connection and company-admin access."));
    // Waited for, since the box may fall back after the message appears.
    EXPECT_TRUE(corvane::testing::waitFor([&] { return card->modeBox()->currentText() == QStringLiteral("Both \u2014 choose for each project"); }));
    EXPECT_TRUE(card->modeBox()->isEnabled());
}
