/*
 * Lets a user mark one point on a drawing and hands that point back to a waiting coroutine. The
 * dialog decodes the drawing's picture, works out its aspect ratio and puts a clickable picture in
 * a box that centres it at that ratio. A press travels as a fraction of the picture from the mouse
 * event, through the located signal, into the dialog's pending location, and the "Use location"
 * button copies it to the result. pickPlanLocation opens the dialog, waits until it finishes or is
 * destroyed, and reads the result before letting it go.
 */
#include "features/actions/presentation/plan_location_picker_dialog.h"

#include "core/async/completion.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_form_theme.h"
#include "features/actions/presentation/record_glyphs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

constexpr int kPickerMaxWidth = 980;
constexpr int kPickerInsetX = 40;
constexpr int kPickerMargin = 24;
// The picture is never taller than this.
constexpr double kPictureMaxHeight = 590.0;
constexpr double kFallbackAspect = 1.45;
constexpr int kMarkerDiameter = 28;

// Holds the picture centred at min(own width, 590 x aspect) wide and as high as the aspect gives.
class PlanPictureBox : public QWidget {
public:
    PlanPictureBox(double aspect, QWidget* parent)
        : QWidget(parent), m_aspect(aspect) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The height follows from the width, so the ratio holds whichever limit applies. With 932
    // pixels available, an aspect of 2 gives 932 x 466, while an aspect of 1 is stopped by the
    // height limit at 590 x 590.
    QSize pictureSize(int available) const {
        const double width = std::min(double(available), kPictureMaxHeight * m_aspect);
        return {int(std::lround(width)), int(std::lround(width / m_aspect))};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return pictureSize(width).height(); }
    QSize sizeHint() const override { return pictureSize(int(kPictureMaxHeight * m_aspect)); }
    QSize minimumSizeHint() const override { return {80, 40}; }

protected:
    // The picture is in no layout, so this is what places it. It is found by the object name its
    // constructor sets, and renaming it there would leave it unplaced. A 590 wide picture in a 932
    // wide box starts at x = 171.
    void resizeEvent(QResizeEvent*) override {
        if (QWidget* picture = findChild<QWidget*>(QStringLiteral("planLocationPicture"))) {
            const QSize size = pictureSize(width());
            picture->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
        }
    }

private:
    double m_aspect;
};

// Turns a pixel position into a share of the extent: 150 of 600 gives 0.25, and -5 gives 0. An
// extent of zero gives 0 instead of dividing by it.
double clampedFraction(double value, double extent) {
    return extent > 0 ? std::clamp(value / extent, 0.0, 1.0) : 0.0;
}

} // namespace

PlanLocationPicture::PlanLocationPicture(QPixmap picture, QColor markerColour, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_markerColour(markerColour) {
    setObjectName(QStringLiteral("planLocationPicture"));
    setCursor(Qt::CrossCursor);
}

void PlanLocationPicture::setLocation(const std::optional<QPointF>& location) {
    m_location = location;
    update();
}

// The marker moves before located is emitted, so listeners find location() already holding the new
// point. Any mouse button places it.
void PlanLocationPicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const QPointF location(clampedFraction(at.x(), width()), clampedFraction(at.y(), height()));
    setLocation(location);
    emit located(location);
    event->accept();
}

void PlanLocationPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixmap is stretched to the whole widget; it keeps its proportions because PlanPictureBox
    // sizes the widget by the same aspect.
    painter.drawPixmap(rect(), m_picture);
    if (!m_location) {
        return;
    }
    // The stored fractions are turned back into pixels at each paint, so the marker stays on the
    // same spot of the drawing after a resize: 0.25 is x = 150 at 600 wide and x = 200 at 800.
    const QPointF centre(m_location->x() * width(), m_location->y() * height());
    const double radius = kMarkerDiameter / 2.0;
    // A soft shadow under the marker so it reads on light and dark drawings alike.
    for (int ring = 3; ring >= 1; --ring) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 22));
        // The three faint circles have radii 17, 16 and 15 and overlap, which makes the shadow
        // darkest next to the marker and lighter outwards.
        painter.drawEllipse(centre + QPointF(0, 2), radius + ring, radius + ring);
    }
    painter.setBrush(m_markerColour);
    painter.setPen(QPen(Qt::white, 2));
    // A 2 pixel pen straddles the outline, so a radius of 13 puts the outer edge of the white ring
    // at 14, the full marker radius.
    painter.drawEllipse(centre, radius - 1, radius - 1);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     QStringLiteral("1"));
}

PlanLocationPickerDialog::PlanLocationPickerDialog(const ProjectActionItem& drawing, std::optional<QPointF> initialLocation,
                                                   QColor markerColour, QWidget* parent)
    : QDialog(parent), m_location(initialLocation) {
    setObjectName(QStringLiteral("planLocationPickerDialog"));
    setWindowTitle(QStringLiteral("Mark survey location"));
    setModal(true);
    CorvaneTheme::apply(this, actionFormTheme(parent, true));
    setStyleSheet(styleSheet() + QStringLiteral("#planLocationPickerDialog { background: #FFFFFF; }"));

    std::optional<QByteArray> bytes;
    if (const std::optional<QString> picture = drawingPicture(drawing)) {
        bytes = safeInlineImageBytes(*picture);
    }
    QPixmap pixmap;
    // Missing bytes, a failed decode and a zero height all end in the else branch with a null
    // pixmap, which is what later chooses the "not available" label over the picture. The height
    // check also keeps the division valid.
    if (bytes && pixmap.loadFromData(*bytes) && pixmap.height() > 0) {
        m_aspect = double(pixmap.width()) / pixmap.height();
    } else {
        pixmap = QPixmap();
        m_aspect = kFallbackAspect;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPickerMargin, 20, kPickerMargin, 20);
    layout->setSpacing(14);

    auto* header = new QHBoxLayout();
    auto* words = new QVBoxLayout();
    words->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Mark survey location"), this);
    title->setObjectName(QStringLiteral("planLocationTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900;"));
    auto* drawingTitle = new QLabel(drawing.title, this);
    drawingTitle->setObjectName(QStringLiteral("planLocationDrawingTitle"));
    drawingTitle->setTextFormat(Qt::PlainText);
    drawingTitle->setStyleSheet(QStringLiteral("color: #667085;"));
    words->addWidget(title);
    words->addWidget(drawingTitle);
    header->addLayout(words, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setObjectName(QStringLiteral("planLocationClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    if (pixmap.isNull()) {
        auto* missing = new QLabel(QStringLiteral("This drawing preview is not available."), this);
        missing->setObjectName(QStringLiteral("planLocationUnavailable"));
        missing->setAlignment(Qt::AlignCenter);
        missing->setStyleSheet(QStringLiteral("color: #667085; border: 1px solid #D0D5DD; border-radius: 12px; padding: 32px;"));
        layout->addWidget(missing);
    } else {
        m_pictureBox = new PlanPictureBox(m_aspect, this);
        m_picture = new PlanLocationPicture(pixmap, markerColour, m_pictureBox);
        m_picture->setLocation(m_location);
        // m_use is still null when this is connected. The handler runs on a press, which can come
        // only after the constructor has created the button, and setLocation above emits nothing.
        connect(m_picture, &PlanLocationPicture::located, this, [this](QPointF location) {
            m_location = location;
            m_use->setEnabled(true);
        });
        layout->addWidget(m_pictureBox);
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("planLocationCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_use = new QPushButton(recordGlyphIcon(QStringLiteral("map"), Qt::white), QStringLiteral("Use location"), this);
    m_use->setObjectName(QStringLiteral("planLocationUse"));
    m_use->setProperty("buttonKind", QStringLiteral("filled"));
    // A caller's initial location counts as a choice, so it can be confirmed without a new press.
    m_use->setEnabled(m_location.has_value());
    connect(m_use, &QPushButton::clicked, this, [this] {
        // The pending point becomes the result here and nowhere else, so rejecting the dialog
        // returns none even after the user has pressed a new point.
        m_result = m_location;
        accept();
    });
    buttons->addWidget(cancel);
    buttons->addWidget(m_use);
    layout->addLayout(buttons);

    const QWidget* window = parent ? parent->window() : nullptr;
    // A 1000 wide window gives 1000 - 80 = 920, a 1400 wide one is held at 980, and a 300 wide one
    // still gets 320.
    const int width = window ? std::clamp(window->width() - 2 * kPickerInsetX, 320, kPickerMaxWidth) : kPickerMaxWidth;
    setMaximumWidth(kPickerMaxWidth);
    // The picture box's height depends on its width, so the height is asked of the layout for the
    // chosen width once all the rows are in it.
    resize(width, layout->totalHeightForWidth(width));
}

QCoro::Task<std::optional<QPointF>> pickPlanLocation(QWidget* context, ProjectActionItem drawing,
                                                     std::optional<QPointF> initialLocation, QColor markerColour) {
    // context is used here, before the first suspension, and not afterwards, so it need not
    // outlive the wait.
    QPointer<PlanLocationPickerDialog> dialog =
        new PlanLocationPickerDialog(drawing, initialLocation, markerColour, context ? context->window() : nullptr);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Closing the parent window can destroy the dialog without finished being emitted; this ends
    // the wait in that case too. The flag is shared because deleteLater below makes this handler
    // run after the coroutine has returned, when its locals are gone.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    // open() returns at once, so the wait below is the coroutine's own and not a nested event
    // loop.
    dialog->open();
    co_await closed;
    std::optional<QPointF> result;
    if (!*gone && dialog) {
        // This result() is the dialog's own optional point, which hides the integer result() of
        // QDialog. It is copied out before the dialog is scheduled for deletion.
        result = dialog->result();
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace corvane::actions
