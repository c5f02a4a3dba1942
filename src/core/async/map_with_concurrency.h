#pragma once

// Maps a list through an asynchronous mapper with a bounded number of items in flight, keeping
// the results in the items' order whatever order they finish in:
//
//     QList<Row> rows = co_await mapWithConcurrency(projects, 2, [](Project project) {
//         return loadRow(std::move(project));
//     });
//
// `limit` workers take the next item in turn. A failing item ends its own worker only; the others
// go on taking items, and once every worker has ended the call fails with the first failure met.
// The mapper is kept until the call ends and receives each item by value.

#include <qcoro/qcorotask.h>

#include <QList>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

namespace detail {

template<typename Item, typename Result, typename Mapper>
struct ConcurrentMapState {
    QList<Item> items;
    Mapper mapper;
    std::vector<std::optional<Result>> results;
    qsizetype next = 0;
    std::exception_ptr firstFailure;
};

template<typename Item, typename Result, typename Mapper>
QCoro::Task<void> concurrentMapWorker(std::shared_ptr<ConcurrentMapState<Item, Result, Mapper>> state) {
    while (state->next < state->items.size()) {
        const qsizetype index = state->next++;
        try {
            const Item item = state->items.at(index);
            QCoro::Task<Result> pending = state->mapper(item);
            Result result = co_await std::move(pending);
            state->results[size_t(index)].emplace(std::move(result));
        } catch (...) {
            if (!state->firstFailure) {
                state->firstFailure = std::current_exception();
            }
            co_return;
        }
    }
}

} // namespace detail

template<typename Item, typename Mapper,
         typename Result = typename std::invoke_result_t<Mapper&, const Item&>::value_type>
QCoro::Task<QList<Result>> mapWithConcurrency(QList<Item> items, int limit, Mapper mapper) {
    QList<Result> mapped;
    if (items.isEmpty()) {
        co_return mapped;
    }
    using State = detail::ConcurrentMapState<Item, Result, Mapper>;
    auto state = std::make_shared<State>(State{std::move(items), std::move(mapper), {}, 0, nullptr});
    state->results.resize(size_t(state->items.size()));
    const qsizetype workerCount = std::min<qsizetype>(std::max(limit, 1), state->items.size());
    // Tasks start as they are made: each worker has taken its first item before the next starts.
    std::vector<QCoro::Task<void>> workers;
    workers.reserve(size_t(workerCount));
    for (qsizetype i = 0; i < workerCount; ++i) {
        workers.push_back(detail::concurrentMapWorker<Item, Result, Mapper>(state));
    }
    for (QCoro::Task<void>& worker : workers) {
        co_await std::move(worker);
    }
    if (state->firstFailure) {
        std::rethrow_exception(state->firstFailure);
    }
    mapped.reserve(state->items.size());
    for (std::optional<Result>& result : state->results) {
        mapped.append(std::move(*result));
    }
    co_return mapped;
}

} // namespace corvane
