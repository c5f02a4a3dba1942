/*
 * Works out the titles, routes and button labels around the site records page from how it was
 * opened and which section is in view. The section decides the title, subtitle and current route,
 * while the opening decides most of the back and return wording. Everything is computed from the
 * arguments with no stored state, so the page can ask again at each rebuild.
 */
#include "features/actions/presentation/project_actions_frame.h"

namespace corvane::actions {

namespace {

enum class FrameKind { Snags, Survey, Photos, SiteNotes };

// Labels are matched exactly. Any other label, such as "All" or "Daily Site Diary", falls through
// to the site notes frame, so a renamed section would silently take that title and route.
FrameKind frameKindFor(const RecordSection& section) {
    if (section.label == u"Snag List") {
        return FrameKind::Snags;
    }
    if (section.label == u"Site Survey") {
        return FrameKind::Survey;
    }
    if (section.label == u"Photo Evidence") {
        return FrameKind::Photos;
    }
    return FrameKind::SiteNotes;
}

// A prefix test, so a route with a further path or query after "/pre-construction" matches as
// well. Without a back route it is false.
bool backToPreconstruction(const ProjectActionsOpening& opening) {
    return opening.backRoute && opening.backRoute->startsWith(QStringLiteral("/pre-construction"));
}

} // namespace

ProjectActionsFrame projectActionsFrame(const ProjectActionsOpening& opening, const QString& projectName,
                                        const RecordSection& section) {
    ProjectActionsFrame frame;
    const QString base = QStringLiteral("/projects/") + opening.projectId;
    switch (frameKindFor(section)) {
    case FrameKind::Snags:
        frame.title = QStringLiteral("Snag List");
        frame.subtitle = projectName + QStringLiteral(" / Snags, drawings, owners and close-out");
        frame.currentRoute = base + QStringLiteral("/snag-list");
        break;
    case FrameKind::Survey:
        frame.title = QStringLiteral("Site Survey");
        frame.subtitle = projectName + QStringLiteral(" / Survey photos, dimensions / quantities and plan locations");
        frame.currentRoute = base + QStringLiteral("/site-survey");
        break;
    case FrameKind::Photos:
        frame.title = QStringLiteral("Photo Log");
        frame.subtitle = projectName + QStringLiteral(" / Project photo evidence grouped by date and record");
        frame.currentRoute = base + QStringLiteral("/photo-log");
        break;
    case FrameKind::SiteNotes:
        frame.title = QStringLiteral("Site Notes");
        frame.subtitle = projectName + QStringLiteral(" / Daily Site Diary, meeting notes, RFIs and actions");
        frame.currentRoute = base + QStringLiteral("/actions");
        break;
    }

    // The order sets the precedence: notifications win over any back route, and the missing route
    // is dealt with before the remaining cases. The section matters only for a route that leads
    // elsewhere than pre-construction.
    if (opening.fromNotifications) {
        frame.backLabel = QStringLiteral("Back to Notifications");
    } else if (!opening.backRoute) {
        frame.backLabel = std::nullopt;
    } else if (backToPreconstruction(opening)) {
        frame.backLabel = QStringLiteral("Back to Pre-construction");
    } else if (section.label == u"Snag List") {
        frame.backLabel = QStringLiteral("Back to snag list breakdown");
    } else {
        frame.backLabel = QStringLiteral("Back to actions breakdown");
    }

    if (opening.fromNotifications) {
        frame.returnLabel = QStringLiteral("Notifications");
        frame.returnTooltip = QStringLiteral("Return to Notifications.");
    } else if (backToPreconstruction(opening)) {
        frame.returnLabel = QStringLiteral("Pre-construction");
        frame.returnTooltip = QStringLiteral("Return to Pre-construction.");
    } else {
        frame.returnLabel = QStringLiteral("Overview");
        frame.returnTooltip = QStringLiteral("Return to the project overview.");
    }
    // Without a back route, project "p1" returns to "/projects/p1", also when it was opened from
    // notifications.
    frame.returnRoute = opening.backRoute.value_or(base);
    return frame;
}

// The label comes from the section that was looked up, not from the text passed in, so it is one
// the label comparisons here can work with.
QString openingSectionLabel(const std::optional<QString>& initialSection) {
    if (!initialSection) {
        return QStringLiteral("All");
    }
    return recordSectionForLabel(*initialSection).label;
}

} // namespace corvane::actions
