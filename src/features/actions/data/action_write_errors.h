#pragma once

#include <QString>

#include <exception>

namespace corvane::actions {

// The text a failed write is remembered by: what() of a standard exception, a fixed text for
// anything else.
QString actionWriteErrorText(std::exception_ptr error);

// True when a failed write should be queued and retried rather than reported: a time-out
// (TimeoutError), or a text that names a network failure or a gateway status ("connection
// refused", "timed out", "statuscode: 503", ...). Every other error is a refusal.
bool isTransientActionWriteError(std::exception_ptr error);
// The same test on an error's text alone.
bool isTransientActionWriteErrorText(const QString& text);

// The user text shown under a waiting write, from its last error (none for a write that has not
// failed yet).
QString pendingActionSyncExplanation(const QString& lastError);

} // namespace corvane::actions
