/*
 * Turns pointer events into strokes over a photo, keeps the undo and redo lists, and runs the
 * save. A stroke is active while drawn, pending while finishStroke settles it, and then joins the
 * stroke list or is dropped. The labelling and saving flags hold off new strokes and further saves
 * while a coroutine is suspended. Label prompt, frame wait and rendering are supplied as
 * callbacks, and results leave through signals, so no widget is touched here.
 */
#include "features/mobile/presentation/markup/photo_markup_controller.h"

#include "core/async/tasks.h"
#include "core/input/photos/preparation/photo_preparation.h"
#include "features/mobile/domain/mobile_photo_references.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>

#include <cmath>

namespace corvane::mobile {

namespace {

// Asks the reader for the size first, which can avoid decoding the pixels, and decodes the whole
// image only when the format does not report one. Auto-transform is off, so a photo stored as 4000
// x 3000 with a rotation tag still counts as 4000 x 3000.
std::optional<QSize> storedSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid()) {
        return size;
    }
    const QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional<QSize>(image.size());
}

// These modes keep a trail of points; the others keep just a start and an end.
bool keepsPointsApart(PhotoMarkupMode mode) {
    return mode == PhotoMarkupMode::Freehand || mode == PhotoMarkupMode::Highlighter;
}

} // namespace

// The bytes are kept only if they decode. Without them pointerDown and saveMarkup do nothing,
// though the aspect ratio still has its fallback value.
PhotoMarkupController::PhotoMarkupController(QString source, QObject* parent)
    : QObject(parent), m_source(std::move(source)) {
    if (std::optional<QByteArray> bytes = bytesFromImageSource(m_source); bytes && !decodeUprightPhoto(*bytes).isNull()) {
        m_bytes = std::move(bytes);
    }
    m_aspectRatio = imageAspectRatio(m_source);
}

const QList<QColor>& PhotoMarkupController::palette() {
    static const QList<QColor> colours{QColor::fromRgba(0xFFE11D48), QColor::fromRgba(0xFFF59E0B), QColor::fromRgba(0xFF22C55E),
                                       QColor::fromRgba(0xFF2563EB), QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFF000000)};
    return colours;
}

double PhotoMarkupController::imageAspectRatio(const QString& source) {
    const std::optional<QByteArray> bytes = bytesFromImageSource(source);
    if (!bytes) {
        return 1.6;
    }
    const std::optional<QSize> size = storedSize(*bytes);
    // Also guards the division below against a zero height.
    if (!size || size->height() <= 0) {
        return 1.6;
    }
    return double(size->width()) / double(size->height());
}

double PhotoMarkupController::phoneCanvasHeight(double screenHeight) const {
    return photoMarkupCanvasHeight(m_aspectRatio, screenHeight);
}

bool PhotoMarkupController::canUndo() const { return !m_strokes.isEmpty() && !m_saving && !m_labelling; }
bool PhotoMarkupController::canRedo() const { return !m_redoStrokes.isEmpty() && !m_saving && !m_labelling; }
bool PhotoMarkupController::canClear() const { return canUndo(); }
// Strokes are not required: an unmarked photo can be saved.
bool PhotoMarkupController::canSave() const { return m_bytes.has_value() && !m_saving && !m_labelling; }

QString PhotoMarkupController::saveLabel() const {
    if (m_saving) {
        return QStringLiteral("Saving...");
    }
    if (m_labelling) {
        return QStringLiteral("Adding...");
    }
    return QStringLiteral("Save mark-up");
}

void PhotoMarkupController::setColour(const QColor& colour) {
    m_colour = colour;
    emit stateChanged();
}

void PhotoMarkupController::setStrokeWidth(double width) {
    if (m_saving) {
        return;
    }
    m_strokeWidth = width;
    emit stateChanged();
}

void PhotoMarkupController::setMode(PhotoMarkupMode mode) {
    m_mode = mode;
    emit stateChanged();
}

void PhotoMarkupController::toggleGrid() {
    if (m_saving) {
        return;
    }
    m_showGrid = !m_showGrid;
    emit stateChanged();
}

// The first pointer down owns the drawing until its up or cancel; a second finger meanwhile is
// ignored.
void PhotoMarkupController::pointerDown(int pointer, const QPointF& position) {
    if (m_activePointer || m_saving || m_labelling || !m_bytes) {
        return;
    }
    m_activePointer = pointer;
    startStroke(position);
}

void PhotoMarkupController::pointerMove(int pointer, const QPointF& position) {
    if (m_activePointer != pointer) {
        return;
    }
    extendStroke(position);
}

void PhotoMarkupController::pointerUp(int pointer) {
    if (m_activePointer != pointer) {
        return;
    }
    // Released before finishing, because finishStroke may stay suspended on the label prompt long
    // after the finger has lifted.
    m_activePointer.reset();
    fireAndForget(finishStroke());
}

void PhotoMarkupController::pointerCancel(int pointer) {
    if (m_activePointer != pointer) {
        return;
    }
    m_activePointer.reset();
    m_activeStroke.reset();
    refreshCanvas();
}

void PhotoMarkupController::startStroke(const QPointF& position) {
    if (m_saving || m_labelling) {
        return;
    }
    PhotoMarkupStroke stroke;
    stroke.points = {position};
    stroke.colour = m_colour;
    // At the default width of 5 a highlighter stroke is 20 wide.
    stroke.width = m_mode == PhotoMarkupMode::Highlighter ? 4 * m_strokeWidth : m_strokeWidth;
    stroke.mode = m_mode;
    m_activeStroke = stroke;
    refreshCanvas();
}

void PhotoMarkupController::extendStroke(const QPointF& position) {
    if (!m_activeStroke) {
        return;
    }
    QList<QPointF>& points = m_activeStroke->points;
    if (keepsPointsApart(m_activeStroke->mode)) {
        const QPointF step = position - points.last();
        // Distance is measured from the last point kept, not the last event, so slow movement
        // still adds a point once it adds up to the minimum step.
        if (std::hypot(step.x(), step.y()) < kPhotoMarkupMinimumStep) {
            return;
        }
        points << position;
    } else if (points.size() < 2) {
        points << position;
    } else {
        // Dragging replaces the end point, so these shapes never hold more than two points.
        points[1] = position;
    }
    refreshCanvas();
}

QCoro::Task<void> PhotoMarkupController::finishStroke() {
    if (m_labelling || !m_activeStroke) {
        co_return;
    }
    // A tap without movement leaves one point and is discarded, with no label prompt.
    if (m_activeStroke->points.size() < 2) {
        m_activeStroke.reset();
        refreshCanvas();
        co_return;
    }
    QPointer<PhotoMarkupController> self(this);
    // Set before the first wait, so no other stroke, finish or save can start while the prompt is
    // open.
    m_labelling = true;
    m_pendingStroke = m_activeStroke;
    m_activeStroke.reset();
    refreshCanvas();
    emit stateChanged();

    PhotoMarkupStroke stroke = *m_pendingStroke;
    bool keep = true;
    if (stroke.mode == PhotoMarkupMode::Dimension) {
        std::optional<QString> answer;
        if (m_labelPrompt) {
            // The copy lives in this coroutine's frame, so the callable outlasts its own task even
            // if the controller is destroyed or given another prompt meanwhile.
            LabelPrompt prompt = m_labelPrompt;
            answer = co_await prompt();
        }
        if (!self || self->m_closed) {
            co_return;
        }
        // Cancelling, an empty answer and one of only spaces all end as an empty label, which
        // drops the stroke.
        const QString label = answer.value_or(QString()).trimmed();
        keep = !label.isEmpty();
        if (keep) {
            stroke.label = label;
        }
    }
    m_pendingStroke.reset();
    if (keep) {
        m_strokes << stroke;
        // A new stroke starts a new branch of history, so undone strokes can no longer be redone.
        m_redoStrokes.clear();
    }
    m_labelling = false;
    refreshCanvas();
    emit stateChanged();
    if (m_frameWait) {
        FrameWait wait = m_frameWait;
        co_await wait();
    }
}

void PhotoMarkupController::dropActive() {
    m_activeStroke.reset();
    m_activePointer.reset();
}

void PhotoMarkupController::undoStroke() {
    if (m_strokes.isEmpty()) {
        return;
    }
    dropActive();
    // Both lists work as stacks. With A, B, C drawn, two undos leave A and a redo list of C, B;
    // the next redo brings back B.
    m_redoStrokes << m_strokes.takeLast();
    refreshCanvas();
    emit stateChanged();
}

void PhotoMarkupController::redoStroke() {
    if (m_redoStrokes.isEmpty()) {
        return;
    }
    dropActive();
    m_strokes << m_redoStrokes.takeLast();
    refreshCanvas();
    emit stateChanged();
}

// Empties the redo list too, so clearing cannot be undone.
void PhotoMarkupController::clearStrokes() {
    dropActive();
    m_strokes.clear();
    m_redoStrokes.clear();
    refreshCanvas();
    emit stateChanged();
}

QCoro::Task<void> PhotoMarkupController::saveMarkup() {
    if (m_labelling || m_saving || !m_bytes) {
        co_return;
    }
    QPointer<PhotoMarkupController> self(this);
    if (m_activeStroke) {
        // For a dimension stroke this waits for the user's label before the save goes on.
        co_await finishStroke();
        if (!self || self->m_closed) {
            co_return;
        }
    }
    // Lets the canvas draw the finished strokes before it is rendered; skipped when no frame wait
    // is set.
    for (int frame = 0; frame < 2 && m_frameWait; ++frame) {
        FrameWait wait = m_frameWait;
        co_await wait();
        if (!self || self->m_closed) {
            co_return;
        }
    }
    // Labelling is checked again because saving is not yet flagged during the waits above, so
    // another stroke may have been finished in them.
    if (!m_render || m_labelling) {
        co_return;
    }
    m_saving = true;
    emit stateChanged();
    std::optional<QByteArray> png;
    try {
        RenderStep render = m_render;
        png = co_await render();
    } catch (const std::exception&) {
        // A throw is treated like an empty result, so both reach saveFailed below with the strokes
        // intact for another try.
        png.reset();
    }
    if (!self || self->m_closed) {
        co_return;
    }
    // Cleared before the result is signalled, so a listener finds the controller idle again.
    m_saving = false;
    emit stateChanged();
    if (!png || png->isEmpty()) {
        emit saveFailed(kPhotoMarkupSaveFailedMessage);
        co_return;
    }
    emit saved(mobilePhotoDataUrl(*png));
}

// Cancels nothing itself; suspended coroutines see the flag when they resume and return. It is
// never reset.
void PhotoMarkupController::close() { m_closed = true; }

void PhotoMarkupController::refreshCanvas() {
    ++m_repaintTick;
    emit canvasChanged();
}

} // namespace corvane::mobile
