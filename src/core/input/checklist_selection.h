#pragma once

#include <QList>

namespace corvane {

// The items ticked in a checklist picker, in the order they were ticked: all of them in list
// order at the start; "select all" adds the unticked ones in list order; an item ticked again
// later joins the end.
class ChecklistSelection {
public:
    explicit ChecklistSelection(int count) : m_count(count) { selectAll(); }

    bool isSelected(int index) const { return m_order.contains(index); }
    void setSelected(int index, bool selected) {
        if (index < 0 || index >= m_count) {
            return;
        }
        if (!selected) {
            m_order.removeAll(index);
        } else if (!m_order.contains(index)) {
            m_order.append(index);
        }
    }
    void selectAll() {
        for (int index = 0; index < m_count; ++index) {
            setSelected(index, true);
        }
    }
    void clear() { m_order.clear(); }
    int count() const { return int(m_order.size()); }
    const QList<int>& order() const { return m_order; }

private:
    int m_count;
    QList<int> m_order;
};

} // namespace corvane
