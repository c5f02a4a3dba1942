/*
 * Builds drop-downs whose entries carry an integer (an enum value or a summary's id) beside their
 * label. Setters load or select entries with signals blocked, while the user's choice comes
 * through QComboBox::activated, is turned back from the integer and is sent as a typed signal. The
 * two cell selects share the base's look, its entry loading and a paint routine that asks
 * shownText() what the closed box reads. The link select stands apart, with a fixed set of entries
 * and its own style.
 */
#include "features/programme/presentation/planner_chart/planner_selects.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace corvane::programme {

namespace {

QFont cellSelectFont() {
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    return font;
}

// The order here is the order in the menu. The entries are found again by their value, so
// reordering them changes no stored type.
constexpr ItemType kTypeEntries[] = {ItemType::task, ItemType::milestone, ItemType::section};
constexpr DependencyType kLinkEntries[] = {DependencyType::finishStart, DependencyType::startStart,
                                           DependencyType::finishFinish, DependencyType::startFinish};

} // namespace

PlannerCellSelect::PlannerCellSelect(QWidget* parent) : QComboBox(parent) {
    setFixedHeight(34);
    setFont(cellSelectFont());
    setFocusPolicy(Qt::StrongFocus);
    // With a minimum length of one character, the size hint does not grow with the longest entry,
    // so a long summary name cannot push the cell wider.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    setStyleSheet(QStringLiteral(
        "QComboBox { background: #F8FAFC; border: 1px solid #E7ECF3; border-radius: 7px; color: #111827;"
        " padding: 0 4px 0 8px; }"
        "QComboBox::drop-down { border: none; width: 18px; }"
        "QComboBox QAbstractItemView { background: #211E3D; color: white; selection-background-color: #3A3566;"
        " selection-color: white; border: none; outline: none; }"
        "QComboBox QAbstractItemView::item { min-height: 28px; padding: 0 8px; }"));
    view()->setObjectName(QStringLiteral("planner-select-menu"));
    // The default menu delegate writes entries in the closed box's dark text, unreadable on the
    // dark list; a plain delegate takes the list's own light text.
    view()->setItemDelegate(new QStyledItemDelegate(view()));
}

// Rebuilds the list just when a label, a value or the count differs, so refreshing a row with the
// same entries leaves its items in place. A renamed summary counts as a difference even though its
// id is the same.
void PlannerCellSelect::showEntries(const QList<std::pair<QString, int>>& entries, int currentValue) {
    const QSignalBlocker blocker(this);
    bool same = count() == entries.size();
    for (int index = 0; same && index < entries.size(); ++index) {
        same = itemText(index) == entries[index].first && itemData(index).toInt() == entries[index].second;
    }
    if (!same) {
        clear();
        for (const auto& [label, value] : entries) {
            addItem(label, value);
        }
    }
    // findData gives -1 for a value without an entry, which the max turns into the first entry.
    setCurrentIndex(std::max(0, findData(currentValue)));
    // Selecting the index that is already current does not repaint, yet the closed label may have
    // changed.
    update();
}

// Draws the frame first, then the label over it. The style would write the chosen entry's text, so
// the option's text is replaced by shownText(), cut with an ellipsis to the width the style leaves
// beside the arrow.
void PlannerCellSelect::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(shownText(), Qt::ElideRight, room.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

TypeSelect::TypeSelect(QWidget* parent) : PlannerCellSelect(parent) {
    setObjectName(QStringLiteral("programme-type-select"));
    // activated comes from the user's choice and not from setCurrentIndex, so setType cannot come
    // back as an edit. It also comes when the current entry is picked again.
    connect(this, &QComboBox::activated, this, [this](int index) { emit typeChosen(ItemType(itemData(index).toInt())); });
}

void TypeSelect::setType(ItemType type) {
    QList<std::pair<QString, int>> entries;
    for (const ItemType entry : kTypeEntries) {
        entries.append({itemTypeMenuLabel(entry), int(entry)});
    }
    showEntries(entries, int(type));
}

QString TypeSelect::shownText() const {
    return itemTypeClosedLabel(ItemType(currentData().toInt()));
}

SectionSelect::SectionSelect(QWidget* parent) : PlannerCellSelect(parent) {
    setObjectName(QStringLiteral("programme-section-select"));
    connect(this, &QComboBox::activated, this, [this](int index) {
        const int value = itemData(index).toInt();
        // kNoSummaryValue marks the first entry, so no summary may have it as its id.
        emit sectionChosen(value == kNoSummaryValue ? std::nullopt : std::optional<int>(value));
    });
}

void SectionSelect::setSections(const QList<PlannerItem>& sections, const std::optional<int>& sectionId) {
    // The grid hands every row the same list: entries built from it once are still right, and a
    // programme of many summaries is not walked again for each row and pass.
    if (count() == 0 || !sections.isSharedWith(m_sections)) {
        // The copy shares its storage with the owner's list, which is what the test above looks
        // for. An owner that changes its list gets separate storage, and the next call rebuilds
        // the entries.
        m_sections = sections;
        m_indexOfSummary.clear();
        QList<std::pair<QString, int>> entries{{QStringLiteral("No summary"), kNoSummaryValue}};
        for (const PlannerItem& section : sections) {
            // The size before the append is the index the entry will get. "No summary" holds 0, so
            // summaries with ids 7 and 9 are stored as 7 at 1 and 9 at 2.
            m_indexOfSummary.insert(section.id(), int(entries.size()));
            entries.append({section.name(), section.id()});
        }
        showEntries(entries, sectionSelectValue(sections, sectionId));
        return;
    }
    // A summary that is gone has no entry and reads "No summary".
    const QSignalBlocker blocker(this);
    // With those two, id 9 selects entry 2, while id 4 or no id selects entry 0. The hash spares a
    // search through the entries for each row.
    setCurrentIndex(sectionId ? m_indexOfSummary.value(*sectionId, 0) : 0);
    update();
}

DependencyTypeSelect::DependencyTypeSelect(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("dependency-type-select"));
    setToolTip(QStringLiteral("Link"));
    setAccessibleName(QStringLiteral("Link"));
    for (const DependencyType entry : kLinkEntries) {
        addItem(dependencyTypeLabel(entry), int(entry));
    }
    setStyleSheet(QStringLiteral("QComboBox { padding: 9px 10px; }"
                                 "QComboBox QAbstractItemView { background: white; color: #111827; }"));
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit typeChosen(DependencyType(itemData(index).toInt())); });
}

// Shows the type even while disabled. A type without an entry falls back to the first one,
// finishStart.
void DependencyTypeSelect::setType(DependencyType type, bool enabled) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(std::max(0, findData(int(type))));
    setEnabled(enabled);
}

} // namespace corvane::programme
