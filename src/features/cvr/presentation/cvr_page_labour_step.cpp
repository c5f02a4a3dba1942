// The labour model's part in a copied CVR structure.
#include "features/cvr/presentation/cvr_page_controller.h"

namespace corvane::cvr {

// The labour sources' sync belongs here once the page holds them. Until then a copied structure
// keeps no labour lines of its own source and gets this project's labour lines with the next sync.
void CvrPageController::applyLabourStep(CvrRecord& record) const {
    Q_UNUSED(record);
}

} // namespace corvane::cvr
