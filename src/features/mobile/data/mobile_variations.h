#pragma once

#include "core/json/json.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/mobile/domain/mobile_variations.h"
#include "features/projects/domain/project.h"

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace corvane {
class ProviderContainer;
}

// A project's variations as the statement document holds them, its statements, and the removal
// of a variation not yet decided.
namespace corvane::mobile {

// A refusal the user reads as it is.
class MobileVariationRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statement's lines, read from the backend first (the device's copy when the project has no
// row). A failed read fails; text that is no JSON object gives no lines.
QCoro::Task<QList<MobileVariationStatus>> loadMobileVariationStatuses(QString projectId);

// The project's financial statements, never empty. Text that is no JSON fails.
QCoro::Task<std::vector<commercial::ProjectFinancialStatement>>
mobileFinancialStatements(projects::Project project);

// The stored document (with its read revision), else a new one with "vat_rate" "20" and empty
// provisional sums, variations and issue log. Text that is no JSON fails.
QCoro::Task<Json> loadCommercialStatementMap(QString projectId);
Json emptyCommercialStatementMap();

// Takes a variation not yet decided or issued off the statement: its site record becomes a
// meeting note tagged "qs-removed-variation" with a journal entry naming the member, then the
// line is removed and the statement saved under the revision it was read at. Refusals are
// MobileVariationRefusal; a changed statement fails with commercial::CommercialStatementConflict
// (the site record then stays changed and the line in place).
QCoro::Task<void> removeMobilePendingVariation(ProviderContainer& container, projects::Project project,
                                               int statementIndex, QString sourceActionId, QString title);

// Writes the editor's values into the variation's statement line (found again by its source key,
// else at its position while it still reads the loaded title) and saves the statement under its
// read revision. Refusals: no statement, or the line has changed.
struct MobileVariationStatementUpdate {
    int statementIndex = -1;
    std::optional<DateTime> decidedAt;
    QString clientName;
    QString loadedTitle;
    QStringList photos;
    QString requester;
    QString dateText;
    QString sourceActionKey;
    QString status;
    QString description;
};
QCoro::Task<void> updateMobileVariationStatus(QString projectId, MobileVariationStatementUpdate update);

// The statement line of a site variation just raised: the next whole item number of the target
// statement (the given one, else the project's first), "Pending", the record's money and days.
Json mobilePendingVariationRow(const actions::ProjectActionItem& record, const QString& statementId,
                               qint64 itemNumber, const DateTime& nowUtc);
// One more than the largest whole-number item of the statement's lines (1 when there is none).
qint64 mobileNextVariationItemNumber(const Json& variations, const QString& statementId);
// Adds the record's pending line to the statement unless a line already comes from it, and gives
// its label ("Variation item 8", or "Variation" for a line without item).
QCoro::Task<QString> appendPendingMobileVariation(projects::Project project,
                                                  actions::ProjectActionItem record,
                                                  std::optional<QString> statementId);

} // namespace corvane::mobile
