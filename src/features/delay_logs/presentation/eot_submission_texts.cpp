/*
 * Works out what a submission form opens with from an event and its project, and which required
 * fields are still blank. Each letter text is cleaned first and then searched for fixed phrases of
 * older wording; a match drops the text or, for the evidence, rebuilds it from the notice it
 * names. Dates fall back in steps: the event's own value, then the project's, with the revised
 * handover counted from whichever contract handover is shown. The functions take the event and
 * project as const and return new values, so they can be called in any order.
 */
#include "features/delay_logs/presentation/eot_submission_texts.h"

#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/domain/delay_eot_vocabulary.h"

#include <QRegularExpression>

#include <initializer_list>

namespace corvane::delay_logs {

namespace {

// Only the text is lowered, so the phrases must be given in lower case; one with a capital could
// not match. They also rely on the single spaces left by the cleaning. One hit marks the whole
// text as old, including words typed around the phrase.
bool containsLegacyPhrase(const QString& cleaned, std::initializer_list<const char*> phrases) {
    const QString lower = cleaned.toLower();
    for (const char* phrase : phrases) {
        if (lower.contains(QLatin1String(phrase))) {
            return true;
        }
    }
    return false;
}

bool isLegacyEwnProgrammeImpact(const QString& cleaned) {
    return containsLegacyPhrase(cleaned, {"matter notified under the ewn", "the ewn identified", "current position and time effect:",
                                          "assessed against the current claim update"});
}

bool isLegacyEwnEvidenceDump(const QString& cleaned) {
    return containsLegacyPhrase(cleaned, {"source early warning notice", "supporting notice: ewn", "original matter notified:",
                                          "mitigation/action recorded:"});
}

// "EWN EW-3" for the first notice reference named in the text; empty without one.
QString eotReferencedEwn(const QString& text) {
    // The prefix is optional and only the number part is captured, so "ew-3" and "EWN EW-3" both
    // come out as "EWN EW-3". The word boundaries stop a match inside a longer word.
    static const QRegularExpression reference(QStringLiteral("\\b(?:EWN\\s+)?(EW-\\d+)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = reference.match(text);
    return match.hasMatch() ? QStringLiteral("EWN ") + match.captured(1).toUpper() : QString();
}

// "issued 03/02/2026 to the Employer's Agent", the recipient running to the next full stop.
QString eotReferencedEwnIssuedLine(const QString& text) {
    // The date is matched by its shape and passed on as text, never parsed. The recipient needs at
    // least one character that is not a full stop.
    static const QRegularExpression issued(QStringLiteral("issued\\s+([0-9]{2}/[0-9]{2}/[0-9]{4})\\s+to\\s+([^\\.]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = issued.match(text);
    if (!match.hasMatch()) {
        return {};
    }
    return QStringLiteral("issued ") + match.captured(1) + QStringLiteral(" to ") + match.captured(2).trimmed();
}

// Old evidence naming EW-3, "issued 03/02/2026 to the Employer's Agent.", gives the first line
// "Early warning relied upon: EWN EW-3, issued 03/02/2026 to the Employer's Agent." and then the
// general sentence. Without a reference only the general sentence is left, even when an issue date
// is present.
QString legacyEvidenceReplacement(const QString& cleaned) {
    QStringList lines;
    const QString notice = eotReferencedEwn(cleaned);
    if (!notice.isEmpty()) {
        const QString issuedLine = eotReferencedEwnIssuedLine(cleaned);
        // Both values go into one arg() call, so a percent sign and digit in the recipient's name
        // are not taken for a placeholder.
        lines.append(issuedLine.isEmpty() ? QStringLiteral("Early warning relied upon: %1.").arg(notice)
                                          : QStringLiteral("Early warning relied upon: %1, %2.").arg(notice, issuedLine));
    }
    lines.append(QStringLiteral("It is relied upon as the background notice; current supporting records should be listed here, "
                                "including site records, photos, correspondence, instructions, specialist records, certificates "
                                "and programme records."));
    QStringList kept;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            kept.append(line.trimmed());
        }
    }
    return kept.join(QLatin1Char('\n'));
}

// A value that is present but invalid counts as none, so callers need to test only the optional.
// The time of day is dropped.
std::optional<QDate> projectDate(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return std::nullopt;
    }
    return value->date();
}

} // namespace

QString eotProgrammeImpactText(const DelayEotEvent& event) {
    const QString cleaned = cleanNoticeParagraph(event.programmeImpact);
    return isLegacyEwnProgrammeImpact(cleaned) ? QString() : cleaned;
}

// A match here never gives an empty text, unlike the other three letter fields, because the
// replacement ends with its general sentence in every case.
QString eotSupportingEvidenceText(const DelayEotEvent& event) {
    const QString cleaned = cleanNoticeParagraph(event.evidenceSummary);
    return isLegacyEwnEvidenceDump(cleaned) ? legacyEvidenceReplacement(cleaned) : cleaned;
}

QString eotMitigationActionText(const DelayEotEvent& event) {
    const QString cleaned = cleanNoticeParagraph(event.actionRequired);
    return containsLegacyPhrase(cleaned, {"identified in the ewn", "confirm the client assessment of the time effect"}) ? QString()
                                                                                                                       : cleaned;
}

QString eotCommercialPositionText(const DelayEotEvent& event) {
    const QString cleaned = cleanNoticeParagraph(event.commercialNote);
    return containsLegacyPhrase(cleaned, {"early warning notice preserves position"}) ? QString() : cleaned;
}

// Zero days gives no date rather than the base itself, so an event without a claim shows no
// revised date. Three days after 28/02/2026 is 03/03/2026; a negative count would go backwards.
std::optional<QDate> eotRevisedCompletionDateFromBaseline(const std::optional<QDate>& base, qint64 days) {
    if (!base || !base->isValid() || days == 0) {
        return std::nullopt;
    }
    return base->addDays(days);
}

// The event's date is returned as it is stored; only the project's date goes through the validity
// check.
std::optional<QDate> shownContractHandover(const DelayEotEvent& event, const projects::Project& project) {
    return event.baselineHandoverDate ? event.baselineHandoverDate : projectDate(project.proposedHandoverDate);
}

std::optional<QDate> shownForecastHandover(const DelayEotEvent& event, const projects::Project& project) {
    return event.programmeHandoverDate ? event.programmeHandoverDate : projectDate(project.forecastHandoverDate);
}

std::optional<QDate> shownRevisedHandover(const DelayEotEvent& event, const projects::Project& project) {
    if (event.revisedHandoverDate) {
        return event.revisedHandoverDate;
    }
    // Values below 1, negatives included, count as not set. Claimed 14 and agreed 10 counts 14
    // days, claimed 0 and agreed 10 counts 10, and with neither the result is 0, which yields no
    // date.
    const qint64 days = event.daysClaimed >= 1 ? event.daysClaimed : (event.daysAgreed >= 1 ? event.daysAgreed : 0);
    return eotRevisedCompletionDateFromBaseline(shownContractHandover(event, project), days);
}

QString wholeNumberFieldText(qint64 value) {
    return value == 0 ? QString() : QString::number(value);
}

// Only an exact zero is blank: 1234.5 becomes "1234.50", while 0.004 becomes "0.00".
// QString::number ignores the user's locale, so the decimal sign is always a point.
QString amountFieldText(double value) {
    return value == 0 ? QString() : QString::number(value, 'f', 2);
}

QStringList missingRequiredSubmissionFields(const DelayEotEvent& event) {
    QStringList missing;
    const QString contract = event.contractType.trimmed();
    // The default contract type counts as unanswered, so leaving the preset choice in place still
    // reports the field as missing. The comparison is exact apart from the trimmed ends.
    if (contract.isEmpty() || contract == kDefaultContractType) {
        missing.append(QStringLiteral("contract framework"));
    }
    if (event.submissionType.trimmed().isEmpty()) {
        missing.append(QStringLiteral("submission type"));
    }
    if (event.reference.trimmed().isEmpty()) {
        missing.append(QStringLiteral("reference"));
    }
    if (event.title.trimmed().isEmpty()) {
        missing.append(QStringLiteral("submission subject"));
    }
    if (event.letterRecipient.trimmed().isEmpty()) {
        missing.append(QStringLiteral("submitted / sent to"));
    }
    if (!event.noticeDate) {
        missing.append(QStringLiteral("submission date"));
    }
    return missing;
}

// Meant for a list with at least one name: an empty one would take the plural and read "Complete
// the required fields: .".
QString missingRequiredFieldsMessage(const QStringList& missing) {
    return QStringLiteral("Complete the required %1: %2.")
        .arg(missing.size() == 1 ? QStringLiteral("field") : QStringLiteral("fields"), missing.join(QStringLiteral(", ")));
}

} // namespace corvane::delay_logs
