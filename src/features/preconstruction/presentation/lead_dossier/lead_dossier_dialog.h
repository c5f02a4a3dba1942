#pragma once

// The lead dossier ("Lead details"): the intelligence brief of a discovered lead with its action
// position, decision, hand-over into tendering and five sections, and the pieces it is made of.

#include "features/preconstruction/domain/lead_record.h"
#include "features/preconstruction/presentation/bid_approval_notifications/notification_overlay_dialog.h"

#include <QUrl>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace corvane::preconstruction {

class IntelligencePageController;

// Tiles of equal width laid `wideCount` to a row from `wideFrom` pixels, else `narrowCount`.
class DossierTileGrid : public QWidget {
    Q_OBJECT

public:
    DossierTileGrid(QList<QWidget*> tiles, int wideFrom, int wideCount, int narrowCount, int gap,
                    QWidget* parent = nullptr);
    // As laid out at the current width (0 before the first layout).
    int tilesPerRow() const { return m_perRow; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static int tileHeight(QWidget* tile, int width);

    QList<QWidget*> m_tiles;
    int m_wideFrom;
    int m_wideCount;
    int m_narrowCount;
    int m_gap;
    int m_perRow = 0;
};

// The round fit gauge: filled to score / 100, violet below 90, green from 90; the score unclamped.
class FitRing : public QWidget {
    Q_OBJECT

public:
    explicit FitRing(int score, QWidget* parent = nullptr);
    QColor colour() const;
    int score() const { return m_score; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_score;
};

// What a section is drawn from, and its outward actions.
struct DossierSectionInput {
    IntelligenceOpportunity lead;
    OpportunityDossier dossier;
    std::optional<QString> outcome;
    std::function<void()> recordOutcome;
    // Opens a network search in the browser; `from` is the card asking.
    std::function<void(QWidget* from, QUrl url)> search;
};

QWidget* buildDossierSection(DossierSection section, const DossierSectionInput& input, QWidget* parent);
// The delivery window block with its four tiles and the programme check.
QWidget* buildLeadProgrammeWindow(const IntelligenceOpportunity& lead, const OpportunityDossier& dossier,
                                  QWidget* parent);

class LeadDossierDialog : public NotificationOverlayDialog {
    Q_OBJECT

public:
    LeadDossierDialog(QWidget* page, IntelligencePageController* controller, IntelligenceOpportunity lead);

    DossierSection section() const { return m_section; }
    const IntelligenceOpportunity& lead() const { return m_lead; }
    // Draws the brief afresh from the page's current maps and journal.
    void rebuild();
    void chooseSection(DossierSection section);

private:
    QWidget* buildBrief();
    QWidget* buildActionPosition(QWidget* parent);
    QWidget* buildFooter(QWidget* parent);
    QWidget* buildChips(QWidget* parent);
    void runAndRebuild(std::function<QCoro::Task<void>()> action);
    void openHealthCheck();
    void search(QWidget* from, QUrl url);

    QPointer<QWidget> m_page;
    QPointer<IntelligencePageController> m_controller;
    IntelligenceOpportunity m_lead;
    DossierSection m_section = DossierSection::overview;
    QScrollArea* m_scroll = nullptr;
};

} // namespace corvane::preconstruction
