/*
 * Converts one project's register between entries and the JSON text in the preferences store.
 * Reading goes through readStoredReportExportList, while encoding only builds the text and leaves
 * the writing to the caller.
 */
#include "features/issued_documents/data/report_export_local_list.h"

#include "core/storage/app_preferences.h"

#include <algorithm>

namespace corvane::issued_documents {

QString reportExportLogKey(const QString& projectId) {
    return QStringLiteral("corvane.reportExportLog.v1.") + projectId;
}

QString unreadableReportExportLogKey(const QString& projectId) {
    return QStringLiteral("corvane.reportExportLogUnreadable.v1.") + projectId;
}

StoredReportExportList readStoredReportExportList(const QString& projectId) {
    StoredReportExportList stored;
    const auto text = readAppSetting(reportExportLogKey(projectId));
    if (!text || text->trimmed().isEmpty()) {
        return stored;
    }
    // Text that is no JSON list is handed back whole, so a caller can set it aside before
    // overwriting the key.
    const Json parsed = json::tryParse(text->toUtf8());
    if (!parsed.is_array()) {
        stored.unreadableText = *text;
        return stored;
    }
    for (const Json& element : parsed) {
        if (!element.is_object()) {
            continue;
        }
        auto entry = ReportExportLogEntry::fromJson(element);
        // Elements that are no objects or belong to another project are dropped silently, without
        // setting unreadableText.
        if (entry.projectId() == projectId) {
            stored.entries.append(std::move(entry));
        }
    }
    return stored;
}

QList<ReportExportLogEntry> loadLocalReportExportEntries(const QString& projectId) {
    return readStoredReportExportList(projectId).entries;
}

// Sorts its own copy of the list; entries with equal times keep the order they came in.
QString encodeReportExportList(QList<ReportExportLogEntry> entries, const QSet<QString>& inlineCopyIds) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.generatedAt() > b.generatedAt();
    });
    Json list = Json::array();
    for (const ReportExportLogEntry& entry : entries) {
        Json map = entry.toLocalJson();
        if (inlineCopyIds.contains(entry.id())) {
            // An id listed for inline keeping gets "pdfBase64" only if its bytes are there and not
            // empty.
            if (const auto bytes = entry.pdfBytes(); bytes && !bytes->isEmpty()) {
                map["pdfBase64"] = bytes->toBase64().toStdString();
            }
        }
        list.push_back(std::move(map));
    }
    return QString::fromStdString(list.dump());
}

} // namespace corvane::issued_documents
