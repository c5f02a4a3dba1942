/*
 * Finds the trades on site on a given day from the programme's JSON, and serves the procurement
 * list with company lookup, row filtering and phone and mail links. Trades are matched by their
 * normalised key, while the names handed back keep the spelling of the data. A programme that
 * cannot be read yields an empty list instead of an error. The functions keep no state and can be
 * called in any order.
 */
#include "features/mobile/domain/procurement/mobile_procurement.h"

#include "core/json/json.h"
#include "core/time/calendar.h"
#include "features/commercial/procurement/procurement_schedule.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace corvane::mobile {

using commercial::ProcurementScheduleRow;

namespace {

// Null becomes empty text and other non-strings their JSON text, so a number under "type" or
// "trade" can be compared like a string.
QString procurementJsonText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_null()) {
        return {};
    }
    return json::dump(value);
}

// A null under the first key counts as absent and the fallback is read; an empty string does not
// and is returned as it is.
const Json& firstPresent(const Json& object, const char* key, const char* fallback) {
    const Json& value = json::member(object, key);
    return value.is_null() ? json::member(object, fallback) : value;
}

bool onSiteOn(const Json& object, const QDate& day) {
    const Json& start = firstPresent(object, "startDate", "start_date");
    const Json& end = firstPresent(object, "endDate", "end_date");
    if (!start.is_string() || !end.is_string()) {
        return false;
    }
    const QDate from = calendar::parseIsoDate(QString::fromStdString(start.get<std::string>()));
    const QDate to = calendar::parseIsoDate(QString::fromStdString(end.get<std::string>()));
    // Both ends count: 3 to 5 May includes the 5th, and a range that ends before it starts holds
    // no day. An invalid QDate sorts before the valid ones, so without the checks an unreadable
    // start would match every day up to the end.
    return from.isValid() && to.isValid() && from <= day && day <= to;
}

} // namespace

QStringList plannedProcurementTradesOnDate(const std::optional<QString>& programmeStateJson,
                                           const QDate& date) {
    if (!programmeStateJson || programmeStateJson->trimmed().isEmpty()) {
        return {};
    }
    try {
        const Json document = json::tryParse(programmeStateJson->toUtf8());
        if (!document.is_object() || !document.contains("tasks") || !document["tasks"].is_array()) {
            return {};
        }
        QStringList keys;
        QHash<QString, QString> names;
        for (const Json& task : document["tasks"]) {
            if (!task.is_object()) {
                continue;
            }
            // Presence alone decides here: a "type" of null still hides "task_type", unlike the
            // date keys, where null falls through.
            const Json& kindValue = task.contains("type") ? task["type"] : json::member(task, "task_type");
            const QString kind = procurementJsonText(kindValue).toLower();
            if (kind == QLatin1String("section") || kind == QLatin1String("summary")) {
                continue;
            }
            const QString name = procurementJsonText(json::member(task, "trade")).trimmed();
            const QString key = commercial::normaliseProcurementTrade(name);
            if (key.isEmpty() || key == QLatin1String("unallocated")) {
                continue;
            }
            bool onSite = false;
            // Once "segments" is there the task's own dates are ignored, so an empty list means
            // not on site, and a day in the gap between two segments does not count.
            if (task.contains("segments")) {
                const Json& segments = task["segments"];
                if (!segments.is_array()) {
                    // Caught below, so one task with a malformed "segments", null included,
                    // empties the whole result and not just its own entry.
                    throw std::runtime_error("segments is not a list");
                }
                for (const Json& segment : segments) {
                    onSite = onSite || (segment.is_object() && onSiteOn(segment, date));
                }
            } else {
                onSite = onSiteOn(task, date);
            }
            if (onSite) {
                // A key keeps the place where it was first found, but the insert replaces its
                // name, so the last on-site task decides the spelling shown.
                if (!names.contains(key)) {
                    keys << key;
                }
                names.insert(key, name);
            }
        }
        QStringList result;
        for (const QString& key : keys) {
            result << names.value(key);
        }
        // Names that differ only in case compare equal and stay in the order they were found.
        std::stable_sort(result.begin(), result.end(),
                         [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
        return result;
    } catch (...) {
        return {};
    }
}

QStringList mobileProcurementCompanies(const QList<ProcurementScheduleRow>& rows, const QString& tradeName) {
    const QString key = commercial::normaliseProcurementTrade(tradeName);
    QStringList companies;
    for (const ProcurementScheduleRow& row : rows) {
        const QString company = row.companyName.trimmed();
        // The trade is compared by key but the company by exact trimmed text, so two spellings
        // differing in case are both listed, in row order.
        if (!company.isEmpty() && commercial::normaliseProcurementTrade(row.trade) == key &&
            !companies.contains(company)) {
            companies << company;
        }
    }
    return companies;
}

bool mobileProcurementRowShown(const ProcurementScheduleRow& row, const QString& query,
                               bool outstandingOnly) {
    if (outstandingOnly && row.status == commercial::ProcurementQuoteStatus::orderPlaced) {
        return false;
    }
    // The fields are searched as one text, so a query can run from the end of the trade into the
    // company name. A blank query is contained in every row and filters nothing.
    const QString haystack = QStringList{row.trade, row.companyName, row.contactName, row.orderNumber}
                                 .join(QLatin1Char(' '))
                                 .toLower();
    return haystack.contains(query.trimmed().toLower());
}

QUrl mobileProcurementPhoneUrl(const QString& number) {
    QString digits;
    for (const QChar c : number) {
        // "(01) 23-45" becomes "012345". A plus is kept wherever it stands, and text without
        // digits or a plus leaves the path empty.
        if (c == QLatin1Char('+') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            digits += c;
        }
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(digits);
    return url;
}

QUrl mobileProcurementEmailUrl(const QString& email) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Set as a path, a "?" in the text is percent-encoded in the link and does not begin a query.
    url.setPath(email.trimmed());
    return url;
}

} // namespace corvane::mobile
