#pragma once

#include "features/actions/presentation/desktop_markup_painter.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;

namespace corvane::actions {

class DesktopMarkupCanvas;

// Drawing over a picture: pen, highlighter, straight lines and labelled dimension lines, with
// undo, redo and clear. Answers the marked-up canvas (white ground, picture, strokes; never the
// guide grid) as "data:image/png;base64,..." at 2.5 pixels per logical pixel, or nothing.
class DesktopPhotoMarkupDialog : public QDialog {
    Q_OBJECT

public:
    // Renders the canvas to PNG bytes; none when rendering fails (the dialog then stays open).
    using Renderer = std::function<std::optional<QByteArray>(QWidget* canvas)>;

    DesktopPhotoMarkupDialog(const QString& imageDataUrl, const QString& title, QWidget* parent = nullptr,
                             Renderer renderer = {});
    ~DesktopPhotoMarkupDialog() override;

    // Set once a save succeeded.
    const std::optional<QString>& result() const { return m_result; }
    const QList<DesktopMarkupStroke>& strokes() const { return m_strokes; }
    const QList<DesktopMarkupStroke>& redoStrokes() const { return m_redoStrokes; }
    bool isSaving() const { return m_saving; }

    // The canvas's height for a picture of this width / height: 560 portrait, 500 squarish, 430
    // wide.
    static int canvasHeightFor(double aspectRatio);
    // Width / height of the data URL's picture; 1.4 when it does not decode.
    static double imageAspectRatio(const QString& imageDataUrl);
    // The default renderer: the canvas alone at 2.5 device pixels per logical pixel, as PNG.
    static std::optional<QByteArray> renderCanvasPng(QWidget* canvas);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DesktopMarkupCanvas;

    void startStroke(const QPointF& position);
    void extendStroke(const QPointF& position);
    void finishStroke();
    void cancelStroke();
    void askDimensionLabel(DesktopMarkupStroke stroke);
    void addStroke(const DesktopMarkupStroke& stroke);
    void undo();
    void redo();
    void clear();
    void save();
    void refresh();
    QList<DesktopMarkupStroke> paintedStrokes() const;
    QWidget* buildToolbar();

    std::optional<QByteArray> m_bytes;
    QImage m_picture;
    Renderer m_renderer;
    QList<DesktopMarkupStroke> m_strokes;
    QList<DesktopMarkupStroke> m_redoStrokes;
    std::optional<DesktopMarkupStroke> m_activeStroke;
    QColor m_colour = QColor::fromRgba(0xFFE11D48);
    double m_strokeWidth = 5;
    DesktopMarkupMode m_mode = DesktopMarkupMode::Freehand;
    bool m_saving = false;
    bool m_showGrid = true;
    std::optional<QString> m_result;

    DesktopMarkupCanvas* m_canvas = nullptr;
    QWidget* m_grid = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_gridButton = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    QPushButton* m_clear = nullptr;
    QSlider* m_width = nullptr;
    QList<QPushButton*> m_colourButtons;
    QList<QPushButton*> m_modeButtons;
};

// Opens the dialog over `context`'s window and waits: the PNG data URL, or none when cancelled.
QCoro::Task<std::optional<QString>> showDesktopPhotoMarkup(QWidget* context, QString imageDataUrl, QString title);

} // namespace corvane::actions
