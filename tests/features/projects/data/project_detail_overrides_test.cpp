/*
 * Checks how project details stored on the device are written, patched and laid over a project
 * row. A save writes one JSON object per project id, with a marker telling whether the backend
 * write carried all columns. When the project is shown, that marker decides whether the stored
 * values or the row win. A patch changes single keys of the same object and leaves the marker
 * alone, so it does not alter that decision.
 */
#include "features/projects/data/project_detail_overrides.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "support/temp_app_data.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks until the coroutine finishes, with a limit of ten seconds, so the tests can be written as
// plain sequential code.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(10));
}

// The row that stored details are laid over. Its client name, phone and contract value differ from
// the stored ones in the cases below, so each result shows which side it came from.
Project rowProject() {
    Json row = Json::object();
    row["id"] = "p-1";
    row["project_name"] = "Mill Lane";
    row["client_name"] = "Row Client";
    row["client_phone"] = "0100 000";
    row["contract_value"] = 1000;
    row["project_start_date"] = "2026-03-01";
    row["status"] = "Active";
    return Project::fromJson(row);
}

class StoredDetailsTest : public ::testing::Test {
protected:
    // appData is already constructed when SetUp runs. Closing here drops a store left open
    // earlier, so the next access opens one under this test's own data directory.
    void SetUp() override { closeAppPreferencesForTesting(); }
    void TearDown() override { closeAppPreferencesForTesting(); }
    corvane::testing::TempAppData appData;
};

TEST_F(StoredDetailsTest, savedObjectHoldsTheThirtyKeysInOrderThenTheWriteMarker) {
    ProjectStoredDetails details;
    // Spaces around a text are trimmed, and a text of spaces alone is stored as null. The checks
    // below expect "Mill Lane" and a null client_name.
    details.projectName = QStringLiteral("  Mill Lane ");
    details.clientName = QStringLiteral("   ");
    details.projectStartDate = DateTime::parse(QStringLiteral("2026-03-01T10:30:00Z"));
    details.status = ProjectStatus::Planned;
    details.retentionPercentage = ProjectNumber(qint64(5));
    run(saveStoredProjectDetails(QStringLiteral("p-1"), details, ProjectWriteColumns::Minimal));

    const std::optional<QString> text = readAppSetting(QStringLiteral("corvane.projectDetails.v1.p-1"));
    ASSERT_TRUE(text);
    const Json stored = json::parse(*text);
    // The comparison covers order as well as presence, so Json has to keep insertion order; a type
    // that sorts its keys would put client_address first. A new stored key must be added here at
    // its position, before the marker.
    const std::vector<std::string> keys = {
        "project_name", "job_number", "client_name", "client_contact_name", "client_phone", "client_email",
        "client_address", "site_address", "project_start_date", "proposed_handover_date", "defects_start_date",
        "defects_end_date", "defects_inspection_date", "defects_liability_months", "status", "contract_value",
        "original_tender_sum", "purchase_order_value", "letter_of_intent_value", "retention_percentage",
        "purchase_order_reference", "project_manager_name", "project_manager_phone", "project_manager_email",
        "site_manager_name", "site_manager_phone", "site_manager_email", "quantity_surveyor_name",
        "quantity_surveyor_phone", "quantity_surveyor_email", "saved_with_all_columns"};
    std::vector<std::string> found;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        found.push_back(it.key());
    }
    EXPECT_EQ(found, keys);
    EXPECT_EQ(stored["project_name"], "Mill Lane");
    EXPECT_TRUE(stored["client_name"].is_null());
    // Only the calendar day is stored; the 10:30 time is dropped.
    EXPECT_EQ(stored["project_start_date"], "2026-03-01");
    // The device object spells ProjectStatus::Planned as "Pre-start", while the payloads sent to
    // the backend use "Planned". The two texts are not interchangeable.
    EXPECT_EQ(stored["status"], "Pre-start");
    EXPECT_EQ(stored["retention_percentage"], 5);
    EXPECT_EQ(stored["saved_with_all_columns"], false);
}

TEST_F(StoredDetailsTest, storedValuesWinOnlyAfterAMinimalWriteOrWithoutAMarker) {
    const Project row = rowProject();
    // An empty optional in phone, client or contractValue means the field is expected to be
    // cleared. An empty stored means that there is no device object at all.
    const struct {
        const char* name;
        std::optional<QString> stored;
        std::optional<QString> phone;
        std::optional<QString> client;
        std::optional<double> contractValue;
    } cases[] = {
        {"no object", std::nullopt, QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"blank text", QStringLiteral("  "), QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"not JSON", QStringLiteral("{client_phone: null"), QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"not an object", QStringLiteral("[1,2]"), QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"null phone after a minimal write", QStringLiteral(R"({"client_phone":null,"saved_with_all_columns":false})"),
         std::nullopt, QStringLiteral("Row Client"), 1000},
        {"null phone from an older object", QStringLiteral(R"({"client_phone":null})"), std::nullopt,
         QStringLiteral("Row Client"), 1000},
        {"after a full write the row wins", QStringLiteral(R"({"client_phone":null,"client_name":"Old","saved_with_all_columns":true})"),
         QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"money text with separators", QStringLiteral(R"({"contract_value":"£1,250.50"})"), QStringLiteral("0100 000"),
         QStringLiteral("Row Client"), 1250.5},
        {"blank money clears", QStringLiteral(R"({"contract_value":" "})"), QStringLiteral("0100 000"),
         QStringLiteral("Row Client"), std::nullopt},
        {"a number under client_name abandons everything", QStringLiteral(R"({"client_phone":null,"client_name":42})"),
         QStringLiteral("0100 000"), QStringLiteral("Row Client"), 1000},
        {"untrimmed text is kept as stored", QStringLiteral(R"({"client_name":" Stored "})"), QStringLiteral("0100 000"),
         QStringLiteral(" Stored "), 1000},
    };
    for (const auto& c : cases) {
        // The object is applied whole or not at all. With a null client_phone and the number 42 as
        // client_name, the row's phone stays too, although the null alone would have cleared it. A
        // missing marker counts like a minimal write, so objects without one still win over the
        // row.
        const Project shown = applyProjectDetailOverrides(row, c.stored);
        EXPECT_EQ(shown.clientPhone, c.phone) << c.name;
        EXPECT_EQ(shown.clientName, c.client) << c.name;
        // The contract value can hold an integer or a fraction, so it is turned into a double
        // first; 1000 from the row and 1250.5 from "£1,250.50" then compare in the same way.
        EXPECT_EQ(shown.contractValue ? std::optional<double>(numberValue(*shown.contractValue)) : std::nullopt, c.contractValue)
            << c.name;
        EXPECT_EQ(shown.status, ProjectStatus::Active) << c.name;
    }
}

TEST_F(StoredDetailsTest, appliedDatesMonthsAndUnappliedKeys) {
    // Mixes keys that are applied with keys that are not. The month count is accepted as text,
    // "12" becoming 12, and an unreadable date gives an empty field without spoiling the others,
    // so the start date still moves to 2026-04-02.
    const QString stored = QStringLiteral(
        R"({"project_start_date":"2026-04-02","defects_end_date":"not a date","defects_liability_months":"12",)"
        R"("project_name":"Stored name","status":"Completed","forecast_handover_date":"2027-01-01"})");
    const Project shown = applyProjectDetailOverrides(rowProject(), stored);
    EXPECT_EQ(shown.projectStartDate, DateTime::parse(QStringLiteral("2026-04-02")));
    EXPECT_FALSE(shown.defectsEndDate);
    EXPECT_EQ(shown.defectsLiabilityMonths, 12);
    // The stored name, status and forecast handover are ignored even though this object has no
    // marker and its other values win. These three come from the row alone.
    EXPECT_EQ(shown.projectName, QStringLiteral("Mill Lane"));
    EXPECT_EQ(shown.status, ProjectStatus::Active);
    EXPECT_FALSE(shown.forecastHandoverDate);
}

TEST_F(StoredDetailsTest, patchAddsKeysKeepsTheRestAndLeavesBadTextInPlace) {
    ProjectStoredDetails details;
    details.clientName = QStringLiteral("Device Client");
    run(saveStoredProjectDetails(QStringLiteral("p-1"), details, ProjectWriteColumns::Minimal));
    Json dates = Json::object();
    dates["forecast_handover_date"] = "2027-01-01";
    // A null in a patch is a value to store and does not remove the key.
    dates["project_start_date"] = nullptr;
    run(patchStoredProjectDetails(QStringLiteral("p-1"), dates));
    const Json stored = json::parse(*loadProjectDetailOverrideJson(QStringLiteral("p-1")));
    // The save wrote 31 keys: thirty details and the marker. The patch adds forecast_handover_date
    // and overwrites the existing project_start_date, which makes 32.
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(stored["forecast_handover_date"], "2027-01-01");
    EXPECT_EQ(stored["client_name"], "Device Client");
    EXPECT_EQ(stored["saved_with_all_columns"], false);
    // The marker is still false after the patch, so the device's client name keeps winning over
    // "Row Client".
    EXPECT_EQ(applyStoredProjectDetails(rowProject()).clientName, QStringLiteral("Device Client"));

    // Nothing stored: the patch starts an object of its own.
    run(patchStoredProjectDetails(QStringLiteral("p-2"), dates));
    // Just the two patched keys are stored, with no marker. By the rule for objects without a
    // marker, such values win over the row.
    EXPECT_EQ(json::parse(*loadProjectDetailOverrideJson(QStringLiteral("p-2"))).size(), 2u);

    // A stored text that is no JSON object is left as it is.
    run(saveProjectDetailOverrideJson(QStringLiteral("p-3"), QStringLiteral("[oops")));
    run(patchStoredProjectDetails(QStringLiteral("p-3"), dates));
    // The patch neither throws nor replaces the text, so a caller gets no sign that its dates were
    // not stored.
    EXPECT_EQ(loadProjectDetailOverrideJson(QStringLiteral("p-3")), QStringLiteral("[oops"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
