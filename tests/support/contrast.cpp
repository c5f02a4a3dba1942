#include "support/contrast.h"

#include <algorithm>

#include "support/screenshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMetaObject>
#include <QListView>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>

#include <cmath>
#include <utility>

namespace corvane::testing {

namespace {

double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

struct ShownText {
    const QWidget* widget = nullptr;
    QString text;
    QRect area; // in the window's picture
    double needed = kBodyTextContrast;
    // The ink the text is drawn in, where its widget says it (a calendar's day); none: read from
    // the picture.
    QColor ink;
    // The ground under that ink, where its widget says it (a calendar's chosen day); none: read
    // from the picture.
    QColor ground;
};

QRect inWindow(const QWidget* widget, const QRect& rect) {
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

// A text our own widgets paint themselves (pills, badges) and offer as a "text" property: one
// declared by a class of ours that derives from a bare QWidget, not by a Qt control.
QString paintedText(const QWidget* widget) {
    const QMetaObject* meta = widget->metaObject();
    if (meta->indexOfProperty("text") < QWidget::staticMetaObject.propertyCount()) {
        return {};
    }
    for (; meta && meta != &QWidget::staticMetaObject; meta = meta->superClass()) {
        if (QLatin1String(meta->className()).startsWith(u'Q')) {
            return {};
        }
    }
    return widget->property("text").toString();
}

// A calendar draws the days of the months before and after the shown one faint, as Qt does:
// the first week's late days and the last weeks' early ones, not what the user reads.
bool isNeighbouringMonthsDay(const QAbstractItemView* view, int row, const QModelIndex& index) {
    if (!qobject_cast<const QCalendarWidget*>(view->parentWidget())) {
        return false;
    }
    bool number = false;
    const int day = index.data().toString().toInt(&number);
    return number && ((row <= 1 && day > 20) || (row >= 5 && day < 15));
}

// The ink a calendar's formats give a day (its weekday's, its date's), and for the chosen day the
// selection's ink and ground. A thin digit's edge pixels never reach that ink on the picture, and
// a mark drawn around a day (a ring, the focus frame) is no text: the formats say what the day is
// written in.
std::pair<QColor, QColor> calendarDayColours(const QAbstractItemView* view, const QModelIndex& index) {
    if (view->selectionModel() && view->selectionModel()->isSelected(index)) {
        return {view->palette().color(QPalette::HighlightedText), view->palette().color(QPalette::Highlight)};
    }
    const QVariant ink = index.data(Qt::ForegroundRole);
    return {ink.canConvert<QColor>() ? ink.value<QColor>() : QColor(), QColor()};
}

// The rows of a list or table in view; every cell of a calendar's grid, where each day of the week
// has a column of its own.
void collectItemTexts(QAbstractItemView* view, QList<ShownText>& found, bool includeDisabled) {
    const QAbstractItemModel* model = view->model();
    if (!model) {
        return;
    }
    const bool calendar = qobject_cast<const QCalendarWidget*>(view->parentWidget()) != nullptr;
    const auto* list = qobject_cast<const QListView*>(view);
    const int firstColumn = list ? list->modelColumn() : 0;
    const int lastColumn = calendar ? model->columnCount(view->rootIndex()) - 1 : firstColumn;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            // Only rows in view: a table below the fold of the page's scroll area is read once scrolled to.
            const QRect cell = view->visualRect(index).intersected(view->viewport()->visibleRegion().boundingRect());
            // A disabled entry (a date out of a calendar's bounds) is faint to say so.
            const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
            const int line = std::min(view->visualRect(index).height(), view->fontMetrics().height());
            // A row with no text (a calendar's corner beside its week numbers) has nothing to read.
            const bool hasText = !index.data().toString().trimmed().isEmpty();
            if (hasText && cell.height() >= line && !cell.isEmpty() && (includeDisabled || enabled) &&
                !isNeighbouringMonthsDay(view, row, index)) {
                const auto [ink, ground] = calendar ? calendarDayColours(view, index) : std::pair<QColor, QColor>();
                found.append({view, index.data().toString(), inWindow(view->viewport(), cell), kBodyTextContrast, ink, ground});
            }
        }
    }
}

void collectTexts(QWidget* widget, QList<ShownText>& found, bool includeDisabled) {
    if (!widget->isVisible() || (!includeDisabled && !widget->isEnabled())) {
        return;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Only what is in view, a line at least and half of where its text is drawn: a text scrolled
        // out of its area, or cut to a sliver at its edge (above, below or beside), is read once
        // scrolled to. A wide band scrolled sideways may show only its bare end.
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect drawn = label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        const QRect textArea = label->textFormat() == Qt::RichText
                                   ? label->contentsRect()
                                   : label->contentsRect().intersected(drawn.adjusted(-1, -1, 1, 1));
        const QRect shown = textArea.intersected(label->visibleRegion().boundingRect());
        const int line = std::min(label->contentsRect().height(), label->fontMetrics().height());
        const bool halfWide = 2 * shown.width() >= textArea.width();
        if (!label->text().trimmed().isEmpty() && shown.height() >= line && halfWide && !shown.isEmpty()) {
            found.append({label, label->text(), inWindow(label, shown)});
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A control squeezed lower than its line is a layout fault (layout_fit finds those), not
        // a colour one: its sliver of text is not measured.
        // The same for one cut by the edge of what holds it: its sliver is read once scrolled to.
        const QRect visible = button->visibleRegion().boundingRect();
        const int line = button->fontMetrics().height();
        const int textTop = (button->height() - line) / 2;
        if (!button->text().trimmed().isEmpty() && !visible.isEmpty() && button->height() >= line &&
            visible.top() <= textTop && visible.bottom() >= textTop + line - 1 &&
            visible.left() <= button->width() / 2 && visible.right() >= button->width() / 2) {
            // Clear of a button's border; a check box's box is left in, it is drawn on the same ground.
            const int inset = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button) ? 0 : 4;
            const bool push = inset > 0;
            // As for a label, only what is in view: a button scrolled half out of its area is read
            // once it is scrolled to.
            const QRect inner = button->rect().adjusted(inset, inset, -inset, -inset);
            const QRect shown = inner.intersected(button->visibleRegion().boundingRect());
            if (shown.height() >= std::min(inner.height(), button->fontMetrics().height())) {
                found.append({button, button->text(), inWindow(button, shown), push ? kButtonTextContrast : kBodyTextContrast});
            }
        }
    } else if (const QString painted = paintedText(widget);
               !painted.trimmed().isEmpty() && widget->height() >= widget->fontMetrics().height()) {
        // Clear of a rounded pill's border and the page showing at its corners; as for a label,
        // a line of it at least in view.
        const QRect whole = widget->rect().adjusted(2, 2, -2, -2);
        const QRect inner = whole.intersected(widget->visibleRegion().boundingRect());
        if (!inner.isEmpty() && inner.height() >= std::min(whole.height(), widget->fontMetrics().height())) {
            found.append({widget, painted, inWindow(widget, inner)});
        }
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        collectItemTexts(view, found, includeDisabled);
    }
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (childWidget && !childWidget->isWindow()) {
            collectTexts(childWidget, found, includeDisabled);
        }
    }
}

// An icon drawn as a character (a bell, an arrow, an emoji) is a picture, not words: it needs the
// 3:1 of a graphic against its tile. Without a colour emoji face an emoji is drawn in its label's
// ink like any glyph; with one it brings its own colours.
double neededFor(const ShownText& shown) {
    for (const QChar character : shown.text) {
        if (character.isLetterOrNumber()) {
            return shown.needed;
        }
    }
    return std::min(shown.needed, kButtonTextContrast);
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor dominantColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000u];
        }
    }
    QRgb best = 0;
    int bestCount = -1;
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
        if (entry.value() > bestCount) {
            best = entry.key();
            bestCount = entry.value();
        }
    }
    return QColor::fromRgb(best);
}

double shownContrast(const QImage& image, const QRect& area) {
    const double ground = luminance(dominantColour(image, area));
    // A page holds few colours; each is weighed once.
    QHash<QRgb, double> luminances;
    double strongest = 1.0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            auto known = luminances.constFind(pixel);
            if (known == luminances.constEnd()) {
                known = luminances.insert(pixel, luminance(QColor::fromRgb(pixel)));
            }
            strongest = std::max(strongest, (std::max(*known, ground) + 0.05) / (std::min(*known, ground) + 0.05));
        }
    }
    return strongest;
}

namespace {

// A see-through ink as it shows over its ground (given, or that of `area`), against that ground.
double inkContrast(const QImage& image, const QRect& area, const QColor& ink, const QColor& givenGround) {
    const QColor ground = givenGround.isValid() ? givenGround : dominantColour(image, area);
    const double alpha = ink.alphaF();
    const QColor shown = QColor::fromRgbF(ink.redF() * alpha + ground.redF() * (1 - alpha),
                                          ink.greenF() * alpha + ground.greenF() * (1 - alpha),
                                          ink.blueF() * alpha + ground.blueF() * (1 - alpha));
    return contrastRatio(shown, ground);
}

} // namespace

QList<UnreadableText> unreadableTextsIn(QWidget* root, const QImage& image, bool includeDisabled) {
    QList<ShownText> texts;
    collectTexts(root, texts, includeDisabled);
    QList<UnreadableText> unreadable;
    for (const ShownText& shown : texts) {
        // A text lying wholly outside the window's picture (beyond a window the test made smaller)
        // is not shown.
        if (!shown.area.intersects(image.rect())) {
            continue;
        }
        const double ratio = shown.ink.isValid() ? inkContrast(image, shown.area, shown.ink, shown.ground) : shownContrast(image, shown.area);
        if (ratio < neededFor(shown)) {
            QString widget = QString::fromLatin1(shown.widget->metaObject()->className());
            if (!shown.widget->objectName().isEmpty()) {
                widget += QLatin1Char('#') + shown.widget->objectName();
            }
            unreadable.append({widget, shown.text, ratio});
        }
    }
    return unreadable;
}

std::string unreadableTexts(QWidget* root, const QString& screenshotName) {
    QWidget* window = root->window();
    if (!screenshotName.isEmpty()) {
        saveScreenshot(window, screenshotName);
    }
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList unreadable;
    for (const UnreadableText& found : unreadableTextsIn(root, image)) {
        unreadable.append(found.text + QStringLiteral(": ") + QString::number(found.contrast, 'f', 2));
    }
    return unreadable.join(QStringLiteral("; ")).toStdString();
}

} // namespace corvane::testing
