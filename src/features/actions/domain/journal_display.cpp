/*
 * Turns a record's client journal into readable sentences. Each raw entry is filtered and reduced
 * to a display entry, with the label and date already worded, and a second step builds the
 * sentence from that. The client fields stored on the record itself are a second source: they are
 * added as one more entry when no shown entry is from outside the contractor side. The
 * contractor-side mark set in the first step steers both that choice and the later wording.
 */
#include "features/actions/domain/journal_display.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/replaced_changes.h"

#include <QRegularExpression>
#include <QStringList>

namespace corvane::actions {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yy HH:mm");

// The label by the entry's type as written loosely (any case, blanks around it); a verbal
// sign-off is named so whoever recorded it.
QString displayLabel(const QString& type, const Json& entry) {
    // Tested before the type, so a verbal sign-off keeps its own label whichever type the entry
    // has.
    if (json::text(json::member(entry, "response_method")) == QStringLiteral("verbal")) {
        return QStringLiteral("Verbal client sign-off");
    }
    if (type == journal_type::kProjectActionUpdate) {
        return QStringLiteral("Project meeting update");
    }
    if (type == journal_type::kContractor) {
        return QStringLiteral("Contractor update");
    }
    if (type == journal_type::kClient) {
        return QStringLiteral("Client response");
    }
    if (type == journal_type::kTrade) {
        return QStringLiteral("Trade update");
    }
    // The label for a type not named above, so an unknown kind of entry is still shown when it has
    // something to say.
    return QStringLiteral("Review update");
}

// A user id is no name to show ("issued by d53e0fe5-..."); links issued before names were kept
// carry one.
bool isUserId(const QString& text) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return uuid.match(text.trimmed()).hasMatch();
}

// The link an issue entry is about, by the comment it was written with.
QString issuedLinkName(const std::optional<QString>& comment) {
    // A missing comment is read as empty text and ends at the sign-off link, as does any wording
    // not matched below. The beginnings are compared with their exact case.
    const QString text = comment.value_or(QString()).trimmed();
    if (text.startsWith(u"RFI Schedule")) {
        return QStringLiteral("RFI schedule link");
    }
    if (text.startsWith(u"Action Tracker")) {
        return QStringLiteral("Action tracker link");
    }
    if (text.startsWith(u"Client Review")) {
        return QStringLiteral("Client review link");
    }
    return QStringLiteral("Client sign-off link");
}

// Expects a status already trimmed and lower-cased, as actionJournalSentence passes it.
bool isFurtherActionStatus(const QString& status) {
    return status == u"further action required" || status == u"further attention required" ||
           status == u"more information required" || status == u"rejected";
}

} // namespace

QList<ActionJournalDisplayEntry> actionJournalDisplayEntries(const ProjectActionItem& item, bool includeTradeComments) {
    QList<ActionJournalDisplayEntry> entries;
    for (const Json& entry : item.clientJournal) {
        const QString type = json::text(json::member(entry, "type")).value_or(QString()).trimmed().toLower();
        // The type was trimmed and lower-cased above, so these comparisons also catch loosely
        // written types.
        if (type == u"snag-meta" || type == u"rfi-evidence" || (type == journal_type::kTrade && !includeTradeComments)) {
            continue;
        }
        if (type == journal_type::kReplacedChange) {
            if (includeTradeComments) {
                ActionJournalDisplayEntry note;
                note.label = QStringLiteral("Change replaced");
                note.responder = optionalText(json::member(entry, "responder"));
                note.dateText = journalDate(json::member(entry, "created_at"));
                // Marked contractor side so that the note does not count as a client's answer in
                // the check at the end, where it would keep the record's own response out.
                note.isContractorSide = true;
                note.sentence = replacedChangeSentence(entry);
                entries.append(note);
            }
            // Skips the entry even when no note was made, so a replaced change never reaches the
            // general handling below.
            continue;
        }
        ActionJournalDisplayEntry shown;
        shown.label = displayLabel(type, entry);
        shown.status = optionalText(json::member(entry, "status"));
        shown.comment = optionalText(json::member(entry, "comment"));
        shown.responder = optionalText(json::member(entry, "responder"));
        shown.signature = optionalText(json::member(entry, "signature"));
        shown.dateText = journalDate(json::member(entry, "created_at"));
        // The label is not part of this test, because displayLabel gives one to every entry and
        // nothing would ever be dropped.
        if (!shown.status && !shown.comment && !shown.responder && !shown.signature && !shown.dateText) {
            continue;
        }
        shown.isContractorSide = type == journal_type::kContractor || type == journal_type::kTrade;
        entries.append(shown);
    }
    const bool ownAnswer = hasText(item.clientComment) || hasText(item.clientResponder) ||
                           item.clientRespondedAt.has_value() || item.clientStatus.trimmed().toLower() != u"pending";
    // An empty list relies on hasClientActionResponse, while a list with entries needs an answer
    // in the record's own fields. For example, a journal holding only an issued link, on a record
    // whose status is "Signed off", goes on to get a response entry; with the status "Pending" and
    // the other client fields empty it is returned as it is.
    if (entries.isEmpty() ? !hasClientActionResponse(item) : !ownAnswer) {
        return entries;
    }
    ActionJournalDisplayEntry response;
    response.label = QStringLiteral("Client response");
    response.status = item.clientStatus;
    response.comment = item.clientComment;
    response.responder = item.clientResponder;
    response.signature = item.clientSignature;
    response.dateText = journalDate(item.clientRespondedAt);
    // A journal with a client's answer in it is the history of answers; one with only the
    // link's issue would otherwise hide what the client answered on the record.
    for (const ActionJournalDisplayEntry& shown : entries) {
        // One entry from outside the contractor side is enough to leave the record's own response
        // out. With an empty list the loop does nothing and the response is added.
        if (!shown.isContractorSide) {
            return entries;
        }
    }
    entries.append(response);
    return entries;
}

QString journalSignedBy(const ActionJournalDisplayEntry& entry) {
    const auto named = [](const std::optional<QString>& text) {
        const QString trimmed = text.value_or(QString()).trimmed();
        // A user id counts as no name, so a signature with an id as responder gives " by
        // <signature>" and two ids give an empty text.
        return isUserId(trimmed) ? QString() : trimmed;
    };
    const QString signature = named(entry.signature);
    const QString responder = named(entry.responder);
    if (!entry.isContractorSide && !signature.isEmpty() && !responder.isEmpty()) {
        return QStringLiteral(" by ") + signature + QStringLiteral(" on behalf of ") + responder;
    }
    if (!signature.isEmpty()) {
        return QStringLiteral(" by ") + signature;
    }
    if (!responder.isEmpty()) {
        return QStringLiteral(" by ") + responder;
    }
    return {};
}

QString actionJournalSentence(const ActionJournalDisplayEntry& entry) {
    if (entry.sentence) {
        return *entry.sentence;
    }
    // The lower-cased status is only for choosing the wording; the general sentence at the end
    // shows the status as it was stored.
    const QString status = entry.status.value_or(QString()).trimmed().toLower();
    // The name, date and comment pieces each bring their own leading space, so a missing one
    // leaves no gap and the full stop still follows directly.
    const QString by = journalSignedBy(entry);
    const QString on = hasText(entry.dateText) ? QStringLiteral(" on ") + *entry.dateText : QString();
    const QString note = hasText(entry.comment) ? QStringLiteral(" Comment: ") + *entry.comment : QString();
    if (entry.isContractorSide && status == u"client link issued") {
        // The comment is used up in naming the link, so it is not repeated as a note.
        return issuedLinkName(entry.comment) + QStringLiteral(" issued") + by + on + QLatin1Char('.');
    }
    if (!entry.isContractorSide && status == u"signed off") {
        return QStringLiteral("Client signed off") + by + on + QLatin1Char('.') + note;
    }
    if (!entry.isContractorSide && isFurtherActionStatus(status)) {
        return QStringLiteral("Client requested further action") + by + on + QLatin1Char('.') + note;
    }
    const QString shownStatus = hasText(entry.status) ? QStringLiteral(" - ") + *entry.status : QString();
    // The general form: a contractor entry with status "In progress", a responder and a comment
    // reads "Contractor update - In progress by <responder> on <date>. Comment: <comment>".
    return entry.label + shownStatus + by + on + QLatin1Char('.') + note;
}

std::optional<QString> journalDate(const std::optional<DateTime>& time) {
    if (!time || !time->isValid()) {
        return std::nullopt;
    }
    return time->toLocal().toQDateTime().toString(kDateFormat);
}

std::optional<QString> journalDate(const Json& value) {
    // Checked first because the text is read out as a string below; a missing time or a number
    // ends here as no date.
    if (!value.is_string()) {
        return std::nullopt;
    }
    return journalDate(DateTime::parse(json::toQString(value.get<std::string>()).trimmed()));
}

QString formatActionJournal(const ProjectActionItem& item, bool includeTradeComments) {
    QStringList sentences;
    for (const ActionJournalDisplayEntry& entry : actionJournalDisplayEntries(item, includeTradeComments)) {
        sentences.append(actionJournalSentence(entry));
    }
    return sentences.join(QLatin1Char('\n'));
}

} // namespace corvane::actions
