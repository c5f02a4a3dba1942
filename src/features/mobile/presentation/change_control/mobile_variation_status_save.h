#pragma once

#include "core/time/date_time.h"
#include "features/mobile/domain/mobile_variations.h"
#include "features/mobile/presentation/mobile_capture_sheet_controller.h"
#include "features/projects/domain/project.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

// The status editor's save: the site record, then the statement line, then the internal
// resource estimate, each awaited; what was written before a failure stays written.
namespace corvane::mobile {

struct MobileVariationEditorValues {
    QString description;
    QString requestedBy;
    QString dateText;
    QString clientName;
    QString status;
    // When the decision was chosen; none until then.
    std::optional<DateTime> decidedAt;
    QStringList photos;
    MobileVariationResourceLines lines;
};

// The row's source action key: its source id trimmed, else its site record's id.
QString mobileVariationSourceKey(const MobileVariationStatus& row);
// "Enter the client name ..." when a decision has no client name; none when the save may go on.
std::optional<QString> mobileVariationSaveRefusal(const MobileVariationEditorValues& values);
// What a failed save or removal shows: a refusal's or a conflict's own text, else `general`.
QString mobileVariationFailureText(std::exception_ptr failure, const QString& general);

// Throws on the first failed step.
QCoro::Task<void> saveMobileVariationStatus(ProviderContainer& container, projects::Project project,
                                            MobileVariationStatus row, MobileVariationEditorValues values);

} // namespace corvane::mobile
