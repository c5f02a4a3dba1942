#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class MobileTextField;

// "New Site Visit": a visit made from a name and a date alone, for photos to be linked to.
class MobileQuickSiteVisitSheet : public QWidget {
    Q_OBJECT

public:
    MobileQuickSiteVisitSheet(ProviderContainer& container, projects::Project project,
                              QList<actions::ProjectActionItem> records, const QString& suggestedName,
                              QWidget* parent = nullptr);

    // The footer's button; the shell takes it into its footer.
    MobilePrimaryButton* saveButton() const { return m_save; }
    DateTime visitDate() const { return m_visitDate; }
    // Records the visit's reference is counted over, when wider than the records it was given.
    void setNumberingRecords(QList<actions::ProjectActionItem> records) { m_numbering = std::move(records); }

    QCoro::Task<void> save();

signals:
    void created(actions::ProjectActionItem visit);

private:
    void showMessage(const QString& text);

    ProviderContainer& m_container;
    projects::Project m_project;
    QList<actions::ProjectActionItem> m_records;
    std::optional<QList<actions::ProjectActionItem>> m_numbering;
    DateTime m_visitDate;
    bool m_busy = false;
    MobileTextField* m_name = nullptr;
    QWidget* m_messageHolder = nullptr;
    MobilePrimaryButton* m_save = nullptr;
};

// Opens the sheet over `context`'s window: the created visit, or none when closed without one.
QCoro::Task<std::optional<actions::ProjectActionItem>> showMobileQuickSiteVisitSheet(
    QWidget* context, ProviderContainer& container, projects::Project project, QList<actions::ProjectActionItem> records,
    QString suggestedName, std::optional<QList<actions::ProjectActionItem>> numbering);
QCoro::Task<std::optional<actions::ProjectActionItem>> showMobileQuickSiteVisitSheet(
    QWidget* context, ProviderContainer& container, projects::Project project, QList<actions::ProjectActionItem> records,
    QString suggestedName);

} // namespace corvane::mobile
