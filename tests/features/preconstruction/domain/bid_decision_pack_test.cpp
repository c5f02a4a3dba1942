/*
 * Checks the texts a bid decision pack is prefilled with, how the pack is stored and read back,
 * the checklist that gates support for a bid, and the short money format. The pack tests start
 * from one sparse tender and a fixed "now", then add only the facts they need. A stored pack
 * travels as JSON text in the tender's workflowExceptions under "bid_decision_pack": toJson writes
 * it and fromTender reads it, falling back to the tender or to "now" for some missing values.
 * Tests that expect clock times set the London zone before they build any text.
 */
#include "features/preconstruction/domain/bid_decision_pack.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// Return dates are offsets from this instant, and it is also the issue time given to a stored pack
// whose own time cannot be read.
const DateTime kPackNow = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

// Leaves estimator, margin, workstream, region, site address and proposed dates unset, so the
// prefill takes its "not recorded" wording. It returns a fresh tender, so a test can change its
// copy without touching another's.
TenderRecord packTender() {
    TenderRecord tender;
    tender.id = QStringLiteral("t1");
    tender.name = QStringLiteral("Riverside Clinic");
    tender.client = QStringLiteral("Harbour Health");
    tender.tenderValue = 1800000;
    // Ten days of 86,400 seconds from 2 March 09:00 is 12 March 09:00. London's clocks do not
    // change in between, so the texts can expect both "10 calendar days" and the same hour.
    tender.returnDate = kPackNow.addSeconds(10 * 86400);
    return tender;
}

TEST(BidDecisionPackPrefill, aTenderWithoutEstimatorAsksForEverythingItLacks) {
    const corvane::testing::ZoneScope london("Europe/London");
    const TenderRecord tender = packTender();
    const BidPackPrefill prefill = bidPackPrefill(tender, kPackNow);
    EXPECT_TRUE(prefill.preparedBy.isEmpty());
    EXPECT_EQ(bidPackRequiredMessage(prefill.preparedBy), QStringLiteral("Complete this section before issuing the pack."));
    // Text made only of spaces and line breaks counts as empty. No message at all, std::nullopt,
    // is what marks a section as complete.
    EXPECT_EQ(bidPackRequiredMessage(QStringLiteral("  \n ")), kBidPackRequiredText);
    EXPECT_EQ(bidPackRequiredMessage(QStringLiteral("A. Estimator")), std::nullopt);
    EXPECT_EQ(prefill.executiveSummary,
              QStringLiteral("Riverside Clinic for Harbour Health. Formal authority is requested to continue pursuing and pricing this opportunity."));
    // This text joins workstream and site address. With neither recorded it stays empty rather
    // than holding a placeholder, so the required check still catches it.
    EXPECT_TRUE(prefill.scopeAndProcurement.isEmpty());
    // A missing workstream reads "an unclassified workstream", whereas a missing region simply
    // drops its "within" clause.
    EXPECT_EQ(prefill.strategicFit,
              QStringLiteral("System review: Harbour Health opportunity in an unclassified workstream. Confirm the strength of the existing "
                             "client relationship, repeat-work potential and alignment with the company target market before approval."));
    EXPECT_EQ(prefill.commercialPosition, QStringLiteral("Current tender value \u00a31.8m."));
    EXPECT_EQ(prefill.tenderingCapacity,
              QStringLiteral("System review: No lead estimator is currently allocated. 10 calendar days remain until the tender return. "
                             "Outstanding tender deliverables and internal review time must be confirmed before approval."));
    EXPECT_EQ(prefill.deliveryCapacity,
              QStringLiteral("Pre-construction programme dates and operational capacity impact remain to be confirmed. The project will "
                             "move to the main Master Programme only if secured."));
    // Each missing fact adds its own sentence, so the wording shows exactly which of estimator,
    // programme, labour model and margin are still to come.
    EXPECT_EQ(prefill.keyRisks,
              QStringLiteral("System review: The opportunity is retained on the Pre-construction Master Programme, but proposed delivery "
                             "dates are not yet confirmed. Lead estimator is not allocated. Tender programme is not yet prepared. "
                             "Operational labour model is not yet prepared. Proposed margin is not recorded. Tender return is "
                             "12 Mar 2026 \u00b7 09:00."));
    EXPECT_EQ(prefill.winStrategy,
              QStringLiteral("System recommendation: lead with a deliverable programme, evidenced labour plan and a clearly controlled "
                             "commercial submission for Harbour Health. Confirm client decision criteria, competitive position and any "
                             "value-engineering opportunity before issue."));
    EXPECT_EQ(bidPackMarginText(tender.tenderMargin), QStringLiteral("Not yet confirmed"));
}

TEST(BidDecisionPackPrefill, daysToReturnAreWholeDaysTowardZero) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The hours are divided by 24 and the fraction dropped toward zero: 47 hours give 1 day, 49
    // give 2 and -23 give 0. Rounding down instead would turn -23 hours into -1 and call the
    // return date passed a day early. The noun turns singular for 1, but the verb stays "remain".
    const struct {
        const char* name;
        qint64 secondsAhead;
        const char* sentence;
    } cases[] = {
        {"47 hours", 47 * 3600, "1 calendar day remain until the tender return."},
        {"49 hours", 49 * 3600, "2 calendar days remain until the tender return."},
        {"under a day past", -23 * 3600, "0 calendar days remain until the tender return."},
        {"a day past", -24 * 3600, "The recorded tender return date has passed and must be reviewed."},
    };
    for (const auto& c : cases) {
        // A new tender for each case, so only the return date differs between them.
        TenderRecord tender = packTender();
        tender.returnDate = kPackNow.addSeconds(c.secondsAhead);
        // The sentence about days follows the one about the estimator, so the test looks for it
        // inside the text.
        EXPECT_TRUE(bidPackPrefill(tender, kPackNow).tenderingCapacity.contains(QString::fromUtf8(c.sentence))) << c.name;
    }
}

TEST(BidDecisionPackPrefill, aFullyRecordedTenderReadsAsRecorded) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Fills in every fact the sparse tender lacks, so the same prefill takes its other branch in
    // each text.
    TenderRecord tender = packTender();
    tender.estimator = QStringLiteral("Sam Price");
    tender.programmePrepared = true;
    tender.labourModelPrepared = true;
    tender.tenderMargin = 12.34;
    tender.tenderValue = 780000;
    tender.workstream = QStringLiteral("Healthcare");
    tender.siteAddress = QStringLiteral("1 Quay Street");
    tender.region = QStringLiteral("North West");
    tender.proposedStartDate = DateTime::fromDate(QDate(2026, 6, 1));
    tender.proposedHandoverDate = DateTime::fromDate(QDate(2027, 2, 26));
    const BidPackPrefill prefill = bidPackPrefill(tender, kPackNow);
    EXPECT_EQ(prefill.preparedBy, QStringLiteral("Sam Price"));
    EXPECT_EQ(prefill.scopeAndProcurement, QStringLiteral("Healthcare \u00b7 1 Quay Street"));
    EXPECT_TRUE(prefill.strategicFit.startsWith(QStringLiteral("System review: Harbour Health opportunity in Healthcare within North West. ")));
    // 780,000 is under a million and so is written in whole pounds. The margin 12.34 is cut to one
    // decimal and joins the same sentence.
    EXPECT_EQ(prefill.commercialPosition, QStringLiteral("Current tender value \u00a3780,000 with a proposed margin of 12.3%."));
    EXPECT_EQ(bidPackMarginText(tender.tenderMargin), QStringLiteral("12.3%"));
    EXPECT_TRUE(prefill.tenderingCapacity.startsWith(QStringLiteral("System review: Sam Price is allocated as lead estimator.")));
    // This closing sentence needs both the programme and the labour model to be prepared. It takes
    // the place of the one about outstanding deliverables.
    EXPECT_TRUE(prefill.tenderingCapacity.endsWith(QStringLiteral("Tender programme and labour model are prepared.")));
    EXPECT_EQ(prefill.deliveryCapacity, QStringLiteral("Pre-construction capacity is shown from 1 Jun 2026 to 26 Feb 2027. The project "
                                                       "will move to the main Master Programme only if secured."));
    // With nothing missing, the separate gap sentences collapse into one that still asks for
    // director review. A complete record does not remove the warning.
    EXPECT_EQ(prefill.keyRisks,
              QStringLiteral("System review: The opportunity is retained on the Pre-construction Master Programme from 1 Jun 2026 to "
                             "26 Feb 2027. Estimator, programme, labour model and proposed margin are recorded; director review of "
                             "contract, scope and delivery risk remains required. Tender return is 12 Mar 2026 \u00b7 09:00."));
    EXPECT_TRUE(prefill.winStrategy.contains(QStringLiteral("Harbour Health. Lead estimator: Sam Price. Confirm client")));

    // One proposed date alone counts as none.
    tender.proposedHandoverDate.reset();
    const BidPackPrefill oneDate = bidPackPrefill(tender, kPackNow);
    EXPECT_TRUE(oneDate.deliveryCapacity.startsWith(QStringLiteral("Pre-construction programme dates and operational capacity")));
    EXPECT_TRUE(oneDate.keyRisks.contains(QStringLiteral("but proposed delivery dates are not yet confirmed.")));
}

TEST(BidDecisionPackJson, keysStandInTheirStoredOrderWithUtcTimes) {
    // The issue time below is built as local time, so the zone has to be in place first: 10:00 on
    // 1 June is British Summer Time and is stored as 09:00 UTC.
    const corvane::testing::ZoneScope london("Europe/London");
    TenderRecord tender = packTender();
    tender.region = QStringLiteral("North West");
    tender.tenderMargin = 8.5;
    BidDecisionPack pack;
    pack.approver = QStringLiteral("Dana Director");
    pack.approverUserId = QStringLiteral("u-dana");
    pack.ccRecipients = {{QStringLiteral("u-ops"), QStringLiteral("Olu Ops")}};
    pack.preparedBy = QStringLiteral("Sam Price");
    pack.recommendation = BidPackRecommendation::noBid;
    pack.issuedAt = DateTime::fromQDateTime(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    // The tender is passed in because project_snapshot is taken from it, not from the pack's own
    // fields.
    const Json json = pack.toJson(tender);
    std::vector<std::string> keys;
    // Iteration gives the keys in the order the object holds them. An object that sorted its keys
    // would start with "approver" instead of "version", and the comparison would fail.
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "issued_at", "approver", "approver_user_id", "cc_recipients", "prepared_by",
                                              "recommendation", "executive_summary", "scope_and_procurement", "strategic_fit",
                                              "commercial_position", "tendering_capacity", "delivery_capacity", "key_risks",
                                              "win_strategy", "assumptions_and_conditions", "project_snapshot"}));
    EXPECT_EQ(json["issued_at"], "2026-06-01T09:00:00.000Z");
    EXPECT_EQ(json["recommendation"], "noBid");
    EXPECT_EQ(json["cc_recipients"].dump(), R"([{"user_id":"u-ops","name":"Olu Ops"}])");
    // Comparing the dumped text pins key order and number form as well as values. Facts the tender
    // lacks are written as null, not left out, and the value is written as a floating-point
    // number.
    EXPECT_EQ(json["project_snapshot"].dump(),
              R"({"tender_name":"Riverside Clinic","client":"Harbour Health","tender_value":1800000.0,)"
              R"("tender_return_at":"2026-03-12T09:00:00.000Z","site_address":null,"workstream":null,"region":"North West",)"
              R"("proposed_margin":8.5,"lead_estimator":null})");

    // Whole milliseconds are written with three decimals and finer times with six. The longer form
    // matters for the read below: cut to .123, the issue time would no longer equal the pack's.
    pack.issuedAt = pack.issuedAt.addMicroseconds(123456);
    EXPECT_EQ(pack.toJson(tender)["issued_at"], "2026-06-01T09:00:00.123456Z");

    // Read back: the same pack.
    tender.workflowExceptions.insert(QStringLiteral("bid_decision_pack"), json::dump(pack.toJson(tender)));
    EXPECT_EQ(BidDecisionPack::fromTender(tender, kPackNow), pack);
}

TEST(BidDecisionPackJson, storedPacksReadBackByTheirRules) {
    TenderRecord tender = packTender();
    tender.approver = QStringLiteral("Recorded Approver");
    // Works on a copy, so a stored text never carries over to the next read. The tender is
    // captured by reference, so clearing its approver further down changes what later reads fall
    // back to.
    const auto read = [&](const char* stored) {
        TenderRecord holding = tender;
        holding.workflowExceptions.insert(QStringLiteral("bid_decision_pack"), QString::fromUtf8(stored));
        return BidDecisionPack::fromTender(holding, kPackNow);
    };
    EXPECT_EQ(BidDecisionPack::fromTender(tender, kPackNow), std::nullopt);
    // Text that is blank, not JSON or not an object gives no pack. Neither does an object whose
    // cc_recipients is anything but a list, so one field of the wrong shape refuses the whole
    // pack.
    for (const char* unreadable : {"  ", "not json", "[1, 2]", "\"text\"", R"({"cc_recipients": "everyone"})",
                                   R"({"cc_recipients": {"user_id": "u"}})"}) {
        EXPECT_EQ(read(unreadable), std::nullopt) << unreadable;
    }
    // Matching is exact and case-sensitive: "Bid" is not "bid". Unknown words and null become
    // conditionalBid rather than refusing the pack.
    const struct {
        const char* recommendation;
        BidPackRecommendation expected;
    } recommendations[] = {{"\"bid\"", BidPackRecommendation::bid},           {"\"noBid\"", BidPackRecommendation::noBid},
                           {"\"no_bid\"", BidPackRecommendation::noBid},      {"\"conditional_bid\"", BidPackRecommendation::conditionalBid},
                           {"\"Bid\"", BidPackRecommendation::conditionalBid}, {"null", BidPackRecommendation::conditionalBid}};
    for (const auto& c : recommendations) {
        // The table's values carry their own JSON quotes, which lets the last case put a bare null
        // in the same place.
        const std::string stored = std::string(R"({"recommendation": )") + c.recommendation + "}";
        const auto pack = read(stored.c_str());
        ASSERT_TRUE(pack) << c.recommendation;
        EXPECT_EQ(pack->recommendation, c.expected) << c.recommendation;
    }

    // Here the damage is in single fields, and each is settled alone. A null approver comes from
    // the tender, the number 42 becomes text, a null section becomes empty, and an unreadable time
    // becomes "now".
    const auto pack = read(R"({"approver": null, "prepared_by": 42, "key_risks": null, "issued_at": "yesterday",
                               "cc_recipients": [{"user_id": "u1", "name": "One"}, {"name": "No id"}, "x", {"user_id": "u2"}]})");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->approver, QStringLiteral("Recorded Approver"));
    EXPECT_EQ(pack->preparedBy, QStringLiteral("42"));
    EXPECT_EQ(pack->keyRisks, QString());
    EXPECT_EQ(pack->issuedAt, kPackNow);
    // Recipients are kept only if they are objects with a user_id. "No id" and "x" are dropped,
    // while u2 stays with an empty name.
    EXPECT_EQ(pack->ccRecipients, (QList<BidPackRecipient>{{"u1", "One"}, {"u2", ""}}));
    tender.approver.reset();
    // An empty object is still a readable pack. With no approver in it or on the tender, the field
    // is empty.
    EXPECT_EQ(read("{}")->approver, QString());
}

TEST(BidGateChecklistTest, supportNeedsUpToThreeTicks) {
    // The ticks needed are three, or all the questions if there are fewer: 2 of 5 is too few, but
    // 2 of 2 is enough. An empty list needs its own rule, because 0 of 0 would otherwise pass.
    const struct {
        int questions;
        int ticked;
        bool enabled;
    } cases[] = {{5, 0, false}, {5, 2, false}, {5, 3, true}, {2, 1, false}, {2, 2, true}, {1, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(supportBidEnabled(c.questions, c.ticked), c.enabled) << c.questions << "/" << c.ticked;
    }
}

TEST(BidGateChecklistTest, responseNotesListEveryQuestionAfterTheTrimmedNotes) {
    const QStringList questions{QStringLiteral("Scope reviewed"), QStringLiteral("Capacity confirmed")};
    const QSet<QString> checked{QStringLiteral("Capacity confirmed")};
    // Notes of only spaces leave no blank line above the heading. Questions follow the list's
    // order, and the unticked one is written out too, so the record shows what was not confirmed.
    EXPECT_EQ(gateResponseNotes(QStringLiteral("   "), questions, checked),
              QStringLiteral("Checklist reviewed:\n[Not confirmed] Scope reviewed\n[Yes] Capacity confirmed"));
    EXPECT_EQ(gateResponseNotes(QStringLiteral("  Subject to contract review \n"), questions, checked),
              QStringLiteral("Subject to contract review\nChecklist reviewed:\n[Not confirmed] Scope reviewed\n[Yes] Capacity confirmed"));
}

TEST(BidGateChecklistTest, editsKeepTicksOnTextsOfTheList) {
    BidGateChecklist checklist;
    ASSERT_EQ(checklist.questions().size(), 5);
    EXPECT_EQ(checklist.questions().first(), QStringLiteral("Known scope and opportunity evidence reviewed"));
    // Questions are addressed by their text, not by position. These copies stay valid as names
    // while the edits below change the list.
    const QString first = checklist.questions().at(0);
    const QString second = checklist.questions().at(1);
    const QString third = checklist.questions().at(2);
    checklist.toggle(first);
    checklist.toggle(second);
    checklist.toggle(third);
    EXPECT_TRUE(checklist.supportEnabled());

    // Saving a ticked question unchanged unticks it.
    checklist.edit(first, first);
    EXPECT_FALSE(checklist.isChecked(first));
    EXPECT_EQ(checklist.questions().at(0), first);
    EXPECT_FALSE(checklist.supportEnabled());

    // A duplicate add changes nothing; a new question goes last.
    checklist.add(second);
    EXPECT_EQ(checklist.questions().size(), 5);
    checklist.add(QStringLiteral("Insurance confirmed"));
    EXPECT_EQ(checklist.questions().last(), QStringLiteral("Insurance confirmed"));

    // Editing one question to another's text leaves one unticked entry at the earlier place.
    checklist.edit(checklist.questions().at(3), second);
    // The list had grown to six with the insurance question, so merging two entries brings it back
    // to five.
    EXPECT_EQ(checklist.questions().size(), 5);
    EXPECT_EQ(checklist.questions().at(1), second);
    EXPECT_EQ(checklist.questions().count(second), 1);
    EXPECT_FALSE(checklist.isChecked(second));
    // Only the tick on the text edited to is lost. The third question's tick survives.
    EXPECT_EQ(checklist.checked(), (QSet<QString>{third}));

    // An empty save removes the question and its tick.
    checklist.edit(third, QString());
    EXPECT_FALSE(checklist.questions().contains(third));
    EXPECT_TRUE(checklist.checked().isEmpty());

    // The template replaces the list, hand-added questions too, and clears ticks.
    checklist.toggle(second);
    // The repeated "A" is kept once, at its first place. The tick set just before is there so that
    // clearing it can be seen.
    checklist.replaceWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    EXPECT_EQ(checklist.questions(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(checklist.checked().isEmpty());
    EXPECT_FALSE(checklist.supportEnabled());
    checklist.toggle(QStringLiteral("A"));
    checklist.toggle(QStringLiteral("B"));
    // Two ticks are enough here because the list now holds only two questions.
    EXPECT_TRUE(checklist.supportEnabled());
    checklist.replaceWith({});
    EXPECT_FALSE(checklist.supportEnabled());
}

TEST(PreconstructionMoneyTest, millionsInOneDecimalElseWholePounds) {
    // From 1,000,000 up the amount is in millions with one decimal, and 999,999 stays in pounds
    // rather than rounding up to 1.0m. 1,450,000 must give 1.5, though 1.45 as a double lies
    // slightly below that value and plain one-decimal formatting would give 1.4.
    EXPECT_EQ(money(1800000), QStringLiteral("\u00a31.8m"));
    EXPECT_EQ(money(1450000), QStringLiteral("\u00a31.5m"));
    EXPECT_EQ(money(1000000), QStringLiteral("\u00a31.0m"));
    EXPECT_EQ(money(999999), QStringLiteral("\u00a3999,999"));
    EXPECT_EQ(money(780000), QStringLiteral("\u00a3780,000"));
    EXPECT_EQ(money(0), QStringLiteral("\u00a30"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
