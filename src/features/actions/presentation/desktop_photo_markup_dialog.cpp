/*
 * Lets the user draw over a picture in a modal dialog and returns picture and strokes together as
 * a PNG data URL. The canvas forwards mouse events to the dialog, which owns all state: a drag
 * grows the active stroke, and finishing it moves it to the stroke list, for dimensions only after
 * a label was entered. Tool handlers change members and call refresh(), which brings the controls
 * and the canvas in line. Saving renders the canvas widget itself, so the picture shows what was
 * on screen except for the guide grid, and showDesktopPhotoMarkup() awaits the outcome.
 */
#include "features/actions/presentation/desktop_photo_markup_dialog.h"

#include "core/async/completion.h"
#include "core/input/photos/preparation/photo_preparation.h"
#include "core/input/sketch_grid_guide.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/presentation/action_form_theme.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

constexpr QSize kDialogLimit(1040, 820);
constexpr double kCanvasRadius = 10;
// Pixels of the saved picture per logical canvas pixel.
constexpr double kRenderScale = 2.5;
constexpr double kHighlighterFactor = 4;

// The order matters: refresh() pairs these with the colour buttons by index, and the index is part
// of each button's object name.
const QRgb kColours[] = {0xFFE11D48, 0xFFF97316, 0xFF22C55E, 0xFF2563EB, 0xFF000000, 0xFFFFFFFF};

struct ModeChoice {
    DesktopMarkupMode mode;
    const char* label;
    const char* name;
};
// refresh() pairs these with the mode buttons by index, so the buttons have to be created in this
// order.
const ModeChoice kModes[] = {
    {DesktopMarkupMode::Freehand, "Draw", "freehand"},
    {DesktopMarkupMode::Highlighter, "Highlighter", "highlighter"},
    {DesktopMarkupMode::Line, "Line", "line"},
    {DesktopMarkupMode::Dimension, "Dimension", "dimension"},
};

QPushButton* toolButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The drawing surface: white rounded ground, the picture fitted inside, the strokes over it.
class DesktopMarkupCanvas : public QWidget {
public:
    explicit DesktopMarkupCanvas(DesktopPhotoMarkupDialog* dialog) : QWidget(dialog), m_dialog(dialog) {
        setObjectName(QStringLiteral("markupCanvas"));
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(dialog->m_bytes ? Qt::CrossCursor : Qt::ArrowCursor);
    }

protected:
    // Serves both the screen and renderCanvasPng(), so whatever is drawn here also ends up in the
    // saved picture.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath ground;
        ground.addRoundedRect(QRectF(rect()), kCanvasRadius, kCanvasRadius);
        painter.fillPath(ground, Qt::white);
        // Keeps the picture and strokes that run past the edge inside the rounded corners.
        painter.setClipPath(ground);
        // Without image bytes a grey cross is all there is; starting a stroke and saving are
        // blocked by the same test.
        if (!m_dialog->m_bytes) {
            painter.setPen(QColor(0x98, 0xA2, 0xB3));
            QFont font = painter.font();
            font.setPixelSize(48);
            painter.setFont(font);
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("\u2716"));
            return;
        }
        if (!m_dialog->m_picture.isNull()) {
            // Fits the whole picture and centres it. On a 900 x 430 canvas a 4000 x 3000 picture
            // becomes about 573 x 430, with some 163 px of white on either side.
            const QSizeF fitted = QSizeF(m_dialog->m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            const QRectF target(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, m_dialog->m_picture);
        }
        paintDesktopMarkup(painter, m_dialog->paintedStrokes());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_dialog->m_bytes && !m_dialog->m_saving) {
            m_dialog->startStroke(event->position());
        }
    }
    // Needs no button test, because extendStroke() ignores moves while no stroke is active.
    void mouseMoveEvent(QMouseEvent* event) override { m_dialog->extendStroke(event->position()); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_dialog->finishStroke();
        }
    }
    bool event(QEvent* event) override {
        // Another window or a popup took the pointer mid-drag: the stroke is abandoned.
        if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate) {
            m_dialog->cancelStroke();
        }
        // The base class must still get the event: it dispatches to the paint, mouse and resize
        // handlers above.
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override {
        // The grid is created after the canvas, and its pointer is cleared before the canvas is
        // destroyed, so a resize can arrive without one.
        if (m_dialog->m_grid) {
            m_dialog->m_grid->setGeometry(rect());
        }
    }

private:
    DesktopPhotoMarkupDialog* m_dialog;
};

// An empty renderer is replaced by renderCanvasPng(), so save() can call m_renderer without
// testing it.
DesktopPhotoMarkupDialog::DesktopPhotoMarkupDialog(const QString& imageDataUrl, const QString& title, QWidget* parent,
                                                   Renderer renderer)
    : QDialog(parent), m_bytes(safeInlineImageBytes(imageDataUrl)),
      m_renderer(renderer ? std::move(renderer) : Renderer(&DesktopPhotoMarkupDialog::renderCanvasPng)) {
    setObjectName(QStringLiteral("desktopPhotoMarkupDialog"));
    setWindowTitle(title);
    setModal(true);
    CorvaneTheme::apply(this, actionFormTheme(parent, true));
    if (m_bytes) {
        m_picture = decodeUprightPhoto(*m_bytes);
    }
    const QWidget* window = parent ? parent->window() : nullptr;
    const QSize available = window ? window->size() - QSize(80, 48) : kDialogLimit;
    // A window of 1000 x 700 leaves 920 x 652. Each side is at least 480, and the upper limits are
    // 1040 and 820.
    resize(std::clamp(available.width(), 480, kDialogLimit.width()), std::clamp(available.height(), 480, kDialogLimit.height()));

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    auto* icon = new QLabel(QStringLiteral("\u270E"), this);
    header->addWidget(icon);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("markupTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    // The title comes from the caller; plain text shows any markup characters in it literally.
    heading->setTextFormat(Qt::PlainText);
    header->addWidget(heading, 1);
    m_close = new QPushButton(QStringLiteral("\u2715"), this);
    m_close->setObjectName(QStringLiteral("markupClose"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setProperty("buttonKind", QStringLiteral("text"));
    header->addWidget(m_close);
    layout->addLayout(header);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_canvas = new DesktopMarkupCanvas(this);
    // Fixed once from the picture's shape, so the height does not follow later changes of the
    // dialog's size.
    m_canvas->setFixedHeight(canvasHeightFor(imageAspectRatio(imageDataUrl)));
    m_grid = new SketchGridGuideOverlay(m_canvas);
    m_grid->setObjectName(QStringLiteral("markupGrid"));
    layout->addWidget(m_canvas);
    layout->addWidget(buildToolbar());
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("markupCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("outlined"));
    m_save = new QPushButton(QStringLiteral("Save sketch"), this);
    m_save->setObjectName(QStringLiteral("markupSave"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &DesktopPhotoMarkupDialog::save);
    // Comes last because refresh() dereferences the buttons, slider, grid and canvas made above.
    refresh();
}

// The canvas goes first, while the dialog it calls on is still whole: the events of taking a
// shown window apart reach it.
DesktopPhotoMarkupDialog::~DesktopPhotoMarkupDialog() {
    // The grid is a child of the canvas and goes with it, so the pointer is cleared first to keep
    // resizeEvent() from using it.
    m_grid = nullptr;
    delete m_canvas;
    m_canvas = nullptr;
}

QWidget* DesktopPhotoMarkupDialog::buildToolbar() {
    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("markupToolbar"));
    auto* rows = new QVBoxLayout(toolbar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout();
    m_gridButton = toolButton(QStringLiteral("#"), QStringLiteral("markupGridButton"), toolbar);
    tools->addWidget(m_gridButton);
    connect(m_gridButton, &QPushButton::clicked, this, [this] {
        m_showGrid = !m_showGrid;
        refresh();
    });
    for (int i = 0; i < int(std::size(kColours)); ++i) {
        const QColor colour = QColor::fromRgba(kColours[i]);
        auto* button = new QPushButton(toolbar);
        button->setObjectName(QStringLiteral("markupColour%1").arg(i));
        button->setAccessibleName(colour.name());
        button->setCheckable(true);
        button->setFixedSize(28, 28);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #98A2B3; border-radius: 14px;"
                                             " padding: 0px; min-height: 0px; }"
                                             "QPushButton:checked { border: 3px solid #101828; }")
                                  .arg(colour.name()));
        // A click on the colour already chosen would uncheck its button; refresh() sets the checks
        // from m_colour again, so exactly the current one stays marked. The mode buttons work the
        // same way.
        connect(button, &QPushButton::clicked, this, [this, colour] {
            m_colour = colour;
            refresh();
        });
        tools->addWidget(button);
        m_colourButtons << button;
    }
    for (const ModeChoice& choice : kModes) {
        auto* button = toolButton(QString::fromLatin1(choice.label), QStringLiteral("markupMode_") + QLatin1String(choice.name),
                                  toolbar);
        button->setCheckable(true);
        const DesktopMarkupMode mode = choice.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] {
            m_mode = mode;
            refresh();
        });
        tools->addWidget(button);
        m_modeButtons << button;
    }
    m_undo = toolButton(QStringLiteral("Undo"), QStringLiteral("markupUndo"), toolbar);
    m_redo = toolButton(QStringLiteral("Redo"), QStringLiteral("markupRedo"), toolbar);
    m_clear = toolButton(QStringLiteral("Clear"), QStringLiteral("markupClear"), toolbar);
    connect(m_undo, &QPushButton::clicked, this, &DesktopPhotoMarkupDialog::undo);
    connect(m_redo, &QPushButton::clicked, this, &DesktopPhotoMarkupDialog::redo);
    connect(m_clear, &QPushButton::clicked, this, &DesktopPhotoMarkupDialog::clear);
    for (QPushButton* button : {m_undo, m_redo, m_clear}) {
        tools->addWidget(button);
    }
    tools->addStretch(1);
    rows->addLayout(tools);

    auto* widthRow = new QHBoxLayout();
    widthRow->addWidget(new QLabel(QStringLiteral("\u2261"), toolbar));
    m_width = new QSlider(Qt::Horizontal, toolbar);
    m_width->setObjectName(QStringLiteral("markupWidthSlider"));
    m_width->setRange(2, 16);
    m_width->setSingleStep(2);
    m_width->setPageStep(2);
    // Set before the handler is connected, so the initial value does not pass through the snapping
    // below.
    m_width->setValue(int(m_strokeWidth));
    // A drag can stop on odd values, which the step sizes do not prevent. They snap upwards: 5
    // gives (5 - 2) / 2 = 1.5, rounded to 2, hence 6, and 15 gives 16, so the range is never left.
    connect(m_width, &QSlider::valueChanged, this, [this](int value) {
        // Seven steps: 2, 4, ... 16.
        const int snapped = 2 + int(std::lround((value - 2) / 2.0)) * 2;
        m_strokeWidth = snapped;
        if (snapped != value) {
            // Without the blocker, moving the handle to the snapped value would call this handler
            // again from within itself.
            const QSignalBlocker blocker(m_width);
            m_width->setValue(snapped);
        }
    });
    widthRow->addWidget(m_width, 1);
    rows->addLayout(widthRow);
    return toolbar;
}

// Derives the state of the controls from the members. Code that changes the strokes, tool, grid or
// saving flag calls this afterwards; otherwise the buttons would show an old state.
void DesktopPhotoMarkupDialog::refresh() {
    const bool idle = !m_saving;
    m_close->setEnabled(idle);
    m_cancel->setEnabled(idle);
    // Depends on the image bytes and not on the strokes, so a picture without any markup can be
    // saved too.
    m_save->setEnabled(idle && m_bytes.has_value());
    m_save->setText(m_saving ? QStringLiteral("Saving...") : QStringLiteral("Save sketch"));
    m_gridButton->setEnabled(idle);
    m_gridButton->setToolTip(m_showGrid ? QStringLiteral("Hide drawing grid") : QStringLiteral("Show drawing grid"));
    m_grid->setVisible(m_showGrid);
    for (int i = 0; i < m_colourButtons.size(); ++i) {
        m_colourButtons[i]->setChecked(QColor::fromRgba(kColours[i]) == m_colour);
    }
    for (int i = 0; i < m_modeButtons.size(); ++i) {
        m_modeButtons[i]->setChecked(kModes[i].mode == m_mode);
    }
    m_undo->setEnabled(idle && !m_strokes.isEmpty());
    m_redo->setEnabled(idle && !m_redoStrokes.isEmpty());
    m_clear->setEnabled(idle && !m_strokes.isEmpty());
    m_width->setEnabled(idle);
    m_canvas->update();
}

// Adds the stroke still being dragged to a copy, so it is visible before it counts for undo.
QList<DesktopMarkupStroke> DesktopPhotoMarkupDialog::paintedStrokes() const {
    QList<DesktopMarkupStroke> strokes = m_strokes;
    if (m_activeStroke) {
        strokes << *m_activeStroke;
    }
    return strokes;
}

void DesktopPhotoMarkupDialog::startStroke(const QPointF& position) {
    DesktopMarkupStroke stroke;
    stroke.points = {position};
    stroke.colour = m_colour;
    stroke.mode = m_mode;
    // A slider width of 4 draws a highlighter 16 wide. Colour, mode and width are fixed here, so
    // later tool changes leave this stroke as it is.
    stroke.width = m_mode == DesktopMarkupMode::Highlighter ? m_strokeWidth * kHighlighterFactor : m_strokeWidth;
    m_activeStroke = stroke;
    m_canvas->update();
}

void DesktopPhotoMarkupDialog::extendStroke(const QPointF& position) {
    if (!m_activeStroke) {
        return;
    }
    QList<QPointF>& points = m_activeStroke->points;
    if (m_activeStroke->mode == DesktopMarkupMode::Line || m_activeStroke->mode == DesktopMarkupMode::Dimension) {
        // Keeps only the anchor and the latest position, so the line follows the pointer and never
        // has more than two points.
        points = {points.first(), position};
    } else {
        points.append(position);
    }
    m_canvas->update();
}

void DesktopPhotoMarkupDialog::finishStroke() {
    if (!m_activeStroke) {
        return;
    }
    // Copied out and cleared before the label question opens. That question can deactivate this
    // window, which cancels an active stroke, and by then there is none left to lose.
    const DesktopMarkupStroke stroke = *m_activeStroke;
    m_activeStroke.reset();
    m_canvas->update();
    // A click without movement leaves a single point and adds nothing.
    if (stroke.points.size() < 2) {
        return;
    }
    if (stroke.mode == DesktopMarkupMode::Dimension) {
        // The stroke is off the canvas while the question is open and returns only once a label is
        // accepted.
        askDimensionLabel(stroke);
        return;
    }
    addStroke(stroke);
}

void DesktopPhotoMarkupDialog::cancelStroke() {
    if (m_activeStroke) {
        m_activeStroke.reset();
        m_canvas->update();
    }
}

void DesktopPhotoMarkupDialog::addStroke(const DesktopMarkupStroke& stroke) {
    m_strokes << stroke;
    // A new stroke starts a new course of edits, so strokes undone earlier can no longer be
    // brought back.
    m_redoStrokes.clear();
    refresh();
}

// Takes the stroke by value because the answer arrives after this function has returned; the
// handler keeps its own copy and writes the label into it.
void DesktopPhotoMarkupDialog::askDimensionLabel(DesktopMarkupStroke stroke) {
    auto* question = new QDialog(this);
    question->setObjectName(QStringLiteral("dimensionLabelDialog"));
    question->setWindowTitle(QStringLiteral("Dimension label"));
    CorvaneTheme::apply(question, actionFormTheme(this, true));
    auto* layout = new QVBoxLayout(question);
    auto* heading = new QLabel(QStringLiteral("Dimension label"), question);
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* fieldLabel = new QLabel(QStringLiteral("Dimension / quantity"), question);
    fieldLabel->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    layout->addWidget(fieldLabel);
    auto* field = new QLineEdit(question);
    field->setObjectName(QStringLiteral("dimensionLabelField"));
    field->setPlaceholderText(QStringLiteral("e.g. 2.5m, 10m2, 2no."));
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), question);
    cancel->setObjectName(QStringLiteral("dimensionLabelCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* add = new QPushButton(QStringLiteral("Add"), question);
    add->setObjectName(QStringLiteral("dimensionLabelAdd"));
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, question, &QDialog::reject);
    connect(add, &QPushButton::clicked, question, &QDialog::accept);
    // Enter in the field counts as "Add".
    connect(field, &QLineEdit::returnPressed, question, &QDialog::accept);
    const QPointer<DesktopPhotoMarkupDialog> self(this);
    connect(question, &QDialog::finished, question, [self, question, field, stroke](int outcome) mutable {
        const QString label = field->text().trimmed();
        question->deleteLater();
        // Cancelling or leaving the label blank drops the stroke. The question is a child of this
        // dialog and may end with it, so the dialog must still exist and be visible before a
        // stroke is added.
        if (!self || !self->isVisible() || outcome != QDialog::Accepted || label.isEmpty()) {
            return;
        }
        stroke.label = label;
        self->addStroke(stroke);
    });
    question->setModal(true);
    question->open();
    field->setFocus(Qt::OtherFocusReason);
}

// An unfinished drag is discarded first and does not go to the redo list. With strokes A, B, C,
// two undos leave A and a redo list of C, B, so the next redo brings back B.
void DesktopPhotoMarkupDialog::undo() {
    m_activeStroke.reset();
    if (!m_strokes.isEmpty()) {
        m_redoStrokes << m_strokes.takeLast();
    }
    refresh();
}

void DesktopPhotoMarkupDialog::redo() {
    m_activeStroke.reset();
    if (!m_redoStrokes.isEmpty()) {
        m_strokes << m_redoStrokes.takeLast();
    }
    refresh();
}

// Empties the redo list as well, so clearing cannot be taken back with Undo or Redo.
void DesktopPhotoMarkupDialog::clear() {
    m_activeStroke.reset();
    m_strokes.clear();
    m_redoStrokes.clear();
    refresh();
}

void DesktopPhotoMarkupDialog::save() {
    // The flag keeps a second call from starting another render while one is under way.
    if (!m_canvas->isVisible() || !m_bytes || m_saving) {
        return;
    }
    m_saving = true;
    refresh();
    std::optional<QByteArray> png;
    try {
        // An exception from the renderer is treated like a render without a result: the dialog
        // stays open.
        png = m_renderer(m_canvas);
    } catch (...) {
        png.reset();
    }
    // A failed render keeps the dialog and its strokes, ready to try again.
    m_saving = false;
    refresh();
    if (png && !png->isEmpty()) {
        // Stored before accept(), because that emits finished, on which the waiting coroutine
        // collects the result.
        m_result = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png->toBase64());
        accept();
    }
}

void DesktopPhotoMarkupDialog::keyPressEvent(QKeyEvent* event) {
    // During a drag Escape gives up only the stroke; otherwise the base class handles it and
    // closes the dialog.
    if (event->key() == Qt::Key_Escape && m_activeStroke) {
        cancelStroke();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int DesktopPhotoMarkupDialog::canvasHeightFor(double aspectRatio) {
    // A 3:4 portrait (0.75) gets 560, a square 500 and a 4:3 landscape (1.33) 430. These already
    // lie within the limits below, which take effect only if the heights are changed.
    const int height = aspectRatio < 0.82 ? 560 : (aspectRatio < 1.15 ? 500 : 430);
    return std::clamp(height, 360, 580);
}

double DesktopPhotoMarkupDialog::imageAspectRatio(const QString& imageDataUrl) {
    const std::optional<QByteArray> bytes = inlineImageBytes(imageDataUrl);
    const QImage picture = bytes ? decodeUprightPhoto(*bytes) : QImage();
    if (picture.isNull() || picture.height() <= 0) {
        // Used when there is no readable picture; 1.4 leads to the landscape height of 430. The
        // test also rules out a division by zero.
        return 1.4;
    }
    return double(picture.width()) / picture.height();
}

std::optional<QByteArray> DesktopPhotoMarkupDialog::renderCanvasPng(QWidget* canvas) {
    // A canvas of 900 x 430 gives 2250 x 1075 pixels. The image is null when that size is empty or
    // cannot be allocated.
    QImage image(canvas->size() * kRenderScale, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::nullopt;
    }
    // Must precede the rendering: the painter then goes on working in logical pixels, so strokes,
    // label and picture grow together without converting any points.
    image.setDevicePixelRatio(kRenderScale);
    // A new QImage holds undefined pixels. Clearing them leaves the area outside the rounded
    // corners transparent.
    image.fill(Qt::transparent);
    // The canvas alone: its children (the guide grid) are never part of the picture.
    canvas->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    // A failed encoding returns no value, which save() takes as a reason to keep the dialog open.
    if (!image.save(&output, "PNG")) {
        return std::nullopt;
    }
    return png;
}

// The texts are taken by value, so they live in the coroutine for as long as it is suspended.
QCoro::Task<std::optional<QString>> showDesktopPhotoMarkup(QWidget* context, QString imageDataUrl, QString title) {
    QPointer<DesktopPhotoMarkupDialog> dialog =
        new DesktopPhotoMarkupDialog(imageDataUrl, title, context ? context->window() : nullptr);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a dialog destroyed without finishing, for example with its parent window; without it
    // the wait would never end. It captures no pointer to the dialog.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    dialog->open();
    co_await closed;
    std::optional<QString> result;
    if (!*gone && dialog) {
        // Needs no test for acceptance, since save() stores a picture only right before accepting.
        // It is read before the deletion is scheduled.
        result = dialog->result();
        // Deferred, as this may still be running inside the dialog's finished signal.
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace corvane::actions
