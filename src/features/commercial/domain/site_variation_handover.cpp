/*
 * Carries a site action into the commercial account and writes the surveyor's answers back onto
 * the action. Inwards, commercialLineFromAction combines the action's cost, dates and tags with
 * the statuses and journal that CommercialActionHandover::fromAction normalises;
 * handoverStatementId and handoverItemNumber work out which statement the line belongs to and its
 * number there. Outwards, notRequiredAction and resourceBreakdownRequestAction return a changed
 * copy with a new journal entry and a marker tag. The two directions share the journal's JSON keys
 * and the status wording, so a change to either has to be made on both sides.
 */
#include "features/commercial/domain/site_variation_handover.h"

#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/domain/statement_text_utilities.h"

#include <algorithm>

namespace corvane::commercial {

namespace {

// What follows the prefix is the statement's id, as in "financial-statement:main-works".
const QString kStatementTagPrefix = QStringLiteral("financial-statement:");

QString trimmedOrEmpty(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// Missing and null both give "", and a value that is not text is kept as its JSON, so the number 3
// reads "3".
QString journalText(const Json& entry, const char* key) {
    const Json& value = json::member(entry, key);
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : json::dump(value);
}

CommercialJournalEntry journalEntryFromSite(const Json& entry) {
    CommercialJournalEntry converted;
    // Anything other than "contractor" counts as the client, which includes the
    // "internal-qs-resource-request" entries written by resourceBreakdownRequestAction.
    converted.role = journalText(entry, "type").trimmed().toLower() == u"contractor" ? QStringLiteral("contractor")
                                                                                      : QStringLiteral("client");
    converted.status = journalText(entry, "status");
    converted.comment = journalText(entry, "comment");
    converted.responder = journalText(entry, "responder");
    converted.createdAt = journalText(entry, "created_at");
    return converted;
}

// The keys must stay the ones journalEntryFromSite reads, since these entries come back through it
// on a later handover.
Json siteJournalEntry(const char* type, const char* status, const QString& comment, const QString& responder,
                      const DateTime& nowUtc) {
    return Json{{"type", type},
                {"status", status},
                {"comment", comment.toStdString()},
                {"responder", responder.toStdString()},
                {"created_at", nowUtc.toUtcIsoString().toStdString()}};
}

// The tags once each, in their order, without `dropped`, with `added` at the end.
QStringList retagged(const QStringList& tags, const QString& added, const QString& dropped = {}) {
    QStringList result;
    for (const QString& tag : tags) {
        // `added` is skipped here and appended after the loop, so it ends up last even if already
        // present: a, added, b, a becomes a, b, added. The isEmpty test matters because an unset
        // `dropped` equals an empty tag and would remove it.
        if (!result.contains(tag) && tag != added && (dropped.isEmpty() || tag != dropped)) {
            result.append(tag);
        }
    }
    result.append(added);
    return result;
}

// Zero or fewer days gives an empty cell and not "0".
QString eotDaysText(int days) {
    return days >= 1 ? QString::number(days) : QString();
}

} // namespace

// Matching ignores case and outer spaces, and "agreed" is folded into "Approved". Text outside the
// list falls to "Pending", including the "Not required" that notRequiredAction writes.
QString normaliseCommercialActionStatus(const QString& status) {
    const QString key = status.trimmed().toLower();
    if (key == u"approved" || key == u"agreed") {
        return QStringLiteral("Approved");
    }
    if (key == u"disputed") {
        return QStringLiteral("Disputed");
    }
    if (key == u"rejected") {
        return QStringLiteral("Rejected");
    }
    if (key == u"needs clarification") {
        return QStringLiteral("Needs clarification");
    }
    if (key == u"breakdown requested") {
        return QStringLiteral("Breakdown requested");
    }
    return QStringLiteral("Pending");
}

CommercialActionHandover CommercialActionHandover::fromAction(const actions::ProjectActionItem& record) {
    CommercialActionHandover handover;
    // The client's own status takes precedence; the action's general status stands in when the
    // client has given none or only spaces.
    const QString source = record.clientStatus.trimmed().isEmpty() ? record.status : record.clientStatus;
    handover.clientStatus = normaliseCommercialActionStatus(source);
    // The three final answers become the line's status as they are, while the two questions put
    // the line in "Client review". The comparisons rely on the exact spellings
    // normaliseCommercialActionStatus returns, so both must change together.
    if (handover.clientStatus == u"Approved" || handover.clientStatus == u"Disputed" || handover.clientStatus == u"Rejected") {
        handover.lineStatus = handover.clientStatus;
    } else if (handover.clientStatus == u"Needs clarification" || handover.clientStatus == u"Breakdown requested") {
        handover.lineStatus = QStringLiteral("Client review");
    } else {
        handover.lineStatus = QStringLiteral("Pending");
    }
    handover.clientComment = trimmedOrEmpty(record.clientComment);
    handover.clientResponder = trimmedOrEmpty(record.clientResponder);
    handover.comments = trimmedOrEmpty(record.evidenceNote);
    handover.clientRespondedAt = record.clientRespondedAt ? record.clientRespondedAt->toUtcIsoString() : QString();
    for (const Json& entry : record.clientJournal) {
        handover.journal.push_back(journalEntryFromSite(entry));
    }
    return handover;
}

std::optional<QString> actionFinancialStatementId(const actions::ProjectActionItem& record) {
    for (const QString& tag : record.tags) {
        // The first matching tag wins, and the prefix is compared with its case as written.
        if (tag.startsWith(kStatementTagPrefix)) {
            return tag.mid(kStatementTagPrefix.size());
        }
    }
    return std::nullopt;
}

QString handoverStatementId(const actions::ProjectActionItem& record, const CommercialStatement& statement,
                            const std::optional<QString>& selectedStatementId) {
    // A tag on the action outranks the page's selection, so a tagged action goes to its own
    // statement whichever one is being viewed.
    if (const std::optional<QString> tagged = actionFinancialStatementId(record)) {
        return *tagged;
    }
    return newLineStatementId(statement, selectedStatementId);
}

int handoverItemNumber(const CommercialStatement& statement, const QString& statementId) {
    // Variations of the other statements are not counted: with three lines on this statement and
    // five elsewhere, the next item is 4.
    const auto counted = std::count_if(statement.variations.begin(), statement.variations.end(),
                                       [&](const std::shared_ptr<CommercialLine>& line) {
                                           return line->financialStatementId == statementId;
                                       });
    return int(counted) + 1;
}

CommercialLine commercialLineFromAction(const actions::ProjectActionItem& record, const QString& item) {
    // The sign of the cost picks the column, and the amounts are written without it: -250 gives
    // rate and omit "250.00" with add empty, +250 gives rate and add "250.00" with omit empty, and
    // zero leaves all three empty.
    const Money cost = parseMoney(record.costImpact);
    CommercialActionHandover handover = CommercialActionHandover::fromAction(record);
    CommercialLineSeed seed;
    seed.description = record.title;
    seed.requestedBy = actionOwnerLabel(record);
    // The date is taken in local time, so an action raised late in the evening UTC can show the
    // next day.
    seed.requestedDate = record.raisedAt.toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yy"));
    seed.sourceActionId = record.id;
    seed.bqRef = record.displayReference();
    seed.unit = QStringLiteral("item");
    seed.rate = cost.isZero() ? QString() : twoDecimals(cost.abs());
    seed.omit = cost.sign() < 0 ? twoDecimals(cost.abs()) : QString();
    seed.add = cost.sign() > 0 ? twoDecimals(cost) : QString();
    seed.comments = handover.comments;
    seed.status = handover.lineStatus;
    seed.clientComment = handover.clientComment;
    seed.clientStatus = handover.clientStatus;
    seed.clientResponder = handover.clientResponder;
    seed.clientRespondedAt = handover.clientRespondedAt;
    seed.eotRequested = eotDaysText(record.delayDaysClaimed);
    seed.eotAgreed = eotDaysText(record.delayDaysAgreed);
    seed.photoUrls = record.photoUrls;
    // The journal is moved out of the handover, so nothing after this may read handover.journal.
    seed.journalEntries = std::move(handover.journal);
    // The tag alone is used here, and an untagged action leaves the id empty; the fallback to the
    // selected statement lives in handoverStatementId.
    seed.financialStatementId = actionFinancialStatementId(record).value_or(QString());
    return CommercialLine::blank(item, std::move(seed));
}

actions::ProjectActionItem notRequiredAction(const actions::ProjectActionItem& record, const QString& comment,
                                             const QString& responder, const DateTime& nowUtc) {
    // The journal is copied first, so `record` stays as it was and the full list, old entries and
    // the new one, goes into the changes.
    QList<Json> journal = record.clientJournal;
    journal.append(siteJournalEntry("client", "Not required", comment, responder, nowUtc));
    actions::ProjectActionItemChanges changes;
    changes.status = QStringLiteral("Closed");
    changes.clientStatus = QStringLiteral("Not required");
    changes.clientComment = comment;
    // The client fields repeat the journal entry's comment, responder and time, so the latest
    // answer can be read without searching the journal.
    changes.clientResponder = responder;
    changes.clientRespondedAt = std::optional<DateTime>(nowUtc);
    changes.clientJournal = journal;
    changes.tags = retagged(record.tags, QStringLiteral("qs-not-required"));
    changes.updatedAt = nowUtc;
    return record.copyWith(changes);
}

actions::ProjectActionItem resourceBreakdownRequestAction(const actions::ProjectActionItem& record, const QString& note,
                                                          const QString& responder, const DateTime& nowUtc) {
    // The same wording goes into the journal and the client comment, so the default is settled
    // once before both.
    const QString request =
        note.isEmpty() ? QStringLiteral("Please add the expected labour, materials and plant breakdown.") : note;
    QList<Json> journal = record.clientJournal;
    journal.append(siteJournalEntry("internal-qs-resource-request", "Breakdown requested", request, responder, nowUtc));
    // No general status is set here, in contrast to notRequiredAction, which closes the action.
    // Read back by fromAction, "Breakdown requested" puts the line in "Client review".
    actions::ProjectActionItemChanges changes;
    changes.clientStatus = QStringLiteral("Breakdown requested");
    changes.clientComment = request;
    changes.clientResponder = responder;
    changes.clientRespondedAt = std::optional<DateTime>(nowUtc);
    changes.clientJournal = journal;
    // A new request makes an earlier "supplied" tag out of date, so it is dropped as the
    // "requested" tag goes on.
    changes.tags = retagged(record.tags, QStringLiteral("qs-resource-breakdown-requested"),
                            QStringLiteral("qs-resource-breakdown-supplied"));
    changes.updatedAt = nowUtc;
    return record.copyWith(changes);
}

// Names are tried in order and a blank one counts as missing. The manager stands in for the
// surveyor only when `orManager` is set; otherwise the job title is returned, so the result is
// never empty.
QString quantitySurveyorResponder(const projects::Project& project, bool orManager) {
    const QString surveyor = trimmedOrEmpty(project.quantitySurveyorName);
    if (!surveyor.isEmpty()) {
        return surveyor;
    }
    const QString manager = trimmedOrEmpty(project.projectManagerName);
    if (orManager && !manager.isEmpty()) {
        return manager;
    }
    return QStringLiteral("Quantity Surveyor");
}

} // namespace corvane::commercial
