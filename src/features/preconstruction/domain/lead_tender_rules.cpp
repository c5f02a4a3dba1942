/*
 * Prepares the starting values of a tender form from a lead and checks the ids and values that go
 * with it. leadTenderPrefill merges the lead's own fields, the metadata stored under its id and
 * the dossier, which stands in for the client and the contact name. The estimate passes through
 * leadTenderValueText, so a lead without a usable one leaves the value empty. Nothing is kept
 * between calls.
 */
#include "features/preconstruction/domain/lead_tender_rules.h"

#include "features/preconstruction/domain/tender_dialog_rules.h"

#include "core/text/uk_format.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane::preconstruction {

QString leadTenderValueText(double value) {
    // Written as a negated comparison so that NaN fails it too; isfinite is then left to catch
    // infinity.
    if (!(value > 0) || !std::isfinite(value)) {
        return {};
    }
    // The 'f' format keeps large sums out of exponent notation: 1250000 gives "1250000", not
    // "1.25e+06".
    return QString::number(value, 'f', 0);
}

bool isBackendLeadId(const QString& id) {
    // \A and \z tie the pattern to the whole string; length and alphabet are tested, not where the
    // dashes stand.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9a-fA-F-]{36}\\z"));
    return pattern.match(id).hasMatch();
}

std::optional<double> parseLeadTenderValue(const QString& text) {
    return parseAddedTenderValue(text);
}

LeadTenderPrefill leadTenderPrefill(const IntelligenceOpportunity& lead, const LeadMaps& maps,
                                    const OpportunityDossier& dossier, const DateTime& now) {
    const auto blank = [](const std::optional<QString>& text) {
        return !text || text->trimmed().isEmpty();
    };
    LeadTenderPrefill prefill;
    const auto found = maps.metadataById.constFind(lead.id);
    const std::optional<LeadMetadata> metadata =
        found != maps.metadataById.constEnd() ? std::optional(*found) : std::nullopt;
    prefill.name = lead.canonicalName;
    // Metadata wins here as soon as it exists, without the blank test that the contact name gets
    // below.
    prefill.client = metadata ? metadata->clientName : dossier.client;
    prefill.workstream = lead.sector;
    prefill.projectType = lead.projectType;
    prefill.address = lead.address;
    prefill.region = lead.region;
    prefill.value = leadTenderValueText(lead.estimatedValue);
    prefill.contactName =
        metadata && !blank(metadata->contactName) ? *metadata->contactName : dossier.primaryContact.name;
    if (metadata) {
        prefill.phone = metadata->contactPhone.value_or(QString());
        prefill.email = metadata->contactEmail.value_or(QString());
        if (metadata->expectedStart) {
            prefill.start = metadata->expectedStart->toLocal().toQDateTime().date();
        }
    }
    QStringList lines;
    const QString ownerName = maps.ownerNames.value(lead.id);
    if (!ownerName.trimmed().isEmpty()) {
        lines << QStringLiteral("Lead owner: ") + ownerName;
    }
    const QString status = maps.statusNotes.value(lead.id);
    if (!status.trimmed().isEmpty()) {
        lines << QStringLiteral("Lead status: ") + status;
    }
    if (metadata && metadata->expectedTenderAt) {
        lines << QStringLiteral("Expected tender arrival: ") +
                     text::formatDate(metadata->expectedTenderAt->toLocal().toQDateTime().date(),
                                      QStringLiteral("d MMM yyyy"));
    }
    if (metadata && !blank(metadata->notes)) {
        lines << *metadata->notes;
    }
    // Lines were added only for facts that are present, so a lead with none of them gets empty
    // notes.
    prefill.notes = lines.join(QLatin1Char('\n'));
    prefill.returnAt = defaultTenderReturn(now);
    return prefill;
}

} // namespace corvane::preconstruction
