#pragma once

#include <QLayout>
#include <QList>

namespace corvane::dashboard {

// The width a row's identity (name, job number, address, team) keeps beside its figures: enough
// for a name and an address of everyday length on one line each.
inline constexpr int kRowIdentityMinimumWidth = 280;

// Lays a dashboard row out: a leading badge, the identity taking the width left over, the head
// cells beside it (the status or stage), the figure cells at their own fixed widths, then the
// marks (a pill) and the trailing chevron at the right end, all on one line while the identity
// keeps at least its minimum width there. On a narrower row the figure cells move below the
// identity and wrap onto as many lines as they need, each keeping its width, so no text is
// squeezed; the marks stay on the identity's line.
class RowCellsLayout : public QLayout {
public:
    enum class Role { Leading, Identity, Head, Cell, Mark, Trailing };

    RowCellsLayout(QWidget* parent, int identityMinimumWidth);
    ~RowCellsLayout() override;

    void addPart(QWidget* widget, Role role);
    // Whether the figure cells sit below the identity at this width of the row.
    bool wrapsAt(int width) const;
    // The row's own size hint: the one-line width, and the height at the width last laid out at
    // (a widget's layout hint would give the one-line height, and a row that may not grow past
    // its hint would lose the lines its cells wrapped onto).
    QSize rowSizeHint() const;

    // Items added without a role are figure cells.
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Part {
        QLayoutItem* item;
        Role role;
    };

    // The widths the fixed parts of each role take, each with the spacing before or after it.
    struct Widths {
        int leading = 0;
        int head = 0;
        int cells = 0;
        int widestCell = 0;
        int marks = 0;
        int trailing = 0;
    };

    Widths widths() const;
    // Places the parts in `rect` when `apply`, and returns the height they take.
    int arrange(const QRect& rect, bool apply) const;
    QList<const Part*> shown(Role role) const;

    QList<Part> m_parts;
    int m_identityMinimumWidth;
    int m_laidOutWidth = -1;
};

} // namespace corvane::dashboard
