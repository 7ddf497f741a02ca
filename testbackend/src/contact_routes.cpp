#include "contact_routes.h"

#include "auth_routes.h"
#include "inbox_routes.h"
#include "test_backend.h"
#include "typed_texts.h"
#include "workbook.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace velmora::testbackend {

namespace contact_seed {

struct Pair {
    const char* en;
    const char* ar;
};

const Pair kFirst[] = {{"Salim", "سالم"},  {"Noura", "نورة"},  {"Khalid", "خالد"}, {"Maryam", "مريم"},
                       {"Faisal", "فيصل"}, {"Reem", "ريم"},    {"Hamad", "حمد"},   {"Latifa", "لطيفة"},
                       {"Omar", "عمر"},    {"Aisha", "عائشة"}, {"Yousef", "يوسف"}, {"Huda", "هدى"},
                       {"Nasser", "ناصر"}};
const Pair kLast[] = {{"Al Balushi", "البلوشي"}, {"Al Harthy", "الحارثي"}, {"Al Rawahi", "الرواحي"},
                      {"Al Hinai", "الهنائي"},   {"Al Said", "آل سعيد"},   {"Al Farsi", "الفارسي"},
                      {"Al Kindi", "الكندي"}};
const Pair kCompanies[] = {{"North Star Trading", "نجمة الشمال للتجارة"},
                           {"Oud House", "بيت العود"},
                           {"", ""},
                           {"Muscat Gifts", "هدايا مسقط"},
                           {"Desert Rose Boutique", "بوتيك وردة الصحراء"},
                           {"", ""}};
const Pair kCities[] = {{"Muscat", "مسقط"},   {"Sohar", "صحار"}, {"Nizwa", "نزوى"},
                        {"Salalah", "صلالة"}, {"Dubai", "دبي"},  {"", ""}};
const Pair kCountries[] = {{"Oman", "عُمان"},
                           {"Oman", "عُمان"},
                           {"Oman", "عُمان"},
                           {"Oman", "عُمان"},
                           {"United Arab Emirates", "الإمارات"},
                           {"", ""}};

std::string minutesAgo(qint64 minutes) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60 * minutes)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

Json contact(qint64 id, const Json& tags) {
    const Pair& first = kFirst[id % std::size(kFirst)];
    const Pair& last = kLast[(id / 3) % std::size(kLast)];
    const Pair& company = kCompanies[id % std::size(kCompanies)];
    const Pair& city = kCities[(id / 2) % std::size(kCities)];
    const Pair& country = kCountries[(id / 2) % std::size(kCountries)];
    const QString phone =
        QStringLiteral("9689%1").arg(1000000 + id * 7919 % 9000000, 7, 10, QLatin1Char('0'));
    Json out{{"id", id},
             {"phoneNumber", phone.toStdString()},
             {"createdAt", minutesAgo(60 * 24 * (300 - id))},
             {"marketingOptOut", id % 9 == 0},
             {"isBlocked", false},
             {"hasConversation", id % 4 != 0}};
    // Every eleventh contact is known only by its number.
    if (id % 11 != 0)
        out["displayName"] = typed::both(QString::fromUtf8(first.en) + u' ' + QString::fromUtf8(last.en),
                                         QString::fromUtf8(first.ar) + u' ' + QString::fromUtf8(last.ar));
    if (id % 3 != 0)
        out["email"] = QStringLiteral("%1.%2@mail.test")
                           .arg(QString::fromLatin1(first.en).toLower())
                           .arg(id)
                           .toStdString();
    out["company"] = typed::both(company.en, company.ar);
    out["city"] = typed::both(city.en, city.ar);
    out["country"] = typed::both(country.en, country.ar);
    if (id % 5 == 0)
        out["socialProfiles"] = QStringLiteral("instagram.com/%1%2\nx.com/%1%2")
                                    .arg(QString::fromLatin1(first.en).toLower())
                                    .arg(id)
                                    .toStdString();
    // Activity from a few seconds to a few weeks ago; some never wrote.
    const qint64 minutes[] = {0, 7, 95, 60 * 30, 60 * 24 * 3, 60 * 24 * 20};
    if (id % 13 != 0) out["lastActivityAt"] = minutesAgo(minutes[id % std::size(minutes)] + id % 5);
    Json own = Json::array();
    for (qsizetype i = 0; i < qsizetype(tags.size()); ++i)
        if ((id + i) % (3 + i) == 0) own.push_back(tags[size_t(i)]);
    out["tags"] = own;
    // Every ninth contact stopped promotions, most of them by typing a stop word; one in six from WhatsApp
    // itself, which only the customer can undo.
    if (id % 9 == 0) {
        const qint64 n = id / 9 - 1;
        const char* sources[] = {"keyword", "button", "whatsapp", "staff", "keyword", "keyword"};
        const char* words[] = {"STOP", "", "", "", "توقف", ""};
        Json optOut{{"at", minutesAgo(60 * (24 * (n / 2) + n % 5))}, {"source", sources[n % 6]}};
        if (*words[n % 6]) optOut["word"] = words[n % 6];
        out["optOut"] = optOut;
    }
    return out;
}

QString text(const Json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The digits of a number the way a person writes one ("+968 9123-4567", "(968) 91234567"), or nothing
// when it holds anything else or fewer than 8 or more than 15 digits: such a number can never be messaged.
std::optional<QString> phoneDigits(const QString& typed) {
    static const QString separators = QStringLiteral("+ -().");
    QString digits;
    for (const QChar c : typed.trimmed()) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (!separators.contains(c) && !c.isSpace())
            return std::nullopt;
    }
    if (digits.size() < 8 || digits.size() > 15) return std::nullopt;
    return digits;
}

// An address with one "@", something before it and a dotted domain after it, without blanks; an empty
// one is no address at all and passes.
bool plausibleEmail(const QString& typed) {
    const QString email = typed.trimmed();
    if (email.isEmpty()) return true;
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return shape.match(email).hasMatch();
}

// Whether a kept text (a plain one, or a seeded pair in both languages) already reads `value`.
bool reads(const Json& stored, const QString& value) {
    if (stored.is_object())
        return text(stored.value("@en", Json())) == value || text(stored.value("@ar", Json())) == value;
    return text(stored) == value;
}

Answer refusedEmail(const RecordedRequest& request) {
    return Answer::envelope(nullptr, false,
                            request.inLanguage(QStringLiteral("Enter a valid email"),
                                               QStringLiteral("أدخل بريدًا إلكترونيًا صحيحًا")));
}

bool matches(const Json& contact, const QString& search, const Json& tagIds) {
    if (!search.isEmpty()) {
        bool found = false;
        for (const char* key : {"displayName", "phoneNumber", "email", "company"}) {
            const Json value = contact.value(key, Json());
            const QStringList texts = value.is_object() ? QStringList{text(value.value("@en", Json())),
                                                                      text(value.value("@ar", Json()))}
                                                        : QStringList{text(value)};
            for (const QString& t : texts)
                if (t.contains(search, Qt::CaseInsensitive)) found = true;
        }
        if (!found) return false;
    }
    if (tagIds.is_array() && !tagIds.empty()) {
        for (const Json& wanted : tagIds) {
            bool has = false;
            for (const Json& tag : contact.value("tags", Json::array()))
                if (tag.value("id", Json()) == wanted) has = true;
            if (!has) return false;
        }
    }
    return true;
}

} // namespace contact_seed

KeptLists ContactRoutes::keptLists() {
    return {heldList("contacts.demo", demo), heldById("contacts.others", others)};
}

Json ContactRoutes::demoContacts(const Json& tags) {
    Json out = Json::array();
    for (qint64 id = 1; id <= 214; ++id)
        out.push_back(contact_seed::contact(id, tags));
    return out;
}

Json& ContactRoutes::contactsOf(const RecordedRequest& request) {
    if (AuthRoutes::isDemoMerchant(request)) return demo;
    const qint64 merchant = *AuthRoutes::merchantOf(request);
    auto it = others.find(merchant);
    if (it == others.end()) it = others.insert(merchant, Json::array());
    return *it;
}

ContactRoutes::ContactRoutes(TestBackend& backend, InboxRoutes& inbox)
    : demo(demoContacts(inbox.tags))
    , m_inbox(inbox)
    , m_lastId(214) {
    using namespace contact_seed;
    const QString post = QStringLiteral("POST");
    backend.serve(post, QLatin1String(kListPath), [this](const RecordedRequest& r) {
        Json body = r.json();
        if (!body.is_object()) body = Json::object();
        const QString search = text(body.value("Search", Json())).trimmed();
        const Json tagIds = body.value("TagIds", Json());
        const qint64 page = std::max<qint64>(1, body.value("Page", qint64(1)));
        const qint64 size = std::clamp<qint64>(body.value("PageSize", qint64(25)), 1, 100);
        Json items = Json::array();
        qint64 total = 0;
        for (const Json& c : contactsOf(r)) {
            if (!matches(c, search, tagIds)) continue;
            if (total >= (page - 1) * size && total < page * size) {
                Json shown = c;
                if (tagRecords && shown.contains("tags"))
                    joinRecords(shown["tags"], *tagRecords, "id", {"name", "nameAr", "color"});
                items.push_back(inLanguage(shown, r.asksArabic()));
            }
            ++total;
        }
        return Answer::envelope(Json{{"items", items}, {"total", total}});
    });
    backend.serve(post, QLatin1String(kSavePath), [this](const RecordedRequest& r) {
        Json body = r.json();
        if (!body.is_object()) body = Json::object();
        Json& contacts = contactsOf(r);
        const qint64 id = body.value("Id", qint64(0));
        Json* held = nullptr;
        for (Json& c : contacts)
            if (c.value("id", qint64(0)) == id) held = &c;
        if (id != 0 && !held)
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("Contact not found"), QStringLiteral("جهة الاتصال غير موجودة")));
        if (!held) {
            const QString typed = text(body.value("Phone", Json())).trimmed();
            if (typed.isEmpty())
                return Answer::envelope(nullptr, false,
                                        r.inLanguage(QStringLiteral("Enter the phone number"),
                                                     QStringLiteral("أدخل رقم الهاتف")));
            const std::optional<QString> digits = phoneDigits(typed);
            if (!digits)
                return Answer::envelope(
                    nullptr, false,
                    r.inLanguage(QStringLiteral("Enter the number with its country code, digits only"),
                                 QStringLiteral("اكتب الرقم مع رمز الدولة، بالأرقام فقط")));
            const QString phone = *digits;
            for (const Json& c : contacts)
                if (text(c.value("phoneNumber", Json())) == phone)
                    return Answer::envelope(nullptr, false,
                                            r.inLanguage(QStringLiteral("A contact with this number exists"),
                                                         QStringLiteral("توجد جهة اتصال بهذا الرقم")));
            if (!plausibleEmail(text(body.value("Email", Json())))) return refusedEmail(r);
            m_lastId = nextIdIn(contacts, m_lastId);
            contacts.insert(contacts.begin(), Json{{"id", m_lastId},
                                                   {"phoneNumber", phone.toStdString()},
                                                   {"createdAt", minutesAgo(0)},
                                                   {"marketingOptOut", false},
                                                   {"isBlocked", false},
                                                   {"hasConversation", false},
                                                   {"tags", Json::array()}});
            held = &contacts.front();
        } else if (!plausibleEmail(text(body.value("Email", Json())))) {
            return refusedEmail(r);
        }
        (*held)["displayName"] = body.value("Name", Json(""));
        (*held)["email"] = body.value("Email", Json(""));
        (*held)["company"] = body.value("Company", Json(""));
        (*held)["city"] = body.value("City", Json(""));
        (*held)["country"] = body.value("Country", Json(""));
        (*held)["socialProfiles"] = body.value("SocialProfiles", Json(""));
        return Answer::envelope(inLanguage(*held, r.asksArabic()));
    });
    backend.serve(post, QLatin1String(kImportPath), [this](const RecordedRequest& r) {
        const QList<FormPart> parts = r.formParts();
        if (parts.isEmpty() || parts.first().name != QLatin1String("file") || parts.first().body.isEmpty())
            return Answer::envelope(
                nullptr, false,
                r.inLanguage(QStringLiteral("The file is empty"), QStringLiteral("الملف فارغ")));
        const std::optional<QList<WorkbookSheet>> sheets = readWorkbook(parts.first().body);
        const WorkbookSheet* found = sheets ? sheetNamed(*sheets, QStringLiteral("Contacts")) : nullptr;
        if (!found)
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The file is not an Excel workbook (.xlsx)."),
                                                 QStringLiteral("الملف ليس مصنّف جداول بيانات.")));
        const HeadedSheet sheet(*found);
        const auto column = [&sheet](const char* english, const char* arabic) {
            const QString en = QLatin1String(english);
            return sheet.hasColumn(en) ? en : QString::fromUtf8(arabic);
        };
        const QString phoneColumn = column("Phone", "الهاتف");
        if (!sheet.hasColumn(phoneColumn))
            return Answer::envelope(nullptr, false,
                                    r.inLanguage(QStringLiteral("The sheet has no \"Phone\" column."),
                                                 QStringLiteral("لا يوجد في الورقة عمود للهاتف.")));
        const QString nameColumn = column("Name", "الاسم");
        // The other texts a row may bring, by the key the contact keeps each under.
        const std::pair<QString, const char*> details[] = {
            {column("Email", "البريد الإلكتروني"), "email"},
            {column("Company", "الشركة"), "company"},
            {column("City", "المدينة"), "city"},
            {column("Country", "الدولة"), "country"},
            {column("Social profiles", "الحسابات الاجتماعية"), "socialProfiles"}};
        Json& contacts = contactsOf(r);
        qint64 added = 0, updated = 0, existing = 0, invalid = 0;
        for (qsizetype row = 0; row < sheet.rowCount(); ++row) {
            if (sheet.isBlank(row)) continue;
            const std::optional<QString> digits = phoneDigits(sheet.cell(row, phoneColumn));
            if (!digits) {
                ++invalid;
                continue;
            }
            const QString phone = *digits;
            const QString name = sheet.cell(row, nameColumn);
            Json* held = nullptr;
            for (Json& c : contacts)
                if (text(c.value("phoneNumber", Json())) == phone) held = &c;
            if (held) {
                // A known number takes every text its row brings that it does not read already; a cell
                // left empty keeps what the contact has.
                bool changed = false;
                const auto take = [&](const char* key, const QString& value) {
                    if (value.isEmpty() || reads(held->value(key, Json()), value)) return;
                    (*held)[key] = value.toStdString();
                    changed = true;
                };
                take("displayName", name);
                for (const auto& [header, key] : details)
                    take(key, sheet.cell(row, header));
                ++(changed ? updated : existing);
                continue;
            }
            m_lastId = nextIdIn(contacts, m_lastId);
            Json fresh{{"id", m_lastId},
                       {"phoneNumber", phone.toStdString()},
                       {"createdAt", minutesAgo(0)},
                       {"marketingOptOut", false},
                       {"isBlocked", false},
                       {"hasConversation", false},
                       {"tags", Json::array()}};
            if (!name.isEmpty()) fresh["displayName"] = name.toStdString();
            for (const auto& [header, key] : details)
                if (const QString value = sheet.cell(row, header); !value.isEmpty())
                    fresh[key] = value.toStdString();
            contacts.insert(contacts.begin(), std::move(fresh));
            ++added;
        }
        return Answer::envelope(
            Json{{"added", added}, {"updated", updated}, {"existing", existing}, {"invalid", invalid}});
    });
    backend.serve(post, QLatin1String(kExportPath), [this](const RecordedRequest& r) {
        if (!r.header("Authorization").startsWith("Bearer ")) return Answer::withStatus(401);
        if (failExport) return Answer::withStatus(500);
        // The contacts ticked, or every contact the search and the tags find; the columns as the list
        // shows them, the import reading them all but the tags back.
        const Json body = r.json().is_object() ? r.json() : Json::object();
        QSet<qint64> ticked;
        if (body.contains("Ids") && body["Ids"].is_array())
            for (const Json& id : body["Ids"])
                if (id.is_number_integer()) ticked.insert(id.get<qint64>());
        const QString search = text(body.value("Search", Json())).trimmed();
        const Json tagIds = body.value("TagIds", Json());
        WorkbookSheetOut sheet{QStringLiteral("Contacts"),
                               {{QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("Email"),
                                 QStringLiteral("Company"), QStringLiteral("City"), QStringLiteral("Country"),
                                 QStringLiteral("Social profiles"), QStringLiteral("Tags")}}};
        for (const Json& held : contactsOf(r)) {
            if (ticked.isEmpty() ? !matches(held, search, tagIds)
                                 : !ticked.contains(held.value("id", qint64(0))))
                continue;
            Json joined = held;
            if (tagRecords && joined.contains("tags"))
                joinRecords(joined["tags"], *tagRecords, "id", {"name", "nameAr", "color"});
            const Json c = inLanguage(joined, r.asksArabic());
            QStringList tags;
            for (const Json& tag : c.value("tags", Json::array()))
                tags << text(tag.value("name", Json()));
            sheet.rows.append({text(c.value("displayName", Json(""))), text(c.value("phoneNumber", Json(""))),
                               text(c.value("email", Json(""))), text(c.value("company", Json(""))),
                               text(c.value("city", Json(""))), text(c.value("country", Json(""))),
                               text(c.value("socialProfiles", Json(""))), tags.join(QStringLiteral(", "))});
        }
        Answer answer;
        answer.headers = {
            {"Content-Type", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}};
        answer.body = writeWorkbook({sheet});
        return answer;
    });
    backend.serve(post, QLatin1String(kStartPath), [this](const RecordedRequest& r) {
        const qint64 id = QUrlQuery(r.query).queryItemValue(QStringLiteral("contactId")).toLongLong();
        for (Json& c : contactsOf(r))
            if (c.value("id", qint64(0)) == id) {
                if (c.value("hasConversation", false) == true)
                    return Answer::envelope(nullptr, false,
                                            r.inLanguage(QStringLiteral("This contact already has a chat"),
                                                         QStringLiteral("لجهة الاتصال هذه محادثة بالفعل")));
                const InboxRoutes::Started started = m_inbox.startConversation(c, r);
                if (started.conversation.is_null()) return Answer::envelope(nullptr, false, started.refusal);
                c["hasConversation"] = true;
                return Answer::envelope(started.conversation);
            }
        return Answer::envelope(
            nullptr, false,
            r.inLanguage(QStringLiteral("Contact not found"), QStringLiteral("جهة الاتصال غير موجودة")));
    });
}

Json ContactRoutes::withoutChat(const RecordedRequest& request, const QString& search) {
    Json found = Json::array();
    for (const Json& c : contactsOf(request))
        if (c.value("hasConversation", false) != true && contact_seed::matches(c, search, Json()) &&
            found.size() < 5)
            found.push_back(Json{{"id", c.value("id", Json())},
                                 {"displayName", c.value("displayName", Json())},
                                 {"phoneNumber", c.value("phoneNumber", Json())},
                                 {"marketingOptOut", c.value("marketingOptOut", false)}});
    return inLanguage(found, request.asksArabic());
}

} // namespace velmora::testbackend
