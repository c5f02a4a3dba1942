// The route card of a lead or tender as a user works it, against the local backend: what it shows
// by route, flag and use, the ids it never asks about, the route dialog's writes, the health check
// and register openers, and the lead's health check project the backend keeps.
#include "features/design/presentation/preconstruction_design_card.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/design/presentation/procurement_route_fields.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// What the recording openers were last called with. The health check opener writes only the
// project, milestone and count, so the tender fields keep whatever an earlier register opening
// left there.
struct Opened {
    QString projectId;
    int milestone = 0;
    std::optional<QString> tenderId;
    bool tenderMode = false;
    bool sectionMode = false;
    // Goes up by one per opening, after the other fields are written, so a test can wait for the
    // count to move and then read a complete record.
    int count = 0;
};

// Only the openers use the navigator; they record instead of pushing.
class StillNavigator : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/pre-construction"); }
};

// One signed-in company with a window to put cards in. Member order matters: the owner and
// workspace are created through the fixture above them, and on teardown the window deletes its
// cards before the container, navigator and client they were built with are destroyed.
struct RouteCompany {
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("route-card-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Route Card Co"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    std::unique_ptr<backend::SupabaseClient> client;
    StillNavigator navigator;
    ProviderContainer container;
    QWidget window;
    // Owned by the window through its parent; this pointer only gives card() a place to add to.
    QVBoxLayout* column = new QVBoxLayout(&window);
    std::shared_ptr<Opened> opened = std::make_shared<Opened>();

    RouteCompany() {
        backend::SupabaseClientOptions options;
        // The client talks to the proxy rather than to the backend itself, which lets a test count
        // the cards' requests, read their bodies or make chosen ones fail.
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, owner.token);
        // The container gets a plain pointer, so the client must stay alive for as long as cards
        // can read the provider.
        container.overrideWithValue(auth::supabaseProvider, client.get());
        window.resize(720, 420);
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        // Recording openers stand in for the pages above this feature; the planning project comes
        // from the backend's own procedure.
        PreconstructionDesignOpeners& openers = preconstructionDesignOpeners();
        // Captured as a bare pointer by an opener stored outside this object. It stays valid
        // because the destructor empties the openers before the client is destroyed.
        backend::SupabaseClient* held = client.get();
        // Calls the real procedure, so the project id handed to the openers can be compared with
        // the one stored on the tender row.
        openers.ensurePlanningWorkspace = [held](ProviderContainer&,
                                                 QString tenderId) -> QCoro::Task<QString> {
            Json arguments = Json::object();
            arguments["p_tender_id"] = tenderId.toStdString();
            const backend::TableQuery query =
                held->rpc(QStringLiteral("ensure_tender_planning_workspace"), arguments);
            const Json result = co_await query.execute();
            // An answer that is not text becomes an empty project id.
            co_return json::text(result).value_or(QString());
        };
        openers.reloadProject = [](ProviderContainer&, QString) {
        };
        openers.reloadProjects = [](ProviderContainer&) {
        };
        // The lambdas share ownership of the record, so they don't depend on this object's address
        // or lifetime to write to it.
        const std::shared_ptr<Opened> record = opened;
        openers.healthCheck = [record](ProviderContainer&, PageNavigator&, QString projectId,
                                       int milestone) -> QCoro::Task<void> {
            record->projectId = projectId;
            record->milestone = milestone;
            ++record->count;
            co_return;
        };
        openers.designWorkspace = [record](ProviderContainer&, PageNavigator&, QString projectId,
                                           std::optional<QString> tenderId, bool tenderMode,
                                           bool sectionMode) -> QCoro::Task<void> {
            record->projectId = projectId;
            record->tenderId = tenderId;
            record->tenderMode = tenderMode;
            record->sectionMode = sectionMode;
            ++record->count;
            co_return;
        };
    }
    // The openers are shared by everything that calls preconstructionDesignOpeners(), so they
    // would outlast this company. Resetting them here, before any member is destroyed, drops the
    // lambdas that hold the client pointer and leaves nothing behind for the next test.
    ~RouteCompany() { preconstructionDesignOpeners() = {}; }

    // Inserts a lead and returns its id. The workspace and name are set after the caller's columns
    // are copied, so they win over the same keys in the argument; an empty object is enough for a
    // plain lead.
    QString lead(const Json& columns) const {
        Json row = columns;
        row["workspace_id"] = workspaceId.toStdString();
        row["canonical_name"] = "Harbour lead";
        return json::textOr(
            json::member(fixture.insert(QStringLiteral("intelligence_opportunities"), row), "id"));
    }
    QString tender(const Json& columns) const {
        Json row = columns;
        row["workspace_id"] = workspaceId.toStdString();
        row["tender_name"] = "Harbour tender";
        return json::textOr(json::member(fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }
    // Builds a card owned by the window and adds it to the column. The first call also adds the
    // stretch and shows the window, because a child widget never counts as visible while its
    // window is hidden; later cards are added after that stretch.
    PreconstructionDesignCard* card(const QString& id, bool isLead, bool steps, bool compact) {
        auto* made =
            new PreconstructionDesignCard(container, &navigator, id, isLead, steps, compact, &window);
        column->addWidget(made);
        if (!window.isVisible()) {
            column->addStretch(1);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        return made;
    }
    // A missing widget and a hidden one both give false. Qt also reports a child as not visible
    // when one of its ancestors is hidden, so this says what the user sees, not just the widget's
    // own setting.
    static bool shows(QWidget* card, const char* name) {
        auto* found = card->findChild<QWidget*>(QString::fromLatin1(name));
        return found && found->isVisible();
    }
    // Uses the route title becoming visible as the sign that the row has arrived. Clicks on the
    // card's buttons should wait for this.
    static bool loaded(PreconstructionDesignCard* card) {
        return waitFor([card] { return shows(card, "preconstructionRouteTitle"); });
    }
    // Reads the label even when it is hidden, and gives an empty string when there is none. An
    // expected empty text therefore covers both a missing label and a blank one.
    static QString text(QWidget* card, const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Binds the id as $1 and reads one value straight from the database, independent of what the
    // card shows.
    QString sql(const QString& statement, const QString& id) const {
        return fixture.sqlValue(statement, {id});
    }
};

TEST(PreconstructionDesignCard, showsTheRegisterStepsAndHintByUseRouteAndFlag) {
    RouteCompany company;
    // The route is unconfirmed but the contractor design flag is set, so this tender proves that
    // the flag alone is enough to bring up the register button and hint.
    const QString unconfirmedFlagged =
        company.tender(Json{{"procurement_route", "unconfirmed"}, {"contractor_design", true}});
    const QString traditional = company.tender(Json{{"procurement_route", "traditional"}});
    const QString designBuildLead = company.lead(Json{{"workflow_procurement_route", "designBuild"}});

    // steps is what the card is asked for and designSteps is what it should show. They differ on
    // purpose: the traditional tender and the lead both ask for steps and get none.
    struct Case {
        QString id;
        bool isLead, steps, compact;
        QString title;
        bool registerButton, designSteps;
        QString hint;
    };
    const QString tenderHint = QStringLiteral(
        "Manage the design team, deliverables, coordination meetings and approvals alongside the tender.");
    const QString leadHint =
        QStringLiteral("The design workflow will follow this lead into preconstruction.");
    // The first three cases use the same tender. Plain, it shows the register and hint; compact,
    // it loses both; with steps requested, it gains the steps as well. The Design & Build lead has
    // a hint of its own but neither register nor steps.
    const QList<Case> cases{
        {unconfirmedFlagged, false, false, false, QStringLiteral("Procurement route: Not confirmed"), true,
         false, tenderHint},
        {unconfirmedFlagged,
         false,
         false,
         true,
         QStringLiteral("Procurement route: Not confirmed"),
         false,
         false,
         {}},
        {unconfirmedFlagged, false, true, false, QStringLiteral("Procurement route: Not confirmed"), true,
         true, tenderHint},
        {traditional, false, true, false, QStringLiteral("Procurement route: Traditional"), false, false, {}},
        {designBuildLead, true, true, false, QStringLiteral("Procurement route: Design & Build"), false,
         false, leadHint},
    };
    for (const Case& c : cases) {
        // Three cases share one title, so the kind, steps and compact words are what tell a
        // failure apart, as in "Procurement route: Not confirmed tender steps".
        SCOPED_TRACE(c.title.toStdString() + (c.isLead ? " lead" : " tender") + (c.steps ? " steps" : "") +
                     (c.compact ? " compact" : ""));
        PreconstructionDesignCard* card = company.card(c.id, c.isLead, c.steps, c.compact);
        ASSERT_TRUE(RouteCompany::loaded(card));
        EXPECT_EQ(RouteCompany::text(card, "preconstructionRouteTitle"), c.title);
        EXPECT_TRUE(RouteCompany::shows(card, "preconstructionChangeRoute"));
        EXPECT_TRUE(RouteCompany::shows(card, "preconstructionHealthCheck"));
        EXPECT_EQ(RouteCompany::shows(card, "preconstructionDesignRegister"), c.registerButton);
        EXPECT_EQ(RouteCompany::shows(card, "preconstructionDesignSteps"), c.designSteps);
        EXPECT_EQ(RouteCompany::text(card, "preconstructionDesignHint"), c.hint);
        if (c.designSteps) {
            // The steps area being visible does not mean its row is there yet, so the row is
            // waited for before the screenshot is taken.
            EXPECT_TRUE(waitFor([card] { return RouteCompany::shows(card, "tenderDesignStepsRow"); }));
            corvane::testing::saveScreenshot(card, QStringLiteral("preconstruction-card-design-steps"));
        } else if (c.isLead) {
            corvane::testing::saveScreenshot(card, QStringLiteral("preconstruction-card-lead"));
        } else if (c.compact) {
            corvane::testing::saveScreenshot(card, QStringLiteral("preconstruction-card-compact-tender"));
        }
        // The card stays a child of the window until the test ends; hiding it frees its space in
        // the column for the next one.
        card->hide();
    }
}

TEST(PreconstructionDesignCard, anIdOfTheWrongShapeOrAMissingRowShowsNothing) {
    RouteCompany company;
    // Three ways to miss the UUID shape of 36 characters: a short word, 35 hex digits without
    // hyphens, and a 39-character string with hyphens in the wrong places and letters beyond f.
    for (const QString& id : {QStringLiteral("lead-1"), QStringLiteral("0123456789abcdef0123456789abcdef012"),
                              QStringLiteral("0123456789ab-def-0123-4567-89abcdefghij")}) {
        SCOPED_TRACE(id.toStdString());
        PreconstructionDesignCard* card = company.card(id, true, false, false);
        // Lets the event loop run once, so a request the card had queued for later would have a
        // chance to go out before the count is checked.
        QTest::qWait(0);
        EXPECT_FALSE(card->isVisible());
        EXPECT_FALSE(card->shownRow().has_value());
    }
    // Must come before the next card, whose id is well formed and does reach the backend. Zero
    // here shows that the malformed ids were turned down without asking.
    EXPECT_EQ(company.proxy.requestCount(), 0);

    PreconstructionDesignCard* missing =
        company.card(QStringLiteral("00000000-0000-4000-8000-000000000000"), false, false, false);
    // Being hidden proves nothing until the card has asked, so the wait needs a request to have
    // passed through the proxy as well.
    EXPECT_TRUE(waitFor([&] { return company.proxy.requestCount() > 0 && !missing->isVisible(); }));
    EXPECT_FALSE(missing->shownRow().has_value());
}

TEST(PreconstructionDesignCard, storedRoutesAndFlagsOutsideTheVocabularyReadAsUnconfirmedAndUnset) {
    // "Design & Build" is the label shown to users, while the stored value is "designBuild", so
    // the label reads as unconfirmed. The string "true", and the number 1 below, are not JSON
    // booleans and leave the flag unset.
    const PreconstructionRouteRow designAndBuild = preconstructionRouteRowFromJson(
        Json{{"id", "x"}, {"procurement_route", "Design & Build"}, {"contractor_design", "true"}});
    EXPECT_EQ(designAndBuild.route, ProcurementRoute::Unconfirmed);
    EXPECT_FALSE(designAndBuild.contractorDesign);
    const PreconstructionRouteRow blank =
        preconstructionRouteRowFromJson(Json{{"procurement_route", ""}, {"contractor_design", 1}});
    EXPECT_EQ(blank.route, ProcurementRoute::Unconfirmed);
    EXPECT_FALSE(blank.contractorDesign);
    // With no route at all, a true flag still makes the row design managed, the same rule the
    // unconfirmed tender in the first test relies on.
    EXPECT_TRUE(preconstructionRouteRowFromJson(Json{{"contractor_design", true}}).designManaged());
}

TEST(PreconstructionDesignCard, aFailedLoadOffersARetryThatLoadsTheRoute) {
    RouteCompany company;
    const QString id = company.tender(Json{{"procurement_route", "designBuild"}});
    // Set after the tender is inserted and before the card is made, so the card's first read of
    // the table is the one that fails.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("intelligence_tenders") ? FaultProxy::Fault::Unavailable
                                                       : FaultProxy::Fault::None;
    });
    PreconstructionDesignCard* card = company.card(id, false, false, false);
    ASSERT_TRUE(waitFor([card] { return RouteCompany::shows(card, "preconstructionRouteRetry"); }));
    auto* retry = card->findChild<QPushButton*>(QStringLiteral("preconstructionRouteRetry"));
    EXPECT_EQ(retry->text(), QStringLiteral("Load procurement route — retry"));
    corvane::testing::saveScreenshot(card, QStringLiteral("preconstruction-card-failed-load"));
    // An empty rule takes the fault away. It has to go before the click, or the retry would run
    // into the same failure.
    company.proxy.setRule({});
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(RouteCompany::loaded(card));
    EXPECT_EQ(RouteCompany::text(card, "preconstructionRouteTitle"),
              QStringLiteral("Procurement route: Design & Build"));
}

// Clicks the card's change button and waits for the dialog, which callers check for null. The card
// must be loaded first, since the click needs the button to be there.
QDialog* openRouteDialog(RouteCompany& company, PreconstructionDesignCard* card) {
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("preconstructionChangeRoute")),
                      Qt::LeftButton);
    return corvane::testing::waitForDialog(&company.window, "procurementRouteDialog");
}

TEST(PreconstructionDesignCard, theRouteDialogWritesOnlyOnSaveAndAlwaysBothColumns) {
    RouteCompany company;
    const QString leadId =
        company.lead(Json{{"workflow_procurement_route", "traditional"}, {"contractor_design", true}});
    QList<QByteArray> patches;
    // Keeps the body of each PATCH that crosses the proxy. It is in place before the card exists,
    // so no write can slip past unrecorded.
    company.proxy.setObserver([&patches](const FaultProxy::Exchange& exchange) {
        if (exchange.request.method == "PATCH") {
            patches << exchange.request.body;
        }
    });
    PreconstructionDesignCard* card = company.card(leadId, true, false, false);
    ASSERT_TRUE(RouteCompany::loaded(card));

    QDialog* dialog = openRouteDialog(company, card);
    ASSERT_NE(dialog, nullptr);
    corvane::testing::saveScreenshot(dialog, QStringLiteral("preconstruction-route-dialog"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("procurementRouteCancel")),
                      Qt::LeftButton);
    // Waits until the dialog object is gone, not just hidden. The next lookup goes by the same
    // name and could otherwise find the cancelled one.
    ASSERT_TRUE(waitFor(
        [&] { return !company.window.findChild<QDialog*>(QStringLiteral("procurementRouteDialog")); }));
    dialog = openRouteDialog(company, card);
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    ASSERT_TRUE(waitFor(
        [&] { return !company.window.findChild<QDialog*>(QStringLiteral("procurementRouteDialog")); }));
    // A write sent by mistake after cancel or close would take a moment to appear; without this
    // pause the empty check could pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(patches.isEmpty());

    dialog = openRouteDialog(company, card);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("procurementRouteSave")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return patches.size() == 1; }));
    // Nothing was changed in the dialog, yet Save still sends both columns. Comparing the whole
    // object also fails if a further column is ever added to the write.
    const Json unchanged = Json::parse(patches.front().toStdString());
    EXPECT_EQ(unchanged, (Json{{"workflow_procurement_route", "traditional"}, {"contractor_design", true}}));

    ASSERT_TRUE(waitFor([&] { return RouteCompany::loaded(card) && card->isEnabled(); }));
    // The proxy saw the request, but the card takes the next change only once the answer is in,
    // which shows nowhere: a user whose click did nothing clicks again.
    dialog = nullptr;
    // Each poll looks for a visible dialog first and clicks only when there is none. All dialogs
    // of that name are searched, because the one just saved may still exist while hidden and must
    // not be taken for the new one.
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* shown : company.window.findChildren<QDialog*>(QStringLiteral("procurementRouteDialog"))) {
            if (shown->isVisible()) {
                dialog = shown;
                return true;
            }
        }
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("preconstructionChangeRoute")), Qt::LeftButton);
        return false;
    }));
    QComboBox* route =
        dialog->findChild<ProcurementRouteFields*>(QStringLiteral("procurementRouteDialogFields"))
            ->routeBox();
    // findText gives -1 when the label is missing, which the assertion below catches before it can
    // be used as an index.
    const int designBuild = route->findText(QStringLiteral("Design & Build"));
    ASSERT_GE(designBuild, 0);
    route->setCurrentIndex(designBuild);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand to have the selection handled like a real pick.
    emit route->activated(designBuild);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("procurementRouteSave")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return RouteCompany::text(card, "preconstructionRouteTitle") ==
               QStringLiteral("Procurement route: Design & Build");
    }));
    // The card shows the label "Design & Build", but the column must hold "designBuild". Reading
    // the row checks the stored form and that the save reached the database.
    EXPECT_EQ(
        company.sql(
            QStringLiteral(
                "SELECT workflow_procurement_route FROM intelligence_opportunities WHERE id = $1::uuid"),
            leadId),
        QStringLiteral("designBuild"));
}

TEST(PreconstructionDesignCard, aRouteSaveMatchingNoRowSaysSoAndTheCardStays) {
    RouteCompany company;
    const QString tenderId = company.tender(Json{{"procurement_route", "traditional"}});
    PreconstructionDesignCard* card = company.card(tenderId, false, false, false);
    ASSERT_TRUE(RouteCompany::loaded(card));
    // Removes the row behind the card's back once it has loaded. The save then filters on an id
    // that no longer exists, which updates nothing without the backend raising an error, so the
    // card has to notice the missing row itself.
    company.fixture.sql(QStringLiteral("DELETE FROM intelligence_tenders WHERE id = $1::uuid RETURNING id"),
                        {tenderId});
    QDialog* dialog = openRouteDialog(company, card);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("procurementRouteSave")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !corvane::testing::snackBarText(&company.window).isEmpty(); }));
    EXPECT_EQ(corvane::testing::snackBarText(&company.window),
              QStringLiteral("Could not save the route. Check your access and connection."));
    // A failed save must not move the title to a route that was never stored.
    EXPECT_EQ(RouteCompany::text(card, "preconstructionRouteTitle"),
              QStringLiteral("Procurement route: Traditional"));
}

TEST(PreconstructionDesignCard, theHealthCheckOpensAtTheMilestoneOfTheLeadOrTendersStatus) {
    RouteCompany company;
    struct Case {
        QString status;
        int milestone;
    };
    // The tender status picks the milestone: open gives 2, submitted 3 and won 4. The lead further
    // down gives 1.
    for (const Case& c : QList<Case>{
             {QStringLiteral("submitted"), 3}, {QStringLiteral("won"), 4}, {QStringLiteral("open"), 2}}) {
        SCOPED_TRACE(c.status.toStdString());
        const QString tenderId = company.tender(Json{{"status", c.status.toStdString()}});
        // Compact cards leave out the register button but keep the health check, so this form is
        // enough here.
        PreconstructionDesignCard* card = company.card(tenderId, false, false, true);
        ASSERT_TRUE(RouteCompany::loaded(card));
        // The count carries over between cases, so each click is judged by its increase, not by a
        // fixed total.
        const int before = company.opened->count;
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("preconstructionHealthCheck")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return company.opened->count == before + 1; }));
        EXPECT_EQ(company.opened->milestone, c.milestone);
        // The project id is written to the tender row by the procedure during the click, so it is
        // read only after the opener has run.
        EXPECT_EQ(company.opened->projectId,
                  company.sql(QStringLiteral(
                                  "SELECT planning_project_id FROM intelligence_tenders WHERE id = $1::uuid"),
                              tenderId));
        card->hide();
    }

    const QString leadId = company.lead(Json::object());
    PreconstructionDesignCard* lead = company.card(leadId, true, false, false);
    ASSERT_TRUE(RouteCompany::loaded(lead));
    const int before = company.opened->count;
    QTest::mouseClick(lead->findChild<QPushButton*>(QStringLiteral("preconstructionHealthCheck")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return company.opened->count == before + 1; }));
    EXPECT_EQ(company.opened->milestone, 1);
    EXPECT_EQ(company.opened->projectId,
              company.sql(QStringLiteral(
                              "SELECT health_project_id FROM intelligence_opportunities WHERE id = $1::uuid"),
                          leadId));

    // Refuses just the procedure that provides the lead's project. The lead already has one from
    // the click above, but the card asks again on each click, so the refusal still stops the
    // opening.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.contains("ensure_lead_health_workspace") ? FaultProxy::Fault::Refuse
                                                                       : FaultProxy::Fault::None;
    });
    QTest::mouseClick(lead->findChild<QPushButton*>(QStringLiteral("preconstructionHealthCheck")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !corvane::testing::snackBarText(&company.window).isEmpty(); }));
    EXPECT_EQ(corvane::testing::snackBarText(&company.window),
              QStringLiteral("Could not open the health check. Please retry."));
    // The second click must not reach the opener: the count stays where the first click left it.
    EXPECT_EQ(company.opened->count, before + 1);
}

TEST(PreconstructionDesignCard, theRegisterOpensThePlanningProjectFromTheCardAndInTenderModeFromTheOpener) {
    RouteCompany company;
    const QString tenderId = company.tender(Json{{"procurement_route", "designBuild"}});
    PreconstructionDesignCard* card = company.card(tenderId, false, false, false);
    ASSERT_TRUE(RouteCompany::loaded(card));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("preconstructionDesignRegister")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return company.opened->count == 1; }));
    const QString planning = company.sql(
        QStringLiteral("SELECT planning_project_id FROM intelligence_tenders WHERE id = $1::uuid"), tenderId);
    EXPECT_EQ(company.opened->projectId, planning);
    // From the card the register opens as a plain project, with no tender id and tender mode off.
    // openTenderDesignRegister below opens the same project but passes the tender id and turns
    // tender mode on.
    EXPECT_FALSE(company.opened->tenderId.has_value());
    EXPECT_FALSE(company.opened->tenderMode);
    EXPECT_FALSE(company.opened->sectionMode);

    bool finished = false;
    // The coroutine reads its captures through this lambda object after it resumes, so the lambda
    // is a named local that outlives the wait. Calling a temporary lambda here would leave the
    // captures dangling.
    auto opening = [&]() -> QCoro::Task<void> {
        co_await openTenderDesignRegister(&company.window, company.container, &company.navigator, tenderId);
        finished = true;
    };
    auto task = opening();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(company.opened->count, 2);
    EXPECT_EQ(company.opened->projectId, planning);
    EXPECT_EQ(company.opened->tenderId, std::optional<QString>(tenderId));
    EXPECT_TRUE(company.opened->tenderMode);
    EXPECT_FALSE(company.opened->sectionMode);

    // A calling screen gone before the planning project arrives opens nothing.
    auto* gone = new QWidget(&company.window);
    gone->show();
    bool quiet = false;
    auto closing = [&]() -> QCoro::Task<void> {
        co_await openTenderDesignRegister(gone, company.container, &company.navigator, tenderId);
        quiet = true;
    };
    // A QCoro task starts running when called, so this goes as far as its first real wait and
    // returns. The calling widget is then deleted while the opening is still under way.
    auto closed = closing();
    delete gone;
    // Waiting for the coroutine to finish is what gives the next check its meaning; an unchanged
    // count could otherwise just mean the opening had not got that far.
    ASSERT_TRUE(waitFor([&] { return quiet; }));
    EXPECT_EQ(company.opened->count, 2);
}

TEST(LeadHealthWorkspace, givesOneProjectHoweverOftenAskedAndRefusesOutsiders) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("lead-health-owner"));
    const TestUser outsider = fixture.createUser(QStringLiteral("lead-health-outsider"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Lead Health Co"));
    // The outsider has a workspace of their own, so the refusal at the end concerns a signed-in
    // user who simply does not belong to the lead's company.
    fixture.createWorkspace(outsider, QStringLiteral("Elsewhere Co"));
    const QString leadId =
        json::textOr(json::member(fixture.insert(QStringLiteral("intelligence_opportunities"),
                                                 Json{{"workspace_id", workspaceId.toStdString()},
                                                      {"canonical_name", "Quay lead"},
                                                      {"workflow_procurement_route", "designBuild"},
                                                      {"contractor_design", true}}),
                                  "id"));
    const corvane::testing::BackendClient as = corvane::testing::BackendClient(owner.token);
    const auto first = as.rpc(QStringLiteral("ensure_lead_health_workspace"),
                              Json{{"p_opportunity_id", leadId.toStdString()}});
    const auto second = as.rpc(QStringLiteral("ensure_lead_health_workspace"),
                               Json{{"p_opportunity_id", leadId.toStdString()}});
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QString projectId = json::text(first.json()).value_or(QString());
    EXPECT_EQ(json::text(second.json()).value_or(QString()), projectId);
    // Equal ids alone would not show a stray extra project, so the workspace's projects are
    // counted too: two calls, one row.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE workspace_id = $1::uuid"),
                               {workspaceId}),
              QStringLiteral("1"));
    // The new project takes its name, route and flag from the lead, with the lead's
    // workflow_procurement_route landing in procurement_route. concat_ws skips nulls, so a column
    // left empty would shorten the string and fail the comparison.
    EXPECT_EQ(fixture.sqlValue(
                  QStringLiteral(
                      "SELECT concat_ws('|', project_name, project_visibility, status, procurement_route, contractor_design::text) "
                      "FROM projects WHERE id = $1::uuid"),
                  {projectId}),
              QStringLiteral("Quay lead|tender_workspace|Planned|designBuild|true"));
    // The lead row must point back at the project.
    EXPECT_EQ(
        fixture.sqlValue(
            QStringLiteral("SELECT health_project_id FROM intelligence_opportunities WHERE id = $1::uuid"),
            {leadId}),
        projectId);

    // Asked at once from two connections: both get the one project the first made.
    const QString another = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_opportunities"),
                       Json{{"workspace_id", workspaceId.toStdString()}, {"canonical_name", "Pier lead"}}),
        "id"));
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    corvane::testing::callAs(client, owner.token);
    QStringList answers;
    // Both coroutines run from this one lambda object, which therefore has to live until they
    // finish. Answers are added in order of arrival, so the test compares them without caring
    // which call came first.
    const auto ask = [&client, &answers, another]() -> QCoro::Task<void> {
        Json arguments = Json::object();
        arguments["p_opportunity_id"] = another.toStdString();
        const backend::TableQuery query =
            client.rpc(QStringLiteral("ensure_lead_health_workspace"), arguments);
        const Json answer = co_await query.execute();
        answers << json::text(answer).value_or(QString());
    };
    // Each call runs until it waits for its answer, so both are started before the event loop gets
    // to deliver either one.
    auto left = ask();
    auto right = ask();
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }, 10000));
    const QString leftId = answers.front();
    // An answer that is not text is recorded as an empty string, and two of those would be equal,
    // so the id is checked for content before the comparison.
    EXPECT_FALSE(leftId.isEmpty());
    EXPECT_EQ(answers.back(), leftId);
    // One project for the first lead and one for this lead; a race that created a duplicate would
    // make it three.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE workspace_id = $1::uuid"),
                               {workspaceId}),
              QStringLiteral("2"));

    const corvane::testing::BackendClient stranger = corvane::testing::BackendClient(outsider.token);
    const auto refused = stranger.rpc(QStringLiteral("ensure_lead_health_workspace"),
                                      Json{{"p_opportunity_id", leadId.toStdString()}});
    // 42501 is PostgreSQL's code for insufficient privilege, so the call is refused for lack of
    // rights and not for some other error.
    EXPECT_EQ(refused.code(), QStringLiteral("42501")) << refused.body.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
