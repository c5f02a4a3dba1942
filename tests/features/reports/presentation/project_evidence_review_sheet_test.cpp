// The evidence report's review sheet as a user meets it, offscreen, on the evidence fixture.
#include "features/reports/presentation/project_evidence_review_sheet.h"

#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/evidence_pack/evidence_pack_fixture.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// Runs the evidence review sheet in real Qt windows over fixture records and checks its section
// rows, preview pills, create button, ways of closing, dragging and text contrast. In the fixture,
// open() builds the sheet, starts a detached coroutine that shows it, and waits until it is
// exposed. The test then acts on widgets found by object name and polls for the result that the
// coroutine writes into a shared member. One test may open several sheets in turn, but each must
// be answered and the stored result cleared before the next.
ProjectEvidenceReviewInputs reviewInputs() {
    const auto pack = corvane::testing::evidencePackFixtureInputs();
    // The list is filled by position, so its order has to follow the order in which
    // ProjectEvidenceReviewInputs takes its parts.
    return {pack.project,    pack.programmeTasks, pack.programmeMovements, pack.progressUpdates, pack.siteVisits,  pack.delayLogs,
            pack.variationLogs, pack.weatherDays, pack.siteRecords,        pack.issuedDocuments, pack.thresholds};
}

// The coroutine writes through out after it has been suspended, so the target must live until the
// sheet is answered. Assigning the inner optional engages the outer one even when the inner is
// empty, and that is how a closed sheet differs from one still open.
QCoro::Task<void> awaitReview(ProjectEvidenceReviewSheet* sheet, std::optional<std::optional<AdjudicationReportOptions>>* out) {
    QCoro::Task<std::optional<AdjudicationReportOptions>> showing = showProjectEvidenceReviewSheet(sheet);
    *out = co_await std::move(showing);
}

class ProjectEvidenceReviewSheetTest : public ::testing::Test {
protected:
    // The size matters to later numbers: the drag test divides by the height of 800, and the press
    // outside the panel is aimed at a point in a window 1280 wide.
    ProjectEvidenceReviewSheetTest() {
        CorvaneTheme::apply(&window, CorvaneTheme::light());
        window.resize(1280, 800);
        window.show();
    }
    ~ProjectEvidenceReviewSheetTest() override {
        // The pointer is null once the sheet has been deleted. Rejecting one that a test left open
        // lets its coroutine finish while the answer member still exists.
        if (sheet) {
            sheet->reject();
        }
        // Deferred deletes normally wait for an event loop. Delivering them here destroys closed
        // sheets while the window is still alive, because members go only after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A failed ASSERT leaves only this helper, not the calling test. The call overwrites the sheet
    // pointer, so an earlier sheet has to be finished with first.
    void open(ProjectEvidenceReviewInputs inputs = reviewInputs()) {
        sheet = new ProjectEvidenceReviewSheet(&window, std::move(inputs));
        fireAndForget(awaitReview(sheet, &answer));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    }
    // All rows share one object name, so the key property tells them apart. Gives null for a key
    // without a row.
    QWidget* row(const QString& key) const {
        for (QWidget* found : sheet->findChildren<QWidget*>(QStringLiteral("evidenceSectionRow"))) {
            if (found->property("sectionKey").toString() == key) {
                return found;
            }
        }
        return nullptr;
    }
    QString count(const QString& key) const {
        QWidget* shown = row(key);
        return shown ? corvane::testing::shownText(shown->findChild<QLabel*>(QStringLiteral("evidenceSectionCount"))) : QStringLiteral("<none>");
    }
    // Dereferences the row without a check, so the key must be one the sheet shows.
    QAbstractButton* toggle(const QString& key) const { return row(key)->findChild<QAbstractButton*>(QStringLiteral("evidenceSectionSwitch")); }
    QPushButton* create() const { return sheet->findChild<QPushButton*>(QStringLiteral("evidenceReviewCreate")); }
    QStringList pills() const {
        QStringList out;
        for (QLabel* pill : sheet->findChildren<QLabel*>(QStringLiteral("evidencePreviewPill"))) {
            out.append(pill->text());
        }
        return out;
    }
    // Runs the event loop for up to five seconds and turns true for either kind of answer. Callers
    // look at the inner optional themselves.
    bool answered() { return QTest::qWaitFor([&] { return answer.has_value(); }, 5000); }

    // Declared first, so it is constructed before the window and destroyed after it.
    const corvane::testing::ZoneScope london{"Europe/London"};
    QWidget window;
    QPointer<ProjectEvidenceReviewSheet> sheet;
    // Outer empty: the sheet has not answered. Outer set, inner empty: it closed with nothing
    // chosen. Both set: the options the user created.
    std::optional<std::optional<AdjudicationReportOptions>> answer;
};

TEST_F(ProjectEvidenceReviewSheetTest, everySectionShowsItsLiveCountAndAllStartOn) {
    open();
    const QList<QPair<const char*, const char*>> expected{
        {"projectParticulars", "1"}, {"delayAttribution", "4"}, {"programmeRecord", "3"}, {"programmeMovements", "2"},
        {"rfiSchedule", "1"},        {"actionTracker", "1"},    {"variations", "2"},      {"eotAndEwn", "2"},
        {"progressOverview", "2"},   {"weatherRecord", "9"},    {"siteEvidence", "7"},    {"projectRecords", "3"},
        {"issuedPdfs", "3"}};
    for (const auto& [key, shown] : expected) {
        EXPECT_EQ(count(QString::fromLatin1(key)), QString::fromLatin1(shown)) << key;
        EXPECT_TRUE(toggle(QString::fromLatin1(key))->isChecked()) << key;
    }
    // The rows stand in the pack's key order.
    QStringList order;
    for (QWidget* found : sheet->findChildren<QWidget*>(QStringLiteral("evidenceSectionRow"))) {
        order.append(found->property("sectionKey").toString());
    }
    EXPECT_EQ(order, evidenceReportSectionKeys());
    // The two days outside the project's span count nowhere; the shut-down day's rain counts here.
    EXPECT_EQ(pills().mid(0, 4), (QStringList{"Delay parties: 4", "RFIs: 1", "Variations: 2", "Weather threshold days: 5 days highlighted"}));
    EXPECT_TRUE(pills().contains(QStringLiteral("Client: 19d")));
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("evidenceDelayHeading")));
    EXPECT_EQ(sheet->heightShare(), 0.9);
    corvane::testing::saveScreenshotOver(&window, sheet, QStringLiteral("project_evidence_review_sheet_1280x800"));
    window.resize(800, 1000);
    // Gives the event loop time to lay the sheet out at the new size before the second picture.
    QTest::qWait(50);
    corvane::testing::saveScreenshotOver(&window, sheet, QStringLiteral("project_evidence_review_sheet_800x1000"));
}

TEST_F(ProjectEvidenceReviewSheetTest, switchingEverySectionOffDisablesTheBundleAndOneBackOnEnablesIt) {
    open();
    // Each switch starts on, so one click apiece turns the whole set off.
    for (const QString& key : evidenceReportSectionKeys()) {
        QTest::mouseClick(toggle(key), Qt::LeftButton);
    }
    EXPECT_TRUE(sheet->includedSections().isEmpty());
    EXPECT_FALSE(create()->isEnabled());
    corvane::testing::saveScreenshotOver(&window, sheet, QStringLiteral("project_evidence_review_sheet_all_off"));
    QTest::mouseClick(toggle(QStringLiteral("weatherRecord")), Qt::LeftButton);
    QTest::mouseClick(toggle(QStringLiteral("rfiSchedule")), Qt::LeftButton);
    EXPECT_TRUE(create()->isEnabled());
    QTest::mouseClick(create(), Qt::LeftButton);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(answer->has_value());
    // Compared as a set, so the order of the two clicks does not matter.
    EXPECT_EQ((*answer)->keys(), (QSet<QString>{"weatherRecord", "rfiSchedule"}));
}

TEST_F(ProjectEvidenceReviewSheetTest, closeCancelEscapeAndAPressOutsideGiveNothing) {
    // The last way presses at y = 20. The sheet opens at 0.9 of 800, which is 720 pixels, so about
    // 80 pixels stay free above the panel and the press lands there.
    const std::function<void(ProjectEvidenceReviewSheet*)> ways[] = {
        [](auto* s) { QTest::mouseClick(s->template findChild<QPushButton*>(QStringLiteral("evidenceReviewClose")), Qt::LeftButton); },
        [](auto* s) { QTest::mouseClick(s->template findChild<QPushButton*>(QStringLiteral("evidenceReviewCancel")), Qt::LeftButton); },
        [](auto* s) { QTest::keyClick(s, Qt::Key_Escape); },
        [](auto* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(640, 20)); },
    };
    for (const auto& way : ways) {
        // Without this, answered() would return at once on the answer left by the previous way.
        answer.reset();
        open();
        way(sheet);
        ASSERT_TRUE(answered());
        EXPECT_FALSE(answer->has_value());
    }
}

TEST_F(ProjectEvidenceReviewSheetTest, thePreviewFollowsTheDelayDaysAndThresholdDays) {
    auto none = reviewInputs();
    // Logs, movements and claimed days are all emptied, and with none of them left the preview
    // counts no party and drops its delay heading.
    none.delayLogs.clear();
    none.programmeMovements.clear();
    for (auto& record : none.siteRecords) {
        record.delayDaysClaimed = 0;
    }
    // mid(9, 1) keeps just the tenth entry, which also brings out the singular wording "1 day".
    none.weatherDays = none.weatherDays.mid(9, 1); // 11 March: cold only
    open(none);
    EXPECT_EQ(pills(), (QStringList{"Delay parties: 0", "RFIs: 1", "Variations: 2", "Weather threshold days: 1 day highlighted"}));
    EXPECT_FALSE(sheet->findChild<QLabel*>(QStringLiteral("evidenceDelayHeading")));
    // The first sheet has to answer before the second opens, since both coroutines write to the
    // same member and a late write would pass for the second answer.
    sheet->reject();
    ASSERT_TRUE(answered());

    auto many = reviewInputs();
    many.weatherDays.clear();
    many.delayLogs.clear();
    for (int i = 1; i <= 10; ++i) {
        delay_logs::DelayLog log;
        log.responsibleParty = QStringLiteral("Party %1").arg(i);
        log.impact = QStringLiteral("%1 days").arg(i);
        many.delayLogs.append(log);
    }
    // A lower-case "rfi" is no RFI: it counts among the other records.
    auto lower = many.siteRecords.first();
    lower.category = QStringLiteral("rfi");
    lower.reference = QStringLiteral("Q-1");
    many.siteRecords.append(lower);
    answer.reset();
    open(many);
    auto* parties = sheet->findChild<QWidget*>(QStringLiteral("evidenceDelayParties"));
    ASSERT_TRUE(parties);
    // Eleven parties have days here, the ten from the loop and Client, yet eight pills are shown.
    EXPECT_EQ(parties->findChildren<QLabel*>(QStringLiteral("evidencePreviewPill")).size(), 8);
    EXPECT_TRUE(pills().contains(QStringLiteral("Weather threshold days: 0 days highlighted")));
    // The new logs name only Party 1 to Party 10, so Client's four days come from the other
    // records left in the inputs.
    EXPECT_TRUE(pills().contains(QStringLiteral("Client: 4d")));
    EXPECT_EQ(count(QStringLiteral("rfiSchedule")), QStringLiteral("1"));
    // The fixture gives 3, and the added lower-case record makes 4 while the RFI count stays at 1.
    EXPECT_EQ(count(QStringLiteral("projectRecords")), QStringLiteral("4"));
}

TEST_F(ProjectEvidenceReviewSheetTest, dragsBetweenItsLimits) {
    open();
    QWidget* handle = sheet->findChild<QWidget*>(QStringLiteral("corvaneModalSheetHandle"));
    ASSERT_TRUE(handle);
    const auto drag = [handle](int pixels) {
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        // Built by hand so that it reports the left button as held during the move, with no button
        // newly pressed, which is the state in the middle of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(0, pixels)), handle->mapToGlobal(QPointF(middle + QPoint(0, pixels))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, pixels));
    };
    // 400 of 800 pixels would add 0.5 to the opening 0.9, so the result shows the upper limit at
    // work.
    drag(-400);
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 0.96);
    drag(300); // 0.96 - 300/800 = 0.585
    EXPECT_NEAR(sheet->heightShare(), 0.585, 0.01);
    EXPECT_FALSE(answer.has_value());
    // 100/800 takes 0.125 from 0.585 and leaves about 0.46.
    drag(100); // let go below 0.55: closes without an answer
    ASSERT_TRUE(answered());
    EXPECT_FALSE(answer->has_value());
}

// The sheet hangs on the window while the page that opens it carries the theme, as in the
// application: every text reads on the sheet's own ground, in either theme, at every size.
TEST(ProjectEvidenceReviewSheetContrast, everyTextReadsOnItsPanelInTheThemeOfThePageThatOpensIt) {
    const corvane::testing::ZoneScope london{"Europe/London"};
    for (const bool dark : {true, false}) {
        for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(960, 640)}) {
            SCOPED_TRACE((dark ? "dark " : "light ") + std::to_string(size.width()));
            QWidget window;
            auto* page = new QWidget(&window);
            (new QVBoxLayout(&window))->addWidget(page);
            CorvaneTheme::apply(page, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
            window.resize(size);
            window.show();
            QPointer<ProjectEvidenceReviewSheet> sheet = new ProjectEvidenceReviewSheet(page, reviewInputs());
            // Lives for one round only, so the wait for the answer below must succeed before the
            // round ends, or the coroutine would write to a dead variable.
            std::optional<std::optional<AdjudicationReportOptions>> answer;
            fireAndForget(awaitReview(sheet, &answer));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            const QString name = QStringLiteral("evidence-review-sheet-%1-%2").arg(dark ? u"dark" : u"light").arg(size.width());
            EXPECT_EQ(corvane::testing::unreadableTexts(sheet, name), "");
            sheet->reject();
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
            // Removes the closed sheet while this round's window still exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
