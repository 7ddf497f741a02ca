#include "my_account_routes.h"

#include "auth_routes.h"
#include "test_backend.h"

namespace velmora::testbackend {

namespace my_account {

QString textOf(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

Answer refusal(const RecordedRequest& request, const char* english, const QString& arabic) {
    return Answer::envelope(nullptr, false, request.inLanguage(QString::fromUtf8(english), arabic));
}

Answer notOwner() {
    return Answer::envelope(nullptr, false, QStringLiteral("Only the store owner can do this"), 1403);
}

} // namespace my_account

KeptLists MyAccountRoutes::keptLists() {
    return {{QStringLiteral("myAccount.orderEmails"),
             [this] {
                 Json all = Json::object();
                 for (auto it = orderEmails.cbegin(); it != orderEmails.cend(); ++it)
                     all[it.key().toStdString()] = *it;
                 Json deleted = Json::array();
                 for (const qint64 merchant : deletions)
                     deleted.push_back(merchant);
                 return Json{{"orderEmails", all}, {"deletions", deleted}};
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 const Json emails = kept.value("orderEmails", Json::object());
                 for (const auto& [member, enabled] : emails.items())
                     if (enabled.is_boolean())
                         orderEmails.insert(QString::fromStdString(member), enabled.get<bool>());
                 for (const Json& merchant : kept.value("deletions", Json::array()))
                     if (merchant.is_number_integer()) deletions.append(merchant.get<qint64>());
             }},
            {QStringLiteral("myAccount.accounts"),
             [this] {
                 Json all = Json::object();
                 for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
                     all[it.key().toStdString()] = *it;
                 return all;
             },
             [this](const Json& kept) {
                 if (!kept.is_object()) return;
                 for (const auto& [member, account] : kept.items())
                     if (account.is_object()) accounts.insert(QString::fromStdString(member), account);
             },
             [this](const Json& written) { return sameById(accounts, written); }}};
}

MyAccountRoutes::MyAccountRoutes(TestBackend& backend, AuthRoutes& auth)
    : m_auth(auth) {
    using namespace my_account;
    accounts.insert(QLatin1String(AuthRoutes::kDemoEmail), Json{{"firstName", "Salim"},
                                                                {"lastName", "Al Harthy"},
                                                                {"email", AuthRoutes::kDemoEmail},
                                                                {"phoneNo", "+96899112233"}});
    accounts.insert(QLatin1String(kViewerEmail), Json{{"firstName", "Maryam"},
                                                      {"lastName", "Al Balushi"},
                                                      {"email", kViewerEmail},
                                                      {"phoneNo", "+96899445566"}});
    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    backend.serve(get, QLatin1String(kAccountPath), [this](const RecordedRequest& request) {
        return Answer::envelope(accountOf(memberOf(request)));
    });
    backend.serve(post, QLatin1String(kUpdateAccountPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const QString first = textOf(body, "firstName").trimmed();
        if (first.isEmpty())
            return refusal(request, "The first name is required", QStringLiteral("الاسم الأول مطلوب"));
        Json& account = accountOf(memberOf(request));
        account["firstName"] = first.toStdString();
        account["lastName"] = textOf(body, "lastName").trimmed().toStdString();
        account["phoneNo"] = textOf(body, "phoneNo").trimmed().toStdString();
        return Answer::envelope(true);
    });
    backend.serve(get, QLatin1String(kOrderEmailsPath), [this](const RecordedRequest& request) {
        const QString member = memberOf(request);
        return Answer::envelope(Json{{"canSeeOrders", !canSeeOrders || canSeeOrders(member)},
                                     {"orderEmails", orderEmails.value(member, true)}});
    });
    backend.serve(post, QLatin1String(kSetOrderEmailsPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        if (!body.is_object() || !body.value("Enabled", Json()).is_boolean()) return Answer::withStatus(400);
        orderEmails.insert(memberOf(request), body["Enabled"].get<bool>());
        return Answer::envelope(true);
    });
    backend.serve(post, QLatin1String(kPasswordPath), [this](const RecordedRequest& request) {
        const Json body = request.json();
        const QString fresh = textOf(body, "newPassword");
        if (fresh.size() < 10)
            return refusal(request, "The new password must have at least 10 characters",
                           QStringLiteral("يجب أن تتكون كلمة المرور الجديدة من 10 أحرف على الأقل"));
        if (!m_auth.changePassword(memberOf(request), textOf(body, "currentPassword"), fresh))
            return refusal(request, "The current password is not correct",
                           QStringLiteral("كلمة المرور الحالية غير صحيحة"));
        return Answer::envelope(true);
    });
    backend.serve(post, QLatin1String(kActivatePath), [this](const RecordedRequest& request) {
        if (!isOwner(request)) return notOwner();
        const QString service = textOf(request.json(), "serviceType").toLower();
        if (service != u"ecommerce" && service != u"whatsapp") return Answer::withStatus(400);
        const std::optional<Json> token = m_auth.activateService(memberOf(request), service);
        if (!token) return Answer::withStatus(401);
        return Answer::envelope(*token);
    });
    backend.serve(post, QLatin1String(kDeletePath), [this](const RecordedRequest& request) {
        if (!isOwner(request)) return notOwner();
        deletions.append(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
        return Answer::envelope(true);
    });
}

QString MyAccountRoutes::memberOf(const RecordedRequest& request) const {
    const Json claims = AuthRoutes::bearerClaims(request);
    if (claims.is_object() && claims.value("sub", Json()).is_string())
        return QString::fromStdString(claims["sub"].get<std::string>());
    return QLatin1String(AuthRoutes::kDemoEmail);
}

bool MyAccountRoutes::isOwner(const RecordedRequest& request) const {
    const qint64 merchant = AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId);
    const std::optional<QString> owner = m_auth.ownerOf(merchant);
    return owner && owner->compare(memberOf(request), Qt::CaseInsensitive) == 0;
}

Json& MyAccountRoutes::accountOf(const QString& member) {
    auto it = accounts.find(member);
    if (it == accounts.end()) {
        Json account{{"firstName", member.section(u'@', 0, 0).toStdString()},
                     {"lastName", ""},
                     {"email", member.toStdString()},
                     {"phoneNo", ""}};
        if (const Json* row = teamRecordOf ? teamRecordOf(member) : nullptr)
            for (const char* key : {"firstName", "lastName", "phoneNo"})
                if (row->value(key, Json()).is_string()) account[key] = (*row)[key];
        it = accounts.insert(member, std::move(account));
    }
    return *it;
}

} // namespace velmora::testbackend
