#pragma once

#include "features/projects/domain/project_status.h"
#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QFrame;
class QScrollArea;

namespace corvane::dashboard {

// Where in the company's workflow a new piece of work starts, in the order offered.
enum class NewProjectDestination { lead, tendering, tenderSubmitted, preStart, active, defects, completed };

struct NewProjectDestinationTile {
    NewProjectDestination destination;
    QString icon;
    QString title;
    QString subtitle;
    // The pre-construction positions open a route; the others the project form with a status.
    std::optional<QString> route;
    std::optional<projects::ProjectStatus> status;
};

// Every position in order; restricted: only lead, tendering and tender submitted.
QList<NewProjectDestinationTile> newProjectDestinationTiles(bool restricted);
NewProjectDestinationTile newProjectDestinationTile(NewProjectDestination destination);

// The light dialog "Where should this project start?" over its parent's window: one tile per
// position; a tile closes it with that position, "Cancel", Escape or a press outside the card
// without one.
class NewProjectDestinationDialog : public QDialog {
    Q_OBJECT

public:
    NewProjectDestinationDialog(bool restricted, QWidget* parent);

    std::optional<NewProjectDestination> chosen() const { return m_chosen; }
    QFrame* card() const { return m_card; }
    QScrollArea* tiles() const { return m_tiles; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCard();

    QFrame* m_card = nullptr;
    ShadedPageGround m_ground;
    QScrollArea* m_tiles = nullptr;
    std::optional<NewProjectDestination> m_chosen;
};

// Opens the dialog and gives the chosen position, or none.
QCoro::Task<std::optional<NewProjectDestination>> selectNewProjectDestination(QWidget* parent, bool restricted);

} // namespace corvane::dashboard
