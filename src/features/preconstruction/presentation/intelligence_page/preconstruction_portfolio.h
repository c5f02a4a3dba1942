#pragma once

// The tender register of the pre-construction page's tendering and submitted sections: a header
// card, then the section's tenders earliest return first (or an empty card), each row opening its
// tender.

#include "features/preconstruction/domain/tender_record.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

class PreconstructionPortfolio : public QWidget {
    Q_OBJECT

public:
    PreconstructionPortfolio(ProviderContainer& container, QList<TenderRecord> tenders, bool submitted,
                             std::function<void(const TenderRecord&)> open, std::function<void()> add, QWidget* parent = nullptr);
};

} // namespace corvane::preconstruction
