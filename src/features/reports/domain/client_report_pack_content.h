#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

struct ClientReportPackContentFile {
    QString title;
    QString fileName;
    QString storagePath;
};

// What the public pack page shows, read from the answer of `client_report_pack_for_token`.
struct ClientReportPackContent {
    QString projectName;
    QString siteAddress;
    QString weekLabel;
    std::optional<DateTime> createdAt;   // none when missing or unreadable
    QList<ClientReportPackContentFile> files;

    // "<week label> progress report pack", or "Progress report pack" without a week label.
    QString heading() const;
    // "Issued dd MMMM yyyy, HH:mm" in local time; the time of loading stands in for a missing date.
    QString issuedText(const DateTime& loadedAt) const;
};

// The answer read as the page's content: none unless it is an object with at least one key.
// Text values are trimmed; only absent (null) ones take their defaults, and file elements that
// are not objects are skipped.
std::optional<ClientReportPackContent> clientReportPackContent(const Json& answer);

} // namespace corvane::reports
