#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace corvane::actions {

class CardText;

// One line: an icon in `colour`, "<label>: " in small body text, then the value in bold title
// text. Named "recordMetaItem".
class RecordMetaItem : public QWidget {
    Q_OBJECT

public:
    RecordMetaItem(const QString& icon, const QString& label, const QString& value, const QColor& colour,
                   QWidget* parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor colour() const { return m_colour; }

private:
    QString m_label;
    QString m_value;
    QColor m_colour;
};

} // namespace corvane::actions
