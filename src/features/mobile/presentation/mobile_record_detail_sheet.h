#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QComboBox;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class MobileTextField;

// The site statuses a response may set, in the drop-down's order.
const QStringList& mobileSiteStatuses();

// A record's photos: count line, "Add" (or "Saving" while busy) and a 78 px strip of thumbnails,
// each with a close button while removing is offered.
class MobileEvidencePhotoPanel : public QWidget {
    Q_OBJECT

public:
    MobileEvidencePhotoPanel(QStringList photos, bool busy, std::function<void()> onAdd,
                             std::function<void(QString)> onRemove, QWidget* parent = nullptr);
};

// One site record in full, with the site response, evidence photos and delete.
class MobileRecordDetailSheet : public QWidget {
    Q_OBJECT

public:
    MobileRecordDetailSheet(ProviderContainer& container, actions::ProjectActionItem record, QWidget* parent = nullptr);

    const actions::ProjectActionItem& item() const { return m_item; }
    QString status() const { return m_status; }
    QString responderText() const;
    // Where messages go once the sheet has closed (the window it was opened over).
    void setMessageContext(QWidget* context) { m_messageContext = context; }

    QCoro::Task<void> saveResponse();
    QCoro::Task<void> deleteRecord();
    QCoro::Task<void> addEvidencePhotos();
    QCoro::Task<void> removeEvidencePhoto(QString photo);

signals:
    void finished();

private:
    void rebuild();
    void rebuildPhotos();
    void refreshButtons();

    ProviderContainer& m_container;
    QPointer<QWidget> m_messageContext;
    actions::ProjectActionItem m_item;
    QString m_status;
    bool m_deleting = false;
    bool m_savingResponse = false;
    bool m_photosBusy = false;
    QWidget* m_photoHolder = nullptr;
    MobileTextField* m_responder = nullptr;
    MobileTextField* m_response = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    MobilePrimaryButton* m_delete = nullptr;
};

// Opens the record's detail sheet; returns once it has closed.
QCoro::Task<void> showRecordDetailSheet(QWidget* context, ProviderContainer& container, actions::ProjectActionItem record);

} // namespace corvane::mobile
