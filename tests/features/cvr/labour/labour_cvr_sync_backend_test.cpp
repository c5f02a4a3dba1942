// A saved labour model pushed into the open CVR records of the project's statement, against the
// local backend: which records change, when nothing is written, and statements saved elsewhere
// between the read and the write.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/labour/labour_cvr_sync.h"
#include "features/labour/data/project_labour_model_storage.h"

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::StatementPageCompany;
using corvane::testing::awaitTask;
using namespace Qt::Literals::StringLiterals;

// One joiner at £20 an hour, 8 hours a day, two operatives in one past week: £1,600 for either
// statement.
ProjectLabourModel joinerModel(const QString& projectId) {
    // Two operatives on five days at 8 hours and £20 make 2 × 5 × 8 × 20 = 1,600, the figure the
    // tests look for. Both statements carry the same costing, so one expected line serves records
    // of either.
    LabourRolePlan joiner(u"role-1"_s, u"Joiner"_s);
    joiner.weeks = {{u"2024-01-08"_s, {QDate(2024, 1, 8), 2, {1, 2, 3, 4, 5}}}};
    joiner.costings[u"fs-a"_s] = {20, 8, 0};
    joiner.costings[u"fs-b"_s] = {20, 8, 0};
    return ProjectLabourModel(projectId, {joiner});
}

// The closed and the open form differ in closedAt alone. updatedAt is a fixed moment before the
// fixture's clock, so a test can tell a record that was stamped again from one left as it was.
Json record(const char* statementId, bool closed = false) {
    cvr::CvrRecord value = cvr::CvrRecord::blank(QString::fromUtf8(statementId));
    value.periodEnding = QDate(2024, 1, 31);
    value.updatedAt = DateTime::parse(u"2024-01-05T10:00:00Z"_s);
    if (closed) {
        value.closedAt = DateTime::parse(u"2024-02-01T09:00:00Z"_s);
    }
    return value.toJson();
}

// JSON content regardless of key order (the database keeps its own).
nlohmann::json content(const Json& value) {
    return nlohmann::json::parse(value.dump());
}

// The labour lines of a stored record: description and budget.
QStringList labourOf(const Json& stored) {
    // Reads with defaults throughout: a record without lines gives an empty list, and a line
    // without a section is passed over instead of throwing.
    QStringList lines;
    for (const Json& line : stored.value("lines", Json::array())) {
        if (line.value("section", "") == "labour") {
            // QString::number writes a double with six significant digits, so 1600.0 becomes
            // "1600"; a budget of 1234567 would come out as "1.23457e+06" and could not be
            // compared this way.
            lines << QString::fromStdString(line.value("description", "")) + u'=' +
                         QString::number(line.value("original_budget", 0.0));
        }
    }
    return lines;
}

class LabourCvrSyncTest : public ::testing::Test {
protected:
    // The clock stands after both the planned week of 8 January and the period end of 31 January.
    // The tests call nothing but saveProjectLabourModel; the registration here is what carries
    // that save on into the CVR records.
    LabourCvrSyncTest() {
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        cvr::registerLabourCvrSync();
    }

    Json stored(const QString& site) const { return m_company.storedDocument(site); }
    // The next `times` statement writes each find the row saved by someone else just before.
    void savedElsewhereBeforeWrites(const QString& site, int times) {
        // Starts the count afresh, so one test can call this again for another site with its own
        // number of clashes.
        m_elsewhere = 0;
        m_company.proxy.setRule([this, site, times](const corvane::testing::FaultProxy::Request& request) {
            const bool writes = request.method == "PATCH" || request.method == "POST";
            // Once the count reaches `times` the rule leaves writes alone, so a later attempt can
            // succeed.
            if (writes && request.isTable("commercial_statements") && m_elsewhere < times) {
                ++m_elsewhere;
                // The other save replaces the row after the sync has read it and before its write
                // lands, which makes that read out of date. It stores the running count, 1 and
                // then 2, so the final document shows which save it was built on.
                m_company.saveElsewhere(site, Json{{"cvr_records", Json::array({record("fs-a")})},
                                                   {"edited_elsewhere", m_elsewhere}});
            }
            return corvane::testing::FaultProxy::Fault::None;
        });
    }

    StatementPageCompany m_company;
    int m_elsewhere = 0;
};

TEST_F(LabourCvrSyncTest, openRecordsTakeTheModelsLabourWhileClosedOnesAndUnknownKeysStay) {
    const QString site = m_company.project();
    Json open = record("fs-a");
    open["kept_by_a_later_version"] = "yes";
    const Json closed = record("fs-a", true);
    // The plain string checks that an entry which is no record keeps its place: the positions 0 to
    // 3 read back below are those of this list.
    m_company.storeRow(site, Json{{"cvr_records", Json::array({open, closed, "not a record", record("fs-b")})},
                                  {"other", 1}});
    awaitTask(saveProjectLabourModel(joinerModel(site)));

    const Json records = stored(site)["cvr_records"];
    // The checks below index up to 3, so a shorter list has to stop the test here.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(labourOf(records[0]), QStringList{u"Joiner=1600"_s});
    EXPECT_EQ(records[0]["kept_by_a_later_version"], "yes");
    EXPECT_NE(records[0]["updated_at"], open["updated_at"]) << "a changed record is stamped";
    EXPECT_EQ(content(records[1]), content(closed));
    EXPECT_EQ(records[2], "not a record");
    EXPECT_EQ(labourOf(records[3]), QStringList{u"Joiner=1600"_s});
    EXPECT_EQ(stored(site)["other"], 1);

    // Saving the same model again works out the labour lines already stored, so the count of
    // statement writes must stand still. It is read after the first save, whose own write does not
    // matter here.
    const int saves = m_company.statementSaves();
    awaitTask(saveProjectLabourModel(joinerModel(site)));
    EXPECT_EQ(m_company.statementSaves(), saves) << "nothing changed, nothing written";
}

TEST_F(LabourCvrSyncTest, withoutOpenRecordsNothingIsWritten) {
    const struct {
        const char* name;
        // Without a document no row is stored at all, which differs from a row that lacks the
        // cvr_records key.
        std::optional<Json> document;
    } cases[] = {
        {"no statement", std::nullopt},
        {"no records", Json{{"financial_statements", Json::array()}}},
        {"an empty list", Json{{"cvr_records", Json::array()}}},
        {"only closed records", Json{{"cvr_records", Json::array({record("fs-a", true)})}}},
    };
    for (const auto& c : cases) {
        // A new project for each case, so that no case finds the row of the one before.
        const QString site = m_company.project();
        if (c.document) {
            m_company.storeRow(site, *c.document);
        }
        // Read after storeRow, so nothing the set-up does can pass for a write by the sync.
        const int saves = m_company.statementSaves();
        awaitTask(saveProjectLabourModel(joinerModel(site)));
        EXPECT_EQ(m_company.statementSaves(), saves) << c.name;
        if (c.document) {
            EXPECT_EQ(content(stored(site)), content(*c.document)) << c.name;
        }
    }
}

TEST_F(LabourCvrSyncTest, aStatementSavedElsewhereIsReadAgainOnceAndASecondTimeFailsTheSave) {
    const QString site = m_company.project();
    m_company.storeRow(site, Json{{"cvr_records", Json::array({record("fs-a")})}});
    // One clash: the first write is refused, the statement is read again and the second write
    // succeeds. The result must hold both the other save's key and the joiner's labour.
    savedElsewhereBeforeWrites(site, 1);
    awaitTask(saveProjectLabourModel(joinerModel(site)));
    EXPECT_EQ(m_elsewhere, 1);
    EXPECT_EQ(stored(site)["edited_elsewhere"], 1) << "written over the other save, not instead of it";
    EXPECT_EQ(labourOf(stored(site)["cvr_records"][0]), QStringList{u"Joiner=1600"_s});

    const QString second = m_company.project();
    m_company.storeRow(second, Json{{"cvr_records", Json::array({record("fs-a")})}});
    // Two clashes use up the first write and its one repeat, and the conflict then reaches the
    // caller.
    savedElsewhereBeforeWrites(second, 2);
    ProjectLabourModel model = joinerModel(second);
    // A name of its own shows below that the model loaded is the one from the failed save.
    model.roles[0].name = u"Joiners"_s;
    // A caller that gets this conflict must not take it that nothing was stored: the labour model
    // is kept, while the CVR record still has no labour lines.
    EXPECT_THROW(awaitTask(saveProjectLabourModel(model)), commercial::CommercialStatementConflict);
    EXPECT_EQ(m_elsewhere, 2);
    EXPECT_TRUE(labourOf(stored(second)["cvr_records"][0]).isEmpty());
    const ProjectLabourModel kept = awaitTask(loadProjectLabourModel(second));
    ASSERT_EQ(kept.roles.size(), 1u);
    EXPECT_EQ(kept.roles[0].name, u"Joiners"_s) << "the model itself was stored first";
}

TEST(LabourCvrSyncWeeks, planningWeeksAndEveryForecastWeekOnceAscending) {
    LabourRolePlan role(u"r"_s, u"Joiner"_s);
    // The key is Monday 4 March but the date inside is Wednesday the 6th. The result must hold 4
    // March once, although planningWeeks names it too, and not the 6th.
    role.weeks = {{u"2024-03-04"_s, {QDate(2024, 3, 6), 1, {1}}}};
    role.commercialExtensionWeeks[u"fs"_s] = {{u"2024-01-01"_s, {QDate(2024, 1, 1), 1, {1}}}};
    ProjectLabourModel model(u"p"_s, {role});
    // Given latest first, so the ascending result cannot come from keeping the input order. 1
    // January is in neither list of dates here and can come only from the extension weeks of "fs".
    model.planningWeeks = {QDate(2024, 3, 4), QDate(2024, 2, 5)};
    EXPECT_EQ(labourCvrSyncWeeks(model, u"fs"_s),
              (std::vector<QDate>{QDate(2024, 1, 1), QDate(2024, 2, 5), QDate(2024, 3, 4)}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
