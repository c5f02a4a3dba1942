/*
 * Edits the lines of a statement in place and proposes names for new valuation entries. Lines are
 * found by section and id and held by shared pointers, so a change made through a returned line
 * shows in the statement itself. Contractor replies pass through the line's comments field into
 * its journal. The time of a change comes from the caller as text and is stored as given.
 */
#include "features/commercial/domain/statement_line_operations.h"

#include "features/commercial/domain/journal_duplicates.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::commercial {

CommercialLines& statementSection(CommercialStatement& statement, CommercialSectionType section) {
    return section == CommercialSectionType::ProvisionalSums ? statement.provisionalSums : statement.variations;
}

// A selected id is used as it stands, even when empty or not among the named statements. Only an
// absent selection falls back to the first one.
QString newLineStatementId(const CommercialStatement& statement, const std::optional<QString>& selectedStatementId) {
    if (selectedStatementId) {
        return *selectedStatementId;
    }
    return statement.financialStatements.empty() ? QString() : statement.financialStatements.front()->id;
}

std::shared_ptr<CommercialLine> appendBlankLine(CommercialStatement& statement, CommercialSectionType section,
                                                const std::optional<QString>& selectedStatementId) {
    const QString statementId = newLineStatementId(statement, selectedStatementId);
    CommercialLines& lines = statementSection(statement, section);
    // Only lines of the same statement are counted: with two lines for one statement and three for
    // another in this section, a new line for the first gets item "3".
    const auto counted = std::count_if(lines.begin(), lines.end(), [&](const std::shared_ptr<CommercialLine>& line) {
        return line->financialStatementId == statementId;
    });
    CommercialLineSeed seed;
    seed.financialStatementId = statementId;
    auto line = std::make_shared<CommercialLine>(CommercialLine::blank(QString::number(counted + 1), std::move(seed)));
    // The statement and the caller share this one object, so the caller can go on filling in the
    // line after it has been added.
    lines.push_back(line);
    return line;
}

// Each line in the section with this id goes, and the result tells the caller whether anything
// changed.
bool removeLines(CommercialStatement& statement, CommercialSectionType section, qint64 lineId) {
    CommercialLines& lines = statementSection(statement, section);
    const auto removed = std::erase_if(lines, [lineId](const std::shared_ptr<CommercialLine>& line) { return line->id == lineId; });
    return removed > 0;
}

// The statement is const, so statementSection cannot be used and its choice of section is repeated
// here; the two must stay in step. The line returned can still be changed, and it stays alive for
// the caller even after removal from the statement.
std::shared_ptr<CommercialLine> findLine(const CommercialStatement& statement, CommercialSectionType section,
                                         qint64 lineId) {
    const CommercialLines& lines =
        section == CommercialSectionType::ProvisionalSums ? statement.provisionalSums : statement.variations;
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        if (line->id == lineId) {
            return line;
        }
    }
    return nullptr;
}

bool changeLine(CommercialStatement& statement, CommercialSectionType section, qint64 lineId,
                const std::function<void(CommercialLine&)>& change, const QString& nowUtc) {
    const std::shared_ptr<CommercialLine> line = findLine(statement, section, lineId);
    if (!line) {
        return false;
    }
    // Calling an empty std::function would throw, so without a change only the time stamp is set.
    if (change) {
        change(*line);
    }
    // The stamp comes after the change, so it replaces any value the callback wrote to this field.
    line->contractorUpdatedAt = nowUtc;
    return true;
}

bool recordContractorReply(CommercialStatement& statement, CommercialSectionType section, qint64 lineId,
                           const QString& reply, const QString& nowUtc) {
    const QString trimmed = reply.trimmed();
    const std::shared_ptr<CommercialLine> line = findLine(statement, section, lineId);
    // Both checks come before the first write, so a blank reply or an unknown id leaves the line
    // untouched.
    if (!line || trimmed.isEmpty()) {
        return false;
    }
    // The comments field carries the reply, because appendContractorJournalEntry reads its text
    // from there. It must be set before that call and cleared only after it. A reply already in
    // the journal adds no entry, yet the line is still stamped and the result is true.
    line->comments = trimmed;
    appendContractorJournalEntry(*line, nowUtc);
    line->contractorUpdatedAt = nowUtc;
    // The reply lives on only in the journal: what the field held before goes with it.
    line->comments.clear();
    return true;
}

void appendContractorJournalEntry(CommercialLine& line, const QString& createdAt) {
    const QString comment = line.comments.trimmed();
    if (comment.isEmpty()) {
        return;
    }
    CommercialJournalEntry entry;
    entry.role = QStringLiteral("contractor");
    entry.status = QStringLiteral("Contractor comment");
    entry.comment = comment;
    entry.responder = QStringLiteral("Contractor");
    entry.createdAt = createdAt;
    // The key is taken from the finished entry, before the entry is moved into the journal. An
    // entry already held with the same key ends the call, so repeating it adds nothing.
    const QString key = journalDuplicateKey(entry);
    for (const CommercialJournalEntry& held : line.communicationJournal) {
        if (journalDuplicateKey(held) == key) {
            return;
        }
    }
    line.communicationJournal.push_back(std::move(entry));
}

// The number follows the largest one in use, and gaps stay open: "Valuation 1" and "valuation 5"
// lead to "Valuation 6". Without a numbered entry the result is "Valuation 1".
QString nextValuationDescription(const CommercialValuationEntries& entries) {
    // The anchors demand the whole description, so "Valuation 4 revised" is not counted.
    static const QRegularExpression numbered(QStringLiteral("^valuation\\s+(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    qint64 largest = 0;
    for (const std::shared_ptr<CommercialValuationEntry>& entry : entries) {
        const QRegularExpressionMatch match = numbered.match(entry->description.trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        bool read = false;
        const qint64 number = match.captured(1).toLongLong(&read);
        // Digits too long for 64 bits fail to convert, and that entry is passed over.
        if (read) {
            largest = std::max(largest, number);
        }
    }
    return QStringLiteral("Valuation ") + QString::number(largest + 1);
}

// Follows the same order as newLineStatementId, but with no named statements it gives a fixed id
// instead of an empty one.
QString newValuationWorkPackage(const CommercialStatement& statement, const std::optional<QString>& selectedStatementId) {
    if (selectedStatementId) {
        return *selectedStatementId;
    }
    return statement.financialStatements.empty() ? QStringLiteral("project-statement")
                                                 : statement.financialStatements.front()->id;
}

} // namespace corvane::commercial
