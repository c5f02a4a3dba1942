// What the dashboard keeps on the device: the exact texts it writes, the defaults it reads back,
// and the caches it refuses as a whole.
#include "features/dashboard/domain/dashboard_cache_json.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PotentialLeadSummary;
using corvane::preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// The parse result is dereferenced without a check, so the text has to be a timestamp that
// DateTime::parse accepts.
DateTime cacheTestTime(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

// Takes a plain char pointer, so the loops over const char* tables can use it; QStringLiteral
// accepts only a literal written in place.
QString cacheTestText(const char* text) { return QString::fromUtf8(text); }

// Sets some fields and leaves the others at their defaults, so one comparison covers both the
// written values and what an untouched field turns into.
TEST(DashboardCacheJson, theMemberIsWrittenWithItsTwentyThreeColumnsInOrder) {
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("m1");
    member.workspaceId = QStringLiteral("w1");
    member.userId = QStringLiteral("u1");
    member.role = QStringLiteral("admin");
    member.companyRole = permissions::CompanyRole::CompanyAdmin;
    member.accessRole = permissions::AccessRole::ContractsManager;
    member.jobTitle = QStringLiteral("Contracts lead");
    member.storedDisplayName = QStringLiteral("Ann Hill");
    member.canViewCommercial = true;
    member.canAssignProjects = true;
    // The fraction uses all six digits, so a writer that cut the time to milliseconds would fail
    // the text comparison below.
    member.lastSeenAt = cacheTestTime("2026-05-01T10:00:00.123456+00:00");

    const Json written = memberCacheJson(member);
    // Comparing the dumped text instead of the Json object pins the key order too. Unset optional
    // texts must appear as null and unset permissions as false, not be left out. "status":"active"
    // comes from the member's default, and storedDisplayName is written under display_name.
    EXPECT_EQ(json::dump(written),
              cacheTestText(
                  R"({"id":"m1","workspace_id":"w1","user_id":"u1","role":"admin","company_role":"company_admin",)"
                  R"("status":"active","access_role":"contracts_manager","job_title":"Contracts lead",)"
                  R"("contact_phone":null,"home_location":null,"manager_member_id":null,"invited_email":null,)"
                  R"("display_name":"Ann Hill","profile_full_name":null,"profile_business_name":null,)"
                  R"("can_view_commercial":true,"can_manage_programme":false,"can_manage_variations":false,)"
                  R"("can_manage_delays":false,"can_approve_reports":false,"can_manage_users":false,)"
                  R"("can_assign_projects":true,"last_seen_at":"2026-05-01T10:00:00.123456+00:00"})"));
    EXPECT_EQ(written.size(), 23u);
    // Reading goes through the member type's own fromJson, so the cache keys have to stay the ones
    // that parser knows.
    EXPECT_EQ(permissions::WorkspaceMember::fromJson(written), member);
}

TEST(DashboardCacheJson, theWorkspaceKeepsFourKeysAndReadsBack) {
    // The std::nullopt in third place is the creator, which is written below as "created_by":null.
    workspaces::Workspace workspace{QStringLiteral("w1"), QStringLiteral("North"), std::nullopt,
                                    cacheTestTime("2026-01-02T03:04:05+00:00")};
    const Json written = workspaceCacheJson(workspace);
    EXPECT_EQ(json::dump(written),
              cacheTestText(R"({"id":"w1","name":"North","created_by":null,"created_at":"2026-01-02T03:04:05+00:00"})"));
    // workspaceCacheJson gives the bare record, while the reader expects the object around it and
    // looks under "workspace". That is why the test wraps the record before reading it back.
    EXPECT_EQ(workspaceFromCacheObject(Json{{"workspace", written}}), std::optional(workspace));
    // A string where the record should be, or a record with a numeric id and no other keys, gives
    // no workspace; neither may throw.
    EXPECT_FALSE(workspaceFromCacheObject(Json{{"workspace", "w1"}}));
    EXPECT_FALSE(workspaceFromCacheObject(Json{{"workspace", Json{{"id", 4}}}}));
}

TEST(DashboardCacheJson, cachedAtIsLocalTimeWithoutAZoneToTheMicrosecond) {
    // Set before any conversion, because the expected text depends on the local zone: London is
    // one hour ahead of UTC in July.
    const corvane::testing::ZoneScope london("Europe/London");
    // Rebuilds the instant from its microsecond count, so the 42 microseconds are still there to
    // be written.
    const DateTime summer = DateTime::fromMicroseconds(cacheTestTime("2026-07-01T09:00:00.000042Z").microsecondsSinceEpoch(), true);
    // 09:00 UTC becomes 10:00 local time. The fraction is padded to six digits, .000042, and
    // neither Z nor an offset follows it.
    EXPECT_EQ(cachedAtText(summer), QStringLiteral("2026-07-01T10:00:00.000042"));
    // The first argument becomes the key that holds the payload, and cached_at is written ahead of
    // it.
    const Json stamped = stampedCacheJson("member", Json{{"id", "m1"}}, summer);
    EXPECT_EQ(json::dump(stamped), QStringLiteral(R"({"cached_at":"2026-07-01T10:00:00.000042","member":{"id":"m1"}})"));
}

// The limit is 15 × 60 = 900 seconds and is inclusive: an age of 900 is fresh and 901 is not. A
// stamp ahead of now has a negative age and still counts as fresh. Text that can't be read, or has
// no usable cached_at, is simply not fresh.
TEST(DashboardCacheJson, aStampedCacheIsFreshUpToFifteenMinutesAndInTheFuture) {
    // The stamp carries no zone, so it must be read in the same zone it was written in; otherwise
    // the ages below would shift by the offset.
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = cacheTestTime("2026-07-01T09:00:00Z");
    struct Case {
        const char* label;
        // A QString rather than a char pointer, because the first rows are built at run time from
        // now.
        QString text;
        bool fresh;
    } cases[] = {
        {"just written", json::dump(stampedCacheJson("member", Json::object(), now)), true},
        {"900 s old", json::dump(stampedCacheJson("member", Json::object(), now.addSeconds(-900))), true},
        {"901 s old", json::dump(stampedCacheJson("member", Json::object(), now.addSeconds(-901))), false},
        {"a day ahead", json::dump(stampedCacheJson("member", Json::object(), now.addSeconds(86400))), true},
        {"blank", QStringLiteral("  "), false},
        {"not JSON", QStringLiteral("{cached"), false},
        {"an array", QStringLiteral("[]"), false},
        {"no cached_at", QStringLiteral(R"({"member":{}})"), false},
        {"unparseable cached_at", QStringLiteral(R"({"cached_at":"yesterday","member":{}})"), false},
    };
    for (const Case& c : cases) {
        // Only the presence of a result is compared here. The label names the failing row, and
        // EXPECT lets the remaining rows run.
        EXPECT_EQ(freshCacheObject(c.text, now).has_value(), c.fresh) << c.label;
    }
}

TEST(DashboardCacheJson, aLeadIsWrittenInOrderWithoutItsLatestActionAndReadsBack) {
    PotentialLeadSummary lead;
    lead.id = QStringLiteral("l1");
    lead.name = QStringLiteral("School roof");
    lead.client = QStringLiteral("County");
    lead.estimatedValue = 125000.5;
    lead.expectedTenderAt = cacheTestTime("2026-06-01T00:00:00+00:00");
    lead.workstream = QStringLiteral("Education");
    lead.region = QStringLiteral("North");
    lead.contactRoute = QStringLiteral("Framework");
    lead.ownerName = QStringLiteral("Ann");
    // The two latest-action fields are filled on purpose: left empty, they could not show that the
    // writer drops them.
    lead.latestActionSummary = QStringLiteral("Called");
    lead.latestActionAt = cacheTestTime("2026-05-01T00:00:00+00:00");

    const Json written = leadCacheJson(lead);
    // estimatedValue is stored as "value" and expectedTenderAt as "expected_tender_date". Stage
    // and origin were not set above, so the text also pins the defaults of PotentialLeadSummary.
    EXPECT_EQ(json::dump(written),
              cacheTestText(R"({"id":"l1","name":"School roof","client":"County","value":125000.5,)"
                            R"("expected_tender_date":"2026-06-01T00:00:00+00:00","stage":"discovered",)"
                            R"("origin":"ai_discovered","workstream":"Education","region":"North",)"
                            R"("contact_route":"Framework","owner_name":"Ann"})"));
    // The lead that comes back equals the original except for the two fields the cache does not
    // hold, so they are cleared in a copy before comparing.
    PotentialLeadSummary expected = lead;
    expected.latestActionSummary.reset();
    expected.latestActionAt.reset();
    EXPECT_EQ(leadFromCache(written), expected);
}

TEST(DashboardCacheJson, aLeadReadsTheDashboardsDefaultsAndTheTextFormOfWhatIsStored) {
    // An object without keys still gives a lead. Missing texts get a placeholder or an empty
    // string, a missing value becomes 0, and the date and owner stay unset.
    const PotentialLeadSummary empty = leadFromCache(Json::object());
    EXPECT_EQ(empty.id, QString());
    EXPECT_EQ(empty.name, QStringLiteral("Lead opportunity"));
    EXPECT_EQ(empty.client, QStringLiteral("Client to be confirmed"));
    EXPECT_EQ(empty.estimatedValue, 0);
    EXPECT_FALSE(empty.expectedTenderAt);
    EXPECT_EQ(empty.stage, QStringLiteral("discovered"));
    EXPECT_EQ(empty.origin, QStringLiteral("ai_discovered"));
    EXPECT_EQ(empty.workstream, QString());
    EXPECT_EQ(empty.region, QString());
    EXPECT_EQ(empty.contactRoute, QStringLiteral("Route to confirm"));
    EXPECT_FALSE(empty.ownerName);
    // A key holding null reads the same as a key that is absent.
    EXPECT_EQ(leadFromCache(Json::object()), leadFromCache(Json{{"name", nullptr}, {"value", nullptr}}));

    // Scalars in text fields are turned into their text form: 7 becomes "7" and true becomes
    // "true". A date that can't be parsed leaves the field unset and does not spoil the rest of
    // the lead.
    const PotentialLeadSummary odd =
        leadFromCache(Json{{"id", 7}, {"name", true}, {"expected_tender_date", "soon"}, {"owner_name", 3}});
    EXPECT_EQ(odd.id, QStringLiteral("7"));
    EXPECT_EQ(odd.name, QStringLiteral("true"));
    EXPECT_FALSE(odd.expectedTenderAt);
    EXPECT_EQ(odd.ownerName, std::optional<QString>(QStringLiteral("3")));
}

TEST(DashboardCacheJson, aTenderIsWrittenInOrderAndReadsBack) {
    PreconstructionTenderSummary tender;
    tender.id = QStringLiteral("t1");
    tender.name = QStringLiteral("Depot");
    tender.client = QStringLiteral("Council");
    // Value and progress are written as floating-point numbers, so 400000 appears as 400000.0 and
    // 75 as 75.0, while the probability is an integer and appears as plain 60.
    tender.value = 400000;
    tender.returnDate = cacheTestTime("2026-06-10T12:00:00+00:00");
    tender.status = QStringLiteral("submitted");
    tender.progress = 75;
    tender.estimator = QStringLiteral("Bob");
    tender.workstream = QStringLiteral("Civils");
    tender.masterProgrammeStatus = QStringLiteral("provisional");
    tender.masterProgrammeProbability = 60;
    tender.planningProjectId = QStringLiteral("p9");
    tender.region = QStringLiteral("East");
    tender.tenderMargin = 8.5;
    tender.submittedAt = cacheTestTime("2026-06-09T08:00:00+00:00");

    const Json written = tenderCacheJson(tender);
    // Unset optionals keep their place as null, and bid_gate_status shows its default because the
    // test never sets it.
    EXPECT_EQ(json::dump(written),
              cacheTestText(R"({"id":"t1","name":"Depot","client":"Council","value":400000.0,)"
                            R"("return_date":"2026-06-10T12:00:00+00:00","status":"submitted","progress":75.0,)"
                            R"("estimator":"Bob","bid_gate_status":"not_requested","workstream":"Civils",)"
                            R"("outcome_at":null,"master_programme_status":"provisional",)"
                            R"("master_programme_probability":60,"planning_project_id":"p9","won_project_id":null,)"
                            R"("region":"East","tender_margin":8.5,"opportunity_id":null,"follow_up_status":null,)"
                            R"("last_follow_up_at":null,"next_follow_up_at":null,)"
                            R"("submitted_at":"2026-06-09T08:00:00+00:00"})"));
    const PreconstructionTenderSummary read = tenderFromCache(written);
    // Writes the tender again and compares the JSON, so the check covers exactly the fields that
    // the cache holds.
    EXPECT_EQ(tenderCacheJson(read), written);
}

TEST(DashboardCacheJson, aTenderReadsTheDashboardsDefaultsAndRoundsItsProbability) {
    // Number fields differ when absent: value and progress fall back to 0, but the probability and
    // the margin stay unset, so "unknown" is kept apart from zero.
    const PreconstructionTenderSummary empty = tenderFromCache(Json::object());
    EXPECT_EQ(empty.id, QString());
    EXPECT_EQ(empty.name, QStringLiteral("Tender"));
    EXPECT_EQ(empty.client, QStringLiteral("Client to be confirmed"));
    EXPECT_EQ(empty.value, 0);
    EXPECT_FALSE(empty.returnDate);
    EXPECT_EQ(empty.status, QStringLiteral("received"));
    EXPECT_EQ(empty.progress, 0);
    EXPECT_FALSE(empty.estimator);
    EXPECT_EQ(empty.bidGateStatus, QStringLiteral("not_requested"));
    EXPECT_EQ(empty.workstream, QString());
    EXPECT_FALSE(empty.outcomeAt);
    EXPECT_EQ(empty.masterProgrammeStatus, QStringLiteral("provisional"));
    EXPECT_FALSE(empty.masterProgrammeProbability);
    EXPECT_FALSE(empty.planningProjectId);
    EXPECT_FALSE(empty.wonProjectId);
    EXPECT_EQ(empty.region, QString());
    EXPECT_FALSE(empty.tenderMargin);
    EXPECT_FALSE(empty.opportunityId);
    EXPECT_FALSE(empty.followUpStatus);
    EXPECT_FALSE(empty.lastFollowUpAt);
    EXPECT_FALSE(empty.nextFollowUpAt);
    EXPECT_FALSE(empty.submittedAt);

    struct Case {
        double stored;
        int read;
    } cases[] = {{59.5, 60}, {59.4, 59}, {0.2, 0}, {-0.6, -1}, {100, 100}};
    for (const Case& c : cases) {
        // The expected value is a filled optional, so 0.2 must read as a present 0 and not as an
        // unset probability.
        EXPECT_EQ(tenderFromCache(Json{{"master_programme_probability", c.stored}}).masterProgrammeProbability,
                  std::optional<int>(c.read))
            << c.stored;
    }
}

// Texts in a number's place are not converted, unlike numbers in a text's place. One bad element
// refuses the whole list, even when the elements before it are good.
TEST(DashboardCacheJson, aNumberKeyHoldingANonNumberMakesTheWholeListUnreadable) {
    // The second lead has no value at all, which is allowed. The check is on the optional itself,
    // so it asks whether a list was read, not what is in it.
    EXPECT_TRUE(leadsFromCacheText(QStringLiteral(R"([{"id":"a","value":12},{"id":"b"}])")));
    struct Case {
        const char* label;
        const char* text;
    } leadCases[] = {
        {"value as text", R"([{"id":"a","value":12},{"id":"b","value":"12"}])"},
        {"value as object", R"([{"id":"a","value":{}}])"},
        {"element not an object", R"([{"id":"a"},3])"},
        {"an object, not a list", R"({"id":"a"})"},
        {"not JSON", R"([{"id":)"},
        {"blank", "   "},
    };
    for (const Case& c : leadCases) {
        EXPECT_FALSE(leadsFromCacheText(cacheTestText(c.text))) << c.label;
    }
    // Each of the tender's number keys is tried with a wrong type, and the last text is an object
    // where a list is expected.
    for (const char* text : {R"([{"progress":"75"}])", R"([{"value":true}])", R"([{"tender_margin":"8"}])",
                             R"([{"master_programme_probability":"60"}])", R"({})"}) {
        EXPECT_FALSE(tendersFromCacheText(cacheTestText(text))) << text;
    }
    // Null is accepted under a number key, because it counts as absent and not as a wrong type.
    EXPECT_TRUE(tendersFromCacheText(QStringLiteral(R"([{"progress":null,"tender_margin":null}])")));
}

TEST(DashboardCacheJson, theProjectsCacheSkipsNonObjectsAndArchivedProjects) {
    projects::Project live;
    live.id = QStringLiteral("p1");
    live.projectName = QStringLiteral("Depot");
    live.workspaceId = QStringLiteral("w1");
    // A copy of the live project that differs only in its id and archive time, so the archive time
    // is what must keep it out of the result.
    projects::Project archived = live;
    archived.id = QStringLiteral("p2");
    archived.archivedAt = cacheTestTime("2026-01-01T00:00:00+00:00");

    const QString written = projectsCacheText({live, archived});
    Json stored = json::parse(written);
    // Both projects are written. Archived ones are left out on reading, not on writing.
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].size(), 46u);
    // Puts a number before and a string after the two projects. The reader has to step over them,
    // whereas a lead list with a non-object element is refused.
    stored.insert(stored.begin(), Json(5));
    stored.push_back(Json("p3"));
    const std::optional<QList<projects::Project>> read = projectsFromCacheText(json::dump(stored));
    // Must be ASSERT: the lines after it dereference the optional and take the first element,
    // which need a list with something in it.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->first().id, QStringLiteral("p1"));
    EXPECT_EQ(read->first().toCacheJson(), live.toCacheJson());

    // An element that is an object but has only an id, or only a project name, makes the whole
    // list unreadable; it is not skipped like a non-object.
    for (const char* text : {"", "{}", "[{\"id\":\"p1\"}]", "[{\"project_name\":\"x\"}]", "not json"}) {
        EXPECT_FALSE(projectsFromCacheText(cacheTestText(text))) << text;
    }
    // An empty list is a valid cache of no projects and must stay distinct from no result.
    EXPECT_EQ(projectsFromCacheText(QStringLiteral("[]")), std::optional<QList<projects::Project>>(QList<projects::Project>{}));
}

TEST(DashboardCacheJson, theAccountManagerMapReadsBackAsText) {
    const QMap<QString, QString> names{{QStringLiteral("p1"), QStringLiteral("Ann")}, {QStringLiteral("p2"), QStringLiteral("Bob")}};
    // QMap iterates in key order, so p1 comes before p2 however the map was filled.
    EXPECT_EQ(accountManagersCacheText(names), QStringLiteral(R"({"p1":"Ann","p2":"Bob"})"));
    EXPECT_EQ(accountManagersFromCacheText(accountManagersCacheText(names)), std::optional(names));
    const QMap<QString, QString> odd{{QStringLiteral("p1"), QStringLiteral("7")}, {QStringLiteral("p2"), QStringLiteral("true")}};
    // Values that are not text are kept in their text form, as in the lead's text fields.
    EXPECT_EQ(accountManagersFromCacheText(QStringLiteral(R"({"p1":7,"p2":true})")), std::optional(odd));
    for (const char* text : {"", "[]", "\"Ann\"", "{"}) {
        EXPECT_FALSE(accountManagersFromCacheText(cacheTestText(text))) << text;
    }
}

TEST(DashboardCacheJson, theMemberRecordOfAStampedCacheReadsOrGivesNone) {
    // The reader gets no clock, so the stamp's age plays no part here; freshness is decided
    // separately by freshCacheObject.
    const Json good{{"cached_at", "2026-07-01T10:00:00.000000"},
                    {"member", Json{{"id", "m1"}, {"workspace_id", "w1"}, {"user_id", "u1"}}}};
    ASSERT_TRUE(memberFromCacheObject(good));
    EXPECT_EQ(memberFromCacheObject(good)->workspaceId, QStringLiteral("w1"));
    // A member record with only its id gives no member, and so does a string in the record's place
    // or a missing "member" key.
    EXPECT_FALSE(memberFromCacheObject(Json{{"member", Json{{"id", "m1"}}}}));
    EXPECT_FALSE(memberFromCacheObject(Json{{"member", "m1"}}));
    EXPECT_FALSE(memberFromCacheObject(Json::object()));
}

} // namespace CORVANE_UNIT_ID
} // namespace
