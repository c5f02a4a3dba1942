#pragma once

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Pricing one variation on site: cost lines in six sections with a markup each, the line of the
// statement they come from and the line a save writes back.
namespace corvane::mobile {

// "Labour", "Materials", "Plant", "Subcontractors / Consultants", "Prelims", "Other".
const QStringList& mobilePricingSections();

// A refusal or load stop the user reads as it is.
class MobilePricingRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the sheet prices.
struct MobilePricingInputs {
    QString projectId;
    QString projectName;
    QString workspaceId;
    int statementIndex = -1;
    QString title;
    QString description;
    QString reference;
    QString sourceActionId;
    QString financialStatementId;
};

// Quantity drops commas; rate and omit drop "£", commas and white space; a markup is read as
// typed ("10%" gives none). None for anything that is not a plain decimal.
std::optional<double> readPricingQuantity(const QString& text);
std::optional<double> readPricingMoney(const QString& text);
std::optional<double> readPricingMarkup(const QString& text);

// One cost line. Built from a stored entry each value is taken as text.
struct MobilePriceRow {
    QString id;
    QString category = QStringLiteral("Labour");
    QString description;
    QString quantity = QStringLiteral("1");
    QString unit = QStringLiteral("item");
    QString rate;

    static MobilePriceRow fromJson(const Json& entry);
    // id, category, description, quantity, unit, rate; the four field texts trimmed.
    Json json() const;
    std::optional<double> qty() const { return readPricingQuantity(quantity); }
    std::optional<double> price() const { return readPricingMoney(rate); }
    double total() const { return qty().value_or(0) * price().value_or(0); }
};
// A text unique within one sheet.
QString newMobilePriceRowId();

// The totals over the rows and the markup fields (keyed by section).
double mobilePricingSectionCost(const QList<MobilePriceRow>& rows, const QString& section);
double mobilePricingSectionMarkup(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups,
                                  const QString& section);
double mobilePricingCost(const QList<MobilePriceRow>& rows);
double mobilePricingMarkup(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups);
// markup ÷ cost × 100 with one decimal; "0.0" without cost.
QString mobilePricingMarkupShare(double cost, double markup);
// A whole number without a point, else the shortest decimal text.
QString mobilePricingNumberText(double value);
// Money with two decimals and no thousands separator.
QString mobilePricingMoney(double value);

// Which markup fields follow the first one typed.
struct MobileMarkupCopying {
    QSet<QString> touched;
    bool linked = false;
    std::optional<QString> lead;

    // A change of `section`'s field to `text`: the fields (other than `section`) that take `text`.
    QStringList changed(const QString& section, const QString& text);
};

// A stored markup rate as the field shows it: rate × 100 rounded to nine places, then its
// shortest text (0.1 gives "10.0", 0.07 gives "7.0").
QString mobileMarkupFieldText(double rate);

// Where a load ends.
struct MobilePricingLoad {
    Json statement;
    Json row;
    QList<MobilePriceRow> rows;
    QMap<QString, QString> markups;
    MobileMarkupCopying copying;
    // Set when a decision or an issue stopped the load (with its text as `stop`).
    bool locked = false;
    std::optional<QString> stop;
    QString siteRecordId;
    std::optional<QString> status;
    QMap<QString, QString> lineFields;
};
// Steps up to the cost lines from the line itself. `document` is the decoded statement; elements
// of "variations" or "breakdown_items" that are no objects throw std::runtime_error.
MobilePricingLoad beginMobilePricingLoad(const Json& document, const MobilePricingInputs& inputs,
                                         bool revising, qint64 nowMicros);
// Estimate lines (already made) when nothing else gave cost lines, else one empty Labour row;
// then the line detail fields and the stored status.
void finishMobilePricingLoad(MobilePricingLoad& load, const std::optional<Json>& estimateLines,
                             bool revising);

inline const QString kMobileEstimateWarning =
    QStringLiteral("Site resource estimates could not be loaded. Reopen before pricing if you need the site "
                   "team’s estimate.");

// What a save is given.
struct MobilePricingSave {
    Json statement;
    Json row;
    QList<MobilePriceRow> rows;
    QMap<QString, QString> markups;
    QString description;
    QString status = QStringLiteral("Pending");
    bool share = false;
    bool includeBreakdown = false;
    bool revising = false;
    QMap<QString, QString> lineFields;
    QString responder;
    QString saveTimeUtc;
};
// Refusals before anything is busy: empty description, missing or unreadable cost lines.
std::optional<QString> mobilePricingInputRefusal(const QString& description,
                                                 const QList<MobilePriceRow>& rows);
// The working line and the statement with it put in place. Throws MobilePricingRefusal.
struct MobilePricedStatement {
    Json line;
    Json statement;
};
MobilePricedStatement buildMobilePricedStatement(const MobilePricingSave& save);
// The markup entries after the cost lines.
Json mobileMarkupEntries(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups);

// The site record titled as priced and linked to "Variation item <item>".
actions::ProjectActionItem pricedMobileVariationSource(actions::ProjectActionItem record,
                                                       const QString& description, const QString& item);

// The four lines of a shared link.
QString mobilePricingShareText(const QString& shareName, const QString& description, double clientValue,
                               const QString& link);

} // namespace corvane::mobile
