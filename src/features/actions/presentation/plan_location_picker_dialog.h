#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointF>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace corvane::actions {

// The drawing picture at its shown size: a press places the point (fractions of the picture,
// clamped to 0..1) and the numbered marker is drawn over it. Named "planLocationPicture".
class PlanLocationPicture : public QWidget {
    Q_OBJECT

public:
    PlanLocationPicture(QPixmap picture, QColor markerColour, QWidget* parent = nullptr);

    void setLocation(const std::optional<QPointF>& location);
    const std::optional<QPointF>& location() const { return m_location; }

signals:
    void located(QPointF location);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    QColor m_markerColour;
    std::optional<QPointF> m_location;
};

// "Mark survey location": the user presses the surveyed point on the drawing. Closes with the
// point through "Use location", with nothing through "Cancel", the close button or Escape.
// Named "planLocationPickerDialog".
class PlanLocationPickerDialog : public QDialog {
    Q_OBJECT

public:
    PlanLocationPickerDialog(const ProjectActionItem& drawing, std::optional<QPointF> initialLocation, QColor markerColour,
                             QWidget* parent = nullptr);

    const std::optional<QPointF>& location() const { return m_location; }
    // Set when the dialog closed with "Use location".
    const std::optional<QPointF>& result() const { return m_result; }
    // Width over height of the picture; 1.45 without one.
    double aspectRatio() const { return m_aspect; }
    // None when the drawing has no picture that decodes.
    PlanLocationPicture* picture() const { return m_picture; }

private:
    std::optional<QPointF> m_location;
    std::optional<QPointF> m_result;
    double m_aspect = 1.45;
    QWidget* m_pictureBox = nullptr;
    PlanLocationPicture* m_picture = nullptr;
    QPushButton* m_use = nullptr;
};

// The editor's marker colour for survey locations.
inline const QColor kSurveyMarkerColour{0x14, 0xB8, 0xA6};

// Opens the picker over `context`'s window and waits: the chosen point, or none.
QCoro::Task<std::optional<QPointF>> pickPlanLocation(QWidget* context, ProjectActionItem drawing,
                                                     std::optional<QPointF> initialLocation, QColor markerColour);

} // namespace corvane::actions
