/*
 * Builds a scrolling column of headings and tick boxes, links the boxes and two buttons to a
 * ChecklistSelection, and sizes the dialog around them. The column is filled first and put into
 * the scroll area by finish(). Changes go from a widget to the selection and then to the `changed`
 * callback, which therefore sees the new state.
 */
#include "shared/widgets/checklist_pick_list.h"

#include "core/input/checklist_selection.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

ChecklistPickList::ChecklistPickList(const QString& scrollName, const QString& listName, QWidget* parent,
                                     int minimumHeight) {
    m_scroll = new QScrollArea(parent);
    m_scroll->setObjectName(scrollName);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    if (minimumHeight > 0) {
        m_scroll->setMinimumHeight(minimumHeight);
    }
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's name becomes part of a style sheet selector, so it must be a valid identifier
    // there.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #%1 { background: transparent; }").arg(listName));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget(m_scroll);
    m_list->setObjectName(listName);
    m_items = new QVBoxLayout(m_list);
    m_items->setContentsMargins(0, 0, 8, 0);
    m_items->setSpacing(2);
    // Without this a short list would be spread over the whole height of the viewport.
    m_items->setAlignment(Qt::AlignTop);
}

QLabel* ChecklistPickList::addHeading(const QString& text, const QString& name) {
    auto* heading = new QLabel(text, m_list);
    heading->setObjectName(name);
    heading->setStyleSheet(QStringLiteral("font-weight: 700; margin-top: 10px;"));
    m_items->addWidget(heading);
    return heading;
}

QCheckBox* ChecklistPickList::addEntry(const QString& boxText, const QString& boxName, const QString& detail,
                                       const QString& detailName) {
    auto* box = new QCheckBox(boxText, m_list);
    box->setObjectName(boxName);
    m_items->addWidget(box);
    auto* line = new QLabel(detail, m_list);
    line->setObjectName(detailName);
    line->setStyleSheet(
        QStringLiteral("color: #667085; font-size: 12px; margin-left: 26px; margin-bottom: 4px;"));
    m_items->addWidget(line);
    return box;
}

void ChecklistPickList::finish() {
    // setWidget() hands the list to the scroll area and turns on its background fill, which the
    // transparent style rule counters.
    m_scroll->setWidget(m_list);
}

void connectTickToSelection(QCheckBox* box, int index, ChecklistSelection& selection, QObject* context,
                            const std::function<void()>& changed) {
    // toggled also fires when code changes the tick, so setChecked() from elsewhere updates the
    // selection too.
    QObject::connect(box, &QCheckBox::toggled, context, [&selection, index, changed](bool on) {
        selection.setSelected(index, on);
        changed();
    });
}

void connectSelectionTools(QPushButton* selectAll, QPushButton* clear, ChecklistSelection& selection,
                           QObject* context, const std::function<void()>& changed) {
    // The boxes are not touched here; redrawing their ticks is left to `changed`.
    QObject::connect(selectAll, &QPushButton::clicked, context, [&selection, changed] {
        selection.selectAll();
        changed();
    });
    QObject::connect(clear, &QPushButton::clicked, context, [&selection, changed] {
        selection.clear();
        changed();
    });
}

void fitChecklistDialogHeight(QDialog* dialog, int width, int tallest, QWidget* opener) {
    const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    // With 700 px available and `tallest` 760, the room is 660 and the dialog gets 660, unless its
    // layout needs more. Without a screen, `tallest` alone is the limit.
    const int room = screen ? screen->availableGeometry().height() - 40 : tallest;
    dialog->resize(width, std::max(dialog->minimumSizeHint().height(), std::min(tallest, room)));
}

} // namespace corvane
