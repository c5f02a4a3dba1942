/*
 * Checks how a tender's workflow map is read: a step's status and note, the label of a status, and
 * the map built from stored JSON. A step such as isv can stand under prefixed keys,
 * "step:isv:status" and "step:isv:note", or under its bare key, and the prefixed key decides when
 * both are there. The tests share no state and need neither backend nor widgets.
 */
#include "features/design/domain/tender_workflow.h"

#include <gtest/gtest.h>

using namespace corvane::design;

namespace {
namespace CORVANE_UNIT_ID {

TEST(TenderWorkflowTest, prefixedStatusWinsOverTheBareKey) {
    // A bare key means "na" by its presence alone, so an empty text counts too. A note on its own
    // gives no status, and isv2 shows that the step name must match whole.
    const struct {
        TenderWorkflowMap map;
        std::optional<QString> status;
    } cases[] = {
        {{{"step:isv:status", "open"}, {"isv", "Client supplied"}}, QStringLiteral("open")},
        {{{"isv", "Client supplied"}}, QStringLiteral("na")},
        {{{"isv", ""}}, QStringLiteral("na")},
        {{{"step:isv:note", "only a note"}}, std::nullopt},
        {{{"step:isv2:status", "completed"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(workflowStatus(c.map, QStringLiteral("isv")), c.status);
    }
}

TEST(TenderWorkflowTest, statusesReadAsTheChecklistShowsThemAndNotesFallBackToTheBareKey) {
    EXPECT_EQ(workflowStatusLabel(std::nullopt), QStringLiteral("Set status"));
    EXPECT_EQ(workflowStatusLabel(QStringLiteral("completed")), QStringLiteral("Completed"));
    EXPECT_EQ(workflowStatusLabel(QStringLiteral("na")), QStringLiteral("N/A"));
    EXPECT_EQ(workflowStatusLabel(QStringLiteral("open")), QStringLiteral("To complete"));
    // Matching is case-sensitive: "Completed" is not the stored value "completed" and falls to the
    // default label.
    EXPECT_EQ(workflowStatusLabel(QStringLiteral("Completed")), QStringLiteral("To complete"));

    const TenderWorkflowMap both{{"step:isv:note", "Walked it"}, {"isv", "Client supplied"}};
    EXPECT_EQ(workflowStepNote(both, QStringLiteral("isv")), QStringLiteral("Walked it"));
    EXPECT_EQ(workflowStepNote({{"isv", "Client supplied"}}, QStringLiteral("isv")), QStringLiteral("Client supplied"));
    // An empty prefixed note still wins, so a cleared note does not bring the bare key's text
    // back.
    EXPECT_EQ(workflowStepNote({{"step:isv:note", ""}, {"isv", "Client supplied"}}, QStringLiteral("isv")), QString());
    EXPECT_EQ(workflowStepNote({}, QStringLiteral("isv")), QString());
}

TEST(TenderWorkflowTest, theStoredColumnBecomesAMapOfTexts) {
    const Json stored = Json::parse(R"({"isv": "Client supplied", " ": "blank", "step:isv:note": null,
                                        "bid_decision_pack": {"approver": "A"}, "count": 2})");
    // The blank key is dropped, null becomes an empty text, and the object and the number are kept
    // as JSON text.
    const TenderWorkflowMap expected{{"isv", "Client supplied"}, {"step:isv:note", ""},
                                     {"bid_decision_pack", R"({"approver":"A"})"}, {"count", "2"}};
    EXPECT_EQ(workflowMapFromJson(stored), expected);
    EXPECT_TRUE(workflowMapFromJson(Json("text")).isEmpty());
    EXPECT_TRUE(workflowMapFromJson(Json()).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
