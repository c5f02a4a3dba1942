/*
 * Builds the plan widgets of a snag review from records, picture bytes and a number map, all read
 * once at construction. The full plan sorts its snags, hands the same list to the canvas and the
 * key, and both look up number and colour in the same way, so a marker and its key row agree.
 * Marker widgets are children placed by hand, so each picture area works out their pixel positions
 * again in its resize event. Width drives the rest: labels cut their text to it, the inset takes
 * its height from it, and the full plan turns between row and column.
 */
#include "features/actions/presentation/client_review/snag_review_plan_panels.h"

#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/client_review/snag_review_geometry.h"
#include "features/actions/presentation/client_review/snag_review_paint.h"
#include "features/actions/presentation/client_review/snag_review_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>

namespace corvane::actions {

namespace {

// A label that cuts its one line with an ellipsis at the width it is given.
class SnagPlanElidedLabel : public QLabel {
public:
    // The Ignored policy keeps a long text from widening the panel: the layout disregards the
    // label's own width hint and holds only to the 20 px minimum.
    explicit SnagPlanElidedLabel(QString text, QWidget* parent = nullptr) : QLabel(parent), m_full(std::move(text)) {
        setMinimumWidth(20);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_full);
        setToolTip(m_full);
    }
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cuts from the full text, not from the text shown, so letters come back when the label
        // widens. The new text cannot start a resize loop, because the label's width does not
        // depend on it.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// A label that wraps its text onto at most two lines, the second cut with an ellipsis.
class SnagPlanTwoLineLabel : public QLabel {
public:
    explicit SnagPlanTwoLineLabel(QString text, QWidget* parent = nullptr) : QLabel(parent), m_full(std::move(text)) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_full);
        setToolTip(m_full);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        QTextLayout layout(m_full, font());
        layout.beginLayout();
        QStringList lines;
        int start = 0;
        for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < 2; line = layout.createLine()) {
            // The line must have its width before its start and length are read, since the width
            // decides where it breaks. The lower bound of 1 keeps that width positive while the
            // label itself has none.
            line.setLineWidth(std::max(1, width()));
            start = line.textStart();
            lines << m_full.mid(start, line.textLength());
        }
        layout.endLayout();
        if (lines.size() == 2) {
            // The second line takes all the text left, not only what the layout put there, so an
            // ellipsis appears just when the rest is too wide. If "Repair cracked tile by door"
            // breaks after "cracked", `start` is 15 and "tile by door" is fitted to the width.
            // Folding whitespace turns line breaks inside the rest into spaces, which holds the
            // label to two lines.
            lines[1] = fontMetrics().elidedText(m_full.mid(start).simplified(), Qt::ElideRight, std::max(1, width()));
            setText(lines[0].trimmed() + QLatin1Char('\n') + lines[1]);
        } else {
            setText(m_full);
        }
    }

private:
    QString m_full;
};

// The row is returned without a parent and gets one from the layout it is added to. `objectName`
// names the text label, not the row.
QWidget* snagPlanHeading(const QString& heading, const QString& title, QColor colour, const QString& objectName) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* bar = new QFrame;
    bar->setFixedSize(4, 18);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    layout->addWidget(bar);
    auto* text = new SnagPlanElidedLabel(heading + QStringLiteral("  ") + title);
    text->setObjectName(objectName);
    text->setStyleSheet(QStringLiteral("font-weight: 700; color: #0F172A;"));
    // The stretch gives the label all the width beside the bar; it asks for none itself.
    layout->addWidget(text, 1);
    return row;
}

// Bytes that do not decode leave a null image, which the paint events and the aspect calculation
// test for.
QImage decodedPlanPicture(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes);
    return image;
}

// The inset's picture: scaled to cover the area, centred, the overflow cut off, with rounded
// corners; the marker is a child placed on the area.
class SnagInsetPictureArea : public QWidget {
public:
    // The marker is only created here. Its place depends on the area's size, so `resizeEvent`
    // moves it once that is known.
    SnagInsetPictureArea(const SnagPlanInset& inset, QColor colour, QWidget* parent)
        : QWidget(parent), m_picture(decodedPlanPicture(inset.jpeg)), m_position(inset.marker) {
        setObjectName(QStringLiteral("clientSnagPlanInsetPicture"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_marker = new ClientSnagPlanMarker(inset.number, colour, int(kClientSnagInsetMarkerSize), this);
    }
    // Tells the parent layout to ask `heightForWidth`, so that it reserves the height that
    // `resizeEvent` then fixes.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(clientSnagPlanInsetHeight(width)); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {120, 190}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int wanted = heightForWidth(width());
        // Fixing the height brings another resize event, in which the height already matches, so
        // the chain ends there. The guard is what stops it.
        if (height() != wanted) {
            setFixedHeight(wanted);
        }
        // Uses the wanted height rather than `height()`, which may still be the old one at this
        // point.
        m_marker->move(clientSnagInsetMarkerTopLeft(m_position, QSizeF(width(), wanted)).toPoint());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // With no picture just the rounded ground is painted, and the marker still stands on it.
        paintRoundedCoverPicture(painter, rect(), m_picture, 8, QColor(0xE2, 0xE8, 0xF0));
    }

private:
    QImage m_picture;
    QPointF m_position;
    ClientSnagPlanMarker* m_marker = nullptr;
};

// The canvas's drawing area: the picture fitted with its aspect kept, the markers on it.
class SnagCanvasDrawingArea : public QWidget {
public:
    SnagCanvasDrawingArea(const QByteArray& bytes, const QList<ProjectActionItem>& sortedSnags, const ActionPdfReportNumberMap& numbers,
                          QWidget* parent)
        : QWidget(parent), m_picture(decodedPlanPicture(bytes)) {
        setObjectName(QStringLiteral("clientSnagFullPlanDrawing"));
        // A null picture has no usable size, so none is passed and the geometry helper chooses the
        // aspect.
        m_aspect = clientSnagPictureAspect(m_picture.isNull() ? std::nullopt : std::optional<QSize>(m_picture.size()));
        for (const ProjectActionItem& snag : sortedSnags) {
            const std::optional<QPointF> location = snagMetaForAction(snag).location;
            // A snag without a plan location gets no marker here, though the key still lists it.
            if (!location) {
                continue;
            }
            auto* marker = new ClientSnagPlanMarker(actionPdfReportNumber(snag, numbers), QColor::fromRgba(clientSnagStatusColour(snag)),
                                                    int(kClientSnagPlanMarkerSize), this);
            // The pointer is not owned by the list: the marker is a child of this area and is
            // deleted with it. The location is kept as stored, so it can be turned into pixels for
            // any later size.
            m_markers.append({marker, *location});
        }
    }
    // Painting and marker placing both take the rectangle from here, so the markers stay on the
    // same spot of the drawing at each size.
    QRectF pictureRect() const { return clientSnagCanvasPictureRect(m_aspect, QSizeF(size())); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QRectF picture = pictureRect();
        // Later markers are raised over earlier ones, as they are drawn in number order.
        for (const auto& [marker, location] : m_markers) {
            marker->move(clientSnagCanvasMarkerTopLeft(location, picture).toPoint());
            marker->raise();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the bands that the fitted picture leaves free when its aspect differs from the
        // area's.
        painter.fillRect(rect(), Qt::white);
        if (!m_picture.isNull()) {
            painter.drawImage(pictureRect(), m_picture);
        }
    }

private:
    struct PlacedMarker {
        ClientSnagPlanMarker* marker;
        QPointF location;
    };
    QImage m_picture;
    double m_aspect = 16.0 / 9.0;
    QList<PlacedMarker> m_markers;
};

QFrame* snagPlanCard(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("clientSnagPlanCard"));
    // The selector by object name keeps border and background to the card itself. A bare QFrame
    // rule would also reach the labels inside, as QLabel is a QFrame.
    frame->setStyleSheet(QStringLiteral("QFrame#clientSnagPlanCard { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    return frame;
}

} // namespace

ClientSnagPlanMarker::ClientSnagPlanMarker(int number, QColor colour, int diameter, QWidget* parent)
    : QWidget(parent), m_number(number), m_colour(colour) {
    setObjectName(QStringLiteral("clientSnagPlanMarker-%1").arg(number));
    setFixedSize(diameter, diameter);
    // Lets mouse events pass through to the widget beneath, so a marker does not block the picture
    // it covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ClientSnagPlanMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for ring and shadow. In a 30 px marker the circle runs from 1.5 to 28.5; the 2
    // px pen reaches 1 px further, to 29.5, and the shadow, moved down by 1, ends at 29.5 too. A
    // smaller inset would cut them at the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    // Drawn before the circle, and without a pen, so only a soft rim shows below it.
    painter.drawEllipse(circle.translated(0, 1));
    painter.setBrush(m_colour);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setBold(true);
    // Scales the digits with the marker by whole-number division: 30 px gives 330 / 24 = 13, while
    // 18 px gives 8 and is raised to 9.
    font.setPixelSize(std::max(9, height() * 11 / 24));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
}

ClientSnagPlanInset::ClientSnagPlanInset(const SnagPlanInset& inset, QColor colour, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagPlanInset"));
    setStyleSheet(QStringLiteral("QFrame#clientSnagPlanInset { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(snagPlanHeading(QStringLiteral("Plan location"), inset.title, colour, QStringLiteral("clientSnagPlanInsetTitle")));
    layout->addWidget(new SnagInsetPictureArea(inset, colour, this));
    // Takes up spare height when the inset is taller than its content, so heading and picture stay
    // together at the top.
    layout->addStretch();
}

ClientSnagFullPlanCanvas::ClientSnagFullPlanCanvas(const QByteArray& picture, const QList<ProjectActionItem>& sortedSnags,
                                                   const ActionPdfReportNumberMap& numbers, const QString& title, int height,
                                                   QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagFullPlanCanvas"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(snagPlanHeading(QStringLiteral("Location plan"), title, QColor(0x4F, 0x46, 0xE5), QStringLiteral("clientSnagFullPlanTitle")));
    m_area = new SnagCanvasDrawingArea(picture, sortedSnags, numbers, this);
    // `height` is that of the drawing alone; the heading and the 8 px spacing come on top of it.
    m_area->setFixedHeight(height);
    layout->addWidget(m_area);
}

void ClientSnagFullPlanCanvas::setDrawingHeight(int height) {
    // The change of height brings the area a resize event, which places the markers again.
    m_area->setFixedHeight(height);
}

ClientSnagPlanKey::ClientSnagPlanKey(const QList<ProjectActionItem>& sortedSnags, const ActionPdfReportNumberMap& numbers, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientSnagPlanKey"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Plan key"));
    heading->setStyleSheet(QStringLiteral("font-weight: 700; color: #0F172A;"));
    layout->addWidget(heading);
    for (const ProjectActionItem& snag : sortedSnags) {
        // Taken from the map, not from the row's position, so the numbers need not run on without
        // gaps.
        const int number = actionPdfReportNumber(snag, numbers);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("clientSnagPlanKeyItem-%1").arg(number));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        // Aligned to the top so the marker stands beside the item number and does not sink to the
        // middle of a taller row.
        rowLayout->addWidget(new ClientSnagPlanMarker(number, QColor::fromRgba(clientSnagStatusColour(snag)), int(kClientSnagPlanMarkerSize)),
                             0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* item = new QLabel(QStringLiteral("<b>Item %1</b>").arg(number));
        // Our own words around a number, so markup is safe here (labels show plain text unless asked).
        item->setTextFormat(Qt::RichText);
        item->setObjectName(QStringLiteral("clientSnagPlanKeyNumber"));
        item->setStyleSheet(QStringLiteral("color: #0F172A;"));
        texts->addWidget(item);
        auto* title = new SnagPlanTwoLineLabel(snag.title);
        title->setObjectName(QStringLiteral("clientSnagPlanKeyTitle"));
        title->setStyleSheet(QStringLiteral("color: #334155;"));
        texts->addWidget(title);
        const QString owner = snag.ownerName.value_or(QString()).trimmed();
        // An owner that is missing or only spaces adds no label, so no blank line is left under
        // the title.
        if (!owner.isEmpty()) {
            auto* ownerLabel = new SnagPlanElidedLabel(owner);
            ownerLabel->setObjectName(QStringLiteral("clientSnagPlanKeyOwner"));
            ownerLabel->setStyleSheet(QStringLiteral("color: #64748B;"));
            texts->addWidget(ownerLabel);
        }
        rowLayout->addLayout(texts, 1);
        layout->addWidget(row);
    }
    layout->addStretch();
}

std::optional<QByteArray> clientSnagDrawingPicture(const ProjectActionItem& drawing) {
    for (const QString& photo : drawing.photoUrls) {
        // Entries that are not inline image data are passed over; nothing is fetched here.
        if (photo.trimmed().startsWith(QStringLiteral("data:image/"))) {
            return safeInlineImageBytes(photo.trimmed());
        }
    }
    return std::nullopt;
}

ClientSnagFullPlan::ClientSnagFullPlan(const ProjectActionItem& drawing, const QList<ProjectActionItem>& snags,
                                       const ActionPdfReportNumberMap& numbers, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("clientSnagFullPlan"));
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    const std::optional<QByteArray> picture = clientSnagDrawingPicture(drawing);
    if (!picture) {
        // Takes no room in the parent's layout. `m_canvas` stays null on this path, and `arrange`
        // relies on that to do nothing.
        setFixedSize(0, 0);
        return;
    }
    QList<ProjectActionItem> sorted = snags;
    // Works on a copy, leaving the caller's order alone. Snags that compare equal keep the order
    // they came in, and the canvas also stacks its markers in this order.
    std::stable_sort(sorted.begin(), sorted.end(), snagNumberLess);
    auto* canvasCard = snagPlanCard(this);
    auto* canvasLayout = new QVBoxLayout(canvasCard);
    canvasLayout->setContentsMargins(12, 12, 12, 12);
    m_canvas = new ClientSnagFullPlanCanvas(*picture, sorted, numbers, drawing.title, 260, canvasCard);
    canvasLayout->addWidget(m_canvas);
    auto* keyCard = snagPlanCard(this);
    auto* keyLayout = new QVBoxLayout(keyCard);
    keyLayout->setContentsMargins(12, 12, 12, 12);
    keyLayout->addWidget(new ClientSnagPlanKey(sorted, numbers, keyCard));
    // The canvas must be added before the key, because the stretches in `arrange` go by position:
    // 3 for the first item, 2 for the second. At 1000 px the spacing takes 12, leaving about 593
    // for the canvas and 395 for the key.
    m_layout->addWidget(canvasCard);
    m_layout->addWidget(keyCard);
    // Sets a direction before the first resize event, from whatever width the widget has now.
    arrange();
}

bool ClientSnagFullPlan::isRow() const {
    // Reads as a column while nothing has been arranged, which stays so when there is no picture.
    return m_row.value_or(false);
}

void ClientSnagFullPlan::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ClientSnagFullPlan::arrange() {
    if (!m_canvas) {
        return;
    }
    // The drawing height is touched only when the direction turns. A resize caused by that new
    // height finds the same width, gets false here and stops.
    if (arrangeSnagReviewBox(*m_layout, m_row, clientSnagFullPlanIsRow(width()), {3, 2})) {
        m_canvas->setDrawingHeight(isRow() ? 340 : 260);
    }
}

} // namespace corvane::actions
