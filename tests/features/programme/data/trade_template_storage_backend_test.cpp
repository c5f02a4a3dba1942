// The standard trade template kept on the device and for the company (or, without one, for the
// user) on the local backend: which copy a load picks, where it is kept, who may write it.
#include "features/programme/data/programme_device.h"
#include "features/programme/data/trade_template_storage_shared.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// One trade is enough here, because the tests tell copies apart by the trade name and let the load
// weigh them by `updatedAt`.
QString tradeTemplateAt(const char* updatedAt, const char* trade = "Brickwork") {
    return json::dump(Json{{"updatedAt", updatedAt}, {"trades", Json::array({Json{{"name", trade}}})}});
}

std::optional<QString> localCopy(const QString& key) {
    return readAppSetting(key);
}

// Reads the row through the fixture's own SQL, not through the storage functions under test. A
// `jsonb` column does not keep key order or spacing, so callers compare documents passed through
// `sameDocument`, not raw text. An absent row gives a null value.
nlohmann::json sharedRow(const ProgrammeDevice& device, const QString& id) {
    const Json rows = device.fixture.sql(
        QStringLiteral("SELECT value::text AS v FROM public.app_settings WHERE id = $1"), {id});
    return rows.empty() ? nlohmann::json() : sameDocument(QString::fromStdString(rows[0]["v"].get<std::string>()));
}

// Inserts or replaces the row by direct SQL, so a test can set up a shared copy that
// `saveTradeTemplateJson` did not write, such as one without a time stamp.
void storeShared(const ProgrammeDevice& device, const QString& id, const QString& text) {
    device.fixture.sql(QStringLiteral("INSERT INTO public.app_settings (id, value) VALUES ($1, $2::jsonb) "
                                      "ON CONFLICT (id) DO UPDATE SET value = excluded.value RETURNING id"),
                       {id, text});
}

QString workspaceRowId(const ProgrammeDevice& device) {
    return QStringLiteral("workspace:") + device.workspaceId + QStringLiteral(":standard_trade_template");
}

TEST(TradeTemplateStorage, theCompanysSharedCopyReachesAColleaguesDeviceUnlessTheirsIsNewer) {
    ProgrammeDevice device;
    // The padded id must lead to the same device key and the same row id as the plain one;
    // otherwise the copy saved here would be missed by the later loads, which use the unpadded id.
    const QString padded = QStringLiteral("  ") + device.workspaceId + QStringLiteral(" ");
    const QString key = QStringLiteral("corvane.standardTradeTemplate.v1.workspace.") + device.workspaceId;
    EXPECT_EQ(tradeTemplateLocalKey(padded), key);

    const QString saved = tradeTemplateAt("2026-05-01T10:00:00Z");
    awaitDone(saveTradeTemplateJson(saved, padded));
    EXPECT_EQ(sharedRow(device, workspaceRowId(device)), sameDocument(saved));

    const TestUser colleague = device.colleague(QStringLiteral("estimator"));
    device.signIn(colleague);
    // With the device key empty, the load below can be answered only by the shared row.
    awaitDone(removeAppSetting(key));
    const auto loaded = awaitDone(loadTradeTemplateJson(device.workspaceId));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sameDocument(*loaded), sameDocument(saved));
    EXPECT_EQ(localCopy(key), loaded) << "the shared copy is kept on the device";

    // The shared copy is stamped 1 May 10:00. A local copy wins only when strictly newer: 2 May
    // wins, while the same instant and 1 April lose. A local copy without a stamp, or one that is
    // not JSON, loses as well and does not make the load fail.
    const struct {
        QString local;
        bool localWins;
    } choices[] = {
        {tradeTemplateAt("2026-05-02T10:00:00Z", "Local"), true},
        {tradeTemplateAt("2026-05-01T10:00:00Z", "Local"), false},
        {tradeTemplateAt("2026-04-01T10:00:00Z", "Local"), false},
        {QStringLiteral(R"({"trades":[]})"), false},
        {QStringLiteral("not json"), false},
    };
    for (const auto& choice : choices) {
        awaitDone(writeAppSetting(key, choice.local));
        const auto chosen = awaitDone(loadTradeTemplateJson(device.workspaceId));
        EXPECT_EQ(chosen == choice.local, choice.localWins) << choice.local.toStdString();
        // The winner is written back under the device key, so a losing local copy is replaced by
        // the load. That is why each pass writes its own local text first.
        EXPECT_EQ(localCopy(key), chosen);
    }
    EXPECT_EQ(sharedRow(device, workspaceRowId(device)), sameDocument(saved))
        << "loading never writes the shared copy";

    // A shared copy without its own time stamp wins over any local one.
    storeShared(device, workspaceRowId(device), QStringLiteral(R"({"trades":[{"name":"Shared"}]})"));
    // Even a local stamp of 2030 loses here, since the shared copy has no time to compare it with.
    awaitDone(writeAppSetting(key, tradeTemplateAt("2030-01-01T00:00:00Z", "Local")));
    EXPECT_TRUE(awaitDone(loadTradeTemplateJson(device.workspaceId))->contains(QLatin1String("Shared")));
}

TEST(TradeTemplateStorage, aMemberWhoIsNotAnAdministratorKeepsTheTemplateOnlyOnTheDevice) {
    ProgrammeDevice device;
    storeShared(device, workspaceRowId(device), tradeTemplateAt("2026-05-01T10:00:00Z", "Company"));
    const TestUser colleague = device.colleague(QStringLiteral("site manager"));
    device.signIn(colleague);
    const QString mine = tradeTemplateAt("2026-06-01T10:00:00Z", "Mine");
    // The save still completes for this role: the device copy is written although the shared row
    // stays as it was, so the caller sees no failure.
    awaitDone(saveTradeTemplateJson(mine, device.workspaceId)); // refused quietly
    EXPECT_TRUE(sharedRow(device, workspaceRowId(device)).dump().find("Company") != std::string::npos);
    EXPECT_EQ(localCopy(tradeTemplateLocalKey(device.workspaceId)), mine);

    // The same write is sent straight to the REST endpoint as an upsert. This shows that the
    // backend itself refuses the role, whatever the storage functions do beforehand.
    const HttpReply refused = colleague.client().post(
        QStringLiteral("/rest/v1/app_settings"),
        Json{{"id", workspaceRowId(device).toStdString()}, {"value", Json{{"trades", Json::array()}}}},
        {{"Prefer", "resolution=merge-duplicates"}});
    EXPECT_GE(refused.status, 400);
    EXPECT_TRUE(sharedRow(device, workspaceRowId(device)).dump().find("Company") != std::string::npos);
}

TEST(TradeTemplateStorage, withoutAWorkspaceTheUsersOwnRowAndLegacyCopiesAreUsed) {
    ProgrammeDevice device;
    const TestUser loner = device.fixture.createUser(QStringLiteral("sole trader"));
    device.signIn(loner);
    const QString userKey = QStringLiteral("corvane.standardTradeTemplate.v1.user.") + loner.id;
    const QString userRow = QStringLiteral("user:") + loner.id + QStringLiteral(":standard_trade_template");
    EXPECT_EQ(tradeTemplateLocalKey(std::nullopt), userKey);
    // A blank workspace id counts as none, so it falls back to the user's key instead of forming a
    // workspace key with an empty end.
    EXPECT_EQ(tradeTemplateLocalKey(QStringLiteral("  ")), userKey);

    // Neither copy: the unscoped one.
    awaitDone(writeAppSetting(QStringLiteral("corvane.standardTradeTemplate.v1"), QStringLiteral("unscoped")));
    // This has to run before the save below, which fills both the user's key and the user's row
    // and so ends the fallback.
    EXPECT_EQ(awaitDone(loadTradeTemplateJson(std::nullopt)), QStringLiteral("unscoped"));
    // With a workspace the legacy copies are never read.
    EXPECT_FALSE(awaitDone(loadTradeTemplateJson(device.workspaceId)));

    const QString saved = tradeTemplateAt("2026-05-01T10:00:00Z");
    awaitDone(saveTradeTemplateJson(saved, std::nullopt));
    EXPECT_EQ(sharedRow(device, userRow), sameDocument(saved));
    // Clearing the user's key makes the next load come from the row, not from what the save left
    // on the device.
    awaitDone(removeAppSetting(userKey));
    const auto loaded = awaitDone(loadTradeTemplateJson(std::nullopt));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sameDocument(*loaded), sameDocument(saved));

    // A bare list stays on the device.
    awaitDone(saveTradeTemplateJson(QStringLiteral(R"([{"name":"Plaster"}])"), std::nullopt));
    EXPECT_EQ(localCopy(userKey), QStringLiteral(R"([{"name":"Plaster"}])"));
    // The row still holds the earlier object, so saving a list neither overwrites nor clears it.
    EXPECT_EQ(sharedRow(device, userRow), sameDocument(saved));

    // Another user can neither read nor write this user's row.
    const BackendClient other = device.owner.client();
    const HttpReply read = other.get(QStringLiteral("/rest/v1/app_settings?select=value&id=eq.") + userRow);
    // A row the reader may not see is left out of the result, so the reply is an empty list.
    EXPECT_EQ(read.json(), Json::array());
    other.patch(QStringLiteral("/rest/v1/app_settings?id=eq.") + userRow, Json{{"value", Json::object()}});
    // The outcome of the patch is judged by the stored row, since a filter that matches no visible
    // row need not give an error status.
    EXPECT_EQ(sharedRow(device, userRow), sameDocument(saved));

    // Signed out: only the unscoped key, and no request.
    device.signIn(loner, false);
    // Without a client the load can use only device settings. The unscoped text stored near the
    // start is still there, because the saves in between went to the user's key.
    backend::setSupabase(nullptr);
    EXPECT_EQ(tradeTemplateLocalKey(std::nullopt), QStringLiteral("corvane.standardTradeTemplate.v1"));
    EXPECT_EQ(awaitDone(loadTradeTemplateJson(std::nullopt)), QStringLiteral("unscoped"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
