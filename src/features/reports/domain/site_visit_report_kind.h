#pragma once

#include <QList>
#include <QString>

#include <optional>

// The four documents of a site visit and the texts each is shown, packed and registered under.
namespace corvane::reports {

enum class SiteVisitReportKind { Programme, SiteNotes, PhotoLog, ProgressSummary };

struct SiteVisitReportKindTexts {
    QString key;             // "programme", "siteNotes", "photoLog", "progressSummary"
    QString historyButton;   // "Programme"
    QString packLabel;       // "Adjusted programme"
    QString packFileKey;     // "programme"
    QString documentName;    // "Programme PDF"
    // The progress summary is never registered on its own: it hands over to the progress report.
    std::optional<QString> registerReportType;
    std::optional<QString> registerFileWord;
};

const QList<SiteVisitReportKind>& siteVisitReportKinds();
const SiteVisitReportKindTexts& siteVisitReportKindTexts(SiteVisitReportKind kind);
std::optional<SiteVisitReportKind> siteVisitReportKindFromKey(const QString& key);

} // namespace corvane::reports
