/*
 * Maps an entry's id to the label of the entry it supersedes, looking among the shown entries
 * alone. A first pass indexes ids and groups positions by revision series, each group is sorted by
 * issue time, and a second pass resolves each entry: by its explicit link if that is shown, else
 * by the latest earlier issue in its series. Entries with neither get no label.
 */
#include "features/reports/domain/report_superseded_labels.h"

#include <algorithm>
#include <vector>

namespace corvane::reports {

namespace {

QString supersededLabelOf(const issued_documents::ReportExportLogEntry& entry) {
    return entry.reference() + QStringLiteral(" (") + entry.revisionLabel() + u')';
}

} // namespace

QHash<QString, QString> supersededRevisionLabels(const QList<issued_documents::ReportExportLogEntry>& shown) {
    QHash<QString, qsizetype> indexById;
    QHash<QString, std::vector<qsizetype>> seriesMembers;
    QList<QString> seriesKeys;
    seriesKeys.reserve(shown.size());
    for (qsizetype at = 0; at < shown.size(); ++at) {
        // With duplicate ids the first position is the one a link resolves to.
        if (!indexById.contains(shown[at].id())) {
            indexById.insert(shown[at].id(), at);
        }
        seriesKeys << shown[at].effectiveRevisionSeriesKey();
        // Positions are added in ascending order, which the stable sort below needs to keep
        // register order among equal times.
        seriesMembers[seriesKeys.last()].push_back(at);
    }
    // Within a series by issue time, and among issues of one time in register order: the first of
    // them is the one a one-by-one scan keeps.
    for (auto& members : seriesMembers) {
        std::stable_sort(members.begin(), members.end(),
                         [&shown](qsizetype a, qsizetype b) { return shown[a].generatedAt() < shown[b].generatedAt(); });
    }
    QHash<QString, QString> labels;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        const issued_documents::ReportExportLogEntry& entry = shown[at];
        std::optional<qsizetype> superseded;
        if (entry.supersedesEntryId()) {
            // A link to an entry that is not shown leaves this unset, so the series search takes
            // over.
            if (const auto found = indexById.constFind(*entry.supersedesEntryId()); found != indexById.constEnd()) {
                superseded = *found;
            }
        }
        if (!superseded) {
            const std::vector<qsizetype>& members = seriesMembers[seriesKeys[at]];
            // Finds the first member not issued earlier than this entry, which keeps the entry
            // itself and issues of the same time out. The searched value goes unused; the time
            // comes from the captured entry.
            const auto before = std::lower_bound(members.begin(), members.end(), at, [&shown, &entry](qsizetype member, qsizetype) {
                return shown[member].generatedAt() < entry.generatedAt();
            });
            if (before != members.begin()) {
                auto first = before - 1;
                // Steps back to the first of several issues at one time: with times 10, 20, 20, 30
                // at positions 0 to 3, position 3 starts from 2 and settles on 1.
                while (first != members.begin() && shown[*(first - 1)].generatedAt() == shown[*first].generatedAt()) {
                    --first;
                }
                superseded = *first;
            }
        }
        if (superseded) {
            labels.insert(entry.id(), supersededLabelOf(shown[*superseded]));
        }
    }
    return labels;
}

} // namespace corvane::reports
