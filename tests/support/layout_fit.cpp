#include "support/layout_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace corvane::testing {

namespace {

QString describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        text += QLatin1Char('#') + widget->objectName();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    }
    return text;
}

// The right edge, in `root`'s coordinates, that `widget` is drawn up to: the nearest scroll
// area's viewport around it (once scrolled to its end, when it shows a sideways bar), else
// `root` itself.
int visibleRightEdge(const QWidget* widget, QWidget* root) {
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            const QWidget* viewport = area->viewport();
            const QScrollBar* bar = area->horizontalScrollBar();
            const int sideways = bar->isVisible() ? bar->maximum() - bar->value() : 0;
            return viewport->mapTo(root, QPoint(viewport->width(), 0)).x() + sideways;
        }
    }
    return root->width();
}

// The lowest line, in `root`'s coordinates, the user can bring into view for `widget`: the bottom of
// the nearest scroll area's viewport once scrolled to its end, else the bottom of `root`.
int reachableBottomEdge(const QWidget* widget, QWidget* root) {
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            const QWidget* viewport = area->viewport();
            const QScrollBar* bar = area->verticalScrollBar();
            return viewport->mapTo(root, QPoint(0, viewport->height())).y() + (bar->maximum() - bar->value());
        }
    }
    return root->height();
}

// The parent `widget` is drawn only within, where it shows whole in its window: not a scroll area's
// viewport, whose content reaches past it to be scrolled to, nor a parent folded to no height.
const QWidget* clippingParent(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent || parent->height() == 0) {
        return nullptr;
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()); area && area->viewport() == parent) {
        return nullptr;
    }
    return parent;
}

// The widgets `layout` places, through its nested layouts.
void collectLaidOut(const QLayout* layout, QList<QWidget*>& widgets) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            widgets << widget;
        } else if (QLayout* inner = item->layout()) {
            collectLaidOut(inner, widgets);
        }
    }
}

// A scroll area's own bars and their containers are its frame, not its content.
bool isFrameOfScrollArea(const QWidget* widget) {
    return qobject_cast<const QScrollBar*>(widget) || widget->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

// Buttons sized to their text by a layout; a line edit's action buttons take the size the field
// gives its icons.
bool isLaidOutButton(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QLineEdit*>(widget->parentWidget());
}

} // namespace

QStringList clippedOnTheRight(QWidget* root) {
    QStringList clipped;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != root->window() || isFrameOfScrollArea(widget)) {
            continue;
        }
        const int right = widget->mapTo(root, QPoint(widget->width(), 0)).x();
        const int edge = visibleRightEdge(widget, root);
        if (right > edge) {
            clipped << describe(widget) + QStringLiteral(" past the edge by %1 px").arg(right - edge);
        }
        if (isLaidOutButton(widget) && widget->width() < widget->sizeHint().width()) {
            clipped << describe(widget) + QStringLiteral(" short of its text by %1 px").arg(widget->sizeHint().width() - widget->width());
        }
    }
    return clipped;
}

QStringList squashedOrCutOffBelow(QWidget* root) {
    QStringList cut;
    QList<QWidget*> parents{root};
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != root->window() || isFrameOfScrollArea(widget)) {
            continue;
        }
        parents << widget;
        const int bottom = widget->mapTo(root, QPoint(0, widget->height())).y();
        const int edge = reachableBottomEdge(widget, root);
        if (bottom > edge) {
            cut << describe(widget) + QStringLiteral(" below the reachable bottom by %1 px").arg(bottom - edge);
        } else if (const QWidget* parent = clippingParent(widget); parent && widget->geometry().bottom() >= parent->height()) {
            cut << describe(widget) + QStringLiteral(" cut off by its parent ") + describe(parent) +
                       QStringLiteral(" by %1 px").arg(widget->geometry().bottom() + 1 - parent->height());
        }
        // A button holding wrapped lines needs the height of its lines at its width, not of its hint.
        const int needed = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : widget->sizeHint().height();
        if (isLaidOutButton(widget) && widget->height() < needed) {
            cut << describe(widget) + QStringLiteral(" lower than its text by %1 px").arg(needed - widget->height());
        }
    }
    // A layout never overlaps what it places unless it has less room than they need.
    for (const QWidget* parent : std::as_const(parents)) {
        if (!parent->layout()) {
            continue;
        }
        QList<QWidget*> placed;
        collectLaidOut(parent->layout(), placed);
        placed.removeIf([](const QWidget* widget) { return !widget->isVisible() || widget->size().isEmpty(); });
        for (qsizetype i = 0; i < placed.size(); ++i) {
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                const QRect overlap = placed[i]->geometry().intersected(placed[j]->geometry());
                if (!overlap.isEmpty()) {
                    cut << describe(placed[i]) + QStringLiteral(" overlaps ") + describe(placed[j]) +
                               QStringLiteral(" by %1 x %2 px").arg(overlap.width()).arg(overlap.height());
                }
            }
        }
    }
    return cut;
}

QStringList cutOrElidedText(QWidget* root) {
    QStringList cut;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->window() != root->window() || label->text().isEmpty()) {
            continue;
        }
        const QString text = label->text().left(40);
        const QString name = QString::fromLatin1(label->metaObject()->className()) +
                             (label->objectName().isEmpty() ? QString() : QLatin1Char('#') + label->objectName()) +
                             QStringLiteral(" \"") + text + QLatin1Char('"');
        // A line cut with an ellipsis reads whole only from its tooltip.
        const bool tipHoldsAll = !label->toolTip().isEmpty() && !label->toolTip().contains(QChar(0x2026));
        if ((label->text().contains(QChar(0x2026)) || label->text().endsWith(QLatin1String("..."))) && !tipHoldsAll) {
            cut << name + QStringLiteral(" cut with an ellipsis");
            continue;
        }
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            continue;
        }
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height()) {
                cut << name + QStringLiteral(" lower than its lines by %1 px").arg(needed - label->height());
            }
            continue;
        }
        // One line (or its own lines): as wide as the widest, inside the frame and padding.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        }
        if (widest > room.width() + 1) {
            cut << name + QStringLiteral(" narrower than its text by %1 px").arg(widest - room.width());
        }
        const int high = int(lines.size()) * label->fontMetrics().height();
        if (high > room.height() + 1) {
            cut << name + QStringLiteral(" lower than its text by %1 px").arg(high - room.height());
        }
    }
    return cut;
}

QStringList fieldsCuttingTheirText(QWidget* root) {
    QStringList cut;
    const auto report = [&cut](const QWidget* field, const QString& text, int missing) {
        if (missing > 0) {
            cut << QStringLiteral("%1 \"%2\" cut by %3 px").arg(describe(field), text).arg(missing);
        }
    };
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || field->text().isEmpty() || field->echoMode() != QLineEdit::Normal ||
            qobject_cast<QComboBox*>(field->parentWidget())) {
            continue;
        }
        // The room QLineEdit paints its text in: its contents less the text margins and the
        // two pixels it keeps on either side, with one for the cursor.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field)
                                   .marginsRemoved(field->textMargins());
        const int room = contents.width() - 2 * 2;
        report(field, field->text(), field->fontMetrics().horizontalAdvance(field->text()) + 1 - room);
    }
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisible() || box->isEditable() || box->currentText().isEmpty()) {
            continue;
        }
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.currentText = box->currentText();
        const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        report(box, box->currentText(), box->fontMetrics().horizontalAdvance(box->currentText()) - text.width());
    }
    return cut;
}

QStringList hintsCutInTheirFields(QWidget* root) {
    QStringList cut;
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || !field->text().isEmpty() || field->placeholderText().isEmpty()) {
            continue;
        }
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field)
                                   .marginsRemoved(field->textMargins());
        const QString hint = field->placeholderText();
        const int wide = field->fontMetrics().horizontalAdvance(hint) + 1 - (contents.width() - 2 * 2);
        if (wide > 0) {
            cut << QStringLiteral("%1 hint \"%2\" cut by %3 px").arg(describe(field), hint).arg(wide);
        }
        const int high = field->fontMetrics().height() - contents.height();
        if (high > 0) {
            cut << QStringLiteral("%1 \"%2\" lower than its line by %3 px").arg(describe(field), hint).arg(high);
        }
    }
    return cut;
}

QStringList layoutFaults(QWidget* root, const QString& name) {
    QStringList faults = clippedOnTheRight(root);
    faults << squashedOrCutOffBelow(root) << cutOrElidedText(root);
    for (QString& fault : faults) {
        fault.prepend(name + QStringLiteral(": "));
    }
    return faults;
}

} // namespace corvane::testing
