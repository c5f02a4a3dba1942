/*
 * Builds the widgets of the planning views and updates them in place. Rows are laid out by
 * sheetColumns and addFixed, while the sheetRetext, sheetRestyle and sheetPaintCell setters
 * compare with what the widget already shows before writing. sheetReconcile in the header drives
 * sheetDiscard and sheetPlaceAt to keep a list of views in step with its keys.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_view_kit.h"

#include "features/team_plan/presentation/team_sheet_page/labour_comment_field.h"
#include "features/team_sheet/domain/team_sheet_days.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace corvane::team_plan::team_sheet_views {

QString hex(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

QLabel* text(const QString& value, const QString& css, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    // `css` comes after the base declarations, so a colour given there wins over the black.
    label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;") + css);
    label->setWordWrap(true);
    return label;
}

std::map<int, int> liveAllocationCounts(const QList<TeamSheetAssignment>& week, const QString& operativeId) {
    QList<TeamSheetAssignment> live;
    for (const TeamSheetAssignment& a : week) {
        // The filter runs before counting, so the count per day sees only live rows; rows of other
        // operatives are still in `live`, and `operativeId` is applied by the call below.
        if (a.projectId() != team_sheet::kTeamSheetTrainingProjectId &&
            a.projectId() != team_sheet::kTeamSheetSickLeaveProjectId && !a.isSiteManagerScheduleRow()) {
            live.append(a);
        }
    }
    return team_sheet::teamSheetAllocationCountsFor(live, operativeId);
}

QHBoxLayout* sheetColumns(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    return layout;
}

void addFixed(QHBoxLayout* layout, QWidget* widget, int width) {
    // The holder takes its parent from the row when it is added, and its right margin comes out of
    // `width`: a 46 wide column leaves 42 for the widget.
    auto* holder = new QWidget;
    holder->setFixedWidth(width);
    auto* inner = new QHBoxLayout(holder);
    inner->setContentsMargins(0, 0, 4, 0);
    inner->addWidget(widget);
    layout->addWidget(holder);
}

void styleChoice(QPushButton* button) {
    button->setMinimumWidth(0);
    // Ignored lets the layout squeeze the button below the width of its text, so labels of
    // different length do not push the columns apart.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFixedHeight(28);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ffffff; color: #000000; border: 1px solid #C7CCE0; border-radius: 6px; padding: 0px 4px;"
        " font-size: 11px; min-width: 0px; min-height: 0px; }"
        "QPushButton:checked { background: #6C63FF; color: #ffffff; border-color: #6C63FF; }"
        "QPushButton:disabled { color: #94A3B8; }"
        "QPushButton:checked:disabled { background: #C4C1FA; color: #ffffff; }"));
}

void sheetRetext(QLabel* label, const QString& value) {
    if (label->text() != value) {
        label->setText(value);
    }
}

void sheetRestyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css) {
        widget->setStyleSheet(css);
    }
}

void sheetPaintCell(QPushButton* cell, const QString& mark, const QColor& fill, const QColor& border,
                    const QString& tooltip) {
    if (cell->text() != mark) {
        cell->setText(mark);
    }
    if (cell->toolTip() != tooltip) {
        cell->setToolTip(tooltip);
    }
    // Lightness is the mean of the largest and smallest channel: kDay gives (128 + 21) / 2, about
    // 74, and gets white text, while kToPlace gives (243 + 105) / 2 = 174 and gets black.
    const bool dark = fill.lightness() < 170;
    sheetRestyle(cell, QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 6px;"
                                      " color: %3; font-size: 11px; font-weight: bold; padding: 0px; min-width: 0px;"
                                      " min-height: 0px; }")
                           .arg(hex(fill), hex(border), dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000")));
}

void sheetPlaceAt(QBoxLayout* list, int index, QWidget* widget) {
    // A widget not yet in the list has index -1, so it falls through and is inserted.
    if (list->indexOf(widget) == index) {
        return;
    }
    // Taken out first, so that `index` is the final place; sheetReconcile goes from 0 upwards,
    // which leaves the places before it settled.
    list->removeWidget(widget);
    list->insertWidget(index, widget);
}

void sheetDiscard(QBoxLayout* list, QWidget* widget) {
    for (LabourCommentField* field : widget->findChildren<LabourCommentField*>()) {
        field->dispose();
    }
    list->removeWidget(widget);
    // Out of the layout the widget is still a child of its parent, and would stay painted at its
    // old place until the deferred delete.
    widget->hide();
    widget->deleteLater();
}

// The caller must give the returned holder a parent; `list` belongs to that holder and is valid
// only as long as it lives.
QWidget* sheetList(QBoxLayout*& list, int spacing) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    list = layout;
    return holder;
}

} // namespace corvane::team_plan::team_sheet_views
