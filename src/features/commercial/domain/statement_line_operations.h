#pragma once

#include "features/commercial/domain/commercial_statement.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The edits the commercial page makes to single lines and valuation entries of the statement
// it holds. They change the statement in place and know nothing of saving: the page marks itself
// unsaved and schedules the save after each of them.
namespace corvane::commercial {

// The two registers of lines: the provisional sums and the variations.
enum class CommercialSectionType { ProvisionalSums, Variations };

CommercialLines& statementSection(CommercialStatement& statement, CommercialSectionType section);

// The named statement new lines belong to: the selected one, else the document's first, else "".
QString newLineStatementId(const CommercialStatement& statement, const std::optional<QString>& selectedStatementId);

// Appends a blank line (status "Pending", quantity "1") to the section for the selected
// statement, its item one more than the number of that statement's lines in the section (lines
// are counted, their items not read, so a number can be given out again after a deletion).
std::shared_ptr<CommercialLine> appendBlankLine(CommercialStatement& statement, CommercialSectionType section,
                                                const std::optional<QString>& selectedStatementId);

// Removes every line of the section with that id; false when none had it.
bool removeLines(CommercialStatement& statement, CommercialSectionType section, qint64 lineId);

// The first line of the section with that id; null when none has it.
std::shared_ptr<CommercialLine> findLine(const CommercialStatement& statement, CommercialSectionType section,
                                         qint64 lineId);

// Applies `change` to the first line with that id and stamps its contractor_updated_at with
// `nowUtc` (UTC ISO-8601); false, and nothing changed, when no line has the id.
bool changeLine(CommercialStatement& statement, CommercialSectionType section, qint64 lineId,
                const std::function<void(CommercialLine&)>& change, const QString& nowUtc);

// Records the trimmed reply as a contractor journal entry of the line at `nowUtc`, stamps
// contractor_updated_at and leaves `comments` empty; false, and nothing changed, for an empty
// reply or an unknown line.
bool recordContractorReply(CommercialStatement& statement, CommercialSectionType section, qint64 lineId,
                           const QString& reply, const QString& nowUtc);

// Adds the line's trimmed `comments` to its journal as a contractor comment created at
// `createdAt`, unless it is empty or an entry of the same duplicate key (to the minute) is there.
void appendContractorJournalEntry(CommercialLine& line, const QString& createdAt);

// "Valuation " and one more than the largest n of the entries described "Valuation n" (trimmed,
// any case, white space between): "Valuation 1" without such entries.
QString nextValuationDescription(const CommercialValuationEntries& entries);

// The work package of a new valuation entry: the selected statement, else the document's first,
// else "project-statement".
QString newValuationWorkPackage(const CommercialStatement& statement, const std::optional<QString>& selectedStatementId);

} // namespace corvane::commercial
