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

// Holds a place on its scroll area until the user takes over.
class ScrollPlaceHolder : public QObject {
public:
    ScrollPlaceHolder(QScrollArea* area, ScrollPlace place) : QObject(area), m_area(area), m_place(std::move(place)) {
        setObjectName(QStringLiteral("scrollPlaceHolder"));
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { apply(); });
        connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { apply(); });
        area->viewport()->installEventFilter(this);
        area->verticalScrollBar()->installEventFilter(this);
        area->installEventFilter(this);
        apply();
    }

    void apply() {
        if (!m_area || !m_area->widget()) {
            return;
        }
        m_area->horizontalScrollBar()->setValue(m_place.horizontal);
        if (!m_place.anchorKey.isEmpty()) {
            for (QWidget* row : keyedRows(m_area)) {
                if (recordKeyOf(row) == m_place.anchorKey) {
                    QScrollBar* bar = m_area->verticalScrollBar();
                    bar->setValue(bar->value() + shownTop(m_area, row) - m_place.anchorTop);
                    return;
                }
            }
        }
        m_area->verticalScrollBar()->setValue(m_place.vertical);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // The user moves on: the place is theirs again.
            deleteLater();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QScrollArea> m_area;
    ScrollPlace m_place;
};

} // namespace

ScrollPlace scrollPlaceOf(const QScrollArea* area) {
    ScrollPlace place;
    if (!area || !area->widget()) {
        return place;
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
    delete area->findChild<QObject*>(QStringLiteral("scrollPlaceHolder"), Qt::FindDirectChildrenOnly);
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
