#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::settings {

// What the company settings page edits of the branding defaults.
struct CompanyBrandingForm {
    QString companyName;
    QString programmeTitle;
    QString firstContactTitle;
    QString secondContactTitle;
    std::optional<QByteArray> logo;
    bool showProgrammeFocus = true;
    bool showTradeKey = true;

    // The fields as the page fills them: the product name and former sample names shown empty.
    static CompanyBrandingForm fromDefaults(const programme::ProgrammeTitleDefaults& defaults);
    // `current` with the form's values, blank fields saved as their built-in texts and no logo as
    // the empty text; every other field kept.
    programme::ProgrammeTitleDefaults applyTo(const programme::ProgrammeTitleDefaults& current) const;

    bool operator==(const CompanyBrandingForm&) const = default;
};

// The stored company name as the field shows it: trimmed, empty for the product's own name and
// the former sample company's.
QString cleanLegacyCompanyName(const QString& stored);

// The device flag set once a company administrator was asked about adding the team:
// "corvane.workspace.<workspace id>.teamPromptDismissed".
QString teamPromptFlagKey(const QString& workspaceId);
bool isTeamPromptDue(bool isCompanyAdmin, const std::optional<QString>& workspaceId);
QCoro::Task<void> markTeamPromptDismissed(QString workspaceId);

} // namespace corvane::settings
