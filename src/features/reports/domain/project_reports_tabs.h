#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>

// Which tab of the project reports page shows, from the address's section and the user's choice.
namespace corvane::reports {

enum class ReportsTab { Operations, Commercial };

// "operations", "progress" and "progress-report" give Operations, "commercial" and
// "commercial-reports" Commercial (trimmed, any case); anything else none.
std::optional<ReportsTab> reportsTabFromSection(const std::optional<QString>& section);

// The tab the user chose in the bar, kept across redraws and reset when the section changes.
class ReportsTabChoice {
public:
    explicit ReportsTabChoice(std::optional<QString> section = std::nullopt);

    // A rebuild with `section`: a different section sets the choice again from it (Operations
    // when it gives none); the same section keeps the choice.
    void setSection(std::optional<QString> section);
    void choose(ReportsTab tab) { m_selected = tab; }

    ReportsTab selected() const { return m_selected; }
    // The section's tab when it gives one, else the choice.
    ReportsTab shown() const;
    // Only when the section gives no tab.
    bool showsTabBar() const;

private:
    std::optional<QString> m_section;
    ReportsTab m_selected = ReportsTab::Operations;
};

// A commercial statement document's JSON text as an object; none when absent, blank, not JSON
// or not an object.
std::optional<Json> commercialJson(const std::optional<QString>& text);

} // namespace corvane::reports
