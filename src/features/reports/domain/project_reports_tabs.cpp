/*
 * Settles the reports page's tab from the address section and the user's choice. A section that
 * names a tab wins each time shown() is asked; otherwise the stored choice decides, and the tab
 * bar is offered.
 */
#include "features/reports/domain/project_reports_tabs.h"

namespace corvane::reports {

std::optional<ReportsTab> reportsTabFromSection(const std::optional<QString>& section) {
    if (!section) {
        return std::nullopt;
    }
    const QString key = section->trimmed().toLower();
    if (key == u"operations" || key == u"progress" || key == u"progress-report") {
        return ReportsTab::Operations;
    }
    if (key == u"commercial" || key == u"commercial-reports") {
        return ReportsTab::Commercial;
    }
    return std::nullopt;
}

// m_selected reads the member, as the parameter has been moved from; this relies on m_section
// being declared before m_selected.
ReportsTabChoice::ReportsTabChoice(std::optional<QString> section)
    : m_section(std::move(section)), m_selected(reportsTabFromSection(m_section).value_or(ReportsTab::Operations)) {}

void ReportsTabChoice::setSection(std::optional<QString> section) {
    // Compares the raw text, so going from "progress" to "operations" resets the choice although
    // both name the same tab.
    if (section == m_section) {
        return;
    }
    m_section = std::move(section);
    m_selected = reportsTabFromSection(m_section).value_or(ReportsTab::Operations);
}

// choose() under a section such as "progress" changes selected() but not this result.
ReportsTab ReportsTabChoice::shown() const { return reportsTabFromSection(m_section).value_or(m_selected); }

bool ReportsTabChoice::showsTabBar() const { return !reportsTabFromSection(m_section).has_value(); }

std::optional<Json> commercialJson(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json decoded = json::tryParse(text->toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return std::nullopt;
    }
    return decoded;
}

} // namespace corvane::reports
