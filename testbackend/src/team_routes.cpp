#include "team_routes.h"

#include "auth_routes.h"
#include "test_backend.h"

#include <QDateTime>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

#include <variant>

namespace velmora::testbackend {

namespace teamdata {

constexpr const char* kTeamArea = "core.admins";

struct AreaSeed {
    const char* key;
    const char* parent;
    bool toggleOnly;
    bool noEdit;
    bool sensitive;
};
// The areas the platform offers, in its display order.
constexpr AreaSeed kAreas[] = {
    {"core.company", nullptr, false, false, false},
    {"core.wallet", nullptr, false, false, true},
    {"core.admins", nullptr, false, false, true},
    {"ecommerce.overview", nullptr, false, true, false},
    {"ecommerce.orders", nullptr, false, false, false},
    {"ecommerce.orders.refund", "ecommerce.orders", false, false, true},
    {"ecommerce.orders.cancel", "ecommerce.orders", false, false, false},
    {"ecommerce.abandoned_carts", nullptr, false, false, false},
    {"ecommerce.customers", nullptr, false, false, false},
    {"ecommerce.customers.export", nullptr, true, false, false},
    {"ecommerce.ratings", nullptr, false, false, false},
    {"ecommerce.products", nullptr, false, false, false},
    {"ecommerce.products.delete", "ecommerce.products", false, false, false},
    {"ecommerce.products.import_export", "ecommerce.products", false, false, false},
    {"ecommerce.classifications", nullptr, false, false, false},
    {"ecommerce.variants", nullptr, false, false, false},
    {"ecommerce.brands", nullptr, false, false, false},
    {"ecommerce.tags", nullptr, false, false, false},
    {"ecommerce.discounts", nullptr, false, false, false},
    {"ecommerce.inventory", nullptr, false, false, false},
    {"ecommerce.inventory_transactions", nullptr, false, true, false},
    {"ecommerce.suppliers", nullptr, false, false, false},
    {"ecommerce.supply_orders", nullptr, false, false, false},
    {"ecommerce.transfers", nullptr, false, false, false},
    {"ecommerce.branches", nullptr, false, false, false},
    {"ecommerce.inventories", nullptr, false, false, false},
    {"ecommerce.homepage", nullptr, false, false, false},
    {"ecommerce.storefront", nullptr, false, false, false},
    {"ecommerce.storefront.custom_css", "ecommerce.storefront", false, false, false},
    {"ecommerce.marketing", nullptr, false, false, false},
    {"ecommerce.delivery", nullptr, false, false, false},
    {"ecommerce.payment_gateways", nullptr, false, false, true},
    {"ecommerce.domain", nullptr, false, false, false},
    {"ecommerce.pos", nullptr, true, false, false},
    {"ecommerce.zatca", nullptr, true, false, false},
    {"ecommerce.whatsapp_slots", nullptr, false, false, false},
    {"ecommerce.subscription", nullptr, false, false, true},
    {"messaging.overview", nullptr, false, true, false},
    {"messaging.inbox", nullptr, false, false, false},
    {"messaging.inbox.assign", "messaging.inbox", false, false, false},
    {"messaging.templates", nullptr, false, false, false},
    {"messaging.campaigns", nullptr, false, false, false},
    {"messaging.history", nullptr, false, true, false},
    {"messaging.channels", nullptr, false, false, false},
    {"messaging.profile", nullptr, false, false, false},
    {"messaging.api_keys", nullptr, false, false, true},
    {"messaging.subscription", nullptr, false, false, true},
};

QString textOf(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::optional<qint64> idOf(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<qint64>();
}

Json* byKey(Json& list, const char* key, qint64 id) {
    for (Json& record : list)
        if (record.value(key, Json()) == Json(id)) return &record;
    return nullptr;
}

const Json* byKey(const Json& list, const char* key, qint64 id) {
    for (const Json& record : list)
        if (record.value(key, Json()) == Json(id)) return &record;
    return nullptr;
}

const AreaSeed* seedOf(const QString& key) {
    for (const AreaSeed& area : kAreas)
        if (key == QLatin1String(area.key)) return &area;
    return nullptr;
}

Answer forbidden() {
    return permissionRefusal(kTeamArea);
}

Answer refusal(const RecordedRequest& request, const char* english, const QString& arabic) {
    return Answer::envelope(nullptr, false, request.inLanguage(QString::fromUtf8(english), arabic));
}

Json levels(std::initializer_list<std::pair<const char*, int>> entries) {
    Json list = Json::array();
    for (const auto& [key, level] : entries)
        list.push_back(Json{{"areaKey", key}, {"level", level}});
    return list;
}

Json everyArea(int level, const char* prefix = "") {
    Json list = Json::array();
    for (const AreaSeed& area : kAreas)
        if (QLatin1String(area.key).startsWith(QLatin1String(prefix)))
            list.push_back(Json{{"areaKey", area.key}, {"level", area.noEdit ? std::min(level, 1) : level}});
    return list;
}

Json builtInRoles() {
    const auto role = [](qint64 id, const char* key, const char* en, const char* ar, bool all, Json areas) {
        return Json{{"id", id},         {"nameEn", en},     {"nameAr", ar},     {"systemKey", key},
                    {"isSystem", true}, {"grantsAll", all}, {"isActive", true}, {"areas", std::move(areas)}};
    };
    Json store = everyArea(2, "ecommerce.");
    store.push_back(Json{{"areaKey", "core.company"}, {"level", 1}});
    Json support = everyArea(2, "messaging.inbox");
    support.push_back(Json{{"areaKey", "messaging.overview"}, {"level", 1}});
    support.push_back(Json{{"areaKey", "messaging.templates"}, {"level", 1}});
    return Json::array({role(TeamRoutes::kOwnerRoleId, "owner", "Owner", "المالك", true, Json::array()),
                        role(2, "store_manager", "Store manager", "مدير المتجر", false, store),
                        role(5, "support_agent", "Support agent", "موظف دعم", false, support)});
}

Json member(qint64 id, const char* first, const char* last, const char* email, const char* phone, qint64 role,
            bool owner, int inviteStatus) {
    return Json{{"userId", id},
                {"firstName", first},
                {"lastName", last},
                {"email", email},
                {"phoneNo", phone},
                {"roleId", role},
                {"isOwner", owner},
                {"isActive", true},
                {"inviteStatus", inviteStatus},
                {"inviteExpiresAt", nullptr}};
}

TeamRoutes::Team ownerOnlyTeam(const QString& email) {
    TeamRoutes::Team team;
    team.roles = builtInRoles();
    Json owner = member(1, "", "", "", "", TeamRoutes::kOwnerRoleId, true, 1);
    owner["firstName"] = email.section(u'@', 0, 0).toStdString();
    owner["email"] = email.toStdString();
    team.members.push_back(owner);
    return team;
}

} // namespace teamdata

KeptLists TeamRoutes::keptLists() {
    return {heldList("team.members", demo.members),
            heldList("team.roles", demo.roles),
            heldList("team.invitations", invitations),
            {QStringLiteral("team.others"), [this] { return keptOtherTeams(); },
             [this](const Json& kept) { restoreOtherTeams(kept); }}};
}

const Json& TeamRoutes::areaCatalogue() {
    static const Json areas = [] {
        Json list = Json::array();
        int order = 0;
        for (const teamdata::AreaSeed& area : teamdata::kAreas) {
            const QString key = QLatin1String(area.key);
            list.push_back(Json{{"areaKey", area.key},
                                {"service", key.section(u'.', 0, 0).toStdString()},
                                {"parentAreaKey", area.parent ? Json(area.parent) : Json(nullptr)},
                                {"isToggleOnly", area.toggleOnly},
                                {"noEditLevel", area.noEdit},
                                {"isSensitive", area.sensitive},
                                {"displayOrder", ++order}});
        }
        return list;
    }();
    return areas;
}

qint64 TeamRoutes::Caller::levelOf(const QString& area) const {
    if (owner || grantsAll) return teamdata::seedOf(area) && teamdata::seedOf(area)->noEdit ? 1 : 2;
    return levels.value(area, 0);
}

TeamRoutes::Caller TeamRoutes::memberRights(const Team& team, const Json& member) {
    Caller caller;
    caller.email = QString::fromStdString(member.value("email", std::string()));
    caller.owner = member.value("isOwner", false) == true;
    if (member.value("isActive", true) != true || member.value("inviteStatus", 1) == 0) return caller;
    if (member.value("roleId", Json()).is_number_integer()) caller.roleId = member["roleId"].get<qint64>();
    if (const Json* role = caller.roleId ? teamdata::byKey(team.roles, "id", *caller.roleId) : nullptr) {
        caller.grantsAll = role->value("grantsAll", false) == true;
        for (const Json& area : role->value("areas", Json::array()))
            if (area.value("areaKey", Json()).is_string() && area.value("level", Json()).is_number_integer())
                caller.levels.insert(QString::fromStdString(area["areaKey"].get<std::string>()),
                                     area["level"].get<qint64>());
    }
    return caller;
}

TeamRoutes::Team& TeamRoutes::teamOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return demo;
    return teamOfMerchant(AuthRoutes::merchantOf(request).value_or(AuthRoutes::kDemoMerchantId));
}

qint64 TeamRoutes::merchantOf(const RecordedRequest& request) {
    return AuthRoutes::isDemoMerchant(request) ? AuthRoutes::kDemoMerchantId
                                               : *AuthRoutes::merchantOf(request);
}

TeamRoutes::Team& TeamRoutes::teamOfMerchant(qint64 merchant) {
    if (merchant == AuthRoutes::kDemoMerchantId) return demo;
    auto it = m_others.find(merchant);
    if (it == m_others.end())
        it = m_others.insert(merchant, teamdata::ownerOnlyTeam(m_auth.ownerOf(merchant).value_or(QString())));
    return *it;
}

const Json* TeamRoutes::memberByEmail(const QString& email) const {
    const auto in = [&email](const Team& team) -> const Json* {
        for (const Json& member : team.members)
            if (QString::fromStdString(member.value("email", std::string()))
                    .compare(email, Qt::CaseInsensitive) == 0)
                return &member;
        return nullptr;
    };
    if (const Json* found = in(demo)) return found;
    for (const Team& team : m_others)
        if (const Json* found = in(team)) return found;
    return nullptr;
}

Json TeamRoutes::signatureOf(const Json& member) const {
    Json signer{{"userID", member.value("userId", Json())},
                {"firstName", member.value("firstName", Json(""))},
                {"lastName", member.value("lastName", Json(""))}};
    const QString email = QString::fromStdString(member.value("email", std::string()));
    if (const Json* account = accountOf && !email.isEmpty() ? accountOf(email) : nullptr)
        for (const char* key : {"firstName", "lastName"})
            if (account->value(key, Json()).is_string()) signer[key] = (*account)[key];
    return signer;
}

Json TeamRoutes::signerOf(const RecordedRequest& request) {
    const Team& team = teamOf(request);
    // The caller's e-mail as its row has it (the owner's for a token that names no member).
    const QString email = callerIn(team, request).email;
    if (email.isEmpty()) return Json();
    for (const Json& member : team.members)
        if (QString::fromStdString(member.value("email", std::string()))
                .compare(email, Qt::CaseInsensitive) == 0)
            return signatureOf(member);
    return Json();
}

Json TeamRoutes::signatureOf(const RecordedRequest& request, const Json& userId) {
    if (!userId.is_number_integer()) return Json();
    const Json* member = teamdata::byKey(teamOf(request).members, "userId", userId.get<qint64>());
    return member ? signatureOf(*member) : Json();
}

Json TeamRoutes::keptOtherTeams() const {
    Json all = Json::object();
    for (auto it = m_others.cbegin(); it != m_others.cend(); ++it)
        all[std::to_string(it.key())] = Json{{"members", it->members}, {"roles", it->roles}};
    return all;
}

void TeamRoutes::restoreOtherTeams(const Json& kept) {
    if (!kept.is_object()) return;
    for (const auto& [key, record] : kept.items()) {
        bool ok = false;
        const qint64 merchant = QString::fromStdString(key).toLongLong(&ok);
        if (!ok || !record.is_object() || !record.value("members", Json()).is_array() ||
            !record.value("roles", Json()).is_array())
            continue;
        m_others.insert(merchant, Team{record["members"], record["roles"]});
    }
}

void TeamRoutes::sendInvitation(qint64 merchant, const Json& member) {
    const Json userId = member.value("userId", Json());
    for (auto it = invitations.begin(); it != invitations.end();)
        if (it->value("merchant", Json()) == Json(merchant) && it->value("userId", Json()) == userId)
            it = invitations.erase(it);
        else
            ++it;
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    invitations[token.toStdString()] = Json{{"merchant", merchant}, {"userId", userId}};
    if (invitationSent)
        invitationSent(QString::fromStdString(member.value("email", std::string())),
                       QStringLiteral("/invite?token=") + token);
}

void TeamRoutes::serveInvitations(TestBackend& backend) {
    using namespace teamdata;
    // The invitation's member, or the refusal its token gets.
    const auto invited = [this](const RecordedRequest& request,
                                const QString& token) -> std::variant<std::pair<qint64, Json*>, Answer> {
        const Json found = invitations.value(token.toStdString(), Json());
        const auto refuse = [&request](int code, const char* english, const QString& arabic) {
            return Answer::envelope(nullptr, false, request.inLanguage(QString::fromUtf8(english), arabic),
                                    code);
        };
        if (!found.is_object() || !found.value("merchant", Json()).is_number_integer())
            return refuse(kInviteNotValid, "This invitation is not valid",
                          QStringLiteral("هذه الدعوة غير صالحة"));
        const qint64 merchant = found["merchant"].get<qint64>();
        Json* member =
            byKey(teamOfMerchant(merchant).members, "userId",
                  found.value("userId", Json()).is_number_integer() ? found["userId"].get<qint64>() : 0);
        if (!member || member->value("inviteStatus", 1) != 0)
            return refuse(kInviteCancelled, "This invitation was withdrawn",
                          QStringLiteral("تم سحب هذه الدعوة"));
        const QDateTime expires = QDateTime::fromString(
            QString::fromStdString(member->value("inviteExpiresAt", std::string())), Qt::ISODate);
        if (expires.isValid() && expires < QDateTime::currentDateTimeUtc())
            return refuse(kInviteExpired, "This invitation has expired",
                          QStringLiteral("انتهت صلاحية هذه الدعوة"));
        return std::pair{merchant, member};
    };
    backend.serve(
        QStringLiteral("GET"), QLatin1String(kInviteInfoPath), [invited](const RecordedRequest& request) {
            const QString token =
                QUrlQuery(request.query).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
            auto found = invited(request, token);
            if (auto* refused = std::get_if<Answer>(&found)) return *refused;
            const auto [merchant, member] = std::get<std::pair<qint64, Json*>>(found);
            const bool demoStore = merchant == AuthRoutes::kDemoMerchantId;
            return Answer::envelope(Json{
                {"token", token.toStdString()},
                {"email", member->value("email", Json())},
                {"firstName", member->value("firstName", Json())},
                {"lastName", member->value("lastName", Json())},
                {"storeName",
                 request
                     .inLanguage(demoStore ? QStringLiteral("Muscat Perfumes") : QStringLiteral("My store"),
                                 demoStore ? QStringLiteral("عطور مسقط") : QStringLiteral("متجري"))
                     .toStdString()},
                {"isArabic", request.asksArabic()}});
        });
    backend.serve(QStringLiteral("POST"), QLatin1String(kAcceptInvitePath),
                  [this, invited](const RecordedRequest& request) {
                      const Json body = request.json().is_object() ? request.json() : Json::object();
                      const QString token = textOf(body, "token");
                      auto found = invited(request, token);
                      if (auto* refused = std::get_if<Answer>(&found)) return *refused;
                      const auto [merchant, member] = std::get<std::pair<qint64, Json*>>(found);
                      const QString password = textOf(body, "newPassword");
                      if (password.size() < 8)
                          return refusal(request, "The password must have at least 8 characters",
                                         QStringLiteral("يجب أن تتكون كلمة المرور من 8 أحرف على الأقل"));
                      if (!textOf(body, "firstName").trimmed().isEmpty())
                          (*member)["firstName"] = textOf(body, "firstName").trimmed().toStdString();
                      if (body.contains("lastName"))
                          (*member)["lastName"] = textOf(body, "lastName").trimmed().toStdString();
                      (*member)["inviteStatus"] = 1;
                      (*member)["inviteExpiresAt"] = nullptr;
                      MerchantAccount account{QString::fromStdString(member->value("email", std::string())),
                                              {},
                                              merchant,
                                              m_auth.servicesOf(merchant)};
                      account.setPassword(password);
                      m_auth.addAccount(std::move(account));
                      invitations.erase(token.toStdString());
                      if (changed) changed();
                      return Answer::envelope(true);
                  });
}

TeamRoutes::Caller TeamRoutes::callerIn(const Team& team, const RecordedRequest& request) const {
    const Json claims = AuthRoutes::bearerClaims(request);
    const QString email = claims.is_object() && claims.value("sub", Json()).is_string()
                              ? QString::fromStdString(claims["sub"].get<std::string>())
                              : QString();
    for (const Json& member : team.members) {
        const QString own = QString::fromStdString(member.value("email", std::string()));
        if (email.isEmpty() ? member.value("isOwner", false) == true
                            : own.compare(email, Qt::CaseInsensitive) == 0)
            return memberRights(team, member);
    }
    Caller nobody; // not of this team: no rights at all
    nobody.email = email;
    return nobody;
}

bool TeamRoutes::canManage(const Team& team, const Caller& caller, const Json& member) {
    if (caller.levelOf(QLatin1String(teamdata::kTeamArea)) < 2 || member.value("isOwner", false) == true)
        return false;
    if (QString::fromStdString(member.value("email", std::string()))
            .compare(caller.email, Qt::CaseInsensitive) == 0)
        return false;
    if (caller.owner) return true;
    // A member manages only those whose role it could have handed out itself.
    const Json* role = member.value("roleId", Json()).is_number_integer()
                           ? teamdata::byKey(team.roles, "id", member["roleId"].get<qint64>())
                           : nullptr;
    return !role || (role->value("grantsAll", false) != true &&
                     canEditRole(caller, {{"areas", role->value("areas", Json::array())}}));
}

bool TeamRoutes::canEditRole(const Caller& caller, const Json& role) {
    if (caller.levelOf(QLatin1String(teamdata::kTeamArea)) < 2 || role.value("isSystem", false) == true)
        return false;
    if (caller.owner) return true;
    if (role.value("grantsAll", false) == true) return false;
    for (const Json& area : role.value("areas", Json::array()))
        if (area.value("level", 0) >
            caller.levelOf(QString::fromStdString(area.value("areaKey", std::string()))))
            return false;
    return true;
}

Json TeamRoutes::permissionsOf(const RecordedRequest& request) {
    const Team& team = teamOf(request);
    const Caller caller = callerIn(team, request);
    Json answer{{"isOwner", caller.owner}, {"grantsAll", caller.owner || caller.grantsAll}};
    const Json* role = caller.roleId ? teamdata::byKey(team.roles, "id", *caller.roleId) : nullptr;
    answer["roleId"] = caller.roleId ? Json(*caller.roleId) : Json(nullptr);
    answer["roleNameEn"] = role ? role->value("nameEn", Json("")) : Json("");
    answer["roleNameAr"] = role ? role->value("nameAr", Json("")) : Json("");
    if (!caller.owner && !caller.grantsAll) {
        Json levels = Json::object();
        for (auto it = caller.levels.cbegin(); it != caller.levels.cend(); ++it)
            levels[it.key().toStdString()] = *it;
        answer["levels"] = levels;
    }
    return answer;
}

QSet<QString> TeamRoutes::demoMembersWithoutEdit(const QString& area) const {
    QSet<QString> members;
    for (const Json& member : demo.members) {
        const Caller rights = memberRights(demo, member);
        if (!rights.owner && rights.levelOf(area) < 2) members.insert(rights.email);
    }
    return members;
}

qint64 TeamRoutes::seatsIn(const RecordedRequest& request, const QString& service) {
    const Team& team = teamOf(request);
    const QString prefix = service + u'.';
    qint64 seats = 0;
    for (const Json& member : team.members) {
        if (member.value("isActive", true) != true) continue;
        const Json* role = member.value("roleId", Json()).is_number_integer()
                               ? teamdata::byKey(team.roles, "id", member["roleId"].get<qint64>())
                               : nullptr;
        bool reaches =
            member.value("isOwner", false) == true || (role && role->value("grantsAll", false) == true);
        for (const Json& area : role ? role->value("areas", Json::array()) : Json::array())
            reaches =
                reaches || (area.value("areaKey", Json()).is_string() &&
                            QString::fromStdString(area["areaKey"].get<std::string>()).startsWith(prefix));
        if (reaches) ++seats;
    }
    return seats;
}

TeamRoutes::TeamRoutes(TestBackend& backend, AuthRoutes& auth)
    : m_auth(auth) {
    using namespace teamdata;
    demo.roles = builtInRoles();
    demo.roles.push_back(Json{{"id", kViewerRoleId},
                              {"nameEn", "Viewer"},
                              {"nameAr", "مشاهد"},
                              {"systemKey", nullptr},
                              {"isSystem", false},
                              {"grantsAll", false},
                              {"isActive", true},
                              {"areas", everyArea(1)}});
    demo.roles.push_back(Json{{"id", 4},
                              {"nameEn", "Order handler"},
                              {"nameAr", "مسؤول الطلبات"},
                              {"systemKey", nullptr},
                              {"isSystem", false},
                              {"grantsAll", false},
                              {"isActive", true},
                              {"areas", levels({{"ecommerce.overview", 1},
                                                {"ecommerce.orders", 2},
                                                {"ecommerce.orders.cancel", 2},
                                                {"ecommerce.customers", 1},
                                                {"ecommerce.delivery", 1}})}});
    demo.members = Json::array(
        {member(1, "Salim", "Al Harthy", AuthRoutes::kDemoEmail, "+96899112233", kOwnerRoleId, true, 1),
         member(2, "Maryam", "Al Balushi", kViewerEmail, "+96899445566", kViewerRoleId, false, 1),
         member(3, "Khalid", "Al Rawahi", "khalid@muscat-perfumes.example", "+96891234567", 2, false, 1),
         member(4, "Aisha", "Al Kindi", "aisha@muscat-perfumes.example", "", 4, false, 0)});
    demo.members[3]["inviteExpiresAt"] =
        QDateTime::currentDateTimeUtc().addDays(6).toString(Qt::ISODate).toStdString();

    const QString get = QStringLiteral("GET");
    const QString post = QStringLiteral("POST");
    // Every answer can be scripted once or held at its gate by a test.
    const auto serve = [this, &backend](const QString& method, const char* path,
                                        TestBackend::Handler handler) {
        backend.serve(method, QLatin1String(path), [this, path, handler](const RecordedRequest& request) {
            const QString key = QLatin1String(path);
            if (const auto scripted = nextAnswers.find(key); scripted != nextAnswers.end()) {
                Answer answer = *scripted;
                nextAnswers.erase(scripted);
                return answer;
            }
            Answer answer = handler(request);
            answer.gate = gates.value(key);
            return answer;
        });
    };
    serve(get, kMembersPath, [this](const RecordedRequest& request) {
        const Team& team = teamOf(request);
        const Caller caller = callerIn(team, request);
        if (caller.levelOf(QLatin1String(kTeamArea)) < 1) return forbidden();
        Json list = Json::array();
        for (Json member : team.members) {
            const Json* role = member.value("roleId", Json()).is_number_integer()
                                   ? byKey(team.roles, "id", member["roleId"].get<qint64>())
                                   : nullptr;
            member["roleNameEn"] = role ? role->value("nameEn", Json("")) : Json("");
            member["roleNameAr"] = role ? role->value("nameAr", Json("")) : Json("");
            member["canManage"] = canManage(team, caller, member);
            const Json* own =
                accountOf ? accountOf(QString::fromStdString(member.value("email", std::string()))) : nullptr;
            if (own)
                for (const char* key : {"firstName", "lastName", "phoneNo"})
                    if (own->contains(key)) member[key] = (*own)[key];
            list.push_back(std::move(member));
        }
        return Answer::envelope(list);
    });
    serve(get, kRolesPath, [this](const RecordedRequest& request) {
        const Team& team = teamOf(request);
        const Caller caller = callerIn(team, request);
        if (caller.levelOf(QLatin1String(kTeamArea)) < 1) return forbidden();
        Json list = Json::array();
        for (Json role : team.roles) {
            int holders = 0;
            for (const Json& m : team.members)
                holders += m.value("roleId", Json()) == role.value("id", Json()) ? 1 : 0;
            role["memberCount"] = holders;
            role["canEdit"] = canEditRole(caller, role);
            list.push_back(std::move(role));
        }
        return Answer::envelope(list);
    });
    serve(get, kAreasPath, [this](const RecordedRequest& request) {
        const Caller caller = callerIn(teamOf(request), request);
        if (caller.levelOf(QLatin1String(kTeamArea)) < 1) return forbidden();
        Json list = areaCatalogue();
        for (Json& area : list)
            area["maxGrantableLevel"] =
                caller.levelOf(QString::fromStdString(area["areaKey"].get<std::string>()));
        return Answer::envelope(list);
    });

    // The writes: edit on the team first, then the row's or the role's own rule.
    const auto write = [this](auto change) {
        return [this, change](const RecordedRequest& request) {
            Team& team = teamOf(request);
            const Caller caller = callerIn(team, request);
            if (caller.levelOf(QLatin1String(kTeamArea)) < 2) return forbidden();
            const Answer answer = change(team, caller, request, request.json());
            if (changed) changed();
            return answer;
        };
    };
    const auto assignable = [](const Team& team, const Caller& caller, std::optional<qint64> roleId) {
        const Json* role = roleId ? byKey(team.roles, "id", *roleId) : nullptr;
        return role && (caller.owner || role->value("grantsAll", false) != true);
    };
    serve(post, kInvitePath,
          write([this, assignable, &ids = backend.lastIds()](
                    Team& team, const Caller& caller, const RecordedRequest& request, const Json& body) {
              const QString email = textOf(body, "email").trimmed();
              if (textOf(body, "firstName").trimmed().isEmpty() || email.isEmpty() || !email.contains(u'@'))
                  return refusal(request, "Enter a name and a valid email",
                                 QStringLiteral("أدخل الاسم وبريدًا إلكترونيًا صحيحًا"));
              if (!assignable(team, caller, idOf(body, "roleId")))
                  return refusal(request, "You cannot give this role",
                                 QStringLiteral("لا يمكنك منح هذا الدور"));
              for (const Json& m : team.members)
                  if (QString::fromStdString(m.value("email", std::string()))
                          .compare(email, Qt::CaseInsensitive) == 0)
                      return refusal(request, "This email is already in your team",
                                     QStringLiteral("هذا البريد موجود في فريقك"));
              Json invited{{"userId", ids.next("teamMember", team.members, {}, "userId")},
                           {"firstName", textOf(body, "firstName").trimmed().toStdString()},
                           {"lastName", textOf(body, "lastName").trimmed().toStdString()},
                           {"email", email.toStdString()},
                           {"phoneNo", textOf(body, "phoneNo").trimmed().toStdString()},
                           {"roleId", *idOf(body, "roleId")},
                           {"isOwner", false},
                           {"isActive", true},
                           {"inviteStatus", 0},
                           {"inviteExpiresAt",
                            QDateTime::currentDateTimeUtc().addDays(7).toString(Qt::ISODate).toStdString()}};
              team.members.push_back(std::move(invited));
              sendInvitation(merchantOf(request), team.members.back());
              return Answer::envelope(true);
          }));
    // A member call names its member by "userId"; one the caller may not manage is refused.
    const auto onMember = [](Team& team, const Caller& caller, const RecordedRequest& request,
                             const Json& body) -> std::variant<Json*, Answer> {
        Json* found = idOf(body, "userId") ? byKey(team.members, "userId", *idOf(body, "userId")) : nullptr;
        if (!found)
            return refusal(request, "This member is no longer in your team",
                           QStringLiteral("لم يعد هذا العضو في فريقك"));
        if (!canManage(team, caller, *found)) return forbidden();
        return found;
    };
    serve(post, kResendPath,
          write([this, onMember](Team& team, const Caller& caller, const RecordedRequest& request,
                                 const Json& body) {
              auto found = onMember(team, caller, request, body);
              if (auto* refused = std::get_if<Answer>(&found)) return *refused;
              Json& m = *std::get<Json*>(found);
              if (m.value("inviteStatus", 1) != 0)
                  return refusal(request, "This invitation was already accepted",
                                 QStringLiteral("تم قبول هذه الدعوة من قبل"));
              m["inviteExpiresAt"] =
                  QDateTime::currentDateTimeUtc().addDays(7).toString(Qt::ISODate).toStdString();
              sendInvitation(merchantOf(request), m);
              return Answer::envelope(true);
          }));
    serve(post, kUpdatePath,
          write([onMember, assignable](Team& team, const Caller& caller, const RecordedRequest& request,
                                       const Json& body) {
              auto found = onMember(team, caller, request, body);
              if (auto* refused = std::get_if<Answer>(&found)) return *refused;
              Json& m = *std::get<Json*>(found);
              const Json role = body.value("roleId", Json());
              const Json active = body.value("isActive", Json());
              if (!role.is_null()) {
                  if (!assignable(team, caller, idOf(body, "roleId")))
                      return refusal(request, "You cannot give this role",
                                     QStringLiteral("لا يمكنك منح هذا الدور"));
                  m["roleId"] = role;
              }
              if (active.is_boolean()) m["isActive"] = active;
              return Answer::envelope(true);
          }));
    serve(
        post, kRemovePath,
        write([onMember](Team& team, const Caller& caller, const RecordedRequest& request, const Json& body) {
            auto found = onMember(team, caller, request, body);
            if (auto* refused = std::get_if<Answer>(&found)) return *refused;
            const Json id = (*std::get<Json*>(found))["userId"];
            Json kept = Json::array();
            for (const Json& m : team.members)
                if (m.value("userId", Json()) != id) kept.push_back(m);
            team.members = std::move(kept);
            return Answer::envelope(true);
        }));
    serve(post, kDuplicatePath,
          write([&ids = backend.lastIds()](Team& team, const Caller&, const RecordedRequest& request,
                                           const Json& body) {
              const Json* role =
                  idOf(body, "roleId") ? byKey(team.roles, "id", *idOf(body, "roleId")) : nullptr;
              if (!role)
                  return refusal(request, "This role no longer exists",
                                 QStringLiteral("لم يعد هذا الدور موجودًا"));
              Json copy = *role;
              copy["id"] = ids.next("role", team.roles);
              copy["nameEn"] = role->value("nameEn", std::string()) + " (copy)";
              copy["nameAr"] = role->value("nameAr", std::string()) + " (نسخة)";
              copy["isSystem"] = false;
              copy["systemKey"] = nullptr;
              if (copy.value("grantsAll", false) == true) copy["areas"] = everyArea(2);
              copy["grantsAll"] = false;
              team.roles.push_back(std::move(copy));
              return Answer::envelope(true);
          }));
    serve(post, kDeletePath,
          write([](Team& team, const Caller& caller, const RecordedRequest& request, const Json& body) {
              const Json* role =
                  idOf(body, "roleId") ? byKey(team.roles, "id", *idOf(body, "roleId")) : nullptr;
              if (!role)
                  return refusal(request, "This role no longer exists",
                                 QStringLiteral("لم يعد هذا الدور موجودًا"));
              if (!canEditRole(caller, *role)) return forbidden();
              for (const Json& m : team.members)
                  if (m.value("roleId", Json()) == role->value("id", Json()))
                      return refusal(request, "Members still hold this role; give them another one first",
                                     QStringLiteral("ما زال أعضاء يحملون هذا الدور؛ امنحهم دورًا آخر أولًا"));
              const Json id = role->value("id", Json());
              Json kept = Json::array();
              for (const Json& r : team.roles)
                  if (r.value("id", Json()) != id) kept.push_back(r);
              team.roles = std::move(kept);
              return Answer::envelope(true);
          }));
    serve(post, kSaveRolePath,
          write([&ids = backend.lastIds()](Team& team, const Caller& caller, const RecordedRequest& request,
                                           const Json& body) {
              const QString nameEn = textOf(body, "nameEn").trimmed();
              const QString nameAr = textOf(body, "nameAr").trimmed();
              if (nameEn.isEmpty() || nameAr.isEmpty())
                  return refusal(request, "A role needs an English and an Arabic name",
                                 QStringLiteral("يحتاج الدور إلى اسم إنجليزي واسم عربي"));
              Json areas = Json::array();
              for (const Json& entry : body.value("areas", Json::array())) {
                  const QString key = textOf(entry, "areaKey");
                  const AreaSeed* seed = seedOf(key);
                  const std::optional<qint64> level = idOf(entry, "level");
                  if (!seed || !level || *level < 0 || *level > 2)
                      return refusal(request, "The permissions sent are not valid",
                                     QStringLiteral("الصلاحيات المرسلة غير صحيحة"));
                  if (*level > caller.levelOf(key) || (seed->noEdit && *level > 1) ||
                      (seed->toggleOnly && *level == 1))
                      return forbidden();
                  if (*level > 0) areas.push_back(Json{{"areaKey", seed->key}, {"level", *level}});
              }
              Json* role = nullptr;
              if (const std::optional<qint64> id = idOf(body, "id")) {
                  role = byKey(team.roles, "id", *id);
                  if (!role)
                      return refusal(request, "This role no longer exists",
                                     QStringLiteral("لم يعد هذا الدور موجودًا"));
                  if (!canEditRole(caller, *role)) return forbidden();
              } else {
                  team.roles.push_back(Json{{"id", ids.next("role", team.roles)},
                                            {"systemKey", nullptr},
                                            {"isSystem", false},
                                            {"grantsAll", false},
                                            {"isActive", true}});
                  role = &team.roles.back();
              }
              (*role)["nameEn"] = nameEn.toStdString();
              (*role)["nameAr"] = nameAr.toStdString();
              (*role)["areas"] = std::move(areas);
              return Answer::envelope(true);
          }));
    serveInvitations(backend);
}

} // namespace velmora::testbackend
