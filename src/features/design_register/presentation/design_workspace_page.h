#pragma once

// One project's Design Management Register: its design records grouped by RIBA stage, edited in
// place by project editors, with the revision history, the stage and approach settings and the
// register PDF. Opened above a project's pages; it keeps only its filters, and reads and writes
// through the design sources, refetching them after every change.

#include "features/design/domain/design_record.h"
#include "features/checklist_templates/presentation/company_checklist_templates_slot.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/state/async_value.h"
#include "core/state/subscription.h"
#include "core/time/date_time.h"
#include "shared/widgets/dark_page_frame.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::design {

class DesignRegisterRow;

struct DesignWorkspaceOptions {
    // The tender whose workflow this register serves; none: the project's own tender, if any.
    std::optional<QString> tenderId;
    // Opened from a tender's workflow: no design stage line.
    bool tenderMode = false;
    // Opened from the review and actions log: kinds read as design sections, no step control.
    bool sectionMode = false;
};

inline const QString kDesignRegisterTitle = QStringLiteral("Design Management Register");
inline const QString kDesignRegisterFileName = QStringLiteral("Corvane-design-management-register.pdf");
inline const QString kDesignStatusSaveFailed = QStringLiteral(
    "Status could not be saved. The record or your access may have changed. Refresh and try again.");
inline const QString kDesignRuleHint = QStringLiteral(" Use Edit / review to add the missing information.");
inline const QString kDesignDeleteFailed = QStringLiteral(
    "Could not delete. The record may have changed or your access may have changed. Reload and try again.");
inline const QString kDesignStageSaveFailed =
    QStringLiteral("Could not save the design stage. Please retry.");
inline const QString kDesignHistoryFailed = QStringLiteral("Could not load revision history.");
inline const QString kDesignExportFailed =
    QStringLiteral("Could not export the design register. Please retry.");
inline const QString kDesignEvidenceOpenFailed = QStringLiteral("Could not open this evidence link.");

// The register's search: the text, lower-cased and not trimmed, within the lower-cased title,
// package, reference, owner, update, section label and stage label joined by single spaces.
bool designRegisterSearchMatches(const DesignRecord& record, const QString& query);

struct DesignRegisterFilters {
    bool issuedOnly = false;
    QString query;
    std::optional<DesignRecordKind> kind;
    std::optional<DesignStage> stage;
    QString status = QStringLiteral("All");
};

// The records the register lists, in register order.
QList<DesignRecord> visibleDesignRegisterRecords(const QList<DesignRecord>& records, const DateTime& now,
                                                 const DesignRegisterFilters& filters);

// An evidence text that can be opened as a web address: http or https with a host.
std::optional<QUrl> designEvidenceAddress(const QString& evidence);

// The values of the stage dialog's two drop-downs, as stored on the project.
QStringList projectDesignStageChoices();
QStringList projectDesignApproachChoices();

class DesignWorkspacePage : public QWidget {
    Q_OBJECT

public:
    DesignWorkspacePage(ProviderContainer& container, PageNavigator* navigator, QString projectId,
                        DesignWorkspaceOptions options, QWidget* parent = nullptr);
    ~DesignWorkspacePage() override;

    const QString& projectId() const { return m_projectId; }
    const DesignWorkspaceOptions& options() const { return m_options; }
    // The records the list shows, in order.
    QList<DesignRecord> visibleRecords() const;
    bool canEdit() const { return m_canEdit; }
    bool canApprove() const { return m_canApprove; }
    std::optional<QString> tenderId() const;
    DesignRegisterRow* row(const QString& recordId) const;

    // Refetches the records, the issued records, the project and the closed design items.
    void refresh();

    QCoro::Task<void> addRecord();
    QCoro::Task<void> setDesignStage();
    QCoro::Task<void> showRevisionHistory();
    QCoro::Task<void> exportView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void watchRecords();
    void onProject(const AsyncValue<projects::Project>& value);
    void onRecords(const AsyncValue<QList<DesignRecord>>& value);
    void showFrame();
    void updateContent();
    void updateStepControl();
    void updateTemplateControl();
    void redrawList();
    void arrangeWidths();
    bool designEnabled() const;
    bool rowsEditable() const;
    std::optional<DesignRecord> currentRecord(const QString& id) const;
    DesignRegisterRow* makeRow(const DesignRecord& record);
    QWidget* evidenceBlock(const QString& recordId, QWidget* parent);
    void push(const QString& location);
    void refetchAfterChange(bool records, bool issued, bool closures);
    void message(const QString& text);

    QCoro::Task<void> edit(std::optional<DesignRecord> record, std::optional<DesignRecordKind> kind);
    QCoro::Task<void> remove(DesignRecord record);
    QCoro::Task<void> changeRecordStatus(QString recordId, DesignRecordStatus status);
    QCoro::Task<bool> saveInlineFields(QString recordId, Json changes);
    QCoro::Task<bool> saveCurrentUpdate(QString recordId, QString text);
    QCoro::Task<void> applyCompanyTemplate(QList<Json> entries);
    QCoro::Task<void> openEvidence(QUrl address);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    QString m_projectId;
    DesignWorkspaceOptions m_options;

    // Page state.
    DesignRegisterFilters m_filters;

    // What the sources last gave.
    std::optional<projects::Project> m_project;
    bool m_projectFailed = false;
    std::optional<QList<DesignRecord>> m_records;
    bool m_recordsFailed = false;
    bool m_canEdit = false;
    bool m_canApprove = false;
    bool m_logAccess = false;
    std::optional<QString> m_projectTender;

    Subscription m_projectWatch;
    Subscription m_recordsWatch;
    Subscription m_editWatch;
    Subscription m_approveWatch;
    Subscription m_tenderWatch;
    Subscription m_accessWatch;

    DarkRecordPageParts m_page;
    QWidget* m_content = nullptr;

    QLabel* m_projectName = nullptr;
    QLabel* m_routeChip = nullptr;
    QLabel* m_statusChip = nullptr;
    QLabel* m_countChip = nullptr;
    QVBoxLayout* m_stepHost = nullptr;
    QWidget* m_stepControl = nullptr;
    QString m_stepTender;
    QWidget* m_stageRow = nullptr;
    QLabel* m_stageLine = nullptr;
    QPushButton* m_stageButton = nullptr;
    QLabel* m_notEnabled = nullptr;
    QPushButton* m_portfolioButton = nullptr;
    QPushButton* m_actionsButton = nullptr;
    QPushButton* m_programmeButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_historyButton = nullptr;
    QComboBox* m_kindFilter = nullptr;
    QComboBox* m_stageFilter = nullptr;
    QList<QPushButton*> m_statusChips;
    QVBoxLayout* m_searchArea = nullptr;
    QHBoxLayout* m_searchTop = nullptr;
    QHBoxLayout* m_searchBottom = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_issuedOnly = nullptr;
    QPushButton* m_addRecord = nullptr;
    QPushButton* m_starter = nullptr;
    QLabel* m_readOnly = nullptr;
    checklist_templates::CompanyChecklistTemplatesSlot m_templates{QStringLiteral("designCompanyTemplates")};
    QLabel* m_noRecords = nullptr;
    QVBoxLayout* m_list = nullptr;
    QMap<QString, DesignRegisterRow*> m_rows;
    std::optional<bool> m_wideSearch;
    bool m_exporting = false;
};

} // namespace corvane::design
