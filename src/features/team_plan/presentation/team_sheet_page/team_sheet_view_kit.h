#pragma once

#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_style.h"

#include <QBoxLayout>
#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The small builders and in-place setters the planning views share.
namespace corvane::team_plan::team_sheet_views {

using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetDays;
namespace style = team_sheet_style;

QString hex(const QColor& colour);
QLabel* text(const QString& value, const QString& css = {}, QWidget* parent = nullptr);
// Live-project allocations per day: training, sick-leave entries and manager rows never count.
std::map<int, int> liveAllocationCounts(const QList<TeamSheetAssignment>& week, const QString& operativeId);

inline const QStringList kColumnDays = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
                                 QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};

// One row's columns: job 140, name (flexible), pattern 120, hours 130, seven days of 46,
// comments 210, actions 68.
QHBoxLayout* sheetColumns(QWidget* row);
void addFixed(QHBoxLayout* layout, QWidget* widget, int width);
// The pool's small choice buttons: outlined, filled with the accent while chosen.
void styleChoice(QPushButton* button);

// Setters that leave a widget alone when nothing changed: a re-read then costs no re-polish and
// nothing under the pointer moves.
void sheetRetext(QLabel* label, const QString& value);
void sheetRestyle(QWidget* widget, const QString& css);
void sheetPaintCell(QPushButton* cell, const QString& mark, const QColor& fill, const QColor& border,
                    const QString& tooltip);
// The widget at that place of the list, moved only when it stands elsewhere.
void sheetPlaceAt(QBoxLayout* list, int index, QWidget* widget);
// A view whose key left the inputs: gone at the next turn (it may be handling its own event).
void sheetDiscard(QBoxLayout* list, QWidget* widget);
QWidget* sheetList(QBoxLayout*& list, int spacing);

// Keeps one view per key in the order of `keys`: new ones made, gone ones discarded.
template<typename View, typename Make>
void sheetReconcile(std::map<QString, View*>& views, QBoxLayout* list, const QStringList& keys, Make make) {
    const QSet<QString> wanted(keys.begin(), keys.end());
    for (auto it = views.begin(); it != views.end();) {
        if (!wanted.contains(it->first)) {
            sheetDiscard(list, it->second);
            it = views.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < keys.size(); ++i) {
        auto found = views.find(keys[i]);
        const bool fresh = found == views.end();
        if (fresh) {
            found = views.emplace(keys[i], make(keys[i])).first;
        }
        sheetPlaceAt(list, i, found->second);
        if (fresh) {
            // Counted by the layout at once, not at the next turn.
            found->second->show();
        }
    }
}

} // namespace corvane::team_plan::team_sheet_views
