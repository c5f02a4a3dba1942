/*
 * Shows a PdfIssueLog widget under a fake clock in the London zone and checks what its labels,
 * chips and row buttons say. Registers reach the widget as coroutine tasks: showRegister() hands
 * one to showLoad() and waits until the count label leaves "Loading", and after that the tests
 * look children up by object name and keep the visible ones. Filter choices stay with the widget
 * between loads, so the order of clicks and reloads inside a test matters. The last test stands
 * apart and reads the pixels of a LogPill drawn on a white ground.
 */
#include "features/reports/presentation/pdf_issue_log.h"

#include "features/reports/presentation/pdf_issue_log_fixture.h"
#include "features/reports/presentation/pdf_issue_log_row.h"
#include "features/reports/presentation/log_pill.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::issueLogFixtureRegister;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// The list is taken by value, so the coroutine frame owns it; a reference could outlive the
// caller's temporary, such as the braced lists the tests pass.
QCoro::Task<QList<ReportExportLogEntry>> loadedRegister(QList<ReportExportLogEntry> entries) {
    co_return entries;
}

// The co_return after the throw is never reached, yet it makes this function a coroutine. Without
// it the exception would leave the call itself, before showLoad() received a task; with it the
// error is held in the task and surfaces when that is awaited.
QCoro::Task<QList<ReportExportLogEntry>> failedRegisterLoad() {
    throw std::runtime_error("offline");
    co_return {};
}

class PdfIssueLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the widget is built, so a time read during construction already comes from
        // the fake clock. TearDown goes the other way round: the widget goes first, then the clock
        // is taken out.
        Clock::setInstanceForTesting(&m_clock);
        m_log = std::make_unique<PdfIssueLog>();
        m_log->resize(1280, 1400);
        m_log->show();
    }
    void TearDown() override {
        m_log.reset();
        Clock::setInstanceForTesting(nullptr);
    }

    // Returns once the load has settled and the posted events have run, so visibility and geometry
    // can be read straight away. A failed ASSERT here leaves this helper, not the calling test.
    void showRegister(const QList<ReportExportLogEntry>& entries) {
        m_log->showLoad(loadedRegister(entries));
        ASSERT_TRUE(waitFor([&] { return countText() != QStringLiteral("Loading"); }));
        QCoreApplication::processEvents();
    }
    QString countText() const { return m_log->findChild<QLabel*>(QStringLiteral("pdfIssueLogCount"))->text(); }
    // Finds a filter chip by its exact text. Being checkable sets chips apart from plain push
    // buttons, and null for a missing or hidden chip is a result the tests rely on to prove that
    // no chip is offered.
    QPushButton* chip(const QString& text) const {
        for (QPushButton* button : m_log->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == text && button->isCheckable()) {
                return button;
            }
        }
        return nullptr;
    }
    void click(const QString& chipText) {
        QPushButton* button = chip(chipText);
        ASSERT_NE(button, nullptr) << chipText.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // isVisible() is true when the ancestors are shown too, which is why SetUp() calls show().
    // Texts come in child order, and the tests compare them with the order on screen.
    QStringList visibleTexts(const char* name) const {
        QStringList texts;
        for (QLabel* label : m_log->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    }
    // Looked up afresh on each call, since a new load or filter may replace the rows. The index
    // follows the register: button 0 belongs to "pdf-pr2", button 1 to "pdf-pl1".
    QList<QPushButton*> rowButtons() const {
        QList<QPushButton*> buttons;
        for (QPushButton* button : m_log->findChildren<QPushButton*>(QStringLiteral("pdfIssueLogReprint"))) {
            if (button->isVisible()) {
                buttons << button;
            }
        }
        return buttons;
    }

    // Declared before the clock, so the zone scope exists when the clock's text, which has no
    // offset, is parsed, and is destroyed after the widget and the clock.
    const corvane::testing::ZoneScope m_london{"Europe/London"};
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-07-15T10:00:00")).value()};
    std::unique_ptr<PdfIssueLog> m_log;
};

TEST_F(PdfIssueLogTest, FiltersByTypeAndCurrentIssuesWhileCountingEverything) {
    showRegister(issueLogFixtureRegister());
    EXPECT_EQ(countText(), "5 PDFs");
    corvane::testing::saveScreenshot(m_log.get(), QStringLiteral("pdf_issue_log_1280"));
    // Five entries give four headings because "pdf-pr1" and "pdf-ss2" share 10 July. "pdf-pr2"
    // counts as today although its UTC date is the 14th.
    EXPECT_EQ(visibleTexts("pdfIssueLogDayLabel"),
              QStringList({"Today", "Yesterday", "Friday 10 Jul 2026", "Thursday 9 Jul 2026"}));
    EXPECT_NE(chip("All revisions"), nullptr);
    EXPECT_TRUE(chip("All report types")->isChecked());

    // Both filters apply together: of the two progress entries Rev A is superseded, which leaves
    // Rev B under "Today". The count still covers the whole register.
    click("Current issues");
    click("Progress Report");
    EXPECT_EQ(visibleTexts("pdfIssueLogDayLabel"), QStringList({"Today"}));
    EXPECT_EQ(countText(), "5 PDFs");
    corvane::testing::saveScreenshot(m_log.get(), QStringLiteral("pdf_issue_log_1280_filtered"));

    // "Current issues" is still on. The one entry of this type, "pdf-ss1", is superseded by
    // "pdf-ss2" of another type, so nothing is left to show.
    click("Site Survey Report");
    EXPECT_EQ(visibleTexts("pdfIssueLogNoMatch"), QStringList({"No PDFs match this filter."}));

    // The selected type vanishes from a reload: all types show, and the selection comes back with it.
    QList<ReportExportLogEntry> withoutSurveys = issueLogFixtureRegister().mid(0, 3);
    showRegister(withoutSurveys);
    EXPECT_TRUE(chip("All report types")->isChecked());
    // The reload keeps "pdf-pr2", "pdf-pl1" and "pdf-pr1"; the current-issues filter outlives it
    // and hides the last, so 10 July has no heading.
    EXPECT_EQ(visibleTexts("pdfIssueLogDayLabel"), QStringList({"Today", "Yesterday"}));
    showRegister(issueLogFixtureRegister());
    EXPECT_TRUE(chip("Site Survey Report")->isChecked());
}

TEST_F(PdfIssueLogTest, ShowsNoChipsForOneTypeWithoutSupersededEntries) {
    const QList<ReportExportLogEntry> fixture = issueLogFixtureRegister();
    // "pdf-pr2" names "pdf-pr1" as superseded, but that entry is not in this register, so no
    // revision chips appear. Two report types are enough for the type chips.
    showRegister({fixture[0], fixture[1]});
    EXPECT_NE(chip("Photo Log Report"), nullptr);
    EXPECT_EQ(chip("All revisions"), nullptr);

    showRegister({fixture[0]});
    EXPECT_EQ(chip("All report types"), nullptr);
    EXPECT_EQ(countText(), "1 PDF");
    EXPECT_EQ(visibleTexts("pdfIssueLogDayCount"), QStringList({"1 PDF"}));
}

TEST_F(PdfIssueLogTest, RowsShowLocalTimesCopiesAndTheirButton) {
    showRegister(issueLogFixtureRegister());
    const QStringList issued = visibleTexts("pdfIssueLogIssued");
    ASSERT_EQ(issued.size(), 5);
    EXPECT_EQ(issued[0], "Issued 15 Jul 2026 00:30 to Client Ltd by Site Manager");
    // "pdf-ss2" has no supersedesEntryId; its predecessor follows from the shared series key. That
    // one has no revision reference, so its sequence number 1 is shown as "Issue 1".
    EXPECT_EQ(visibleTexts("pdfIssueLogSupersedes"), QStringList({"Supersedes PR 2 (Rev A)", "Supersedes SS 1 (Issue 1)"}));

    const QList<QPushButton*> buttons = rowButtons();
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[0]->text(), "Reprint PDF");
    EXPECT_EQ(buttons[1]->text(), "Create PDF");
    QStringList pills;
    // The search starts at the button's parent, the row, so pills of other rows stay out. This
    // entry has neither a stored copy nor a fingerprint, hence the last pill.
    for (QLabel* pill : buttons[1]->parentWidget()->findChildren<QLabel*>(QStringLiteral("logPill"))) {
        pills << pill->text();
    }
    EXPECT_EQ(pills, QStringList({"Issued", "Current issue", "Photo Log Report", "PL 1", "Original issue",
                                  "PDF can be recreated"}));
    QStringList firstPills;
    for (QLabel* pill : buttons[0]->parentWidget()->findChildren<QLabel*>(QStringLiteral("logPill"))) {
        firstPills << pill->text();
    }
    // A fingerprinted entry ends with the first 12 characters of its SHA-256 instead.
    EXPECT_EQ(firstPills.last(), "Verified a1b2c3d4e5f6");
    EXPECT_TRUE(visibleTexts("pdfIssueLogSha256").first().startsWith("SHA-256 a1b2c3d4e5f6"));

    // One running reprint blocks the buttons of all rows, not just the one that was pressed.
    m_log->setReprintRunning(true);
    QCoreApplication::processEvents();
    for (QPushButton* button : rowButtons()) {
        EXPECT_EQ(button->text(), "Opening...");
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(PdfIssueLogTest, PutsTheButtonBelowTheDetailsWhenNarrow) {
    showRegister(issueLogFixtureRegister());
    // Gives the row's own flag and, as a check on it, whether the button really starts above the
    // bottom of the title. Events are processed first so that the resize has been laid out. The
    // cast needs the button to be a direct child of its row.
    auto buttonBeside = [&] {
        QCoreApplication::processEvents();
        QPushButton* button = rowButtons().first();
        auto* row = static_cast<PdfIssueLogRow*>(button->parentWidget());
        const QRect details = row->findChild<QLabel*>(QStringLiteral("pdfIssueLogTitle"))->geometry();
        return std::pair{row->buttonBesideDetails(), button->geometry().top() < details.bottom()};
    };
    m_log->resize(800 + 32, 1400);
    EXPECT_EQ(buttonBeside(), std::pair(true, true));
    m_log->resize(700, 1400);
    EXPECT_EQ(buttonBeside(), std::pair(false, false));
    // Pills wrapped onto a second line keep their room in the row.
    for (QLabel* pill : m_log->findChildren<QLabel*>(QStringLiteral("logPill"))) {
        if (pill->parentWidget()->isVisible()) {
            // QRect::bottom() is top + height - 1, so a pill that ends exactly at its parent's
            // edge passes.
            EXPECT_LE(pill->geometry().bottom(), pill->parentWidget()->height()) << pill->text().toStdString();
        }
    }
    corvane::testing::saveScreenshot(m_log.get(), QStringLiteral("pdf_issue_log_700"));
    click("Current issues");
    corvane::testing::saveScreenshot(m_log.get(), QStringLiteral("pdf_issue_log_700_filtered"));
}

TEST_F(PdfIssueLogTest, LabelsTheRealYesterdayAfterTheSpringChange) {
    // London's clocks went forward on 29 March 2026, a day of 23 hours. Going back 24 hours from
    // midnight on the 30th would land at 23:00 on the 28th and name the wrong day, so the label
    // has to count calendar days.
    m_clock.setNow(DateTime::parse(QStringLiteral("2026-03-30T10:00:00")).value());
    showRegister({corvane::testing::issueLogEntry("a", Json{{"generatedAt", "2026-03-29T12:00:00.000Z"}, {"reference", "A"}}),
                  corvane::testing::issueLogEntry("b", Json{{"generatedAt", "2026-03-28T12:00:00.000Z"}, {"reference", "B"}})});
    EXPECT_EQ(visibleTexts("pdfIssueLogDayLabel"), QStringList({"Yesterday", "Saturday 28 Mar 2026"}));
}

TEST_F(PdfIssueLogTest, ShowsLoadingEmptyAndFailedStates) {
    // Before any load the widget already reads as an empty register, and there is nothing to
    // export.
    EXPECT_EQ(countText(), "0 PDFs");
    QPushButton* registerButton = m_log->findChild<QPushButton*>(QStringLiteral("pdfIssueLogRegisterButton"));
    EXPECT_FALSE(registerButton->isEnabled());

    showRegister({});
    EXPECT_EQ(visibleTexts("pdfIssueLogEmpty").size(), 1);
    EXPECT_FALSE(registerButton->isEnabled());

    showRegister(issueLogFixtureRegister());
    EXPECT_TRUE(registerButton->isEnabled());
    EXPECT_EQ(registerButton->text(), "Issue register");
    m_log->setIssueRegisterPreparing(true);
    EXPECT_EQ(registerButton->text(), "Preparing...");
    EXPECT_FALSE(registerButton->isEnabled());
    m_log->setIssueRegisterPreparing(false);

    // showRegister() cannot be used for a failing load, as it takes entries; the wait is for the
    // failure label itself.
    m_log->showLoad(failedRegisterLoad());
    ASSERT_TRUE(waitFor([&] { return !visibleTexts("pdfIssueLogFailed").isEmpty(); }));
    EXPECT_EQ(visibleTexts("pdfIssueLogFailed"), QStringList({"PDF issue log could not be loaded."}));
}

} // namespace CORVANE_UNIT_ID
} // namespace

// A pill stays round at whatever height its row gives it, lower or higher than its text asks.
TEST(LogPill, itsEndsAreRoundAtEveryHeight) {
    QWidget ground;
    ground.setStyleSheet(QStringLiteral("background: white;"));
    auto* pill = new LogPill(QStringLiteral("0 logged"), QColor(0x0F, 0x76, 0x6E), &ground);
    ground.resize(200, 80);
    ground.show();
    // The pill is in no layout, so setGeometry() decides its height: 18, its own size hint, then
    // 40.
    for (int height : {18, pill->sizeHint().height(), 40}) {
        pill->setGeometry(10, 10, 120, height);
        // Grabs the ground rather than the pill, so whatever the pill leaves unpainted shows the
        // white behind it. At height 40 the end has a radius of 20, and pixel (1, 1) lies well
        // outside that arc; square ends would tint it.
        const QImage image = ground.grab(pill->geometry()).toImage();
        const QColor corner = image.pixelColor(1, 1);
        EXPECT_GT(corner.lightness(), 245) << "the corner shows the ground, height " << height;
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_LT(middle.lightness(), 250) << "the tint fills the body, height " << height;
        EXPECT_LT(image.pixelColor(image.width() / 2, 0).lightness(), 245) << "the rim runs along the top, height " << height;
    }
}
