/*
 * Finds journal entries that say the same thing within the same UTC minute and keeps the first of
 * them. journalDuplicateKey reduces an entry to one string from normalised text and a minute
 * stamp, and removeJournalDuplicates compacts the list with a set of the keys seen.
 * dedupeJournalEntries runs the same pass on a copy.
 */
#include "features/commercial/domain/journal_duplicates.h"

#include <QDate>

#include <unordered_set>

namespace corvane::commercial {
namespace {

// "yyyy-MM-dd HH:mm" of an instant in UTC, written by hand: every entry of every line is keyed on
// every draft write.
QString utcMinuteText(const DateTime& instant) {
    constexpr qint64 kMicrosPerMinute = 60'000'000;
    constexpr qint64 kMinutesPerDay = 24 * 60;
    const qint64 micros = instant.microsecondsSinceEpoch();
    // Division truncates towards zero, so a negative remainder takes one more off to round down:
    // -1 microsecond becomes minute -1, which is 23:59 on 1969-12-31, and not minute 0.
    qint64 minutes = micros / kMicrosPerMinute - (micros % kMicrosPerMinute < 0 ? 1 : 0);
    qint64 days = minutes / kMinutesPerDay - (minutes % kMinutesPerDay < 0 ? 1 : 0);
    const qint64 minuteOfDay = minutes - days * kMinutesPerDay;
    // 2440588 is the Julian day of 1970-01-01, the day from which `days` counts.
    const QDate date = QDate::fromJulianDay(2440588 + days);
    // The buffer has room for a four-digit year; outside that range the bare minute count still
    // tells instants apart by minute.
    if (date.year() < 0 || date.year() > 9999) {
        return QString::number(minutes);
    }
    char text[17];
    const auto put = [&text](int at, int value, int digits) {
        // Digits are filled from the right, which pads with zeros: month 3 in two places gives
        // "03".
        for (int i = digits - 1; i >= 0; --i) {
            text[at + i] = char('0' + value % 10);
            value /= 10;
        }
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    text[10] = ' ';
    put(11, int(minuteOfDay / 60), 2);
    text[13] = ':';
    put(14, int(minuteOfDay % 60), 2);
    text[16] = 0;
    return QString::fromLatin1(text, 16);
}

} // namespace

QString normaliseJournalText(const QString& text) {
    return text.simplified().toLower();
}

QString journalDuplicateKey(const CommercialJournalEntry& entry) {
    QString time;
    if (const std::optional<DateTime> created = DateTime::parse(entry.createdAt)) {
        time = utcMinuteText(*created);
    } else {
        time = normaliseJournalText(entry.createdAt);
    }
    const QChar separator = u'|';
    return normaliseJournalText(entry.role) + separator + normaliseJournalText(entry.status) + separator +
           normaliseJournalText(entry.comment) + separator + normaliseJournalText(entry.responder) +
           separator + normaliseJournalText(entry.signature) + separator +
           normaliseJournalText(entry.rejectedValueNote) + separator + time;
}

std::vector<CommercialJournalEntry> dedupeJournalEntries(const std::vector<CommercialJournalEntry>& entries) {
    std::vector<CommercialJournalEntry> kept = entries;
    removeJournalDuplicates(kept);
    return kept;
}

bool removeJournalDuplicates(std::vector<CommercialJournalEntry>& entries) {
    if (entries.size() < 2) {
        return false;
    }
    std::unordered_set<QString> seen;
    seen.reserve(entries.size());
    size_t kept = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!seen.insert(journalDuplicateKey(entries[index])).second) {
            continue;
        }
        // Survivors close the gaps as the scan goes: keys A, B, A, C leave C moved from index 3 to
        // 2 and `kept` at 3. The test avoids moving an entry onto itself.
        if (kept != index) {
            entries[kept] = std::move(entries[index]);
        }
        ++kept;
    }
    if (kept == entries.size()) {
        return false;
    }
    entries.erase(entries.begin() + qsizetype(kept), entries.end());
    return true;
}

} // namespace corvane::commercial
