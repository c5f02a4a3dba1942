#include "features/mobile/domain/mobile_change_control.h"

#include <algorithm>

namespace corvane::mobile {

quint32 variationStatusColor(const QString& status) {
    const QString text = status.toLower();
    if (text.contains(u"approved")) {
        return 0xFF22C55E;
    }
    if (text.contains(u"not required") || text.contains(u"reject")) {
        return 0xFFFF4B55;
    }
    if (text.contains(u"breakdown") || text.contains(u"information") || text.contains(u"pending")) {
        return 0xFFFACC15;
    }
    return 0xFF20C7F4;
}

MobileVariationListView mobileVariationListView(const QList<MobileVariationStatus>& merged,
                                                const std::optional<QString>& selectedStatementId,
                                                const QString& search) {
    MobileVariationListView view;
    view.hasAnyRows = !merged.isEmpty();
    for (const MobileVariationStatus& row : merged) {
        const QString id = row.financialStatementId.trimmed();
        if (id.isEmpty()) {
            continue;
        }
        const auto found =
            std::find_if(view.statementChoices.begin(), view.statementChoices.end(),
                         [&](const QPair<QString, QString>& choice) { return choice.first == id; });
        if (found == view.statementChoices.end()) {
            view.statementChoices.append({id, row.financialStatementName});
        } else {
            found->second = row.financialStatementName;
        }
    }
    for (const MobileVariationStatus& row : merged) {
        if (!selectedStatementId || row.financialStatementId == *selectedStatementId) {
            view.statementRows << row;
        }
    }
    view.total = int(view.statementRows.size());
    for (const MobileVariationStatus& row : view.statementRows) {
        view.approvedCount += isApprovedVariation(row) ? 1 : 0;
        view.notRequiredCount += isNotRequiredVariation(row) ? 1 : 0;
    }
    view.pendingCount = view.total - view.approvedCount - view.notRequiredCount;

    const QString query = search.trimmed().toLower();
    for (const MobileVariationStatus& row : view.statementRows) {
        const QString haystack =
            QStringList{row.title, row.reference, row.requestedBy, row.requestedDate, row.status}
                .join(QLatin1Char(' '))
                .toLower();
        if (query.isEmpty() || haystack.contains(query)) {
            view.searched << row;
        }
    }
    for (const MobileVariationStatus& row : view.searched) {
        if (isApprovedVariation(row)) {
            view.approved << row;
        } else if (isNotRequiredVariation(row)) {
            view.notRequired << row;
        } else {
            view.pending << row;
        }
    }
    const auto bySite = [](const MobileVariationStatus& a, const MobileVariationStatus& b) {
        return compareVariationForSite(a, b) < 0;
    };
    std::stable_sort(view.approved.begin(), view.approved.end(), bySite);
    std::stable_sort(view.pending.begin(), view.pending.end(), bySite);
    std::stable_sort(view.notRequired.begin(), view.notRequired.end(), bySite);
    return view;
}

} // namespace corvane::mobile
