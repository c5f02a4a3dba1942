/*
 * Builds a titled photo row once, in its constructor, from the list it is handed. The header and
 * its button depend on whether that list is empty; a filled list also gets a sideways-scrolling
 * strip of thumbnails with two small buttons laid over each. Every thumbnail handler captures the
 * photo's position at build time, and remove and mark-up only report that position through the
 * caller's callbacks. Nothing here alters the list or rebuilds the strip, so positions refer to
 * the list as it was passed in. A preset text field for the same editors closes the code.
 */
#include "features/mobile/presentation/markup/mobile_snag_photo_row.h"

#include "core/async/tasks.h"
#include "core/input/photos/site_photo_gallery.h"
#include "features/mobile/domain/mobile_photo_references.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

constexpr int kThumbnail = 84;

// A photo cropped to fill its square with rounded corners; a broken-image mark when it does not
// decode.
class PhotoThumbnail final : public QToolButton {
public:
    // Decodes once, here, so repaints only scale. If the reference gives no bytes or they do not
    // decode, the image stays null and paintEvent draws the warning mark instead.
    PhotoThumbnail(const QString& reference, QWidget* parent) : QToolButton(parent) {
        setFixedSize(kThumbnail, kThumbnail);
        setCursor(Qt::PointingHandCursor);
        if (const std::optional<QByteArray> bytes = bytesFromImageSource(reference)) {
            m_image = QImage::fromData(*bytes);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 14, 14);
        // Set before anything is drawn, so the backing colour, the warning mark and the photo all
        // get the rounded corners.
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor::fromRgba(0xFF151B33));
        if (m_image.isNull()) {
            painter.setPen(QColor(255, 255, 255, 140));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u26A0"));
            return;
        }
        // Scales until the shorter side fills the square, then centres the overflow. A 400 x 300
        // photo becomes 112 x 84 and is drawn from x = (84 - 112) / 2 = -14, losing 14 px at the
        // left and right.
        const QImage filled = m_image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPointF((width() - filled.width()) / 2.0, (height() - filled.height()) / 2.0), filled);
    }

private:
    QImage m_image;
};

// The tip doubles as the accessible name because the visible text is only a symbol. The 13 px
// radius is half the 26 px side, which makes the button round.
QToolButton* cornerButton(const QString& glyph, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFixedSize(26, 26);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0, 0, 0, 0.54); border: none;"
                                         " border-radius: 13px; font-size: 13px; }"));
    return button;
}

} // namespace

MobileSnagPhotoRow::MobileSnagPhotoRow(QString label, QStringList images, Actions actions, bool sketchRow, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_images(std::move(images)), m_sketchRow(sketchRow) {
    setObjectName(QStringLiteral("mobileSnagPhotoRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* caption = new QLabel(headerText(), this);
    caption->setObjectName(QStringLiteral("photoRowHeader"));
    caption->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: bold;"));
    header->addWidget(caption, 1);
    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("photoRowAdd"));
    add->setText(QStringLiteral("\u2795 ") + buttonText());
    add->setToolButtonStyle(Qt::ToolButtonTextOnly);
    add->setStyleSheet(QStringLiteral("QToolButton { color: #C4B5FD; font-weight: bold; border: none; }"));
    // An unset callback leaves the button visible but disabled.
    add->setEnabled(bool(actions.add));
    connect(add, &QToolButton::clicked, this, [add = actions.add] {
        if (add) {
            add();
        }
    });
    header->addWidget(add);
    column->addLayout(header);
    // An empty row ends at its header, with no strip or scroll area below it.
    if (m_images.isEmpty()) {
        return;
    }
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Callbacks get the index from 0, while object names and tips count from 1: the first photo is
    // "photoRowThumbnail-1" but calls remove(0).
    for (int index = 0; index < m_images.size(); ++index) {
        auto* thumbnail = new PhotoThumbnail(m_images[index], strip);
        thumbnail->setObjectName(QStringLiteral("photoRowThumbnail-%1").arg(index + 1));
        QPointer<MobileSnagPhotoRow> self(this);
        connect(thumbnail, &QToolButton::clicked, this, [self, index] {
            if (self) {
                fireAndForget(showSitePhotoGallery(self, self->m_images, index, self->m_label));
            }
        });
        const QString number = QString::number(index + 1);
        QToolButton* remove = cornerButton(QStringLiteral("\u2715"), QStringLiteral("Remove %1 %2").arg(m_label, number), thumbnail);
        remove->setObjectName(QStringLiteral("photoRowRemove-") + number);
        // 84 - 29 = 55, so the 26 px button ends at 81 and keeps a 3 px margin, matching the 3 px
        // from the top. The mark-up button mirrors this at the bottom left. Both are children of
        // the thumbnail, so clicking them does not also open the gallery.
        remove->move(kThumbnail - 29, 3);
        connect(remove, &QToolButton::clicked, this, [remove = actions.remove, index] {
            if (remove) {
                remove(index);
            }
        });
        QToolButton* markUp = cornerButton(QStringLiteral("\u270E"), QStringLiteral("Mark up %1 %2").arg(m_label, number), thumbnail);
        markUp->setObjectName(QStringLiteral("photoRowMarkUp-") + number);
        markUp->move(3, kThumbnail - 29);
        connect(markUp, &QToolButton::clicked, this, [markUp = actions.markUp, index] {
            if (markUp) {
                markUp(index);
            }
        });
        row->addWidget(thumbnail);
    }
    // The strip is stretched to the scroll area's width, so this takes up the spare room and keeps
    // a few thumbnails packed to the left.
    row->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kThumbnail + 4);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(strip);
    column->addWidget(scroll);
}

// With the label "Photos" and three images this gives "Photos - 3 attached"; with none, just
// "Photos".
QString MobileSnagPhotoRow::headerText() const {
    return m_images.isEmpty() ? m_label : QStringLiteral("%1 - %2 attached").arg(m_label).arg(m_images.size());
}

QString MobileSnagPhotoRow::buttonText() const {
    if (m_images.isEmpty()) {
        return QStringLiteral("Add");
    }
    return m_sketchRow ? QStringLiteral("Edit") : QStringLiteral("More");
}

// Only a field that allows more than one line asks for the multiline keyboard; otherwise the
// keyboard option is left unset.
MobileSnagTextField::MobileSnagTextField(QString label, int maxLines, int minLines, QWidget* parent)
    : MobileTextField(std::move(label),
                      Options{.minLines = minLines,
                              .maxLines = maxLines,
                              .keyboard = maxLines > 1 ? std::optional<Keyboard>(Keyboard::Multiline) : std::nullopt,
                              .voiceInput = true,
                              .hintStyle = {}},
                      parent) {
    setObjectName(QStringLiteral("mobileSnagTextField"));
}

} // namespace corvane::mobile
