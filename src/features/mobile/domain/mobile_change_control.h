#pragma once

#include "features/mobile/domain/mobile_variations.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// What the Change Control screen shows of the merged variations: the statement choices, the
// rows of the chosen statement, the search, the three groups and the figures.
namespace corvane::mobile {

// Green approved, red not required or rejected, amber breakdown / information / pending, else cyan.
quint32 variationStatusColor(const QString& status);

struct MobileVariationListView {
    // Statement id and name, in order of first appearance (a later row sets the name).
    QList<QPair<QString, QString>> statementChoices;
    // The merged rows of the chosen statement (all without a choice), before the search.
    QList<MobileVariationStatus> statementRows;
    // Those the search matches.
    QList<MobileVariationStatus> searched;
    // The searched rows by group, each in site order.
    QList<MobileVariationStatus> approved;
    QList<MobileVariationStatus> pending;
    QList<MobileVariationStatus> notRequired;
    // Over the statement rows (the search does not change them).
    int total = 0;
    int approvedCount = 0;
    int pendingCount = 0;
    int notRequiredCount = 0;
    bool hasAnyRows = false;
};

// The view over the merged rows; the search is trimmed and lower-cased and matched against the
// title, reference, requester, date and status joined by spaces.
MobileVariationListView mobileVariationListView(const QList<MobileVariationStatus>& merged,
                                                const std::optional<QString>& selectedStatementId,
                                                const QString& search);

} // namespace corvane::mobile
