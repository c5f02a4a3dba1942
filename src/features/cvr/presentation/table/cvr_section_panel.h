#pragma once

#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/presentation/table/cvr_line_row.h"

#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>
#include <set>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;
class QVBoxLayout;

// One section of an open CVR record: its header (name, description, budget position, actions)
// and the table of its lines, a frozen description column beside figures that scroll sideways.
// The page redraws it after every change; rows and their fields stay attached to their line ids.
namespace corvane::cvr {

class CvrTableHeader;
class VerticalWheelPassthrough;

// An empty handler is one the page does not give: its control is not offered.
struct CvrSectionPanelHandlers : CvrLineRowHandlers {
    std::function<void()> moveUp;
    std::function<void()> moveDown;
    std::function<void()> rename;
    std::function<void()> remove;
    std::function<void()> transfers;
    std::function<void()> addLine;
    std::function<void()> checkProgrammeTrades;
    std::function<void()> copyPreviousPrelims;
};

struct CvrSectionPanelInputs {
    // The open record, edited in place; it must live until the next redraw gives another.
    CvrRecord* record = nullptr;
    CvrSectionDefinition section;
    CvrTradeProgress tradeProgress;
    QMap<QString, QList<CvrApprovedVariationSource>> sourcesByLine;
    std::set<QString> costedSourceKeys;
    // The user's text scale (held to 1..2 by the table).
    double textScale = 1;
    // The page's vertical scroll bar, which the wheel over the figures moves.
    QScrollBar* pageScrollBar = nullptr;
};

// The three figures of a section's budget position.
class SectionPosition : public QFrame {
    Q_OBJECT

public:
    explicit SectionPosition(QWidget* parent = nullptr);
    void display(CvrMoney budget, CvrMoney forecast, CvrMoney variance);

private:
    QLabel* m_budget;
    QLabel* m_forecast;
    QLabel* m_variance;
};

class CvrSectionPanel : public QFrame {
    Q_OBJECT

public:
    CvrSectionPanel(const CvrSectionPanelInputs& inputs, CvrSectionPanelHandlers handlers, QWidget* parent = nullptr);
    ~CvrSectionPanel() override;

    // Draws the panel again from the record as it now is.
    void redraw(const CvrSectionPanelInputs& inputs, CvrSectionPanelHandlers handlers);

    int columnWidth() const { return m_columnWidth; }
    QMenu* optionsMenu() const { return m_menu; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct LineWidgets {
        QPointer<CvrFrozenLineCell> frozen;
        QPointer<CvrLineRow> figures;
    };

    void buildHeader();
    void buildMenu();
    void layoutTable();
    CvrLineRowInputs rowInputs(const QString& lineId) const;
    void applyWidths();

    CvrSectionPanelInputs m_inputs;
    CvrSectionPanelHandlers m_handlers;
    int m_columnWidth = 0;
    int m_rowHeight = 80;
    int m_moneyColumnWidth = 0;

    QFrame* m_stripe = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_detail = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_moveUp = nullptr;
    QAction* m_moveDown = nullptr;
    QPushButton* m_addLine = nullptr;
    SectionPosition* m_position = nullptr;
    QPushButton* m_checkTrades = nullptr;
    QPushButton* m_copyPrelims = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_table = nullptr;
    QWidget* m_frozenColumn = nullptr;
    QVBoxLayout* m_frozenRows = nullptr;
    QScrollArea* m_figuresArea = nullptr;
    QWidget* m_figures = nullptr;
    CvrTableHeader* m_header = nullptr;
    QVBoxLayout* m_figureRows = nullptr;
    VerticalWheelPassthrough* m_wheel = nullptr;
    QHash<QString, LineWidgets> m_lines;
    // The line ids in the order their rows stand.
    QStringList m_order;
};

} // namespace corvane::cvr
