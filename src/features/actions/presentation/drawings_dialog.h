#pragma once

#include "features/actions/presentation/section_overview_inputs.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The drawings panel of the snag and site survey overviews and the dialog it opens to upload and
// manage the drawings. Both are the same for plan and survey drawings but for their words.
namespace corvane {
class FlowLayout;
}

namespace corvane::actions {

class DrawingTile;

struct DrawingsWording {
    QString heading;   // "Plan drawings", "Site Survey drawings"
    QString panelLine; // after the number of drawings
    QString dialogLine;
    QString emptyText;
};
const DrawingsWording& snagDrawingsWording();
const DrawingsWording& siteSurveyDrawingsWording();

// The dialog (at most 1040 wide) over its parent: heading, line, "Close"; the
// count "n drawing(s) uploaded" beside "Add drawing"; the tiles, wrapping and scrolling within
// 520, or the empty text. It shows a working copy of the drawings it opened with and follows its
// own commands' answers: an added record is appended, a renamed one replaces the entry of its
// id, a deleted id is removed. An answer that comes after it closed is dropped. It deletes itself
// once closed. Named "drawingsDialog"; the count "drawingsDialogCount", the buttons
// "drawingsDialogAdd" and "drawingsDialogClose", the empty box "drawingsDialogEmpty".
class DrawingsDialog : public QDialog {
    Q_OBJECT

public:
    DrawingsDialog(const DrawingsWording& wording, OverviewDrawingCommands commands, QWidget* parent);

    const QList<ProjectActionItem>& workingCopy() const { return m_copy; }
    QList<DrawingTile*> tiles() const { return m_tiles; }
    QString countText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildTiles();
    void fitTilesHeight();
    QCoro::Task<void> addDrawing();
    QCoro::Task<void> renameDrawing(ProjectActionItem drawing);
    QCoro::Task<void> deleteDrawing(ProjectActionItem drawing);
    void enlarge(const ProjectActionItem& drawing);
    bool stillOpen() const;

    DrawingsWording m_wording;
    OverviewDrawingCommands m_commands;
    QList<ProjectActionItem> m_copy;
    QLabel* m_count = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_tilesArea = nullptr;
    QScrollArea* m_tilesScroll = nullptr;
    FlowLayout* m_tilesFlow = nullptr;
    QList<DrawingTile*> m_tiles;
};

// The overview's drawings panel: map icon, heading, "<n>" and the wording's line, and
// "Add / view drawings", which opens the dialog. Drawn light in both themes. Named
// "drawingsPanel"; the button "drawingsPanelOpen", the line "drawingsPanelLine".
class DrawingsPanel : public QWidget {
    Q_OBJECT

public:
    DrawingsPanel(const DrawingsWording& wording, OverviewDrawingCommands commands, QWidget* parent = nullptr);

    QString lineText() const;
    // Opens the dialog over the commands' dialog host (else this panel's window) and returns it.
    DrawingsDialog* showDrawings();

private:
    DrawingsWording m_wording;
    OverviewDrawingCommands m_commands;
    QLabel* m_line = nullptr;
};

// "Plan drawings": the drawings snags are placed on.
class SnagDrawingManager : public DrawingsPanel {
    Q_OBJECT

public:
    explicit SnagDrawingManager(OverviewDrawingCommands commands, QWidget* parent = nullptr)
        : DrawingsPanel(snagDrawingsWording(), std::move(commands), parent) {}
};

// "Site Survey drawings": the baseline plans survey records are placed on.
class SiteSurveyDrawingPanel : public DrawingsPanel {
    Q_OBJECT

public:
    explicit SiteSurveyDrawingPanel(OverviewDrawingCommands commands, QWidget* parent = nullptr)
        : DrawingsPanel(siteSurveyDrawingsWording(), std::move(commands), parent) {}
};

} // namespace corvane::actions
