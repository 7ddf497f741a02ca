#include "auth_routes.h"

#include "test_backend.h"

#include "core/json_parse.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUuid>

namespace velmora::testbackend {

namespace {

QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString bearerOf(const RecordedRequest& request) {
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer ")) return {};
    return QString::fromUtf8(header.mid(7));
}

QString textField(const Json& body, const char* key) {
    const Json value = body.is_object() ? body.value(key, Json()) : Json();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// What the platform takes for an e-mail address: one "@" with a dotted domain after it, no blanks.
bool looksLikeEmail(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype at = trimmed.indexOf(u'@');
    return at > 0 && at == trimmed.lastIndexOf(u'@') && trimmed.indexOf(u'.', at) > at + 1 &&
           !trimmed.endsWith(u'.') && !trimmed.contains(u' ');
}

Answer refusal(const RecordedRequest& request, const char* english, const QString& arabic) {
    return Answer::envelope(nullptr, false, request.inLanguage(QString::fromUtf8(english), arabic));
}

// The password stretched with its salt. A process signs the same accounts in again and again (a store
// started again on its database, each test's sign-ins), and each stretch takes 10,000 rounds: what was
// derived is remembered for the process, by a hash of the salt and password rather than by the password.
QByteArray stretched(const QString& password, const QByteArray& salt) {
    static QMutex guard;
    static QHash<QByteArray, QByteArray> derived;
    const QByteArray secret = password.toUtf8();
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(salt);
    key.addData(QByteArrayView("\0", 1));
    key.addData(secret);
    const QByteArray known = key.result();
    const QMutexLocker lock(&guard);
    if (const auto found = derived.constFind(known); found != derived.constEnd()) return *found;
    if (derived.size() >= 256) derived.clear(); // wrong passwords typed over and over stay few
    const QByteArray digest =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt, 10000, 32);
    derived.insert(known, digest);
    return digest;
}

} // namespace

KeptLists AuthRoutes::keptLists() {
    return {{QStringLiteral("auth.accounts"), [this] { return keptAccounts(); },
             [this](const Json& kept) { restoreAccounts(kept); }},
            {QStringLiteral("auth.applicationTokens"), [this] { return issuedApplicationTokens(); },
             [this](const Json& kept) { restoreApplicationTokens(kept); }}};
}

AuthRoutes::AuthRoutes(TestBackend& backend) {
    // The demo merchants that scripts/run.sh and the README name.
    m_accounts.append(
        MerchantAccount{QLatin1String(kDemoEmail), QLatin1String(kDemoPassword), kDemoMerchantId});
    m_accounts.append(
        MerchantAccount{QLatin1String(kNewStoreEmail), QLatin1String(kDemoPassword), kNewStoreMerchantId});
    const QString post = QStringLiteral("POST");
    backend.serve(post, QLatin1String(kTokenPath),
                  [this](const RecordedRequest& r) { return applicationToken(r); });
    backend.serve(
        post, QLatin1String(kLoginPath), [this](const RecordedRequest& r) { return merchantEmailLogin(r); },
        TestBackend::Changes::Nothing); // the application token it needs is kept
    backend.serve(post, QLatin1String(kSignUpPath),
                  [this](const RecordedRequest& r) { return merchantEmailSignUp(r); });
    backend.serve(post, QLatin1String(kPasswordResetPath),
                  [this](const RecordedRequest& r) { return passwordReset(r); });
}

Json AuthRoutes::bearerClaims(const RecordedRequest& request) {
    const QString token = bearerOf(request);
    return token.isEmpty() ? Json(Json::value_t::discarded) : jwtClaims(token);
}

bool AuthRoutes::isDemoMerchant(const RecordedRequest& request) {
    const std::optional<qint64> merchant = merchantOf(request);
    return !merchant || *merchant == kDemoMerchantId;
}

std::optional<qint64> AuthRoutes::merchantOf(const RecordedRequest& request) {
    const Json claims = bearerClaims(request);
    if (!claims.is_object() || !claims.contains("MerchantID") || !claims["MerchantID"].is_string())
        return std::nullopt;
    bool ok = false;
    const qint64 id = QString::fromStdString(claims["MerchantID"].get<std::string>()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

void AuthRoutes::setApplicationCredentials(const QString& userName, const QString& password) {
    m_appUserName = userName;
    m_appPassword = password;
}

void AuthRoutes::addAccount(MerchantAccount account) {
    m_accounts.append(std::move(account));
}

QString AuthRoutes::makeJwt(const Json& claims) {
    const QByteArray header = base64Url(R"({"alg":"none","typ":"JWT"})");
    const QByteArray payload = base64Url(QByteArray::fromStdString(claims.dump()));
    return QString::fromLatin1(header + '.' + payload + '.');
}

Json AuthRoutes::jwtClaims(const QString& token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) return Json(Json::value_t::discarded);
    return parseBoundedJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding));
}

Json AuthRoutes::issue(const Json& claims, QSet<QString>& into) const {
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(m_lifetimeSeconds);
    Json withExpiry = claims;
    withExpiry["jti"] = QUuid::createUuid().toString(QUuid::WithoutBraces);
    withExpiry["exp"] = expiry.toSecsSinceEpoch();
    const QString token = makeJwt(withExpiry);
    into.insert(token);
    Json entity = Json::object();
    entity["tokenString"] = token;
    entity["expireDate"] = isoDateTimeText(expiry);
    return entity;
}

Answer AuthRoutes::applicationToken(const RecordedRequest& request) {
    const Json body = request.json();
    if (!body.is_object()) return Answer::withStatus(400);
    if (!m_appUserName.isEmpty()) {
        const bool matches = body.value("applicationUserName", Json()) == Json(m_appUserName) &&
                             body.value("applicationPassword", Json()) == Json(m_appPassword);
        if (!matches)
            return Answer::envelope(nullptr, false, QStringLiteral("Invalid application credentials"));
    }
    return Answer::envelope(issue(Json{{"sub", "application"}}, m_appTokens));
}

Answer AuthRoutes::merchantEmailLogin(const RecordedRequest& request) {
    if (!m_appTokens.contains(bearerOf(request))) return Answer::withStatus(401);
    const Json body = request.json();
    if (!body.is_object() || body.value("userTypeId", Json()) != Json(2)) return Answer::withStatus(400);
    const QString email = QString::fromStdString(body.value("email", std::string()));
    const QString password = QString::fromStdString(body.value("password", std::string()));
    for (const MerchantAccount& account : m_accounts) {
        if (account.email.compare(email, Qt::CaseInsensitive) != 0 || !account.hasPassword(password))
            continue;
        Json claims = Json::object();
        claims["sub"] = account.email;
        claims["MerchantID"] = QString::number(account.merchantId);
        claims["services"] = account.services;
        claims["IsImpersonating"] = account.isImpersonating;
        return Answer::envelope(issue(claims, m_loginTokens));
    }
    return refusal(request, "Invalid email or password",
                   QStringLiteral("البريد الإلكتروني أو كلمة المرور غير صحيحة"));
}

Answer AuthRoutes::merchantEmailSignUp(const RecordedRequest& request) {
    if (!m_appTokens.contains(bearerOf(request))) return Answer::withStatus(401);
    const Json body = request.json();
    const QString email = textField(body, "email").trimmed();
    const QString password = textField(body, "password");
    const QString service = textField(body, "serviceType").toLower();
    if (!looksLikeEmail(email))
        return refusal(request, "Enter a valid email address", QStringLiteral("أدخل بريدًا إلكترونيًا صحيحًا"));
    if (password.size() < 8)
        return refusal(request, "The password must have at least 8 characters",
                       QStringLiteral("يجب أن تتكون كلمة المرور من 8 أحرف على الأقل"));
    if (service != QLatin1String("ecommerce") && service != QLatin1String("whatsapp"))
        return Answer::withStatus(400);
    for (const MerchantAccount& account : m_accounts)
        if (account.email.compare(email, Qt::CaseInsensitive) == 0)
            return refusal(request, "An account with this email already exists",
                           QStringLiteral("يوجد حساب بهذا البريد الإلكتروني بالفعل"));
    MerchantAccount account{email, {}, ++m_lastMerchantId};
    account.setPassword(password);
    account.services =
        service == QLatin1String("ecommerce") ? QStringLiteral("Ecommerce") : QStringLiteral("WhatsApp");
    m_accounts.append(account);
    Json claims = Json::object();
    claims["sub"] = account.email;
    claims["MerchantID"] = QString::number(account.merchantId);
    claims["services"] = account.services;
    claims["IsImpersonating"] = false;
    return Answer::envelope(issue(claims, m_loginTokens));
}

bool MerchantAccount::hasPassword(const QString& given) const {
    if (digest.isEmpty()) return !password.isEmpty() && password == given;
    return stretched(given, salt) == digest;
}

void MerchantAccount::setPassword(const QString& chosen) {
    salt = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
           QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    digest = stretched(chosen, salt);
    password.clear();
}

Json AuthRoutes::keptAccounts() {
    Json accounts = Json::array();
    for (MerchantAccount& account : m_accounts) {
        // The file holds no password as typed: a program's own account is digested once, here.
        if (account.digest.isEmpty()) account.setPassword(account.password);
        accounts.push_back(Json{{"email", account.email.toStdString()},
                                {"merchantId", account.merchantId},
                                {"services", account.services.toStdString()},
                                {"isImpersonating", account.isImpersonating},
                                {"salt", account.salt.toHex().toStdString()},
                                {"digest", account.digest.toHex().toStdString()}});
    }
    return Json{{"accounts", accounts}, {"lastMerchantId", m_lastMerchantId}};
}

void AuthRoutes::restoreAccounts(const Json& kept) {
    if (!kept.is_object()) return;
    const Json last = kept.value("lastMerchantId", Json());
    if (last.is_number_integer()) m_lastMerchantId = std::max(m_lastMerchantId, last.get<qint64>());
    for (const Json& record : kept.value("accounts", Json::array())) {
        if (!record.is_object() || !record.value("email", Json()).is_string() ||
            !record.value("merchantId", Json()).is_number_integer())
            continue;
        MerchantAccount account;
        account.email = QString::fromStdString(record["email"].get<std::string>());
        account.merchantId = record["merchantId"].get<qint64>();
        account.services = QString::fromStdString(record.value("services", std::string()));
        account.isImpersonating = record.value("isImpersonating", false) == true;
        account.salt = QByteArray::fromHex(QByteArray::fromStdString(record.value("salt", std::string())));
        account.digest =
            QByteArray::fromHex(QByteArray::fromStdString(record.value("digest", std::string())));
        if (account.digest.isEmpty()) continue; // no password to sign in with
        bool replaced = false;
        for (MerchantAccount& held : m_accounts)
            if (held.email.compare(account.email, Qt::CaseInsensitive) == 0) {
                held = account;
                replaced = true;
            }
        if (!replaced) m_accounts.append(std::move(account));
    }
}

bool AuthRoutes::changePassword(const QString& email, const QString& current, const QString& fresh) {
    for (MerchantAccount& account : m_accounts)
        if (account.email.compare(email, Qt::CaseInsensitive) == 0) {
            if (!account.hasPassword(current)) return false;
            account.setPassword(fresh);
            return true;
        }
    return false;
}

QString AuthRoutes::servicesOf(qint64 merchantId) const {
    for (const MerchantAccount& account : m_accounts)
        if (account.merchantId == merchantId) return account.services;
    return MerchantAccount{}.services;
}

std::optional<QString> AuthRoutes::ownerOf(qint64 merchantId) const {
    for (const MerchantAccount& account : m_accounts)
        if (account.merchantId == merchantId) return account.email;
    return std::nullopt;
}

std::optional<Json> AuthRoutes::activateService(const QString& email, const QString& service) {
    const MerchantAccount* found = nullptr;
    for (const MerchantAccount& account : m_accounts)
        if (account.email.compare(email, Qt::CaseInsensitive) == 0) found = &account;
    if (!found) return std::nullopt;
    const qint64 merchant = found->merchantId;
    const QString name =
        service == QLatin1String("ecommerce") ? QStringLiteral("Ecommerce") : QStringLiteral("WhatsApp");
    for (MerchantAccount& account : m_accounts)
        if (account.merchantId == merchant && !account.services.contains(name, Qt::CaseInsensitive))
            account.services =
                account.services.isEmpty() ? name : account.services + QStringLiteral(", ") + name;
    for (const MerchantAccount& account : m_accounts)
        if (account.email.compare(email, Qt::CaseInsensitive) == 0) {
            Json claims = Json::object();
            claims["sub"] = account.email;
            claims["MerchantID"] = QString::number(account.merchantId);
            claims["services"] = account.services;
            claims["IsImpersonating"] = account.isImpersonating;
            return issue(claims, m_loginTokens);
        }
    return std::nullopt;
}

Answer AuthRoutes::passwordReset(const RecordedRequest& request) {
    if (!m_appTokens.contains(bearerOf(request))) return Answer::withStatus(401);
    const QString email = textField(request.json(), "Text");
    if (!looksLikeEmail(email))
        return refusal(request, "Enter a valid email address", QStringLiteral("أدخل بريدًا إلكترونيًا صحيحًا"));
    m_passwordResets.append(email);
    // The same answer whether or not an account has the address: the reset never tells who is a customer.
    return Answer::envelope(true);
}

Json AuthRoutes::issuedApplicationTokens() const {
    QStringList sorted(m_appTokens.cbegin(), m_appTokens.cend());
    sorted.sort();
    Json all = Json::array();
    for (const QString& token : sorted)
        all.push_back(token.toStdString());
    return all;
}

void AuthRoutes::restoreApplicationTokens(const Json& kept) {
    if (!kept.is_array()) return;
    for (const Json& token : kept)
        if (token.is_string()) m_appTokens.insert(QString::fromStdString(token.get<std::string>()));
}

} // namespace velmora::testbackend
