/*
 * Turns the stored programme defaults into the form the settings page edits and back again, and
 * keeps a per-workspace flag for the team prompt. fromDefaults empties company names that should
 * not be shown, and applyTo fills blank fields with the built-in texts.
 */
#include "features/settings/data/company_branding_form.h"

#include "core/storage/app_preferences.h"

namespace corvane::settings {

namespace {

QString clean(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

} // namespace

CompanyBrandingForm CompanyBrandingForm::fromDefaults(const programme::ProgrammeTitleDefaults& defaults) {
    CompanyBrandingForm form;
    form.companyName = cleanLegacyCompanyName(defaults.companyName);
    form.programmeTitle = defaults.subtitle;
    form.firstContactTitle = defaults.projectManagerTitle;
    form.secondContactTitle = defaults.siteManagerTitle;
    form.logo = defaults.companyLogoBytes();
    form.showProgrammeFocus = defaults.showProgrammeFocus;
    form.showTradeKey = defaults.showTradeKey;
    return form;
}

programme::ProgrammeTitleDefaults CompanyBrandingForm::applyTo(const programme::ProgrammeTitleDefaults& current) const {
    // A default-constructed value carries the built-in texts, so a title of three spaces is saved
    // as the built-in one.
    const programme::ProgrammeTitleDefaults builtIn;
    return current.withBranding(clean(companyName, builtIn.companyName), clean(programmeTitle, builtIn.subtitle),
                                clean(firstContactTitle, builtIn.projectManagerTitle),
                                clean(secondContactTitle, builtIn.siteManagerTitle), showProgrammeFocus, showTradeKey,
                                logo && !logo->isEmpty() ? QString::fromLatin1(logo->toBase64()) : QString());
}

QString cleanLegacyCompanyName(const QString& stored) {
    const QString trimmed = stored.trimmed();
    // The whole trimmed text must match, case included; a longer name containing one of these is
    // kept.
    if (trimmed == QLatin1String("Corvane") || trimmed == QLatin1String("Northgate Build Ltd")) {
        return {};
    }
    return trimmed;
}

QString teamPromptFlagKey(const QString& workspaceId) {
    return QStringLiteral("corvane.workspace.") + workspaceId + QStringLiteral(".teamPromptDismissed");
}

bool isTeamPromptDue(bool isCompanyAdmin, const std::optional<QString>& workspaceId) {
    // The id is tested before it is dereferenced, and a flag without a value counts as not
    // dismissed.
    return isCompanyAdmin && workspaceId && !workspaceId->isEmpty() && !readAppFlag(teamPromptFlagKey(*workspaceId)).value_or(false);
}

// Takes the id by value, so the coroutine owns a copy for as long as it runs.
QCoro::Task<void> markTeamPromptDismissed(QString workspaceId) {
    co_await writeAppFlag(teamPromptFlagKey(workspaceId));
}

} // namespace corvane::settings
