#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace corvane::auth {

// The coloured box the signed-out pages show under their forms: red for an error, green otherwise.
class AuthInlineMessage : public QFrame {
    Q_OBJECT

public:
    AuthInlineMessage(QString text, bool isError, QWidget* parent = nullptr);

    QString text() const;
    bool isError() const { return m_isError; }

private:
    QLabel* m_label;
    bool m_isError;
};

} // namespace corvane::auth
