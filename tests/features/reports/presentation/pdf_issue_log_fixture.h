#pragma once

#include "core/json/json.h"
#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QList>

namespace corvane::testing {

// One entry of a register as another device or an older version stored it; `fields` replace the
// defaults.
inline issued_documents::ReportExportLogEntry issueLogEntry(const char* id, const Json& fields) {
    Json map{{"id", id},
             {"projectId", "project-1"},
             {"reportType", "Progress Report"},
             {"title", "Progress report"},
             {"reference", "PR 1"},
             {"issuedTo", "Client Ltd"},
             {"issueStatus", "Issued"},
             {"fileName", "progress.pdf"},
             {"generatedAt", "2026-07-10T09:00:00.000Z"}};
    for (const auto& [key, value] : fields.items()) {
        map[key] = value;
    }
    return issued_documents::ReportExportLogEntry::fromJson(map);
}

// A register newest first, seen on 15 July 2026 in London (summer time):
//  - "pdf-pr2" Progress PR 2 Rev B, 23:30 UTC on 14 July (00:30 on the 15th here), fingerprinted,
//    in the bucket, 1536 bytes, supersedes "pdf-pr1";
//  - "pdf-pl1" Photo Log PL 1 on 14 July: metadata only (no copy, no fingerprint);
//  - "pdf-pr1" Progress PR 2 Rev A on 10 July with a period: superseded;
//  - "pdf-ss2" Site Survey Drawing Report on 10 July, current issue of the survey series;
//  - "pdf-ss1" Site Survey Report on 9 July, superseded by "pdf-ss2" (their stored series is one).
inline QList<issued_documents::ReportExportLogEntry> issueLogFixtureRegister() {
    const char* const fingerprint = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
    return {
        issueLogEntry("pdf-pr2", Json{{"reference", "PR 2"}, {"title", "Progress report 2"},
                                      {"revisionReference", "Rev B"}, {"revisionSequence", 2},
                                      {"supersedesEntryId", "pdf-pr1"}, {"issuedBy", " Site Manager "},
                                      {"generatedAt", "2026-07-14T23:30:00.000Z"}, {"fileSizeBytes", 1536},
                                      {"fileSha256", fingerprint}, {"remoteId", "row-1"},
                                      {"remoteStoragePath", "workspace-1/project-1/pdf-pr2.pdf"}}),
        issueLogEntry("pdf-pl1", Json{{"reportType", "Photo Log Report"}, {"title", "Photo log"},
                                      {"reference", "PL 1"}, {"issuedTo", "  "}, {"fileName", "photos.pdf"},
                                      {"generatedAt", "2026-07-14T10:00:00.000Z"}}),
        issueLogEntry("pdf-pr1", Json{{"reference", "PR 2"}, {"title", "Progress report 2"},
                                      {"revisionReference", "Rev A"}, {"revisionSequence", 1},
                                      {"periodStart", "2026-06-01T00:00:00.000Z"},
                                      {"periodEnd", "2026-06-30T12:00:00.000Z"}, {"fileSizeBytes", 2048},
                                      {"generatedAt", "2026-07-10T09:00:00.000Z"}}),
        issueLogEntry("pdf-ss2", Json{{"reportType", "Site Survey Drawing Report"}, {"title", "Survey drawings"},
                                      {"reference", "SS 1"}, {"revisionSequence", 2},
                                      {"revisionSeriesKey", "site survey|ss 1"},
                                      {"generatedAt", "2026-07-10T08:00:00.000Z"}}),
        issueLogEntry("pdf-ss1", Json{{"reportType", "Site Survey Report"}, {"title", "Site survey"},
                                      {"reference", "SS 1"}, {"revisionSequence", 1},
                                      {"revisionSeriesKey", "site survey|ss 1"},
                                      {"generatedAt", "2026-07-09T08:00:00.000Z"}}),
    };
}

} // namespace corvane::testing
