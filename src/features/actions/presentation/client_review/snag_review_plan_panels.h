#pragma once

#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/media/snag_plan_inset.h"

#include <QByteArray>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPointer>

#include <optional>

class QBoxLayout;
class QLabel;

// The plans of a snag review: the zoomed location on a snag card and the full drawing that opens
// each drawing group with its numbered markers and key. They draw what they are given and hold
// no review state.
namespace corvane::actions {

// A numbered circle in the snag's colour with a white ring. Named "clientSnagPlanMarker-<n>".
class ClientSnagPlanMarker : public QWidget {
    Q_OBJECT

public:
    ClientSnagPlanMarker(int number, QColor colour, int diameter, QWidget* parent = nullptr);
    int number() const { return m_number; }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number;
    QColor m_colour;
};

// The plan around one snag: a heading row, then the picture covering an area as wide as the panel
// and clamp(0.34 × W, 190, 330) high, with the snag's 30 px marker.
class ClientSnagPlanInset : public QFrame {
    Q_OBJECT

public:
    ClientSnagPlanInset(const SnagPlanInset& inset, QColor colour, QWidget* parent = nullptr);
};

// One drawing with the markers of its placed snags, the picture fitted inside the area with its
// aspect kept and centred. Named "clientSnagFullPlanCanvas".
class ClientSnagFullPlanCanvas : public QFrame {
    Q_OBJECT

public:
    ClientSnagFullPlanCanvas(const QByteArray& picture, const QList<ProjectActionItem>& sortedSnags,
                             const ActionPdfReportNumberMap& numbers, const QString& title, int height, QWidget* parent = nullptr);
    void setDrawingHeight(int height);
    // The drawing area (markers are its children).
    QWidget* drawingArea() const { return m_area; }

private:
    QWidget* m_area = nullptr;
};

// Every snag of the group in order: its marker, "Item n", the title (2 lines) and the owner.
class ClientSnagPlanKey : public QFrame {
    Q_OBJECT

public:
    ClientSnagPlanKey(const QList<ProjectActionItem>& sortedSnags, const ActionPdfReportNumberMap& numbers, QWidget* parent = nullptr);
};

// The drawing of a group: canvas (3, 340 high) and key (2) side by side from 900 px, else a
// 260 high canvas above the key. Empty, with no size, when the drawing has no decodable picture.
// Named "clientSnagFullPlan".
class ClientSnagFullPlan : public QWidget {
    Q_OBJECT

public:
    ClientSnagFullPlan(const ProjectActionItem& drawing, const QList<ProjectActionItem>& snags, const ActionPdfReportNumberMap& numbers,
                       QWidget* parent = nullptr);
    bool isRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QBoxLayout* m_layout = nullptr;
    ClientSnagFullPlanCanvas* m_canvas = nullptr;
    std::optional<bool> m_row;
};

// The first inline picture of the drawing that decodes; none otherwise.
std::optional<QByteArray> clientSnagDrawingPicture(const ProjectActionItem& drawing);

} // namespace corvane::actions
