#pragma once

// The leads section of the pre-construction page: the portfolio header with its search, then one
// row per lead with its dates, value, temperature, status, owner and contact, a journal button and
// the menu of actions. It holds no state: the page builds it anew and every choice goes back
// through the callbacks.

#include "features/preconstruction/domain/lead_record.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLineEdit;

namespace corvane::preconstruction {

enum class LeadQuickAction { assign, note, contact, journal, receiveTender, dismiss };
QString leadQuickActionLabel(LeadQuickAction action);

// What one row shows of its lead.
struct LeadRegisterRowData {
    IntelligenceOpportunity lead;
    std::optional<LeadMetadata> metadata;
    QString client;
    std::optional<DateTime> tenderReceipt;
    int journalCount = 0;
    std::optional<DateTime> lastContact;
    std::optional<DateTime> nextFollowUp;
    std::optional<QString> owner;
    QString temperature;
    QString status;

    friend bool operator==(const LeadRegisterRowData&, const LeadRegisterRowData&) = default;
};

// The rows of the shown leads (already in register order), with the journal's last contacts and
// follow-ups put over the page's own.
QList<LeadRegisterRowData> leadRegisterRows(const QList<IntelligenceOpportunity>& shown, const LeadMaps& maps,
                                            const LeadJournal& journal, const DateTime& now);

struct LeadRegisterCallbacks {
    std::function<void(const QString&)> searchChanged;
    std::function<void(const IntelligenceOpportunity&)> open;
    std::function<void(LeadQuickAction, const IntelligenceOpportunity&)> action;
    // Importing a lead list; none: the register offers no import.
    std::function<void()> importLeads;
};

class LeadRegister : public QWidget {
    Q_OBJECT

public:
    // `trackedCount` and `trackedValue` are of every lead before the search.
    LeadRegister(int trackedCount, double trackedValue, QList<LeadRegisterRowData> rows, const QString& search,
                 bool focusSearch, LeadRegisterCallbacks callbacks, QWidget* parent = nullptr);

    bool searchBesideTitle() const { return m_searchBeside; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeHeader(bool beside);

    QGridLayout* m_header;
    QWidget* m_title;
    QLineEdit* m_search;
    QWidget* m_import = nullptr;
    bool m_searchBeside = true;
};

class LeadRegisterRow : public QWidget {
    Q_OBJECT

public:
    LeadRegisterRow(const LeadRegisterRowData& data, const LeadRegisterCallbacks& callbacks, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    bool contextInOneLine() const { return m_contextLine; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void arrange(int width);
    static QList<int> flowRows(int width);

    IntelligenceOpportunity m_lead;
    std::function<void(const IntelligenceOpportunity&)> m_open;
    QGridLayout* m_grid;
    QGridLayout* m_contextGrid;
    QWidget* m_identity;
    QWidget* m_values;
    QWidget* m_buttons;
    QWidget* m_context;
    QList<QWidget*> m_contextValues;
    bool m_wide = true;
    bool m_contextLine = true;
    QList<int> m_flow;
    bool m_arranged = false;
};

} // namespace corvane::preconstruction
