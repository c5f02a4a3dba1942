#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QFrame>
#include <QImage>

#include <functional>
#include <optional>

namespace corvane::actions {

class DrawingTileButton;

// One drawing in a drawings dialog, the same for plan and survey drawings: a card 226 wide whose
// white preview (118 high) shows the first photo that decodes as a picture, cropped to fill, or a
// muted map icon without one. Over it "Enlarge drawing" (top left, only with a picture),
// "Rename drawing" and "Delete drawing" (top right); a press on the preview enlarges, only with a
// picture. Below: the title (bold, two lines at most) and the display reference.
// Named "drawingTile" (property "drawingId"); the preview is "drawingTilePreview", the buttons
// "enlargeDrawing", "renameDrawing" and "deleteDrawing".
class DrawingTile : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 226;
    static constexpr int kPreviewHeight = 118;

    DrawingTile(const ProjectActionItem& drawing, std::function<void()> onEnlarge, std::function<void()> onRename,
                std::function<void()> onDelete, QWidget* parent = nullptr);

    const ProjectActionItem& drawing() const { return m_drawing; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QWidget* preview() const { return m_preview; }
    // Null without a picture.
    DrawingTileButton* enlargeButton() const { return m_enlarge; }
    QString titleText() const;
    QString referenceText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectActionItem m_drawing;
    QImage m_picture;
    QWidget* m_preview = nullptr;
    DrawingTileButton* m_enlarge = nullptr;
    class CardText* m_title = nullptr;
    class CardText* m_reference = nullptr;
};

using SnagDrawingTile = DrawingTile;
using SurveyDrawingTile = DrawingTile;

// The bytes of the drawing's first photo that decodes as a picture; none without one.
std::optional<QByteArray> drawingPictureBytes(const ProjectActionItem& drawing);

} // namespace corvane::actions
