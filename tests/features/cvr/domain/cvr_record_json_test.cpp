/*
 * Checks how a CVR record is read from JSON and written back: the exact keys and their order, the
 * amounts held both in pounds and in pence, and the defaults for missing or odd values. Reading is
 * lenient with single values, which fall back, but strict with most lists, where a wrong kind
 * raises an error that names the key. Writing puts the record into one settled form, so a second
 * read and write changes nothing. Where a date, a time or an id comes from the clock, a fake clock
 * is created before the record is read, so that the expected values are fixed.
 */
#include "features/cvr/domain/cvr_document_fields.h"
#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_record_format_error.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
namespace json = corvane::json;
using corvane::DateTime;
using corvane::Json;

namespace {
namespace CORVANE_UNIT_ID {

// A closed record as written: every key in its written order, twins after their amounts.
constexpr const char* kWrittenRecord = R"json({
  "schema_version": 4,
  "financial_statement_id": "fs-1",
  "period_ending": "2026-03-31",
  "target_margin_percent": 12.5,
  "proposed_margin_percent": 15.0,
  "excluded_programme_trades": ["groundworks", "roofing"],
  "excluded_source_keys": ["provisional:ps-1"],
  "updated_at": "2026-04-01T08:30:00.000Z",
  "closed_at": "2026-04-02T09:00:00.123456Z",
  "snapshot_statement_name": "Main works",
  "snapshot_current_agreed_value": 250000.0,
  "snapshot_pending_movement": -1200.5,
  "snapshot_approved_variation_total": 3400.0,
  "snapshot_approved_client_variations_by_line_id": {"line-1": 1500.0},
  "snapshot_programme_progress_by_line_id": {"line-1": 45.5},
  "snapshot_labour_model": {"trades": []},
  "sections": [
    {"id": "subcontractors", "name": "Subcontractors", "base_section": "subcontractors"},
    {"id": "custom-cvr-1-0", "name": "Extras", "base_section": "materials"}
  ],
  "lines": [
    {"id": "line-1", "section": "subcontractors", "description": "Roofing", "reference": "R1",
     "source_key": "trade:roofing", "source_managed": true,
     "client_value": 1500.0, "client_value_pence": 150000,
     "client_variation_entries": [
       {"id": "cv-1", "date": "2026-03-02", "description": "Extra flashing", "amount": 120.5,
        "amount_pence": 12050, "reference": "V1", "notes": ""}],
     "original_budget": 1200.0, "original_budget_pence": 120000,
     "approved_changes": 130.0, "approved_changes_pence": 13000,
     "approved_change_entries": [
       {"id": "ac-1", "date": "2026-03-03", "description": "Flashing", "amount": 130.0, "amount_pence": 13000,
        "reference": "", "notes": "agreed on site", "source_key": "variation:fs-1:v-1",
        "client_approved_value": 150.0, "client_approved_value_pence": 15000},
       {"id": "ac-2", "date": "2026-03-04", "description": "No client value", "amount": 0.0, "amount_pence": 0,
        "reference": "", "notes": ""}],
     "budget_transfer": -12.35, "budget_transfer_pence": -1235,
     "income_transfer": 0.0, "income_transfer_pence": 0,
     "contra_charge_adjustment": 50.0, "contra_charge_adjustment_pence": 5000,
     "committed_cost": 900.0, "committed_cost_pence": 90000,
     "actual_cost": 100.0, "actual_cost_pence": 10000,
     "cost_entries": [
       {"id": "ce-1", "date": "2026-03-05", "amount": 100.0, "amount_pence": 10000, "supplier": "Slate Co",
        "reference": "INV-7", "notes": ""}],
     "accrued_cost": -50.0, "accrued_cost_pence": -5000,
     "accrual_manual_override": true,
     "forecast_to_complete": 0.0, "forecast_to_complete_pence": 0,
     "forecast_manual_override": false,
     "notes": "Re-roof"},
    {"id": "line-2", "section": "materials", "description": "Skips", "reference": "",
     "custom_section_id": "custom-cvr-1-0", "source_managed": false,
     "client_value": 0.0, "client_value_pence": 0, "client_variation_entries": [],
     "original_budget": 400.0, "original_budget_pence": 40000,
     "approved_changes": 0.0, "approved_changes_pence": 0, "approved_change_entries": [],
     "budget_transfer": 12.35, "budget_transfer_pence": 1235,
     "income_transfer": 0.0, "income_transfer_pence": 0,
     "contra_charge_adjustment": -50.0, "contra_charge_adjustment_pence": -5000,
     "committed_cost": 0.0, "committed_cost_pence": 0,
     "actual_cost": 0.0, "actual_cost_pence": 0, "cost_entries": [],
     "accrued_cost": 0.0, "accrued_cost_pence": 0, "accrual_manual_override": false,
     "forecast_to_complete": 300.0, "forecast_to_complete_pence": 30000, "forecast_manual_override": false,
     "notes": ""}
  ],
  "transfers": [
    {"id": "bt-1", "from_line_id": "line-1", "to_line_id": "line-2", "amount": 12.35, "amount_pence": 1235,
     "created_at": "2026-03-10T14:00:00.000Z", "note": "Cover skips"}],
  "income_transfers": [],
  "contra_charges": [
    {"id": "cc-1", "responsible_line_id": "line-2", "affected_line_id": "line-1", "amount": 50.0,
     "amount_pence": 5000, "status": "agreed", "created_at": "2026-03-11T09:15:30.250Z", "note": ""},
    {"id": "cc-2", "responsible_line_id": "line-1", "affected_line_id": "line-2", "amount": 7.5,
     "amount_pence": 750, "status": "pending", "created_at": "2026-03-12T09:00:00.000Z", "note": "Damage"}],
  "risks_and_opportunities": [
    {"id": "ro-1", "type": "risk", "description": "Weather", "value": 500.0, "value_pence": 50000, "notes": ""},
    {"id": "ro-2", "type": "opportunity", "description": "Rebate", "value": 120.0, "value_pence": 12000,
     "notes": ""}]
})json";

// A format error raised by fromJson passes straight through to the caller, which the test of wrong
// list kinds relies on.
cvr::CvrRecord recordOf(const char* text) {
    return cvr::CvrRecord::fromJson(json::parse(QString::fromUtf8(text)));
}

// Keys come out in the order in which the object holds them, so comparing the result checks the
// order as well as the names.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (const auto& [key, value] : object.items()) {
        keys.append(QString::fromStdString(key));
    }
    return keys;
}

TEST(CvrRecordJson, aWrittenRecordWritesBackKeyForKey) {
    const Json written = json::parse(QString::fromUtf8(kWrittenRecord));
    const cvr::CvrRecord record = cvr::CvrRecord::fromJson(written);

    EXPECT_EQ(json::dump(record.toJson()), json::dump(written));
    EXPECT_EQ(record.lines[0].budgetTransferPence(), -1235);
    EXPECT_EQ(record.contraCharges[0].status, cvr::CvrContraChargeStatus::agreed);
    // The sample closes at 09:00:00.123456, so the remainder within the second shows that the
    // digits below a millisecond survive. Times without such digits are written with three
    // decimals.
    EXPECT_EQ(record.closedAt->microsecondsSinceEpoch() % 1000000, 123456);
    // A line in a custom section reports the custom id, while its base section is still materials.
    EXPECT_EQ(record.lines[1].sectionId(), QStringLiteral("custom-cvr-1-0"));
    // The custom section shares its base with a default one, so the base section alone doesn't
    // make a section default.
    EXPECT_FALSE(record.sections[1].isDefault());
    EXPECT_TRUE(record.sections[0].isDefault());
}

TEST(CvrRecordJson, aPoundsOnlyDocumentGainsItsTwinsAndReadsBackToTheSamePence) {
    // The document has no update time and no period, so both are taken from the clock when it is
    // read or written. It must be set before the record is read.
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value());
    const cvr::CvrRecord record = recordOf(R"json({
      "lines": [{"id": "l1", "section": "labour", "actual_cost": 2.675, "accrued_cost": "1,234.50",
                 "forecast_to_complete": 12, "original_budget": 0.1,
                 "cost_entries": [{"id": "e1", "date": "2026-02-03", "amount": 12.345}]},
                {"id": "l2", "section": "labour"}],
      "transfers": [{"id": "t1", "from_line_id": "l1", "to_line_id": "l2", "amount": "12.35",
                     "created_at": "2026-02-03T10:00:00Z"}],
      "risks_and_opportunities": [{"id": "r1", "value": 19.999}]
    })json");
    const cvr::CvrCostLine& line = record.lines[0];
    // The double nearest to 2.675 lies just below it, so a plain multiply and round could give
    // 267. The expected 268 follows the decimal digits as written.
    EXPECT_EQ(line.actualCostPence(), 268);
    // An amount given as text may carry a thousands comma: "1,234.50" is 123450 pence.
    EXPECT_EQ(line.accruedCostPence(), 123450);
    EXPECT_EQ(line.forecastToCompletePence(), 1200);
    EXPECT_EQ(line.originalBudgetPence(), 10);
    EXPECT_EQ(line.costEntries[0].amount.pence(), 1235);
    EXPECT_EQ(record.transfers[0].amount.pence(), 1235);

    const Json written = record.toJson();
    const Json& writtenLine = written["lines"][0];
    // Position 7 follows id, section, description, reference, source_managed and the client value
    // with its twin. A source key or custom section id would shift it, but this line has neither
    // and absent ones aren't written.
    EXPECT_EQ(keysOf(writtenLine).mid(7, 4), (QStringList{"client_variation_entries", "original_budget",
                                                          "original_budget_pence", "approved_changes"}));
    EXPECT_EQ(writtenLine["actual_cost_pence"], Json(268));
    // The pounds are written from the rounded pence, so the 2.675 that was read goes out as 2.68
    // and the two always agree.
    EXPECT_EQ(writtenLine["actual_cost"], Json(2.68));
    EXPECT_EQ(keysOf(written["transfers"][0]), (QStringList{"id", "from_line_id", "to_line_id", "amount",
                                                            "amount_pence", "created_at", "note"}));
    // The time was read without a fraction and is written with milliseconds.
    EXPECT_EQ(written["transfers"][0]["created_at"], Json("2026-02-03T10:00:00.000Z"));
    EXPECT_EQ(written["updated_at"], Json("2026-05-01T09:00:00.000Z"));
    EXPECT_EQ(written["period_ending"], Json("2026-05-01"));
    // 19.999 pounds are 1999.9 pence, rounded to 2000.
    EXPECT_EQ(written["risks_and_opportunities"][0]["value_pence"], Json(2000));

    const cvr::CvrRecord readBack = cvr::CvrRecord::fromJson(written);
    // The lists are compared instead of the whole records, because the first record has no update
    // time while the one read back carries the time written from the clock.
    EXPECT_EQ(readBack.lines, record.lines);
    EXPECT_EQ(readBack.transfers, record.transfers);
    EXPECT_EQ(readBack.risksAndOpportunities, record.risksAndOpportunities);
    // Writing again gives the same text, so the form reached after one trip is stable.
    EXPECT_EQ(json::dump(readBack.toJson()), json::dump(written));
}

TEST(CvrRecordJson, missingAndOddValuesReadAsTheirDefaults) {
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value());
    const cvr::CvrRecord empty = cvr::CvrRecord::fromJson(Json::object());
    EXPECT_EQ(empty.financialStatementId, QStringLiteral("combined-project"));
    EXPECT_EQ(empty.periodEnding, QDate(2026, 5, 1));
    EXPECT_EQ(empty.targetMarginPercent, 10);
    EXPECT_EQ(empty.proposedMarginPercent, 15);
    EXPECT_EQ(empty.sections, cvr::defaultCvrSections());
    EXPECT_FALSE(empty.updatedAt);
    EXPECT_FALSE(empty.closedAt);
    // The update time is written even though the record has none, whereas closed_at and the
    // snapshot keys are left out when unset.
    EXPECT_EQ(keysOf(empty.toJson()),
              (QStringList{"schema_version", "financial_statement_id", "period_ending",
                           "target_margin_percent", "proposed_margin_percent", "excluded_programme_trades",
                           "excluded_source_keys", "updated_at", "sections", "lines", "transfers",
                           "income_transfers", "contra_charges", "risks_and_opportunities"}));

    const cvr::CvrRecord odd = recordOf(R"json({
      "financial_statement_id": "", "period_ending": "31/03/2026", "legacy_total": 5,
      "target_margin_percent": "12.5%", "proposed_margin_percent": "n/a",
      "excluded_source_keys": ["b", "a", "b"], "updated_at": "yesterday",
      "snapshot_programme_progress_by_line_id": [1, 2], "snapshot_labour_model": [],
      "snapshot_pending_movement": "-£1,200.50",
      "sections": {"id": "x"},
      "lines": [{"legacy": 1, "actual_cost": null, "actual_cost_pence": "12.50", "committed_cost": 99,
                 "committed_cost_pence": "12.50", "accrued_cost_pence": 1250.7, "forecast_to_complete": "EUR 12",
                 "source_managed": "true", "accrual_manual_override": 1, "section": "Labour",
                 "cost_entries": [3, {"id": "c1", "date": "soon"}]}, "not a line"],
      "contra_charges": [{"id": "c1", "status": "Agreed"}, {"id": "c2", "status": "agreed"}],
      "risks_and_opportunities": [{"type": "Opportunity", "value": -500}, {"type": "opportunity", "value": -0.0}]
    })json");
    // An empty id is kept as it is; the default "combined-project" applies when the key is
    // missing.
    EXPECT_EQ(odd.financialStatementId, QString());
    // The period isn't in year-month-day form, so it can't be read and the clock's day takes its
    // place.
    EXPECT_EQ(odd.periodEnding, QDate(2026, 5, 1));
    EXPECT_EQ(odd.targetMarginPercent, 12.5);
    EXPECT_EQ(odd.proposedMarginPercent, 15);
    // The pound sign and the comma are dropped from the text and the minus is kept.
    EXPECT_EQ(odd.snapshotPendingMovement, -1200.5);
    EXPECT_TRUE(odd.snapshotProgrammeProgressByLineId.isEmpty());
    EXPECT_FALSE(odd.updatedAt);
    // An object where the section list should be gives the default sections instead of an error,
    // unlike the other lists of the record.
    EXPECT_EQ(odd.sections, cvr::defaultCvrSections());
    // The text among the lines is skipped, and the record still reads.
    ASSERT_EQ(odd.lines.size(), 1);
    const cvr::CvrCostLine& line = odd.lines[0];
    EXPECT_TRUE(line.id.startsWith(QStringLiteral("cvr-")));
    // A pence twin counts only when it is a number. Here it is text and the pounds are null, so
    // the result is 0; for the committed cost below, the same text is passed over and the 99
    // pounds give 9900.
    EXPECT_EQ(line.actualCostPence(), 0);
    EXPECT_EQ(line.committedCostPence(), 9900);
    // A numeric twin with a fraction is cut, not rounded: 1250.7 gives 1250.
    EXPECT_EQ(line.accruedCostPence(), 1250);
    // A currency name in front isn't cleaned away for amounts, so the text reads as 0 and not as
    // 12.
    EXPECT_EQ(line.forecastToCompletePence(), 0);
    // Flags need a real JSON boolean: neither the text "true" nor the number 1 sets one.
    EXPECT_FALSE(line.sourceManaged);
    EXPECT_FALSE(line.accrualManualOverride);
    // Section keys are case-sensitive, so "Labour" is unknown and falls back to preliminaries. The
    // status "Agreed" and the type "Opportunity" below fall back in the same way, to pending and
    // risk.
    EXPECT_EQ(line.section, cvr::CvrSection::preliminaries);
    ASSERT_EQ(line.costEntries.size(), 1);
    // The bare 3 in the list was skipped, while the entry with the unreadable date was kept and
    // given the clock's day.
    EXPECT_EQ(line.costEntries[0].date, QDate(2026, 5, 1));
    EXPECT_EQ(odd.contraCharges[0].status, cvr::CvrContraChargeStatus::pending);
    EXPECT_EQ(odd.contraCharges[1].status, cvr::CvrContraChargeStatus::agreed);
    EXPECT_EQ(odd.risksAndOpportunities[0].type, cvr::CvrRiskOpportunityType::risk);
    // The value loses its sign: -500 pounds are held as 50000 pence, as the type tells which way
    // it counts.
    EXPECT_EQ(odd.risksAndOpportunities[0].value.pence(), 50000);

    const Json written = odd.toJson();
    EXPECT_EQ(written["financial_statement_id"], Json(""));
    // The exclusions are held as a set, so "b", "a", "b" is written back once each and in order.
    EXPECT_EQ(written["excluded_source_keys"], Json::parse(R"(["a", "b"])"));
    // Keys the record doesn't know are lost on writing, both at the top and inside a line.
    EXPECT_FALSE(written.contains("legacy_total"));
    EXPECT_FALSE(written["lines"][0].contains("legacy"));
    // Snapshot values of the wrong kind were read as absent, so their keys aren't written, not
    // even as empty ones.
    EXPECT_FALSE(written.contains("snapshot_labour_model"));
    EXPECT_FALSE(written.contains("snapshot_programme_progress_by_line_id"));
    EXPECT_EQ(written["snapshot_pending_movement"], Json(-1200.5));
    // The dumped text is compared because a numeric comparison would accept 500 for 500.0, and
    // below it -0.0 for 0.0.
    EXPECT_EQ(json::dump(written["risks_and_opportunities"][0]["value"]), QStringLiteral("500.0"));
    EXPECT_EQ(written["risks_and_opportunities"][0]["value_pence"], Json(50000));
    EXPECT_EQ(json::dump(written["risks_and_opportunities"][1]["value"]), QStringLiteral("0.0"));
}

// Reading a damaged list as empty would lose its entries at the next write, so the whole record is
// refused instead. For a list inside a line the error names the inner key, such as cost_entries,
// not lines.
TEST(CvrRecordJson, aListKeyOfTheWrongKindFailsTheWholeRecordNamingTheKey) {
    struct Case {
        const char* document;
        const char* key;
    };
    const Case cases[] = {
        {R"({"transfers": {}})", "transfers"},
        {R"({"lines": "none"})", "lines"},
        {R"({"income_transfers": 0})", "income_transfers"},
        {R"({"contra_charges": {"id": "c"}})", "contra_charges"},
        {R"({"risks_and_opportunities": true})", "risks_and_opportunities"},
        {R"({"excluded_programme_trades": "roofing"})", "excluded_programme_trades"},
        {R"({"excluded_source_keys": {}})", "excluded_source_keys"},
        {R"({"lines": [{"client_variation_entries": {}}]})", "client_variation_entries"},
        {R"({"lines": [{"approved_change_entries": "x"}]})", "approved_change_entries"},
        {R"({"lines": [{"cost_entries": 12}]})", "cost_entries"},
    };
    for (const Case& c : cases) {
        try {
            recordOf(c.document);
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test as well.
            ADD_FAILURE() << c.document << " was read";
        } catch (const cvr::CvrRecordFormatError& error) {
            EXPECT_EQ(error.key(), QString::fromUtf8(c.key)) << c.document;
            EXPECT_NE(QString::fromUtf8(error.what()).indexOf(QString::fromUtf8(c.key)), -1);
        }
    }
    // Null counts as missing and gives an empty list. The sections and the snapshot maps are
    // exempt from the strict rule and fall back when their kind is wrong.
    EXPECT_NO_THROW(recordOf(R"({"lines": null, "transfers": null, "sections": "x",
                                 "snapshot_approved_client_variations_by_line_id": []})"));
}

TEST(CvrRecordJson, sectionDefinitionsFillTheirGaps) {
    struct Case {
        const char* json;
        const char* id;
        const char* name;
        cvr::CvrSection base;
    };
    // A missing id takes the key of the base section, and a missing or blank name takes that
    // section's title, not the id. In the third case "Plant" with a capital is unknown, so the
    // base is preliminaries and the name follows it, while "custom-2" stays.
    const Case cases[] = {
        {R"({"base_section": "plant"})", "plant", "Plant", cvr::CvrSection::plant},
        {R"({"id": "custom-1", "name": "  Extras  ", "base_section": "labour"})", "custom-1", "Extras",
         cvr::CvrSection::labour},
        {R"({"id": "custom-2", "name": "   ", "base_section": "Plant"})", "custom-2", "Preliminaries",
         cvr::CvrSection::preliminaries},
        {R"({})", "preliminaries", "Preliminaries", cvr::CvrSection::preliminaries},
    };
    for (const Case& c : cases) {
        const auto section = cvr::CvrSectionDefinition::fromJson(Json::parse(c.json));
        EXPECT_EQ(section.id, QString::fromUtf8(c.id)) << c.json;
        EXPECT_EQ(section.name, QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(section.baseSection, c.base) << c.json;
    }
    const auto defaults = cvr::defaultCvrSections();
    // Stops the test before index 6 is read if the list is shorter.
    ASSERT_EQ(defaults.size(), 7);
    EXPECT_EQ(defaults[0].id, QStringLiteral("provisionalSums"));
    EXPECT_EQ(defaults[0].name, QStringLiteral("Provisional Sums"));
    EXPECT_EQ(defaults[6].name, QStringLiteral("Contingency"));
    EXPECT_EQ(cvr::cvrSectionFromKey(QStringLiteral("subcontractors")), cvr::CvrSection::subcontractors);
}

TEST(CvrRecordJson, numberReadersCleanTextAndFallBack) {
    EXPECT_EQ(cvr::cvrNumber(Json(7)), 7);
    EXPECT_EQ(cvr::cvrNumber(Json("12%")), 12);
    // The letter is dropped rather than read as an exponent, so "1e3" becomes the digits 13 and
    // not 1000.
    EXPECT_EQ(cvr::cvrNumber(Json("1e3")), 13);
    // Text without a digit, null and a boolean each give the fallback passed in, not zero.
    EXPECT_EQ(cvr::cvrNumber(Json("abc"), 10), 10);
    EXPECT_EQ(cvr::cvrNumber(Json(), 10), 10);
    EXPECT_EQ(cvr::cvrNumber(Json(true), 3), 3);
    EXPECT_EQ(cvr::cvrNullableNumber(Json()), std::nullopt);
    // A minus in the middle leaves no valid number, and this reader has no fallback, so the result
    // is nullopt.
    EXPECT_EQ(cvr::cvrNullableNumber(Json("1-2")), std::nullopt);
    EXPECT_EQ(cvr::cvrNullableNumber(Json("-0.5 pc")), -0.5);
}

TEST(CvrRecordJson, idsAreUniqueWithinOneMicrosecondAndBlankRecordsStartClean) {
    // The fake clock stands still, so both ids carry the same microseconds and must differ in the
    // part after them.
    const corvane::testing::FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value());
    const QString first = cvr::newCvrId();
    const QString second = cvr::newCvrId();
    const QString micros = QString::number(clock.now().microsecondsSinceEpoch());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("cvr-") + micros + u'-')) << qPrintable(first);
    EXPECT_TRUE(second.startsWith(QStringLiteral("cvr-") + micros + u'-')) << qPrintable(second);
    // The longer prefix keeps ids of custom sections apart from those of lines and entries.
    EXPECT_TRUE(cvr::newCvrSectionId().startsWith(QStringLiteral("custom-cvr-") + micros + u'-'));

    const cvr::CvrRecord blank = cvr::CvrRecord::blank(QStringLiteral("fs-9"));
    EXPECT_EQ(blank.financialStatementId, QStringLiteral("fs-9"));
    EXPECT_EQ(blank.periodEnding, QDate(2026, 5, 1));
    EXPECT_EQ(blank.sections, cvr::defaultCvrSections());
    EXPECT_EQ(blank.targetMarginPercent, 10);
    EXPECT_EQ(blank.proposedMarginPercent, 15);
    EXPECT_TRUE(blank.lines.isEmpty());
    // One check for three optional values: it fails if the update time, the closing time or the
    // snapshot name is set on a blank record.
    EXPECT_FALSE(blank.updatedAt || blank.closedAt || blank.snapshotStatementName);
}

} // namespace CORVANE_UNIT_ID
} // namespace
