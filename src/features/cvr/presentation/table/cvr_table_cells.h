#pragma once

#include "features/cvr/domain/cvr_line_entries.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/presentation/table/cvr_cell_rules.h"
#include "features/cvr/presentation/table/cvr_line_texts.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

// The cells of the cost table. Each is W wide with an 8-pixel gap on its right, reports typed
// values and taps through its signals and never changes the record itself. The text fields keep
// their own text from creation (the field's object name is its key); the money and accrual cells
// refresh it on a redraw only as their buffers allow.
namespace corvane::cvr {

// Sets the style sheet only when it differs: restyling repolishes the widget and its children,
// the largest cost of a redraw when done for every cell.
void cvrRestyle(QWidget* widget, const QString& styleSheet);

// A rounded box that reports a press and release inside it as a tap, when tappable.
class CvrCellBox : public QFrame {
    Q_OBJECT

public:
    explicit CvrCellBox(QWidget* parent = nullptr);

    void setTappable(bool tappable);
    bool isTappable() const { return m_tappable; }
    void setLook(const QColor& fill, const QColor& border, int borderWidth);

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_tappable = false;
};

class TextCell : public QWidget {
    Q_OBJECT

public:
    TextCell(int width, const QString& initialText, const QString& fieldKey, const QString& hint, bool readOnly,
             const QString& trailingIcon = QString(), QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    void setCellWidth(int width);
    void setReadOnly(bool readOnly);

signals:
    void textChanged(const QString& text);

private:
    QLineEdit* m_field;
};

// What an amount cell hands on from its field: the amount typed while the text reads; while it
// does not ("1.5m"), the amount the line held when the edit began, once, so no figure is ever
// taken from a refused text. A refused text turns the outline red and the tooltip says what to
// type. Owned by the field.
class CvrTypedAmountGuard : public QObject {
public:
    CvrTypedAmountGuard(QLineEdit* field, CvrMoney held, QString hover);

    std::optional<CvrMoney> handOn(const QString& text, CvrMoney readsAs);
    // The line's amount as drawn from elsewhere.
    void held(CvrMoney amount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    CvrMoney m_current;
    CvrMoney m_editStart;
    QString m_hover;
};

class ClientIncomeCell : public QWidget {
    Q_OBJECT

public:
    ClientIncomeCell(int width, const QString& lineId, CvrMoney amount, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    void setCellWidth(int width);

signals:
    void amountTyped(CvrMoney amount);

private:
    QLineEdit* m_field;
    CvrTypedAmountGuard* m_guard;
};

class MoneyCell : public QWidget {
    Q_OBJECT

public:
    MoneyCell(int width, CvrMoney amount, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    void setCellWidth(int width);
    void redraw(CvrMoney amount);

signals:
    void amountTyped(CvrMoney amount);

private:
    QLineEdit* m_field;
    MoneyCellBuffer m_buffer;
    CvrTypedAmountGuard* m_guard;
};

struct AccrualCellState {
    CvrMoney amount;
    bool automatic = false;
    std::optional<CvrMoney> suggestion;
    std::optional<QString> explanation;
    bool restorable = false;
};

class AutomatedAccrualCell : public QWidget {
    Q_OBJECT

public:
    AutomatedAccrualCell(int width, const QString& lineId, const AccrualCellState& state, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* prefix() const { return m_prefix; }
    // Null without a restore handler.
    QToolButton* restoreControl() const;
    void setCellWidth(int width);
    void redraw(const AccrualCellState& state);

signals:
    void amountTyped(CvrMoney amount);
    void restoreRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook(const AccrualCellState& state);
    void placeRestoreControl();

    CvrCellBox* m_box;
    QLabel* m_prefix;
    QLineEdit* m_field;
    QToolButton* m_restore;
    AccrualCellBuffer m_buffer;
    CvrTypedAmountGuard* m_guard;
};

// A read-only amount, optionally sign-coloured, with an optional detail line and tap.
class ReadMoneyCell : public QWidget {
    Q_OBJECT

public:
    ReadMoneyCell(int width, QWidget* parent = nullptr);

    void setCellWidth(int width);
    void display(CvrMoney amount, bool signColoured, const std::optional<QString>& detail, bool tappable,
              const QString& hoverText, const std::optional<CvrCalculationHover>& calculation);
    QLabel* amountLabel() const { return m_amount; }
    QLabel* detailLabel() const { return m_detail; }
    CvrCellBox* box() const { return m_box; }

signals:
    void tapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideDetail();

    CvrCellBox* m_box;
    QLabel* m_amount;
    QLabel* m_detail;
    QString m_detailText;
};

class ReadTextCell : public QWidget {
    Q_OBJECT

public:
    ReadTextCell(int width, QWidget* parent = nullptr);

    void setCellWidth(int width);
    void display(const QString& text, const std::optional<CvrCalculationHover>& calculation);
    QLabel* textLabel() const { return m_text; }

private:
    CvrCellBox* m_box;
    QLabel* m_text;
};

// The three history cells: an icon, the amount over a caption, a tap.
class HistoryButtonCell : public QWidget {
    Q_OBJECT

public:
    HistoryButtonCell(int width, QWidget* parent = nullptr);

    void setCellWidth(int width);
    QLabel* amountLabel() const { return m_amount; }
    QLabel* captionLabel() const { return m_caption; }
    QLabel* iconLabel() const { return m_icon; }
    CvrCellBox* box() const { return m_box; }

signals:
    void tapped();

protected:
    void showFigures(const QString& icon, const QColor& iconColour, CvrMoney amount, const QString& caption,
                     const QColor& captionColour, int captionWeight);

    CvrCellBox* m_box;
    QLabel* m_icon;
    QLabel* m_amount;
    QLabel* m_caption;
};

class CostHistoryCell : public HistoryButtonCell {
    Q_OBJECT

public:
    CostHistoryCell(int width, QWidget* parent = nullptr);
    void display(CvrMoney amount, int entries);
};

class ChangeHistoryCell : public HistoryButtonCell {
    Q_OBJECT

public:
    ChangeHistoryCell(int width, QWidget* parent = nullptr);
    void display(CvrMoney amount, int approvedEntries, int uncostedCount, CvrMoney uncostedTotal);
};

class ClientVariationCell : public HistoryButtonCell {
    Q_OBJECT

public:
    ClientVariationCell(int width, QWidget* parent = nullptr);
    void display(const QList<CvrApprovedVariationSource>& sources, const QList<CvrClientVariationEntry>& entries);
};

} // namespace corvane::cvr
