#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

namespace corvane {

// The process-wide registry of refreshers (jobs a background tick or a manual refresh runs:
// pushing queued work, re-reading shared documents of open pages) and of draft guards (pages with
// unsaved edits that hold the sync back). Entries are keyed by their registrant (a page, a scope)
// and kept in registration order; every registrant removes its key when it closes. UI thread only.
class BackgroundSync {
public:
    using Key = const void*;
    using Refresher = std::function<QCoro::Task<void>()>;
    using DraftGuard = std::function<bool()>;

    // Adds the refresher, or replaces the one held under `key`, which keeps its turn.
    static Refresher registerRefresher(Key key, Refresher refresher);
    // Adds or replaces the draft guard under `key`; true from it means unsaved changes.
    static DraftGuard protect(Key key, DraftGuard guard);
    // Drops the refresher and the draft guard of `key`.
    static void remove(Key key);

    // True when any guard reports unsaved changes (asked in order until one does).
    static bool hasDrafts();
    // What a refused leave says, wherever the user tried to leave from (menu, keys, back arrow).
    static QString leaveRefusedText() { return QStringLiteral("Save or cancel your changes before leaving this screen."); }

    // Runs the refreshers registered now, in order, one after another: stops before the next one
    // as soon as a guard reports unsaved changes, skips those removed meanwhile, ignores their
    // errors. Finishes when the last one run has.
    static QCoro::Task<void> refresh();

    static int refresherCount();
};

} // namespace corvane
