#pragma once

#include "features/mobile/presentation/markup/photo_markup_controller.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QSlider;
class QToolButton;

namespace corvane {
class SketchGridGuideOverlay;
}

namespace corvane::mobile {

class MobilePrimaryButton;
class PhotoMarkupCanvasArea;

// The mark-up editor: canvas, tool bar and save actions, in the phone layout (inside the site
// app's sheet frame) or the tablet layout (its own dark panel with a header and close button).
// A save closes the enclosing sheet with the new photo reference; Cancel or Close with nothing.
class MobilePhotoMarkupSheet : public QWidget {
    Q_OBJECT

public:
    MobilePhotoMarkupSheet(QString source, QString title, bool tablet, QWidget* parent = nullptr);
    ~MobilePhotoMarkupSheet() override;

    PhotoMarkupController* controller() const { return m_controller; }
    // The area rendered on save: ground, image and strokes, never the grid.
    QWidget* canvasArea() const;
    QWidget* canvasFrame() const { return m_canvasFrame; }
    bool isTablet() const { return m_tablet; }
    // The tool bar stands beside the canvas (wide landscape tablet) rather than below it.
    bool hasSideToolBar() const { return m_sideToolBar; }

    // The phone canvas height for a screen of this height.
    void setScreenHeight(double height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildSaveActions();
    void arrangeTabletEditor();
    void syncState();
    void closeWithNothing();
    void showSaveMessage(const QString& message);

    QString m_title;
    bool m_tablet;
    bool m_sideToolBar = false;
    double m_screenHeight = 844;
    PhotoMarkupController* m_controller;
    QWidget* m_canvasFrame = nullptr;
    PhotoMarkupCanvasArea* m_area = nullptr;
    SketchGridGuideOverlay* m_grid = nullptr;
    QWidget* m_toolBar = nullptr;
    QWidget* m_editor = nullptr;
    QScrollArea* m_toolColumn = nullptr;
    QToolButton* m_gridToggle = nullptr;
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_close = nullptr;
    QList<QAbstractButton*> m_swatches;
    QList<QAbstractButton*> m_modeButtons;
    QSlider* m_weight = nullptr;
    QAbstractButton* m_cancel = nullptr;
    MobilePrimaryButton* m_save = nullptr;
    QLabel* m_message = nullptr;
};

// Asks for a dimension label: "Dimension label" with the field "Dimension / quantity"; the
// trimmed text on "Add", none on "Cancel" or a close.
QCoro::Task<std::optional<QString>> askPhotoMarkupDimensionLabel(QWidget* context);

// Opens the mark-up over `context`'s window: a dialog 12 px inside the window in the wide layout,
// else a full-height sheet. The new photo reference, or none when closed without saving.
QCoro::Task<std::optional<QString>> showMobilePhotoMarkupSheet(QWidget* context, QString source,
                                                              QString title = QStringLiteral("Mark up photo"));

} // namespace corvane::mobile
