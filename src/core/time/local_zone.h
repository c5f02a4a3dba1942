#pragma once

#include <QDate>
#include <QTime>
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

// The instant a local wall-clock reading names. On a day without a clock change it is local
// midnight plus the time of day. A time in the spring gap moves forward by the gap (01:30 on a
// day the clocks go from 01:00 to 02:00 is 02:30); a time the autumn change repeats is its first
// occurrence. None when Qt finds no local midnight for the date.
std::optional<qint64> wallClockMilliseconds(const QDate& date, const QTime& time);

// The local wall-clock reading of an instant, as milliseconds since 1970-01-01T00:00 local (the
// instant shifted by the zone's offset then).
qint64 wallMillisecondsAt(qint64 millisecondsSinceEpoch);

} // namespace corvane::local_zone
