/*
 * Holds two process-wide slots that start empty and are filled by the register functions; a second
 * registration replaces the first. The getters return the live slot, so callers must check it for
 * a value at each use.
 */
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"

namespace corvane::mobile {

namespace {

std::optional<MobileClientSubmissionSource>& submissionSource() {
    // Created on first use, so registering does not depend on static initialisation order.
    static std::optional<MobileClientSubmissionSource> source;
    return source;
}

std::optional<MobileSnagDrawingManager>& drawingManager() {
    static std::optional<MobileSnagDrawingManager> manager;
    return manager;
}

} // namespace

void registerMobileClientSubmissions(MobileClientSubmissionSource source) { submissionSource() = std::move(source); }

const std::optional<MobileClientSubmissionSource>& mobileClientSubmissionSource() { return submissionSource(); }

void registerMobileSnagDrawingManager(MobileSnagDrawingManager manager) { drawingManager() = std::move(manager); }

const std::optional<MobileSnagDrawingManager>& mobileSnagDrawingManager() { return drawingManager(); }

void clearMobileHubRegistrations() {
    submissionSource().reset();
    drawingManager().reset();
}

} // namespace corvane::mobile
