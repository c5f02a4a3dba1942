// The cost of the provider container at the scale of a busy session: ten thousand family members
// created, watched, told of a sync pulse, and disposed once their watchers leave.
#include "core/state/family.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace corvane;

constexpr int kMembers = 10000;

// Kept alive without watchers, so it is the one member left in the container after the sweep.
const StateProvider<int> pulseProvider(0, {.keepAlive = true});
// Watching the pulse ties each member to it: id 2 at pulse 3 gives 2 * 31 + 3 = 65, and any change
// of the pulse changes the value.
const Family<Provider<qint64>, int> memberProvider([](Ref ref, int id) { return qint64(id) * 31 + ref.watch(pulseProvider); });

void familyMembersCreatedWatchedDisposed(benchmark::State& state) {
    ProviderContainer container;
    qint64 told = 0;
    for (auto _ : state) {
        std::vector<Subscription> watchers;
        watchers.reserve(kMembers);
        for (int id = 0; id < kMembers; ++id) {
            watchers.push_back(container.listen(memberProvider(id), [&told](const qint64&) { ++told; }));
        }
        // Dropping the subscriptions leaves the members unwatched, but they go only when the event
        // loop runs, so the count is checked after processEvents.
        watchers.clear();
        QCoreApplication::processEvents(); // the disposal sweep
        if (container.memberCount() != 1) {
            state.SkipWithError("members were not disposed");
            break;
        }
    }
    benchmark::DoNotOptimize(told);
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(familyMembersCreatedWatchedDisposed)->Unit(benchmark::kMillisecond);

void pulseRebuildsWatchedMembers(benchmark::State& state) {
    ProviderContainer container;
    qint64 told = 0;
    // Declared after the container, so the subscriptions are destroyed before it. They are made
    // outside the loop to keep creation out of the timing.
    std::vector<Subscription> watchers;
    for (int id = 0; id < kMembers; ++id) {
        watchers.push_back(container.listen(memberProvider(id), [&told](const qint64&) { ++told; }));
    }
    for (auto _ : state) {
        container.update(pulseProvider, [](int pulse) { return pulse + 1; });
    }
    // Exact equality also requires that listening alone tells a watcher nothing: 3 pulses must
    // give 30,000 calls.
    if (told != qint64(state.iterations()) * kMembers) {
        state.SkipWithError("every member should be told once per pulse");
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(pulseRebuildsWatchedMembers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
