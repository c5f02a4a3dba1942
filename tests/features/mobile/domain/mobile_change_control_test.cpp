// What the Change Control screen lists: the statement choices, the rows of the chosen statement,
// the figures (which follow the statement, not the search), the search and the three groups, and
// the status colours.
#include "features/mobile/domain/mobile_change_control.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// The defaults leave a row with no statement, comment or requester, so each test spells out only
// the columns it depends on.
MobileVariationStatus rowOf(const char* title, const char* reference, const char* status,
                            const char* statementId = "", const char* statementName = "",
                            const char* comment = "", const char* requester = "") {
    MobileVariationStatus row;
    row.title = QString::fromUtf8(title);
    row.reference = QString::fromUtf8(reference);
    row.status = QString::fromUtf8(status);
    row.financialStatementId = QString::fromUtf8(statementId);
    row.financialStatementName = QString::fromUtf8(statementName);
    row.clientComment = QString::fromUtf8(comment);
    row.requestedBy = QString::fromUtf8(requester);
    return row;
}

// Reducing rows to titles lets one comparison check both which rows are present and their order.
QStringList titles(const QList<MobileVariationStatus>& rows) {
    QStringList out;
    for (const MobileVariationStatus& row : rows) {
        out << row.title;
    }
    return out;
}

TEST(MobileChangeControlView, nothingRecordedGivesZerosAndNoChoices) {
    const MobileVariationListView view = mobileVariationListView({}, std::nullopt, QString());
    EXPECT_FALSE(view.hasAnyRows);
    EXPECT_EQ(view.total + view.approvedCount + view.pendingCount + view.notRequiredCount, 0);
    EXPECT_TRUE(view.statementChoices.isEmpty());
}

TEST(MobileChangeControlView, statementsFilterTheRowsAndTheFiguresButTheSearchDoesNot) {
    // The id "main" appears under two names to show which one is kept. Drain has an empty
    // statement id and Fence a blank one, so neither may produce a choice.
    const QList<MobileVariationStatus> merged{
        rowOf("Door", "VAR-2", "Approved", "main", "Main works", "Priced by QS", "Ann"),
        rowOf("Gate", "VAR-10", "Rejected", "main", "Main account"),
        rowOf("Kerb", "VO-1", "Breakdown requested", "loi", "LOI works"),
        rowOf("Drain", "VO-2", "Not required"),
        rowOf("Fence", "VO-3", "Pending", " "),
    };
    const MobileVariationListView all = mobileVariationListView(merged, std::nullopt, QString());
    ASSERT_EQ(all.statementChoices.size(), 2);
    // The later name, "Main account", wins, but "main" keeps the place where it first appeared,
    // ahead of "loi", so the choices are not sorted by id.
    EXPECT_EQ(all.statementChoices[0], (QPair<QString, QString>{"main", "Main account"}));
    EXPECT_EQ(all.statementChoices[1], (QPair<QString, QString>{"loi", "LOI works"}));
    EXPECT_EQ(all.total, 5);
    EXPECT_EQ(all.approvedCount, 1);
    EXPECT_EQ(all.notRequiredCount, 1);
    // Gate, Kerb and Fence. With one approved and one not required, the three groups add up to the
    // total of 5.
    EXPECT_EQ(all.pendingCount, 3);
    EXPECT_EQ(titles(all.approved), QStringList{"Door"});
    // Rejected is under review; references sort by code units.
    EXPECT_EQ(titles(all.pending), (QStringList{"Gate", "Kerb", "Fence"}));
    EXPECT_EQ(titles(all.notRequired), QStringList{"Drain"});

    const MobileVariationListView main = mobileVariationListView(merged, QStringLiteral("main"), QString());
    // By code units VAR-10 would come before VAR-2, so Door standing first shows that
    // statementRows keeps the incoming order and only the groups are sorted.
    EXPECT_EQ(titles(main.statementRows), (QStringList{"Door", "Gate"}));
    EXPECT_EQ(main.total, 2);

    // The query is trimmed and ignores case. It finds text in the status ("BREAKDOWN"), the
    // reference ("var-1" fits VAR-10 but not VAR-2) and the requester ("ann"). Statement names and
    // client comments are not searched, so "main works" and "priced" find nothing.
    const struct {
        const char* query;
        QStringList found;
    } searches[] = {
        {"  BREAKDOWN ", {"Kerb"}}, {"var-1", {"Gate"}}, {"ann", {"Door"}},
        {"main works", {}},         {"priced", {}},      {"zzz", {}},
    };
    for (const auto& one : searches) {
        const MobileVariationListView searched =
            mobileVariationListView(merged, std::nullopt, QString::fromUtf8(one.query));
        EXPECT_EQ(titles(searched.searched), one.found) << one.query;
        EXPECT_EQ(searched.total, 5) << one.query;
    }
}

TEST(MobileChangeControlView, onlyNotRequiredRowsLeaveTheOtherGroupsEmpty) {
    const MobileVariationListView view = mobileVariationListView(
        {rowOf("A", "1", "Not required"), rowOf("B", "2", "Not required")}, std::nullopt, QString());
    EXPECT_TRUE(view.approved.isEmpty());
    EXPECT_TRUE(view.pending.isEmpty());
    EXPECT_EQ(view.notRequired.size(), 2);
    EXPECT_EQ(view.pendingCount, 0);
    // One statement only: no choice to make.
    const MobileVariationListView one = mobileVariationListView(
        {rowOf("A", "1", "Pending", "main", "Main"), rowOf("B", "2", "Pending")}, std::nullopt, QString());
    // Row B has no statement and adds no choice.
    EXPECT_EQ(one.statementChoices.size(), 1);
}

// Colour and group are separate decisions: Rejected shares its colour with "Not required" here,
// although the list places it in the pending group. Rejected also has a different value from the
// one used for client submissions, so the two colour tables are not interchangeable.
TEST(MobileChangeControlView, statusColoursTakeTheFirstMatchingTest) {
    const struct {
        const char* status;
        quint32 colour;
    } cases[] = {
        {"Approved", 0xFF22C55E},
        {"Not approved", 0xFF22C55E},
        {"Not required", 0xFFFF4B55},
        {"Rejected", 0xFFFF4B55},
        {"Breakdown requested", 0xFFFACC15},
        {"Awaiting information", 0xFFFACC15},
        {"Pending", 0xFFFACC15},
        {"Open", 0xFF20C7F4},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(variationStatusColor(QString::fromUtf8(one.status)), one.colour) << one.status;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
