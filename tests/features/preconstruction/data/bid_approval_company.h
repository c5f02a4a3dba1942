#pragma once

// A company whose estimator issues bid decision packs to its members, each signed in with a
// password so the store knows who calls, for the tests of the bid approvals and their inbox.
#include "preconstruction_company.h"

#include <crypt.h>

#include <gtest/gtest.h>

namespace corvane::testing {

using preconstruction::BackendPreconstructionRepository;
using preconstruction::BidApprovalIssueRequest;
using preconstruction::BidApprovalNotification;

// A company whose estimator issues packs to a director, with members signed in (the store reads
// the signed-in user without a request).
struct BidApprovalCompany : PreconstructionCompany {
    PreconstructionCaller signedIn(const QString& label, const QString& jobTitle) {
        const TestUser user = fixture.createUser(label);
        fixture.addMember(workspaceId, user, Json{{"job_title", jobTitle.toStdString()}});
        char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
        crypt_data state{};
        const QByteArray hash(crypt_r("Bid-pass-1", setting, &state));
        free(setting);
        fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                    {user.id, QString::fromLatin1(hash)});
        PreconstructionCaller caller;
        caller.user = user;
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        caller.client = std::make_unique<backend::SupabaseClient>(options);
        run(caller.client->auth().signInWithPassword(user.email, QStringLiteral("Bid-pass-1")));
        caller.records = std::make_unique<BackendPreconstructionRepository>(*caller.client);
        return caller;
    }

    BidApprovalIssueRequest issue(const QString& tenderId, const PreconstructionCaller& approver,
                                  const QList<const PreconstructionCaller*>& copies) const {
        BidApprovalIssueRequest request;
        request.approverName = QStringLiteral("Dana Director");
        request.approverUserId = approver.user.id;
        for (const PreconstructionCaller* copy : copies) {
            request.copyRecipients.append({copy->user.id, copy->user.email});
        }
        request.decisionSnapshot = Json{{"version", 1}, {"approver", "Dana Director"}, {"executive_summary", "Go"}};
        request.recommendation = QStringLiteral("noBid");
        request.tenderId = tenderId;
        request.workspaceId = workspaceId;
        return request;
    }

    // "role:status:read" of every row of the tender, in the order they were inserted.
    QString rowsOf(const QString& tenderId) const {
        return value(QStringLiteral("SELECT coalesce(string_agg(notification_role || ':' || status || ':' || "
                                    "(read_at IS NOT NULL)::text, ',' ORDER BY sent_at, notification_role), '') "
                                    "FROM intelligence_bid_approval_notifications WHERE tender_id = $1::uuid"),
                     {tenderId});
    }

    BidApprovalNotification mine(PreconstructionCaller& caller, const QString& tenderId) {
        for (const BidApprovalNotification& item : run(caller.records->listMyBidApprovalNotifications(workspaceId))) {
            if (item.tenderId == tenderId) {
                return item;
            }
        }
        ADD_FAILURE() << "no notification listed";
        return {};
    }
};

} // namespace corvane::testing
