#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_snags.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace corvane::mobile {

// "Add snag list": the new list's type and date; none when closed without "Add first snag".
QCoro::Task<std::optional<MobileSnagListPreset>> showMobileSnagListStartSheet(QWidget* context, projects::Project project);

// The snag editor for a new snag (no `existing`) of the preset's list or for a stored snag. Reads
// the project's records first when none are given; nothing opens when `context` has gone. Done
// once it has closed, after the project's records were invalidated.
QCoro::Task<void> showMobileSnagEditor(QWidget* context, ProviderContainer& container, projects::Project project,
                                       QList<actions::ProjectActionItem> records, MobileSnagListPreset preset,
                                       std::optional<actions::ProjectActionItem> existing = std::nullopt);

// The plan panel: a chip per drawing (a tick on the selected one), "Add plan" / "Add" and
// "Mark location" / "Update location" (only with a drawing selected).
class MobileSnagDrawingCompactPanel : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> upload;
        std::function<void(const QString&)> select;
        std::function<void()> mark;
    };
    MobileSnagDrawingCompactPanel(const QList<MobileSnagDrawing>& drawings, const std::optional<QString>& selected,
                                  bool hasMarker, Actions actions, QWidget* parent = nullptr);
};

} // namespace corvane::mobile
