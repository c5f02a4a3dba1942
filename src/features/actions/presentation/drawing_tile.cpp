/*
 * Draws one drawing as a card: a picture area with buttons over it and two texts below. The
 * constructor searches the drawing's photos for usable bytes and makes a thumbnail of them, and
 * that one image then decides whether the preview reacts to clicks and whether an enlarge button
 * exists. The tile does no enlarging, renaming or deleting itself; it passes the callbacks it is
 * given to the preview and the buttons. Its contents are set at construction, so a changed drawing
 * needs a new tile.
 */
#include "features/actions/presentation/drawing_tile.h"

#include "core/theme/portal_theme.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_card_paint.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_thumbnail_cache.h"
#include "features/actions/presentation/register_chrome.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// The preview is 210 wide (226 less two margins of 8), so a 480 wide thumbnail still has over two
// image pixels per logical pixel on high-density screens.
constexpr int kDrawingTileDecodeWidth = 480;

// The preview area: the picture covering it, or the muted map sign; a press enlarges only when
// there is a picture.
class DrawingTilePreview : public QWidget {
public:
    DrawingTilePreview(const QImage& picture, std::function<void()> onEnlarge, QWidget* parent)
        : QWidget(parent), m_picture(picture), m_onEnlarge(std::move(onEnlarge)) {
        setObjectName(QStringLiteral("drawingTilePreview"));
        setFixedHeight(DrawingTile::kPreviewHeight);
        if (!m_picture.isNull()) {
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acting on release lets the user back out: after dragging off the preview, the rect test
        // fails and nothing opens. The last test matters because calling an empty std::function
        // throws.
        if (!m_picture.isNull() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onEnlarge) {
            m_onEnlarge();
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        painter.setClipPath(clip);
        // White goes down before the picture so that transparent parts of it show white.
        painter.fillRect(rect(), Qt::white);
        if (m_picture.isNull()) {
            // Centres the 36 x 36 sign: in a 210 x 118 preview its corner lands at 87, 41.
            const QRect sign(width() / 2 - 18, height() / 2 - 18, 36, 36);
            painter.drawPixmap(sign, recordGlyphPixmap(QStringLiteral("map"), QColor(0x94, 0xA3, 0xB8), 36));
        } else {
            paintCoverImage(painter, QRectF(rect()), m_picture);
        }
        // The clip is lifted first, as it could trim the outline at the corners. The half-pixel
        // inset keeps the 1 px line inside the widget.
        painter.setClipping(false);
        painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QImage m_picture;
    std::function<void()> m_onEnlarge;
};

DrawingTileButton* drawingTileButton(const QString& objectName, const QString& tooltip, const QString& icon,
                                     std::function<void()> onTap, QWidget* parent) {
    auto* button = new DrawingTileButton(tooltip, icon, std::move(onTap), parent);
    button->setObjectName(objectName);
    return button;
}

} // namespace

std::optional<QByteArray> drawingPictureBytes(const ProjectActionItem& drawing) {
    // The order of photoUrls picks the picture: the search stops at the first entry that yields
    // bytes, and an empty list gives nullopt.
    for (const QString& photo : drawing.photoUrls) {
        if (auto bytes = safeInlineImageBytes(photo)) {
            return bytes;
        }
    }
    return std::nullopt;
}

DrawingTile::DrawingTile(const ProjectActionItem& drawing, std::function<void()> onEnlarge, std::function<void()> onRename,
                         std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent), m_drawing(drawing) {
    setObjectName(QStringLiteral("drawingTile"));
    setProperty("drawingId", drawing.id);
    setFixedWidth(kWidth);
    // Has to come before the preview is built and hasPicture() is asked: the preview takes its own
    // copy of the image and would otherwise stay on the map sign.
    if (const auto bytes = drawingPictureBytes(drawing)) {
        m_picture = recordThumbnail(*bytes, kDrawingTileDecodeWidth);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 10);
    layout->setSpacing(4);
    // onEnlarge is copied here because the enlarge button further down takes it by move; swapping
    // the two would leave the preview with a moved-from callback.
    m_preview = new DrawingTilePreview(m_picture, onEnlarge, this);
    layout->addWidget(m_preview);
    auto* buttons = new QHBoxLayout(m_preview);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->setSpacing(6);
    if (hasPicture()) {
        m_enlarge = drawingTileButton(QStringLiteral("enlargeDrawing"), QStringLiteral("Enlarge drawing"), QStringLiteral("enlarge"),
                                      std::move(onEnlarge), m_preview);
        buttons->addWidget(m_enlarge, 0, Qt::AlignTop);
    }
    // Keeps rename and delete at the right edge even when there is no enlarge button on the left.
    buttons->addStretch(1);
    buttons->addWidget(drawingTileButton(QStringLiteral("renameDrawing"), QStringLiteral("Rename drawing"), QStringLiteral("edit"),
                                         std::move(onRename), m_preview),
                       0, Qt::AlignTop);
    buttons->addWidget(drawingTileButton(QStringLiteral("deleteDrawing"), QStringLiteral("Delete drawing"), QStringLiteral("delete"),
                                         std::move(onDelete), m_preview),
                       0, Qt::AlignTop);
    layout->addSpacing(4);
    m_title = new CardText(drawing.title, {.pixelSize = 13, .weight = QFont::ExtraBold, .maxLines = 2, .tone = CardText::Tone::Title,
                                           .forceLight = true},
                           this);
    m_title->setObjectName(QStringLiteral("drawingTileTitle"));
    m_reference = new CardText(drawing.displayReference(), {.pixelSize = 11, .weight = QFont::DemiBold, .maxLines = 1, .forceLight = true},
                               this);
    m_reference->setObjectName(QStringLiteral("drawingTileReference"));
    layout->addWidget(m_title);
    layout->addWidget(m_reference);
    // Takes up spare height if the tile is made taller than its content, so the texts stay close
    // under the preview.
    layout->addStretch();
}

QString DrawingTile::titleText() const { return m_title->text(); }

QString DrawingTile::referenceText() const { return m_reference->text(); }

void DrawingTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PortalTheme::divider(this, true), 1));
    painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace corvane::actions
