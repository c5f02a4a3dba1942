#pragma once

#include <QDate>
#include <QtGlobal>

#include <optional>

// Local wall time <-> instant, exactly as QDateTime's local time gives them. The C library these
// go through re-reads the zone file's status on every call when TZ is unset, which made reading a
// list of thousands of dated rows spend most of its time there; the answers are therefore kept for
// a second (per thread) and dropped at once when the TZ variable changes, so a zone changed on the
// machine shows within a second and one changed by the process at once.
namespace corvane::local_zone {

// Milliseconds since the epoch of local midnight starting `date`; none when Qt finds no such
// local time.
std::optional<qint64> midnightMilliseconds(const QDate& date);

// The local calendar date of an instant.
QDate dateAt(qint64 millisecondsSinceEpoch);

} // namespace corvane::local_zone
