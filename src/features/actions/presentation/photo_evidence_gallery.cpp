/*
 * Shows photos grouped by day as collapsible sections of tiles. The gallery builds its day groups
 * once, in its constructor, and has no way to add photos later, so a longer list calls for a new
 * gallery. A click on a day's header goes through a callback to the group's toggle, which creates
 * or deletes the tiles and then tells the header which way its arrow points. Exporting a day and
 * loading more are passed out through callbacks given by the owner. Whether a day is open is
 * judged by the existence of its tile container.
 */
#include "features/actions/presentation/photo_evidence_gallery.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "core/time/date_time.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_card_paint.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/record_thumbnail_cache.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// The layout margins of 8 on either side leave 220 - 16 = 204 for the picture.
constexpr int kTileWidth = 220;
constexpr int kTilePictureHeight = 132;
// More than twice the 204 shown, so the picture keeps its detail on a display with a pixel ratio
// of 2.
constexpr int kTileDecodeWidth = 480;
const QColor kGalleryViolet(0x8B, 0x5C, 0xF6);

// The tile's picture area: the photo covering it, or the broken-image sign.
class PhotoEvidencePictureArea : public QWidget {
public:
    PhotoEvidencePictureArea(const QImage& picture, QWidget* parent)
        : QWidget(parent)
        , m_picture(picture) {
        setObjectName(QStringLiteral("photoEvidenceTilePicture"));
        setFixedHeight(kTilePictureHeight);
    }

protected:
    // The rounded clip is set before either branch, so the photo and the placeholder get the same
    // corners.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        painter.setClipPath(clip);
        if (m_picture.isNull()) {
            painter.fillRect(rect(), QColor(0xF1, 0xF5, 0xF9));
            // Centres a 32 pixel square: in an area of 204 by 132 it starts at 102 - 16 = 86
            // across and 66 - 16 = 50 down.
            const QRect sign(width() / 2 - 16, height() / 2 - 16, 32, 32);
            painter.drawPixmap(sign, recordGlyphPixmap(QStringLiteral("broken-image"), QColor(0x94, 0xA3, 0xB8), 32));
            return;
        }
        paintCoverImage(painter, QRectF(rect()), m_picture);
    }

private:
    QImage m_picture;
};

// Text that yields no image bytes gives a null image. The tile reads that as having no picture and
// its picture area draws the sign instead.
QImage tilePicture(const QString& photo) {
    const std::optional<QByteArray> bytes = inlineImageBytes(photo);
    return bytes ? recordThumbnail(*bytes, kTileDecodeWidth) : QImage();
}

} // namespace

// The picture is decoded in the initialiser list, while the tile is being constructed. Building
// many tiles therefore costs time up front, which is why a group waits until it is opened.
PhotoEvidenceTile::PhotoEvidenceTile(const PhotoEvidenceItem& photo, QWidget* parent)
    : QFrame(parent)
    , m_picture(tilePicture(photo.photo)) {
    setObjectName(QStringLiteral("photoEvidenceTile"));
    setFixedWidth(kTileWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 10);
    layout->setSpacing(4);
    m_pictureArea = new PhotoEvidencePictureArea(m_picture, this);
    layout->addWidget(m_pictureArea);
    layout->addSpacing(4);
    const ProjectActionItem& item = photo.item;
    // The order of these entries is both the order on screen and the order captionLines returns.
    m_lines << new CardText(recordTime(item.createdAt) + QStringLiteral(" / ") + item.displayReference(),
                            {.pixelSize = 11, .weight = QFont::DemiBold, .maxLines = 1, .forceLight = true}, this)
            << new CardText(item.title,
                            {.pixelSize = 13, .weight = QFont::ExtraBold, .maxLines = 2, .tone = CardText::Tone::Title, .forceLight = true},
                            this)
            << new CardText(item.category, {.pixelSize = 11, .weight = QFont::Bold, .maxLines = 1,
                                            .colour = argbColour(categoryColour(item.category))},
                            this);
    for (CardText* line : m_lines) {
        layout->addWidget(line);
    }
    // Takes up spare height at the bottom, so the picture and captions stay at the top if the tile
    // is made taller than its content.
    layout->addStretch();
}

QStringList PhotoEvidenceTile::captionLines() const {
    QStringList lines;
    for (const CardText* line : m_lines) {
        lines << line->text();
    }
    return lines;
}

// Paints the whole card itself and does not call QFrame's version, so no standard frame is drawn
// beneath it.
void PhotoEvidenceTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PortalTheme::divider(this, true), 1));
    painter.setBrush(Qt::white);
    // A pen 1 wide is centred on its path. Moving the path in by 0.5 puts the outline wholly
    // inside the widget; on the bare rectangle its outer half would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// The callbacks are stored, not run, during construction. The arrow label has to exist before the
// closing setExpanded call, which sets its picture and accessible name.
PhotoEvidenceDateHeader::PhotoEvidenceDateHeader(const QDate& day, int photoCount, bool expanded,
                                                 std::function<void()> onToggle, std::function<void()> onPdf, QWidget* parent)
    : QFrame(parent)
    , m_expanded(expanded)
    , m_onToggle(std::move(onToggle)) {
    setObjectName(QStringLiteral("photoEvidenceDateHeader"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(10);
    auto* calendar = new QLabel(this);
    calendar->setPixmap(recordGlyphPixmap(QStringLiteral("calendar"), kGalleryViolet, 18));
    layout->addWidget(calendar, 0, Qt::AlignVCenter);
    m_heading = new CardText(recordDateHeading(DateTime::fromDate(day)),
                             {.pixelSize = 14, .weight = QFont::ExtraBold, .maxLines = 1, .tone = CardText::Tone::Title, .forceLight = true},
                             this);
    m_heading->setObjectName(QStringLiteral("photoEvidenceDateHeading"));
    layout->addWidget(m_heading, 0, Qt::AlignVCenter);
    m_count = new CardText(photoEvidenceCountText(photoCount),
                           {.pixelSize = 12, .weight = QFont::DemiBold, .maxLines = 1, .forceLight = true}, this);
    m_count->setObjectName(QStringLiteral("photoEvidenceDateCount"));
    layout->addWidget(m_count, 0, Qt::AlignVCenter);
    layout->addStretch();
    m_pdf = new QPushButton(recordGlyphIcon(QStringLiteral("pdf"), QColor(0xE1, 0x1D, 0x48)), QStringLiteral("PDF"), this);
    m_pdf->setObjectName(QStringLiteral("photoEvidenceDayPdfButton"));
    m_pdf->setProperty("buttonKind", QStringLiteral("outlined"));
    // The lambda owns the callback by move. An empty one is allowed: the button is still shown,
    // and clicking it does nothing.
    connect(m_pdf, &QPushButton::clicked, this, [onPdf = std::move(onPdf)] {
        if (onPdf) {
            onPdf();
        }
    });
    layout->addWidget(m_pdf);
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("photoEvidenceDateArrow"));
    layout->addWidget(m_arrow, 0, Qt::AlignVCenter);
    setExpanded(expanded);
}

QString PhotoEvidenceDateHeader::headingText() const { return m_heading->text(); }

QString PhotoEvidenceDateHeader::countText() const { return m_count->text(); }

// Changes only the header's own flag and arrow and never calls `onToggle`. The group can therefore
// call it from within a toggle without starting another one.
void PhotoEvidenceDateHeader::setExpanded(bool expanded) {
    m_expanded = expanded;
    const QString arrow = expanded ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down");
    m_arrow->setPixmap(recordGlyphPixmap(arrow, QColor(0x47, 0x55, 0x69), 20));
    // The name tells what a click will do, not the present state: an open day reads "Collapse".
    m_arrow->setAccessibleName(expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
}

void PhotoEvidenceDateHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(kGalleryViolet, 0.28), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// Clicks on child labels arrive here because Qt passes mouse events that a child does not accept
// up to its parent. A left click on the PDF button is accepted by the button and so does not
// toggle the day.
void PhotoEvidenceDateHeader::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Letting go outside the header, after dragging off it, cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onToggle) {
        // In a PhotoEvidenceDateGroup this leads to toggle, which deletes tiles but not this
        // header. The callback must not destroy the header while its own event handler is still
        // running.
        m_onToggle();
    }
}

PhotoEvidenceDateGroup::PhotoEvidenceDateGroup(PhotoEvidenceGroup group, std::function<void()> onExport, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group)) {
    setObjectName(QStringLiteral("photoEvidenceDateGroup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Reads from m_group, since the parameter `group` has already been moved from. The header
    // starts with false to match m_tiles, which is still null. The lambda may hold `this` because
    // the header is a child and goes when the group goes.
    m_header = new PhotoEvidenceDateHeader(m_group.date, int(m_group.items.size()), false, [this] { toggle(); },
                                           std::move(onExport), this);
    layout->addWidget(m_header);
}

// Open and closed differ only in whether m_tiles exists, so creating or deleting the container is
// the change of state itself; there is no separate flag to keep in line.
void PhotoEvidenceDateGroup::toggle() {
    if (m_tiles) {
        // Deleting the container also deletes its tiles and their pictures, and Qt takes it out of
        // the layout. It happens at once, so pointers obtained earlier from tiles() are no longer
        // valid.
        delete m_tiles;
        // Needed because isExpanded, tiles and the next toggle all test this pointer.
        m_tiles = nullptr;
    } else {
        m_tiles = new QWidget(this);
        m_tiles->setObjectName(QStringLiteral("photoEvidenceDateTiles"));
        auto* flow = new FlowLayout(m_tiles, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const PhotoEvidenceItem& photo : m_group.items) {
            flow->addWidget(new PhotoEvidenceTile(photo, m_tiles));
        }
        layout()->addWidget(m_tiles);
        // A widget added to a parent that is already on screen starts out hidden; this makes it
        // visible before the method returns.
        m_tiles->show();
    }
    // Comes last so that isExpanded already reflects the new state.
    m_header->setExpanded(isExpanded());
}

// Looks the tiles up on each call instead of keeping a list, so it cannot return tiles from an
// earlier opening. A closed day gives an empty list.
QList<PhotoEvidenceTile*> PhotoEvidenceDateGroup::tiles() const {
    return m_tiles ? m_tiles->findChildren<PhotoEvidenceTile*>() : QList<PhotoEvidenceTile*>();
}

PhotoEvidenceGallery::PhotoEvidenceGallery(const QList<ProjectActionItem>& items, DayExport onDayExport,
                                           std::function<void()> onLoadMore, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("photoEvidenceGallery"));
    // Applied to the gallery before its children are made. The texts and outlines also ask for
    // light colours themselves through forceLight and the divider's flag.
    CorvaneTheme::apply(this, CorvaneTheme::light());
    setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    outer->addWidget(new PortalPanel(body, QMargins(20, 20, 20, 20), true, this));

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* iconBox = new TintedBox(kGalleryViolet, 0.12, 0.28, 12, body);
    iconBox->setFixedSize(44, 44);
    auto* iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    auto* camera = new QLabel(iconBox);
    camera->setPixmap(recordGlyphPixmap(QStringLiteral("camera"), kGalleryViolet, 24));
    iconLayout->addWidget(camera, 0, Qt::AlignCenter);
    header->addWidget(iconBox, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(new CardText(QStringLiteral("Photo Evidence"),
                                   {.pixelSize = 19, .weight = QFont::Black, .maxLines = 1, .tone = CardText::Tone::Title, .forceLight = true},
                                   body));
    titles->addWidget(new CardText(QStringLiteral("All record photos grouped by the date they were uploaded."),
                                   {.pixelSize = 13, .forceLight = true}, body));
    header->addLayout(titles, 1);
    layout->addLayout(header);

    const QList<PhotoEvidenceGroup> groups = photoEvidenceGroups(items);
    for (const PhotoEvidenceGroup& group : groups) {
        // Captures copies of the callback and the group. `group` refers to a list that ends with
        // this constructor, so a capture by reference would dangle by the time the button is
        // clicked. The records are gathered on the click, not now.
        auto exportDay = [onDayExport, group] {
            if (onDayExport) {
                onDayExport(group.date, photoEvidenceGroupRecords(group));
            }
        };
        auto* day = new PhotoEvidenceDateGroup(group, exportDay, body);
        layout->addWidget(day);
        m_groups.append(day);
    }
    // m_empty is set in this branch alone, so a null pointer tells callers that there are days to
    // show.
    if (groups.isEmpty()) {
        m_empty = new CardText(QStringLiteral("No photo evidence has been added yet."),
                               {.pixelSize = 13, .weight = QFont::DemiBold, .forceLight = true}, body);
        m_empty->setObjectName(QStringLiteral("photoEvidenceEmpty"));
        layout->addWidget(m_empty);
    }
    // An empty callback means no button at all, unlike the PDF button, which is always present.
    // That is why the click handler can call its copy without testing it again.
    if (onLoadMore) {
        m_loadMore = new QPushButton(recordGlyphIcon(QStringLiteral("expand"), kGalleryViolet),
                                     QStringLiteral("Load 200 older photos"), body);
        m_loadMore->setObjectName(QStringLiteral("photoEvidenceLoadMoreButton"));
        m_loadMore->setProperty("buttonKind", QStringLiteral("outlined"));
        connect(m_loadMore, &QPushButton::clicked, this, [onLoadMore] { onLoadMore(); });
        layout->addWidget(m_loadMore, 0, Qt::AlignLeft);
    }
    // Keeps the days packed at the top when the panel is taller than its content, as it is while
    // they are collapsed.
    layout->addStretch();
}

} // namespace corvane::actions
