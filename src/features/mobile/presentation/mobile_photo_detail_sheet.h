#pragma once

#include "features/mobile/domain/mobile_photo_log.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class MobileTextField;

// One photo of the photo log: the photo, its record's reference and time, this photo's own note,
// mark-up and delete. Every change starts from the entry's record and addresses the photo by its
// number, as the record may hold several photos.
class MobilePhotoDetailSheet : public QWidget {
    Q_OBJECT

public:
    MobilePhotoDetailSheet(ProviderContainer& container, MobilePhotoLogEntry entry, QWidget* parent = nullptr);

    const MobilePhotoLogEntry& entry() const { return m_entry; }
    bool isBusy() const { return m_busy; }
    MobileTextField* noteField() const { return m_note; }
    // Where messages go once the sheet has closed (the window it was opened over).
    void setMessageContext(QWidget* context) { m_messageContext = context; }

    QCoro::Task<void> saveNote();
    QCoro::Task<void> markUpPhoto();
    QCoro::Task<void> replacePhoto(QString photo);
    QCoro::Task<void> deletePhoto();

signals:
    void finished();

private:
    void setBusy(bool busy);

    ProviderContainer& m_container;
    QPointer<QWidget> m_messageContext;
    MobilePhotoLogEntry m_entry;
    bool m_busy = false;
    MobileTextField* m_note = nullptr;
    MobilePrimaryButton* m_markUp = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    MobilePrimaryButton* m_delete = nullptr;
};

// Opens the photo's detail sheet over `context`'s window; once it closes, however that happens,
// the project's records and every photo log page are read afresh.
QCoro::Task<void> showPhotoDetailSheet(QWidget* context, ProviderContainer& container, MobilePhotoLogEntry entry);

} // namespace corvane::mobile
