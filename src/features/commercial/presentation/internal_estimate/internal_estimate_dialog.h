#pragma once

#include "features/variations/data/variation_resource_estimate.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::commercial {

// "Internal site resource estimate": the site's labour, materials and plant for a variation,
// never shown to the client. True when the surveyor chose "Copy into QS draft breakdown"; false
// for "Close", a dismissal or a context gone. The dialog is named "internalEstimateDialog", its
// buttons "internalEstimateClose" and "internalEstimateCopy", its items "internalEstimateItem".
QCoro::Task<bool> reviewInternalEstimateDialog(QWidget* context, variations::VariationResourceEstimate estimate);

} // namespace corvane::commercial
