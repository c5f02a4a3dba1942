// The company defaults and logo of record documents, from the preferences store and the local
// backend.
#include "features/actions/presentation/pdf/action_pdf_defaults.h"

#include "features/programme/title_defaults/programme_defaults_storage.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;
using programme::ProgrammeTitleDefaults;

namespace {
namespace CORVANE_UNIT_ID {

class ActionPdfDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings store that the tests write to and read from needs this first.
        run(initialiseAppPlatform());
        // Refresh state outlives a single test, so what an earlier one left behind is cleared.
        programme::resetProgrammeDefaultsRefreshesForTesting();
        m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Quayside"));
        m_client = makeClient();
        callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        // A load can leave a refresh running in the background; it has to end before the
        // preference store is closed under it.
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
        closeAppPreferencesForTesting();
    }

    ProgrammeTitleDefaults load() { return run(loadActionPdfDefaults(m_client.get(), m_workspaceId)); }
    // The text is stored as given, valid or not. The key ends in the workspace id and must match
    // the one the load reads.
    void storeOnDevice(const QString& text) {
        run(writeAppSetting(QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId, text));
    }

    TempAppData m_appData;
    BackendFixture m_fixture;
    // Its initialiser uses m_fixture, so it has to be declared after it.
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"));
    QString m_workspaceId;
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(ActionPdfDefaultsTest, theWorkspacesStoredLogoBecomesTheDocumentLogo) {
    const QImage picture = blockPicture(240, 80, 5, 8);
    const std::string logo = encoded(picture, "PNG").toBase64().toStdString();
    // Written to the backend only, with nothing on the device, so the load has to fetch it from
    // there.
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspaceId.toStdString()},
                          {"settings", Json{{"companyName", "Quayside Build Ltd"}, {"companyLogoBase64", logo}}}});

    const ProgrammeTitleDefaults defaults = load();
    EXPECT_EQ(defaults.companyName, QStringLiteral("Quayside Build Ltd"));
    const std::optional<QImage> resolved = resolveActionLogo(defaults);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->size(), QSize(240, 80));
    // PNG loses nothing, so the pixel can be compared exactly; the size above shows the logo was
    // not scaled.
    EXPECT_EQ(resolved->pixel(4, 4), picture.pixel(4, 4));
}

TEST_F(ActionPdfDefaultsTest, unreadableStoredDefaultsGiveTheBuiltInOnesWithoutLogo) {
    const struct {
        const char* name;
        const char* stored;
    } cases[] = {
        {"blank", "   "},
        {"not JSON", "{companyName: Quayside"},
        {"not an object", "[\"Quayside Build Ltd\"]"},
        {"an object of the wrong shape", R"({"companyName":"Quayside Build Ltd","showTradeKey":"no"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeOnDevice(QString::fromUtf8(c.stored));
        const ProgrammeTitleDefaults defaults = load();
        // Nothing is salvaged: the last case holds a usable company name, yet one field of the
        // wrong type makes the whole result the built-in defaults.
        EXPECT_EQ(defaults, ProgrammeTitleDefaults{});
        EXPECT_FALSE(resolveActionLogo(defaults));
        // The refresh of this case must finish before the reset, or it could still write while the
        // next case is being set up.
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
        programme::resetProgrammeDefaultsRefreshesForTesting();
    }
}

TEST_F(ActionPdfDefaultsTest, aLogoThatIsNoPictureGivesNoLogo) {
    const struct {
        const char* name;
        // The first value fails as Base64, the second decodes but holds no image, and the third is
        // stored as an empty string.
        QString logo;
    } cases[] = {
        {"not Base64", QStringLiteral("@@ not base64 @@")},
        {"Base64 of bytes that are no picture", QString::fromLatin1(QByteArray("not a picture").toBase64())},
        {"empty", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json settings{{"companyName", "Quayside Build Ltd"}, {"companyLogoBase64", c.logo.toStdString()}};
        storeOnDevice(json::dump(settings));
        const ProgrammeTitleDefaults defaults = load();
        // The name comes through, so the stored settings were read and only the logo was refused.
        // Without this check, a load that fell back to the defaults would pass as well.
        EXPECT_EQ(defaults.companyName, QStringLiteral("Quayside Build Ltd"));
        EXPECT_FALSE(resolveActionLogo(defaults));
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
        programme::resetProgrammeDefaultsRefreshesForTesting();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
