/*
 * Follows a project row through Project::fromJson, out through toCacheJson and back in through the
 * same reader. Numbers and dates that can't be read are dropped and the row is kept, but a missing
 * name or a wrong JSON type in a text column rejects the whole row. The cache writes some values
 * in another form than the row had, such as the status label, so the reader has to accept both
 * forms.
 */
#include "features/projects/domain/project.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Builds a row with just an id and a name, which is enough for fromJson to succeed, then lays the
// extra columns over it. A column given in extra replaces the one already there.
Json row(Json extra = Json::object()) {
    Json r = {{"id", "p1"}, {"project_name", "Mill Lane"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        r[it.key()] = it.value();
    }
    return r;
}

// Null, empty and blank text all count as no stored status, and only then do the defects columns
// matter. Months that can't be read are no sign of a defects period, so "12 months" leaves the
// project Planned. A stored "Active" wins over 12 months.
TEST(ProjectTest, statusFallsBackToDefectsOnlyWhenNoStatusIsStored) {
    const struct {
        const char* name;
        Json columns;
        ProjectStatus expected;
    } cases[] = {
        {"null status, 12 months", {{"status", nullptr}, {"defects_liability_months", 12}}, ProjectStatus::DefectsPeriod},
        {"blank status, an end date", {{"status", "  "}, {"defects_end_date", "2027-01-01"}}, ProjectStatus::DefectsPeriod},
        {"Active, 12 months", {{"status", "Active"}, {"defects_liability_months", 12}}, ProjectStatus::Active},
        {"empty status, no defects columns", {{"status", ""}}, ProjectStatus::Planned},
        {"null status, unreadable months", {{"status", nullptr}, {"defects_liability_months", "12 months"}}, ProjectStatus::Planned},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Project::fromJson(row(c.columns)).status, c.expected) << c.name;
    }
}

TEST(ProjectTest, numbersIntegersAndDatesOfOlderRowsReadTolerantly) {
    const Project p = Project::fromJson(row({{"retention_percentage", "5%"},
                                             {"contract_value", "£1,250.50"},
                                             {"original_tender_sum", "TBC"},
                                             {"purchase_order_value", "12-3"},
                                             {"letter_of_intent_value", 40},
                                             {"defects_liability_months", 12.9},
                                             {"project_start_date", "not a date"},
                                             {"proposed_handover_date", "2026-07-01"},
                                             {"design_stage", nullptr},
                                             {"design_approach", ""},
                                             {"contractor_design", "true"},
                                             {"procurement_route", "DesignBuild"}}));
    // The percent sign is dropped and the whole number stays an integer, while the contract value
    // loses its pound sign and comma and becomes a double.
    EXPECT_EQ(p.retentionPercentage, ProjectNumber(qint64(5)));
    EXPECT_EQ(p.contractValue, ProjectNumber(1250.5));
    EXPECT_FALSE(p.originalTenderSum.has_value());
    // "12-3" must become neither 12 nor 123, since a wrong amount would be worse than a missing
    // one.
    EXPECT_FALSE(p.purchaseOrderValue.has_value());
    EXPECT_EQ(p.letterOfIntentValue, ProjectNumber(qint64(40)));
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(p.defectsLiabilityMonths, 12);
    // Months given as text are read more strictly than the percentage above: spaces around the
    // number are accepted, a word after it is not.
    EXPECT_EQ(Project::fromJson(row({{"defects_liability_months", "12 months"}})).defectsLiabilityMonths, std::nullopt);
    EXPECT_EQ(Project::fromJson(row({{"defects_liability_months", " 18 "}})).defectsLiabilityMonths, 18);
    EXPECT_FALSE(p.projectStartDate.has_value());
    ASSERT_TRUE(p.proposedHandoverDate.has_value());
    EXPECT_EQ(*p.proposedHandoverDate, DateTime::fromDate(QDate(2026, 7, 1))) << "a date alone is local midnight";
    // Null takes the default wording, but an empty text is a stored value and stays empty, as the
    // design approach on the next line shows.
    EXPECT_EQ(p.designStage, QStringLiteral("Not yet confirmed"));
    EXPECT_EQ(p.designApproach, QString());
    // Only the text "true" was stored, not a JSON boolean, and it does not switch the flag on.
    EXPECT_FALSE(p.contractorDesign);
    // A route text that isn't recognised falls back to Unconfirmed without failing the row.
    EXPECT_EQ(p.procurementRoute, design::ProcurementRoute::Unconfirmed);
}

TEST(ProjectTest, aMissingNameOrANumberInATextColumnFailsTheRow) {
    // In order: no name, a number as id, a number as client name and a boolean as status. None of
    // them is turned into text.
    const Json bad[] = {Json{{"id", "p1"}}, Json{{"id", 7}, {"project_name", "x"}}, row({{"client_name", 42}}),
                        row({{"status", true}})};
    for (const Json& r : bad) {
        EXPECT_THROW(Project::fromJson(r), std::invalid_argument) << r.dump();
    }
}

TEST(ProjectTest, theCacheFormKeepsItsKeyOrderAndReadsBackEqual) {
    // Dates without an offset are local, so the zone is fixed for the whole round trip.
    const corvane::testing::ZoneScope london("Europe/London");
    const Project p = Project::fromJson(row({{"workspace_id", "w1"},
                                             {"status", "Planned"},
                                             {"project_start_date", "2026-05-01"},
                                             {"created_at", "2026-03-02T10:11:12.345678Z"},
                                             {"archived_at", "2026-03-02T10:11:12.5"},
                                             {"contract_value", 1250.55},
                                             {"retention_percentage", 5},
                                             {"client_name", "Harbour Homes"}}));
    const Json cache = p.toCacheJson();
    // Collecting the keys by iteration checks their order too, which looking them up one by one
    // would not. Columns the row never had are listed as well, so the cache form has the full set
    // of keys.
    std::vector<std::string> keys;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        keys.push_back(it.key());
    }
    const std::vector<std::string> expected{
        "id", "procurement_route", "contractor_design", "design_stage", "design_approach", "workspace_id",
        "project_visibility", "project_name", "job_number", "client_name", "client_contact_name", "client_phone",
        "client_email", "client_address", "site_address", "project_start_date", "proposed_handover_date",
        "forecast_handover_date", "defects_start_date", "defects_end_date", "defects_inspection_date",
        "defects_liability_months", "handover_status", "delay_notes", "status", "created_at", "created_by",
        "contract_value", "original_tender_sum", "purchase_order_value", "letter_of_intent_value",
        "purchase_order_reference", "current_valuation", "retention_percentage", "certified_percentage",
        "project_manager_name", "project_manager_phone", "project_manager_email", "site_manager_name",
        "site_manager_phone", "site_manager_email", "quantity_surveyor_name", "quantity_surveyor_phone",
        "quantity_surveyor_email", "archived_at", "archived_by"};
    EXPECT_EQ(keys, expected);
    // The row said "Planned" but the cache holds the label. Reading it back must still give
    // Planned, which is checked below.
    EXPECT_EQ(cache["status"], "Pre-start");
    // Visibility and route were not in the row, so these are the defaults being written out.
    EXPECT_EQ(cache["project_visibility"], "delivery");
    EXPECT_EQ(cache["procurement_route"], "unconfirmed");
    // A date alone gains a midnight time without an offset. Of the two times below, the UTC one
    // keeps its Z and all six fraction digits, and the local one is filled up from .5 to .500.
    EXPECT_EQ(cache["project_start_date"], "2026-05-01T00:00:00.000");
    EXPECT_EQ(cache["created_at"], "2026-03-02T10:11:12.345678Z");
    EXPECT_EQ(cache["archived_at"], "2026-03-02T10:11:12.500");
    // A whole percentage must not turn into 5.0 on its way through the cache.
    EXPECT_TRUE(cache["retention_percentage"].is_number_integer());

    const Project back = Project::fromJson(cache);
    EXPECT_EQ(back, p);
    EXPECT_EQ(back.status, ProjectStatus::Planned);
    EXPECT_FALSE(back.isTenderWorkspace);
    // copyWith without arguments changes nothing, and with a status it leaves the other fields as
    // they were.
    EXPECT_EQ(back.copyWith(ProjectStatus::OnHold).copyWith(), back.copyWith(ProjectStatus::OnHold));
    EXPECT_EQ(back.copyWith(ProjectStatus::OnHold).contractValue, p.contractValue);
}

} // namespace CORVANE_UNIT_ID
} // namespace
