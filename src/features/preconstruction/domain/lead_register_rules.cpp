/*
 * Decides what the leads register accepts and shows without touching a window: the checks on a new
 * lead, the typed value, a lead's dated history and some short texts. The functions keep no state.
 * The add check relies on the value parser for its last test, and the history turns to the page's
 * maps only when the journal holds nothing for the lead.
 */
#include "features/preconstruction/domain/lead_register_rules.h"

#include <algorithm>
#include <cmath>

namespace corvane::preconstruction {

QString addLeadProblem(const AddLeadInput& input) {
    if (input.name.trimmed().isEmpty()) {
        return QStringLiteral("Enter the project / opportunity name.");
    }
    if (input.location.trimmed().isEmpty()) {
        return QStringLiteral("Enter the location or area.");
    }
    if (input.client.trimmed().isEmpty()) {
        return QStringLiteral("Enter the client / organisation.");
    }
    if (!input.ownerChosen) {
        return QStringLiteral("Select the lead owner.");
    }
    if (input.statusNote.trimmed().isEmpty()) {
        return QStringLiteral("Enter a current status note.");
    }
    // A blank value passes, because it parses to an optional holding 0, which still tests as true.
    if (!parseLeadValue(input.value)) {
        return QStringLiteral("Enter a valid estimated value or leave it blank.");
    }
    return {};
}

std::optional<double> parseLeadValue(const QString& text) {
    QString cleaned = text;
    // Commas are dropped wherever they stand: "£1,250,000" gives 1250000, and "12,50" gives 1250.
    cleaned.remove(QLatin1Char(',')).remove(QChar(0x00A3));
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty()) {
        return 0.0;
    }
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

QList<LeadActionJournalEntry> datedLeadHistory(const IntelligenceOpportunity& lead, const LeadMaps& maps,
                                               const LeadJournal& journal) {
    QList<LeadActionJournalEntry> entries = journal.value(lead.id);
    if (!entries.isEmpty()) {
        // Sorts a copy, so the journal keeps its stored order; entries with equal times stay in
        // that order.
        std::stable_sort(entries.begin(), entries.end(), [](const LeadActionJournalEntry& a, const LeadActionJournalEntry& b) {
            return a.recordedAt < b.recordedAt;
        });
        return entries;
    }
    const QString note = maps.statusNotes.value(lead.id);
    if (note.trimmed().isEmpty()) {
        return {};
    }
    LeadActionJournalEntry initial;
    initial.id = QStringLiteral("initial-") + lead.id;
    initial.summary = note;
    initial.recordedAt = maps.statusDates.contains(lead.id) ? maps.statusDates.value(lead.id) : lead.verifiedAt;
    if (maps.nextFollowUps.contains(lead.id)) {
        initial.nextFollowUpAt = maps.nextFollowUps.value(lead.id);
    }
    return {initial};
}

QString leadOwnerDisplayName(const QString& displayName, const QString& optionLabel) {
    const QString separator = QStringLiteral(" \u00b7 ");
    const qsizetype cut = optionLabel.lastIndexOf(separator);
    // Without a separator `cut` is -1, and cutting there would start at the label's third
    // character, so the name is kept.
    if (displayName.startsWith(QStringLiteral("User ")) && cut >= 0) {
        return optionLabel.mid(cut + separator.size());
    }
    return displayName;
}

QString leadJournalCountText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

bool leadTenderDateIsPast(const std::optional<DateTime>& date, const QDate& today) {
    // Whole local days are compared, so a tender due earlier today is not past, and a missing date
    // never is.
    return date && date->toLocal().toQDateTime().date() < today;
}

} // namespace corvane::preconstruction
