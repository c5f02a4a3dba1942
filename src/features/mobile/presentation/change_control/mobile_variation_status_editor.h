#pragma once

#include "features/mobile/domain/mobile_variations.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_save.h"
#include "features/projects/domain/project.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobileTextField;
class MobileVariationResourcesEditor;

// What the pricing sheet is given for one variation.
struct MobileVariationPricingRequest {
    QString financialStatementId;
    int statementIndex = -1;
    QString description;
    projects::Project project;
    QString reference;
    QString sourceActionId;
    QString title;
};
// The pricing sheet, registered by the feature that builds it; until then the editor offers no
// pricing. Done when the sheet has closed.
using MobileVariationPricing =
    std::function<QCoro::Task<void>(QWidget*, ProviderContainer&, MobileVariationPricingRequest)>;
void registerMobileVariationPricing(MobileVariationPricing pricing);
const MobileVariationPricing& mobileVariationPricing();

// The "Variation Status" sheet's body over one row. Holds the entered values until it closes.
class MobileVariationStatusEditor : public QWidget {
    Q_OBJECT

public:
    MobileVariationStatusEditor(ProviderContainer& container, projects::Project project,
                                MobileVariationStatus row, MobileVariationResourceLines lines, bool mayPrice,
                                QWidget* parent = nullptr);

    const MobileVariationEditorValues& values() const { return m_values; }
    bool isNotRequired() const { return m_notRequired; }
    void chooseStatus(const QString& status);
    // The footer's save button; none for a variation marked not required.
    QWidget* createFooter();
    void save();
    void addPhotos();

    // Tests: what "Add" runs (the site photo picker by default).
    using PhotoPick = std::function<QCoro::Task<QStringList>(QWidget*)>;
    void setPhotoPick(PhotoPick pick) { m_pick = std::move(pick); }

private:
    void refreshDecision();
    void rebuildPhotos();
    void showMessage(const QString& text);
    QCoro::Task<void> runSave();
    QCoro::Task<void> runDelete();
    QCoro::Task<void> runPricing();
    QCoro::Task<void> runAddPhotos();

    ProviderContainer& m_container;
    projects::Project m_project;
    MobileVariationStatus m_row;
    MobileVariationEditorValues m_values;
    bool m_notRequired = false;
    bool m_mayPrice = false;
    bool m_busy = false;
    PhotoPick m_pick;
    QWidget* m_breakdownBlock = nullptr;
    QWidget* m_decisionBlock = nullptr;
    QLabel* m_decisionTime = nullptr;
    MobileTextField* m_clientName = nullptr;
    QWidget* m_photoHolder = nullptr;
};

// Opens the editor as a bottom sheet over `context`: true after a save, a removal or a pricing
// run; none when closed without one.
QCoro::Task<std::optional<bool>> showMobileVariationStatusEditor(QWidget* context,
                                                                 ProviderContainer& container,
                                                                 projects::Project project,
                                                                 MobileVariationStatus row);

} // namespace corvane::mobile
