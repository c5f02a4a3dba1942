/*
 * Turns the JSON answer for a report pack into display-ready text, and words the page's heading
 * and issue line from it. Missing values are settled while reading, except the creation date,
 * which stays empty until the issue line is asked for.
 */
#include "features/reports/domain/client_report_pack_content.h"

#include <QLocale>

namespace corvane::reports {
namespace {

// The value's text form, trimmed; the fallback only for an absent or null value.
QString packText(const Json& object, const char* key, const QString& fallback) {
    // A blank string is a present value: "  " becomes "" and does not take the fallback. A value
    // without a text form is shown as its JSON dump.
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return fallback;
    }
    if (const std::optional<QString> text = json::text(value)) {
        return text->trimmed();
    }
    return json::dump(value).trimmed();
}

} // namespace

QString ClientReportPackContent::heading() const {
    return weekLabel.isEmpty() ? QStringLiteral("Progress report pack") : weekLabel + QStringLiteral(" progress report pack");
}

QString ClientReportPackContent::issuedText(const DateTime& loadedAt) const {
    // The fallback is chosen before the conversion, so both possible times are shown in local
    // time.
    const DateTime issued = (createdAt ? *createdAt : loadedAt).toLocal();
    // The fixed UK English locale keeps month names in English whatever the system language is.
    return QStringLiteral("Issued ") +
           QLocale(QLocale::English, QLocale::UnitedKingdom).toString(issued.toQDateTime(), QStringLiteral("dd MMMM yyyy, HH:mm"));
}

std::optional<ClientReportPackContent> clientReportPackContent(const Json& answer) {
    if (!answer.is_object() || answer.empty()) {
        return std::nullopt;
    }
    ClientReportPackContent content;
    content.projectName = packText(answer, "project_name", QStringLiteral("Project"));
    content.siteAddress = packText(answer, "site_address", QString());
    content.weekLabel = packText(answer, "week_label", QString());
    const QString created = packText(answer, "created_at", QString());
    // A date that is missing or blank after trimming is not parsed, and `createdAt` keeps its
    // empty state.
    if (!created.isEmpty()) {
        content.createdAt = DateTime::parse(created);
    }
    const Json& files = json::member(answer, "files");
    if (files.is_array()) {
        for (const Json& file : files) {
            if (!file.is_object()) {
                continue;
            }
            // A file without a storage path is still listed, with an empty path.
            content.files.append({packText(file, "title", QStringLiteral("PDF report")),
                                  packText(file, "file_name", QStringLiteral("report.pdf")),
                                  packText(file, "storage_path", QString())});
        }
    }
    return content;
}

} // namespace corvane::reports
