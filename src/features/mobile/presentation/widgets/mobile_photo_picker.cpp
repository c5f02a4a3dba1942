/*
 * Lays out a header row with the count and the add button and, when there are photos, a
 * sideways-scrolling row of thumbnails. Each thumbnail decodes its reference once, fixes its own
 * size from the result and then paints itself. Taps travel out through the callbacks given to the
 * constructor; nothing here edits the list or the count afterwards, so a changed list needs a new
 * picker.
 */
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"

#include "features/mobile/domain/mobile_photo_references.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::mobile {

namespace {

// The photo scaled to the strip's height (square when it does not decode), rounded; a tap
// removes it, as the close mark in its corner says.
class PickerThumbnail final : public QToolButton {
public:
    // The width follows the photo's proportions but stays between half and twice the height, 46 to
    // 184. A 4:3 photo gets int(92 * 4 / 3) = 122, while a 4:1 panorama would need 368 and is held
    // at 184. A reference that yields no bytes, or bytes that are no image, leaves m_image null
    // and the square size.
    PickerThumbnail(const QString& reference, QWidget* parent) : QToolButton(parent) {
        if (const std::optional<QByteArray> bytes = bytesFromImageSource(reference)) {
            m_image = QImage::fromData(*bytes);
        }
        const int height = MobilePhotoPicker::kStripHeight;
        int width = height;
        if (!m_image.isNull() && m_image.height() > 0) {
            width = std::clamp(int(height * double(m_image.width()) / m_image.height()), height / 2, height * 2);
        }
        setFixedSize(width, height);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Replaces the button's own painting entirely, so no style frame or text is drawn. The rounded
    // clip stays set throughout and trims the photo, the fill and the mark alike.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor::fromRgba(0xFF151B33));
        if (m_image.isNull()) {
            painter.setPen(QColor(255, 255, 255, 140));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u26A0"));
        } else {
            // Expanding fills the whole thumbnail and lets the excess hang over, which matters
            // once the width was clamped. The 4:1 panorama is scaled to 368 x 92 in a 184 x 92
            // box, so it is drawn from x = -92 and loses 92 px on each side.
            const QImage filled = m_image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawImage(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0), filled);
        }
        // Only a drawing, 4 px in from the top and right edges: it has no hit area of its own, and
        // a tap anywhere on the thumbnail counts.
        const QRectF mark(width() - 28, 4, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 138));
        painter.drawEllipse(mark);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(mark, Qt::AlignCenter, QStringLiteral("\u2715"));
    }

private:
    QImage m_image;
};

} // namespace

QString mobilePhotoCountText(int count) {
    // Zero and negative counts share the empty wording; the plural "s" is left off for exactly 1.
    if (count <= 0) {
        return QStringLiteral("No photos attached");
    }
    return QStringLiteral("%1 photo%2 attached").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

MobilePhotoPicker::MobilePhotoPicker(QStringList photos, std::function<void()> onAdd,
                                     std::function<void(const QString&)> onRemove, QString buttonLabel, QWidget* parent)
    : MobilePanel({}, parent), m_photos(std::move(photos)) {
    setObjectName(QStringLiteral("mobilePhotoPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* camera = new QLabel(QStringLiteral("\U0001F4F7"), this);
    camera->setStyleSheet(QStringLiteral("color: #C4B5FD; font-size: 18px;"));
    header->addWidget(camera);
    // countText() reads m_photos, which the initialiser list has already filled.
    m_count = new QLabel(countText(), this);
    m_count->setObjectName(QStringLiteral("mobilePhotoPickerCount"));
    m_count->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: 800;"));
    m_count->setWordWrap(true);
    header->addWidget(m_count, 1);
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("mobilePhotoPickerAdd"));
    m_add->setText(QStringLiteral("\u2795 ") + buttonLabel);
    m_add->setAccessibleName(buttonLabel);
    m_add->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QToolButton { color: #C4B5FD; font-size: 14px; font-weight: bold; border: none;"
                                        " padding: 6px 4px; }"));
    // Without an add action the button stays visible but disabled.
    m_add->setEnabled(bool(onAdd));
    connect(m_add, &QToolButton::clicked, this, [onAdd] {
        if (onAdd) {
            onAdd();
        }
    });
    header->addWidget(m_add);
    column->addLayout(header);
    // With no photos the panel ends at the header, and no scroll area exists to be found by name.
    if (m_photos.isEmpty()) {
        return;
    }
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int index = 0; index < m_photos.size(); ++index) {
        auto* thumbnail = new PickerThumbnail(m_photos[index], strip);
        thumbnail->setObjectName(QStringLiteral("mobilePhotoPickerThumbnail-%1").arg(index + 1));
        thumbnail->setToolTip(QStringLiteral("Remove photo %1").arg(index + 1));
        thumbnail->setAccessibleName(thumbnail->toolTip());
        // The photo's reference is captured by value, not its index, so onRemove receives the
        // string itself. If the same reference is listed twice, both thumbnails hand over the same
        // value. Names and tooltips count from 1.
        connect(thumbnail, &QToolButton::clicked, this, [onRemove, photo = m_photos[index]] {
            if (onRemove) {
                onRemove(photo);
            }
        });
        row->addWidget(thumbnail);
    }
    // The strip is stretched to the view's width, so this takes up the spare room and keeps a few
    // photos at the left.
    row->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mobilePhotoPickerStrip"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kStripHeight);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    strip->setAutoFillBackground(false);
    // The strip was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(strip);
    column->addWidget(scroll);
}

QString MobilePhotoPicker::countText() const { return mobilePhotoCountText(int(m_photos.size())); }

} // namespace corvane::mobile
