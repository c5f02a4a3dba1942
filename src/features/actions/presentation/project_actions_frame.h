#pragma once

#include "features/actions/domain/record_sections.h"

#include <QString>

#include <functional>
#include <optional>

// What the site records page shows around its body, worked out from how it was opened and the
// section in view: the shell's title, subtitle, route and back label, and the return button.
namespace corvane::actions {

// How the page was opened.
struct ProjectActionsOpening {
    QString projectId;
    // Where the back controls lead ("/dashboard?breakdown=..." from a dashboard breakdown).
    std::optional<QString> backRoute;
    std::optional<QString> initialSection;
    // Closes the page instead of following backRoute (the notifications inbox, pre-construction).
    std::function<void()> onBack;
    // The address shown carries from=notifications.
    bool fromNotifications = false;
};

struct ProjectActionsFrame {
    QString title;
    QString subtitle;
    QString currentRoute;
    std::optional<QString> backLabel;
    QString returnLabel;
    QString returnTooltip;
    // Where the return button goes when there is no back action.
    QString returnRoute;
};

ProjectActionsFrame projectActionsFrame(const ProjectActionsOpening& opening, const QString& projectName,
                                        const RecordSection& section);

// The label the page opens with: the section initialSection names, "All" for none.
QString openingSectionLabel(const std::optional<QString>& initialSection);

} // namespace corvane::actions
