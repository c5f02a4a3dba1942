#pragma once

#include <QList>
#include <QSet>

namespace corvane::programme {

// A set that remembers the order its members were added in, so a document written from it lists
// them in that order every time. Lookups are hash lookups.
template <typename T> class InsertionOrderedSet {
public:
    InsertionOrderedSet() = default;
    InsertionOrderedSet(std::initializer_list<T> values) {
        for (const T& value : values) {
            insert(value);
        }
    }

    // False when the value was already a member (its place is kept).
    bool insert(const T& value) {
        if (m_lookup.contains(value)) {
            return false;
        }
        m_lookup.insert(value);
        m_order.append(value);
        return true;
    }
    bool remove(const T& value) {
        if (!m_lookup.remove(value)) {
            return false;
        }
        m_order.removeOne(value);
        return true;
    }
    bool contains(const T& value) const { return m_lookup.contains(value); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }

    const QList<T>& values() const { return m_order; }
    const QSet<T>& asSet() const { return m_lookup; }
    auto begin() const { return m_order.cbegin(); }
    auto end() const { return m_order.cend(); }

    // Same members in the same order.
    friend bool operator==(const InsertionOrderedSet& a, const InsertionOrderedSet& b) {
        return a.m_order == b.m_order;
    }

private:
    QList<T> m_order;
    QSet<T> m_lookup;
};

} // namespace corvane::programme
