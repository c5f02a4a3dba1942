/*
 * Turns one record into the texts, colours and measures of its PDF card, without drawing anything.
 * Chips and notes are appended in print order, so moving a block here moves it on the card. Where
 * optionalText finds nothing in an optional field, its chip or note is left out. Due text and
 * frame both depend on the `today` passed in, so calls for one card need the same day to agree.
 */
#include "features/actions/domain/action_pdf_card_rules.h"

#include "core/text/uk_format.h"
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_texts.h"
#include "features/actions/domain/health_safety_meta.h"
#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"

#include <QStringList>

#include <cmath>

namespace corvane::actions {

namespace {

// The leading FF is the alpha byte of an ARGB value; without it the colour would be fully
// transparent.
constexpr quint32 kCardFrameOverdueBorder = 0xFFE57373;
constexpr quint32 kCardFrameBorder = 0xFFCFD8DC;
constexpr quint32 kCardFrameClosedFill = 0xFFFAFAFA;
constexpr quint32 kCardFrameFill = 0xFFFFFFFF;

// The chip shows the text optionalText returns, not the value passed in, and has no colour of its
// own.
void addCardChipWhenText(QList<ActionPdfDetailChip>& chips, const QString& label, const std::optional<QString>& value) {
    if (const std::optional<QString> text = optionalText(value)) {
        chips.append({label, *text, std::nullopt});
    }
}

} // namespace

QString actionPdfCardMetaLine(const ProjectActionItem& item) {
    const QString time = recordRaisedTime(item);
    // Without a raised time the separator goes too: "09:15 / Snag by Site team" becomes "Snag by
    // Site team".
    QString line = time.isEmpty() ? item.category : time + QStringLiteral(" / ") + item.category;
    if (const std::optional<QString> raisedBy = optionalText(item.raisedBy)) {
        line += QStringLiteral(" by ") + *raisedBy;
    }
    return line;
}

QList<ActionPdfDetailChip> actionPdfCardDetails(const ProjectActionItem& item, const QDate& today) {
    QList<ActionPdfDetailChip> chips;
    const bool healthSafety = isHealthSafetyRecord(item);
    if (healthSafety) {
        chips.append({QStringLiteral("Assessor / incident reporter"),
                      healthSafetyAssessorForAction(item).value_or(QStringLiteral("Not recorded")), std::nullopt});
        if (const std::optional<QString> score = healthSafetyScoreForAction(item)) {
            chips.append({QStringLiteral("H&S score"), *score + QStringLiteral("%"), std::nullopt});
        }
    } else {
        chips.append({QStringLiteral("Owner"), fallback(item.ownerName, item.ownerType), std::nullopt});
        chips.append({QStringLiteral("Owner type"), item.ownerType, std::nullopt});
        addCardChipWhenText(chips, QStringLiteral("Owner company"), item.ownerCompany);
    }
    // Due and risk are appended untested for both kinds of record, so the shortest list has three
    // chips for a health and safety record and four for any other.
    chips.append({QStringLiteral("Due"), actionPdfDueText(item, today), std::nullopt});
    chips.append({QStringLiteral("Risk"), item.riskAllocation, std::nullopt});
    addCardChipWhenText(chips, QStringLiteral("Commercial ref"), item.linkedCommercialReference);
    addCardChipWhenText(chips, QStringLiteral("Programme activity"), item.linkedProgrammeActivity);
    addCardChipWhenText(chips, QStringLiteral("Source"), item.source);
    // One figure above 0 brings in both, so a claim with nothing agreed yet reads "Claimed 5 /
    // agreed 0".
    if (item.delayDaysClaimed > 0 || item.delayDaysAgreed > 0) {
        chips.append({QStringLiteral("Delay days"),
                      QStringLiteral("Claimed %1 / agreed %2").arg(item.delayDaysClaimed).arg(item.delayDaysAgreed), std::nullopt});
    }
    // Compares with 0 rather than testing for more than 0, so a saving is shown as well: -250
    // reads "-GBP 250.00".
    if (const double cost = item.costImpactValue(); cost != 0) {
        chips.append({QStringLiteral("Cost impact"), actionPdfMoneyText(cost), std::nullopt});
    }
    if (item.requiresClientResponse) {
        chips.append({QStringLiteral("Client response"), QStringLiteral("Required"), std::nullopt});
    }
    // The client status is the one chip that carries a colour.
    if (hasClientActionResponse(item)) {
        chips.append({QStringLiteral("Client status"), item.clientStatus, actionPdfClientStatusColour(item.clientStatus)});
    }
    return chips;
}

QString actionPdfMoneyText(double amount) {
    // Rounds the magnitude before the sign is decided, so both signs round alike and the sign test
    // sees the amount as printed: -0.125 gives "-GBP 0.13", while -0.004 rounds to 0 and gives
    // "GBP 0.00".
    const double rounded = std::round(std::fabs(amount) * 100) / 100;
    const QString body = text::ukLocale().toString(rounded, 'f', 2);
    const bool negative = amount < 0 && rounded != 0; // no "-GBP 0.00" for a rounding crumb
    return (negative ? QStringLiteral("-GBP ") : QStringLiteral("GBP ")) + body;
}

QString actionPdfRfiEvidenceLabel(const RfiEvidenceFile& file) {
    QStringList parts{optionalText(file.label).value_or(QStringLiteral("RFI evidence"))};
    // The time can be absent, or present but invalid; either way the part is dropped, and join
    // leaves no stray separator: "plan.pdf | by Client".
    if (file.uploadedAt && file.uploadedAt->isValid()) {
        parts << QStringLiteral("uploaded ") +
                     file.uploadedAt->toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    if (const std::optional<QString> responder = optionalText(file.responder)) {
        parts << QStringLiteral("by ") + *responder;
    }
    return parts.join(QStringLiteral(" | "));
}

QList<ActionPdfLongTextEntry> actionPdfCardNotes(const ProjectActionItem& item) {
    QList<ActionPdfLongTextEntry> notes;
    if (const std::optional<QString> details = optionalText(item.details)) {
        notes.append({isHealthSafetyRecord(item) ? QStringLiteral("H&S note") : QStringLiteral("Action note"), *details});
    }
    if (const std::optional<QString> evidence = optionalText(item.evidenceNote)) {
        notes.append({QStringLiteral("Evidence note"), *evidence});
    }
    // Labels are gathered first so that several files make one note, and no files make no note
    // instead of a heading with empty text.
    QStringList evidenceLabels;
    for (const RfiEvidenceFile& file : rfiEvidenceFiles(item)) {
        evidenceLabels << actionPdfRfiEvidenceLabel(file);
    }
    if (!evidenceLabels.isEmpty()) {
        notes.append({QStringLiteral("Client response evidence"), evidenceLabels.join(QStringLiteral(", "))});
    }
    // The same test guards the client status chip, so chip and journal appear on a card together
    // or not at all.
    if (hasClientActionResponse(item)) {
        notes.append({QStringLiteral("Client / contractor response journal"), formatActionJournal(item, true)});
    }
    return notes;
}

ActionPdfCardFrame actionPdfCardFrame(const ProjectActionItem& item, const QDate& today) {
    ActionPdfCardFrame frame;
    const bool overdue = item.isOverdue(today);
    // Border follows overdue and fill follows closed, each on its own. As a closed record is not
    // overdue, three looks result: red on white, grey on white and grey on off-white.
    frame.border = overdue ? kCardFrameOverdueBorder : kCardFrameBorder;
    frame.borderWidth = overdue ? 0.9 : 0.55;
    frame.fill = item.isClosed() ? kCardFrameClosedFill : kCardFrameFill;
    return frame;
}

} // namespace corvane::actions
