#pragma once

// The one writer of the design register, project health check and portfolio review PDFs: A4
// landscape, every record row printed as continuation rows so long texts carry on over rows and
// pages. Stateless; returns the bytes and neither saves, previews nor registers the document.

#include "features/design_review/domain/action_log_types.h"

#include "features/design/domain/design_record.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane::design {

struct DesignRegisterPdfOptions {
    // Records of every design section: the second column shows section and stage.
    bool combined = false;
    // Single-project documents: rows in register order with a heading row per stage.
    bool groupByStage = false;
    // Makes the document the portfolio report; the records argument is then not used.
    std::optional<QList<DesignActionGroup>> groups;
    // Health check layout: details only for rows with notes or evidence, no "Design section".
    bool healthChecklist = false;
    // Portfolio report: begin with the "ACTIONS BY PERSON" section.
    bool includeActionsByPerson = true;
    // Only picks the header's view line; the caller passes the rows already chosen.
    bool issuedOnly = false;
    // Row id to label: a grey heading row wherever the label starts or changes.
    QMap<QString, QString> recordGroupLabels;
    std::optional<QString> reportTitle;
    // The portfolio report's second header line.
    std::optional<QString> viewLabel;
};

// buildGlobal of no groups.
class DesignRegisterPdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesignRegisterPdfService {
public:
    // Layout and font errors reach the caller. Name the options before awaiting.
    QCoro::Task<QByteArray> build(programme::ProgrammeTitleDefaults defaults, projects::Project project,
                                  QList<DesignRecord> records, DesignRegisterPdfOptions options = {}) const;
    // The portfolio report of the groups (all rows, open before closed, groups in phase order).
    // Throws DesignRegisterPdfError "No actions to export" for no groups.
    QCoro::Task<QByteArray> buildGlobal(programme::ProgrammeTitleDefaults defaults,
                                        QList<DesignActionGroup> groups, bool includeActionsByPerson,
                                        std::optional<QString> viewLabel) const;

    // The same documents without a coroutine.
    QByteArray buildNow(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                        const QList<DesignRecord>& records, const DesignRegisterPdfOptions& options) const;
    QByteArray buildGlobalNow(const programme::ProgrammeTitleDefaults& defaults,
                              const QList<DesignActionGroup>& groups, bool includeActionsByPerson,
                              const std::optional<QString>& viewLabel) const;
};

} // namespace corvane::design
