#pragma once

#include "features/actions/presentation/section_overview_inputs.h"

#include <QWidget>

#include <optional>

// Stands in for the snag and site-survey overviews until they are built: it says so, and lists the
// section's drawings with their add, rename and delete commands, so drawings can be managed
// meanwhile. It keeps everything the page handed it for the overview that will replace it.
namespace corvane::actions {

// Named "sectionOverviewPlaceholder": the note "projectActionsOverviewPlaceholder", the button
// "overviewAddDrawing", and per drawing a row "overviewDrawing" (property "drawingId") with the
// label "overviewDrawingTitle" and the buttons "overviewRenameDrawing" and "overviewDeleteDrawing".
class SectionOverviewPlaceholder : public QWidget {
    Q_OBJECT

public:
    SectionOverviewPlaceholder(DesktopSnagOverviewInputs inputs, QWidget* parent = nullptr);
    SectionOverviewPlaceholder(DesktopSiteSurveyOverviewInputs inputs, QWidget* parent = nullptr);

    const std::optional<DesktopSnagOverviewInputs>& snagInputs() const { return m_snag; }
    const std::optional<DesktopSiteSurveyOverviewInputs>& siteSurveyInputs() const { return m_siteSurvey; }

private:
    void build(const QString& note, const OverviewDrawingCommands& drawings);

    std::optional<DesktopSnagOverviewInputs> m_snag;
    std::optional<DesktopSiteSurveyOverviewInputs> m_siteSurvey;
};

} // namespace corvane::actions
