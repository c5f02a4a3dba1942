#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace corvane::actions {

// A filled dot in the status colour (smaller when compact) and the status on one line, cut with
// an ellipsis; the status field's menu rows and its closed face are drawn with it.
void paintStatusOption(QPainter& painter, const QRect& area, const QString& status, bool compact, const QColor& textColour,
                       const QFont& font);

// The same as a widget. Named "statusOption".
class StatusOption : public QWidget {
    Q_OBJECT

public:
    StatusOption(const QString& status, bool compact, QWidget* parent = nullptr);

    QString status() const { return m_status; }
    bool isCompact() const { return m_compact; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_status;
    bool m_compact;
};

} // namespace corvane::actions
