#pragma once

// The hand-over of a secured tender: its planning project becomes the live project in Pre-start,
// with the reason it was won, its project manager, its anticipated dates and the programme's
// starting point, and the user is told what was carried across.

#include "features/preconstruction/domain/tender_record.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;

namespace corvane::preconstruction {

class IntelligencePageController;

// One thing the live project takes over: ready (green tick, green outline, "Continues as the
// editable project baseline") or "Not prepared" with its own icon in grey.
class HandoverAssetRow : public QWidget {
    Q_OBJECT

public:
    HandoverAssetRow(const QString& icon, const QString& title, bool ready, QWidget* parent = nullptr);

    void setReady(bool ready);
    bool isReady() const { return m_ready; }
    QString title() const;
    QString note() const;

private:
    QString m_icon;
    bool m_ready = false;
    QLabel* m_glyph;
    QLabel* m_title;
    QLabel* m_note;
};

QCoro::Task<void> convertWonTender(QWidget* page, IntelligencePageController* controller,
                                   TenderRecord tender);

} // namespace corvane::preconstruction
