#pragma once

#include "core/async/completion.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvane {

// Applies changes one at a time in the order they were submitted. A change starts only when the
// one before it has finished (successfully or not); a failed change throws to its own caller and
// the next change still runs. Dropping the returned task does not cancel the change. The chain
// may be destroyed while changes are queued: they still run, in order.
class SerialChain {
public:
    SerialChain();

    // `change` is called when its turn comes (tasks start eagerly, so it must not be created
    // earlier). The returned task finishes when this change has.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> change);

    // Changes submitted and not yet finished, the running one included.
    int pendingCount() const;
    bool isIdle() const { return pendingCount() == 0; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace corvane
