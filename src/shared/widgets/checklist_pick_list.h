#pragma once

// The scrolling list of a light dialog that offers items to tick, grouped under stage headings,
// each box with a grey line of detail under it.

#include <QString>

#include <functional>

class QCheckBox;
class QObject;
class QPushButton;
class QDialog;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace corvane {

class ChecklistSelection;

class ChecklistPickList {
public:
    // The scroll area is named `scrollName`, the list inside it `listName`; 0: no least height.
    ChecklistPickList(const QString& scrollName, const QString& listName, QWidget* parent,
                      int minimumHeight = 200);

    QScrollArea* scroll() const { return m_scroll; }
    // The list, for rows of another kind.
    QWidget* list() const { return m_list; }
    QVBoxLayout* items() const { return m_items; }

    QLabel* addHeading(const QString& text, const QString& name);
    // The box's text is taken as written, "&" included.
    QCheckBox* addEntry(const QString& boxText, const QString& boxName, const QString& detail,
                        const QString& detailName);
    // Call once the entries are in.
    void finish();

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_items = nullptr;
};

// A tick of the box at `index` changes `selection`, then `changed` runs; `selection` lives as long
// as `context`.
void connectTickToSelection(QCheckBox* box, int index, ChecklistSelection& selection, QObject* context,
                            const std::function<void()>& changed);
// "Select all" ticks every item and "Clear selection" none, then `changed` runs.
void connectSelectionTools(QPushButton* selectAll, QPushButton* clear, ChecklistSelection& selection,
                           QObject* context, const std::function<void()>& changed);

// Tall enough for a good part of the list (up to `tallest`), never taller than the screen it opens on.
void fitChecklistDialogHeight(QDialog* dialog, int width, int tallest, QWidget* opener);

} // namespace corvane
