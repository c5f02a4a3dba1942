// "Set dependency timing": the offset field's rules, and a user setting a lag, creating the link
// and cancelling it.
#include "features/programme/presentation/planner_dialogs/dependency_timing_dialog.h"

#include "dialog_answer.h"

#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

// Text goes through two steps: valueOf turns the typed string into an offset, and status words
// that offset. An empty string, a lone "+" and a lone "-" are all unfinished input and share one
// prompt, while "-0" counts as a real zero. The typed sign is an ASCII hyphen, but the prompt
// shows the typographic minus U+2212, so the two must not be swapped here.
TEST(DependencyLagRules, StatusFollowsTheTypedOffset) {
    const QList<std::pair<QString, QString>> cases{
        {"1", "A gap of 1 working day."},
        {"2", "A gap of 2 working days."},
        {"-1", "1 working day of overlap."},
        {"-5", "5 working days of overlap."},
        {"+12", "A gap of 12 working days."},
        {"-0", "No gap between the linked endpoints."},
        {"+", "Enter an offset from \u2212999 to +999."},
        {"-", "Enter an offset from \u2212999 to +999."},
        {"", "Enter an offset from \u2212999 to +999."},
    };
    for (const auto& [text, status] : cases) {
        // The typed text is streamed because every case shares this assertion; without it a
        // failure would not name its row.
        EXPECT_EQ(dependency_lag::status(dependency_lag::valueOf(text)), status) << text.toStdString();
    }
}

// accepts judges text while it is being typed, so a sign without digits has to pass or nobody
// could start a signed number. A fourth digit, a sign after a digit and a leading space are
// refused.
TEST(DependencyLagRules, FilterAndSteppingStayWithinThreeDigits) {
    EXPECT_TRUE(dependency_lag::accepts(QStringLiteral("-999")));
    EXPECT_TRUE(dependency_lag::accepts(QStringLiteral("+")));
    EXPECT_FALSE(dependency_lag::accepts(QStringLiteral("1000")));
    EXPECT_FALSE(dependency_lag::accepts(QStringLiteral("1-")));
    EXPECT_FALSE(dependency_lag::accepts(QStringLiteral(" 1")));
    // Stepping holds at the ends (999 plus 1 stays 999) and counts unfinished text as zero, so "+"
    // stepped up gives "1". The result carries no plus sign: "+4" becomes "5".
    const QList<std::tuple<QString, int, QString>> steps{
        {"999", 1, "999"}, {"-999", -1, "-999"}, {"+", 1, "1"}, {"-", -1, "-1"}, {"", 1, "1"}, {"+4", 1, "5"}, {"-1", 1, "0"}};
    for (const auto& [text, step, result] : steps) {
        EXPECT_EQ(dependency_lag::stepped(text, step), result) << text.toStdString() << " " << step;
    }
    EXPECT_EQ(dependency_lag::typeLine(DependencyType::finishStart), QStringLiteral("FS \u00B7 Finish \u2192 Start"));
}

namespace {
namespace CORVANE_UNIT_ID {

// Opens the dialog through askDependencyTiming and keeps what the tests inspect. A constructor
// cannot use ASSERT, so dialog may be left null and a test has to check it before calling child,
// status or previewShown.
struct TimingWindow {
    TimingWindow() {
        window.resize(900, 760);
        window.show();
        DependencyTimingRequest request;
        request.predecessorName = QStringLiteral("Excavate footings");
        request.successorName = QStringLiteral("Pour foundations");
        request.type = DependencyType::startStart;
        // Stands in for the programme's date calculation by shifting 2 and 6 March by plain
        // calendar days, so a lag of 1 gives 3 and 7 March although the 7th is a Saturday. The
        // lambda captures this, so the fixture must stay in place while the dialog can still call
        // it.
        request.preview = [this](int lag) {
            previewed.append(lag);
            return std::pair(QDate(2026, 3, 2).addDays(lag), QDate(2026, 3, 6).addDays(lag));
        };
        answer = startAsking<int>(askDependencyTiming(&window, std::move(request)));
        dialog = shownDialog<QDialog>(&window, QStringLiteral("dependencyTimingDialog"));
    }
    template <typename Widget>
    Widget* child(const char* name) const {
        return dialog->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString status() const { return child<QLabel>("dependencyTimingStatus")->text(); }
    // isVisible also depends on the parents, so this is true only while the dialog itself is on
    // screen.
    bool previewShown() const { return child<QWidget>("dependencyTimingPreview")->isVisible(); }

    QWidget window;
    QList<int> previewed;
    std::shared_ptr<DialogAnswer<int>> answer;
    QDialog* dialog = nullptr;
};

TEST(DependencyTimingDialog, OpensAtNoGapAndFollowsTypingAndButtons) {
    TimingWindow shown;
    ASSERT_TRUE(shown.dialog);
    auto* input = shown.child<QLineEdit>("dependency-lag-input");
    auto* create = shown.child<QPushButton>("dependencyTimingCreate");
    EXPECT_EQ(shown.status(), QStringLiteral("No gap between the linked endpoints."));
    EXPECT_TRUE(shown.previewShown());
    EXPECT_EQ(shown.child<QLabel>("dependencyTimingPreviewDates")->text(), QStringLiteral("02/03/26  \u2192  06/03/26"));
    EXPECT_EQ(shown.child<QLabel>("dependencyTimingType")->text(), QStringLiteral("SS \u00B7 Start \u2192 Start"));

    // The field opens with a number in it; clearing it first leaves the "-" on its own, the
    // unfinished state that hides the preview and disables creating.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, QStringLiteral("-"));
    EXPECT_EQ(shown.status(), QStringLiteral("Enter an offset from \u2212999 to +999."));
    EXPECT_FALSE(shown.previewShown());
    EXPECT_FALSE(create->isEnabled());
    // Keys arrive one by one after the "-", so 1, 2 and 3 are taken and the 4, which would make
    // four digits, is dropped.
    QTest::keyClicks(input, QStringLiteral("1234"));
    EXPECT_EQ(input->text(), QStringLiteral("-123"));
    QTest::mouseClick(shown.child<QPushButton>("dependency-lag-plus"), Qt::LeftButton);
    EXPECT_EQ(input->text(), QStringLiteral("-122"));
    // The quick button sets a fixed offset instead of adding to the field: -122 becomes 1, not
    // -121.
    QTest::mouseClick(shown.child<QPushButton>("dependencyLagQuick2"), Qt::LeftButton);
    EXPECT_EQ(input->text(), QStringLiteral("1"));
    EXPECT_EQ(shown.status(), QStringLiteral("A gap of 1 working day."));
    EXPECT_EQ(shown.child<QLabel>("dependencyTimingPreviewDates")->text(), QStringLiteral("03/03/26  \u2192  07/03/26"));
    EXPECT_TRUE(create->isEnabled());
    corvane::testing::saveScreenshotOver(&shown.window, shown.dialog, QStringLiteral("programme_dependency_timing_dialog"));
    QTest::mouseClick(create, Qt::LeftButton);
    // The answer is stored before done is set, so value may be read once done is true.
    ASSERT_TRUE(corvane::testing::waitFor([&] { return shown.answer->done; }));
    EXPECT_EQ(shown.answer->value, 1);
}

TEST(DependencyTimingDialog, CancelLinkGivesNone) {
    TimingWindow shown;
    ASSERT_TRUE(shown.dialog);
    QTest::mouseClick(shown.child<QPushButton>("dependencyTimingCancel"), Qt::LeftButton);
    ASSERT_TRUE(corvane::testing::waitFor([&] { return shown.answer->done; }));
    // This tests whether an answer exists, not its number: a confirmed lag of 0 would still fill
    // the optional.
    EXPECT_FALSE(shown.answer->value);
}

// The two widths sit on either side of the limit: 650 hides the logo and 651 shows it.
TEST(ProgrammeDialogFrame, ShowsTheLogoOnlyOnWindowsWiderThan650) {
    for (const auto& [width, logo] : QList<std::pair<int, bool>>{{650, false}, {651, true}}) {
        QWidget window;
        window.resize(width, 700);
        window.show();
        DependencyTimingDialog dialog(DependencyTimingRequest{}, &window);
        dialog.show();
        EXPECT_EQ(dialog.logo()->isVisible(), logo) << width;
        // For both widths the cap is 580, since 650 - 40 = 610 and 651 - 40 = 611 are larger.
        EXPECT_LE(dialog.width(), std::min(580, width - 40)) << width;
        EXPECT_LE(dialog.height(), 630) << width;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
