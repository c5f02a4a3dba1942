/*
 * Exercises the provider container: building values on demand, sharing them between listeners,
 * rebuilding dependents after a change and disposing of what nobody listens to. Providers are
 * constants at namespace scope that describe how to build a value, while the values live in the
 * container each test creates. Disposal is deferred to the event loop, so tests call nextTurn, or
 * advance the fake clock where a keep-alive period or a load is involved. Some build functions
 * count their runs in globals shared by several tests, so a test that checks such a counter resets
 * it first.
 */
#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"

#include "core/async/tasks.h"

#include "support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using testing::FakeClock;

// Runs the posted disposal sweep.
void nextTurn() { QCoreApplication::processEvents(); }

// A container that is destroyed at the end of a test disposes of its remaining members and so
// still counts here. Tests therefore reset the counters at their start.
struct Counters {
    int builds = 0;
    int disposals = 0;
};

// A family of plain providers counting builds and disposals per test.
Counters familyCounters;
// Each build registers one disposal callback, so every build can be matched with its end. Members
// are told apart by the project id.
const Family<Provider<QString>, QString> projectTitleProvider([](Ref ref, QString projectId) {
    ++familyCounters.builds;
    ref.onDispose([]() { ++familyCounters.disposals; });
    return QStringLiteral("Project ") + projectId;
});

// Two members of one family live independently: dropping p1 leaves p2 in place, and p1 is built
// afresh when it is wanted again.
TEST(ProviderFamily, dropsAMemberAfterItsLastListenerLeavesAndRebuildsItWhenWatchedAgain) {
    familyCounters = {};
    ProviderContainer container;
    QStringList heard;
    auto first = container.listen(projectTitleProvider(QStringLiteral("p1")), [&](const QString& title) { heard << title; });
    auto other = container.listen(projectTitleProvider(QStringLiteral("p2")), nullptr);
    // Reading a member that is already listened to reuses its value, so the count stays at one
    // build for p1 and one for p2.
    EXPECT_EQ(container.read(projectTitleProvider(QStringLiteral("p1"))), QStringLiteral("Project p1"));
    EXPECT_EQ(familyCounters.builds, 2);

    first.close();
    // Closing the last subscription only makes the member eligible for disposal. It goes when the
    // event loop runs.
    nextTurn();
    EXPECT_FALSE(container.exists(projectTitleProvider(QStringLiteral("p1"))));
    EXPECT_TRUE(container.exists(projectTitleProvider(QStringLiteral("p2"))));
    EXPECT_EQ(familyCounters.disposals, 1);

    auto again = container.listen(projectTitleProvider(QStringLiteral("p1")), nullptr);
    EXPECT_EQ(familyCounters.builds, 3);
    EXPECT_TRUE(heard.isEmpty()); // listening alone is no change
}

// Disposal waits for the end of the turn so that one page can hand over to the next. On the second
// assignment the new subscription exists before the old one is released; the empty Subscription
// then leaves no listener at all, yet the member survives because it is watched again before the
// sweep runs.
TEST(ProviderFamily, keepsAMemberRewatchedInTheSameTurn) {
    familyCounters = {};
    ProviderContainer container;
    auto page = container.listen(projectTitleProvider(QStringLiteral("p1")), nullptr);
    page = container.listen(projectTitleProvider(QStringLiteral("p1")), nullptr); // the next page takes over
    page = Subscription();
    page = container.listen(projectTitleProvider(QStringLiteral("p1")), nullptr);
    nextTurn();
    EXPECT_EQ(familyCounters.builds, 1);
    EXPECT_EQ(familyCounters.disposals, 0);
}

// Site-record-like list: loads after a second, kept 120 s after the last watcher leaves.
struct LoadLog {
    int loads = 0;
    int disposals = 0;
};
LoadLog recordLog;
// The start is counted before the first suspension, and the number is read again after the delay
// to name the record. The first load gives "p1-record-1" and the next one "p1-record-2", so a test
// can tell from the data which load it came from.
QCoro::Task<QStringList> loadRecords(Ref ref, QString projectId) {
    ++recordLog.loads;
    ref.onDispose([]() { ++recordLog.disposals; });
    co_await delay(1s);
    co_return QStringList{projectId + QStringLiteral("-record-") + QString::number(recordLog.loads)};
}
const Family<AsyncProvider<QStringList>, QString> recordsProvider(loadRecords, {.keepAliveFor = 120s});

// The fake clock is declared before the container and therefore outlives it, together with the
// timers the container may still hold.
TEST(ProviderFamily, keepsAMemberForItsKeepAlivePeriodAndRevivesItWithoutANewLoad) {
    FakeClock clock;
    recordLog = {};
    ProviderContainer container;
    const auto member = recordsProvider(QStringLiteral("p1"));
    auto page = container.listen(member, nullptr);
    clock.advance(1s);
    ASSERT_TRUE(container.read(member).hasData());

    page.close();
    nextTurn();
    // One second short of the 120 s period, so the member is still there and the new listener gets
    // the stored data without a load.
    clock.advance(119s);
    ASSERT_TRUE(container.exists(member));
    page = container.listen(member, nullptr);
    EXPECT_EQ(container.read(member).value(), QStringList{QStringLiteral("p1-record-1")});
    EXPECT_EQ(recordLog.loads, 1);

    // The second close starts a full new period: alive after 119 s, gone after 120 s. Had the
    // first period simply gone on, the member would have been dropped after one second.
    page.close();
    clock.advance(119s);
    EXPECT_EQ(recordLog.disposals, 0);
    clock.advance(1s);
    EXPECT_FALSE(container.exists(member));
    EXPECT_EQ(recordLog.disposals, 1);

    // A disposed member leaves no data behind, so this is a first load again and not a reload.
    page = container.listen(member, nullptr);
    EXPECT_TRUE(container.read(member).isLoading());
    EXPECT_EQ(recordLog.loads, 2);
}

// Two listeners and an awaiting coroutine arrive while the load is running, and all of them share
// it.
TEST(AsyncProvider, isNotLoadedTwiceWhileStillLoading) {
    FakeClock clock;
    recordLog = {};
    ProviderContainer container;
    const auto member = recordsProvider(QStringLiteral("p1"));
    auto first = container.listen(member, nullptr);
    EXPECT_TRUE(container.read(member).isLoading());
    auto second = container.listen(member, nullptr);
    std::optional<QStringList> awaited;
    // The coroutine takes what it needs as parameters, which are copied into its frame. Captures
    // would live in the temporary lambda and be gone when the load resumes it. It runs up to the
    // co_await at once and goes on by itself although the returned task is dropped.
    [](ProviderContainer* container, AsyncProvider<QStringList> provider, std::optional<QStringList>* out) -> QCoro::Task<void> {
        *out = co_await container->future(provider);
    }(&container, member, &awaited);
    EXPECT_EQ(recordLog.loads, 1);

    clock.advance(1s);
    EXPECT_EQ(recordLog.loads, 1);
    EXPECT_EQ(awaited, QStringList{QStringLiteral("p1-record-1")});
}

// An async provider built on another one's data.
QCoro::Task<int> countRecords(Ref ref, QString projectId) {
    // Awaiting through ref both waits for the records and makes this provider depend on them.
    const QStringList records = co_await ref.future(recordsProvider(projectId));
    // Combines the record count with the load number: one record from the first load gives 101,
    // and after a reload 102.
    co_return int(records.size()) * 100 + recordLog.loads;
}
const Family<AsyncProvider<int>, QString> recordCountProvider(countRecords);

TEST(AsyncProvider, awaitsAnotherProvidersDataAndReloadsWhenItReloads) {
    FakeClock clock;
    recordLog = {};
    ProviderContainer container;
    const auto count = recordCountProvider(QStringLiteral("p1"));
    auto page = container.listen(count, nullptr);
    EXPECT_TRUE(container.read(count).isLoading());
    clock.advance(1s);
    EXPECT_EQ(container.read(count).value(), 101);

    // Invalidating the inner provider marks the outer one as reloading at once. It keeps 101 until
    // the new records arrive a second later.
    container.invalidate(recordsProvider(QStringLiteral("p1")));
    EXPECT_TRUE(container.read(count).isReloading());
    clock.advance(1s);
    EXPECT_EQ(container.read(count).value(), 102);
    EXPECT_FALSE(container.read(count).isBusy());
    EXPECT_EQ(recordLog.loads, 2);
}

// A sync pulse watched by a loader: the loader reloads on each pulse, keeping its previous data.
const StateProvider<int> pulseProvider(0);
// The pulse is read before the delay, so the result belongs to the pulse that started this load:
// pulse 0 gives 0 after 1 s, pulse 1 gives 10 after 5 s, pulse 2 gives 20 after 1 s.
QCoro::Task<int> loadAfterPulse(Ref ref) {
    const int pulse = ref.watch(pulseProvider);
    co_await delay(pulse == 1 ? 5s : 1s); // the first reload is slower than the second
    co_return pulse * 10;
}
const AsyncProvider<int> pulsedProvider(loadAfterPulse);
// Turns the three states into text: "loading" without data, "0" when settled, and "0…" while a
// reload keeps the old value.
const Provider<QString> pulsedLabelProvider([](Ref ref) {
    const auto loaded = ref.watch(pulsedProvider);
    return loaded.hasData() ? QString::number(loaded.value()) + (loaded.isReloading() ? QStringLiteral("…") : QString())
                            : QStringLiteral("loading");
});

TEST(AsyncProvider, reloadsDependentsOnInvalidateKeepingThePreviousDataWhileReloading) {
    FakeClock clock;
    ProviderContainer container;
    QStringList labels;
    // The final argument asks for the current value at once, which is why "loading" heads the
    // expected list.
    auto label = container.listen(pulsedLabelProvider, [&](const QString& text) { labels << text; }, true);
    clock.advance(1s);

    container.invalidate(pulsedProvider);
    EXPECT_TRUE(container.read(pulsedProvider).isReloading());
    clock.advance(1s);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("loading"), QStringLiteral("0"), QStringLiteral("0…"),
                                   QStringLiteral("0")}));
}

// On the clock, value 0 arrives at 1 s. Pulse 1 starts a load due at 6 s, and at 2 s pulse 2
// starts one due at 3 s. When the older load ends, its 10 must not replace the newer 20.
TEST(AsyncProvider, dropsTheLateResultOfALoadSupersededByARebuild) {
    FakeClock clock;
    ProviderContainer container;
    std::vector<int> heard;
    auto loaded = container.listen(pulsedProvider, [&](const AsyncValue<int>& value) {
        // Values passed on during a reload repeat the previous data, so they are left out of the
        // record.
        if (value.hasData() && !value.isReloading()) {
            heard.push_back(value.value());
        }
    });
    clock.advance(1s);
    container.set(pulseProvider, 1); // a 5 s load
    clock.advance(1s);
    container.set(pulseProvider, 2); // a 1 s load, started while the first still runs
    clock.advance(1s);
    EXPECT_EQ(container.read(pulsedProvider).value(), 20);
    clock.advance(5s); // the first load finishes late
    EXPECT_EQ(container.read(pulsedProvider).value(), 20);
    EXPECT_EQ(heard, (std::vector<int>{0, 20}));
}

// Diamond: top -> (left, right) -> bottom; a listener of bottom hears once per change.
int bottomBuilds = 0;
const StateProvider<int> topProvider(1);
const Provider<int> leftProvider([](Ref ref) { return ref.watch(topProvider) + 1; });
const Provider<int> rightProvider([](Ref ref) { return ref.watch(topProvider) * 10; });
const Provider<int> bottomProvider([](Ref ref) {
    ++bottomBuilds;
    return ref.watch(leftProvider) + ref.watch(rightProvider);
});
// Narrows the number to a yes or no. Dependents of this provider rebuild when the answer flips,
// not on every new number.
const Provider<bool> bigProvider([](Ref ref) { return ref.watch(topProvider) > 10; });
int bigLabelBuilds = 0;
const Provider<QString> bigLabelProvider([](Ref ref) {
    ++bigLabelBuilds;
    return ref.watch(bigProvider) ? QStringLiteral("big") : QStringLiteral("small");
});

TEST(ProviderContainer, tellsAListenerOncePerChangeWhateverTheNumberOfPaths) {
    ProviderContainer container;
    std::vector<int> heard;
    auto bottom = container.listen(bottomProvider, [&](const int& value) { heard.push_back(value); });
    int bigChanges = 0;
    auto big = container.listen(bigLabelProvider, [&](const QString&) { ++bigChanges; });
    // Listening has already built everything once, so the counters are reset to see just the
    // rebuilds caused by changes.
    bottomBuilds = 0;
    bigLabelBuilds = 0;

    // With top at 2, bottom is (2 + 1) + 2 * 10 = 23. A listener told after one path alone would
    // hear a mixed value first.
    container.set(topProvider, 2);
    EXPECT_EQ(heard, std::vector<int>{23}); // told right after the change, with both paths updated
    EXPECT_EQ(bottomBuilds, 1);
    EXPECT_EQ(bigChanges, 0);
    EXPECT_EQ(bigLabelBuilds, 0); // its dependency rebuilt to an equal value

    // Setting an equal value tells nobody and rebuilds nothing. The update then takes top from 2
    // to 12, giving 13 + 120 = 133, and 12 > 10 flips the label to "big".
    container.set(topProvider, 2);
    container.update(topProvider, [](int top) { return top + 10; });
    EXPECT_EQ(heard, (std::vector<int>{23, 133}));
    EXPECT_EQ(bottomBuilds, 2);
    EXPECT_EQ(bigChanges, 1);
    EXPECT_EQ(bigLabelBuilds, 1);
}

TEST(ProviderContainer, overridesAProviderAndAWholeFamilyBeforeTheirFirstRead) {
    FakeClock clock;
    ProviderContainer container;
    container.overrideWithValue(pulsedProvider, 42);
    // The replacement receives the family's argument, so it serves every member. It has no delay,
    // so its data is there on the first read.
    container.overrideWith(recordsProvider, [](Ref, QString projectId) -> QCoro::Task<QStringList> {
        co_return QStringList{QStringLiteral("fake ") + projectId};
    });
    EXPECT_EQ(container.read(pulsedProvider).value(), 42); // no loading state
    EXPECT_EQ(container.read(recordsProvider(QStringLiteral("p9"))).value(), QStringList{QStringLiteral("fake p9")});

    ProviderContainer untouched; // overrides belong to one container
    EXPECT_TRUE(untouched.read(pulsedProvider).isLoading());
}

// A notifier with methods; its build watches a provider and runs again on the same object.
class DraftNotifier : public Notifier<QString> {
public:
    QString build(Ref ref) override { return QStringLiteral("Draft for ") + ref.watch(projectTitleProvider(QStringLiteral("p1"))); }
    // Setting a title equal to the current one tells nobody, so the second rename in the test
    // below leaves no trace.
    void rename(QString title) { setState(title); }
};
const NotifierProvider<DraftNotifier> draftProvider;

TEST(NotifierProvider, changesStateThroughItsMethodsAndTellsListeners) {
    ProviderContainer container;
    QStringList heard;
    auto draft = container.listen(draftProvider, [&](const QString& text) { heard << text; }, true);
    container.notifier(draftProvider).rename(QStringLiteral("Level 2"));
    container.notifier(draftProvider).rename(QStringLiteral("Level 2"));
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Draft for Project p1"), QStringLiteral("Level 2")}));
    EXPECT_EQ(container.notifier(draftProvider).state(), QStringLiteral("Level 2"));
}

class CountNotifier : public AsyncNotifier<int> {
public:
    QCoro::Task<int> build(Ref) override {
        co_await delay(1s);
        co_return 1;
    }
    // Needs a loaded value to add to, so it may be called after the first load has finished, as
    // the test does by advancing the clock first.
    void increment() { setData(state().value() + 1); }
};
const AsyncNotifierProvider<CountNotifier> countProvider;

TEST(AsyncNotifierProvider, loadsThenTakesChangesFromItsMethods) {
    FakeClock clock;
    ProviderContainer container;
    std::vector<int> heard;
    auto count = container.listen(countProvider, [&](const AsyncValue<int>& value) {
        if (value.hasData()) {
            heard.push_back(value.value());
        }
    });
    clock.advance(1s);
    container.notifier(countProvider).increment();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

// Ties a subscription to the life of a QObject, so an owner needs no unsubscribe step of its own.
TEST(WatchWith, stopsTellingAnOwnerOnceItIsDestroyed) {
    ProviderContainer container;
    int told = 0;
    auto* owner = new QObject;
    watchWith(owner, container, topProvider, [&](const int&) { ++told; });
    EXPECT_EQ(told, 1); // the current value at once
    container.set(topProvider, 5);
    EXPECT_EQ(told, 2);

    delete owner;
    // The provider still exists here, since the event loop has not run since the owner was
    // deleted. The callback must stay silent all the same.
    container.set(topProvider, 6);
    EXPECT_EQ(told, 2);
    nextTurn();
    EXPECT_FALSE(container.exists(topProvider));
}

// Destroying the container must not leave a coroutine suspended forever: the waiter gets a
// ProviderDisposedError instead of data.
TEST(ProviderContainer, wakesAWaiterWithAnErrorWhenDestroyedDuringALoad) {
    FakeClock clock;
    recordLog = {};
    // Declared outside the inner block because the waiter writes to it while the container is
    // being destroyed.
    QString error;
    {
        ProviderContainer container;
        [](ProviderContainer* container, AsyncProvider<QStringList> provider, QString* out) -> QCoro::Task<void> {
            try {
                co_await container->future(provider);
            } catch (const ProviderDisposedError& disposed) {
                *out = QString::fromUtf8(disposed.what());
            }
        }(&container, recordsProvider(QStringLiteral("p1")), &error);
    }
    EXPECT_FALSE(error.isEmpty());
    // Goes past the 1 s delay in loadRecords, so the load resumes after its container is gone. The
    // disposal must still be counted exactly once.
    clock.advance(2s); // the abandoned load finishes with nobody to tell
    EXPECT_EQ(recordLog.disposals, 1);
}

// A container's read() hands out a temporary: a pointer into it would dangle once the statement
// ends, so asking one for that pointer does not compile, while a named value still answers.
template <typename V>
concept PointsIntoItsValue = requires(V&& value) { std::forward<V>(value).valueIfAny(); };
// A plain type makes V&& an rvalue reference and so means a temporary, while a type with &
// collapses to an lvalue and means a named value. The const case is checked separately because a
// const temporary would otherwise bind to an overload for const lvalues.
static_assert(!PointsIntoItsValue<AsyncValue<QList<int>>>);
static_assert(!PointsIntoItsValue<const AsyncValue<QList<int>>>);
static_assert(PointsIntoItsValue<AsyncValue<QList<int>>&>);
static_assert(PointsIntoItsValue<const AsyncValue<QList<int>>&>);

TEST(AsyncValue, aNamedValueHandsOutItsDataOrNothing) {
    const AsyncValue<QList<int>> loaded = AsyncValue<QList<int>>::data({1, 2});
    ASSERT_NE(loaded.valueIfAny(), nullptr);
    EXPECT_EQ(*loaded.valueIfAny(), (QList<int>{1, 2}));
    const AsyncValue<QList<int>> loading = AsyncValue<QList<int>>::loading();
    EXPECT_EQ(loading.valueIfAny(), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
