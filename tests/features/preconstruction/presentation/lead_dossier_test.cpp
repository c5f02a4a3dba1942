// A lead on its way on as an estimator takes it: the tender documents recorded against it (in the
// preview on the page only, live through the local backend), and a discovered lead opened as its
// intelligence dossier with its decision, its health check and its searches.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace corvane::preconstruction {
namespace {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

class DossierNavigator : public PageNavigator {
public:
    explicit DossierNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

QList<LeadRegisterRow*> leadRows(QWidget* root) {
    QList<LeadRegisterRow*> rows;
    for (LeadRegisterRow* row : root->findChildren<LeadRegisterRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

LeadRegisterRow* leadRow(QWidget* root, const QString& name) {
    for (LeadRegisterRow* row : leadRows(root)) {
        if (row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text() == name) {
            return row;
        }
    }
    return nullptr;
}

void chooseLeadAction(QWidget* row, const QString& label) {
    auto* menu = row->findChild<QMenu*>(QStringLiteral("leadActionsMenu"));
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions()) {
        if (action->text() == label) {
            action->trigger();
            return;
        }
    }
    FAIL() << label.toStdString();
}

QString fieldText(QWidget* root, const char* name) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    return field ? field->text() : QStringLiteral("<missing>");
}

void retype(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

void pressAndClose(QDialog* dialog, const char* button) {
    QPointer<QDialog> watched(dialog);
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(found) << button;
    QTest::mouseClick(found, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); })) << button;
}

// Opens "Tender received" from the lead's row menu.
QDialog* openTenderReceived(QWidget* page, const QString& leadName) {
    if (!waitFor([&] { return leadRow(page, leadName) != nullptr; }, 15000)) {
        return nullptr;
    }
    chooseLeadAction(leadRow(page, leadName), QStringLiteral("Add tender information"));
    return waitForDialog(page, "tenderReceivedDialog");
}

class LeadDossierTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
        registerLeadDossierOperations();
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    const corvane::testing::ZoneScope m_london{"Europe/London"};
    const corvane::testing::TempAppData m_appData;
};

TEST_F(LeadDossierTest, aPreviewLeadsTenderIsKeptInMemoryAndOpensAtOnceTheNextTime) {
    ProviderContainer container;
    DossierNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Quayside Offices Refresh"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(fieldText(dialog, "receiveTenderName"), QStringLiteral("Quayside Offices Refresh"));
    EXPECT_NE(fieldText(dialog, "receiveTenderClient"), QString());
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("lead-tender-received-dialog"));

    // "1.2m" is no value: the message, nothing added.
    const int tendersBefore = int(page.controller().tenders().size());
    retype(dialog, "receiveTenderValue", QStringLiteral("1.2m"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(&page) == QStringLiteral("Enter the project name, client and tender value."); }));
    EXPECT_EQ(page.controller().tenders().size(), tendersBefore);

    dialog = openTenderReceived(&page, QStringLiteral("Quayside Offices Refresh"));
    ASSERT_TRUE(dialog);
    retype(dialog, "receiveTenderValue", QStringLiteral("\u00a31,250,000"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == tendersBefore + 1; }));
    const TenderRecord added = page.controller().tenders().last();
    EXPECT_TRUE(added.id.startsWith(QStringLiteral("tender-"))) << added.id.toStdString();
    EXPECT_EQ(added.opportunityId, QStringLiteral("preview-quayside-offices-lead"));
    EXPECT_EQ(added.tenderValue, 1250000.0);
    EXPECT_EQ(added.status, TenderWorkStatus::received);
    EXPECT_DOUBLE_EQ(added.progress, 0.12);
    EXPECT_EQ(page.controller().selectedTenderId(), added.id);
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") + added.id);
    bool kept = false;
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        kept = kept || lead.id == added.opportunityId;
    }
    EXPECT_TRUE(kept) << "the preview keeps the lead; the register hides it";

    // The lead already has a tender: it opens without a form.
    IntelligenceOpportunity quayside;
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        if (lead.id == added.opportunityId) {
            quayside = lead;
        }
    }
    page.controller().closeTender();
    navigator.visited.clear();
    fireAndForget(receiveTenderFromOpportunity(&page, &page.controller(), quayside));
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }));
    EXPECT_EQ(navigator.visited, QStringList{QStringLiteral("/pre-construction?tender=") + added.id});
    EXPECT_EQ(page.controller().selectedTenderId(), added.id);
    for (QDialog* shown : page.findChildren<QDialog*>(QStringLiteral("tenderReceivedDialog"))) {
        EXPECT_FALSE(shown->isVisible()) << "no form opens";
    }
}

class LiveLeadDossier : public LeadDossierTest {
protected:
    void SetUp() override {
        LeadDossierTest::SetUp();
        AppConfig config = appConfig();
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = config.supabaseAnonKey;
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        LeadDossierTest::TearDown();
    }

    void bind(ProviderContainer& container) {
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Dossier Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    }

    QString insertLead(const char* name, const char* stage = "qualified") {
        return json::textOr(json::member(
            m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                             Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", name}, {"origin", "manual_client"},
                                  {"client_name", "Aire Estates"}, {"estimated_value", 480000}, {"stage", stage}}),
            "id"));
    }

    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("dossier-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Dossier Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

TEST_F(LiveLeadDossier, aReceivedBackendLeadMovesToTenderingAndItsTenderOpens) {
    const QString leadId = insertLead("Mill Lane Surgery");
    ProviderContainer container;
    bind(container);
    DossierNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Mill Lane Surgery"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(fieldText(dialog, "receiveTenderClient"), QStringLiteral("Aire Estates"));
    EXPECT_EQ(fieldText(dialog, "receiveTenderValue"), QStringLiteral("480000"));
    retype(dialog, "receiveTenderValue", QStringLiteral("\u00a31,250,000"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }, 15000)) << corvane::testing::snackBarText(&page).toStdString();

    const Json tenders = m_fixture.sql(QStringLiteral("select id::text as id, tender_value::text as value, status from intelligence_tenders "
                                                      "where opportunity_id = $1"),
                                       {leadId});
    ASSERT_EQ(tenders.size(), 1u);
    const QString tenderId = json::textOr(json::member(tenders.at(0), "id"));
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") + tenderId);
    EXPECT_EQ(json::textOr(json::member(tenders.at(0), "value")).toDouble(), 1250000.0);
    EXPECT_EQ(json::textOr(json::member(tenders.at(0), "status")), QStringLiteral("received"));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select stage from intelligence_opportunities where id = $1"), {leadId}),
              QStringLiteral("tendering"));
    EXPECT_EQ(page.controller().selectedTenderId(), tenderId);
    for (const IntelligenceOpportunity& lead : page.controller().leads()) {
        EXPECT_NE(lead.id, leadId);
    }
}

// A lead held on the device only ("manual-…"): recorded in the backend as "manual_other" first.
TEST_F(LiveLeadDossier, aDeviceLeadIsCreatedFirstAndStaysWrittenWhenTheTenderIsRefused) {
    insertLead("Anchor Lead");
    ProviderContainer container;
    bind(container);
    DossierNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(waitFor([&] { return leadRow(&page, QStringLiteral("Anchor Lead")) != nullptr; }, 15000));
    const auto addDeviceLead = [&](const QString& id, const QString& name) {
        IntelligenceOpportunity device;
        device.id = id;
        device.canonicalName = name;
        device.sourceLabel = QStringLiteral("Manually recorded client lead");
        device.summary = QStringLiteral("Call the client back");
        device.stage = OpportunityStage::qualified;
        page.controller().changeLeads([&](QList<IntelligenceOpportunity>& leads, LeadMaps& maps) {
            leads << device;
            LeadMetadata metadata;
            metadata.clientName = QStringLiteral("Harbour Trust");
            maps.metadataById.insert(id, metadata);
        });
    };

    // Refused tender: a trigger of this test's own refuses the tender rows of its workspace only.
    const QString suffix = m_workspaceId.left(8);
    m_fixture.execute(QStringLiteral("create function public.h166_refuse_tender_%1() returns trigger language plpgsql as $f$ begin "
                                     "raise exception 'refused for the test'; end $f$")
                          .arg(suffix));
    m_fixture.execute(QStringLiteral("create trigger h166_refuse_tender_%1 before insert on public.intelligence_tenders for each row "
                                 "when (new.workspace_id = '%2') execute function public.h166_refuse_tender_%1()")
                      .arg(suffix, m_workspaceId));
    addDeviceLead(QStringLiteral("manual-1789000000000001"), QStringLiteral("Harbour Kiosk"));
    QDialog* dialog = openTenderReceived(&page, QStringLiteral("Harbour Kiosk"));
    ASSERT_TRUE(dialog);
    retype(dialog, "receiveTenderValue", QStringLiteral("90000"));
    pressAndClose(dialog, "receiveTenderSave");
    const bool refused = waitFor(
        [&] { return corvane::testing::snackBarText(&page) == QStringLiteral("The tender information could not be saved. Please try again."); },
        15000);
    m_fixture.execute(QStringLiteral("drop trigger h166_refuse_tender_%1 on public.intelligence_tenders").arg(suffix));
    m_fixture.execute(QStringLiteral("drop function public.h166_refuse_tender_%1()").arg(suffix));
    ASSERT_TRUE(refused);
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*)::text from intelligence_opportunities where workspace_id = $1 and "
                                                "canonical_name = 'Harbour Kiosk' and origin = 'manual_other'"),
                                 {m_workspaceId}),
              QStringLiteral("1"))
        << "the lead written before the refusal stays";
    EXPECT_TRUE(navigator.visited.isEmpty());

    // Accepted: a new "manual_other" lead with the tender pointing at it.
    addDeviceLead(QStringLiteral("manual-1789000000000002"), QStringLiteral("Quay Street Cafe"));
    dialog = openTenderReceived(&page, QStringLiteral("Quay Street Cafe"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(fieldText(dialog, "receiveTenderClient"), QStringLiteral("Harbour Trust"));
    retype(dialog, "receiveTenderValue", QStringLiteral("90,000"));
    pressAndClose(dialog, "receiveTenderSave");
    ASSERT_TRUE(waitFor([&] { return !navigator.visited.isEmpty(); }, 15000)) << corvane::testing::snackBarText(&page).toStdString();
    const Json stored = m_fixture.sql(QStringLiteral("select o.origin, o.stage, o.next_action, t.id::text as tender from intelligence_opportunities o "
                                                     "join intelligence_tenders t on t.opportunity_id = o.id "
                                                     "where o.workspace_id = $1 and o.canonical_name = 'Quay Street Cafe'"),
                                      {m_workspaceId});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "origin")), QStringLiteral("manual_other"));
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "stage")), QStringLiteral("tendering"));
    EXPECT_EQ(json::textOr(json::member(stored.at(0), "next_action")), QStringLiteral("Call the client back"));
    EXPECT_EQ(navigator.visited.last(), QStringLiteral("/pre-construction?tender=") + json::textOr(json::member(stored.at(0), "tender")));
}

} // namespace
} // namespace corvane::preconstruction
