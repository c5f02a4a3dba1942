#pragma once

// The dates the project form derives: handover from a duration, the defects end and inspection
// dates from a basis date and the period, and the texts of the retention release preview and the
// defects summary. Local calendar dates throughout.

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::projects {

// A refused argument: `name()` says which one, `message()` why.
class ProjectArgumentError : public std::invalid_argument {
public:
    ProjectArgumentError(QString name, QString message);
    const QString& name() const { return m_name; }
    const QString& message() const { return m_message; }

private:
    QString m_name;
    QString m_message;
};

// `start` plus `duration` weeks (or calendar days), rolled into later months and years; working
// days play no part. Throws ProjectArgumentError("duration", "Must be positive") below 1.
QDate calculateProjectHandover(const QDate& start, int duration, bool weeks);

// What the defects dates are counted from: the defects start, else the project's stored forecast
// handover, else the form's handover date.
std::optional<QDate> defectsReleaseBasisDate(const std::optional<QDate>& defectsStart,
                                             const std::optional<QDate>& forecastHandover,
                                             const std::optional<QDate>& handover);
// The basis date's day `months` later; a day past the month's end rolls on (31 Aug + 6 = 3 Mar).
QDate defectsTargetDate(const QDate& basis, qint64 months);

struct RetentionReleasePreviewText {
    QString mainLine;
    QString caption;
};
RetentionReleasePreviewText retentionReleasePreview(const std::optional<QDate>& basis,
                                                    const std::optional<QDate>& defectsEnd,
                                                    bool defectsStartKnown, bool periodKnown);

// A summary date as dd/MM/yyyy, or "Not set".
QString defectsSummaryDateText(const std::optional<QDate>& date);
// "5%", "2.50%", or "Not set".
QString retentionSummaryText(const std::optional<double>& percentage);

} // namespace corvane::projects
