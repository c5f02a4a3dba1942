// The tender design steps block as a user sees it, offscreen, with fake hooks standing for the
// pre-construction and design subsystems.
#include "features/design/presentation/tender_design_steps/tender_design_steps.h"

#include "core/theme/corvane_theme.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::design;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Mounts the block in a window styled as the dashboard card and gives it hooks that log their
// calls as text in m_calls. The tests show the block with one set of inputs, feed it record states
// or mouse presses, then compare the row's texts and the logged calls, whose order matters too.
// Setting m_failEnsure makes the planning workspace hook throw, which stands for a lost
// connection. The records built here differ by status alone, as that is what the row's text is
// tested on.
DesignRecord designRecord(DesignRecordStatus status) {
    DesignRecord record;
    record.status = status;
    return record;
}

// GoogleTest builds a new fixture object for each test, so the call log starts empty and the
// failure switch starts off.
class TenderDesignStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On the white card of the tender dashboard, which carries the light look.
        m_window.setObjectName(QStringLiteral("tenderDashboardCard"));
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        m_window.setStyleSheet(QStringLiteral("QWidget#tenderDashboardCard { background: #FFFFFF; }"));
        m_window.resize(900, 320);
        m_window.show();
        m_hooks.reloadDesignRecords = [this](QString id) { m_calls.append(QStringLiteral("records ") + id); };
        m_hooks.reloadProject = [this](QString id) { m_calls.append(QStringLiteral("project ") + id); };
        m_hooks.reloadRoute = [this](QString id) { m_calls.append(QStringLiteral("route ") + id); };
        m_hooks.ensurePlanningWorkspace = [this](QString tenderId) -> QCoro::Task<QString> {
            // Logged before the throw below, so a failed attempt still leaves its entry in the
            // list.
            m_calls.append(QStringLiteral("ensure ") + tenderId);
            if (m_failEnsure) {
                throw std::runtime_error("offline");
            }
            // The co_return makes this lambda a coroutine, so the exception above is kept in the
            // task and reaches the block when it awaits the result, not at the call itself.
            co_return QStringLiteral("plan-1");
        };
        m_hooks.openDesignRegister = [this](QWidget*, QString projectId, QString tenderId) -> QCoro::Task<void> {
            m_calls.append(QStringLiteral("register ") + projectId + QLatin1Char(' ') + tenderId);
            co_return;
        };
    }
    // Replaces the block of an earlier call: deleting a null pointer does nothing, and the
    // QPointer clears itself when the old block dies. The window has no layout, so the block is
    // sized by hand. The event pass lets pending show and layout events run before a test reads
    // the widgets.
    TenderDesignSteps* show(TenderDesignStepsInputs inputs) {
        delete m_block;
        m_block = new TenderDesignSteps(std::move(inputs), m_hooks, &m_window);
        m_block->resize(m_window.width(), m_block->sizeHint().height());
        m_block->show();
        QApplication::processEvents();
        return m_block;
    }
    // Looked up anew at each call, so a test holds no pointer across a showRecords that may
    // rebuild the row.
    PreconstructionWorkflowRow* row() const { return m_block->findChild<PreconstructionWorkflowRow*>(QStringLiteral("tenderDesignStepsRow")); }
    QString shownText(const char* name) const {
        auto* label = m_block->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // As high as it asks once the row has taken its wide layout.
    void snapshot(const QString& name) {
        // The first resize can change the row's layout and with it the height the block asks for,
        // so a second pass applies the new size hint. The wait gives the layout time to run.
        for (int pass = 0; pass < 2; ++pass) {
            m_block->resize(m_window.width(), m_block->sizeHint().height());
            QTest::qWait(30);
        }
        // A row lower than its minimum hint would be cut off in the picture.
        EXPECT_GE(row()->height(), row()->minimumSizeHint().height()) << name.toStdString();
        saveScreenshot(m_block, name);
    }

    QWidget m_window;
    TenderDesignStepsHooks m_hooks;
    QPointer<TenderDesignSteps> m_block;
    QStringList m_calls;
    bool m_failEnsure = false;
};

TEST_F(TenderDesignStepsTest, aTenderWithoutAPlanningProjectAsksTheBackendForOneOnTheFirstPress) {
    show({QStringLiteral("tender-1"), std::nullopt, ProcurementRoute::DesignBuild, false, 1});
    EXPECT_EQ(shownText("tenderDesignStepsHeading"), QStringLiteral("Design & Build — design workflow"));
    EXPECT_FALSE(m_block->findChild<QProgressBar*>(QStringLiteral("tenderDesignStepsLoading")));
    EXPECT_FALSE(m_block->findChild<QPushButton*>(QStringLiteral("tenderDesignStepsRetry")));
    EXPECT_EQ(row()->statusText(), QStringLiteral("To complete"));
    EXPECT_EQ(row()->numberText(), QStringLiteral("01"));
    snapshot(QStringLiteral("tender_design_steps_no_planning_project"));
    QTest::mouseClick(row(), Qt::LeftButton, {}, QPoint(20, 20));
    // ensure answers plan-1, and the project reload and the register then use that id. The route
    // and the records are reloaded after the register, so changes made in it are picked up.
    ASSERT_TRUE(waitFor([this] { return m_calls.size() == 5; }));
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("ensure tender-1"), QStringLiteral("project plan-1"), QStringLiteral("register plan-1 tender-1"),
                                    QStringLiteral("route tender-1"), QStringLiteral("records plan-1")}));
}

TEST_F(TenderDesignStepsTest, loadingFailedAndLoadedRecordsShowInTheRow) {
    TenderDesignSteps* block = show({QStringLiteral("tender-2"), QStringLiteral("plan-2"), ProcurementRoute::Traditional, false, 1});
    EXPECT_EQ(shownText("tenderDesignStepsHeading"), QStringLiteral("Contractor-designed packages — design workflow"));
    // No records have been handed over yet, so the block is still loading.
    EXPECT_TRUE(m_block->findChild<QProgressBar*>(QStringLiteral("tenderDesignStepsLoading")));
    EXPECT_EQ(row()->statusText(), QStringLiteral("Unavailable"));
    snapshot(QStringLiteral("tender_design_steps_loading"));

    block->showRecords(AsyncValue<QList<DesignRecord>>::error(std::make_exception_ptr(std::runtime_error("denied"))));
    auto* retry = m_block->findChild<QPushButton*>(QStringLiteral("tenderDesignStepsRetry"));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), QStringLiteral("Design progress unavailable — retry"));
    EXPECT_EQ(row()->statusText(), QStringLiteral("Unavailable"));
    snapshot(QStringLiteral("tender_design_steps_failed"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // The inputs already name plan-2, so the retry asks for its records and makes no ensure call.
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("records plan-2")});

    block->showRecords(AsyncValue<QList<DesignRecord>>::data(
        {designRecord(DesignRecordStatus::Open), designRecord(DesignRecordStatus::InReview), designRecord(DesignRecordStatus::Approved)}));
    EXPECT_FALSE(m_block->findChild<QPushButton*>(QStringLiteral("tenderDesignStepsRetry")));
    EXPECT_EQ(row()->statusText(), QStringLiteral("View records"));
    snapshot(QStringLiteral("tender_design_steps_three_records"));

    // The same error as before, but now after a loaded list: the row keeps its text and does not
    // go back to "Unavailable".
    block->showRecords(AsyncValue<QList<DesignRecord>>::error(std::make_exception_ptr(std::runtime_error("denied"))));
    EXPECT_EQ(row()->statusText(), QStringLiteral("View records")) << "the list loaded before stays";
}

TEST_F(TenderDesignStepsTest, inTheWorkflowListItHasNoHeadingAndAFailedOpenSaysSo) {
    show({QStringLiteral("tender-3"), std::nullopt, ProcurementRoute::DesignBuild, true, 4});
    EXPECT_FALSE(m_block->findChild<QLabel*>(QStringLiteral("tenderDesignStepsHeading")));
    EXPECT_EQ(row()->numberText(), QStringLiteral("04"));
    // This works after show, because the hook reads the switch through the fixture when it is
    // called.
    m_failEnsure = true;
    QTest::mouseClick(row(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(waitFor([this] { return !snackBarText(&m_window).isEmpty(); }));
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("Could not open this design step. Check your connection and access, then retry."));
    // The failed ensure ends the open: no project reload, register, route or records call follows.
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("ensure tender-3")});
}

} // namespace CORVANE_UNIT_ID
} // namespace
