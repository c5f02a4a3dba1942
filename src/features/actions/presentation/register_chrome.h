#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/record_sections.h"
#include "features/actions/presentation/quick_capture_form.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVariantAnimation;

// The fixed frame around the site records register: the header bar with the project's counts,
// the section tabs, the status filter bar, the total/overdue legend, the empty state, the error
// panel and the drawing tiles' icon button. Each holds only what the page gives it and hands
// every choice back through its callback; the page builds them again with the new state.
namespace corvane::actions {

// The "Project Records" bar: icon box, heading, the project line and four count tiles, with the
// quick-capture form below them.
class ActionCommandBar : public QWidget {
    Q_OBJECT

public:
    ActionCommandBar(const QString& projectName, const ActionMetrics& metrics, const QString& sectionLabel,
                     const QuickCaptureInputs& quickCapture, QWidget* parent = nullptr);

    QuickCaptureForm* quickCaptureForm() const { return m_form; }

    // The project name run on with " mobile-captured meeting notes, RFIs, actions and evidence."
    static QString subtitleFor(const QString& projectName);

private:
    QuickCaptureForm* m_form = nullptr;
};

// A 116 px tile: a dot and the label on one line, the value below.
class ActionMetricTile : public QFrame {
    Q_OBJECT

public:
    ActionMetricTile(const QString& label, const QString& value, const QColor& colour, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_colour;
};

// 8 columns from 1480 px of width, 4 from 1040, 2 from 680, else 1.
int recordSectionTabColumns(double availableWidth);

class RecordSectionTabGrid;

// One tab per given section with its record count, in a rounded light panel; the current
// section's tab is selected. `previousLabel` is the section the tabs showed before this build
// (empty for the first): the tabs whose selection changed animate from that look.
class RecordSectionTabs : public QWidget {
    Q_OBJECT

public:
    RecordSectionTabs(const QList<RecordSection>& sections, const RecordSection& current, const QList<ProjectActionItem>& items,
                      std::function<void(const RecordSection&)> onChosen, QWidget* parent = nullptr,
                      const QString& previousLabel = {});

    QList<class RecordSectionButton*> buttons() const;
    int columns() const;
    // The grid the tabs flow in; its width is the width the columns follow.
    QWidget* grid() const;

private:
    RecordSectionTabGrid* m_grid = nullptr;
};

// A section tab: icon, label (two lines at most) and count badge; its description shows as a
// tooltip after 550 ms of hover. A change of selection fades its look over 160 ms.
class RecordSectionButton : public QFrame {
    Q_OBJECT

public:
    static constexpr int kSelectionAnimationMs = 160;

    RecordSectionButton(const RecordSection& section, int count, bool selected, std::function<void()> onTap,
                        QWidget* parent = nullptr, std::optional<bool> wasSelected = std::nullopt);

    const RecordSection& section() const { return m_section; }
    bool isSelected() const { return m_selected; }
    class TabCountBadge* badge() const { return m_badge; }
    // 0 = the unselected look, 1 = the selected look; in between while the change animates.
    double selectionLook() const { return m_look; }
    void setSelected(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook(double look);
    void animateTo(double look);

    RecordSection m_section;
    bool m_selected;
    double m_look;
    std::function<void()> m_onTap;
    QLabel* m_icon = nullptr;
    QLabel* m_label = nullptr;
    TabCountBadge* m_badge = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

// A fully rounded pill of at least 34 px holding the count. Its look runs from 0 (a pale fill
// with the count in the section colour) to 1 (the section colour with a white count); the tab
// drives it with its own selection fade.
class TabCountBadge : public QWidget {
    Q_OBJECT

public:
    TabCountBadge(int count, const QColor& colour, bool selected, QWidget* parent = nullptr);

    int count() const { return m_count; }
    double look() const { return m_look; }
    void setLook(double look);
    QColor fill() const;
    QColor textColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    QColor m_colour;
    double m_look;
};

// The workflow status chips ("Open", "Overdue", "Due 7 days", "Closed", "All") and the section
// badge; a press calls back with the chip's label, also on the selected chip.
class RegisterFilterBar : public QFrame {
    Q_OBJECT

public:
    RegisterFilterBar(const RecordSection& section, const QString& statusFilter, std::function<void(const QString&)> onChosen,
                      QWidget* parent = nullptr);

    static const QStringList& statusFilters();
    QList<QPushButton*> chips() const { return m_chips; }

private:
    QList<QPushButton*> m_chips;
};

// "<total> total" and "<overdue> overdue" pills.
class RegisterLegend : public QWidget {
    Q_OBJECT

public:
    RegisterLegend(int overdue, int total, QWidget* parent = nullptr);
};

struct EmptyActionsText {
    QString heading;
    QString message;
    QString iconName;
};
EmptyActionsText emptyActionsText(const QString& sectionLabel);

// The centred icon, heading and message of a section without records.
class EmptyActions : public QWidget {
    Q_OBJECT

public:
    explicit EmptyActions(const RecordSection& section, QWidget* parent = nullptr);
};

// The record list's error panel: heading, message and "Retry".
class ActionsError : public QWidget {
    Q_OBJECT

public:
    ActionsError(const QString& heading, const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);

    QPushButton* retryButton() const { return m_retry; }

private:
    QPushButton* m_retry = nullptr;
};

// The 34 x 34 near-black icon button of a drawing tile, with its tooltip.
class DrawingTileButton : public QWidget {
    Q_OBJECT

public:
    DrawingTileButton(const QString& tooltip, const QString& iconName, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
    std::function<void()> m_onTap;
};

} // namespace corvane::actions
