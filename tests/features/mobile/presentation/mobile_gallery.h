#pragma once

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile::testing {

// Every component of the site app's kit and its shared panels in one scrolling page, each under
// its objectName, to look at in a window of any size.
QWidget* buildMobileGallery(ProviderContainer& container);

} // namespace corvane::mobile::testing
