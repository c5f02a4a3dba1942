#pragma once

#include "features/mobile/domain/photo_markup_geometry.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::mobile {

// The state and rules of the photo mark-up sheet, driven by the sheet's widgets or by a test
// without a window. One pointer draws at a time; colour, weight and tool are fixed when a stroke
// starts. Every wait (the label prompt, frames, the render) is followed by a check that the
// controller still lives and the sheet is still open.
class PhotoMarkupController : public QObject {
    Q_OBJECT

public:
    // The dimension label asked of the user; none when cancelled or dismissed.
    using LabelPrompt = std::function<QCoro::Task<std::optional<QString>>()>;
    // Resolves once a frame has been drawn.
    using FrameWait = std::function<QCoro::Task<void>()>;
    // The canvas area (ground, image, strokes) rendered to PNG; none (or a throw) when it fails.
    using RenderStep = std::function<QCoro::Task<std::optional<QByteArray>>()>;

    explicit PhotoMarkupController(QString source, QObject* parent = nullptr);

    void setLabelPrompt(LabelPrompt prompt) { m_labelPrompt = std::move(prompt); }
    void setFrameWait(FrameWait wait) { m_frameWait = std::move(wait); }
    void setRenderStep(RenderStep render) { m_render = std::move(render); }

    // Red, amber, green, blue, white, black.
    static const QList<QColor>& palette();
    // Width over height as stored (no orientation applied); 1.6 when it gives no picture.
    static double imageAspectRatio(const QString& source);

    const QString& source() const { return m_source; }
    // The source's bytes; none when it does not decode to a picture.
    const std::optional<QByteArray>& bytes() const { return m_bytes; }
    double aspectRatio() const { return m_aspectRatio; }
    double phoneCanvasHeight(double screenHeight) const;

    const QList<PhotoMarkupStroke>& strokes() const { return m_strokes; }
    const QList<PhotoMarkupStroke>& redoStrokes() const { return m_redoStrokes; }
    const std::optional<PhotoMarkupStroke>& activeStroke() const { return m_activeStroke; }
    const std::optional<PhotoMarkupStroke>& pendingStroke() const { return m_pendingStroke; }
    std::optional<int> activePointer() const { return m_activePointer; }
    int repaintTick() const { return m_repaintTick; }
    QColor colour() const { return m_colour; }
    double strokeWidth() const { return m_strokeWidth; }
    PhotoMarkupMode mode() const { return m_mode; }
    bool isSaving() const { return m_saving; }
    bool showsGrid() const { return m_showGrid; }
    bool isLabelling() const { return m_labelling; }
    bool isClosed() const { return m_closed; }

    bool canUndo() const;
    bool canRedo() const;
    bool canClear() const;
    bool canSave() const;
    // "Saving...", "Adding..." or "Save mark-up".
    QString saveLabel() const;

    void setColour(const QColor& colour);
    void setStrokeWidth(double width);
    void setMode(PhotoMarkupMode mode);
    void toggleGrid();

    // Pointer input in the canvas's logical pixels.
    void pointerDown(int pointer, const QPointF& position);
    void pointerMove(int pointer, const QPointF& position);
    void pointerUp(int pointer);
    void pointerCancel(int pointer);

    void startStroke(const QPointF& position);
    void extendStroke(const QPointF& position);
    QCoro::Task<void> finishStroke();
    void undoStroke();
    void redoStroke();
    void clearStrokes();
    // Finishes an active stroke, waits two frames, renders and emits saved(); a failed render
    // leaves the strokes and emits saveFailed().
    QCoro::Task<void> saveMarkup();
    // The sheet closed: every wait in progress ends without touching anything.
    void close();

signals:
    // Only the canvas redraws.
    void canvasChanged();
    // Buttons' enabled states and labels.
    void stateChanged();
    void saved(QString reference);
    void saveFailed(QString message);

private:
    void refreshCanvas();
    void dropActive();

    QString m_source;
    std::optional<QByteArray> m_bytes;
    double m_aspectRatio = 1.6;
    QList<PhotoMarkupStroke> m_strokes;
    QList<PhotoMarkupStroke> m_redoStrokes;
    std::optional<int> m_activePointer;
    int m_repaintTick = 0;
    std::optional<PhotoMarkupStroke> m_activeStroke;
    std::optional<PhotoMarkupStroke> m_pendingStroke;
    QColor m_colour = QColor::fromRgba(0xFFE11D48);
    double m_strokeWidth = 5.0;
    PhotoMarkupMode m_mode = PhotoMarkupMode::Freehand;
    bool m_saving = false;
    bool m_showGrid = true;
    bool m_labelling = false;
    bool m_closed = false;
    LabelPrompt m_labelPrompt;
    FrameWait m_frameWait;
    RenderStep m_render;
};

inline const QString kPhotoMarkupSaveFailedMessage = QStringLiteral("The mark-up could not be saved. Please try again.");

} // namespace corvane::mobile
