/*
 * Turns a line's journal and client answer into the texts shown on screen and in exports.
 * commercialJournalEntriesForDisplay prepares the list: it drops link notices and duplicates, adds
 * the answer held in the line's own fields if the journal lacks it, and sorts by time. The export
 * texts are built from that list, one summary per entry. The latest-entry lookups work
 * differently: they read the stored journal as it is, link notices included. None of these
 * functions changes the line.
 */
#include "features/commercial/domain/commercial_journal_texts.h"

#include "features/commercial/domain/journal_duplicates.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"

#include <QStringList>

#include <algorithm>

namespace corvane::commercial {
namespace {

QString localJournalText(const DateTime& instant, const QString& format) {
    return instant.toLocal().toQDateTime().toString(format);
}

// The hour and minute as the text writes them, in its own zone. Only for text that reads as an
// ISO date: its time, when it has one, is "HH:mm" after the date and one "T" or space.
bool writtenAtMidnight(const QString& isoText) {
    const QString text = isoText.trimmed();
    // "yyyy-MM-ddTHH:mm" is 16 characters long, with the hour at index 11 and the minute at 14. A
    // shorter text has no full time and counts as midnight; the check also keeps the slices below
    // within the text.
    if (text.size() < 16) {
        return true;
    }
    return QStringView(text).sliced(11, 2) == u"00" && QStringView(text).sliced(14, 2) == u"00";
}

} // namespace

// Both role and status must match, ignoring case and outer spaces, so a client entry with the same
// status text is kept.
bool isCommercialLinkIssueEntry(const CommercialJournalEntry& entry) {
    return entry.role.trimmed().toLower() == u"contractor" &&
           entry.status.trimmed().toLower() == u"client link issued";
}

std::optional<CommercialJournalEntry> fallbackClientJournalEntry(const CommercialLine& line) {
    const QString status = clientResponseValue(line.clientStatus);
    const QString comment = line.clientComment.trimmed();
    const QString responder = line.clientResponder.trimmed();
    const QString signature = line.clientSignature.trimmed();
    const QString respondedAt = line.clientRespondedAt.trimmed();
    // A pending line with any one of these fields filled still gives an entry; only a wholly
    // untouched answer gives none.
    if (comment.isEmpty() && responder.isEmpty() && signature.isEmpty() && respondedAt.isEmpty() &&
        status == u"Pending") {
        return std::nullopt;
    }
    CommercialJournalEntry entry;
    entry.role = QStringLiteral("client");
    entry.status = status;
    entry.comment = comment;
    entry.responder = responder;
    entry.signature = signature;
    entry.createdAt = respondedAt;
    entry.rejectedValueNote = rejectedValueNote(line);
    return entry;
}

std::vector<CommercialJournalEntry> commercialJournalEntriesForDisplay(const CommercialLine& line) {
    std::vector<CommercialJournalEntry> entries;
    for (const CommercialJournalEntry& entry : line.communicationJournal) {
        if (!isCommercialLinkIssueEntry(entry)) {
            entries.push_back(entry);
        }
    }
    // Done before the fallback is compared, and once more at the end on the sorted list that may
    // include it.
    removeJournalDuplicates(entries);
    if (std::optional<CommercialJournalEntry> fallback = fallbackClientJournalEntry(line)) {
        const bool shown =
            std::any_of(entries.begin(), entries.end(), [&fallback](const CommercialJournalEntry& entry) {
                return entry.sameEntryAs(*fallback);
            });
        if (!shown) {
            entries.push_back(std::move(*fallback));
        }
    }
    std::vector<std::pair<std::optional<DateTime>, CommercialJournalEntry>> timed;
    timed.reserve(entries.size());
    for (CommercialJournalEntry& entry : entries) {
        // The time is parsed before the entry is moved away, and is held beside it so that sorting
        // does not parse the same text again and again.
        std::optional<DateTime> created = DateTime::parse(entry.createdAt);
        timed.emplace_back(std::move(created), std::move(entry));
    }
    // Entries without a readable time come first. Two such entries compare as equal, which
    // std::stable_sort needs for a valid ordering, and they keep their journal order.
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) {
            return !a.first && b.first;
        }
        return *a.first < *b.first;
    });
    entries.clear();
    for (auto& [created, entry] : timed) {
        entries.push_back(std::move(entry));
    }
    removeJournalDuplicates(entries);
    return entries;
}

QString journalEntrySummary(const CommercialJournalEntry& entry) {
    const bool contractor = entry.isContractor();
    QStringList parts;
    if (contractor) {
        parts << QStringLiteral("Contractor comment");
    } else {
        const QString responder = entry.responder.trimmed();
        const QString status = entry.status.trimmed();
        parts << (responder.isEmpty() ? QStringLiteral("Client") : responder) + QStringLiteral(" replied: ") +
                     (status.isEmpty() ? QStringLiteral("Pending") : status);
    }
    if (const QString comment = entry.comment.trimmed(); !comment.isEmpty()) {
        parts << QStringLiteral("Comment: ") + comment;
    }
    if (const QString signature = entry.signature.trimmed(); !signature.isEmpty()) {
        parts << QStringLiteral("Signed: ") + signature;
    }
    // A client time written as midnight is shown as a date alone, while a contractor entry shows
    // its time in any case. An unreadable time drops the whole part.
    const QString date =
        contractor ? clientResponseDate(entry.createdAt) : clientResponseDateAndOptionalTime(entry.createdAt);
    if (!date.isEmpty()) {
        parts << (contractor ? QStringLiteral("Logged: ") : QStringLiteral("Submitted: ")) + date;
    }
    if (const QString note = entry.rejectedValueNote.trimmed(); !note.isEmpty()) {
        parts << note;
    }
    return parts.join(QStringLiteral(" | "));
}

QString commercialJournalForExport(const CommercialLine& line) {
    QStringList summaries;
    for (const CommercialJournalEntry& entry : commercialJournalEntriesForDisplay(line)) {
        summaries << journalEntrySummary(entry);
    }
    return summaries.join(u'\n');
}

QString commentsWithClientResponse(const CommercialLine& line) {
    const QString comments = line.comments.trimmed();
    const QString journal = commercialJournalForExport(line).trimmed();
    const QString note = rejectedValueNote(line).trimmed();
    QStringList parts;
    if (!journal.isEmpty()) {
        parts << journal;
    } else if (!comments.isEmpty()) {
        parts << comments;
    }
    // The line's comments go in front only when the journal does not already contain them,
    // ignoring case: "Agreed on site" is not repeated if a summary includes "agreed on site".
    if (!comments.isEmpty() && !journal.isEmpty() && !journal.toLower().contains(comments.toLower())) {
        parts.prepend(comments);
    }
    // The journal summaries may already carry this note, so it is added only when no part contains
    // it.
    if (!note.isEmpty() && std::none_of(parts.begin(), parts.end(),
                                        [&note](const QString& part) { return part.contains(note); })) {
        parts << note;
    }
    return parts.join(u'\n');
}

QString descriptionWithRequest(const CommercialLine& line, bool includeRequestedBy) {
    const QString trimmedDescription = line.description.trimmed();
    // A blank description becomes "-", so the request details below it still have a first line to
    // stand under.
    const QString description = trimmedDescription.isEmpty() ? QStringLiteral("-") : trimmedDescription;
    const QString by = includeRequestedBy ? line.requestedBy.trimmed() : QString();
    const QString date = line.requestedDate.trimmed();
    if (by.isEmpty() && date.isEmpty()) {
        return description;
    }
    QStringList parts;
    if (!by.isEmpty()) {
        parts << QStringLiteral("Requested by: ") + by;
    }
    if (!date.isEmpty()) {
        parts << QStringLiteral("Requested: ") + date;
    }
    return description + u'\n' + parts.join(QStringLiteral(" | "));
}

QString clientResponseDate(const QString& text) {
    const std::optional<DateTime> parsed = DateTime::parse(text);
    return parsed ? localJournalText(*parsed, QStringLiteral("dd/MM/yy HH:mm")) : QString();
}

QString clientResponseDateAndOptionalTime(const QString& text) {
    const std::optional<DateTime> parsed = DateTime::parse(text);
    if (!parsed) {
        return {};
    }
    // Midnight is judged on the text as written, not on local time. "T00:00Z" therefore gives a
    // date alone, even where the local clock would read 01:00.
    const bool hasTime = !writtenAtMidnight(text);
    return localJournalText(*parsed, hasTime ? QStringLiteral("dd/MM/yy HH:mm") : QStringLiteral("dd/MM/yy"));
}

// Finds the entry by time and not by position. A dated entry gives way only to a strictly later
// one, so the first of two equal times wins; an undated one gives way to the next entry of the
// role. For times none, 10:00, 09:00, none the result is index 1. If all are undated the last
// wins, and -1 means the role has no entry.
int latestJournalEntryIndex(const CommercialLine& line, const QString& role) {
    const QString wanted = role.toLower();
    int held = -1;
    std::optional<DateTime> heldTime;
    for (int index = 0; index < int(line.communicationJournal.size()); ++index) {
        const CommercialJournalEntry& entry = line.communicationJournal[size_t(index)];
        if (entry.role.trimmed().toLower() != wanted) {
            continue;
        }
        std::optional<DateTime> created = DateTime::parse(entry.createdAt);
        if (held >= 0 && heldTime && (!created || !(*created > *heldTime))) {
            continue;
        }
        held = index;
        heldTime = std::move(created);
    }
    return held;
}

std::optional<CommercialJournalEntry> latestJournalEntry(const CommercialLine& line, const QString& role) {
    const int index = latestJournalEntryIndex(line, role);
    if (index < 0) {
        return std::nullopt;
    }
    // A copy is returned, so changing it leaves the journal as it was.
    return line.communicationJournal[size_t(index)];
}

QString rejectedValueNote(const CommercialLine& line) {
    const LineFigures figures = pageLineFigures(line.status, line.clientStatus, line.omit, line.add);
    // Only a rejected line has a note, and zero amounts are left out of it; a rejected line with
    // neither omit nor add therefore gives an empty text too.
    if (!isRejectedLine(figures)) {
        return {};
    }
    QStringList parts;
    if (!figures.omit.isZero()) {
        parts << QStringLiteral("Rejected omit value: ") + moneyText(figures.omit);
    }
    if (!figures.add.isZero()) {
        parts << QStringLiteral("Rejected add value: ") + moneyText(figures.add);
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace corvane::commercial
