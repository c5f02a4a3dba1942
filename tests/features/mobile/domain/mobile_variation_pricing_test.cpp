// Pricing a variation: reading typed numbers, the totals and markups, markup copying between
// sections, what a load takes from the statement line (locks, older amounts, stored markups, a new
// line) and the line a save writes back.
#include "features/mobile/data/mobile_variation_pricing.h"
#include "features/mobile/domain/mobile_variation_pricing.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Builds a cost line as if typed, with quantity and rate as text so that a test can pass
// unreadable ones. UTF-8 decoding keeps the pound sign whole.
MobilePriceRow rowOf(const char* category, const char* quantity, const char* rate,
                     const char* description = "Work") {
    MobilePriceRow row;
    row.id = newMobilePriceRowId();
    row.category = QString::fromUtf8(category);
    row.quantity = QString::fromUtf8(quantity);
    row.rate = QString::fromUtf8(rate);
    row.description = QString::fromUtf8(description);
    return row;
}

// Gives every section the same markup text, including sections that have no cost lines.
QMap<QString, QString> allMarkups(const QString& text) {
    QMap<QString, QString> markups;
    for (const QString& section : mobilePricingSections()) {
        markups[section] = text;
    }
    return markups;
}

// An index of -1 stands for a variation that has no line in the statement yet. The source is the
// id of the site record, empty when there is none.
MobilePricingInputs inputsOf(int index, const char* title, const char* source = "") {
    MobilePricingInputs inputs;
    inputs.projectId = QStringLiteral("p1");
    inputs.statementIndex = index;
    inputs.title = QString::fromUtf8(title);
    inputs.reference = QStringLiteral("V7");
    inputs.sourceActionId = QString::fromUtf8(source);
    inputs.financialStatementId = QStringLiteral("fs-a");
    return inputs;
}

// Runs both load steps on a document holding just this line. The line's description must be "Extra
// door", the title passed in, or the first step stops with the "has changed" message. The second
// step is skipped after a stop, leaving the load without rows, and both steps must get the same
// revising flag. The 42 is the id offered for a new line.
MobilePricingLoad loaded(const Json& line, bool revising = false, int index = 0) {
    const Json document = {{"variations", Json::array({line})}};
    MobilePricingLoad load = beginMobilePricingLoad(document, inputsOf(index, "Extra door"), revising, 42);
    if (!load.stop) {
        finishMobilePricingLoad(load, std::nullopt, revising);
    }
    return load;
}

TEST(MobileVariationPricing, ReadsTypedNumbersByFieldKind) {
    struct Case {
        const char* text;
        std::optional<double> quantity;
        std::optional<double> money;
        std::optional<double> markup;
    };
    // The three readers differ in what they tolerate. Thousands commas pass for quantity and
    // money, a pound sign or an inner space only for money, and a markup takes neither; a percent
    // sign is refused by all three. Negative numbers are read here and turned down later, when
    // saving.
    const Case cases[] = {
        {"1,000", 1000, 1000, std::nullopt},
        {"£1,250.50", std::nullopt, 1250.5, std::nullopt},
        {" 12.5 ", 12.5, 12.5, 12.5},
        {"10%", std::nullopt, std::nullopt, std::nullopt},
        {"12 m", std::nullopt, std::nullopt, std::nullopt},
        {"1 000", std::nullopt, 1000, std::nullopt},
        {"-5", -5, -5, -5},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"1e3", 1000, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(readPricingQuantity(text), c.quantity);
        EXPECT_EQ(readPricingMoney(text), c.money);
        EXPECT_EQ(readPricingMarkup(text), c.markup);
    }
}

TEST(MobileVariationPricing, WorkedTotalsWithMarkupsOmitAndUnknownCategories) {
    QList<MobilePriceRow> rows{rowOf("Labour", "2", "100"), rowOf("Materials", "1", "50")};
    QMap<QString, QString> markups = allMarkups(QStringLiteral("10"));
    // Cost is 2 x 100 + 1 x 50 = 250, and 10% on both sections gives 25, a share of 25 / 250 =
    // 10.0%. Taking off the omit of 20 leaves 250 + 25 - 20 = 255.
    const double cost = mobilePricingCost(rows);
    const double markup = mobilePricingMarkup(rows, markups);
    EXPECT_EQ(mobilePricingMoney(cost), QStringLiteral("250.00"));
    EXPECT_EQ(mobilePricingMoney(markup), QStringLiteral("25.00"));
    EXPECT_EQ(mobilePricingMarkupShare(cost, markup), QStringLiteral("10.0"));
    EXPECT_EQ(mobilePricingMoney(cost + markup - *readPricingMoney(QStringLiteral("£20"))),
              QStringLiteral("255.00"));
    markups[QStringLiteral("Materials")] = QStringLiteral("0");
    // Only Labour still carries a markup: 10% of 200 is 20, and 20 / 250 is 8.0% of the whole
    // cost.
    const double lower = mobilePricingMarkup(rows, markups);
    EXPECT_EQ(mobilePricingMoney(lower), QStringLiteral("20.00"));
    EXPECT_EQ(mobilePricingMarkupShare(cost, lower), QStringLiteral("8.0"));
    // A cost of zero gives a share of 0.0 instead of dividing by zero.
    EXPECT_EQ(mobilePricingMarkupShare(0, 0), QStringLiteral("0.0"));

    // A line of no section counts in the cost; unreadable numbers count as 0.
    rows << rowOf("Design", "1", "30") << rowOf("Plant", "abc", "40");
    // 250 + 30 for the Design line, and nothing for Plant, whose quantity "abc" cannot be read.
    EXPECT_EQ(mobilePricingMoney(mobilePricingCost(rows)), QStringLiteral("280.00"));
    EXPECT_EQ(mobilePricingSectionCost(rows, QStringLiteral("Plant")), 0);
    EXPECT_EQ(mobilePricingMoney(1234567.5), QStringLiteral("1234567.50"));
}

TEST(MobileVariationPricing, FirstReadableMarkupSpreadsToUntouchedSections) {
    MobileMarkupCopying copying;
    const QString plant = QStringLiteral("Plant");
    const QString labour = QStringLiteral("Labour");
    // changed() returns the sections that should take over the text just typed. "1%" cannot be
    // read as a markup, so it spreads nowhere and does not use up the first readable entry.
    EXPECT_TRUE(copying.changed(plant, QStringLiteral("1%")).isEmpty());
    // The expected list keeps the order of mobilePricingSections(), as QStringList equality
    // depends on order.
    QStringList others = mobilePricingSections();
    others.removeAll(plant);
    EXPECT_EQ(copying.changed(plant, QStringLiteral("10")), others);
    // Typing in Labour copies nothing onward, but marks Labour as set by hand. When Plant changes
    // again it still spreads, now to the sections other than Labour.
    EXPECT_TRUE(copying.changed(labour, QStringLiteral("12")).isEmpty());
    others.removeAll(labour);
    EXPECT_EQ(copying.changed(plant, QStringLiteral("8")), others);

    // Stored markups: nothing spreads.
    MobilePricingLoad load = loaded(
        Json{{"id", 1},
             {"description", "Extra door"},
             {"breakdown_items", Json::array({Json{{"id", "mobile-markup:Labour"}, {"rate", "0.1"}}})}});
    // The stored rate is a fraction in text, "0.1", and is shown as a percentage. A line that
    // already has stored markups switches copying off, so editing Plant cannot overwrite them.
    EXPECT_EQ(load.markups.value(labour), QStringLiteral("10.0"));
    EXPECT_TRUE(load.copying.changed(plant, QStringLiteral("5")).isEmpty());
}

TEST(MobileVariationPricing, StoredMarkupRatesReopenAsTyped) {
    // In doubles 0.07 * 100 is 7.000000000000001, so the text has to be rounded to match what was
    // typed. At least one decimal is kept, hence "7.0", and further digits survive, as in 3.33.
    EXPECT_EQ(mobileMarkupFieldText(0.07), QStringLiteral("7.0"));
    EXPECT_EQ(mobileMarkupFieldText(0.1), QStringLiteral("10.0"));
    EXPECT_EQ(mobileMarkupFieldText(0.125), QStringLiteral("12.5"));
    EXPECT_EQ(mobileMarkupFieldText(0.0333), QStringLiteral("3.33"));
}

TEST(MobileVariationPricing, LocksOnDecisionOrIssueUnlessRevising) {
    struct Case {
        Json line;
        bool locked;
    };
    // The client's status decides when it is not blank, and the line's own status is used
    // otherwise. So Rejected over Approved stays open for pricing, while a blank client status
    // lets "Not required" lock. An issue time locks even a pending line. This differs from the
    // listed status in mobile_variations, where an approval on either side wins.
    const Case cases[] = {
        {{{"status", "Approved"}}, true},
        {{{"client_status", " "}, {"status", "Not required"}}, true},
        {{{"client_status", "Agreed"}, {"status", "Pending"}}, true},
        {{{"client_status", "Rejected"}, {"status", "Approved"}}, false},
        {{{"status", "Pending"}, {"breakdown_issued_at", "2026-01-02T00:00:00Z"}}, true},
        {{{"status", "Pending"}}, false},
    };
    for (const Case& c : cases) {
        // Names the failing case by its JSON, since the cases have no name of their own.
        SCOPED_TRACE(json::dump(c.line).toStdString());
        Json line = c.line;
        line["id"] = 9;
        line["description"] = "Extra door";
        EXPECT_EQ(loaded(line).locked, c.locked);
        // Revising lifts the stop for locked and unlocked lines alike.
        EXPECT_FALSE(loaded(line, true).stop.has_value());
    }
    // The status is in lower case here, so the lock does not depend on case.
    EXPECT_EQ(*loaded(Json{{"id", 9}, {"description", "Extra door"}, {"status", "approved"}}).stop,
              QStringLiteral(
                  "This variation has a recorded decision. Revise its pricing to prepare a new submission. "
                  "The previous price and decision will remain in its history."));
}

TEST(MobileVariationPricing, NewMovedAndOlderLines) {
    const Json document = {{"variations", Json::array({Json{{"id", 1}, {"description", "Other work"}}})},
                           {"financial_statements", Json::array({Json{{"id", "fs-first"}}})}};
    // Index -1 with a site record starts a new line. The statement id is cleared so that the load
    // has to pick the document's first statement, fs-first.
    MobilePricingInputs site = inputsOf(-1, "Site door", "act-1");
    site.financialStatementId.clear();
    MobilePricingLoad fresh = beginMobilePricingLoad(document, site, false, 1700000000000123);
    finishMobilePricingLoad(fresh, std::nullopt, false);
    // Comparing the dumped text also fixes the order of the keys and the types: id is a number,
    // quantity is the text "1". The id is the one passed to the first step.
    EXPECT_EQ(
        json::dump(fresh.row),
        QStringLiteral(
            R"({"id":1700000000000123,"item":"V7","description":"Site door","source_action_id":"act-1",)"
            R"("bq_ref":"V7","financial_statement_id":"fs-first","quantity":"1","unit":"item",)"
            R"("status":"Pending"})"));
    // With no stored amounts and no estimate, the load offers a single starting row, Labour at 1
    // item.
    ASSERT_EQ(fresh.rows.size(), 1);
    EXPECT_EQ(fresh.rows[0].category, QStringLiteral("Labour"));
    EXPECT_EQ(fresh.rows[0].quantity, QStringLiteral("1"));
    EXPECT_EQ(fresh.rows[0].unit, QStringLiteral("item"));
    EXPECT_EQ(fresh.siteRecordId, QStringLiteral("act-1"));
    EXPECT_EQ(fresh.status, QStringLiteral("Pending"));

    // Position 0 exists but holds "Other work", so the title no longer matches and the load stops
    // instead of pricing the wrong line.
    EXPECT_EQ(*beginMobilePricingLoad(document, inputsOf(0, "Extra door"), false, 1).stop,
              QStringLiteral("The variation has changed. Reopen it from the latest list before pricing."));

    // An older line has single amounts and no breakdown_items. A row is made for each amount
    // given, with quantity 1 and the amount as its rate, whether it was stored as text or as a
    // number. Old category names map to present sections: Subcontractors to "Subcontractors /
    // Consultants", Overheads & Profit to "Other".
    MobilePricingLoad older = loaded(Json{{"id", 3},
                                          {"description", "Extra door"},
                                          {"status", "Client review"},
                                          {"breakdown_subcontractors", "1200"},
                                          {"breakdown_overheads_profit", 80}});
    ASSERT_EQ(older.rows.size(), 2);
    EXPECT_EQ(older.rows[0].category, QStringLiteral("Subcontractors / Consultants"));
    EXPECT_EQ(older.rows[0].description, QStringLiteral("Subcontractors"));
    EXPECT_EQ(older.rows[0].quantity, QStringLiteral("1"));
    EXPECT_EQ(older.rows[0].rate, QStringLiteral("1200"));
    EXPECT_EQ(older.rows[1].category, QStringLiteral("Other"));
    EXPECT_EQ(older.rows[1].description, QStringLiteral("Overheads & Profit"));
    EXPECT_EQ(older.status, QStringLiteral("Client review"));

    // Stored items win over the older amounts, so breakdown_labour adds no row. Four entries give
    // three rows, because an id starting with mobile-markup: marks a markup and not a cost line.
    MobilePricingLoad stored = loaded(
        Json{{"id", 3},
             {"description", "Extra door"},
             {"status", "Queried"},
             {"breakdown_labour", "999"},
             {"breakdown_items",
              Json::array({Json{{"id", "a"}, {"category", "Subcontractors"}, {"quantity", 2}, {"rate", "5"}},
                           Json{{"category", "Overheads & Profit"}},
                           Json{{"id", "mobile-markup:Design"}, {"rate", 0.2}},
                           Json{{"id", "b"}, {"category", "Design"}}})}});
    ASSERT_EQ(stored.rows.size(), 3);
    EXPECT_EQ(stored.rows[0].category, QStringLiteral("Subcontractors / Consultants"));
    EXPECT_EQ(stored.rows[0].quantity, QStringLiteral("2"));
    EXPECT_EQ(stored.rows[1].category, QStringLiteral("Other"));
    // This entry had no quantity, which reads as 1.
    EXPECT_EQ(stored.rows[1].quantity, QStringLiteral("1"));
    EXPECT_EQ(stored.rows[2].category, QStringLiteral("Design"));
    // Design is not a pricing section, so its stored markup is dropped, although a cost line may
    // keep that category. "Queried" in turn gives no status to preselect.
    EXPECT_TRUE(stored.markups.isEmpty());
    EXPECT_FALSE(stored.status.has_value());

    // Malformed data throws instead of being skipped: a number among the cost lines here, and
    // below a text among the variations, which fails even when a new line is being started.
    EXPECT_THROW(
        loaded(Json{{"id", 3}, {"description", "Extra door"}, {"breakdown_items", Json::array({1})}}),
        std::runtime_error);
    EXPECT_THROW(
        beginMobilePricingLoad(Json{{"variations", Json::array({"x"})}}, inputsOf(-1, "x"), false, 1),
        std::runtime_error);
}

TEST(MobileVariationPricing, EstimateGivesCostLinesWhenNothingElseDoes) {
    variations::VariationResourceEstimate estimate;
    variations::VariationResourceItem labour;
    labour.description = QStringLiteral("Joiners");
    labour.quantity = 3;
    // Labour is priced by the hour: 3 people x 8 hours each gives the quantity "24". The material
    // keeps its own quantity and unit.
    labour.hoursPerPerson = 8;
    variations::VariationResourceItem board;
    board.type = variations::VariationResourceType::material;
    board.description = QStringLiteral("Board");
    board.quantity = 2.5;
    board.unit = QStringLiteral("sheets");
    estimate.items = {labour, board};
    const Json lines = siteResourcePricingLines(estimate);
    // Ids come from the position in the estimate, and rates are left empty because the estimate
    // holds no prices.
    EXPECT_EQ(json::dump(lines),
              QStringLiteral(
                  R"([{"id":"site-resource-0","category":"Labour","description":"Joiners","quantity":"24",)"
                  R"("unit":"hours","rate":""},{"id":"site-resource-1","category":"Materials",)"
                  R"("description":"Board","quantity":"2.5","unit":"sheets","rate":""}])"));
    MobilePricingLoad load =
        beginMobilePricingLoad(Json{{"variations", Json::array()}}, inputsOf(-1, "x", "a"), false, 1);
    // The estimate's lines take the place of the single starting Labour row, which is why there
    // are two rows and not three.
    finishMobilePricingLoad(load, lines, false);
    ASSERT_EQ(load.rows.size(), 2);
    EXPECT_EQ(load.rows[0].quantity, QStringLiteral("24"));
    EXPECT_EQ(load.rows[0].rate, QString());
}

// The save most tests start from and then alter: cost 250, markup 25 and an omit of 20. It changes
// an existing line, since the row is a copy of the statement's own and shares its id 5. The spaces
// around the descriptions are there to show trimming.
MobilePricingSave workedSave() {
    MobilePricingSave save;
    save.statement =
        Json{{"variations", Json::array({Json{{"id", 5}, {"description", "Old"}, {"keep", "me"}}})},
             {"__corvane_read_revision", "r1"}};
    save.row = save.statement["variations"][0];
    save.rows = {rowOf("Labour", "2", "100", " Joiner "), rowOf("Materials", "1", "50", "Door")};
    save.markups = allMarkups(QStringLiteral("10"));
    save.description = QStringLiteral(" Extra door ");
    save.lineFields = {{QStringLiteral("omit"), QStringLiteral("£20")}};
    save.responder = QStringLiteral("Sam QS");
    save.saveTimeUtc = QStringLiteral("2026-03-01T10:00:00.000Z");
    return save;
}

TEST(MobileVariationPricing, SavedLineCarriesCostLinesMarkupEntriesAndJournal) {
    const MobilePricedStatement priced = buildMobilePricedStatement(workedSave());
    const Json& line = priced.line;
    // add is 250 + 25 = 275 before the omit, which is stored beside it and not deducted.
    EXPECT_EQ(line["add"], "275.00");
    EXPECT_EQ(line["omit"], "20.00");
    EXPECT_EQ(line["description"], "Extra door");
    EXPECT_EQ(line["status"], "Pending");
    // Fields the pricing does not know are carried over from the row.
    EXPECT_EQ(line["keep"], "me");
    EXPECT_EQ(line["contractor_reviewed_at"], "2026-03-01T10:00:00.000Z");
    // bq_ref was not among the line fields, and is written as empty text.
    EXPECT_EQ(line["bq_ref"], "");
    EXPECT_FALSE(line.contains("breakdown_issued_at"));
    const Json& items = line["breakdown_items"];
    // Two cost lines come first, then two markup entries. Every section has a 10% markup, but only
    // Labour and Materials have a cost to apply it to.
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0]["description"], "Joiner");
    // The entry stores the section's cost as quantity and the markup as a fraction, 10% as "0.1",
    // which the load turns back into a percentage. The raw strings use the delimiter x because the
    // text contains a closing bracket followed by a quote, which would end a plain raw string.
    EXPECT_EQ(
        json::dump(items[2]),
        QStringLiteral(
            R"x({"id":"mobile-markup:Labour","category":"Overheads & Profit",)x"
            R"x("description":"Labour markup (10%)","quantity":"200.00","unit":"cost","rate":"0.1"})x"));
    EXPECT_EQ(items[3]["id"], "mobile-markup:Materials");
    EXPECT_EQ(items[3]["quantity"], "50.00");
    ASSERT_EQ(line["communication_journal"].size(), 1U);
    EXPECT_EQ(
        json::dump(line["communication_journal"][0]),
        QStringLiteral(
            R"({"role":"contractor","status":"Pending","comment":"Internal pricing updated from mobile.",)"
            R"("responder":"Sam QS","created_at":"2026-03-01T10:00:00.000Z"})"));
    // Replaced in place, revision carried.
    ASSERT_EQ(priced.statement["variations"].size(), 1U);
    EXPECT_EQ(priced.statement["variations"][0], line);
    EXPECT_EQ(priced.statement["__corvane_read_revision"], "r1");

    // The line reopens with its markups and without markup rows.
    MobilePricingLoad again = loaded(line);
    EXPECT_EQ(again.rows.size(), 2);
    EXPECT_EQ(again.markups.value(QStringLiteral("Labour")), QStringLiteral("10.0"));
    // Plant's 10% is lost on reopening: without a Plant cost no markup entry was written for it.
    EXPECT_EQ(again.markups.value(QStringLiteral("Plant")), QString());

    const QString link = QStringLiteral("https://app.example/?clientReview=p1&token=t");
    // The amount shared is what remains after the omit, 275 - 20 = 255. Name, description, amount
    // and link take a line each.
    EXPECT_EQ(mobilePricingShareText(QStringLiteral("Mill - Financial Statement - 01-03-2026"),
                                     line["description"].get<std::string>().c_str(), 255, link),
              QStringLiteral("Mill - Financial Statement - 01-03-2026\nExtra door\n£255.00\n") + link);
}

TEST(MobileVariationPricing, MarkupEntriesOnlyWithCostAndRate) {
    QMap<QString, QString> markups{{QStringLiteral("Labour"), QStringLiteral("12.5")},
                                   {QStringLiteral("Plant"), QStringLiteral("10")},
                                   {QStringLiteral("Materials"), QStringLiteral("0")}};
    // Labour alone qualifies, with cost 80 and 12.5%. Materials has a cost but a markup of 0, and
    // Plant has a markup but no cost.
    const Json entries =
        mobileMarkupEntries({rowOf("Labour", "1", "80"), rowOf("Materials", "1", "50")}, markups);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]["rate"], "0.125");
    EXPECT_EQ(entries[0]["description"], "Labour markup (12.5%)");
}

TEST(MobileVariationPricing, SaveRefusals) {
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral(" "), {rowOf("Labour", "1", "1")}),
              QStringLiteral("Enter a variation description."));
    const QString lines = QStringLiteral("Enter a description, valid quantity and rate for each line.");
    // A variation without any cost line gets the same message as one with a faulty line.
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral("x"), {}), lines);
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral("x"), {rowOf("Labour", "1", "1", " ")}), lines);
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral("x"), {rowOf("Labour", "abc", "1")}), lines);
    // "-5" reads as money, so the refusal comes from a separate check for negative rates.
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral("x"), {rowOf("Labour", "1", "-5")}), lines);
    EXPECT_EQ(mobilePricingInputRefusal(QStringLiteral("x"), {rowOf("Labour", "1,000", "£1,250.50")}),
              std::nullopt);

    // A null refusal means that the save must go through.
    struct Case {
        const char* markup;
        const char* omit;
        const char* quantity;
        const char* refusal;
    };
    // The markup under test belongs to Plant, which has no cost line in workedSave, so an invalid
    // markup is refused even where it would add nothing.
    const Case cases[] = {
        {"10%", "", "", "Enter a valid non-negative markup percentage."},
        {"-1", "", "", "Enter a valid non-negative markup percentage."},
        {"10", "-5", "", "Enter a valid, non-negative Omit amount."},
        {"10", "abc", "", "Enter a valid, non-negative Omit amount."},
        {"10", "", "12 m", "Enter valid Financial Statement numbers."},
        {"10", "", "1,200", nullptr},
        {"", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup + std::string("/") + c.omit + "/" + c.quantity);
        MobilePricingSave save = workedSave();
        save.markups[QStringLiteral("Plant")] = QString::fromUtf8(c.markup);
        save.lineFields[QStringLiteral("omit")] = QString::fromUtf8(c.omit);
        save.lineFields[QStringLiteral("quantity")] = QString::fromUtf8(c.quantity);
        // The same "12 m" that is refused as a quantity is accepted as a unit, which is free text.
        save.lineFields[QStringLiteral("unit")] = QStringLiteral("any text 12 m");
        if (c.refusal) {
            try {
                buildMobilePricedStatement(save);
                // Reached only if the save did not throw. An exception of another type is not
                // caught here and fails the test by itself.
                ADD_FAILURE() << "not refused";
            } catch (const MobilePricingRefusal& refusal) {
                EXPECT_STREQ(refusal.what(), c.refusal);
            }
        } else {
            const Json line = buildMobilePricedStatement(save).line;
            // A blank omit is stored as "0.00", whereas the quantity is kept as typed, comma
            // included.
            EXPECT_EQ(line["omit"], "0.00");
            EXPECT_EQ(line["unit"], "any text 12 m");
            EXPECT_EQ(line["quantity"], c.quantity);
        }
    }
    MobilePricingSave thousand = workedSave();
    thousand.lineFields[QStringLiteral("omit")] = QStringLiteral("£1,000");
    // Money is stored as a plain number with two decimals, without the pound sign or comma.
    EXPECT_EQ(buildMobilePricedStatement(thousand).line["omit"], "1000.00");
}

TEST(MobileVariationPricing, StatusSharingIssueAndRevision) {
    MobilePricingSave notRequired = workedSave();
    notRequired.status = QStringLiteral("Not required");
    const Json internal = buildMobilePricedStatement(notRequired).line;
    EXPECT_EQ(internal["status"], "Not required");
    EXPECT_EQ(internal["communication_journal"][0]["status"], "Not required");
    EXPECT_EQ(internal["communication_journal"][0]["comment"], "Internal pricing updated from mobile.");

    MobilePricingSave shared = notRequired;
    // Sharing overrides the chosen status: the line goes to "Client review" although "Not
    // required" is still set on the save.
    shared.share = true;
    shared.row["breakdown_issued_at"] = "earlier";
    Json line = buildMobilePricedStatement(shared).line;
    EXPECT_EQ(line["status"], "Client review");
    // Sharing without the breakdown leaves an earlier issue time alone; sharing with it puts the
    // save time in its place.
    EXPECT_EQ(line["breakdown_issued_at"], "earlier");
    EXPECT_EQ(line["communication_journal"][0]["comment"], "Variation submitted from mobile for approval.");
    shared.includeBreakdown = true;
    line = buildMobilePricedStatement(shared).line;
    EXPECT_EQ(line["breakdown_issued_at"], "2026-03-01T10:00:00.000Z");
    // "Client review" is not a decision, so this lock comes from the issue time.
    EXPECT_TRUE(loaded(line).locked);

    MobilePricingSave revision = workedSave();
    revision.revising = true;
    // Same id as the statement's line, but already decided and issued, with one journal entry from
    // the client.
    revision.row = Json{{"id", 5},
                        {"description", "Old"},
                        {"add", "100.00"},
                        {"status", "Approved"},
                        {"client_status", "Approved"},
                        {"client_responder", "Client Co"},
                        {"client_signature", "sig"},
                        {"breakdown_issued_at", "t0"},
                        {"communication_journal", Json::array({Json{{"role", "client"}}})}};
    line = buildMobilePricedStatement(revision).line;
    const Json& journal = line["communication_journal"];
    // The client's entry stays first, then comes the record of the revision, then the usual entry
    // for the save.
    ASSERT_EQ(journal.size(), 3U);
    EXPECT_EQ(journal[1]["status"], "Pricing revised");
    // The earlier price and decision are copied into the journal before they are cleared from the
    // line. Fields the old line lacked appear as null.
    EXPECT_EQ(json::dump(journal[1]["previous_revision"]),
              QStringLiteral(
                  R"({"description":"Old","add":"100.00","omit":null,"status":"Approved",)"
                  R"("client_status":"Approved","client_responder":"Client Co","client_responded_at":null,)"
                  R"("client_comment":null})"));
    EXPECT_EQ(journal[2]["comment"], "Internal pricing updated from mobile.");
    // The old decision is blanked, not removed: a missing key would read as null and fail against
    // the empty text.
    for (const char* key : {"client_status", "client_responder", "client_signature", "client_responded_at",
                            "client_comment", "breakdown_issued_at"}) {
        EXPECT_EQ(line[key], "") << key;
    }
}

TEST(MobileVariationPricing, NewLineAppendedThenReplacedByItsId) {
    MobilePricingSave save = workedSave();
    // No line in the statement has this id, so the save appends one: 1 + 1 = 2.
    save.row = Json{{"id", 1700000000000123}, {"item", "V7"}};
    const MobilePricedStatement first = buildMobilePricedStatement(save);
    ASSERT_EQ(first.statement["variations"].size(), 2U);
    // Feeding the first result back in makes the second save find the line by its id and replace
    // it. The count stays at 2 while the journal grows by one entry.
    save.statement = first.statement;
    save.row = first.line;
    save.description = QStringLiteral("Renamed");
    const MobilePricedStatement second = buildMobilePricedStatement(save);
    ASSERT_EQ(second.statement["variations"].size(), 2U);
    EXPECT_EQ(second.statement["variations"][1]["description"], "Renamed");
    EXPECT_EQ(second.line["communication_journal"].size(), 2U);
    // A statement with an entry that is not an object is refused outright, even though the line
    // being saved is intact.
    EXPECT_THROW(
        {
            save.statement["variations"].push_back(7);
            buildMobilePricedStatement(save);
        },
        std::runtime_error);
}

TEST(MobileVariationPricing, PricedSiteRecordIsRenamedAndLinked) {
    actions::ProjectActionItem record;
    record.id = QStringLiteral("a1");
    record.title = QStringLiteral("Door");
    // The new title and the reference text are set from the arguments, and the id is kept so that
    // the record can still be matched to its line.
    const actions::ProjectActionItem priced =
        pricedMobileVariationSource(record, QStringLiteral("Extra door"), QStringLiteral("8"));
    EXPECT_EQ(priced.title, QStringLiteral("Extra door"));
    EXPECT_EQ(priced.linkedCommercialReference, QStringLiteral("Variation item 8"));
    EXPECT_EQ(priced.id, QStringLiteral("a1"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
