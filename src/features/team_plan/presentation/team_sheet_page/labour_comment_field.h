#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace corvane::team_plan {

// A box that stores its trimmed text once when left (or on Enter in the one-line form), never
// overwritten while focused, and saves nothing when it goes.
class LabourCommentField : public QWidget {
    Q_OBJECT

public:
    LabourCommentField(const QString& key, const QString& value, bool multiLine, int maximumLength,
                       const QString& hint, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString text() const;
    bool isEditing() const;
    void setEditable(bool enabled);
    // Its row is going: leaving the box from now on saves nothing.
    void dispose() { m_disposed = true; }

signals:
    void saveRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QString m_savedValue;
    int m_maximumLength;
    bool m_disposed = false;
};

} // namespace corvane::team_plan
