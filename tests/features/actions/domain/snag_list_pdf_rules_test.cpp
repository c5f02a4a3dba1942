// How a client snag list document numbers, groups and describes its snags.
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/snag_list_pdf_groups.h"
#include "features/actions/domain/snag_list_pdf_rules.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed day keeps the overdue cases independent of the clock. The due date of 1 March used below
// lies nine days before it.
const QDate kSnagListToday(2026, 3, 10);

// A snag of `fields` (JSON members, without braces) with id and reference `id`.
ProjectActionItem snag(const QString& id, const QString& fields = {}) {
    // The id is filled in before `fields` is joined on, so a percent sign in `fields` would not be
    // taken for a place marker. The comma is added only when there is something to follow it.
    const QString text = QStringLiteral(R"({"id":"%1","reference":"%1","category":"Snag")").arg(id) +
                         (fields.isEmpty() ? QString() : QStringLiteral(",") + fields) + QStringLiteral("}");
    return testRecord(text.toUtf8().constData());
}

// Gives a JSON member rather than a whole object, so it can be passed to snag() alone or joined to
// other members with a comma.
QString meta(const QString& members) {
    return QStringLiteral(R"("client_journal":[{"type":"snag-meta",%1}])").arg(members);
}

QStringList ids(const QList<ProjectActionItem>& items) {
    QStringList found;
    for (const ProjectActionItem& item : items) {
        found << item.id;
    }
    return found;
}

// Numbers start at 1 and follow the sorted list, not the references: SG-002 is due on 1 March and
// gets 1, SG-001 on 3 March gets 2.
TEST(SnagListNumbers, followTheDueDatesWithUndatedSnagsLast) {
    const QList<ProjectActionItem> snags{snag("SG-001", R"("due_at":"2026-03-03T00:00:00")"),
                                         snag("SG-002", R"("due_at":"2026-03-01T00:00:00")"), snag("SG-003")};
    const ActionPdfReportNumberMap numbers = actionPdfReportNumberMap(snagsInReportOrder(snags));
    EXPECT_EQ(numbers.value("SG-001"), 2);
    EXPECT_EQ(numbers.value("SG-002"), 1);
    EXPECT_EQ(numbers.value("SG-003"), 3);
}

TEST(SnagListDrawings, twoSnagsOnOneMissingDrawingShareOneSnapshotTitledFromTheFirst) {
    // The first round gives the first snag a title to be trimmed, the second gives it none. The
    // second snag is titled "Other" in both, so "Location plan" shows that its title is not
    // borrowed.
    for (const auto& [title, shown] : {std::pair{QStringLiteral(R"("drawing_title":" Level 2 ",)"), QStringLiteral("Level 2")},
                                       std::pair{QString(), QStringLiteral("Location plan")}}) {
        const QList<ProjectActionItem> snags{
            snag("SG-001", meta(title + R"("drawing_id":"dwg-9","plan_full_image":"data:image/png;base64,AAAA")")),
            snag("SG-002", meta(R"("drawing_id":"dwg-9","drawing_title":"Other","plan_full_image":"data:image/png;base64,BBBB")"))};
        // No drawings are passed in, so dwg-9 has to be made from the snags' own plan pictures.
        // The first snag's picture is used and the second adds no drawing.
        const QList<ProjectActionItem> drawings = snagDrawingItemsWithSnapshots({}, snags);
        ASSERT_EQ(drawings.size(), 1);
        EXPECT_EQ(drawings[0].id, QStringLiteral("dwg-9"));
        EXPECT_EQ(drawings[0].title, shown);
        EXPECT_EQ(drawings[0].photoUrls, QStringList{QStringLiteral("data:image/png;base64,AAAA")});
        EXPECT_EQ(drawings[0].source, QStringLiteral("Client link plan snapshot"));
        // The snapshot carries the missing drawing's id, and through it both snags find their way
        // to the same group.
        const QList<SnagDrawingGroup> groups = actionSnagsByDrawing(snags, drawings);
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups[0].drawing->id, QStringLiteral("dwg-9"));
        EXPECT_EQ(ids(groups[0].snags), (QStringList{"SG-001", "SG-002"}));
    }
}

TEST(SnagListDrawings, aKeyThatFindsNothingWithoutAPictureLandsWithTheUndrawnAndBlankReferencesMeetUnderAct) {
    // Neither drawing has a reference, so both answer to "ACT" and the later one, d2, takes the
    // snag that names it.
    const ProjectActionItem first = testRecord(R"({"id":"d1","category":"Project drawing","title":"Ground"})");
    const ProjectActionItem second = testRecord(R"({"id":"d2","category":"Project drawing","title":"First"})");
    const QList<ProjectActionItem> snags{snag("SG-001", R"("linked_commercial_reference":"nowhere")"),
                                         snag("SG-002", R"("linked_commercial_reference":"ACT")"),
                                         snag("SG-003", meta(R"("drawing_id":"d1")")), snag("SG-004")};
    const QList<ProjectActionItem> drawings = snagDrawingItemsWithSnapshots({first, second}, snags);
    EXPECT_EQ(drawings.size(), 2) << "no picture, no snapshot";
    const QList<SnagDrawingGroup> groups = actionSnagsByDrawing(snags, drawings);
    // The groups stand in the order in which the snags first reach them, so d2 precedes d1. SG-004
    // has no link at all and joins SG-001 in the group without a drawing.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_FALSE(groups[0].drawing.has_value());
    EXPECT_EQ(ids(groups[0].snags), (QStringList{"SG-001", "SG-004"}));
    EXPECT_EQ(groups[1].drawing->id, QStringLiteral("d2")) << "the last drawing without a reference is \"ACT\"";
    EXPECT_EQ(groups[2].drawing->id, QStringLiteral("d1")) << "found by its id";
}

// The tiles are tried in a fixed order of weight. A sign-off outweighs a passed due date, and a
// closed snag without photos counts as open, not overdue, though its date has passed too.
TEST(SnagListSummary, everySnagCountsInOneTile) {
    const QString photo = QStringLiteral(R"("completion_photos":["data:image/png;base64,AA"])");
    const QList<ProjectActionItem> snags{
        snag("open"),
        snag("closed-without-photos", R"("status":"Closed","due_at":"2026-03-01T00:00:00")"),
        snag("overdue", R"("due_at":"2026-03-01T00:00:00")"),
        snag("ready", R"("status":"Closed",)" + meta(photo)),
        snag("signed-late", R"("client_status":"Signed off","due_at":"2026-03-01T00:00:00")"),
    };
    const SnagClientSummaryCounts counts = snagClientSummaryCounts(snags, kSnagListToday);
    EXPECT_EQ(counts, (SnagClientSummaryCounts{.open = 2, .overdue = 1, .readyForSignOff = 1, .clientSignedOff = 1}));
    // The sum guards the rule itself: a snag counted twice or left out would show here even if the
    // expected numbers above were edited.
    EXPECT_EQ(counts.open + counts.overdue + counts.readyForSignOff + counts.clientSignedOff, snags.size());
}

// A rejection outweighs a closed status with photos. After the client's answer, closed with a
// photo comes before the due date, so a late snag can still be ready. Closed without one falls
// back to "Open", late or not, which agrees with the summary tiles.
TEST(SnagListCardRules, decisionLabelsFollowTheClientStatusFirst) {
    const QString photo = meta(R"("completion_photos":["data:image/png;base64,AA"])");
    const struct {
        const char* what;
        QString fields;
        const char* label;
    } cases[] = {
        {"signed off", R"("client_status":" Signed Off ")", "Client signed off"},
        {"rejected even when ready", R"("client_status":" REJECTED ","status":"Closed",)" + photo, "Further action required"},
        {"more information", R"("client_status":"More information required")", "Further action required"},
        {"closed without a completion photo", R"("status":"Closed","due_at":"2026-03-01T00:00:00")", "Open"},
        {"closed with a completion photo, late", R"("status":"Closed","due_at":"2026-03-01T00:00:00",)" + photo,
         "Ready for client sign-off"},
        {"late", R"("due_at":"2026-03-01T00:00:00")", "Overdue"},
        {"pending", {}, "Open"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionPdfSnagDecisionLabel(snag("SG-001", c.fields), kSnagListToday), QString::fromUtf8(c.label)) << c.what;
    }
}

TEST(SnagListCardRules, signedByAndResponseLines) {
    // The signature names the person and the responder the firm. When the signature is missing,
    // the responder moves into its place, as the next check shows.
    EXPECT_EQ(actionPdfSnagSignedByLine(snag("a", R"("client_signature":" J Smith ","client_responder":"Acme Homes")")),
              QStringLiteral("Signed off by J Smith on behalf of Acme Homes"));
    EXPECT_EQ(actionPdfSnagSignedByLine(snag("a", R"("client_responder":"Acme Homes")")), QStringLiteral("Signed off by Acme Homes"));
    EXPECT_EQ(actionPdfSnagSignedByLine(snag("a")), std::nullopt);
    // The response line needs a responder or a comment to appear. With both, they are joined by a
    // dash and the comment is trimmed.
    EXPECT_EQ(snagClientResponseLine(snag("a", R"("client_signature":"J Smith")")), std::nullopt) << "a signature alone";
    EXPECT_EQ(snagClientResponseLine(snag("a", R"("client_responder":"Acme","client_comment":" Paint again ")")),
              QStringLiteral("Signed off by Acme - Comment: Paint again"));
    EXPECT_EQ(snagClientResponseLine(snag("a", R"("client_comment":"Paint again")")), QStringLiteral("Comment: Paint again"));
}

// Names are trimmed before they are compared, so both spellings of Bright Paints meet. The trades
// follow their earliest snag rather than the alphabet: SG-001 puts Subcontractor first, and SG-002
// comes before SG-003 although it was given last.
TEST(SnagListTrades, namesThatDifferByBlanksShareATradeAndABlankNameUsesTheOwnerType) {
    const QList<ProjectActionItem> snags{snag("SG-003", R"("owner_name":"Bright Paints ")"),
                                         snag("SG-001", R"("owner_name":" ","owner_type":"Subcontractor")"),
                                         snag("SG-002", R"("owner_name":" Bright Paints")")};
    const QList<SnagNamedGroup> trades = actionSnagsByTrade(snags);
    ASSERT_EQ(trades.size(), 2);
    EXPECT_EQ(trades[0].name, QStringLiteral("Subcontractor"));
    EXPECT_EQ(trades[1].name, QStringLiteral("Bright Paints"));
    EXPECT_EQ(ids(trades[1].snags), (QStringList{"SG-002", "SG-003"}));
}

TEST(SnagListPlanKey, listsEightAndCountsTheRest) {
    // Eight entries fit in the key, so nine leave one over; at exactly eight there is no line at
    // all, not one saying "0 more".
    EXPECT_EQ(snagPlanKeyOverflowLine(9), QStringLiteral("+ 1 more shown in the trade log below"));
    EXPECT_EQ(snagPlanKeyOverflowLine(8), std::nullopt);
    EXPECT_EQ(snagCountText(1), QStringLiteral("1 snag"));
    EXPECT_EQ(snagItemCountText(2), QStringLiteral("2 items"));
}

// The title and the details are joined by a line break and then split at the first break. A title
// of two lines therefore gives its second line to the plain part, ahead of the details. Blank
// details are replaced by a fixed sentence, so the plain part is not empty.
TEST(SnagListTradeLog, theActionCellShowsTheTitleBoldOverTheNextLine) {
    EXPECT_EQ(tradeLogCellLines(snagActionRequiredText(snag("a", R"("title":"Touch up\nskirting","details":"Sand first")")), true),
              (TradeLogCellLines{QStringLiteral("Touch up"), QStringLiteral("skirting\nSand first")}))
        << "the second title line comes first under the bold one; one line of it shows";
    EXPECT_EQ(tradeLogCellLines(snagActionRequiredText(snag("a", R"("title":"Gap","details":"  ")")), true),
              (TradeLogCellLines{QStringLiteral("Gap"), QStringLiteral("No snag instruction recorded.")}));
    // With the flag off no line is set apart, and the text keeps its own line break.
    EXPECT_EQ(tradeLogCellLines(QStringLiteral("Kitchen\nEast"), false), (TradeLogCellLines{std::nullopt, QStringLiteral("Kitchen\nEast")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
