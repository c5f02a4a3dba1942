/*
 * Builds the client review link and the log entry that records what the client was asked to look
 * at. The entry is a snapshot: each qualifying line is copied into an item with its figures and
 * texts as they stood, so later edits to the line leave the log alone. An item keeps the line's
 * id, through which the current line can be found again for comparison. The remaining functions
 * choose the names and labels shown with an entry.
 */
#include "features/commercial/domain/commercial_issue_log.h"

#include "features/actions/domain/client_review_links.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/projects/domain/project_team_display.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace corvane::commercial {

namespace {

// The present texts, trimmed, empty ones dropped, joined with " | ".
QString adjudicationLikeJoin(const QList<std::optional<QString>>& parts) {
    QStringList kept;
    for (const std::optional<QString>& part : parts) {
        if (part && !part->trimmed().isEmpty()) {
            kept << part->trimmed();
        }
    }
    return kept.join(QStringLiteral(" | "));
}

// A time that cannot be read gives no part at all, so the joined text never ends in a bare
// "Logged: ".
std::optional<QString> loggedPart(const QString& time) {
    const QString shown = clientResponseDate(time);
    return shown.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("Logged: ") + shown);
}

LineFigures figuresOf(const CommercialLine& line) {
    return pageLineFigures(line.status, line.clientStatus, line.omit, line.add);
}

} // namespace

QString commercialReviewLink(const QString& webOrigin, const QString& projectId, const QString& token,
                             const std::optional<QString>& financialStatementId) {
    QList<std::pair<QString, QString>> parameters{{QStringLiteral("clientReview"), projectId},
                                                  {QStringLiteral("token"), token}};
    // Tested for presence, not for text: an id that is set but empty still adds the parameter.
    if (financialStatementId) {
        parameters.append({QStringLiteral("financialStatement"), *financialStatementId});
    }
    return actions::reviewLinkWithQuery(webOrigin, parameters);
}

QString commercialReviewLinkLabel(const projects::Project& project, const QDate& today) {
    return project.projectName + QStringLiteral(" - Financial Statement - ") + today.toString(QStringLiteral("dd-MM-yyyy"));
}

bool shouldIncludeCommercialIssueItem(const CommercialLine& line) {
    for (const QString* text : {&line.description, &line.requestedBy, &line.requestedDate, &line.bqRef}) {
        if (!text->trimmed().isEmpty()) {
            return true;
        }
    }
    // Each amount is tested by itself, so an omit of 100 and an add of 100 do not cancel out and
    // hide the line.
    if (!lineValue(line.quantity, line.rate).isZero() || !parseMoney(line.omit).isZero() ||
        !parseMoney(line.add).isZero()) {
        return true;
    }
    // Entries that only record the sending of a link are left out of this list, so having been
    // sent before does not make a blank line qualify.
    if (!commercialJournalEntriesForDisplay(line).empty()) {
        return true;
    }
    return clientResponseValue(line.clientStatus) != u"Pending";
}

QString commercialIssueContractorSummary(const CommercialLine& line) {
    std::vector<CommercialJournalEntry> contractor;
    for (const CommercialJournalEntry& entry : commercialJournalEntriesForDisplay(line)) {
        if (entry.isContractor()) {
            contractor.push_back(entry);
        }
    }
    // Compares the times as text, which follows real time only for ISO texts of one format and
    // zone. Entries with equal texts keep their display order.
    std::stable_sort(contractor.begin(), contractor.end(),
                     [](const CommercialJournalEntry& a, const CommercialJournalEntry& b) { return a.createdAt < b.createdAt; });
    if (!contractor.empty()) {
        QStringList rendered;
        for (const CommercialJournalEntry& entry : contractor) {
            // The label is part of the text, so an entry with a blank comment still appears, as
            // "Contractor:" followed by its time when that can be read.
            rendered << adjudicationLikeJoin({QStringLiteral("Contractor: ") + entry.comment.trimmed(), loggedPart(entry.createdAt)});
        }
        return rendered.join(u'\n');
    }
    // Reached only when the journal shows no contractor entry; the line's own comments are not
    // mixed with journalled ones.
    const QString comments = line.comments.trimmed();
    if (comments.isEmpty()) {
        return {};
    }
    return adjudicationLikeJoin({QStringLiteral("Contractor: ") + comments, loggedPart(line.contractorUpdatedAt)});
}

CommercialIssueLogItem commercialIssueLogItemFromLine(const CommercialLine& line, const QString& section) {
    // The item takes the effective omit, add and status that the figures work out, not the texts
    // typed into the line, so the log agrees with the calculated figures.
    const LineFigures figures = figuresOf(line);
    CommercialIssueLogItem item;
    item.section = section;
    item.lineId = line.id;
    item.item = line.item;
    item.description = line.description;
    item.requestedBy = line.requestedBy;
    item.requestedDate = line.requestedDate;
    item.bqRef = line.bqRef;
    item.omit = moneyText(effectiveOmit(figures));
    item.add = moneyText(effectiveAdd(figures));
    item.status = figures.effectiveStatus;
    item.clientStatus = clientResponseValue(line.clientStatus);
    item.clientRespondedAt = line.clientRespondedAt;
    item.contractorComment = commercialIssueContractorSummary(line);
    item.contractorUpdatedAt = line.contractorUpdatedAt;
    return item;
}

QString commercialIssuingParty(const projects::Project& project) {
    for (const std::optional<QString>& name : {project.quantitySurveyorName, project.projectManagerName}) {
        // An unconfirmed name comes back empty, and the loop moves on to the next one.
        if (const QString confirmed = projects::externalProjectTeamValue(name); !confirmed.isEmpty()) {
            return confirmed;
        }
    }
    // The project's creator is held as a user id, which names nobody.
    return QStringLiteral("Contractor");
}

QString commercialIssuerShown(const QString& issuedBy) {
    // Anchored at both ends, so only a text that is wholly a user id is replaced; a name that
    // merely contains one is printed as it is. Being static, the pattern is built once.
    static const QRegularExpression userId(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString issuer = issuedBy.trimmed();
    return issuer.isEmpty() || userId.match(issuer).hasMatch() ? QStringLiteral("Contractor") : issuer;
}

std::optional<CommercialIssueLogEntry> commercialIssueLogEntry(const CommercialStatement& viewed,
                                                               const projects::Project& project,
                                                               const QString& linkLabel, const DateTime& sentUtc) {
    std::vector<CommercialIssueLogItem> items;
    for (const std::shared_ptr<CommercialLine>& line : viewed.provisionalSums) {
        // Provisional sums must pass both tests, while variations need only the second. The sums
        // are added first, and that order is kept in the log.
        if (isClientReviewableProvisionalSum(line->omit, line->add) && shouldIncludeCommercialIssueItem(*line)) {
            items.push_back(commercialIssueLogItemFromLine(*line, QStringLiteral("Provisional Sums")));
        }
    }
    for (const std::shared_ptr<CommercialLine>& line : viewed.variations) {
        if (shouldIncludeCommercialIssueItem(*line)) {
            items.push_back(commercialIssueLogItemFromLine(*line, QStringLiteral("Variations")));
        }
    }
    // No entry is made for an empty list, so callers must handle the missing value.
    if (items.empty()) {
        return std::nullopt;
    }
    const QString sentAt = sentUtc.toUtcIsoString();
    CommercialIssueLogEntry entry;
    // The sending time serves both as the entry's id and as its issue time, from one string, so
    // the two cannot differ.
    entry.id = sentAt;
    entry.linkLabel = linkLabel;
    entry.issuedAt = sentAt;
    entry.issuedBy = commercialIssuingParty(project);
    const QString client = project.clientName.value_or(QString()).trimmed();
    entry.issuedTo = client.isEmpty() ? QStringLiteral("Client") : client;
    entry.items = std::move(items);
    return entry;
}

// Blank parts leave no separator behind: "Ann", no date and reference "3/A" give "Ann | B/Q 3/A".
QString commercialIssueRequestedLabel(const CommercialIssueLogItem& item) {
    QStringList parts;
    if (const QString by = item.requestedBy.trimmed(); !by.isEmpty()) {
        parts << by;
    }
    if (const QString date = item.requestedDate.trimmed(); !date.isEmpty()) {
        parts << date;
    }
    if (const QString reference = item.bqRef.trimmed(); !reference.isEmpty()) {
        parts << QStringLiteral("B/Q ") + reference;
    }
    return parts.join(QStringLiteral(" | "));
}

// Hands back the statement's own line, not a copy, so changes made through the pointer reach the
// statement. The result is null when the line is no longer there.
std::shared_ptr<CommercialLine> currentCommercialLineForIssueItem(const CommercialStatement& statement,
                                                                  const CommercialIssueLogItem& item) {
    for (const std::shared_ptr<CommercialLine>& line : statement.allLines()) {
        if (line->id == item.lineId) {
            return line;
        }
    }
    return nullptr;
}

} // namespace corvane::commercial
