/*
 * Joins slugs with hyphens into file names, so the project name and the optional suffix enter a
 * name only through slug().
 */
#include "features/actions/domain/record_export_names.h"

#include "features/actions/domain/record_text_readers.h"

namespace corvane::actions {

QString recordPdfFileName(const QString& projectName, const RecordSection& section, const std::optional<QString>& suffix) {
    QString name = slug(projectName) + QLatin1Char('-') + sectionSlug(section);
    // A suffix of blanks alone counts as none, which avoids a dangling hyphen before the
    // extension.
    if (suffix && !suffix->trimmed().isEmpty()) {
        name += QLatin1Char('-') + slug(*suffix);
    }
    return name + QStringLiteral(".pdf");
}

QString recordCsvFileName(const QString& projectName, const RecordSection& section) {
    return slug(projectName) + QLatin1Char('-') + sectionSlug(section) + QStringLiteral(".csv");
}

} // namespace corvane::actions
