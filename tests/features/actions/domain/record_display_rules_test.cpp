/*
 * Checks the text, colours and small labels that lists and cards show for a record. Each test
 * builds records from JSON fields, passes them to the display rules with a fixed date, date format
 * or money formatter where needed, and compares the result exactly. The rules only derive what is
 * shown: a stored status may differ from the one displayed. Several cases sit right on a limit,
 * such as the last day that is due soon, or differ only in letter case or blanks.
 */
#include "features/actions/domain/record_card_rules.h"
#include "features/actions/domain/record_display_rules.h"

#include "qt_printers.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Lateness and due soon are counted from this day, so the expected texts do not depend on when the
// tests run.
const QDate kRulesToday(2026, 3, 15);

// Handed to delayLineText as its formatter, so the expected lines depend on this format and not on
// a locale. Two decimals are fixed: 125.5 gives "GBP 125.50".
QString moneyText(double value) { return QStringLiteral("GBP ") + QString::number(value, 'f', 2); }

// A signed-off snag shows as Closed whatever its status, with the client status trimmed and
// compared in any letter case. Being a snag can come from the category or from the snag-list tag.
// Otherwise the status must match one of the seven exactly: "Completed" and "closed" both show as
// Open.
TEST(RecordDisplayStatus, signedOffSnagsCloseAndUnknownStatusesReadOpen) {
    struct Case {
        const char* name;
        const char* fields;
        const char* shown;
    };
    const Case cases[] = {
        {"signed-off snag, any case and blanks", R"({"category":"Snag","status":"Open","client_status":"  SIGNED Off "})", "Closed"},
        {"signed-off record tagged snag-list", R"({"category":"Action","tags":["snag-list"],"status":"In review","client_status":"signed off"})", "Closed"},
        {"signed off but not a snag", R"({"category":"Action","status":"In review","client_status":"signed off"})", "In review"},
        {"one of the seven", R"({"status":"Awaiting response"})", "Awaiting response"},
        {"closing status outside the seven", R"({"status":"Completed"})", "Open"},
        {"other letter case is outside the seven", R"({"status":"closed"})", "Open"},
        {"empty status", R"({"status":""})", "Open"},
    };
    for (const Case& c : cases) {
        const ProjectActionItem item = testRecord(c.fields);
        EXPECT_EQ(actionDisplayStatus(item), QString::fromUtf8(c.shown)) << c.name;
    }
    // Nothing is written back.
    EXPECT_EQ(testRecord(R"({"status":"Completed"})").status, QStringLiteral("Completed"));
    EXPECT_EQ(actionStatuses().size(), 7);
    EXPECT_EQ(actionStatuses().front(), QStringLiteral("Open"));
    EXPECT_EQ(actionStatuses().back(), QStringLiteral("No action required"));
}

TEST(RecordDisplayColours, statusRagAndRiskFollowTheirRules) {
    // Alpha comes first, so 0xFF in front means fully opaque.
    constexpr quint32 red = 0xFFEF4444, amber = 0xFFF59E0B, green = 0xFF22C55E, blue = 0xFF38BDF8;
    // "CLOSED OPEN" is green: letter case does not matter, and closed wins when both words occur,
    // so the order of the checks counts.
    const std::pair<const char*, quint32> statuses[] = {
        {"Open", red},       {"Reopened", red},          {"Partly complete", green}, {"Pending", amber},
        {"Closed", green},   {"No action required", green}, {"Awaiting response", amber}, {"CLOSED OPEN", green},
    };
    for (const auto& [status, colour] : statuses) {
        EXPECT_EQ(actionStatusColour(QString::fromUtf8(status)), colour) << status;
    }
    // Here blanks and letter case are ignored, and an empty or normal rating falls to amber, not
    // green.
    const std::pair<const char*, quint32> rags[] = {
        {"normal", amber}, {"  AMBER ", amber}, {"high", red}, {"critical", red}, {"", amber}, {"Green", green},
    };
    for (const auto& [rag, colour] : rags) {
        EXPECT_EQ(ragColour(QString::fromUtf8(rag)), colour) << rag;
    }
    // Risks, in contrast, are matched exactly. "client risk" and " Client risk" miss the red entry
    // and get the same blue as a risk still to be confirmed.
    const std::pair<const char*, quint32> risks[] = {
        {"Contractor risk", 0xFFF97316}, {"Client risk", red},       {"client risk", blue},
        {"Design team risk", amber},     {"Shared / mitigation required", 0xFF8B5CF6},
        {"No programme risk", green},    {"TBC / under review", blue}, {" Client risk", blue},
    };
    for (const auto& [risk, colour] : risks) {
        EXPECT_EQ(riskColour(QString::fromUtf8(risk)), colour) << risk;
    }
}

TEST(RecordDisplayDates, dueAndWeatherDatesReadInTheGivenFormat) {
    const QString format = QStringLiteral("dd MMM yyyy");
    // The category is compared with its capital letter, so "weather" is treated like an ordinary
    // record and gets no prefix.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"category":"Weather"})", "No weather date"},
        {R"({"category":"Weather","due_at":"2026-03-03"})", "Weather date 03 Mar 2026"},
        {R"({"category":"weather","due_at":"2026-03-03"})", "03 Mar 2026"},
        {R"({"category":"RFI"})", "No due date"},
        {R"({"category":"RFI","due_at":"2026-03-12"})", "12 Mar 2026"},
    };
    for (const auto& [fields, text] : cases) {
        EXPECT_EQ(actionRecordDateText(testRecord(fields), format), QString::fromUtf8(text)) << fields;
    }
}

TEST(RecordCardRules, lateSuffixAndDueTones) {
    const QString format = QStringLiteral("dd MMM yyyy");
    const ProjectActionItem late = testRecord(R"({"due_at":"2026-03-12"})");
    // From 12 to 15 March is three days, hence "3d late".
    EXPECT_EQ(recordDueText(late, format, kRulesToday), QStringLiteral("12 Mar 2026 (3d late)"));
    EXPECT_EQ(recordDueTone(late, kRulesToday), RecordDueTone::Overdue);
    // 22 March is exactly seven days ahead and still due soon; 23 March is the eighth day and
    // plain.
    EXPECT_EQ(recordDueTone(testRecord(R"({"due_at":"2026-03-22"})"), kRulesToday), RecordDueTone::DueSoon);
    EXPECT_EQ(recordDueTone(testRecord(R"({"due_at":"2026-03-23"})"), kRulesToday), RecordDueTone::Plain);
    EXPECT_EQ(recordDueTone(testRecord(R"({"due_at":"2026-03-12","status":"Closed"})"), kRulesToday), RecordDueTone::Plain);

    const ProjectActionItem weather = testRecord(R"({"category":"Weather","due_at":"2026-03-12"})");
    EXPECT_EQ(recordDueText(weather, format, kRulesToday), QStringLiteral("Weather date 12 Mar 2026 (3d late)"));
    // A past weather date still gets the late suffix in its text, but its tone stays plain, so
    // text and tone have to be decided separately.
    EXPECT_EQ(recordDueTone(weather, kRulesToday), RecordDueTone::Plain);

    EXPECT_EQ(snagDueText(testRecord(R"({"category":"Snag"})"), format, kRulesToday), QStringLiteral("No due date"));
    EXPECT_EQ(snagDueColour(late, kRulesToday), 0xFFEF4444u);
    EXPECT_EQ(snagDueColour(testRecord(R"({"due_at":"2026-04-30"})"), kRulesToday), 0xFFC3CADCu);
}

TEST(RecordCardRules, delayLineOnlyWithDaysOrCost) {
    // No line at all is a missing value, not an empty string, so a caller can leave the row out.
    EXPECT_EQ(delayLineText(testRecord(), moneyText), std::nullopt);
    EXPECT_EQ(delayLineText(testRecord(R"({"delay_days_claimed":2})"), moneyText),
              QStringLiteral("2d claimed / 0d agreed \u2022 GBP 0.00"));
    EXPECT_EQ(delayLineText(testRecord(R"({"cost_impact":125.5})"), moneyText),
              QStringLiteral("0d claimed / 0d agreed \u2022 GBP 125.50"));
    // A cost below zero does not bring up the line by itself; only a positive cost does, as with
    // 125.5 above.
    EXPECT_EQ(delayLineText(testRecord(R"({"cost_impact":-10})"), moneyText), std::nullopt);
}

TEST(RecordCardRules, metaItemsInOrderAndConditions) {
    // Flattens each entry to "label: value", so that one comparison covers the order, the labels
    // and the values.
    auto labels = [](const QList<RecordMetaEntry>& entries) {
        QStringList shown;
        for (const RecordMetaEntry& entry : entries) {
            shown << entry.label + QStringLiteral(": ") + entry.value;
        }
        return shown;
    };
    // A blank owner reads as Unassigned. For a site survey the owner is the only entry, even
    // though a client response is required and a client status is set.
    EXPECT_EQ(labels(recordMetaEntries(testRecord(
                  R"({"category":"Site survey","owner_name":" ","requires_client_response":true,"client_status":"Approved"})"))),
              QStringList{QStringLiteral("Owner: Unassigned")});
    // The required response and the client's answer are separate entries under one label, so
    // "Client" appears twice and a label cannot serve as a key. The priority "high" is shown as
    // its rating, Red.
    EXPECT_EQ(labels(recordMetaEntries(testRecord(
                  R"({"owner_name":" Sam ","priority":"high","risk_allocation":"Client risk","requires_client_response":true,"client_status":"Rejected"})"))),
              (QStringList{QStringLiteral("Owner: Sam"), QStringLiteral("Risk: Client risk"), QStringLiteral("RAG: Red"),
                           QStringLiteral("Client: Response required"), QStringLiteral("Client: Rejected")}));
    EXPECT_EQ(labels(recordMetaEntries(testRecord(R"({"owner_name":"Sam"})"))).size(), 3);
}

TEST(RecordCardRules, snagPillsShowSignOffBeforeReadiness) {
    const char* signedOff =
        R"({"category":"Snag","status":"Closed","client_status":"Signed off","client_journal":[{"type":"snag-meta","completion_photos":["data:image/png;base64,AA==","media://x"]}]})";
    QStringList texts;
    // The count of completion photos takes in both the inline image and the stored reference,
    // which gives 2.
    for (const RecordPill& pill : snagStatePills(testRecord(signedOff))) {
        texts << pill.text;
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Trade: Unassigned"), QStringLiteral("Risk: TBC / under review"),
                                  QStringLiteral("Client signed off"), QStringLiteral("2 completion photos")}));
    const ProjectActionItem ready = testRecord(
        R"({"category":"Snag","status":"Closed","client_journal":[{"type":"snag-meta","completion_photos":["media://x"]}]})");
    // Index 2 is the slot that held "Client signed off" above: the two pills exclude each other,
    // and sign-off is preferred. This record is closed and has a completion photo but no sign-off,
    // so it reads as ready.
    EXPECT_EQ(snagStatePills(ready)[2].text, QStringLiteral("Ready for sign-off"));
    EXPECT_EQ(snagStateColour(ready, kRulesToday), 0xFF2563EBu);
    EXPECT_EQ(snagStateColour(testRecord(signedOff), kRulesToday), 0xFF22C55Eu);
    // The record's only photo is a stored reference, which does not count as inline evidence.
    EXPECT_FALSE(snagHasInlineEvidence(ready));
    EXPECT_EQ(photosAttachedText(1), QStringLiteral("1 photo attached"));
    EXPECT_EQ(photosAttachedText(3), QStringLiteral("3 photos attached"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
