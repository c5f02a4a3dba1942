#pragma once

#include <QDialog>
#include <QPixmap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace corvane {

// How far a sheet's panel may be dragged, as shares of the window's height.
struct CorvaneSheetDragRange {
    double minimumShare = 0.5;
    double maximumShare = 1.0;
};

struct CorvaneModalSheetOptions {
    // The panel's height at opening, as a share of the window's height.
    double heightShare = 0.9;
    // None: the panel keeps its height. Released below the minimum, the sheet closes.
    std::optional<CorvaneSheetDragRange> dragRange;
    // No dimmed barrier is drawn (a press on it still closes the sheet).
    bool transparentBarrier = false;
    // Set: the panel is placed where this answers for the sheet's size, instead of by its height
    // share, and draws no background or top space of its own (its content draws its frame).
    std::function<QRect(QSize)> placement;
};

// A modal sheet over the lower part of a window: a dimmed barrier over the page and a panel on
// the window's foot with 28 px top corners, holding a fixed header, scrolling content and a fixed
// footer. Escape or a press on the barrier closes it without an answer (rejected). The panel is
// "corvaneModalSheetPanel", its scroll area "corvaneModalSheetScroll" and, with a drag range, its
// handle "corvaneModalSheetHandle".
class CorvaneModalSheet : public QDialog {
    Q_OBJECT

public:
    CorvaneModalSheet(QWidget* context, CorvaneModalSheetOptions options);

    // Each replaces what was set before; the sheet takes ownership.
    void setHeader(QWidget* header);
    void setContent(QWidget* content);
    void setFooter(QWidget* footer);

    QFrame* panel() const { return m_panel; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The panel's current height as a share of the window's height.
    double heightShare() const { return m_share; }
    // False from the moment the sheet closes (accepted or rejected).
    bool isOpen() const { return m_open; }

    void done(int result) override;
    // Places the panel again (after its content changed size, with a placement).
    void updatePlacement() { placePanel(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class DragHandle;
    void placeOverWindow();
    void placePanel();
    void dragBy(int pixels);
    void endDrag();
    void replaceIn(QVBoxLayout* slotLayout, QWidget*& slot, QWidget* widget);

    CorvaneModalSheetOptions m_options;
    double m_share;
    bool m_open = true;
    QFrame* m_panel = nullptr;
    QVBoxLayout* m_headerSlot = nullptr;
    QVBoxLayout* m_footerSlot = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_footer = nullptr;
    QScrollArea* m_scroll = nullptr;
    // The window under the sheet when it was placed, drawn under the shade.
    QPixmap m_behind;
};

// Opens `sheet` and resolves once it closes: true when it was accepted. The sheet is deleted
// afterwards, from the event loop.
QCoro::Task<bool> openCorvaneModalSheet(CorvaneModalSheet* sheet);

} // namespace corvane
