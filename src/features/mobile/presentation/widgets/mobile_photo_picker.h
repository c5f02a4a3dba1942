#pragma once

#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QToolButton;

namespace corvane::mobile {

// "No photos attached", else "1 photo attached" / "<n> photos attached".
QString mobilePhotoCountText(int count);

// A panel with a camera icon, the count of attached photos and an add button with the given
// label; with photos, a strip of thumbnails 92 high, each of which hands its photo to the remove
// action. The owner keeps the list and builds the picker again when it changes.
class MobilePhotoPicker : public MobilePanel {
    Q_OBJECT

public:
    MobilePhotoPicker(QStringList photos, std::function<void()> onAdd, std::function<void(const QString&)> onRemove,
                      QString buttonLabel, QWidget* parent = nullptr);

    const QStringList& photos() const { return m_photos; }
    QString countText() const;
    QToolButton* addButton() const { return m_add; }

    static constexpr int kStripHeight = 92;

private:
    QStringList m_photos;
    QLabel* m_count = nullptr;
    QToolButton* m_add = nullptr;
};

} // namespace corvane::mobile
