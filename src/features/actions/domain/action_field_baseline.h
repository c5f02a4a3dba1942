#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace corvane::actions {

// Database key -> SHA-256 fingerprint, plus the per-member "@..." entries (see action_baseline.h).
using ActionFieldHashes = QMap<QString, QString>;

// A record's edit baseline: the fingerprints of the values an edit started from, or none. Reads
// like std::optional<ActionFieldHashes>. A baseline can be deferred: a record read from a backend
// row keeps the row's values and hashes them only when a save, a merge or the queue first reads
// the baseline, so a list that is only shown never hashes. Copies share one baseline, computed
// once, from any thread.
class ActionFieldBaseline {
public:
    ActionFieldBaseline() = default;
    ActionFieldBaseline(std::nullopt_t) {}
    ActionFieldBaseline(ActionFieldHashes hashes);
    ActionFieldBaseline(const std::optional<ActionFieldHashes>& hashes);
    // A baseline that `capture` (a callable giving ActionFieldHashes) computes at its first read;
    // it must give the same hashes whenever it runs, so it holds its own copy of what it hashes.
    template <typename Capture>
    static ActionFieldBaseline deferred(Capture capture) {
        ActionFieldBaseline baseline;
        baseline.m_state = std::make_shared<Deferred<Capture>>(std::move(capture));
        return baseline;
    }

    bool has_value() const { return m_state != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The hashes; only for a baseline that has a value.
    const ActionFieldHashes& operator*() const { return hashes(); }
    const ActionFieldHashes* operator->() const { return &hashes(); }
    // The hashes; throws std::bad_optional_access when there is no baseline.
    const ActionFieldHashes& value() const;
    void reset() { m_state.reset(); }

    friend bool operator==(const ActionFieldBaseline& a, const ActionFieldBaseline& b);
    friend bool operator==(const ActionFieldBaseline& a, const ActionFieldHashes& b);

private:
    struct State {
        virtual ~State() = default;
        // Fills `hashes` for a deferred baseline, then lets go of what it hashed.
        virtual void capture() {}
        std::once_flag once;
        ActionFieldHashes hashes;
    };
    // One allocation holds the state and the capture together.
    template <typename Capture>
    struct Deferred final : State {
        explicit Deferred(Capture c) : held(std::move(c)) {}
        void capture() override {
            hashes = (*held)();
            held.reset();
        }
        std::optional<Capture> held;
    };

    const ActionFieldHashes& hashes() const;

    std::shared_ptr<State> m_state;
};

} // namespace corvane::actions
