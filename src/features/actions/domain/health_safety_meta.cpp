/*
 * Reads health and safety details from the newest matching journal entry and turns them into text
 * for display, with the record's owner standing in when that entry names no assessor.
 */
#include "features/actions/domain/health_safety_meta.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"

#include <cmath>

namespace corvane::actions {

namespace {

QString healthSafetyScoreNumberText(double score) {
    if (std::floor(score) == score) {
        return QString::number(score, 'f', 0);
    }
    // Scaling by ten before rounding leaves one decimal: 87.46 becomes 874.6, then 875, then
    // "87.5". A score of 89.96 gives "90.0", since the test for a whole number looks at the
    // unrounded score.
    const double tenths = std::round(score * 10); // std::round takes halves away from zero
    return QString::number(tenths / 10, 'f', 1);
}

} // namespace

bool isHealthSafetyRecord(const ProjectActionItem& item) {
    return item.category.trimmed().toLower() == QStringLiteral("h&s");
}

std::optional<Json> healthSafetyMetaForAction(const ProjectActionItem& item) {
    return latestJournalEntryOfType(item.clientJournal, kHealthSafetyMetaType);
}

std::optional<QString> healthSafetyAssessorForAction(const ProjectActionItem& item) {
    if (const std::optional<Json> meta = healthSafetyMetaForAction(item)) {
        // The order of the keys is their priority, and a blank first name falls through to the
        // second.
        for (const char* key : {"assessor_or_reporter", "inspection_carried_out_by"}) {
            if (const std::optional<QString> name = optionalText(json::member(*meta, key))) {
                return name;
            }
        }
    }
    return optionalText(item.ownerName);
}

std::optional<QString> healthSafetyScoreForAction(const ProjectActionItem& item) {
    const std::optional<Json> meta = healthSafetyMetaForAction(item);
    if (!meta) {
        return std::nullopt;
    }
    const Json& score = json::member(*meta, "score");
    if (score.is_number()) {
        const double value = score.get<double>();
        // An infinite or NaN score gives no text, so neither can reach a document.
        return std::isfinite(value) ? std::optional<QString>(healthSafetyScoreNumberText(value)) : std::nullopt;
    }
    return optionalText(score);
}

} // namespace corvane::actions
