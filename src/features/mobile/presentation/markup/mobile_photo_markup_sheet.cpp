/*
 * Runs the photo mark-up editor, from opening it to handing back the reference of the saved
 * picture. Input on the canvas and the tools goes straight to one PhotoMarkupController, which
 * holds the strokes, colour, mode and save state. Its signals come back to repaint the canvas,
 * refresh the controls and end the sheet. The entry coroutine at the end wraps the same editor in
 * a tablet dialog or a phone bottom sheet, waits for it to close and turns a cancelled or empty
 * outcome into nothing. Waiting is done with coroutines, so a widget may be gone when one resumes,
 * and shared or guarded state carries the answer across.
 */
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"

#include "core/async/completion.h"
#include "core/async/tasks.h"
#include "core/input/photos/preparation/photo_preparation.h"
#include "core/input/sketch_grid_guide.h"
#include "core/theme/site_app_palette.h"
#include "features/actions/presentation/desktop_photo_markup_dialog.h"
#include "features/mobile/presentation/markup/photo_markup_painter.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

namespace corvane::mobile {

namespace {

// The pointer id for the mouse. Press, move and release must all pass the same id so that the
// controller sees one pointer, told apart from the touch points' own ids.
constexpr int kMousePointer = -1;
// The tablet sheet's style sheet uses this same colour as #0B1228. The two must stay equal, or the
// corners painted over the canvas would show as dark patches against the sheet.
const QColor kSheetGround = QColor::fromRgba(0xFF0B1228);

QCoro::Task<void> nextFrame() {
    using namespace std::chrono_literals;
    // About one frame at 60 Hz. The wait returns to the event loop, so pending layout and paint
    // events can run before the controller goes on.
    co_await QCoro::sleepFor(16ms);
}

// Paints the sheet's ground outside the canvas's rounded corners; it takes no input and is no
// part of the rendered area.
class RoundedCornerMask final : public QWidget {
public:
    explicit RoundedCornerMask(QWidget* parent) : QWidget(parent) {
        // The mask covers the whole canvas, so without this it would swallow the presses meant for
        // the drawing area below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(rect());
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()), 20, 20);
        // Subtracting the rounded rectangle from the full one leaves just the four corner pieces
        // to fill. The middle is never painted, and the canvas shows through.
        painter.fillPath(outside.subtracted(inside), kSheetGround);
    }
};

// A round colour button whose ring shows the choice. It is checkable but in no exclusive group:
// the sheet's syncState() decides which swatch is checked.
class ColourSwatch final : public QAbstractButton {
public:
    ColourSwatch(QColor colour, QWidget* parent) : QAbstractButton(parent), m_colour(std::move(colour)) {
        setFixedSize(30, 30);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_colour.name(QColor::HexArgb));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double border = isChecked() ? 3 : 1;
        QColor edge = Qt::white;
        if (!isChecked()) {
            edge.setAlphaF(0.3);
        }
        painter.setPen(QPen(edge, border));
        painter.setBrush(m_colour);
        // The pen is centred on the outline, so the circle is inset by half its width to keep the
        // ring inside the widget. Checked, the 3 px pen insets by 1.5, giving a 27 px outline
        // whose outer edge just reaches the 30 px box.
        painter.drawEllipse(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2));
    }

private:
    QColor m_colour;
};

// A mode tile with its glyph above its label. Like the swatches, the tiles are not exclusive by
// themselves; syncState() checks the one matching the controller's mode.
class ModeButton final : public QAbstractButton {
public:
    ModeButton(QString glyph, QString label, QWidget* parent) : QAbstractButton(parent), m_glyph(std::move(glyph)) {
        setText(label);
        setCheckable(true);
        setMinimumHeight(58);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {64, 58}; }
    // Narrower than the size hint, so that the four tiles sharing a row can be squeezed on a small
    // phone; the label then shrinks in paintEvent().
    QSize minimumSizeHint() const override { return {40, 58}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1 px border on pixel centres, which keeps
        // the straight edges crisp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = QColor::fromRgba(0xFF6C63FF);
        QColor border = isChecked() ? accent : QColor(255, 255, 255, int(0.14 * 255));
        QColor fill = isChecked() ? QColor(accent.red(), accent.green(), accent.blue(), int(0.36 * 255))
                                  : QColor(255, 255, 255, int(0.03 * 255));
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);
        const QColor ink = isChecked() ? QColor(Qt::white) : QColor::fromRgba(0xFFC4B5FD);
        QFont glyphFont = font();
        glyphFont.setPixelSize(18);
        painter.setFont(glyphFont);
        painter.setPen(ink);
        painter.drawText(QRectF(0, 8, width(), 22), Qt::AlignCenter, m_glyph);
        QFont labelFont = font();
        labelFont.setPixelSize(12);
        labelFont.setWeight(QFont::Black);
        // Shrunk to fit the width on one line.
        while (labelFont.pixelSize() > 7 && QFontMetrics(labelFont).horizontalAdvance(text()) > width() - 8) {
            // A 64 px tile leaves 56 px for the label. Starting at 12 px, the font loses a pixel
            // per pass until the text fits, and it stops at 7 px even if the text is still too
            // wide.
            labelFont.setPixelSize(labelFont.pixelSize() - 1);
        }
        painter.setFont(labelFont);
        painter.drawText(QRectF(4, 32, width() - 8, 20), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    QString m_glyph;
};

// Makes a flat round icon button. The checked style matters just for a button that the caller
// makes checkable, here the grid toggle.
QToolButton* toolIcon(const QString& glyph, const QString& tip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setFixedSize(36, 36);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 18px; border: none; border-radius: 18px; }"
                                         "QToolButton:checked { background: rgba(108, 99, 255, 0.36); }"
                                         "QToolButton:disabled { color: rgba(255, 255, 255, 0.3); }"));
    return button;
}

// Walks up from the given widget, itself included, and rejects the nearest modal sheet. The editor
// therefore needs no pointer to whatever holds it, and nothing happens when no such sheet encloses
// it.
void rejectEnclosingSheet(QWidget* inside) {
    for (QWidget* widget = inside; widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<CorvaneModalSheet*>(widget)) {
            sheet->reject();
            return;
        }
    }
}

} // namespace

// The rendered canvas area: white ground, the picture fitted and centred, the strokes. It takes
// one pointer at a time, by mouse or touch.
class PhotoMarkupCanvasArea final : public QWidget {
public:
    PhotoMarkupCanvasArea(PhotoMarkupController* controller, QWidget* parent)
        : QWidget(parent), m_controller(controller) {
        setObjectName(QStringLiteral("photoMarkupCanvasArea"));
        // Qt delivers touch events just to widgets that ask for them; without this, touches would
        // arrive as synthesised mouse events, if at all.
        setAttribute(Qt::WA_AcceptTouchEvents);
        // A promise that each paint covers the whole widget, so Qt skips clearing it first.
        // paintEvent() keeps it by filling the full rectangle with white before anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (controller->bytes()) {
            // Decoded once and kept for the widget's life, so repaints during a stroke do not
            // decode the photo again. Without bytes the image stays null, which paintEvent() uses
            // as its sign that there is no picture.
            m_picture = decodeUprightPhoto(*controller->bytes());
        } else {
            setCursor(Qt::ForbiddenCursor);
        }
        connect(controller, &PhotoMarkupController::canvasChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Also reached when bytes were there but gave no image. The strokes are skipped too,
        // leaving a warning sign on white.
        if (m_picture.isNull()) {
            QFont iconFont = font();
            iconFont.setPixelSize(56);
            painter.setFont(iconFont);
            painter.setPen(kSheetGround);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u26A0"));
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        // Scaled to fit inside the area, then centred in the spare space. A 4000 x 3000 photo in
        // an 800 x 500 area becomes about 667 x 500, with some 67 px of white left and right and
        // none above or below.
        const QRectF target(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
        painter.drawImage(target, m_picture);
        const PhotoMarkupPainter strokes(m_controller->strokes(), m_controller->activeStroke(), m_controller->pendingStroke());
        // The strokes get the size of the whole area, not of the fitted picture, because the
        // pointer handlers report positions in the area's own coordinates. Using the picture's
        // rectangle here would shift the marks away from the finger.
        strokes.paint(painter, QSizeF(size()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_controller->pointerDown(kMousePointer, event->position());
        }
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Mouse tracking is off, so moves arrive just while a button is held.
        m_controller->pointerMove(kMousePointer, event->position());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_controller->pointerUp(kMousePointer);
        }
        event->accept();
    }

    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            // One event can carry several fingers, each with its own state and id. All are passed
            // on by id, and it is left to the controller to follow a single one. Points that have
            // not moved fall to the default case.
            for (const QEventPoint& point : touch->points()) {
                switch (point.state()) {
                case QEventPoint::Pressed:
                    m_controller->pointerDown(point.id(), point.position());
                    break;
                case QEventPoint::Updated:
                    m_controller->pointerMove(point.id(), point.position());
                    break;
                case QEventPoint::Released:
                    m_controller->pointerUp(point.id());
                    break;
                default:
                    break;
                }
            }
            event->accept();
            // Accepting the begin event is what makes Qt send the updates and the end. It also
            // stops the same touch from being replayed as mouse events, which would reach the
            // controller a second time under the mouse's id.
            return true;
        }
        case QEvent::TouchCancel:
            // A cancel ends the whole touch sequence, so the pointer to drop is asked of the
            // controller and not read from the event's points. With no active pointer there is
            // nothing to undo.
            if (const std::optional<int> pointer = m_controller->activePointer()) {
                m_controller->pointerCancel(*pointer);
            }
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

private:
    PhotoMarkupController* m_controller;
    QImage m_picture;
};

// Builds both forms from the same parts. The controller comes first, since the canvas and tools
// connect to it as they are made; the layouts come next; syncState() runs last because it touches
// nearly every control. The controller is a child of the sheet.
MobilePhotoMarkupSheet::MobilePhotoMarkupSheet(QString source, QString title, bool tablet, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_tablet(tablet),
      m_controller(new PhotoMarkupController(std::move(source), this)) {
    setObjectName(QStringLiteral("mobilePhotoMarkupSheet"));
    // The controller's steps are coroutines and may start or resume when the sheet is already
    // being torn down, so they hold a guarded pointer and answer with nothing once it is cleared.
    QPointer<MobilePhotoMarkupSheet> self(this);
    m_controller->setFrameWait(&nextFrame);
    m_controller->setLabelPrompt([self]() -> QCoro::Task<std::optional<QString>> {
        if (!self) {
            co_return std::nullopt;
        }
        QWidget* context = self.data();
        QCoro::Task<std::optional<QString>> asking = askPhotoMarkupDimensionLabel(context);
        // Nothing captured is read after this wait, so the sheet may disappear while the label
        // dialog is open.
        std::optional<QString> answer = co_await std::move(asking);
        co_return answer;
    });
    m_controller->setRenderStep([self]() -> QCoro::Task<std::optional<QByteArray>> {
        if (!self) {
            co_return std::nullopt;
        }
        // Just the canvas area is handed over for rendering. The grid and the corner mask are its
        // siblings, not its children, so neither ends up in the saved PNG.
        std::optional<QByteArray> png = actions::DesktopPhotoMarkupDialog::renderCanvasPng(self->canvasArea());
        co_return png;
    });

    m_canvasFrame = new QWidget(this);
    m_canvasFrame->setObjectName(QStringLiteral("photoMarkupCanvas"));
    // The creation order of these three is their stacking order: drawing area at the bottom, grid
    // above it, corner mask on top.
    m_area = new PhotoMarkupCanvasArea(m_controller, m_canvasFrame);
    m_grid = new SketchGridGuideOverlay(m_canvasFrame);
    m_grid->setObjectName(QStringLiteral("photoMarkupGrid"));
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* mask = new RoundedCornerMask(m_canvasFrame);
    auto* frameLayout = new QGridLayout(m_canvasFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // All three share one grid cell, so they always have the same size and the overlays line up
    // with the canvas.
    frameLayout->addWidget(m_area, 0, 0);
    frameLayout->addWidget(m_grid, 0, 0);
    frameLayout->addWidget(mask, 0, 0);

    m_toolBar = buildToolBar();
    QWidget* actions = buildSaveActions();
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("photoMarkupSaveMessage"));
    m_message->setStyleSheet(QStringLiteral("color: #FCA5A5; font-size: 13px;"));
    m_message->setWordWrap(true);
    m_message->hide();

    auto* layout = new QVBoxLayout(this);
    if (m_tablet) {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#mobilePhotoMarkupSheet { background: #0B1228; border-radius: 20px; }"));
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(0);
        auto* header = new QHBoxLayout();
        header->setSpacing(12);
        header->addWidget(new MobileIconBadge(QStringLiteral("\u270E"), QColor::fromRgba(0xFF6C63FF), this));
        auto* heading = new QLabel(m_title, this);
        heading->setObjectName(QStringLiteral("photoMarkupTitle"));
        heading->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));
        header->addWidget(heading, 1);
        m_close = toolIcon(QStringLiteral("\u2715"), QStringLiteral("Close"), QStringLiteral("photoMarkupClose"), this);
        connect(m_close, &QToolButton::clicked, this, &MobilePhotoMarkupSheet::closeWithNothing);
        header->addWidget(m_close);
        layout->addLayout(header);
        layout->addSpacing(16);
        m_editor = new QWidget(this);
        layout->addWidget(m_editor, 1);
        layout->addSpacing(14);
        layout->addWidget(m_message);
        layout->addWidget(actions);
        // Called when the canvas frame, the tool bar and m_editor all exist, since it moves the
        // first two into the third. Nothing has been laid out yet, so the editor is too narrow for
        // the side column and starts stacked.
        arrangeTabletEditor();
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_canvasFrame);
        layout->addSpacing(14);
        layout->addWidget(m_toolBar);
        layout->addSpacing(14);
        layout->addWidget(m_message);
        layout->addWidget(actions);
        // Gives the canvas a height from the member's starting value; the phone path of
        // showMobilePhotoMarkupSheet() then sets the real one.
        setScreenHeight(m_screenHeight);
    }

    connect(m_controller, &PhotoMarkupController::stateChanged, this, &MobilePhotoMarkupSheet::syncState);
    connect(m_controller, &PhotoMarkupController::saved, this, [this](const QString& reference) {
        // The controller is closed before the sheet is finished, so it is already shut down by the
        // time the reference goes back to the opener.
        m_controller->close();
        finishMobileBottomSheet(this, reference);
    });
    connect(m_controller, &PhotoMarkupController::saveFailed, this, &MobilePhotoMarkupSheet::showSaveMessage);
    syncState();
}

// Covers an end that passed through neither saving nor cancelling, such as the window going away.
// The controller is a child, deleted later by QObject's destructor, so it is still alive here.
MobilePhotoMarkupSheet::~MobilePhotoMarkupSheet() { m_controller->close(); }

QWidget* MobilePhotoMarkupSheet::canvasArea() const { return m_area; }

// On a phone the canvas has no stretch in the layout and needs a fixed height, worked out by the
// controller and rounded to whole pixels. On a tablet the height is just stored, as the canvas
// takes the space the layout leaves.
void MobilePhotoMarkupSheet::setScreenHeight(double height) {
    m_screenHeight = height;
    if (!m_tablet) {
        m_canvasFrame->setFixedHeight(int(std::lround(m_controller->phoneCanvasHeight(height))));
    }
}

// Builds the tool panel once for both forms. Controls act on the controller from clicked, which
// setChecked() does not emit, so syncState() can update them without setting off their actions.
QWidget* MobilePhotoMarkupSheet::buildToolBar() {
    auto* panel = new MobilePanel(mobilePanelDecoration(), this);
    panel->setObjectName(QStringLiteral("photoMarkupToolBar"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* firstRow = new QWidget(panel);
    auto* flow = new FlowLayout(firstRow, 6);
    // The tooltip is left empty because syncState() sets it, along with the glyph, each time the
    // grid is shown or hidden.
    m_gridToggle = toolIcon(QStringLiteral("#"), QString(), QStringLiteral("photoMarkupGridToggle"), firstRow);
    m_gridToggle->setCheckable(true);
    connect(m_gridToggle, &QToolButton::clicked, m_controller, &PhotoMarkupController::toggleGrid);
    flow->addWidget(m_gridToggle);
    for (const QColor& colour : PhotoMarkupController::palette()) {
        auto* swatch = new ColourSwatch(colour, firstRow);
        // Drops the # and the alpha, so opaque red gives photoMarkupColour-FF0000. Two palette
        // entries that differed just in alpha would get the same name.
        swatch->setObjectName(QStringLiteral("photoMarkupColour-") + colour.name(QColor::HexRgb).mid(1).toUpper());
        connect(swatch, &QAbstractButton::clicked, m_controller, [this, colour] { m_controller->setColour(colour); });
        // Appended in palette order; syncState() compares the swatch at each index with the
        // palette colour at that index.
        m_swatches << swatch;
        flow->addWidget(swatch);
    }
    m_undo = toolIcon(QStringLiteral("\u21B6"), QStringLiteral("Undo"), QStringLiteral("photoMarkupUndo"), firstRow);
    m_redo = toolIcon(QStringLiteral("\u21B7"), QStringLiteral("Redo"), QStringLiteral("photoMarkupRedo"), firstRow);
    m_clear = toolIcon(QStringLiteral("\u2672"), QStringLiteral("Clear"), QStringLiteral("photoMarkupClear"), firstRow);
    connect(m_undo, &QToolButton::clicked, m_controller, &PhotoMarkupController::undoStroke);
    connect(m_redo, &QToolButton::clicked, m_controller, &PhotoMarkupController::redoStroke);
    connect(m_clear, &QToolButton::clicked, m_controller, &PhotoMarkupController::clearStrokes);
    flow->addWidget(m_undo);
    flow->addWidget(m_redo);
    flow->addWidget(m_clear);
    column->addWidget(firstRow);

    struct Tool {
        const char16_t* glyph;
        const char* label;
        const char* name;
        PhotoMarkupMode mode;
    };
    // The order here must match the modes array in syncState(), which pairs buttons and modes by
    // index. Highlighter also has to stay in the list, as the loop uses it to close the row.
    const Tool tools[] = {{u"\u270D", "Draw", "photoMarkupDraw", PhotoMarkupMode::Freehand},
                          {u"\u2571", "Line", "photoMarkupLine", PhotoMarkupMode::Line},
                          {u"\u2794", "Arrow", "photoMarkupArrow", PhotoMarkupMode::Arrow},
                          {u"\u21A6", "Measure", "photoMarkupMeasure", PhotoMarkupMode::Dimension},
                          {u"\u2592", "Highlighter", "photoMarkupHighlighter", PhotoMarkupMode::Highlighter}};
    auto* toolRow = new QHBoxLayout();
    toolRow->setSpacing(6);
    for (const Tool& tool : tools) {
        auto* button = new ModeButton(QString::fromUtf16(tool.glyph), QString::fromLatin1(tool.label), panel);
        button->setObjectName(QString::fromLatin1(tool.name));
        const PhotoMarkupMode mode = tool.mode;
        connect(button, &QAbstractButton::clicked, m_controller, [this, mode] { m_controller->setMode(mode); });
        m_modeButtons << button;
        if (mode == PhotoMarkupMode::Highlighter) {
            // Reaching the highlighter places the row holding the four tools before it, then gives
            // the highlighter a full-width line and a caption of its own. Without this step the
            // row would never join the column.
            column->addLayout(toolRow);
            column->addWidget(button);
            auto* caption = new QLabel(QStringLiteral("Shade behind linework"), panel);
            caption->setAlignment(Qt::AlignCenter);
            caption->setStyleSheet(QStringLiteral("color: #AAB6CE; font-size: 12px;"));
            column->addWidget(caption);
        } else {
            toolRow->addWidget(button, 1);
        }
    }

    auto* weightRow = new QHBoxLayout();
    auto* weightIcon = new QLabel(QStringLiteral("\u2261"), panel);
    weightIcon->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    weightRow->addWidget(weightIcon);
    m_weight = new QSlider(Qt::Horizontal, panel);
    m_weight->setObjectName(QStringLiteral("photoMarkupWeight"));
    m_weight->setRange(1, 8);
    m_weight->setPageStep(1);
    // The initial weight 5 lies between two steps; the handle shows the nearest until moved.
    m_weight->setValue(3);
    // Eight steps give widths 2 to 16, so step 3 means 6. Connecting after setValue(3) keeps that
    // first value from overwriting the controller's initial 5. Once the slider has been moved, 5
    // cannot be picked again, since each step gives an even width.
    connect(m_weight, &QSlider::valueChanged, m_controller, [this](int step) { m_controller->setStrokeWidth(2.0 * step); });
    weightRow->addWidget(m_weight, 1);
    column->addLayout(weightRow);
    return panel;
}

// Cancel and save share the row at about 4 to 5: of 370 px, 10 go to the gap, leaving 160 and 200.
// The stretch factors yield if a button needs more room.
QWidget* MobilePhotoMarkupSheet::buildSaveActions() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* cancel = new QPushButton(QStringLiteral("\u2715  Cancel"), row);
    cancel->setObjectName(QStringLiteral("photoMarkupCancel"));
    cancel->setFixedHeight(52);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; font-weight: bold;"
                                         " border: 1px solid rgba(255, 255, 255, 0.22); border-radius: 14px; }"
                                         "QPushButton:disabled { color: rgba(255, 255, 255, 0.35); }"));
    connect(cancel, &QPushButton::clicked, this, &MobilePhotoMarkupSheet::closeWithNothing);
    m_cancel = cancel;
    layout->addWidget(cancel, 4);
    // The button's callback holds a guarded pointer, so a call after the controller is gone does
    // nothing.
    QPointer<PhotoMarkupController> controller(m_controller);
    m_save = new MobilePrimaryButton(QStringLiteral("Save mark-up"), QStringLiteral("\u2713"),
                                     [controller] {
                                         if (controller) {
                                             // Nobody waits for this coroutine here. Its outcome
                                             // arrives through the controller's saved and
                                             // saveFailed signals, connected in the constructor.
                                             fireAndForget(controller->saveMarkup());
                                         }
                                     },
                                     {}, row);
    m_save->setObjectName(QStringLiteral("photoMarkupSave"));
    layout->addWidget(m_save, 5);
    return row;
}

// Chooses between tools beside the canvas and tools below it, and rebuilds the editor's layout
// when that choice changes. The canvas frame and tool bar are moved, never recreated, so the
// strokes and the state of the controls survive a rotation.
void MobilePhotoMarkupSheet::arrangeTabletEditor() {
    if (!m_tablet || !m_editor) {
        return;
    }
    const QWidget* screen = window();
    const bool landscape = screen && screen->width() > screen->height();
    // Both conditions must hold. A landscape sheet 990 px wide leaves 950 after its two 20 px
    // margins and gets the side column, where the canvas keeps 950 - 280 - 16 = 654 px. One pixel
    // less and the tools go below.
    const bool side = landscape && m_editor->width() >= 950;
    // Checking for a layout as well lets the first call through whatever m_sideToolBar holds;
    // later calls end here unless the arrangement really changes.
    if (m_editor->layout() && side == m_sideToolBar) {
        return;
    }
    m_sideToolBar = side;
    // A widget takes a new layout just when it has none. Deleting the old one leaves its widgets
    // alive as children of the editor.
    delete m_editor->layout();
    if (!m_toolColumn) {
        m_toolColumn = new QScrollArea(m_editor);
        m_toolColumn->setObjectName(QStringLiteral("photoMarkupToolColumn"));
        m_toolColumn->setFrameShape(QFrame::NoFrame);
        m_toolColumn->setWidgetResizable(true);
        m_toolColumn->setFixedWidth(280);
        m_toolColumn->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    }
    if (side) {
        auto* row = new QHBoxLayout(m_editor);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        row->addWidget(m_canvasFrame, 1);
        // The tools keep their own height at the top of the column.
        auto* holder = new QWidget();
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        // Adding the tool bar makes it a child of holder, and setWidget() below gives holder to
        // the scroll area. From then on, deleting holder would delete the tools too.
        stack->addWidget(m_toolBar);
        stack->addStretch(1);
        m_toolColumn->setWidget(holder);
        m_toolColumn->show();
        row->addWidget(m_toolColumn);
    } else {
        if (QWidget* holder = m_toolColumn->widget(); holder && holder->isAncestorOf(m_toolBar)) {
            // The tool bar has to leave holder before holder is deleted below, or it would be
            // destroyed along with it. Changing the parent hides a widget, hence the show(). On
            // the first stacked run the scroll area has no widget and this is skipped.
            m_toolBar->setParent(m_editor);
            m_toolBar->show();
            // takeWidget() hands ownership back to the caller, so the empty holder is deleted
            // here.
            delete m_toolColumn->takeWidget();
        }
        m_toolColumn->hide();
        auto* column = new QVBoxLayout(m_editor);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        column->addWidget(m_canvasFrame, 1);
        column->addWidget(m_toolBar);
    }
}

void MobilePhotoMarkupSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_tablet) {
        // Put off to the next turn of the event loop: by then the layout has given m_editor its
        // new width, and no layout is replaced in the middle of a resize. With the sheet as
        // context, the call is dropped if the sheet goes first.
        QTimer::singleShot(0, this, &MobilePhotoMarkupSheet::arrangeTabletEditor);
    }
}

// Copies the controller's whole state onto the controls on each change, so no control keeps a
// state of its own to drift. While a save runs, cancel, close, the grid toggle and the weight
// slider are disabled.
void MobilePhotoMarkupSheet::syncState() {
    const PhotoMarkupController& c = *m_controller;
    // The grid also needs a photo, so it never covers the warning sign; the toggle still shows the
    // chosen setting.
    m_grid->setVisible(c.showsGrid() && c.bytes().has_value());
    m_gridToggle->setChecked(c.showsGrid());
    m_gridToggle->setText(c.showsGrid() ? QStringLiteral("\u2317") : QStringLiteral("#"));
    m_gridToggle->setToolTip(c.showsGrid() ? QStringLiteral("Hide drawing grid") : QStringLiteral("Show drawing grid"));
    m_gridToggle->setEnabled(!c.isSaving());
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        m_swatches[i]->setChecked(PhotoMarkupController::palette()[i] == c.colour());
    }
    const PhotoMarkupMode modes[] = {PhotoMarkupMode::Freehand, PhotoMarkupMode::Line, PhotoMarkupMode::Arrow,
                                     PhotoMarkupMode::Dimension, PhotoMarkupMode::Highlighter};
    for (qsizetype i = 0; i < m_modeButtons.size(); ++i) {
        m_modeButtons[i]->setChecked(modes[i] == c.mode());
    }
    m_undo->setEnabled(c.canUndo());
    m_redo->setEnabled(c.canRedo());
    m_clear->setEnabled(c.canClear());
    m_weight->setEnabled(!c.isSaving());
    m_cancel->setEnabled(!c.isSaving());
    // The close button exists just in the tablet header; a phone sheet has none.
    if (m_close) {
        m_close->setEnabled(!c.isSaving());
    }
    m_save->setText(c.saveLabel());
    m_save->setEnabled(c.canSave());
    update();
}

// Ends the sheet by rejection, so showMobilePhotoMarkupSheet() returns nothing.
void MobilePhotoMarkupSheet::closeWithNothing() {
    m_controller->close();
    rejectEnclosingSheet(this);
}

void MobilePhotoMarkupSheet::showSaveMessage(const QString& message) {
    m_message->setText(message);
    m_message->show();
    QPointer<QLabel> label(m_message);
    // The label is the timer's context, so a pending hide is dropped when the label is deleted.
    QTimer::singleShot(4000, m_message, [label] {
        if (label) {
            label->hide();
        }
    });
}

// Asks for the text of a dimension line without blocking the event loop. Nothing means cancelled;
// an empty string means Add was pressed with an empty field. The context is used just before the
// wait, to find the window to belong to.
QCoro::Task<std::optional<QString>> askPhotoMarkupDimensionLabel(QWidget* context) {
    QPointer<QDialog> dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("dimensionLabelDialog"));
    dialog->setWindowTitle(QStringLiteral("Dimension label"));
    dialog->setModal(true);
    // "QDialog QLabel": the theme every dialog takes names its labels so, and would win over "QLabel".
    dialog->setStyleSheet(QStringLiteral("QDialog { background: white; } QDialog QLabel { color: #111827; }"
                                         " QLineEdit { color: #111827; background: white; border: 1px solid #CBD5E1;"
                                         " border-radius: 8px; padding: 8px; }"));
    auto* layout = new QVBoxLayout(dialog);
    auto* heading = new QLabel(QStringLiteral("Dimension label"), dialog);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(heading);
    auto* caption = new QLabel(QStringLiteral("Dimension / quantity"), dialog);
    layout->addWidget(caption);
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("dimensionLabelField"));
    field->setPlaceholderText(QStringLiteral("e.g. 2.5m, 10m2, 2no."));
    field->setAccessibleName(QStringLiteral("Dimension / quantity"));
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("dimensionLabelCancel"));
    auto* add = new QPushButton(QStringLiteral("Add"), dialog);
    add->setObjectName(QStringLiteral("dimensionLabelAdd"));
    // As the default button, Add is also triggered by Enter in the field.
    add->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(add, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->resize(360, dialog->sizeHint().height());
    // Settled by the answer, or by the dialog going with its window (nothing then).
    Completion<int> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int code) { closed.setValue(code); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // This also fires after an ordinary answer, when deleteLater() takes effect, so closed is set
    // again once the wait is already over. The flag is shared because the handler can outlive the
    // coroutine's own variables.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue(int(QDialog::Rejected));
    });
    // open() returns at once, unlike exec(); the wait below is what holds the coroutine until the
    // dialog is answered.
    dialog->open();
    field->setFocus();
    const int code = co_await closed;
    std::optional<QString> answer;
    // The field belongs to the dialog, so it is read just while the dialog is known to be alive.
    // Trimming turns " 2.5m " into "2.5m".
    if (!*gone && dialog && code == QDialog::Accepted) {
        answer = field->text().trimmed();
    }
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

// Opens the editor and returns the saved reference, or nothing. The strings are taken by value
// because the coroutine keeps using them after it has returned to its caller. Layout and height
// are decided once, at opening.
QCoro::Task<std::optional<QString>> showMobilePhotoMarkupSheet(QWidget* context, QString source, QString title) {
    const bool wide = MobileTwoPaneLayout::isWideOf(context);
    // 844 stands in when there is no window to measure. The height matters just to the phone form,
    // where it sets the canvas height.
    const double screenHeight = context && context->window() ? context->window()->height() : 844;
    std::optional<QVariant> result;
    if (wide) {
        CorvaneModalSheetOptions options;
        options.transparentBarrier = true;
        // Leaves a 12 px margin on each side: a 1024 x 768 window gives a sheet of 1000 x 744 at
        // (12, 12).
        options.placement = [](QSize window) { return QRect(QPoint(0, 0), window).adjusted(12, 12, -12, -12); };
        auto* sheet = new CorvaneModalSheet(context, options);
        sheet->setObjectName(QStringLiteral("mobilePhotoMarkupDialog"));
        auto* editor = new MobilePhotoMarkupSheet(source, title, true);
        sheet->setContent(editor);
        // Shared between the handler and this coroutine, so the answer stays readable after the
        // wait without touching the sheet, which may be gone by then.
        auto answer = std::make_shared<std::optional<QVariant>>();
        QPointer<CorvaneModalSheet> guard(sheet);
        // The result is copied while the sheet is still there, and just on acceptance. A rejected
        // sheet leaves the answer empty.
        QObject::connect(sheet, &QDialog::finished, sheet, [answer, guard](int code) {
            if (guard && code == QDialog::Accepted) {
                *answer = guard->property("mobileBottomSheetResult");
            }
        });
        co_await openCorvaneModalSheet(sheet);
        result = *answer;
    } else {
        const QString sheetTitle = title;
        // The builder copies what it needs, so it does not depend on this function's variables
        // when it is called. The height is set before the shell receives the editor, so the canvas
        // already has its final size.
        std::function<MobileBottomSheetShell*()> build = [source, sheetTitle, screenHeight]() {
            auto* editor = new MobilePhotoMarkupSheet(source, sheetTitle, false);
            editor->setScreenHeight(screenHeight);
            return new MobileBottomSheetShell(QStringLiteral("\u270E"), site_app_palette::accent(), sheetTitle, editor);
        };
        result = co_await showMobileBottomSheet(context, build);
    }
    // A dismissed sheet gives no value, and a value that cannot become text counts as the same.
    if (!result || !result->canConvert<QString>()) {
        co_return std::nullopt;
    }
    const QString reference = result->toString();
    // An empty reference also becomes nothing, so a caller that gets a string can rely on it
    // having content.
    co_return reference.isEmpty() ? std::nullopt : std::optional<QString>(reference);
}

} // namespace corvane::mobile
