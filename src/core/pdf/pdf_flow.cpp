/*
 * Wraps the flow nodes in shared pointers; a forced break is simply a PageBreak whose minimum no
 * finite remaining height can reach.
 */
#include "core/pdf/pdf_flow.h"

#include <limits>

namespace corvane::pdf {

NodePtr keepTogether(NodePtr child) {
    return std::make_shared<KeepTogether>(std::move(child));
}

NodePtr pageBreak() {
    return std::make_shared<PageBreak>(std::numeric_limits<double>::infinity());
}

NodePtr breakIfLessThan(double minimumRemaining) {
    return std::make_shared<PageBreak>(minimumRemaining);
}

} // namespace corvane::pdf
