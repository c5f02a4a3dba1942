#pragma once

#include "features/cvr/domain/cvr_record.h"

class QWidget;

namespace corvane::cvr {

// The closed period's banner ("cvrClosedBanner") and its read-only review ("cvrClosedReview"),
// both drawn from the snapshot record alone.
QWidget* cvrClosedPeriodBanner(const CvrRecord& record, QWidget* parent = nullptr);
QWidget* cvrClosedPeriodReview(const CvrRecord& record, QWidget* parent = nullptr);

} // namespace corvane::cvr
