// Company checklist templates applied on the site records page, against the local backend.
#include "record_flows_fixture.h"

#include "features/actions/domain/desktop_new_records.h"

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FaultProxy;
using corvane::testing::snackBarText;
using corvane::testing::waitFor;

// This message is also expected when every entry was already in the project and nothing was added,
// so the tests pair it with a row count or a title list.
const QString kApplied = QStringLiteral("Company template applied. These items belong to this project.");
const QString kNotAdded = QStringLiteral(
    "Some items could not be added. Check your connection/access and retry; existing items will be kept.");

// Applying the template back in its source project has to recognise the two records by title and
// category. Applying it in another project has to create each entry once, and a repeat is
// recognised through an id worked out from the project and the source record.
TEST_F(RecordFlowsPageTest, aTemplateSavedFromAProjectAddsNothingThereAndItsRecordsOnceElsewhere) {
    const Json doors = insertRecord(QStringLiteral("Doors hung"), QStringLiteral("Action"));
    const Json schedule = insertRecord(QStringLiteral("Ironmongery schedule"), QStringLiteral("RFI"));
    openRecords();
    ASSERT_TRUE(waitUntilShown(
        {QString::fromStdString(text(doors, "id")), QString::fromStdString(text(schedule, "id"))}));
    ASSERT_TRUE(waitFor([&] {
        return templates() && templates()->saveButton()->isVisible() &&
               templates()->saveButton()->isEnabled();
    }));
    QTest::mouseClick(templates()->saveButton(), Qt::LeftButton);
    QDialog* confirm = corvane::testing::waitForDialog(&m_host, "saveTemplateDialog");
    ASSERT_TRUE(confirm);
    // The confirm button is picked by its exact text. If none matched, nothing would be clicked
    // and the wait for the snack bar below would fail.
    for (QPushButton* button : confirm->findChildren<QPushButton*>()) {
        if (button->text() == u"Save template") {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host).startsWith(u"Company template saved."); }))
        << snackBarText(&m_host).toStdString();

    // Here every entry is still present, by title and category.
    EXPECT_EQ(applyTemplate(), kApplied);
    EXPECT_EQ(rows().size(), 2);

    // Another project of the company gets each entry once, however often it is applied.
    const QString sourceProject = m_projectId;
    // Switching m_projectId moves the rest of the test, including the ids built in createTag, to
    // the new project. The old id is kept for the last count.
    m_projectId = m_company.fixture.createProject(m_company.workspaceId, QStringLiteral("Harbour Flats"));
    openRecords();
    EXPECT_EQ(applyTemplate(), kApplied);
    // The second apply starts only once the page shows both records, so it repeats a finished
    // import and does not race the first one.
    ASSERT_TRUE(waitFor([&] { return shownRecords().size() == 2; }));
    EXPECT_EQ(applyTemplate(), kApplied);
    const QList<Json> made = rows();
    ASSERT_EQ(made.size(), 2);
    // Rows are matched by tag and not by position, so the order in which rows() returns them does
    // not matter. The create tag has to be the last one in each row's array.
    QMap<std::string, std::string> categoryByCreateTag;
    for (const Json& row : made) {
        categoryByCreateTag[row["tags"].back().get<std::string>()] = text(row, "category");
        EXPECT_EQ(text(row, "source"), "Company checklist template");
        EXPECT_EQ(row["reference"], nullptr);
        EXPECT_EQ(text(row, "status"), "Open");
        EXPECT_EQ(text(row, "priority"), "Amber");
        EXPECT_EQ(row["due_at"], nullptr);
    }
    // The backend names the rows; the name-based ids travel as the creates' idempotency tags.
    const auto createTag = [&](const Json& source) {
        return "offline-write:create:" +
               companyTemplateRecordId(m_projectId, QString::fromStdString(text(source, "id"))).toStdString();
    };
    // QMap::value gives an empty string for a missing key, so a tag that differs from the expected
    // one fails here.
    EXPECT_EQ(categoryByCreateTag.value(createTag(doors)), "Action");
    EXPECT_EQ(categoryByCreateTag.value(createTag(schedule)), "RFI");
    EXPECT_EQ(
        m_company.fixture.sqlValue(
            QStringLiteral("SELECT count(*)::text FROM project_action_items WHERE project_id = $1::uuid"),
            {sourceProject}),
        QStringLiteral("2"));
}

TEST_F(RecordFlowsPageTest, anImportStoppedPartWayKeepsWhatItMadeAndARetryAddsTheRest) {
    const Json first{{"key", "induction"}, {"title", "Site induction"}};
    const Json second{{"key", "permits"}, {"title", "Hot works permit"}, {"category", "H&S"}};
    // The blank title sits between two valid entries, and only "Site induction" is expected
    // afterwards. The import therefore stops at the blank entry; skipping it would have added "Hot
    // works permit" as well.
    const struct Case {
        const char* name;
        Json entries;
        bool refuseSecond;
        QStringList keptAfterFailure;
    } cases[] = {
        {"an entry without a title",
         Json::array({first, Json{{"key", "blank"}, {"title", "  "}}, second}),
         false,
         {QStringLiteral("Site induction")}},
        {"a refused create", Json::array({first, second}), true, {QStringLiteral("Site induction")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one workspace, so the template from the case before has to go before the
        // next is inserted.
        m_company.fixture.sql(
            QStringLiteral(
                "DELETE FROM company_checklist_templates WHERE workspace_id = $1::uuid RETURNING id"),
            {m_company.workspaceId});
        m_projectId = m_company.fixture.createProject(m_company.workspaceId, QString::fromUtf8(c.name));
        insertTemplate(c.entries);
        // The flag is copied into the rule, which outlives this statement. Matching on the body
        // lets the create for "Site induction" through and refuses only the second one.
        m_company.proxy.setRule([refuse = c.refuseSecond](const FaultProxy::Request& request) {
            return refuse && request.isTable("project_action_items") && request.method == "POST" &&
                           request.body.contains("Hot works")
                       ? FaultProxy::Fault::Refuse
                       : FaultProxy::Fault::None;
        });
        openRecords();
        EXPECT_EQ(applyTemplate(), kNotAdded);
        EXPECT_EQ(rowTitles(), c.keptAfterFailure);
        const Json kept = rows().front();
        // The first entry has no category, so "Action" here is the default given on import.
        EXPECT_EQ(text(kept, "category"), "Action");
        EXPECT_EQ(text(kept, "owner_type"), "Contractor");

        // Only the refused create can succeed on a retry. The blank title is still in the stored
        // template and would stop the import again.
        if (c.refuseSecond) {
            m_company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
            EXPECT_EQ(applyTemplate(), kApplied);
            // "Site induction" appears once, so the retry added the missing entry without
            // repeating the one already made.
            EXPECT_EQ(rowTitles(),
                      (QStringList{QStringLiteral("Hot works permit"), QStringLiteral("Site induction")}));
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
