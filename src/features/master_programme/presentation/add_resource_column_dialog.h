#pragma once
// "Add resource column": one name field, each word started with a capital as typed. "Add column"
// and Enter close it with the trimmed name, and only when that name is not blank.
#include <QDialog>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace corvane::master_programme {

class AddResourceColumnDialog : public QDialog {
    Q_OBJECT

public:
    explicit AddResourceColumnDialog(QWidget* parent = nullptr);
    QLineEdit* nameField() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QString chosenName() const;

    // The trimmed name, or none when cancelled.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context);

private:
    void tryAccept();

    QLineEdit* m_name;
    QPushButton* m_add;
};

// Each word's first letter in capitals, the rest as typed.
QString capitalisedWords(const QString& text);

} // namespace corvane::master_programme
