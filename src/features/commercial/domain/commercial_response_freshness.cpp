/*
 * Compares the client's latest time with the contractor's latest journal entry to tell which side
 * wrote last, reading the line afresh on each call.
 */
#include "features/commercial/domain/commercial_response_freshness.h"

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_journal_texts.h"

#include <optional>

namespace corvane::commercial {

namespace {

std::optional<DateTime> latestEntryTimeOfRole(const CommercialLine& line, const QString& role) {
    const std::optional<CommercialJournalEntry> entry = latestJournalEntry(line, role);
    return entry ? DateTime::parse(entry->createdAt) : std::nullopt;
}

std::optional<DateTime> latestClientTime(const CommercialLine& line) {
    std::optional<DateTime> client = latestEntryTimeOfRole(line, QStringLiteral("client"));
    // The line's own field also serves when a client entry exists but its time does not parse.
    return client ? client : DateTime::parse(line.clientRespondedAt);
}

} // namespace

bool hasContractorUpdateSinceClientResponse(const CommercialLine& line) {
    const std::optional<DateTime> client = latestClientTime(line);
    if (!client) {
        return false;
    }
    const std::optional<DateTime> contractor = latestEntryTimeOfRole(line, QStringLiteral("contractor"));
    return contractor && *contractor > *client;
}

bool hasClientUpdateSinceContractorResponse(const CommercialLine& line) {
    const std::optional<DateTime> client = latestClientTime(line);
    if (!client) {
        return false;
    }
    const std::optional<DateTime> contractor = latestEntryTimeOfRole(line, QStringLiteral("contractor"));
    // A client time of 10:00 without a contractor time gives true here and false in the opposite
    // check; with both at 10:00, both checks give false.
    return !contractor || *client > *contractor;
}

} // namespace corvane::commercial
