/*
 * Checks the refresh registry on its own and then the widget that drives it. Pages register
 * refreshers and draft guards under an address used as key; a refresh awaits the refreshers in
 * order of registration and stops once a guard reports drafts. The scope widget starts refreshes
 * from timer ticks, from a return to the foreground and from manual commands, and reports through
 * hooks that the fixture counts. Time comes from a fake clock, so a tick happens only when a test
 * advances it. The registry is shared by the whole process, so each test must take its keys out
 * again.
 */
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/sync/sync_pulses.h"

#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "support/fake_clock.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <chrono>
#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using async::runToCompletion;

// Registrants of one test; removed again so the process-wide registry starts empty in the next.
class Registrants {
public:
    // The keys are addresses inside this object, so they must leave the registry before the array
    // goes. Refreshers left behind would also hold references to locals of a test that has ended.
    ~Registrants() {
        for (const int& key : m_keys) {
            BackgroundSync::remove(&key);
        }
    }
    // Identity is the address, not the stored int, which stays 0. The index must be 0 to 3.
    const void* key(int index) const { return &m_keys[index]; }

private:
    int m_keys[4] = {};
};

QCoro::Task<void> appendTo(QStringList* log, QString name) {
    log->append(name);
    co_return;
}

QCoro::Task<void> failWith(QStringList* log, QString name) {
    log->append(name);
    throw std::runtime_error("refresh failed");
    // Never reached, but it makes the function a coroutine. The exception is then held in the task
    // and comes out where the task is awaited, instead of at the call.
    co_return;
}

// Trace: "first again" runs in the first turn, "throws" fails without ending the round, and
// "third" sets editing. The guard is asked again before the fourth turn, so "fourth" never enters
// the log.
TEST(BackgroundSyncTest, refreshersRunInTurnPastErrorsAndStopWhenAPageStartsHoldingDrafts) {
    Registrants page;
    QStringList log;
    bool editing = false;
    BackgroundSync::registerRefresher(page.key(0), [&log]() { return appendTo(&log, QStringLiteral("first")); });
    BackgroundSync::registerRefresher(page.key(1), [&log]() { return failWith(&log, QStringLiteral("throws")); });
    BackgroundSync::registerRefresher(page.key(2), [&log, &editing]() {
        editing = true; // the user starts typing on a page while this one runs
        return appendTo(&log, QStringLiteral("third"));
    });
    BackgroundSync::registerRefresher(page.key(3), [&log]() { return appendTo(&log, QStringLiteral("fourth")); });
    BackgroundSync::protect(page.key(3), [&editing]() { return editing; });
    // Registering again keeps the first refresher's turn.
    BackgroundSync::registerRefresher(page.key(0), [&log]() { return appendTo(&log, QStringLiteral("first again")); });

    runToCompletion(BackgroundSync::refresh());
    EXPECT_THAT(log, ::testing::ElementsAre(QStringLiteral("first again"), QStringLiteral("throws"), QStringLiteral("third")));
    EXPECT_TRUE(BackgroundSync::hasDrafts());

    // editing is still true here, so hasDrafts can turn false only because the guard went with its
    // key.
    BackgroundSync::remove(page.key(3));
    EXPECT_FALSE(BackgroundSync::hasDrafts()) << "removing a key drops its draft guard too";
}

// The first refresher unregisters the second while the round is under way. A round that worked
// through a copy of the list made at its start would still call the closed page.
TEST(BackgroundSyncTest, pageClosedDuringARefreshIsNotRefreshedWhenItsTurnComes) {
    Registrants page;
    QStringList log;
    BackgroundSync::registerRefresher(page.key(0), [&log, &page]() {
        BackgroundSync::remove(page.key(1));
        return appendTo(&log, QStringLiteral("closes the next page"));
    });
    BackgroundSync::registerRefresher(page.key(1), [&log]() { return appendTo(&log, QStringLiteral("closed page")); });
    runToCompletion(BackgroundSync::refresh());
    EXPECT_THAT(log, ::testing::ElementsAre(QStringLiteral("closes the next page")));
}

// The main window as a user sees it: the scope around a page with a text field and a button.
class BackgroundSyncScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        m_field = new QLineEdit(page);
        m_button = new QPushButton(QStringLiteral("Open"), page);
        layout->addWidget(m_field);
        layout->addWidget(m_button);
        BackgroundSyncScope::Hooks hooks;
        hooks.raiseBackgroundPulse = [this]() { ++m_backgroundPulse; };
        hooks.raiseManualPulse = [this]() { ++m_manualPulse; };
        hooks.showMessage = [this](const QString& text, std::chrono::milliseconds) { m_messages << text; };
        m_scope = std::make_unique<BackgroundSyncScope>(page, hooks);
        m_scope->resize(400, 300);
        m_scope->show();
        m_scope->activateWindow();
        // A widget gets keyboard focus only in an active window, and the tests depend on which
        // widget has it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_scope.get()));
        // Focus starts on the button, because focus in the text field would hold back the ticks.
        m_button->setFocus();
        QApplication::processEvents();
        // m_refreshTakes is read when the refresher runs, so a test can still change it after
        // SetUp.
        BackgroundSync::registerRefresher(m_registrants.key(0), [this]() {
            ++m_refreshes;
            return delay(m_refreshTakes);
        });
        // Showing and activating the window may already have raised a pulse; the tests count from
        // zero.
        m_backgroundPulse = 0;
    }

    // Advances one interval at a time and handles events after each, so the work of one tick can
    // finish before the next is due.
    void passTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            m_clock.advance(BackgroundSyncScope::kTickInterval);
            QApplication::processEvents();
        }
    }

    // Members are destroyed in reverse order: the scope goes first, then the registrants, and the
    // clock last, so the scope never outlives the clock it runs on.
    testing::FakeClock m_clock;
    Registrants m_registrants;
    std::unique_ptr<BackgroundSyncScope> m_scope;
    QLineEdit* m_field = nullptr;
    QPushButton* m_button = nullptr;
    int m_backgroundPulse = 0;
    int m_manualPulse = 0;
    int m_refreshes = 0;
    std::chrono::milliseconds m_refreshTakes = 0ms;
    QStringList m_messages;
};

TEST_F(BackgroundSyncScopeTest, ticksWaitWhileTheUserTypesInATextField) {
    m_field->setFocus();
    QTest::keyClicks(m_field, QStringLiteral("Snag on level 2"));
    passTicks(3);
    EXPECT_EQ(m_backgroundPulse, 0);
    EXPECT_EQ(m_refreshes, 0);

    // The typed text stays in the field, so what releases the ticks is the move of focus. setFocus
    // is called as well because a click does not focus a button on every platform.
    QTest::mouseClick(m_button, Qt::LeftButton);
    m_button->setFocus();
    passTicks(1);
    // The three ticks held back are not made up for: one further tick gives one pulse.
    EXPECT_EQ(m_backgroundPulse, 1);
    EXPECT_EQ(m_refreshes, 1);
}

TEST_F(BackgroundSyncScopeTest, ticksWaitInTheBackgroundAndRunAtOnceOnReturn) {
    // The signal is emitted by hand, so the scope is told of the change without the real
    // application leaving the foreground.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    passTicks(2);
    EXPECT_EQ(m_backgroundPulse, 0);

    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(m_backgroundPulse, 1) << "returning to the foreground runs a tick without waiting for the timer";
    EXPECT_EQ(m_refreshes, 1);
}

TEST_F(BackgroundSyncScopeTest, unsavedChangesHoldTicksAndRefuseTheManualRefresh) {
    bool unsaved = true;
    // This key has a guard and no refresher; a guard works by itself.
    BackgroundSync::protect(m_registrants.key(1), [&unsaved]() { return unsaved; });
    passTicks(2);
    QTest::keyClick(m_button, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(m_backgroundPulse, 0);
    EXPECT_EQ(m_manualPulse, 0);
    EXPECT_EQ(m_refreshes, 0);
    // One message for two held ticks and one key press: ticks wait silently, and only the user's
    // own request is answered.
    EXPECT_THAT(m_messages, ::testing::ElementsAre(QStringLiteral("Save or cancel your changes before refreshing.")));

    unsaved = false;
    passTicks(1);
    EXPECT_EQ(m_backgroundPulse, 1);
}

TEST_F(BackgroundSyncScopeTest, manualRefreshPressedTwiceQuicklyRunsOnce) {
    m_refreshTakes = 5s;
    m_field->setFocus(); // a manual refresh does not care about text focus
    // The first press raises both pulses and starts a refresh of 5 s. The second finds it still
    // running and adds no pulse, no refresh and no message.
    QTest::keyClick(m_field, Qt::Key_F5);
    QTest::keyClick(m_field, Qt::Key_F5);
    EXPECT_EQ(m_manualPulse, 1);
    EXPECT_EQ(m_backgroundPulse, 1);
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_THAT(m_messages, ::testing::ElementsAre(QString::fromUtf8("Refreshing data\u2026")));

    m_button->setFocus();
    passTicks(1); // the refresh ends after 5 s; the tick at 60 s finds it done
    EXPECT_EQ(m_refreshes, 2);
    // The tick's own refresh also takes 5 s. Without this step the trigger would meet a running
    // refresh and be dropped like the second key press.
    m_clock.advance(5s);
    m_scope->refreshAction()->trigger();
    EXPECT_EQ(m_manualPulse, 2) << "the menu's refresh command starts the same refresh";
}

TEST(SyncPulsesTest, manualRefreshRaisesBothPulsesThatWatchersHear) {
    testing::FakeClock clock;
    ProviderContainer container;
    QList<int> heard;
    // The listener hears only changes, not the value at the time of subscribing, so one manual
    // refresh gives exactly one entry.
    Subscription subscription = container.listen(backgroundSyncPulseProvider, [&heard](const int& pulse) { heard << pulse; });
    BackgroundSyncScope scope(new QWidget, syncPulseHooks(container));
    scope.refreshAction()->trigger();
    EXPECT_EQ(container.read(manualRefreshPulseProvider), 1);
    EXPECT_EQ(heard, QList<int>{1});
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
