#include "core/navigation/page_navigator.h"

namespace corvane {

PageNavigator::~PageNavigator() = default;

} // namespace corvane
