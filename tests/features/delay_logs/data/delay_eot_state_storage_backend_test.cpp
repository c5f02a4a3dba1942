// A project's delay log document saved and loaded through the local backend.
#include "features/delay_logs/data/delay_eot_state_storage_shared.h"
#include "features/delay_logs/data/delay_logs_company.h"
#include "features/delay_logs/domain/delay_eot_state.h"

#include "core/project_state/shared_project_state.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// Goes through DelayEotState's own toJson, so the text has the shape that decodeDelayEotState
// reads back. The order matters: delay-2 comes second, and the patch test below reaches it as
// events[1].
QString twoEventDocument() {
    DelayEotEvent rain;
    rain.id = QStringLiteral("delay-1");
    rain.title = QStringLiteral("Rain stopped the roof");
    rain.daysClaimed = 3;
    DelayEotEvent steel;
    steel.id = QStringLiteral("delay-2");
    steel.title = QStringLiteral("Late steel");
    steel.responseDueDate = QDate(2025, 4, 1);
    return json::dump(DelayEotState({rain, steel}, {QStringLiteral("weather:2025-03-07")}).toJson());
}

// Reads the row by SQL instead of through loadDelayEotStateJson, so a test can tell what the
// service holds from what the load returns. Without a row it gives a null Json, which the offline
// test relies on.
Json storedDocument(const DelayLogsCompany& company) {
    const Json rows = company.fixture.sql(QStringLiteral("SELECT state_json::text AS document FROM delay_eot_states WHERE project_id = $1::uuid"),
                                          {company.project});
    return rows.empty() ? Json() : Json::parse(rows[0]["document"].get<std::string>());
}

// Tests compare decoded states where the text may have been through the database, because key
// order and spacing may differ there while the content is equal.
DelayEotState decodedText(const std::optional<QString>& text) { return decodeDelayEotState(text.value_or(QString())); }

TEST(DelayEotStateStorage, aSavedDocumentLoadsBackAndIsTheRow) {
    DelayLogsCompany company;
    EXPECT_EQ(run(loadDelayEotStateJson(company.project)), std::nullopt);
    const QString document = twoEventDocument();
    run(saveDelayEotStateJson(company.project, document));
    EXPECT_EQ(decodedText(run(loadDelayEotStateJson(company.project))), decodeDelayEotState(document));
    EXPECT_EQ(decodeDelayEotState(json::dump(storedDocument(company))), decodeDelayEotState(document));
    // A save that reached the service leaves nothing waiting to be pushed, yet the device keeps
    // its own copy under a key ending in the project id.
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Delay, company.project), std::nullopt);
    EXPECT_TRUE(readAppSetting(QStringLiteral("corvane.delayEotState.v1.") + company.project).has_value());
    // The text breaks off after the events key, so it is not valid JSON, and the save has to throw
    // instead of storing it.
    EXPECT_THROW(run(saveDelayEotStateJson(company.project, QStringLiteral("{\"events\":"))), std::runtime_error);
}

TEST(DelayEotStateStorage, aSaveWhileTheServiceIsUnreachableStaysOnTheDeviceAndLoads) {
    DelayLogsCompany company;
    // The rule is set before the first save, so the document has no chance to reach the row.
    company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::Unavailable; });
    const QString document = twoEventDocument();
    run(saveDelayEotStateJson(company.project, document));
    // The save returns normally although the service is down. The pending value is the very text
    // that was passed in, so it is compared as text without decoding.
    EXPECT_EQ(pendingProjectStateValue(SharedProjectState::Delay, company.project), document);
    EXPECT_EQ(run(loadDelayEotStateJson(company.project)), document);
    company.proxy.setRule({});
    // Lifting the fault pushes nothing by itself; the row is still absent until something loads
    // the project.
    EXPECT_TRUE(storedDocument(company).is_null());

    // Once the service answers again, the next load pushes it.
    EXPECT_EQ(decodedText(run(loadDelayEotStateJson(company.project))), decodeDelayEotState(document));
    // The load alone could have answered from the device, so the row is read as well to show that
    // the push took place.
    EXPECT_EQ(decodeDelayEotState(json::dump(storedDocument(company))), decodeDelayEotState(document));
}

TEST(DelayEotStateStorage, aMemberOfAnotherWorkspaceReadsNoRow) {
    DelayLogsCompany company;
    run(saveDelayEotStateJson(company.project, twoEventDocument()));
    const TestUser stranger = company.stranger();
    // Another workspace's member gets a normal 200 with an empty array, not an error status. The
    // owner's identical query then finds one row, which rules out that the array was empty because
    // nothing had been saved.
    const HttpReply reply = stranger.client().get(QStringLiteral("/rest/v1/delay_eot_states?select=state_json&project_id=eq.") + company.project);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), Json::array());
    const HttpReply own = company.owner.client().get(QStringLiteral("/rest/v1/delay_eot_states?select=state_json&project_id=eq.") + company.project);
    EXPECT_EQ(own.json().size(), 1u);
}

TEST(DelayEotStateStorage, theDesignReviewsPatchOfOneEventSurvivesTheNextWholeSave) {
    DelayLogsCompany company;
    run(saveDelayEotStateJson(company.project, twoEventDocument()));

    // The notice register's follow-up: three keys of one event, compare-and-set on updated_at.
    const HttpReply read = company.owner.client().get(
        QStringLiteral("/rest/v1/delay_eot_states?select=state_json,updated_at&project_id=eq.") + company.project);
    // An assertion that ends the test, because the next lines index row 0.
    ASSERT_EQ(read.json().size(), 1u);
    Json patched = read.json()[0]["state_json"];
    // A reference into patched, so the three assignments below change the document that is sent
    // back whole.
    Json& steel = patched["events"][1];
    ASSERT_EQ(steel["id"], Json("delay-2"));
    steel["claimUpdate"] = "Chased the architect";
    steel["nextReviewDate"] = "2025-04-08";
    steel["meetingAssignee"] = "Ana Ruiz";
    // The timestamp as read becomes a filter of the patch. Had the row changed in between, the
    // filter would match nothing and the reply would hold no row, which the size check after the
    // patch would catch.
    const QString readAt = json::toQString(read.json()[0]["updated_at"].get<std::string>());
    const HttpReply patch = company.owner.client().patch(
        QStringLiteral("/rest/v1/delay_eot_states?project_id=eq.%1&updated_at=eq.%2").arg(company.project, readAt),
        Json{{"state_json", patched}, {"updated_at", "2030-01-01T00:00:00Z"}}, {kReturnRepresentation});
    ASSERT_EQ(patch.json().size(), 1u) << patch.body.toStdString();

    // The page, which loaded before the patch, edits the other event and saves the whole document.
    DelayEotState onPage = decodeDelayEotState(twoEventDocument());
    // onPage was decoded from the original text, so its delay-2 lacks the three patched keys. A
    // save that simply replaced the row would wipe them.
    QList<DelayEotEvent> events = onPage.events();
    events[0].title = QStringLiteral("Rain stopped the roof for a week");
    run(saveDelayEotStateJson(company.project, json::dump(onPage.copyWith(events).toJson())));

    // The result is a merge: event 0 carries the page's new title, event 1 the three values from
    // the patch.
    const DelayEotState stored = decodeDelayEotState(json::dump(storedDocument(company)));
    ASSERT_EQ(stored.events().size(), 2);
    EXPECT_EQ(stored.events()[0].title, QStringLiteral("Rain stopped the roof for a week"));
    EXPECT_EQ(stored.events()[1].claimUpdate, QStringLiteral("Chased the architect"));
    EXPECT_EQ(stored.events()[1].nextReviewDate, QDate(2025, 4, 8));
    EXPECT_EQ(stored.events()[1].meetingAssignee, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(decodedText(run(loadDelayEotStateJson(company.project))), stored);
}

TEST(DelayEotStateStorage, anUnreadableDocumentIsKeptOnceBeforeItIsSavedOver) {
    DelayLogsCompany company;
    // The key includes the project id, so each project keeps its own unreadable text.
    const QString key = delayEotStateUnreadableKey(company.project);
    EXPECT_EQ(key, QStringLiteral("corvane.delayEotStateUnreadable.v1.") + company.project);
    run(keepUnreadableDelayEotState(company.project, QStringLiteral("[\"first unreadable\"]")));
    // The first text wins: a second call for the same project leaves it in place, even with
    // different content.
    run(keepUnreadableDelayEotState(company.project, QStringLiteral("null")));
    EXPECT_EQ(readAppSetting(key), QStringLiteral("[\"first unreadable\"]"));

    // Still there after a restart of the preferences store.
    closeAppPreferencesForTesting();
    // After the store is closed, this call has to find the earlier text in what was persisted, not
    // in memory, or it would write "later" over it.
    run(keepUnreadableDelayEotState(company.project, QStringLiteral("later")));
    EXPECT_EQ(readAppSetting(key), QStringLiteral("[\"first unreadable\"]"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
