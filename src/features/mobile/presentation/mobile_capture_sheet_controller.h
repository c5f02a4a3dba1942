#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/mobile/domain/mobile_capture_record.h"
#include "features/projects/domain/project.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// One resource line of a variation being captured; the quantity starts at "1".
struct MobileVariationResourceDraft {
    variations::VariationResourceType type = variations::VariationResourceType::labour;
    QString description;
    QString quantity = QStringLiteral("1");
    QString hoursPerPerson;
    QString unit;

    // Description and unit trimmed, the numbers read with commas removed (0 when not a number),
    // no notes.
    variations::VariationResourceItem toResourceItem() const;
};

// The variation's resource lines and the note for the QS, owned by the capture sheet.
struct MobileVariationResourceLines {
    QList<MobileVariationResourceDraft> labour;
    QList<MobileVariationResourceDraft> material;
    QList<MobileVariationResourceDraft> plant;
    QString notes;

    // Labour, then material, then plant; lines with a blank description left out.
    QList<variations::VariationResourceItem> describedItems() const;
};

// What the change-control screens lend the capture sheet for a variation. Until they register
// it there are no statements and no resources editor, and the statement line cannot be written,
// so a variation is not saved.
struct MobileVariationCapture {
    // The project's financial statements; empty when there is none.
    std::function<QCoro::Task<std::vector<commercial::ProjectFinancialStatement>>(ProviderContainer&, projects::Project)>
        financialStatements;
    // Asks which statement a pending variation goes to; none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QWidget*, std::vector<commercial::ProjectFinancialStatement>)>
        chooseFinancialStatement;
    // Adds the pending variation line to the statement (the first one without an id) and gives
    // its label ("Variation item 4"); throws when it cannot be written.
    std::function<QCoro::Task<QString>(ProviderContainer&, projects::Project, actions::ProjectActionItem, std::optional<QString>)>
        appendPendingVariation;
    // The editor over the sheet's lines; it calls `changed` after each edit.
    std::function<QWidget*(MobileVariationResourceLines*, std::function<void()> changed, QWidget* parent)> resourcesEditor;
};
void registerMobileVariationCapture(MobileVariationCapture capture);
const MobileVariationCapture& mobileVariationCapture();
// Tests: forget it.
void clearMobileVariationCapture();

// The state of one capture sheet and its save. Values stay as entered whatever the category;
// hidden ones are saved too.
class MobileCaptureSheetController : public QObject {
    Q_OBJECT

public:
    using PhotoPick = std::function<QCoro::Task<QStringList>(QWidget*)>;

    MobileCaptureSheetController(ProviderContainer& container, projects::Project project,
                                 QList<actions::ProjectActionItem> records, QString reportId, QObject* parent = nullptr);

    const projects::Project& project() const { return m_project; }
    const QString& reportId() const { return m_reportId; }

    // Entered values; setters only store (no signal), as typing needs no redraw.
    MobileCaptureEntry& entry() { return m_entry; }
    const MobileCaptureEntry& entry() const { return m_entry; }
    MobileVariationResourceLines& resourceLines() { return m_lines; }
    const QString& category() const { return m_entry.category; }

    // A different category resets the due date to its initial date; every call collapses the
    // optional section. Nothing entered is cleared.
    void applySelectedCategory(const QString& category);
    void setDueDate(const QDate& date);
    void setRag(const QString& rag);
    void setContractType(const QString& type);
    void setNotificationType(const QString& type);
    void setCommunicationStatus(const QString& status);
    void toggleExpanded();
    // Announce a change of a text that the toggle and the optional section follow.
    void textsChanged();
    void resourcesChanged();

    bool expanded() const { return m_expanded; }
    bool hasEvidence() const;
    bool hasImpact() const;
    // Shown while expanded or while it holds something; then it cannot collapse.
    bool optionalSectionShown() const;
    bool saving() const { return m_saving; }
    // True from the first step of a save to its end.
    bool busy() const { return m_busy; }
    const std::optional<QString>& inlineMessage() const { return m_inlineMessage; }

    // Photos from the picker appended in order; nothing when it gives none or the sheet has gone.
    QCoro::Task<void> pickPhotos(QWidget* context);
    // Drops the first photo equal to `photo`.
    void removePhoto(const QString& photo);
    void setPhotoPick(PhotoPick pick) { m_pick = std::move(pick); }

    // Checks, stores and closes; a second call while one runs does nothing. `context` is the
    // sheet (snack bars, the statement choice); null once it is gone.
    QCoro::Task<void> save(QPointer<QWidget> context);

signals:
    // Something shown changed: the sheet redraws.
    void changed();
    // The category changed (hints, badge, fields).
    void categoryChanged();
    // Saved: the sheet closes.
    void saved();

private:
    ProviderContainer& m_container;
    projects::Project m_project;
    QList<actions::ProjectActionItem> m_records;
    QString m_reportId;
    MobileCaptureEntry m_entry;
    MobileVariationResourceLines m_lines;
    bool m_expanded = false;
    bool m_saving = false;
    bool m_busy = false;
    std::optional<QString> m_inlineMessage;
    PhotoPick m_pick;
};

} // namespace corvane::mobile
