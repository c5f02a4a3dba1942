#pragma once
// One project's value of one resource column that saves itself: on Enter and when the field loses
// focus, the trimmed text is saved when it differs from the last value known to be stored. One
// save runs at a time; a trigger while it runs is dropped. A failed save keeps the old stored
// value, so the next trigger tries again; the typed text is never replaced.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace corvane {
class ProgressRing;
}

namespace corvane::master_programme {

class CustomResourceValueCell : public QWidget {
    Q_OBJECT

public:
    using SaveAction = std::function<QCoro::Task<void>(QString value)>;

    CustomResourceValueCell(const QString& initialValue, const QString& label, bool enabled, SaveAction save,
                            QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    const QString& savedValue() const { return m_savedValue; }
    bool isSaving() const { return m_saving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void save();
    QCoro::Task<void> runSave(QString value);

    QLineEdit* m_field;
    ProgressRing* m_spinner;
    SaveAction m_save;
    QString m_savedValue;
    bool m_saving = false;
};

} // namespace corvane::master_programme
