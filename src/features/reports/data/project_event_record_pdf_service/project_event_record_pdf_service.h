#pragma once

// The two one-record documents of a project's events, A4 portrait: the Potential Event Record of
// one potential event site record and the Formal Submission Record of one formal submission. One
// layout serves both: project header, title, reference and status, a statement that this is a
// factual record and not a contractual notice, a table of key facts and titled sections. Rows and
// sections without a meaningful value are left out. Holds nothing; the "Issued" time is read at
// each build, so two builds differ.

#include "features/actions/domain/project_action_item.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvane::reports {

struct PdfRecordSection {
    QString title;
    QString text;

    bool operator==(const PdfRecordSection&) const = default;
};

// What one record document shows, before the rows and sections that mean nothing are dropped.
struct PdfRecordContent {
    QString title;
    QString footerLabel;
    QString reference;
    QString status;
    QString subject;
    QList<std::pair<QString, QString>> rows;
    QList<PdfRecordSection> sections;
};

// What the record document reads of a potential event details text: the first occurrence of each
// label (the dialog's own reader takes the last; for a text the dialog wrote both agree).
struct PotentialEventSections {
    QString framework;
    QString purpose;
    QString subject;
    QStringList affectedLines; // each "- " and the line
    QString description;
    QString impact;
    QString mitigation;
};

class ProjectEventRecordPdfService {
public:
    // Throw what the document engine throws; a logo that does not decode is left out.
    QByteArray buildPotentialEventRecord(const programme::ProgrammeTitleDefaults& defaults, const actions::ProjectActionItem& item,
                                         const projects::Project& project) const;
    QByteArray buildFormalSubmissionRecord(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                                           const ProjectFormalSubmissionRecord& record) const;
    QByteArray buildRecord(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                           const PdfRecordContent& content) const;

    static PdfRecordContent potentialEventContent(const actions::ProjectActionItem& item);
    static PdfRecordContent formalSubmissionContent(const ProjectFormalSubmissionRecord& record);
    // The rows and sections kept: a meaningful value, in order.
    static PdfRecordContent keptContent(const PdfRecordContent& content);
    static PotentialEventSections potentialEventSections(const QString& details);

    // False for blank, "not recorded" and "not set" (any case).
    static bool meaningful(const QString& text);
    // The non-blank parts trimmed, joined by " / "; "Not recorded" when none is left.
    static QString joined(const QStringList& parts);
    // "07 Mar 2025"; "Not recorded" without a date.
    static QString dateOnly(const std::optional<DateTime>& date);
    // "07 Mar 2025 14:05".
    static QString dateTime(const DateTime& date);
    static QString potentialEventStatus(const QString& status);
    // "10 / 6 / 0 Working days"; "Not recorded" when all three are 0.
    static QString timePosition(const ProjectFormalSubmissionRecord& record);
    // "GBP 1,200.00 / GBP 0.00 / GBP 0.00"; "Not recorded" when all three are 0.
    static QString moneyPosition(const ProjectFormalSubmissionRecord& record);
    // Baseline, programme and revised handover; "Not recorded" when none is recorded.
    static QString datePosition(const ProjectFormalSubmissionRecord& record);
};

// "<project slug>-<reference slug>-<suffix>", the name a record document is issued under.
QString eventRecordFileName(const QString& projectName, const QString& reference, const QString& suffix);

// The issued-document register entries of the two documents: issued to the record's contact,
// by the company, for the record's dates.
issued_documents::PdfReportExport
potentialEventRecordExport(const projects::Project& project, const actions::ProjectActionItem& record,
                           const programme::ProgrammeTitleDefaults& defaults, QByteArray bytes);
issued_documents::PdfReportExport
formalSubmissionRecordExport(const projects::Project& project, const ProjectFormalSubmissionRecord& record,
                             const programme::ProgrammeTitleDefaults& defaults, QByteArray bytes);

} // namespace corvane::reports
