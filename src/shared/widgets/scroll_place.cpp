#include "shared/widgets/scroll_place.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>

namespace corvane {

namespace {

QString recordKeyOf(const QWidget* widget) { return widget->property(kRecordKeyProperty).toString(); }

// The row's top measured from the viewport's top, as the user sees it.
int shownTop(const QScrollArea* area, const QWidget* row) { return row->mapTo(area->viewport(), QPoint(0, 0)).y(); }

QList<QWidget*> keyedRows(const QScrollArea* area) {
    QList<QWidget*> rows;
    if (!area->widget()) {
        return rows;
    }
    for (QWidget* child : area->widget()->findChildren<QWidget*>()) {
        if (child->isVisibleTo(area->widget()) && !recordKeyOf(child).isEmpty()) {
            rows.append(child);
        }
    }
    return rows;
}

// Holds a place on its scroll area while the new body lays itself out: until the layout has been
// still for a few turns of the event loop once shown, or the user or the page moves the view.
class ScrollPlaceHolder : public QObject {
public:
    ScrollPlaceHolder(QScrollArea* area, ScrollPlace place) : QObject(area), m_area(area), m_place(std::move(place)) {
        setObjectName(QStringLiteral("scrollPlaceHolder"));
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { apply(); });
        connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { apply(); });
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { movedByOthers(); });
        area->viewport()->installEventFilter(this);
        area->verticalScrollBar()->installEventFilter(this);
        area->installEventFilter(this);
        m_settle.setInterval(0);
        connect(&m_settle, &QTimer::timeout, this, [this] { settleTurn(); });
        apply();
    }

    // The place still being put back; none once the holder let go.
    const ScrollPlace* pending() const { return m_done ? nullptr : &m_place; }

    void finish() {
        m_done = true;
        m_settle.stop();
        deleteLater();
    }

    void apply() {
        if (!m_area || !m_area->widget()) {
            return;
        }
        m_applying = true;
        m_area->horizontalScrollBar()->setValue(m_place.horizontal);
        QScrollBar* bar = m_area->verticalScrollBar();
        int wanted = m_place.vertical;
        if (!m_place.anchorKey.isEmpty()) {
            for (QWidget* row : keyedRows(m_area)) {
                if (recordKeyOf(row) == m_place.anchorKey) {
                    wanted = row->mapTo(m_area->widget(), QPoint(0, 0)).y() - m_place.anchorTop;
                    break;
                }
            }
        }
        bar->setValue(wanted);
        m_lastSet = bar->value();
        const bool reached = bar->value() == wanted;
        m_stableTurns = reached && wanted == m_lastWanted ? m_stableTurns : 0;
        m_reached = reached;
        m_lastWanted = wanted;
        m_applying = false;
        if (!m_settle.isActive()) {
            m_settle.start();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // The user moves on: the place is theirs again.
            finish();
            break;
        case QEvent::Show:
            if (watched == m_area) {
                m_settle.start();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Someone else scrolled (the user's scroll bar, the page showing a row): they win. A value
    // the bar clamped to its shrunken end is no one's choice and is put back.
    void movedByOthers() {
        if (m_applying || !m_area || !m_area->isVisible()) {
            return;
        }
        const QScrollBar* bar = m_area->verticalScrollBar();
        const bool clamped = bar->value() == bar->maximum() && bar->maximum() < m_lastSet;
        if (!clamped) {
            finish();
        }
    }
    void settleTurn() {
        if (!m_area || !m_area->isVisible()) {
            // Counted again once the area shows.
            m_settle.stop();
            return;
        }
        // The rows take their places over a few turns as the new body shows: the place is put back
        // each turn until it holds, and a body that stays too short for it is given up on.
        ++m_stillTurns;
        apply();
        if (m_reached) {
            ++m_stableTurns;
        }
        if (m_stableTurns >= 3 || m_stillTurns >= 200) {
            finish();
        }
    }

    QPointer<QScrollArea> m_area;
    ScrollPlace m_place;
    QTimer m_settle;
    int m_stillTurns = 0;
    bool m_applying = false;
    bool m_done = false;
    bool m_reached = false;
    int m_stableTurns = 0;
    int m_lastWanted = -1;
    int m_lastSet = 0;
};

ScrollPlaceHolder* holderOf(const QScrollArea* area) {
    return static_cast<ScrollPlaceHolder*>(area->findChild<QObject*>(QStringLiteral("scrollPlaceHolder"), Qt::FindDirectChildrenOnly));
}

} // namespace

ScrollPlace scrollPlaceOf(const QScrollArea* area) {
    ScrollPlace place;
    if (!area || !area->widget()) {
        return place;
    }
    // A body built again before the last rebuild has settled: the place that one is putting back.
    if (const ScrollPlaceHolder* holder = holderOf(area); holder && holder->pending()) {
        return *holder->pending();
    }
    place.horizontal = area->horizontalScrollBar()->value();
    place.vertical = area->verticalScrollBar()->value();
    const QList<QWidget*> rows = keyedRows(area);
    const QWidget* anchor = nullptr;
    // The innermost keyed row under the pointer; rows nest (a day holds its records).
    for (const QWidget* row : rows) {
        if (row->underMouse() && (!anchor || anchor->isAncestorOf(row))) {
            anchor = row;
        }
    }
    if (!anchor) {
        const int height = area->viewport()->height();
        for (const QWidget* row : rows) {
            const int top = shownTop(area, row);
            if (top >= 0 && top < height && (!anchor || top < shownTop(area, anchor))) {
                anchor = row;
            }
        }
    }
    if (anchor && (place.vertical > 0 || anchor->underMouse())) {
        place.anchorKey = recordKeyOf(anchor);
        place.anchorTop = shownTop(area, anchor);
    }
    return place;
}

void restoreScrollPlace(QScrollArea* area, const ScrollPlace& place) {
    if (!area) {
        return;
    }
    if (ScrollPlaceHolder* holder = holderOf(area)) {
        holder->setObjectName(QString());
        holder->finish();
    }
    if (place.isEmpty()) {
        return;
    }
    new ScrollPlaceHolder(area, place);
}

QScrollArea* enclosingScrollArea(QWidget* widget) {
    for (QWidget* at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) {
            return area;
        }
    }
    return nullptr;
}

bool deferWhilePopupOpen(QWidget* owner, std::function<void()> again) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!owner || !popup) {
        return false;
    }
    bool fromOwner = false;
    for (QWidget* at = popup; at; at = at->parentWidget()) {
        if (at == owner) {
            fromOwner = true;
            break;
        }
    }
    if (!fromOwner) {
        return false;
    }
    // One wait per popup: later rebuilds asked meanwhile are the same rebuild.
    const char* waitName = "rebuildAfterPopup";
    if (popup->findChild<QObject*>(QLatin1String(waitName), Qt::FindDirectChildrenOnly)) {
        return true;
    }
    auto* wait = new QObject(popup);
    wait->setObjectName(QLatin1String(waitName));
    struct HideWatch : QObject {
        QPointer<QWidget> owner;
        std::function<void()> again;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide) {
                watched->removeEventFilter(this);
                if (owner) {
                    QTimer::singleShot(0, owner.data(), again);
                }
                // The popup may open again (a drop-down list keeps its window): so may a new wait.
                parent()->deleteLater();
                parent()->setObjectName(QString());
            }
            return QObject::eventFilter(watched, event);
        }
    };
    auto* watch = new HideWatch;
    watch->setParent(wait);
    watch->owner = owner;
    watch->again = std::move(again);
    popup->installEventFilter(watch);
    return true;
}

} // namespace corvane
