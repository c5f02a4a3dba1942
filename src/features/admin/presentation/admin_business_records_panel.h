#pragma once

#include "core/json/json.h"
#include "core/state/async_value.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QColor;
class QVBoxLayout;
class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::admin {

class PlatformAccountingRepository;

// The one form for the operator's bookkeeping records: an expense or supplier credit (with its
// private receipt), or a reserve pot. The record's id is made once per opening, so Save pressed
// again after a failure writes the same row again. While saving every button is off and the
// dialog cannot be closed.
class BusinessRecordDialog : public QDialog {
    Q_OBJECT

public:
    BusinessRecordDialog(std::shared_ptr<PlatformAccountingRepository> repository, bool pot,
                         std::optional<Json> record, QWidget* parent = nullptr);

    bool isPot() const { return m_pot; }
    bool isSaving() const { return m_saving; }
    // The stored id, or one made the first time it is asked for.
    QString recordId();
    QString potKey();

    // The text box of a column (a line or a several-line box), its message under it.
    QWidget* fieldBox(const QString& column) const;
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    QLabel* fieldError(const QString& column) const;
    // Whether the column's field is on the form now (the payment date only while paid).
    bool isFieldShown(const QString& column) const;

    QComboBox* entryKindBox() const { return m_entryKind; }
    QComboBox* scopeBox() const { return m_scope; }
    QCheckBox* paidSwitch() const { return m_paid; }
    QPushButton* attachButton() const { return m_attach; }
    QPushButton* downloadButton() const { return m_download; }
    QPushButton* archiveButton() const { return m_archive; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* errorLabel() const { return m_error; }

    QCoro::Task<void> save();
    QCoro::Task<void> attachReceipt();
    QCoro::Task<void> downloadReceipt();
    QCoro::Task<void> archive();

public slots:
    void reject() override;

private:
    enum class Kind { Text, Date, Money };
    struct Field {
        QString column;
        QString label;
        Kind kind = Kind::Text;
        bool required = false;
        QLineEdit* line = nullptr;
        QPlainTextEdit* lines = nullptr;
        QLabel* error = nullptr;
        QWidget* block = nullptr;
    };

    void field(QWidget* parent, const QString& column, const QString& label, Kind kind = Kind::Text,
               bool required = false, int lines = 1, int maxLength = 250);
    const Field* find(const QString& column) const;
    QString initialText(const QString& column, Kind kind) const;
    bool validate();
    void setSaving(bool saving);
    void showError(const QString& text);
    void updatePaid();
    Json potRow();
    Json expenseRow();

    std::shared_ptr<PlatformAccountingRepository> m_repository;
    bool m_pot = false;
    std::optional<Json> m_record;
    QString m_recordId;
    bool m_saving = false;
    std::optional<QByteArray> m_receiptBytes;
    QString m_receiptName;
    QList<Field> m_fields;
    QVBoxLayout* m_form = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_entryKind = nullptr;
    QComboBox* m_scope = nullptr;
    QCheckBox* m_paid = nullptr;
    QPushButton* m_attach = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_archive = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_error = nullptr;
};

// Opens the dialog over `context`'s window; true after a save or an archive, false otherwise.
// `container` must outlive the wait.
QCoro::Task<bool> showBusinessRecordDialog(QWidget* context, ProviderContainer& container, bool pot,
                                           std::optional<Json> record);

// The operator's expenses and reserve pots in two sections that open and close (both closed at
// first): each list from its data source, the dialog to add or edit, and after every dialog both
// lists reload and `changed` runs. Lines stay while the lists reload.
class AdminBusinessRecordsPanel : public QWidget {
    Q_OBJECT

public:
    AdminBusinessRecordsPanel(ProviderContainer& container, std::function<void()> changed, QWidget* parent = nullptr);

    QPushButton* expensesToggle() const { return m_expensesToggle; }
    QPushButton* potsToggle() const { return m_potsToggle; }
    QWidget* expensesSection() const { return m_expensesBody; }
    QWidget* potsSection() const { return m_potsBody; }
    QPushButton* addExpenseButton() const { return m_addExpense; }
    QPushButton* addPotButton() const { return m_addPot; }
    // What each list shows now, one entry per line: "title\nsubtitle", or the state line.
    QStringList expenseLines() const;
    QStringList potLines() const;
    // The pencil of a line, by its place.
    QPushButton* expenseEditButton(int line) const;
    QPushButton* potEditButton(int line) const;
    // The funding colour name ("Red", "Amber", "Green") of a pot line.
    QString potStatus(int line) const;

    // Opens the dialog (a pot or an expense; the row, or none for a new one), waits until it
    // closes whatever its result, then refreshes.
    QCoro::Task<void> edit(bool pot, std::optional<Json> row);
    // Both lists load again and `changed` runs.
    void refresh();

    // The seven standard pots first (the stored row in place of a default), then the other
    // stored pots in load order.
    static QList<Json> potRows(const QList<Json>& stored);
    // "Target: … · Recorded balance: … · Shortfall: …".
    static QString potFigures(const Json& pot);

private:
    void showExpenses(const AsyncValue<QList<Json>>& expenses);
    void showPots(const AsyncValue<QList<Json>>& pots);
    // Into the emptied list.
    void fillExpenses(const AsyncValue<QList<Json>>& expenses);
    void fillPots(const AsyncValue<QList<Json>>& pots);
    QWidget* line(const QString& title, const QString& subtitle, const QString& tooltip, std::optional<QColor> dot,
                  std::function<void()> onEdit, QWidget* parent);

    ProviderContainer& m_container;
    std::function<void()> m_changed;
    QPushButton* m_expensesToggle = nullptr;
    QPushButton* m_potsToggle = nullptr;
    QWidget* m_expensesBody = nullptr;
    QWidget* m_potsBody = nullptr;
    QPushButton* m_addExpense = nullptr;
    QPushButton* m_addPot = nullptr;
    QVBoxLayout* m_expenseList = nullptr;
    QVBoxLayout* m_potList = nullptr;
    QObject* m_expenseWatch = nullptr;
    QObject* m_potWatch = nullptr;
};

} // namespace corvane::admin
