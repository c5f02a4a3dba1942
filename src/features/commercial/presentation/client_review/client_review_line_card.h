#pragma once

#include "features/commercial/domain/commercial_line.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <memory>

class QComboBox;
class QPlainTextEdit;

namespace corvane::commercial {

class CommercialClientReviewController;

// One statement line as the client answers it: the summary and money chips, the history,
// breakdown and evidence panels the line has, then "Client comment / dispute" and the "RAG
// response" drop-down. Answers go through the controller at once. Named "clientReviewLineCard_"
// and the line id.
class ClientReviewLineCard : public QFrame {
    Q_OBJECT

public:
    ClientReviewLineCard(std::shared_ptr<CommercialLine> line, CommercialClientReviewController* controller,
                         QString token, bool narrow, QWidget* parent = nullptr);

    bool showsContractorUpdate() const { return m_contractorUpdate; }
    QComboBox* responseField() const { return m_response; }
    QPlainTextEdit* commentField() const { return m_comment; }

private:
    void tintResponseField();

    std::shared_ptr<CommercialLine> m_line;
    QPointer<CommercialClientReviewController> m_controller;
    bool m_contractorUpdate;
    QComboBox* m_response = nullptr;
    QPlainTextEdit* m_comment = nullptr;
};

// The review field look: white, dense, grey outline, violet when focused.
QString clientReviewInputStyle();

} // namespace corvane::commercial
