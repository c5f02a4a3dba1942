// The planner's company standard trade key through the real template storage on the local
// backend: an administrator and a member of one company.
#include "features/programme/data/trade_template_storage_shared.h"
#include "planner_session.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QString kSaved = QStringLiteral(
    "Company standard trade key saved. It will apply to future programmes; existing programmes are unchanged.");

// Reads the row straight from the database and not through the planner's storage, so a test sees
// what the company really shares. No row gives an empty optional.
std::optional<QString> sharedTemplate(const ProgrammeDevice& device) {
    const Json rows = device.fixture.sql(QStringLiteral("SELECT value::text AS v FROM public.app_settings WHERE id = $1"),
                                         {tradeTemplateSettingId(device.workspaceId, QString())});
    return rows.empty() ? std::nullopt : std::optional<QString>(QString::fromStdString(rows[0]["v"].get<std::string>()));
}

bool holdsTrade(const ProgrammePlannerPageState& state, const QString& name) {
    const QList<TradeStyle>& trades = state.document().trades;
    return std::any_of(trades.cbegin(), trades.cend(), [&](const TradeStyle& style) { return style.name == name; });
}

TEST(PlannerCompanyStandard, onlyAnAdministratorSavesTheKeyForFutureProjects) {
    ProgrammeDevice device;
    const QString localKey = tradeTemplateLocalKey(device.workspaceId);
    {
        // The owner's session ends with this block, before a member signs in on the same device.
        PlannerSession owner(device, device.owner);
        owner.state->setTradeName(QStringLiteral("Kitchens"));
        owner.state->addTrade();
        owner.dialogs.scopeAnswer = TradeKeySaveScope::futureProjects;
        owner.run(owner.state->chooseTradeKeySaveScope());
        EXPECT_EQ(owner.messages.shown, QList<QString>{kSaved});
    }
    const std::optional<QString> stored = sharedTemplate(device);
    ASSERT_TRUE(stored);
    EXPECT_EQ(sameDocument(*stored)["version"], 2);
    EXPECT_EQ(sameDocument(*stored)["trades"].size(), defaultTradeKey().size() + 1);
    // The device holds a copy as well. Both are compared as parsed documents, so spacing and key
    // order do not count.
    EXPECT_EQ(sameDocument(*readAppSetting(localKey)), sameDocument(*stored));

    const TestUser member = device.colleague(QStringLiteral("site manager"));
    device.signIn(member);
    int writes = 0;
    // Set after the owner's save and the member's sign-in, so it counts only what comes later; a
    // request to app_settings with another method than GET is a write.
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        writes += exchange.request.isTable("app_settings") && exchange.request.method != "GET";
    });
    PlannerSession session(device, member);
    // The stored template lacks this trade, so a save that got through would change the stored
    // copies.
    session.state->setTradeName(QStringLiteral("Plasterboard"));
    session.state->addTrade();
    session.dialogs.scopeAnswer = TradeKeySaveScope::futureProjects;
    session.run(session.state->chooseTradeKeySaveScope());
    EXPECT_EQ(session.messages.shown,
              QList<QString>{"Only a company administrator can change the company standard trade key."});
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(sharedTemplate(device), stored);
    EXPECT_EQ(sameDocument(*readAppSetting(localKey)), sameDocument(*stored)) << "nothing stored on the device either";
}

TEST(PlannerCompanyStandard, aMembersNewProgrammeAdoptsTheStandardWithoutWritingItBack) {
    ProgrammeDevice device;
    // An older template: adopting it stores it back in the current form, for an administrator.
    const QString older = QStringLiteral(R"({"trades":[{"name":"Kitchens","color":4278255360}]})");
    storeCompanyTemplate(device, older);

    const TestUser member = device.colleague(QStringLiteral("site manager"));
    device.signIn(member);
    {
        PlannerSession session(device, member);
        session.run(session.state->loadTradeTemplate());
        EXPECT_TRUE(holdsTrade(*session.state, QStringLiteral("Kitchens")));
        EXPECT_TRUE(session.messages.shown.isEmpty());
    }
    // The member's programme uses the standard, but the shared row still has no version.
    EXPECT_EQ(sameDocument(*sharedTemplate(device)), sameDocument(older));
    EXPECT_EQ(sameDocument(*readAppSetting(tradeTemplateLocalKey(device.workspaceId))), sameDocument(older))
        << "the device keeps the copy it loaded";

    // For the owner the same load also stores the template in the current form, and does so
    // without a message.
    device.signIn(device.owner);
    PlannerSession owner(device, device.owner);
    owner.run(owner.state->loadTradeTemplate());
    EXPECT_TRUE(holdsTrade(*owner.state, QStringLiteral("Kitchens")));
    EXPECT_EQ(sameDocument(*sharedTemplate(device))["version"], 2);
    EXPECT_TRUE(owner.messages.shown.isEmpty());
}

TEST(PlannerCompanyStandard, aTemplateLoadStillRunningWhenThePageClosesAppliesNothing) {
    ProgrammeDevice device;
    storeCompanyTemplate(device, QStringLiteral(R"({"version":2,"trades":[{"name":"Kitchens","color":1}]})"));
    PlannerSession owner(device, device.owner);
    int changes = 0;
    // Connected before the load starts, so a change the state announces from here on is counted.
    QObject::connect(owner.state.get(), &ProgrammePlannerPageState::changed, [&] { ++changes; });
    QCoro::Task<void> loading = owner.state->loadTradeTemplate();
    // The load must still be waiting at this point; had it finished, the page would close too late
    // and the test would prove nothing.
    ASSERT_FALSE(loading.isReady());
    owner.state->close();
    // Runs the load to its end after the page has closed; the key must still be the default one,
    // without Kitchens.
    owner.run(std::move(loading));
    EXPECT_EQ(owner.state->document().trades, defaultTradeKey());
    EXPECT_EQ(changes, 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
