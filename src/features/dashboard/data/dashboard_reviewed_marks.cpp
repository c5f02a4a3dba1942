/*
 * Keeps the reviewed marks as one JSON array of texts per scope in the app preferences. Marking an
 * alert reads the whole set, adds one key and writes the whole set back, so reading and writing
 * have to agree on the storage key and on the text form of an element. The inbox function hands
 * the same set and the current time to the overload that builds the alerts.
 */
#include "features/dashboard/data/dashboard_reviewed_marks.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::dashboard {
namespace {

// What a stored array element stands for: a text as itself, anything else as its JSON text.
QString reviewedMarkText(const Json& element) {
    if (element.is_string()) {
        return json::toQString(element.get<std::string>());
    }
    return json::dump(element);
}

} // namespace

QString dashboardReviewedSubmissionStorageKey(const QString& scope) {
    static const QRegularExpression outsideKeyCharacters(QStringLiteral("[^A-Za-z0-9._-]+"));
    QString suffix = scope.trimmed();
    // Done after the trim, so outer spaces leave no "_": " ws 1/a-u1 " gives the suffix
    // "ws_1_a-u1".
    suffix.replace(outsideKeyCharacters, QStringLiteral("_"));
    return kDashboardReviewedSubmissionsKey + QLatin1Char('.') + suffix;
}

QSet<QString> dashboardReviewedClientSubmissionKeys(const QString& scope) {
    // A scoped key that holds anything, even blank text, has taken over from the unscoped one.
    std::optional<QString> stored = readAppSetting(dashboardReviewedSubmissionStorageKey(scope));
    if (!stored) {
        stored = readAppSetting(kDashboardReviewedSubmissionsKey);
    }
    if (!stored || stored->trimmed().isEmpty()) {
        return {};
    }
    const Json decoded = json::tryParse(stored->toUtf8());
    if (decoded.is_discarded() || !decoded.is_array()) {
        return {};
    }
    QSet<QString> keys;
    keys.reserve(qsizetype(decoded.size()));
    for (const Json& element : decoded) {
        // The set drops duplicates, and the number 12 and the text "12" end as the same mark.
        keys.insert(reviewedMarkText(element));
    }
    return keys;
}

void markDashboardClientSubmissionReviewed(const QString& scope, const QString& groupKey) {
    // This read may come from the unscoped key, so a scope's first mark also copies those older
    // marks under the scoped key, which alone is read from then on.
    QSet<QString> keys = dashboardReviewedClientSubmissionKeys(scope);
    keys.insert(groupKey);
    QStringList sorted(keys.begin(), keys.end());
    // A QSet has no stable order; sorting makes equal sets give equal stored text.
    std::sort(sorted.begin(), sorted.end());
    Json array = Json::array();
    for (const QString& key : sorted) {
        array.push_back(json::fromText(key));
    }
    fireAndForget(writeAppSetting(dashboardReviewedSubmissionStorageKey(scope), json::dump(array)));
}

QList<DashboardInboxAlert> dashboardInboxAlerts(const std::optional<CommercialPortfolioSummary>& portfolio,
                                                const std::optional<DashboardFeatureSummary>& summary,
                                                const QList<projects::Project>& projects, const QString& scope) {
    return dashboardInboxAlerts(portfolio, summary, projects, dashboardReviewedClientSubmissionKeys(scope),
                                Clock::instance().now());
}

} // namespace corvane::dashboard
