// Mapping a list with a bounded number of items in flight, and the reads that turn a failure
// into "nothing known".
#include "core/async/completion.h"
#include "core/async/map_with_concurrency.h"
#include "core/async/safe_reads.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Items the test settles by hand, in any order, watching how many are in flight.
struct HeldItems {
    // Entries appear on first use through `operator[]`, so `map` and `finish` reach the same
    // completion by item number.
    std::map<int, Completion<QString>> pending;
    QList<int> started;
    int inFlight = 0;
    // The high-water mark of `inFlight`; it never goes down, so a brief excess would still show at
    // the end.
    int mostInFlight = 0;

    // The item is logged and counted before the first wait, so `started` shows the order in which
    // items were taken, not the order in which they ended.
    QCoro::Task<QString> map(int item) {
        started.append(item);
        ++inFlight;
        mostInFlight = std::max(mostInFlight, inFlight);
        // A copy of a completion shares its state with the original: settling the entry in
        // `pending` wakes the coroutine waiting on this copy.
        const Completion<QString> done = pending[item];
        try {
            QString value = co_await done;
            // Counted down before the value is handed back, since that lets the worker take its
            // next item. Otherwise, with items 1 and 2 held, finishing 2 would start 3 at a count
            // of 3 instead of 2.
            --inFlight;
            co_return value;
        } catch (...) {
            // A failed item leaves the count too, and the error goes on to the mapping call.
            --inFlight;
            throw;
        }
    }
    // The waiting coroutine resumes inside this call, so a test can check `started` right after
    // it.
    void finish(int item) { pending[item].setValue(QStringLiteral("row %1").arg(item)); }
    void fail(int item, const char* message) {
        pending[item].setError(std::make_exception_ptr(std::runtime_error(message)));
    }
};

// `value` stays empty both while the mapping runs and when it fails; `error` tells the two apart.
QCoro::Task<void> collectMapped(QCoro::Task<QList<QString>> task, std::optional<QList<QString>>* value,
                                QString* error) {
    try {
        *value = co_await std::move(task);
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
}

// Builds the same text as `HeldItems::finish`, so the two formats must change together.
QList<QString> rowsNamed(const QList<int>& items) {
    QList<QString> rows;
    for (int item : items) {
        rows.append(QStringLiteral("row %1").arg(item));
    }
    return rows;
}

QCoro::Task<QList<int>> listOnceSettled(Completion<QList<int>> source) {
    QList<int> value = co_await source;
    co_return value;
}
QCoro::Task<int> numberOnceSettled(Completion<int> source) {
    const int value = co_await source;
    co_return value;
}
QCoro::Task<void> readListSafely(Completion<QList<int>> source, std::optional<QList<int>>* out) {
    QCoro::Task<QList<int>> pending = listOnceSettled(source);
    *out = co_await safeList(std::move(pending));
}
// Two layers of optional: the outer one says that the read has ended, the inner one whether it
// gave a number.
QCoro::Task<void> readNumberSafely(Completion<int> source, std::optional<std::optional<int>>* out) {
    QCoro::Task<int> pending = numberOnceSettled(source);
    *out = co_await safeValue(std::move(pending));
}

// `held` is kept as a plain pointer and must outlive the mapping. The limit of 2 is what the
// tests' expected orders rest on.
QCoro::Task<QList<QString>> mapHeld(HeldItems* held, QList<int> items) {
    return mapWithConcurrency(std::move(items), 2, [held](int item) { return held->map(item); });
}

TEST(MapWithConcurrency, keepsTwoItemsInFlightAndGivesResultsInItemOrder) {
    HeldItems held;
    std::optional<QList<QString>> value;
    QString error;
    collectMapped(mapHeld(&held, {1, 2, 3, 4, 5}), &value, &error);
    EXPECT_EQ(held.started, (QList<int>{1, 2})) << "two workers, each with its first item";

    held.finish(2); // the second item ends first; its worker takes the next one
    EXPECT_EQ(held.started, (QList<int>{1, 2, 3}));
    // Item 1 still holds one worker, so the other takes 4 after 3, and then 5 after 4.
    held.finish(3);
    held.finish(4);
    EXPECT_EQ(held.started, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(value) << "item 1 still runs";
    held.finish(5);
    held.finish(1);
    ASSERT_TRUE(value) << error.toStdString();
    // The items ended in the order 2, 3, 4, 5, 1, yet each row stands at its item's place.
    EXPECT_EQ(*value, rowsNamed({1, 2, 3, 4, 5}));
    EXPECT_EQ(held.mostInFlight, 2);
}

TEST(MapWithConcurrency, aFailureEndsOnlyItsWorkerAndTheCallFailsWithTheFirstOnceAllEnd) {
    HeldItems held;
    std::optional<QList<QString>> value;
    QString error;
    collectMapped(mapHeld(&held, {1, 2, 3, 4}), &value, &error);
    held.fail(1, "first failure");
    EXPECT_EQ(held.started, (QList<int>{1, 2})) << "the failed worker takes no further item";
    EXPECT_TRUE(error.isEmpty()) << "the other worker still runs";
    // The remaining worker goes on to item 3 although the call is already bound to fail.
    held.finish(2);
    held.fail(3, "second failure");
    EXPECT_EQ(held.started, (QList<int>{1, 2, 3})) << "both workers have ended; item 4 is never taken";
    EXPECT_FALSE(value);
    // The error that came first is reported, and only now that no worker is left.
    EXPECT_EQ(error, QStringLiteral("first failure"));
}

TEST(MapWithConcurrency, mapsNoItemsAtOnceAndOneItemWithOneWorker) {
    HeldItems held;
    std::optional<QList<QString>> value;
    QString error;
    collectMapped(mapHeld(&held, {}), &value, &error);
    // Nothing was settled by hand: an empty list completes within the call itself.
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->isEmpty());

    // Cleared so that the empty result above can't pass for the result of the next mapping.
    value.reset();
    collectMapped(mapHeld(&held, {7}), &value, &error);
    EXPECT_EQ(held.started, (QList<int>{7}));
    held.finish(7);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, rowsNamed({7}));
}

TEST(SafeReads, giveNothingForAFailureAndTheValueOtherwise) {
    Completion<QList<int>> list;
    Completion<int> number;
    std::optional<QList<int>> listRead;
    std::optional<std::optional<int>> numberRead;
    readListSafely(list, &listRead);
    readNumberSafely(number, &numberRead);
    // Both reads are already waiting here, so settling the completions ends them at once.
    list.setError(std::make_exception_ptr(std::runtime_error("offline")));
    number.setValue(4);
    ASSERT_TRUE(listRead);
    // A failed list read gives an empty list, not an empty optional.
    EXPECT_TRUE(listRead->isEmpty());
    ASSERT_TRUE(numberRead);
    EXPECT_EQ(*numberRead, 4);
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane
