// The Labour Model sheet of the CVR workbook read back with openpyxl and recalculated by
// LibreOffice: pricing, named actuals, the forecast's three bases, the live position per labour
// trade and the detail's links to it.
#include "cvr_workbook_reading.h"

#include "features/cvr/data/cvr_xlsx.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"
#include "features/cvr/labour/cvr_labour_sync.h"
#include "support/fake_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using reading::CvrBook;
using namespace Qt::Literals::StringLiterals;

const QString kLabour = u"Labour Model"_s;
const QString kStatement = u"fs-1"_s;

// The default days make a five-day week, so one operative gives 5 operative-days. Two operatives
// over six days give 12.
labour::LabourWeekPlan week(int y, int m, int d, int operatives, std::set<int> days = {1, 2, 3, 4, 5}) {
    return {QDate(y, m, d), operatives, std::move(days)};
}

// Keys each plan by its own week start, so two plans for the same week would leave only the later
// one.
labour::LabourWeekMap weeks(std::initializer_list<labour::LabourWeekPlan> plans) {
    labour::LabourWeekMap map;
    for (const labour::LabourWeekPlan& plan : plans) {
        map[labour::labourWeekKey(plan.weekStart)] = plan;
    }
    return map;
}

// The id is built from the operative's name, so two entries for one operative would share an id. A
// role id is optional: without it, the entry can be tied to a role only by its trade name.
labour::LabourActualEntry actual(const char* statement, QDate weekStart, const char* trade, const char* operative,
                                 double hours, double rate, std::optional<QString> roleId = std::nullopt) {
    labour::LabourActualEntry entry;
    entry.id = u"entry-"_s + QString::fromUtf8(operative);
    entry.statementId = QString::fromUtf8(statement);
    entry.weekStart = weekStart;
    entry.tradeName = QString::fromUtf8(trade);
    entry.operativeName = QString::fromUtf8(operative);
    entry.hours = hours;
    entry.hourlyRate = rate;
    entry.sourceRoleId = std::move(roleId);
    return entry;
}

// The hours are per person. A quantity of 2 with 8 hours at 20 comes out in the forecast as 16
// hours and 320.
labour::LabourForecastOverride override(const char* id, QDate weekStart, const char* trade, int quantity, double hours,
                                        double rate, std::optional<QString> roleId = std::nullopt) {
    labour::LabourForecastOverride extra;
    extra.id = QString::fromUtf8(id);
    extra.statementId = kStatement;
    extra.weekStart = weekStart;
    extra.tradeName = QString::fromUtf8(trade);
    extra.quantity = quantity;
    extra.hoursPerPerson = hours;
    extra.hourlyRate = rate;
    extra.sourceRoleId = std::move(roleId);
    return extra;
}

// Three roles, two of them spellings of site management, one priced from its operational weeks
// without a costing; actuals of two statements; a manual and an agency override and a plan week
// still to come (this Monday is 5 February 2024).
labour::ProjectLabourModel labourFixture() {
    // Two five-day weeks give 10 operative-days. At 8 hours and a rate of 30 that is 80 hours, an
    // allowance of 2400 and a day cost of 240.
    labour::LabourRolePlan manager(u"r1"_s, u"Site Manager"_s);
    manager.commercialWeeks[kStatement] = weeks({week(2024, 1, 8, 1), week(2024, 2, 12, 1)});
    manager.costings[kStatement] = {30, 8, 0};
    labour::LabourRolePlan labourers(u"r2"_s, u"Labourers"_s);
    // Only the operational weeks are set here, so the pricing row falls back to them: 2 operatives
    // over 6 days give 12 days, 2 of them in the extra-days column. With no costing, the row shows
    // 8 hours a day and a rate of 0.
    labourers.weeks = weeks({week(2024, 1, 15, 2, {1, 2, 3, 4, 5, 6})});
    // Shares a trade with "Site Manager" but keeps its own pricing row. Its 75 hours at 12.345
    // make 925.875, which tests rounding to 925.88, while the day cost stays at 92.5875.
    labour::LabourRolePlan deputy(u"r3"_s, u"site-manager"_s);
    deputy.commercialWeeks[kStatement] = weeks({week(2024, 1, 22, 1), week(2024, 2, 26, 1)});
    deputy.costings[kStatement] = {12.345, 7.5, 0};

    labour::ProjectLabourModel model(u"project"_s, {manager, labourers, deputy});
    // The trade name matches no role on purpose: the role id r1 has to decide the name shown. The
    // cost is 37.5 × 12.345 = 462.9375, rounded to 462.94.
    labour::LabourActualEntry agency = actual("fs-1", QDate(2024, 1, 8), "Whoever", "B. Jones", 37.5, 12.345, u"r1"_s);
    agency.isAgency = true;
    agency.agencyName = u"BuildForce"_s;
    agency.notes = u"Cover week"_s;
    // The agency entry stands second here but belongs to the earlier week, so the log has to sort
    // it first. The fs-2 entry has to be filtered out, or it would add 100 to the labourers'
    // actuals.
    model.actualEntries = {actual("fs-1", QDate(2024, 1, 15), "Labourers ", "A. Smith", 40, 15.5), agency,
                           actual("fs-2", QDate(2024, 1, 15), "Labourers", "C. Other", 10, 10)};
    labour::LabourForecastOverride temps = override("o2", QDate(2024, 2, 19), "Joiner", 2, 8, 20);
    temps.isAgency = true;
    temps.agencyName = u"TempCo"_s;
    // The first override falls in the same week as the manager's plan of 12 February and must
    // replace it, not add to it. The joiner has no role in the model, so the trade reaches the
    // sheet through its override alone.
    model.forecastOverrides = {override("o1", QDate(2024, 2, 12), "Site Manager", 1, 37.5, 12.345, u"r1"_s), temps};
    return model;
}

// Builds the workbook input for one model. The blank record must exist before the labour sync,
// which adds the lines that the detail sheet later links to the labour rows.
CvrXlsxData workbookData(const labour::ProjectLabourModel& model) {
    CvrXlsxData data;
    data.companyName = u"Smith & Sons"_s;
    data.projectName = u"Kings Road"_s;
    data.statementName = u"Phase 1"_s;
    data.clientName = u"Acme Homes"_s;
    data.jobNumber = u"J-204"_s;
    data.generatedAt = u"07/02/2024 09:00"_s;
    data.record = CvrRecord::blank(kStatement);
    data.record.periodEnding = QDate(2024, 1, 31);
    // The record's labour lines as the CVR page gives them for the same model.
    syncCvrLabourSources(labour::labourCvrSources(model, kStatement, workbook::labourSheetWeeks(model, kStatement)),
                         data.record);
    // The sheet builder gets the model in its JSON form, so these tests also cover reading it
    // back.
    data.labourModel = model.toJson();
    return data;
}

// Each test gets its own clock and temporary directory, so a book name needs to be unique only
// within its test.
class CvrLabourSheet : public ::testing::Test {
protected:
    CvrBook book(const QString& name, const CvrXlsxData& data) const {
        return CvrBook(dir, name + u".xlsx"_s, buildCvrXlsx(data));
    }
    // An absent cell gives a null value instead of an error, which lets a test assert absence by
    // comparing with Json().
    Json value(const CvrBook& read, const char* reference) const {
        return read.cell(kLabour, QString::fromLatin1(reference)).value("value", Json());
    }
    // The result stored beside a formula, while value() gives the formula's own text.
    Json cached(const CvrBook& read, const char* reference) const {
        return read.cell(kLabour, QString::fromLatin1(reference)).value("cached", Json());
    }

    // A Wednesday, in the week that starts on 5 February. The January plan weeks lie before it and
    // stay out of the expected forecast, so another date here would change those rows.
    testing::FakeClock clock{DateTime::parse(u"2024-02-07T09:00:00"_s).value()};
    QTemporaryDir dir;
};

TEST_F(CvrLabourSheet, pricingActualsAndForecastRowsFollowTheModelForTheRecordsStatement) {
    const CvrBook read = book(u"model"_s, workbookData(labourFixture()));
    const Json& sheet = read.sheet(kLabour);
    // Freezing at B8 keeps the seven rows above the pricing lines and the name column in view.
    EXPECT_EQ(sheet["freezePanes"], "B8");
    EXPECT_EQ(value(read, "A2"), "COMMERCIAL LABOUR MODEL");

    // Three roles: rows 8 to 10, the total at 11, no row 12, the note at 13, an empty row 14.
    const std::vector<std::vector<Json>> pricing = {
        {"Site Manager", 2, 10, 0, 8, "=C8*E8", 80, 30, "=ROUND(F8*G8,2)", 2400, "=E8*G8", 240},
        {"Labourers", 1, 12, 2, 8, "=C9*E9", 96, 0, "=ROUND(F9*G9,2)", 0, "=E9*G9", 0},
        {"site-manager", 2, 10, 0, 7.5, "=C10*E10", 75, 12.345, "=ROUND(F10*G10,2)", 925.88, "=E10*G10", 92.5875},
    };
    for (int i = 0; i < 3; ++i) {
        const int r = 8 + i;
        // The lambda returns a copy of the cell, so asking for a missing key gives null and leaves
        // the book untouched.
        const auto at = [&](const char* column) { return read.cell(kLabour, QString::fromLatin1(column) + QString::number(r)); };
        const std::vector<Json>& expected = pricing[i];
        EXPECT_EQ(at("A")["value"], expected[0]) << r;
        EXPECT_EQ(at("B")["value"], expected[1]) << r;
        EXPECT_EQ(at("C")["value"], expected[2]) << r;
        EXPECT_EQ(at("D")["value"], expected[3]) << r;
        EXPECT_EQ(at("E")["value"], expected[4]) << r;
        EXPECT_EQ(at("F")["value"], expected[5]) << r;
        // The expected rows hold a formula followed by its cached result for F, H and I, which is
        // why the index runs ahead of the column.
        EXPECT_NEAR(at("F")["cached"].get<double>(), expected[6].get<double>(), 1e-9) << r;
        EXPECT_EQ(at("G")["value"], expected[7]) << r;
        EXPECT_EQ(at("H")["value"], expected[8]) << r;
        EXPECT_NEAR(at("H")["cached"].get<double>(), expected[9].get<double>(), 1e-9) << r;
        EXPECT_EQ(at("I")["value"], expected[10]) << r;
        EXPECT_NEAR(at("I")["cached"].get<double>(), expected[11].get<double>(), 1e-9) << r;
    }
    EXPECT_EQ(value(read, "A11"), "TOTAL LABOUR ALLOWANCE");
    EXPECT_EQ(value(read, "C11"), "=SUM(C8:C10)");
    EXPECT_EQ(cached(read, "D11"), 2);
    // 2400 + 0 + 925.88. Adding the unrounded line would give 3325.875, so the total has to sum
    // rounded amounts.
    EXPECT_NEAR(cached(read, "H11").get<double>(), 3325.88, 1e-9);
    // A skipped row has no element at all, while an empty row has one without values. The two are
    // told apart here because the layout uses both.
    EXPECT_FALSE(read.hasRowElement(kLabour, 12));
    EXPECT_TRUE(read.hasRowElement(kLabour, 14));
    // The first 27 bytes are enough to identify the note without pinning its whole wording.
    EXPECT_EQ(value(read, "A13").get<std::string>().substr(0, 27), "Blue pricing cells are the ");
    EXPECT_EQ(value(read, "A15"), "ACTUAL LABOUR LOG — NAMED OPERATIVES");

    // Actuals of this statement by week: the agency entry is shown under its role's name, the
    // trade with a trailing space under the role it matches.
    EXPECT_EQ(value(read, "B17"), "Site Manager");
    EXPECT_EQ(value(read, "D17"), "Agency");
    EXPECT_EQ(value(read, "E17"), "BuildForce");
    EXPECT_EQ(value(read, "I17"), "Cover week");
    // The cached cost is rounded to the penny, like the pricing amounts.
    EXPECT_NEAR(cached(read, "H17").get<double>(), 462.94, 1e-9);
    EXPECT_EQ(value(read, "B18"), "Labourers");
    EXPECT_EQ(value(read, "C18"), "A. Smith");
    EXPECT_EQ(value(read, "D18"), "Direct");
    EXPECT_EQ(value(read, "A19"), Json()) << "the other statement's entry is left out";
    EXPECT_TRUE(read.hasRowElement(kLabour, 19));

    // The forecast by week: the manual override in place of the plan, the agency override, the
    // plan's prediction.
    EXPECT_EQ(value(read, "A20"), "FUTURE LABOUR FORECAST");
    // The agency row shows total hours, 2 × 8 = 16. The prediction in the last row comes from the
    // plan: 5 days of 7.5 hours make 37.5, and at 12.345 that is 462.94.
    const std::vector<std::vector<Json>> forecast = {
        {"Site Manager", "Manual override", "", 1, 37.5, 12.345, 462.94},
        {"Joiner", "Agency override", "TempCo", 2, 16, 20, 320},
        {"site-manager", "Original prediction", "", 1, 37.5, 12.345, 462.94},
    };
    for (int i = 0; i < 3; ++i) {
        const int r = 22 + i;
        const auto at = [&](const char* column) { return read.cell(kLabour, QString::fromLatin1(column) + QString::number(r)); };
        EXPECT_EQ(at("B")["value"], forecast[i][0]) << r;
        EXPECT_EQ(at("C")["value"], forecast[i][1]) << r;
        // A cell without an agency may be read back as null or as empty text, and both count as no
        // agency.
        EXPECT_EQ(at("D")["value"].is_null() ? Json("") : at("D")["value"], forecast[i][2]) << r;
        EXPECT_EQ(at("E")["value"], forecast[i][3]) << r;
        EXPECT_EQ(at("F")["value"], forecast[i][4]) << r;
        EXPECT_EQ(at("G")["value"], forecast[i][5]) << r;
        EXPECT_NEAR(at("H")["cached"].get<double>(), forecast[i][6].get<double>(), 1e-9) << r;
    }
}

// Checks the row map that the builder returns and the finished workbook from the same data, since
// the detail's links depend on the two agreeing.
TEST_F(CvrLabourSheet, theLivePositionSumsEachTradesSpellingsAndTheDetailLinksToIt) {
    const CvrXlsxData data = workbookData(labourFixture());
    const workbook::LabourBuild build = workbook::buildLabourSheet(data);
    // The two site management spellings share one key and one row. The trades with roles come
    // first in model order, then the joiner, known only from an override.
    EXPECT_EQ(build.rowsBySourceKey, (QMap<QString, int>{{u"labour-trade:site-management"_s, 28},
                                                         {u"labour-trade:labourers"_s, 29},
                                                         {u"labour-trade:joiner"_s, 30}}));
    const CvrBook read = book(u"live"_s, data);
    EXPECT_EQ(value(read, "A26"), "LIVE LABOUR POSITION — CVR LINK");
    EXPECT_EQ(value(read, "A28"), "Site Manager");
    // One SUMIF for each spelling found in the block: the cached 3325.88 is 2400 + 925.88. The
    // actuals below have a single term because only one spelling occurs in the log.
    EXPECT_EQ(value(read, "C28"), "=SUMIF(A8:A10,\"=Site Manager\",H8:H10)+SUMIF(A8:A10,\"=site-manager\",H8:H10)");
    EXPECT_EQ(value(read, "D28"), "=SUMIF(B17:B18,\"=Site Manager\",H17:H18)");
    EXPECT_EQ(value(read, "E28"), "=SUMIF(B22:B24,\"=Site Manager\",H22:H24)+SUMIF(B22:B24,\"=site-manager\",H22:H24)");
    EXPECT_NEAR(cached(read, "C28").get<double>(), 3325.88, 1e-9);
    // Two amounts of 462.94, the override under one spelling and the prediction under the other.
    EXPECT_NEAR(cached(read, "E28").get<double>(), 925.88, 1e-9);
    EXPECT_EQ(value(read, "E29"), "=0") << "no forecast row of the trade";
    // 40 hours at 15.5. The trailing space in the entry's trade does not keep it out of the sum.
    EXPECT_NEAR(cached(read, "D29").get<double>(), 620, 1e-9);
    // The joiner has no pricing row, so the budget is a plain zero formula instead of a SUMIF.
    EXPECT_EQ(value(read, "C30"), "=0");
    EXPECT_EQ(value(read, "A31"), "TOTAL LIVE LABOUR POSITION");
    EXPECT_EQ(value(read, "C31"), "=SUM(C28:C30)");

    // Each labour line of the detail links its budget, costs and forecast to its trade's row.
    const Json& detail = read.sheet(u"CVR Detail"_s)["cells"];
    // Three labour lines with three linked columns give nine links. Collecting them by their text
    // leaves the detail's row numbers out of the test.
    QStringList links;
    for (const auto& [reference, cell] : detail.items()) {
        if (cell["value"].is_string() && cell["value"].get<std::string>().starts_with("='Labour Model'!")) {
            links << QString::fromStdString(cell["value"].get<std::string>());
        }
    }
    // The cells come in the order of their references, which need not be the order of the links.
    links.sort();
    EXPECT_EQ(links, (QStringList{u"='Labour Model'!C28"_s, u"='Labour Model'!C29"_s, u"='Labour Model'!C30"_s,
                                  u"='Labour Model'!D28"_s, u"='Labour Model'!D29"_s, u"='Labour Model'!D30"_s,
                                  u"='Labour Model'!E28"_s, u"='Labour Model'!E29"_s, u"='Labour Model'!E30"_s}));
}

// With no roles and no entries, each block shrinks to its headings, a placeholder or a total, and
// the blocks below move up.
TEST_F(CvrLabourSheet, anEmptyModelKeepsTheSheetsShapeWithZeroTotals) {
    CvrXlsxData data = workbookData(labour::ProjectLabourModel(u"project"_s, {}));
    // An empty object replaces the serialised model, so the builder also has to cope with JSON
    // that has no keys.
    data.labourModel = Json::object();
    const workbook::LabourBuild build = workbook::buildLabourSheet(data);
    EXPECT_TRUE(build.rowsBySourceKey.isEmpty());
    const CvrBook read = book(u"empty"_s, data);
    // The total takes row 8, where the first role would stand, and its sums become "=0" because
    // there is no range to add. The formulas in F22 and G22 keep their usual form.
    const std::vector<std::pair<const char*, Json>> expected = {
        {"A6", "LABOUR PRICING & CVR LINK"}, {"A8", "TOTAL LABOUR ALLOWANCE"}, {"C8", "=0"}, {"H8", "=0"},
        {"A12", "ACTUAL LABOUR LOG — NAMED OPERATIVES"}, {"A14", "No actual labour logged for this financial statement."},
        {"A16", "FUTURE LABOUR FORECAST"}, {"A18", "No future labour forecast remains."},
        {"A20", "LIVE LABOUR POSITION — CVR LINK"}, {"A22", "TOTAL LIVE LABOUR POSITION"}, {"C22", "=0"},
        {"F22", "=D22+E22"}, {"G22", "=C22-F22"}};
    for (const auto& [reference, text] : expected) {
        EXPECT_EQ(value(read, reference), text) << reference;
    }
    EXPECT_FALSE(read.hasRowElement(kLabour, 9));
    // The live position's total in row 22 is the last row written.
    EXPECT_FALSE(read.hasRowElement(kLabour, 23));
    const Json& merges = read.sheet(kLabour)["merges"];
    for (const char* range : {"A10:K10", "A14:I14", "A18:H18"}) {
        EXPECT_NE(std::find(merges.begin(), merges.end(), Json(range)), merges.end()) << range;
    }
    EXPECT_EQ(read.sheet(kLabour)["footer"],
              "Commercial Labour Model | Original allowance | Named actuals | Future forecast | Linked to CVR Detail");
}

// Covers what the cached numbers alone cannot: that the rounding and the SUMIF spellings give the
// same results in a real spreadsheet program.
TEST_F(CvrLabourSheet, libreOfficeRecalculatesTheLabourFiguresToTheCacheAndTheChecksPass) {
    const CvrBook read = book(u"recalculated"_s, workbookData(labourFixture()));
    const auto sheets = reading::recalculated(read.path(), dir.filePath(u"recalculated-csv"_s));
    reading::expectRecalculationMatchesCache(read, sheets);
    // B10 holds the overall status, which reads PASS only while none of the checks above it says
    // CHECK.
    EXPECT_EQ(reading::recalculatedCell(sheets, u"Checks"_s, u"B10"_s), u"PASS"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
