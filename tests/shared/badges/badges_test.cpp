// The shared badges and the pre-construction workflow row, as a user sees and taps them.
#include "shared/badges/header_count_badge.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/badges/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/screenshot.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

using Text = std::optional<QString>;

// Null becomes an absent value, not an empty string, so the table can leave inputs out. UTF-8 is
// needed for "Café".
Text text(const char* value) {
    return value ? Text(QString::fromUtf8(value)) : std::nullopt;
}

// The table fixes which keyword wins and where it may match. "Dental practice" in the detail beats
// "Hotel" in the project name, and "Hotel kitchen refit" is a hotel, not a restaurant. "Rovers FC"
// is a sports venue while "Afcon depot" is not, and "Hospitality" does not count as a hospital.
// "Wine bar refit" is a restaurant, but "Crowbar" falls through to the default.
TEST(ProjectSectorClassification, keywordsDecideInRuleOrderWithWholeWordsOnlyForHospitalAndFc) {
    const struct {
        const char* detail;
        const char* extra;
        const char* project;
        const char* client;
        const char* label;
        const char* icon;
    } cases[] = {
        {nullptr, nullptr, "Grand Hospitality Suite", nullptr, "Restaurant and hospitality", "restaurant"},
        {nullptr, nullptr, "St Mary's Hospital wing", nullptr, "Healthcare", "hospital"},
        {nullptr, nullptr, "Transport interchange", nullptr, "Sports venue", "stadium"},
        {nullptr, nullptr, "Office space fit-out", nullptr, "Leisure", "attractions"},
        {nullptr, nullptr, "Stand refurbishment", "Rovers FC", "Sports venue", "stadium"},
        {nullptr, nullptr, "Afcon depot", nullptr, "Construction project", "construction"},
        {"Dental practice", nullptr, "Hotel annex", nullptr, "Healthcare", "hospital"},
        {nullptr, nullptr, "Hotel kitchen refit", nullptr, "Hotel", "hotel"},
        {nullptr, nullptr, "Corner Café", nullptr, "Restaurant and hospitality", "restaurant"},
        {nullptr, nullptr, "Wine bar refit", nullptr, "Restaurant and hospitality", "restaurant"},
        {nullptr, nullptr, "Crowbar", nullptr, "Construction project", "construction"},
        {nullptr, nullptr, "Riverside Homes phase 2", nullptr, "Residential", "home_work"},
        {"Distribution Centre", nullptr, "Unit 4", nullptr, "Industrial and logistics", "warehouse"},
        {nullptr, "Listed building", "Town hall", nullptr, "Public and heritage", "account_balance"},
        {nullptr, nullptr, "New Head Office", nullptr, "Office and workplace", "business"},
        {nullptr, nullptr, "Primary SCHOOL extension", nullptr, "Education", "school"},
        {nullptr, nullptr, nullptr, nullptr, "Construction project", "construction"},
    };
    // The last row has no inputs at all and must give the default sector. Its null project name is
    // printed as "(null)" by gtest if an expectation fails.
    for (const auto& entry : cases) {
        const auto sector = projectSectorClassification(text(entry.detail), text(entry.extra),
                                                        text(entry.project), text(entry.client));
        EXPECT_EQ(sector.label, QString::fromUtf8(entry.label)) << entry.project;
        EXPECT_EQ(sector.icon, QString::fromUtf8(entry.icon)) << entry.project;
    }
}

// "Healthcare" gains the word "project" in its accessible name, while the default label already
// ends in it and must not read "Construction project project".
TEST(ProjectSectorBadge, namesItsSectorInTheTooltipAndOnceAsAProjectForAssistiveTechnology) {
    ProjectSectorBadge healthcare(QColor(0x6C, 0x63, 0xFF), {.projectName = QStringLiteral("City Clinic")},
                                  34, 8);
    EXPECT_EQ(healthcare.toolTip(), QStringLiteral("Healthcare"));
    EXPECT_EQ(healthcare.accessibleName(), QStringLiteral("Healthcare project"));
    EXPECT_EQ(healthcare.size(), QSize(34, 34));
    ProjectSectorBadge plain(QColor(0x6C, 0x63, 0xFF), {});
    EXPECT_EQ(plain.toolTip(), QStringLiteral("Construction project"));
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("Construction project"));
}

TEST(StatusBadge, readsDarkTextOnLightColoursAndTapsOnlyWithATapAction) {
    EXPECT_TRUE(isLightBadgeColour(Qt::white));
    EXPECT_TRUE(isLightBadgeColour(QColor(0xFA, 0xCC, 0x15)));
    EXPECT_FALSE(isLightBadgeColour(QColor(0x77, 0x77, 0x77)));
    EXPECT_FALSE(isLightBadgeColour(QColor(0x1E, 0x3A, 0x8A)));
    // Relative luminance 0.337 sits on the line (L + 0.05)² = 0.15.
    EXPECT_TRUE(isLightBadgeColour(QColor(0x9E, 0x9E, 0x9E)));
    // The two greys enclose the limit. 0x9E has a luminance of about 0.342, and (0.342 + 0.05)² is
    // about 0.154, above 0.15. 0x9C has about 0.332, which gives about 0.146, below it.
    EXPECT_FALSE(isLightBadgeColour(QColor(0x9C, 0x9C, 0x9C)));

    // Declared before the window, so the counter outlives the badge whose action holds a reference
    // to it.
    int taps = 0;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* onHold = new StatusBadge(
        QStringLiteral("On hold"), QColor(0xFA, 0xCC, 0x15), [&taps] { ++taps; }, &window);
    auto* active = new StatusBadge(QStringLiteral("Active"), QColor(0x1E, 0x3A, 0x8A), {}, &window);
    layout->addWidget(onHold);
    layout->addWidget(active);
    // The window must be shown before the chevron is checked, as isVisible() is false for a child
    // of a hidden window.
    window.show();
    EXPECT_EQ(onHold->text(), QStringLiteral("On hold"));
    EXPECT_EQ(onHold->textColour(), QColor(0x11, 0x18, 0x27));
    EXPECT_EQ(active->textColour(), QColor(Qt::white));
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(onHold->chevron(), nullptr);
    EXPECT_TRUE(onHold->chevron()->isVisible());
    EXPECT_EQ(active->chevron(), nullptr);
    QTest::mouseClick(onHold, Qt::LeftButton);
    // This badge has an empty action: the click must pass without calling it, and the count stays
    // at the one tap from the first badge.
    QTest::mouseClick(active, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(HeaderCountBadge, showsTheCountUpTo99OverTheButtonCornerWithoutClipping) {
    QWidget window;
    window.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Approvals"));
    button->setFixedSize(120, 44);
    auto* badge = new HeaderCountBadge(0, button, &window);
    badge->move(100, 60);
    window.show();
    // A count of 0 keeps the bubble hidden even though the window is shown.
    EXPECT_FALSE(badge->bubble()->isVisible());

    // The counts pass the limit and come back: 99 is shown as it is, 100 and 1250 as "99+", and
    // the final 1 shows that the text is set anew each time.
    const struct {
        int count;
        const char* shown;
    } cases[] = {{99, "99"}, {100, "99+"}, {1250, "99+"}, {1, "1"}};
    for (const auto& entry : cases) {
        badge->setCount(entry.count);
        ASSERT_TRUE(badge->bubble()->isVisible()) << entry.count;
        EXPECT_EQ(badge->bubble()->text(), QString::fromLatin1(entry.shown));
        // Drawn on the window, not inside the badge, so its overhang is not cut off.
        EXPECT_EQ(badge->bubble()->parentWidget(), &window);
        // Badge and bubble are both placed in the window's coordinates, so their edges can be
        // compared directly. The badge was moved to y = 60, so the bubble's top is expected at 53.
        // QRect::right() is one less than left plus width for both, so the offset of 5 is
        // unaffected.
        const QRect bubble = badge->bubble()->geometry();
        EXPECT_EQ(bubble.top(), badge->geometry().top() - 7);
        EXPECT_EQ(bubble.right(), badge->geometry().right() + 5);
        EXPECT_GE(bubble.width(), 25);
        EXPECT_GE(bubble.height(), 25);
    }
    // Going back to 0 must hide a bubble that was already shown, which the check before the loop
    // does not cover.
    badge->setCount(0);
    EXPECT_FALSE(badge->bubble()->isVisible());
}

TEST(PreconstructionWorkflowRow, switchesLayoutAt760AndNamesTheStatusPerLayout) {
    using Step = PreconstructionWorkflowRow::Step;
    // The layouts treat isNotRequired differently: the wide text says "Not required" even for a
    // complete step, while the narrow text ignores the flag and goes by isComplete. A statusLabel
    // replaces the text in both.
    const struct {
        Step step;
        const char* wide;
        const char* narrow;
    } cases[] = {
        {{.stepNumber = 7, .isNotRequired = true}, "Not required", "To complete"},
        {{.stepNumber = 7, .isComplete = true, .isNotRequired = true}, "Not required", "Ready"},
        {{.stepNumber = 7, .isComplete = true}, "Ready", "Ready"},
        {{.stepNumber = 7}, "To complete", "To complete"},
        {{.stepNumber = 7, .isNotRequired = true, .statusLabel = QStringLiteral("Approved")},
         "Approved",
         "Approved"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(PreconstructionWorkflowRow::wideStatusText(entry.step), QString::fromLatin1(entry.wide));
        EXPECT_EQ(PreconstructionWorkflowRow::narrowStatusText(entry.step),
                  QString::fromLatin1(entry.narrow));
    }

    int taps = 0;
    QWidget window;
    // Made without a parent: the row places this one widget in whichever layout is active, which
    // the parent checks below follow.
    auto* status = new QPushButton(QStringLiteral("Set status"));
    auto* row = new PreconstructionWorkflowRow(
        {.stepNumber = 7,
         .title = QStringLiteral("Tender programme"),
         .description = QStringLiteral("Build the tender programme from the enquiry"),
         .icon = QStringLiteral("≡"),
         .isNotRequired = true},
        status, [&taps] { ++taps; }, &window);
    window.show();
    // 760 is the narrowest wide row and 759, used further down, the widest narrow one. The window
    // is shown first because a hidden widget gets its resize event only when it is shown.
    row->resize(760, 64);
    EXPECT_TRUE(row->isWide());
    // Single digits are padded to two, so 7 reads "07"; the last check shows that 12 stays "12".
    EXPECT_EQ(row->numberText(), QStringLiteral("07"));
    EXPECT_EQ(row->statusText(), QStringLiteral("Not required"));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("workflowStatusPill"))->text(),
              QStringLiteral("Not required"));
    EXPECT_EQ(status->parentWidget(), row->findChild<QWidget*>(QStringLiteral("workflowRowWide")));
    EXPECT_EQ(row->findChild<QWidget*>(QStringLiteral("workflowRowWide"))->height(), 64);
    corvane::testing::saveScreenshot(row, QStringLiteral("workflow-row-wide"));

    // The same step now folds its number into the title and its status into the subtitle. It is
    // not required and not complete, so the status changes from "Not required" to "To complete"
    // with the layout.
    row->resize(759, 80);
    EXPECT_FALSE(row->isWide());
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("workflowStepTitle"))->text(),
              QStringLiteral("07  Tender programme"));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("workflowStepSubtitle"))->text(),
              QStringLiteral("Build the tender programme from the enquiry · To complete"));
    EXPECT_EQ(status->parentWidget(), row->findChild<QWidget*>(QStringLiteral("workflowRowNarrow")));
    // Changing a widget's parent hides it in Qt, so this checks that the button was shown again
    // after its move.
    EXPECT_TRUE(status->isVisible());
    // The point is in the row's own coordinates, near its top left corner, so the tap is aimed at
    // the row and not at the status button's centre.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);

    // A row must also work with no status widget and an empty tap action.
    PreconstructionWorkflowRow twelve({.stepNumber = 12, .title = QStringLiteral("Handover")}, nullptr, {});
    EXPECT_EQ(twelve.numberText(), QStringLiteral("12"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
