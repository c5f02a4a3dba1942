/*
 * Declares the widget that holds one variation's pricing, together with the free functions that
 * open it and register it with the status editor. A new sheet is busy and has a null statement, so
 * isBusy() is true and isLoaded() false until the load changes them. Loading, saving and the share
 * choice are private coroutines, and the two signals tell outside code that a load or a save has
 * ended. Row and markup fields are held through QPointer, so those references turn null when their
 * widgets are deleted.
 */
#pragma once

#include "features/mobile/domain/mobile_variation_pricing.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_editor.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class MobileTextField;
class MobilePricingGroup;
template <typename T> class MobileDropdown;

// The "Price Variation" sheet's body: the description, the statement line's details, the cost
// lines per section with their markups, the client value, the status and the two saves.
class MobileVariationPricingSheet : public QWidget {
    Q_OBJECT

public:
    MobileVariationPricingSheet(ProviderContainer& container, MobileVariationPricingRequest request,
                                QWidget* context, QWidget* parent = nullptr);

    QWidget* createFooter();
    bool isBusy() const { return m_busy; }
    bool isLoaded() const { return !m_statement.is_null(); }
    QString errorText() const;
    QList<MobilePriceRow> rows() const;
    QString clientValueText() const;

    void addRow(const QString& section);
    void revise();
    void save(bool share, bool pdf);
    void chooseShare();

signals:
    void loadFinished();
    void saveFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Ties a row's stored values to the widgets that edit it. The pointers do not own anything,
    // and any of them can be null once its frame is gone, so test them before reading text.
    struct RowEntry {
        MobilePriceRow stored;
        QPointer<QWidget> frame;
        QPointer<MobileTextField> description;
        QPointer<MobileTextField> quantity;
        QPointer<MobileTextField> unit;
        QPointer<MobileTextField> rate;
        QPointer<QLabel> cost;
    };

    // A member coroutine keeps just a bare this across a suspension, so code after a co_await
    // depends on the sheet still being alive.
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runSave(bool share, bool pdf);
    QCoro::Task<void> runShareChoice();
    void applyLoad();
    void buildSections();
    void addRowWidgets(RowEntry& entry, QVBoxLayout* into);
    void removeRow(const QString& id);
    void markupChanged(const QString& section, const QString& text);
    QMap<QString, QString> markupTexts() const;
    void refresh();
    void setBusy(bool busy);
    void setError(const std::optional<QString>& text);

    // Held by reference, so the container must outlive the sheet.
    ProviderContainer& m_container;
    MobileVariationPricingRequest m_request;
    MobilePricingInputs m_inputs;
    QPointer<QWidget> m_context;

    Json m_statement;
    Json m_row;
    QList<RowEntry> m_rows;
    // Look up with value() or find(): operator[] on a missing key would insert a null entry.
    QMap<QString, QPointer<MobileTextField>> m_markups;
    MobileMarkupCopying m_copying;
    bool m_settingMarkup = false;
    bool m_revising = false;
    bool m_locked = false;
    bool m_busy = true;
    std::optional<QString> m_error;
    bool m_includeBreakdown = false;
    QString m_status = QStringLiteral("Pending");
    std::optional<variations::VariationResourceEstimate> m_estimate;
    std::optional<QString> m_estimateWarning;
    QMap<QString, QPointer<MobileTextField>> m_lineFields;

    // Unlike the QPointer members, these raw pointers do not reset themselves when a widget is
    // deleted.
    MobileTextField* m_description = nullptr;
    QLabel* m_errorLabel = nullptr;
    MobilePrimaryButton* m_revise = nullptr;
    QWidget* m_loadedArea = nullptr;
    QVBoxLayout* m_loadedColumn = nullptr;
    QMap<QString, MobilePricingGroup*> m_groups;
    QMap<QString, QVBoxLayout*> m_rowColumns;
    QMap<QString, QLabel*> m_sectionFigures;
    QList<QPointer<QBoxLayout>> m_numberRows;
    QLabel* m_totalCost = nullptr;
    QLabel* m_totalMarkup = nullptr;
    QLabel* m_clientValue = nullptr;
    MobileDropdown<QString>* m_statusBox = nullptr;
    QCheckBox* m_breakdown = nullptr;
    MobilePrimaryButton* m_savePricing = nullptr;
    MobilePrimaryButton* m_saveShare = nullptr;
};

// Opens the pricing sheet over `context` for a member who may price the project; nothing for
// anyone else or once `context` has gone. Done when the sheet has closed.
QCoro::Task<void> showMobileVariationPricing(QWidget* context, ProviderContainer& container,
                                             MobileVariationPricingRequest request);

// Offers the sheet from the variation status editor.
void registerMobileVariationPricingSheet();

} // namespace corvane::mobile
