#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/mobile/presentation/mobile_capture_sheet_controller.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QComboBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobileBottomSheetShell;
class MobileDateSelect;
class MobileInlineSaveMessage;
class MobileOptionalDetailsToggle;
class MobilePhotoPicker;
class MobilePrimaryButton;
class MobileTextField;

// The body of "Site meeting notes": one matter raised at a visit (site note, action, RFI,
// variation, potential event or H&S) with its quick fields first and the evidence, impact and
// photos behind the optional-details toggle. The sheet owns what is typed and the resource lines.
class MobileCaptureSheet : public QWidget {
    Q_OBJECT

public:
    MobileCaptureSheet(ProviderContainer& container, projects::Project project, QList<actions::ProjectActionItem> records,
                       QString reportId, QWidget* parent = nullptr);

    MobileCaptureSheetController* controller() const { return m_controller; }
    // The frame to show it in: header "Site meeting notes" with the category's badge.
    MobileBottomSheetShell* buildShell();

signals:
    void saved();

private:
    void buildForm();
    void categoryChanged();
    // A delay or cost that does not read keeps its fields in view whatever the category, so it
    // can be mended where it is refused.
    bool impactRefused() const;
    void refresh();
    void placePriorityAndOwner();
    void rebuildDueDate();
    void rebuildPhotos();

    MobileCaptureSheetController* m_controller;
    QPointer<MobileBottomSheetShell> m_shell;
    QVBoxLayout* m_column = nullptr;
    QComboBox* m_category = nullptr;
    QLabel* m_routing = nullptr;
    MobileTextField* m_title = nullptr;
    QWidget* m_potentialEvent = nullptr;
    MobileTextField* m_score = nullptr;
    MobileTextField* m_details = nullptr;
    QWidget* m_resources = nullptr;
    QWidget* m_priorityOwner = nullptr;
    QGridLayout* m_priorityOwnerGrid = nullptr;
    QComboBox* m_rag = nullptr;
    MobileTextField* m_owner = nullptr;
    QWidget* m_dueDateHolder = nullptr;
    MobileDateSelect* m_dueDate = nullptr;
    QWidget* m_toggleHolder = nullptr;
    QWidget* m_optional = nullptr;
    QWidget* m_impact = nullptr;
    MobileTextField* m_delayDays = nullptr;
    MobileTextField* m_costImpact = nullptr;
    MobileTextField* m_evidence = nullptr;
    QWidget* m_photoHolder = nullptr;
    QStringList m_shownPhotos;
    bool m_photosBuilt = false;
    QWidget* m_messageHolder = nullptr;
    MobilePrimaryButton* m_save = nullptr;
};

// Opens the capture sheet over `context` for a visit report and returns once it has closed
// (saved, closed or dismissed). `records` are the project's records as they stand now; they only
// number the new record.
QCoro::Task<void> showMobileCaptureSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                         QList<actions::ProjectActionItem> records, QString reportId);

} // namespace corvane::mobile
