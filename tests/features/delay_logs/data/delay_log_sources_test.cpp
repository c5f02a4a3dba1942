// The linked commercial items as the delay log loads them from the statement document text.
#include "features/delay_logs/data/delay_log_sources.h"

#include "core/async/run_to_completion.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// The project id is fixed at p1, which the stub reads ignore. The read is moved into the loader,
// so each call needs a function of its own.
QList<LinkedCommercialEotItem> linkedItemsFrom(ProjectRead<std::optional<QString>> read) {
    return async::runToCompletion(loadLinkedCommercialEotItems(std::move(read), QStringLiteral("p1")),
                                  std::chrono::seconds(5));
}

// The text is captured by value, so it outlives the argument. It is held in the function object
// and not in the coroutine's frame, so that object has to stay alive until its task is done.
ProjectRead<std::optional<QString>> statementText(std::optional<QString> text) {
    return [text](QString) -> QCoro::Task<std::optional<QString>> { co_return text; };
}

TEST(LinkedCommercialEotLoad, aStatementGivesItsLinesWithTimeAndAnythingElseNone) {
    const QList<LinkedCommercialEotItem> items = linkedItemsFrom(statementText(QStringLiteral(R"({
        "provisional_sums": [{"item": "4", "status": "Approved", "eot_requested_days": "2 weeks", "add": 500}],
        "variations": [{"status": "Pending", "eot_requested_days": 3}, {"status": "Pending"}]
    })")));
    // Three lines go in and two come out: the second variation has no requested days and is
    // dropped.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].reference, QStringLiteral("PS-4"));
    // The text "2 weeks" gives 10, so a week counts as five days.
    EXPECT_EQ(items[0].agreedDays, 10);
    EXPECT_EQ(items[1].reference, QStringLiteral("VAR-1"));

    EXPECT_TRUE(linkedItemsFrom(statementText(std::nullopt)).isEmpty());
    EXPECT_TRUE(linkedItemsFrom(statementText(QStringLiteral("  "))).isEmpty());
    EXPECT_TRUE(linkedItemsFrom(statementText(QStringLiteral("[]"))).isEmpty());
    EXPECT_TRUE(linkedItemsFrom({}).isEmpty());
    EXPECT_TRUE(linkedItemsFrom([](QString) -> QCoro::Task<std::optional<QString>> {
                    throw std::runtime_error("statement unavailable");
                    // Never reached, but it makes the lambda a coroutine, so the exception is kept
                    // in the task and not thrown at the call itself.
                    co_return std::nullopt;
                }).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
