#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What a client snag list document says about its snags: the summary counts, each snag's
// decision and sign-off, and the texts of the plan key and the trade log.
namespace corvane::actions {

// Every snag counted once: signed off, else ready for sign-off, else overdue, else open.
struct SnagClientSummaryCounts {
    int open = 0;
    int overdue = 0;
    int readyForSignOff = 0;
    int clientSignedOff = 0;
    bool operator==(const SnagClientSummaryCounts&) const = default;
};
SnagClientSummaryCounts snagClientSummaryCounts(const QList<ProjectActionItem>& snags, const QDate& today);

// From the client status (trimmed, any case), first that holds: "Client signed off", "Further
// action required" (further action or attention required, rejected, more information required),
// "Ready for client sign-off", "Overdue", "Open".
QString actionPdfSnagDecisionLabel(const ProjectActionItem& snag, const QDate& today);

// "Signed off by <signature> on behalf of <responder>", or "Signed off by " and whichever of the
// two has text; none when neither has.
std::optional<QString> actionPdfSnagSignedByLine(const ProjectActionItem& snag);

// The response line of a client snag card: the signed-by line and "Comment: <comment>" joined by
// " - "; none unless the comment or the responder has text (a signature alone shows nothing).
std::optional<QString> snagClientResponseLine(const ProjectActionItem& snag);

// "1 snag", "2 snags"; "1 item", "2 items".
QString snagCountText(qsizetype count);
QString snagItemCountText(qsizetype count);

// How many snags the plan key lists; the rest are in the trade log.
inline constexpr qsizetype kSnagPlanKeyEntries = 8;
// "+ <n> more shown in the trade log below" past the key's entries; none otherwise.
std::optional<QString> snagPlanKeyOverflowLine(qsizetype snagCount);

// The trade log's "Action required" text: the title, a line break, and the trimmed details or
// "No snag instruction recorded.".
QString snagActionRequiredText(const ProjectActionItem& snag);

// A trade log cell: with `boldFirstLine` and two lines or more, the first line bold and the rest
// joined by line breaks under it (each shown on one line); else the whole text (two lines).
struct TradeLogCellLines {
    std::optional<QString> boldLine;
    QString text;
    bool operator==(const TradeLogCellLines&) const = default;
};
TradeLogCellLines tradeLogCellLines(const QString& text, bool boldFirstLine = false);

} // namespace corvane::actions
