/*
 * Checks how loosely typed JSON documents are turned into sources, trades, order values and a
 * financial position. Each test feeds one document with good, odd and unusable rows to the readers
 * and compares what survives, mostly as flat text so that a whole list is matched in one go. The
 * readers are expected to skip what they cannot use and to return empty or zero results for a
 * document of the wrong shape. The variation test also carries its sources on into a record, to
 * see which of them have not been costed yet.
 */
#include "features/cvr/domain/cvr_financial_position.h"
#include "features/cvr/domain/cvr_procurement_inputs.h"
#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::Json;
using corvane::Money;
using corvane::projects::Project;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// The text must parse as a decimal amount, since the result is dereferenced directly. Going
// through text keeps the expected sums free of binary rounding.
Money sourceReaderPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

QStringList provisionalSummary(const Json& document, const QString& statementId) {
    QStringList found;
    for (const cvr::CvrProvisionalSource& source : cvr::provisionalSourcesFromCommercial(document, statementId)) {
        found.append(source.sourceKey + u'|' + source.description + u'|' + QString::number(source.value));
    }
    return found;
}

// The last two parts are the linked cost line, or "-" without one, and whether the source affects
// cost or only value.
QStringList variationSummary(const Json& document, const QString& statementId) {
    QStringList found;
    for (const cvr::CvrApprovedVariationSource& source :
         cvr::approvedVariationSourcesFromCommercial(document, statementId)) {
        found.append(source.sourceKey + u'|' + source.trade + u'|' + QString::number(source.value) + u'|' +
                     source.cvrLineId.value_or(u"-"_s) + u'|' + (source.affectsCost ? u"cost"_s : u"value"_s));
    }
    return found;
}

TEST(CvrStatementSources, provisionalSumsOfTheStatementBecomeSources) {
    // Quantity times rate beats the add: 3 x 1000.50 = 3001.5 and the 99 is ignored. A rate
    // without a quantity is the value itself, and a rate of 0 falls back to the add. The key takes
    // the id, then the item, then nothing, so two sums can share a key. A sum without a statement
    // id belongs to any statement and has an empty statement part in its key.
    const Json document = Json::parse(R"({"provisional_sums": [
        {"financial_statement_id": "main", "id": 7, "description": " Drainage ", "quantity": 3, "rate": "£1,000.50", "add": 99},
        {"financial_statement_id": "main", "item": "PS2", "description": "Rate only", "rate": 250},
        {"financial_statement_id": "main", "description": "No key", "rate": 0, "add": "12.5"},
        {"financial_statement_id": "main", "description": "No key later", "add": 20},
        {"description": "Shared by all", "add": 5},
        {"financial_statement_id": "other", "id": "x", "description": "Other statement", "add": 1},
        {"financial_statement_id": "main", "id": "blank", "description": "   ", "add": 1},
        "not a sum"]})");
    EXPECT_EQ(provisionalSummary(document, u"main"_s),
              (QStringList{u"provisional:main:7|Drainage|3001.5"_s, u"provisional:main:PS2|Rate only|250"_s,
                           u"provisional:main:|No key|12.5"_s, u"provisional:main:|No key later|20"_s,
                           u"provisional::|Shared by all|5"_s}));
    // The combined project also takes the other statement's sum, five plus one. The blank
    // description and the plain string are still left out.
    EXPECT_EQ(provisionalSummary(document, u"combined-project"_s).size(), 6);
    EXPECT_TRUE(provisionalSummary(Json::parse(R"({"provisional_sums": {"id": 1}})"), u"main"_s).isEmpty());
    EXPECT_TRUE(provisionalSummary(Json(), u"main"_s).isEmpty());
}

TEST(CvrStatementSources, onlyExactlyApprovedVariationsAreSourcesWhileMovementsMatchWords) {
    // A source needs a status or client status that is exactly approved or agreed after trimming
    // and ignoring case, plus a cost trade or allocations. Allocations replace the variation's own
    // amount: v6 yields 300, -20 and 10, not 900. Entries with a blank line id or a zero amount
    // are skipped, and v5, left with none, does not go back to its cost trade. An allocation
    // without an id is keyed by its position, and only the boolean true makes it value only.
    const Json document = Json::parse(R"({"variations": [
        {"id": "v1", "status": " Approved ", "cost_trade": " Roofing ", "add": 500, "omit": "100.25",
         "description": "", "bq_ref": " B12 ", "client_responded_at": "", "requested_date": "2025-02-03"},
        {"id": "v2", "status": "approved by client", "cost_trade": "Roofing", "add": 1000},
        {"id": "v3", "status": "pending", "client_status": "agreed", "cost_trade": "Glazing", "add": 40,
         "client_responded_at": "not a date"},
        {"item": "V4", "status": "approved", "add": 70},
        {"id": "v5", "status": "approved", "cost_trade": "Doors", "add": 900,
         "cvr_allocations": [{"cvr_line_id": " ", "amount": 5}, {"cvr_line_id": "l1", "amount": 0}]},
        {"id": "v6", "status": "approved", "cost_trade": "Doors", "add": 900, "cvr_allocations": [
            {"id": " a1 ", "cvr_line_id": " l1 ", "cvr_line_description": "Joinery", "amount": "300"},
            {"cvr_line_id": "l2", "amount": -20, "value_only": true},
            {"cvr_line_id": "l3", "amount": 10, "value_only": "true"}]},
        {"id": "v7", "status": "rejected approved", "cost_trade": "Roofing", "add": 5},
        {"id": "v8", "status": "awaiting breakdown", "add": 30, "omit": 4},
        {"id": "v9", "financial_statement_id": "other", "status": "approved", "cost_trade": "Roofing", "add": 5},
        {"id": "v10", "status": "", "client_status": "  ", "cost_trade": "Roofing", "add": 5}]})");
    EXPECT_EQ(variationSummary(document, u"main"_s),
              (QStringList{u"variation::v1|Roofing|399.75|-|cost"_s, u"variation::v3|Glazing|40|-|cost"_s,
                           u"variation::v6:allocation:a1|Joinery|300|l1|cost"_s,
                           u"variation::v6:allocation:1||-20|l2|value"_s,
                           u"variation::v6:allocation:2||10|l3|cost"_s}))
        << "words around 'approved' give no source; all allocations skipped give none, cost trade or not";
    const QList<cvr::CvrApprovedVariationSource> sources =
        cvr::approvedVariationSourcesFromCommercial(document, u"main"_s);
    EXPECT_EQ(sources[0].description, u"Approved variation");
    EXPECT_EQ(sources[0].bqReference, u"B12");
    EXPECT_EQ(sources[0].clientRespondedAt->date(), QDate(2025, 2, 3)) << "falls back to the requested date";
    // An unreadable response date with no requested date beside it leaves the field empty.
    EXPECT_EQ(sources[1].clientRespondedAt, std::nullopt);

    // Movements are wider than sources: "approved by client" counts, and so does V4 without a
    // trade. "rejected approved" counts neither here nor as pending.
    EXPECT_EQ(cvr::approvedVariationMovementFromCommercial(document, u"main"_s),
              sourceReaderPounds("3309.75"))
        << "v1 399.75, v2 1000, v3 40, V4 70, v5 900, v6 900";
    // Only v8 is pending, 30 - 4 = 26. The status of v3 says pending, but the client's agreement
    // has already put it among the approved.
    EXPECT_EQ(cvr::pendingVariationMovementFromCommercial(document, u"main"_s), sourceReaderPounds("26"));
    EXPECT_EQ(cvr::approvedVariationMovementFromCommercial(Json::parse(R"({"variations": "none"})"), u"main"_s),
              Money());

    cvr::CvrRecord record = cvr::CvrRecord::blank(u"main"_s);
    record.lines.append({.id = u"l1"_s});
    // The entry without a source key stands for a manual change and must not add anything to the
    // set of costed keys.
    record.lines[0].approvedChangeEntries = {{.sourceKey = u"variation::v1"_s}, {.sourceKey = std::nullopt}};
    const std::set<QString> costed = cvr::cvrCostedVariationSourceKeys(record);
    EXPECT_EQ(costed, std::set<QString>{u"variation::v1"_s});
    QStringList uncosted;
    // v1 drops out as costed, and the -20 allocation drops out because it is value only and needs
    // no cost.
    for (const cvr::CvrApprovedVariationSource& source : cvr::uncostedApprovedVariations(sources, costed)) {
        uncosted.append(source.sourceKey);
    }
    EXPECT_EQ(uncosted, (QStringList{u"variation::v3"_s, u"variation::v6:allocation:a1"_s,
                                     u"variation::v6:allocation:2"_s}));
}

TEST(CvrProgrammeSources, tradesAndDurationWeightedProgress) {
    // Three spellings of roofing form one trade under the first spelling met. The section row, the
    // prelims, the blank trade and the bare number give no trade.
    const QString programme = uR"({"tasks": [
        {"trade": "roofing", "actual": 150, "startDate": "2025-01-01", "endDate": "2025-01-10"},
        {"trade": " Roofing ", "actual": "45%", "startDate": "2025-02-10", "endDate": "2025-02-01"},
        {"trade": "ROOFING", "actual": -5, "startDate": "soon", "endDate": "2025-02-01"},
        {"type": "Section", "trade": "Sections", "actual": 50},
        {"trade": "Prelims", "actual": 50},
        {"trade": "Glazing", "startDate": "2025-03-01T08:00:00", "endDate": "2025-03-01T17:00:00"},
        {"trade": "Brick & Block", "actual": 20},
        {"trade": "", "actual": 20},
        7]})"_s;
    EXPECT_EQ(cvr::programmeTradesFromState(programme), (QStringList{u"Brick & Block"_s, u"Glazing"_s, u"roofing"_s}));
    const cvr::CvrTradeProgress progress = cvr::programmeTradeProgressFromState(programme);
    ASSERT_EQ(progress.entries.size(), 3);
    EXPECT_EQ(progress.entries[0].first, u"roofing");
    // Start and end days both count, so 1 to 10 January weighs 10: (100 x 10 + 45 + 0) / 12 is
    // about 87.08.
    EXPECT_DOUBLE_EQ(progress.entries[0].second, (100.0 * 10 + 45 + 0) / 12)
        << "150 counts as 100 and -5 as 0; reversed and unreadable dates weigh 1";
    // A trade without any reported progress is 0, while a trade that is not in the list gives no
    // value. Lookups ignore case and treat "&" like "and".
    EXPECT_EQ(progress.of(u"glazing"_s), 0.0);
    EXPECT_EQ(progress.of(u"brick and block"_s), 20.0);
    EXPECT_EQ(progress.of(u"prelims"_s), std::nullopt);

    // Covers no state, blank text, broken JSON, a list at the top level and tasks that are not a
    // list.
    for (const std::optional<QString>& bad : {std::optional<QString>(), std::optional(u" "_s), std::optional(u"{x"_s),
                                              std::optional(u"[]"_s), std::optional(uR"({"tasks": {}})"_s)}) {
        EXPECT_TRUE(cvr::programmeTradesFromState(bad).isEmpty());
        EXPECT_TRUE(cvr::programmeTradeProgressFromState(bad).entries.isEmpty());
    }

    // Variation trades join the programme's list, and for an allocation the line description
    // serves as the trade. ROOFING matches the programme's roofing and adds no second entry.
    const Json statement = Json::parse(R"({"variations": [
        {"id": "v1", "status": "approved", "cost_trade": "ROOFING", "add": 5},
        {"id": "v2", "status": "approved", "cost_trade": "Asphalt", "add": 5},
        {"id": "v3", "status": "approved", "cvr_allocations": [{"cvr_line_id": "l1", "cvr_line_description": "Kitchens", "amount": 5}]}]})");
    EXPECT_EQ(cvr::cvrSourceTrades(programme, statement, u"main"_s),
              (QStringList{u"Asphalt"_s, u"Brick & Block"_s, u"Glazing"_s, u"Kitchens"_s, u"roofing"_s}))
        << "the programme's name wins";
}

TEST(CvrProcurementInputs, onlyUnlinkedRowsOfShownTradesCount) {
    // A blank line id counts as unlinked, so the second Glazing row keeps that trade in the list
    // although the first is linked. "!!!" leaves no usable key, and Scaffold is hidden by the
    // exclusion.
    const Json document = Json::parse(R"({
        "procurement_schedule": [
            {"trade": "Roofing", "status": "orderPlaced", "order_value": 100.5},
            {"trade": "Glazing", "status": "orderPlaced", "order_value": 40, "cvr_line_id": "l1"},
            {"trade": "Glazing", "status": "quoteReceived", "order_value": 40, "cvr_line_id": "  "},
            {"trade": "Scaffold", "status": "orderPlaced", "order_value": 60},
            {"trade": "!!!", "status": "orderPlaced", "order_value": 60},
            {"trade": "roofing", "status": "orderPlaced", "order_value": 0.25}],
        "procurement_excluded_trades": ["Scaffold"]})");
    EXPECT_EQ(cvr::procurementTradeKeysFromCommercial(document), (QStringList{u"roofing"_s, u"glazing"_s}));
    // Only placed orders carry a value, so glazing has a key above but no entry here. Both roofing
    // rows add up: 100.50 + 0.25 = 100.75.
    const QMap<QString, Money> values = cvr::procurementOrderValuesFromCommercial(document);
    EXPECT_EQ(values.keys(), QStringList{u"roofing"_s});
    EXPECT_EQ(values[u"roofing"_s], sourceReaderPounds("100.75"));
}

TEST(CvrFinancialPosition, measuresTheRecordAgainstItsStatement) {
    Project project;
    project.id = u"p1"_s;
    project.projectName = u"Mill Lane"_s;
    const Json document = Json::parse(R"({
        "financial_statements": [{"id": "main", "name": "Main works", "authorised_value": 1000},
                                 {"id": "loi", "name": "Enabling", "authorised_value": "250.10"}],
        "variations": [{"financial_statement_id": "main", "status": "approved", "add": 100.5, "omit": 0.25},
                       {"financial_statement_id": "main", "status": "pending review", "add": 33}]})");
    cvr::CvrRecord record = cvr::CvrRecord::blank(u"main"_s);
    record.lines.append({.id = u"l1"_s, .section = corvane::cvr::CvrSection::materials});
    // This is the record's only cost, so the forecast final cost is 900.25 in each case below.
    record.lines[0].forecastToComplete = cvr::CvrMoney::fromPence(90025);

    struct Case {
        const char* name;
        const char* statementId;
        std::optional<Json> document;
        const char* statementName;
        const char* agreed;
        const char* pending;
        double profit;
        double margin;
    };
    // Agreed value is the authorised value plus approved movement: 1000 + 100.50 - 0.25 = 1100.25,
    // which leaves a profit of 200. The combined project adds the second statement's 250.10 and
    // reaches 1350.35. Without a matching statement the agreed value is 0, the whole cost becomes
    // a loss, and the margin is 0 instead of a division by zero.
    const Case cases[] = {
        {"named statement", "main", document, "Main works", "1100.25", "33", 200, 200.0 / 1100.25 * 100},
        {"combined project", "combined-project", document, "Combined project", "1350.35", "33", 450.10,
         45010.0 / 135035 * 100},
        {"unknown statement", "gone", document, "Project financial statement", "0", "0", -900.25, 0},
        {"statement list of the wrong kind", "main", Json::parse(R"({"financial_statements": {"id": "main"}})"),
         "Project financial statement", "0", "0", -900.25, 0},
        {"no document", "main", std::nullopt, "Project financial statement", "0", "0", -900.25, 0},
        {"document of the wrong kind", "main", Json::parse("[1, 2]"), "Project financial statement", "0", "0",
         -900.25, 0},
    };
    for (const Case& c : cases) {
        const cvr::CvrFinancialPosition position =
            cvr::CvrFinancialPosition::fromCommercial(c.document, QString::fromUtf8(c.statementId), project);
        EXPECT_EQ(position.statementName, QString::fromUtf8(c.statementName)) << c.name;
        EXPECT_EQ(position.currentAgreedValue, sourceReaderPounds(c.agreed)) << c.name;
        EXPECT_EQ(position.pendingMovement, sourceReaderPounds(c.pending)) << c.name;
        EXPECT_EQ(position.currentAgreedValuePence(), sourceReaderPounds(c.agreed).pence()) << c.name;
        EXPECT_DOUBLE_EQ(cvr::forecastProfit(position, record), c.profit) << c.name;
        EXPECT_DOUBLE_EQ(cvr::forecastMargin(position, record), c.margin) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
