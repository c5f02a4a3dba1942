#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class MobileTextField;

// One photo of a batch with its trimmed note (empty when none).
struct MobileCapturedPhoto {
    QString photo;
    QString note;
};

// What the capture sheet hands back: the batch name and its photos in the order added.
struct MobilePhotoCaptureBatch {
    QString name;
    QList<MobileCapturedPhoto> photos;
};

// "Add Photos": a batch name, the photos picked so far, a note per photo, and the button that
// picks photos while there are none and saves the batch once there are.
class MobilePhotoLogCaptureSheet : public QWidget {
    Q_OBJECT

public:
    explicit MobilePhotoLogCaptureSheet(QString title, QWidget* parent = nullptr);

    // The footer's button; the shell takes it into its footer.
    MobilePrimaryButton* primaryButton() const { return m_primary; }
    const QStringList& photos() const { return m_photos; }
    bool isBusy() const { return m_busy; }
    QString statusText() const;

    QCoro::Task<void> pickMore();
    void removePhoto(const QString& photo);
    MobilePhotoCaptureBatch captureBatch() const;

signals:
    void saveRequested();

private:
    void rebuildPhotos();
    void refreshState();
    void setBusy(bool busy);

    QString m_title;
    QStringList m_photos;
    QStringList m_notes;
    bool m_busy = false;
    MobileTextField* m_name = nullptr;
    QWidget* m_photoArea = nullptr;
    QVBoxLayout* m_photoLayout = nullptr;
    QLabel* m_status = nullptr;
    MobilePrimaryButton* m_primary = nullptr;
};

// Shows the capture sheet titled `title` over `context`'s window: the batch, or none when closed
// other than by its save button.
QCoro::Task<std::optional<MobilePhotoCaptureBatch>> showMobilePhotoLogCaptureSession(QWidget* context,
                                                                                     QString title);

// The whole capture from the photo log: the visit, the batch, then one record per photo saved in
// batch order, and the result shown. `records` are the photo log's loaded records.
QCoro::Task<void> addPhotoLogPhotos(QWidget* context, ProviderContainer& container, projects::Project project,
                                    QList<actions::ProjectActionItem> records);

} // namespace corvane::mobile
