/*
 * Sorts a project's site records into early warnings, issued notices and logged-only events, and
 * turns them into the wording a delay signal carries. The tests run on lower-cased text, so a
 * phrase in the details or a tag can count as much as a status. The text builders cut a record's
 * details into labelled sections, take the first one that has content, shorten it and set it into
 * a fixed sentence. No function here changes the records it is given.
 */
#include "features/delay_logs/domain/early_warning_notice.h"

#include "features/delay_logs/domain/delay_log_date_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace corvane::delay_logs {
namespace {

using actions::ProjectActionItem;

// Matched as plain substrings of lower-cased text, so an entry written with a capital could never
// match.
constexpr std::array<QLatin1StringView, 8> kEarlyWarningFragments{
    QLatin1StringView("early warning"),           QLatin1StringView("potential event"),
    QLatin1StringView("potential-event"),         QLatin1StringView("potential_contract_event"),
    QLatin1StringView("potential-contract-event"), QLatin1StringView("early-warning"),
    QLatin1StringView("early_warning"),           QLatin1StringView("ewn"),
};

// noticeSection looks for these labels in exact case with the colon; a label spelt differently in
// the details leaves its section empty.
const QString kSubjectLabel = QStringLiteral("Subject:");
const QString kDescriptionLabel = QStringLiteral("Description of matter / risk:");
// Only marks where the subject or description ends; the block under it is not read into a section.
const QString kAffectsLabel = QStringLiteral("This matter may affect:");
const QString kImpactLabel = QStringLiteral("Potential impact:");
const QString kMitigationLabel = QStringLiteral("Proposed mitigation / action required:");

// The present texts and then every tag, joined with single blanks and lower-cased.
QString loweredNoticeText(const QList<std::optional<QString>>& texts, const QStringList& tags) {
    // Because the texts are joined with a blank, a phrase can also match across two neighbours: a
    // text "Early" followed by "Warning" reads as "early warning".
    QStringList parts;
    for (const std::optional<QString>& text : texts) {
        if (text) {
            parts.append(*text);
        }
    }
    parts.append(tags);
    return parts.join(QLatin1Char(' ')).toLower();
}

bool isBlankNoticeText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

} // namespace

bool isEarlyWarningItem(const ProjectActionItem& item) {
    const QString text =
        loweredNoticeText({item.category, item.reference, item.source, item.title, item.details}, item.tags);
    for (const QLatin1StringView fragment : kEarlyWarningFragments) {
        if (text.contains(fragment)) {
            return true;
        }
    }
    // Catches records that only their number gives away: "EW-004" passes although no fragment
    // occurs in it.
    return item.displayReference().toLower().startsWith(QLatin1StringView("ew"));
}

bool isEarlyWarningCandidateActionItem(const ProjectActionItem& item) {
    return isEarlyWarningItem(item) || item.category.trimmed().toLower() == QLatin1StringView("delay risk");
}

bool isIssuedEarlyWarningNotice(const ProjectActionItem& item) {
    return isEarlyWarningItem(item) && isIssuedNoticeOfEarlyWarningItem(item);
}

bool isLoggedOnlyPotentialEvent(const ProjectActionItem& item) {
    if (item.source.trimmed().toLower() != QLatin1StringView("potential event record")) {
        return false;
    }
    const QString status = item.status.trimmed().toLower();
    // A record saved without a status counts as logged only too.
    return status.isEmpty() || status == QLatin1StringView("logged only");
}

QString potentialEventContractFramework(const ProjectActionItem& item) {
    static const QLatin1StringView prefix("contract-framework:");
    for (const QString& tag : item.tags) {
        const QString value = tag.trimmed().toLower();
        // A tag that is no framework tag, or names an unknown framework, does not end the search;
        // a later tag can still supply the answer.
        if (!value.startsWith(prefix)) {
            continue;
        }
        // Blanks were trimmed around the whole tag, not after the colon, so
        // "contract-framework:jct" is recognised while a value with a blank before it matches none
        // of the names.
        const QString framework = value.mid(prefix.size());
        if (framework == u"jct" || framework == u"nec") {
            return framework.toUpper();
        }
        // The value is lower case by now, so only its first letter needs raising: "bespoke"
        // becomes "Bespoke".
        if (framework == u"bespoke" || framework == u"other") {
            return framework.left(1).toUpper() + framework.mid(1);
        }
    }
    return {};
}

// Does not check that the record is about an early warning: a status containing "issued" is enough
// for any record. Callers must have established isEarlyWarningItem first, as
// isIssuedEarlyWarningNotice does.
bool isIssuedNoticeOfEarlyWarningItem(const ProjectActionItem& item) {
    // The source decides alone, whatever the status, so a "Logged only" record passes here as
    // well; isLoggedOnlyPotentialEvent tells those apart.
    if (item.source.trimmed().toLower() == QLatin1StringView("potential event record")) {
        return true;
    }
    if (item.status.toLower().contains(QLatin1StringView("issued"))) {
        return true;
    }
    const QString text = loweredNoticeText({item.source, item.evidenceNote, item.details}, item.tags);
    return text.contains(QLatin1StringView("early warning notice issued")) ||
           text.contains(QLatin1StringView("ew-issued"));
}

QList<ProjectActionItem> earlyWarningCandidatesNewestFirst(const QList<ProjectActionItem>& siteRecords) {
    QList<ProjectActionItem> candidates;
    for (const ProjectActionItem& item : siteRecords) {
        if (isEarlyWarningCandidateActionItem(item)) {
            candidates.append(item);
        }
    }
    // The comparison must stay strict: with >= two records raised at the same moment would each
    // come before the other, which the sort does not allow.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.raisedAt > b.raisedAt; });
    return candidates;
}

QString journalEntryText(const Json& entry, const char* key) {
    if (!entry.is_object()) {
        return {};
    }
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) {
        return {};
    }
    // Text is taken without its JSON quotes; other values are written out, so the number 7 gives
    // "7" and true gives "true".
    return found->is_string() ? json::toQString(found->get<std::string>()) : json::toQString(found->dump());
}

bool isEventCorrespondenceEntry(const Json& entry) {
    return entry.is_object() && journalEntryText(entry, "type") == QLatin1String("project-event-correspondence");
}

QString firstText(const QList<std::optional<QString>>& texts, const QString& fallback) {
    for (const std::optional<QString>& text : texts) {
        if (!isBlankNoticeText(text)) {
            return text->trimmed();
        }
    }
    // Returned as passed in; unlike the texts, the fallback is not trimmed.
    return fallback;
}

QString noticeRecipientLine(const std::optional<QString>& text) {
    if (!text) {
        return {};
    }
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    // Text that starts with a line break yields an empty first piece, and a line may hold blanks
    // only, so the loop goes on until a piece has content.
    for (const QString& piece : text->split(lineBreaks)) {
        const QString line = piece.trimmed();
        if (!line.isEmpty()) {
            return line;
        }
    }
    return {};
}

QString earlyWarningRecipient(const ProjectActionItem& item) {
    // A missing or blank owner name arrives as an empty line, which firstText passes over in
    // favour of the fallback.
    return firstText({noticeRecipientLine(item.ownerName)}, QStringLiteral("Contract Administrator"));
}

QString slug(const QString& text) {
    static const QRegularExpression otherCharacters(QStringLiteral("[^a-z0-9]+"));
    // Lower-casing has to come first, since the pattern would otherwise turn capitals into
    // hyphens. Accented letters fall outside a-z and become hyphens as well.
    const QString hyphenated = text.toLower().replace(otherCharacters, QStringLiteral("-"));
    // Stays true for a text with no characters at all, so an empty name gets the fallback too.
    bool onlyHyphens = true;
    for (const QChar c : hyphenated) {
        onlyHyphens = onlyHyphens && c == QLatin1Char('-');
    }
    return onlyHyphens ? QStringLiteral("corvane") : hyphenated;
}

QString noticeSection(const QString& text, const QString& startLabel, const QStringList& endLabels) {
    const qsizetype start = text.indexOf(startLabel);
    if (start < 0) {
        return {};
    }
    const qsizetype from = start + startLabel.size();
    qsizetype end = text.size();
    for (const QString& label : endLabels) {
        // Searching from the end of the start label ignores labels that stand before it. The
        // smallest position wins, so the order of `endLabels` does not matter: "Subject: Late
        // steel Potential impact: Two weeks" gives "Late steel" for the subject.
        const qsizetype at = text.indexOf(label, from);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return text.mid(from, end - from).trimmed();
}

EarlyWarningNoticeSections earlyWarningNoticeSectionsFromText(const QString& text, int depth) {
    EarlyWarningNoticeSections sections;
    sections.subject =
        noticeSection(text, kSubjectLabel, {kDescriptionLabel, kAffectsLabel, kImpactLabel, kMitigationLabel});
    sections.description = noticeSection(text, kDescriptionLabel, {kAffectsLabel, kImpactLabel, kMitigationLabel});
    sections.potentialImpact = noticeSection(text, kImpactLabel, {kMitigationLabel});
    sections.mitigation = noticeSection(text, kMitigationLabel, {});
    // A notice pasted into another's description: read the inner one instead.
    if (depth < 2 && sections.description.contains(kDescriptionLabel)) {
        // The inner reading replaces the outer one whole, subject included. Calls at depth 0 and 1
        // may unwrap; the one at depth 2 returns what it read even if a label is still inside.
        return earlyWarningNoticeSectionsFromText(sections.description, depth + 1);
    }
    return sections;
}

EarlyWarningNoticeSections earlyWarningNoticeSections(const ProjectActionItem& item) {
    return earlyWarningNoticeSectionsFromText(item.details.value_or(QString()));
}

QString cleanNoticeParagraph(const QString& text) { return text.simplified(); }

QString briefNoticeText(const QString& text) {
    constexpr qsizetype kBriefLength = 260;
    constexpr qsizetype kEarliestCut = 80;
    // Cleaning comes before measuring, so line breaks and padding do not use up the length; a text
    // of exactly 260 cleaned characters is returned uncut.
    const QString clean = cleanNoticeParagraph(text);
    if (clean.size() <= kBriefLength) {
        return clean;
    }
    QString cut = clean.left(kBriefLength);
    while (!cut.isEmpty() && cut.back().isSpace()) {
        cut.chop(1);
    }
    // lastIndexOf gives -1 for a mark that does not occur, so the maximum is the last mark found,
    // or -1 and below the limit when there is none.
    const qsizetype sentenceEnd =
        std::max({cut.lastIndexOf(QLatin1Char('.')), cut.lastIndexOf(QLatin1Char('!')), cut.lastIndexOf(QLatin1Char('?'))});
    // The limit keeps a short opening sentence from standing for the whole matter. A last full
    // stop at position 199 gives 200 characters; one at position 40 is passed over and the text is
    // cut at a word instead.
    if (sentenceEnd >= kEarliestCut) {
        return cut.left(sentenceEnd + 1);
    }
    const qsizetype space = cut.lastIndexOf(QLatin1Char(' '));
    // With no space from position 80 on, the text stays cut in mid-word, and the dots bring it to
    // at most 263 characters.
    if (space >= kEarliestCut) {
        cut.truncate(space);
    }
    return cut + QStringLiteral("...");
}

QString potentialEventMatter(const ProjectActionItem& item) {
    const EarlyWarningNoticeSections sections = earlyWarningNoticeSections(item);
    // The description says most, so it comes first; the subject and then the record's title stand
    // in when the details hold no labelled blocks.
    return briefNoticeText(firstText({sections.description, sections.subject, item.title},
                                     QStringLiteral("Potential event recorded.")));
}

QString earlyWarningDelayCause(const ProjectActionItem& item) {
    const EarlyWarningNoticeSections sections = earlyWarningNoticeSections(item);
    const QString matter = firstText({sections.description, sections.subject, item.title},
                                     QStringLiteral("Delay event arising from issued Early Warning Notice."));
    // All values go into one arg call on purpose: it fills the markers in a single pass, so a "%1"
    // typed into the matter stays as text. Chained calls would replace it with a later value.
    return QStringLiteral("EWN %1 was issued on %2 to %3. It notified the following matter: %4")
        .arg(item.displayReference(), shortDateTimeText(item.raisedAt), earlyWarningRecipient(item),
             briefNoticeText(matter));
}

QString earlyWarningEvidenceSummary(const ProjectActionItem& item) {
    return QStringLiteral("EWN %1, issued %2 to %3, is relied upon as the background notice.\n"
                          "The EOT claim should be supported by the EWN and the current records proving the "
                          "assessed delay and any financial impact.")
        .arg(item.displayReference(), shortDateTimeText(item.raisedAt), earlyWarningRecipient(item));
}

QString earlyWarningAffectedActivity(const ProjectActionItem& item) {
    const QString activity = item.linkedProgrammeActivity.value_or(QString()).trimmed();
    // The Potential Event Record dialog writes this placeholder when nothing was chosen.
    if (!activity.isEmpty() && activity.toLower() != QLatin1StringView("potential programme impact")) {
        return activity;
    }
    return item.title + QStringLiteral(" - affected works / programme sequence");
}

// Only the ends of each text are trimmed, so line breaks inside a text survive and one text may
// fill several lines.
QString joinNonEmpty(const QStringList& texts, const QString& fallback) {
    QStringList kept;
    for (const QString& text : texts) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept.isEmpty() ? fallback : kept.join(QLatin1Char('\n'));
}

} // namespace corvane::delay_logs
