#include "inbox_routes.h"

// The demo store's conversations, threads, tags, stages and templates, as the inbox routes start with them.

#include "inbox_seed.h"
#include "media_routes.h"

#include <QFile>

namespace velmora::testbackend {

namespace inbox_seed {

Json tag(qint64 id, Json name, const char* color, bool byAi = false) {
    return Json{{"id", id},
                {"name", std::move(name)},
                {"color", color},
                {"aiAutoApply", false},
                {"aiCanRemove", false},
                {"assignedByAi", byAi},
                {"assignCount", 1}};
}

QByteArray demoFile(const char* name) {
    QFile file(QStringLiteral(":/data/demo/media/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Json mediaMessage(qint64 id, qint64 conversation, int direction, int type, const char* mime, Json body,
                  double minutesAgo) {
    Json m = message(id, conversation, direction, std::move(body), minutesAgo);
    m["messageType"] = type;
    m["mediaMimeType"] = mime;
    return m;
}

} // namespace inbox_seed

InboxRoutes::InboxRoutes(TestBackend& backend, Options options)
    : m_backend(backend)
    , m_options(options) {
    using namespace inbox_seed;
    stages = Json::array({
        stage(1, pair("New lead", "عميل جديد"), "#42A5F5"),
        stage(2, pair("Interested", "مهتم"), "#FFA726", false,
              pair("Asks about a product, its price, sizes or delivery.",
                   "يسأل عن منتج أو سعره أو مقاساته أو التوصيل.")),
        stage(3, pair("Negotiating", "تفاوض"), "#AB47BC", false,
              pair("Asks for a discount or a price for a large quantity.", "يطلب خصماً أو سعراً لكمية كبيرة.")),
        stage(4, pair("Won", "تمت الصفقة"), "#66BB6A", false,
              pair("Confirms the order or says the payment was made.", "يؤكد الطلب أو يذكر أنه دفع.")),
        stage(5, pair("Too expensive", "السعر مرتفع"), "#EF5350", true,
              pair("Says the price is too high and stops.", "يقول إن السعر مرتفع ويتوقف.")),
        stage(6, pair("No answer", "لا يرد"), "#90A4AE", true),
    });
    numbers = Json::array({
        Json{{"id", 1},
             {"displayPhoneNumber", "+962 79 000 0001"},
             {"verifiedName", "Velmora Demo"},
             {"isDefault", true},
             {"isRegistered", true},
             {"inboundEnabled", true}},
        Json{{"id", 2},
             {"displayPhoneNumber", "+962 79 000 0002"},
             {"verifiedName", "Velmora Demo Sales"},
             {"isDefault", false},
             {"isRegistered", true},
             {"inboundEnabled", true}},
    });
    tags = Json::array({
        tag(1, pair("VIP", "مميز"), "#FFC107"),
        tag(2, pair("Wholesale", "جملة"), "#26A69A"),
        tag(3, pair("Returning", "عائد"), "#7E57C2", true),
        tag(4, pair("Complaint", "شكوى"), "#EF5350"),
    });
    Json returning = tags[2];
    returning["assignCount"] = 2;
    conversations = Json::array({
        Json{{"id", 77},
             {"contactId", 501},
             {"contactName", pair("Sara Haddad", "سارة حداد")},
             {"contactPhone", "+962791234567"},
             {"channel", 1},
             {"phoneNumberRowId", 1},
             {"businessNumber", "+962 79 000 0001"},
             {"unreadCount", 2},
             {"lastMessagePreview", pair("Is the blue one in stock?", "هل اللون الأزرق متوفر؟")},
             {"lastMessageAt", at(3)},
             {"lastMessageDirection", 0},
             {"windowOpen", true},
             {"marketingOptOut", false},
             {"tags", Json::array({tags[0], returning})},
             {"adId", 9001},
             {"adName", pair("Summer dresses", "فساتين الصيف")},
             {"salesStage", conversationStage(77, stages[1], true, 40)}},
        Json{{"id", 78},
             {"contactId", 502},
             {"contactName", pair("Omar Khalil", "عمر خليل")},
             {"contactPhone", "+971501112233"},
             {"channel", 1},
             {"unreadCount", 0},
             {"lastMessagePreview", pair("Thanks, received.", "شكراً، وصلت.")},
             {"lastMessageAt", at(60 * 30)},
             {"lastMessageDirection", 0},
             {"windowOpen", false},
             {"marketingOptOut", true},
             {"tags", Json::array({tags[1]})}},
        Json{{"id", 79},
             {"contactId", 503},
             {"contactName", pair("Website visitor", "زائر الموقع")},
             {"channel", 2},
             {"unreadCount", 1},
             {"lastMessagePreview", pair("Do you ship to Irbid?", "هل تشحنون إلى إربد؟")},
             {"lastMessageAt", at(12)},
             {"lastMessageDirection", 0},
             {"windowOpen", true},
             {"tags", Json::array()}},
        Json{{"id", 80},
             {"contactId", 504},
             {"contactName", pair("Lina Mansour", "لينا منصور")},
             {"channel", 4},
             {"unreadCount", 0},
             {"lastMessagePreview", pair("Love it! ❤️", "رائع! ❤️")},
             {"lastMessageAt", at(60 * 5)},
             {"lastMessageDirection", 0},
             {"windowOpen", true},
             {"tags", Json::array()}},
    });

    Json sara = Json::array();
    Json first =
        message(4001, 77, 0,
                pair("Hello, I saw your ad for the summer dresses.", "مرحباً، رأيت إعلانكم عن فساتين الصيف."),
                60 * 26);
    first["ad"] =
        Json{{"adId", 9001},
             {"sourceUrl", "https://www.instagram.com/p/demo-summer"},
             {"name", pair("Summer dresses", "فساتين الصيف")},
             {"body", pair("Light cotton dresses in six colours.", "فساتين قطنية خفيفة بستة ألوان.")},
             {"mediaType", "image"},
             {"thumbnailFile", "summer-dresses.jpg"}};
    sara.push_back(first);
    sara.push_back(message(
        4002, 77, 1,
        pair("Hi Sara! Welcome 🌸 Which size are you looking for?", "أهلاً سارة! 🌸 ما المقاس الذي تبحثين عنه؟"),
        60 * 25.9));
    Json sizeAnswer = message(4003, 77, 0, pair("Medium, please.", "المقاس المتوسط من فضلك."), 60 * 25.5);
    sizeAnswer["agentReaction"] = "👍";
    sara.push_back(sizeAnswer);
    Json photo{
        {"id", 4004},
        {"conversationId", 77},
        {"direction", 1},
        {"messageType", 1},
        {"body", pair("Here are the colours we have in medium.", "هذه الألوان المتوفرة بالمقاس المتوسط.")},
        {"mediaMimeType", "image/jpeg"},
        {"status", 3},
        {"messageTimestamp", at(60 * 25.4)}};
    sara.push_back(photo);
    Json question = message(4005, 77, 0, pair("Is the blue one in stock?", "هل اللون الأزرق متوفر؟"), 5);
    question["replyToMessageId"] = 4004;
    question["reaction"] = "❤️";
    sara.push_back(question);
    sara.push_back(message(4006, 77, 0, pair("I'd like two of them.", "أريد قطعتين منه."), 3));
    Json guide =
        mediaMessage(4007, 77, 1, 3, "application/pdf", pair("Our size guide", "دليل المقاسات لدينا"), 2.8);
    guide["fileName"] = "size-guide.pdf";
    sara.push_back(guide);
    Json voiceNote = mediaMessage(4008, 77, 0, 4, "audio/ogg; codecs=opus", Json(), 2.5);
    voiceNote["transcript"] =
        pair("Please send them to my office address.", "أرسلوها إلى عنوان مكتبي من فضلك.");
    sara.push_back(voiceNote);
    sara.push_back(mediaMessage(4009, 77, 1, 2, "video/mp4", Json(), 2.2));
    // Shared with the old number: WhatsApp no longer keeps its picture.
    sara.push_back(mediaMessage(4010, 77, 0, 1, "image/jpeg", Json(), 2));
    media.insert(4004, {MediaRoutes::makePicture({640, 480}, "JPEG"), "image/jpeg"});
    media.insert(4007, {MediaRoutes::makePdf({{595, 842}}), "application/pdf"});
    media.insert(4008, {demoFile("voice-note.ogg"), "audio/ogg"});
    media.insert(4009, {demoFile("clip.mp4"), "video/mp4"});

    Json omar = Json::array();
    Json confirmation{
        {"id", 4101},
        {"conversationId", 78},
        {"direction", 1},
        {"messageType", 0},
        {"templateName", "order_update"},
        {"body", pair("Hello Omar, your order 1042 is on its way.", "مرحباً عمر، طلبك رقم 1042 في الطريق.")},
        {"status", 3},
        {"messageTimestamp", at(60 * 31)}};
    omar.push_back(confirmation);
    omar.push_back(message(4102, 78, 0, pair("Thanks, received.", "شكراً، وصلت."), 60 * 30));
    Json edited{{"id", 4103},
                {"conversationId", 78},
                {"direction", 0},
                {"messageType", 9},
                {"notice", "edited"},
                {"body", pair("Thanks, received it today.", "شكراً، وصلت اليوم.")},
                {"messageTimestamp", at(60 * 29.9)}};
    omar.push_back(edited);
    Json revoked = message(4104, 78, 0, pair("", ""), 60 * 29.8);
    revoked["isDeleted"] = true;
    omar.push_back(revoked);

    Json visitorThread = Json::array();
    visitorThread.push_back(message(4201, 79, 0, pair("Do you ship to Irbid?", "هل تشحنون إلى إربد؟"), 12));

    Json lina = Json::array();
    lina.push_back(
        message(4301, 80, 1, pair("Your order is ready for pickup.", "طلبك جاهز للاستلام."), 60 * 5.2));
    lina.push_back(message(4302, 80, 0, pair("Love it! ❤️", "رائع! ❤️"), 60 * 5));

    threads = Json{{"77", sara}, {"78", omar}, {"79", visitorThread}, {"80", lina}};
    history = Json{{"77", Json::array({Json{{"id", 1},
                                            {"fromStageId", 1},
                                            {"fromName", stages[0]["name"]},
                                            {"fromColor", stages[0]["color"]},
                                            {"toStageId", 2},
                                            {"toName", stages[1]["name"]},
                                            {"toColor", stages[1]["color"]},
                                            {"toIsLost", false},
                                            {"byAi", true},
                                            {"changedAt", at(40)}}})}};
    templates = Json::array({
        Json{{"id", 11},
             {"templateName", "order_update"},
             {"language", "en"},
             {"status", 2},
             {"bodyContent", "Hello {{1}}, your order {{2}} is on its way."}},
        Json{{"id", 12},
             {"templateName", "welcome_back"},
             {"language", "en"},
             {"status", 2},
             {"bodyContent", "Welcome back! Reply to this message and we'll help you right away."}},
        Json{{"id", 13},
             {"templateName", "order_update_ar"},
             {"language", "ar"},
             {"status", 2},
             {"bodyContent", "مرحباً {{1}}، طلبك رقم {{2}} في الطريق إليك."}},
    });
    visitor = Json{{"name", nullptr},
                   {"phone", "+962781234000"},
                   {"phoneConfirmed", true},
                   {"email", "visitor@example.com"},
                   {"emailConfirmed", false},
                   {"identified", true},
                   {"country", pair("Jordan", "الأردن")},
                   {"firstPageUrl", "https://demo-store.example/"},
                   {"lastPageUrl", "https://demo-store.example/cart?step=2"},
                   {"blocked", false}};
    install();
}

void InboxRoutes::keepLostPicture() {
    media.insert(4010, {MediaRoutes::makePicture({480, 640}, "JPEG"), "image/jpeg"});
}

void InboxRoutes::addMarketingTemplates() {
    for (Json t : marketingTemplates())
        templates.push_back(std::move(t));
}

Json InboxRoutes::marketingTemplates() {
    return Json::array(
        {Json{{"id", 14},
              {"templateName", "cart_reminder"},
              {"language", "en"},
              {"status", 2},
              {"categoryId", 3},
              {"categoryName", "MARKETING"},
              {"headerType", "TEXT"},
              {"headerContent", "Still thinking it over?"},
              {"bodyContent",
               "Hi {{1}}, you left {{3}} items worth {{2}} in your cart. Complete your order now!"},
              {"footerContent", "Reply STOP to opt out"},
              {"buttonsJson",
               R"([{"type":"URL","text":"View cart"},{"type":"QUICK_REPLY","text":"Not now"}])"}},
         Json{
             {"id", 15},
             {"templateName", "cart_reminder_coupon"},
             {"language", "en"},
             {"status", 2},
             {"categoryId", 2},
             {"categoryName", "marketing"},
             {"bodyContent", "{{1}}, your cart misses you! Use {{2}} for {{3}}% off {{4}} today."},
             {"buttonsJson",
              R"([{"type":"URL","text":"Use my coupon"},{"type":"URL"},{"type":"QUICK_REPLY","text":"Stop"}])"}},
         Json{{"id", 16},
              {"templateName", "cart_vip"},
              {"language", "en"},
              {"status", 2},
              {"categoryId", 3},
              {"categoryName", "MARKETING"},
              {"bodyContent", "Dear {{1}}, your {{2}} is waiting at {{3}}. Here is a gift for you."},
              {"buttonsJson", "not json"}},
         Json{{"id", 17},
              {"templateName", "cart_reminder_ar"},
              {"language", "ar"},
              {"status", 2},
              {"categoryId", 3},
              {"categoryName", "MARKETING"},
              {"bodyContent", "مرحباً {{1}}، تركت في سلتك {{2}} من {{3}}. أكمل طلبك الآن!"},
              {"buttonsJson", R"([{"type":"URL","text":"عرض السلة"}])"}}});
}

void InboxRoutes::addCrowd() {
    using namespace inbox_seed;
    passMessageIds(); // the crowd's messages count on from the seeds'
    static const char* const names[][2] = {
        {"Ahmad Saleh", "أحمد صالح"},     {"Rania Odeh", "رانيا عودة"},  {"Khaled Amin", "خالد أمين"},
        {"Huda Nasser", "هدى ناصر"},      {"Faisal Qasem", "فيصل قاسم"}, {"Mona Fares", "منى فارس"},
        {"Yousef Darwish", "يوسف درويش"}, {"Noor Hamdan", "نور حمدان"},  {"Tariq Barakat", "طارق بركات"},
        {"Dana Haddad", "دانة حداد"},     {"Sami Jaber", "سامي جابر"},   {"Layla Awad", "ليلى عوض"},
        {"Majed Shami", "ماجد شامي"},     {"Reem Zaid", "ريم زيد"},      {"Basel Nimer", "باسل نمر"},
    };
    static const char* const previews[][2] = {
        {"How much is the delivery to Zarqa?", "كم سعر التوصيل إلى الزرقاء؟"},
        {"Do you have it in size large?", "هل يتوفر بمقاس كبير؟"},
        {"Thank you, the order arrived.", "شكراً، وصل الطلب."},
        {"Can I change the colour?", "هل يمكنني تغيير اللون؟"},
        {"Is there a discount this week?", "هل يوجد خصم هذا الأسبوع؟"},
        {"I'll pay by card.", "سأدفع بالبطاقة."},
    };
    for (int i = 0; i < 60; ++i) {
        const qint64 id = 200 + i;
        const auto& name = names[i % 15];
        const int channel = i % 7 == 3 ? 2 : i % 11 == 5 ? 3 : i % 9 == 4 ? 4 : 1;
        const int number = i % 3 == 0 ? 2 : 1;
        Json c{{"id", id},
               {"contactId", 600 + i},
               {"contactName", channel == 2 && i % 2 ? Json() : pair(name[0], name[1])},
               {"contactPhone", channel == 1 ? Json("+96279" + std::to_string(5100000 + i * 7919)) : Json()},
               {"channel", channel},
               {"unreadCount", i % 5 == 0 ? (i % 4) + 1 : 0},
               {"lastMessagePreview", pair(previews[i % 6][0], previews[i % 6][1])},
               {"lastMessageAt", at(60 * (8 + i * 17.5))},
               {"lastMessageDirection", i % 4 == 1 ? 1 : 0},
               {"windowOpen", i < 12},
               {"marketingOptOut", false},
               {"tags", i % 4 == 0 ? Json::array({tags[std::size_t(i / 4) % tags.size()]}) : Json::array()}};
        if (channel == 1) {
            c["phoneNumberRowId"] = number;
            c["businessNumber"] = numbers[std::size_t(number - 1)]["displayPhoneNumber"];
        }
        if (i % 6 == 2) {
            c["adId"] = i % 12 == 2 ? 9001 : 9002;
            c["adName"] =
                i % 12 == 2 ? pair("Summer dresses", "فساتين الصيف") : pair("Eid gifts", "هدايا العيد");
        }
        if (i % 3 == 1)
            c["salesStage"] = conversationStage(id, stages[std::size_t(i / 3) % stages.size()], i % 2,
                                                60 * 24 * (1 + i % 9 * 4));
        conversations.push_back(c);
        threads[std::to_string(id)] =
            Json::array({message(++m_lastMessageId, id, int(c["lastMessageDirection"]),
                                 c["lastMessagePreview"], 60 * (8 + i * 17.5))});
    }
}

void InboxRoutes::addLongThread() {
    using namespace inbox_seed;
    passMessageIds(); // the thread's messages count on from the others'
    const qint64 id = kLongThreadId;
    static const char* const texts[][2] = {
        {"Good morning!", "صباح الخير!"},
        {"Is the order on its way?", "هل الطلب في الطريق؟"},
        {"Thanks 🙏", "شكراً 🙏"},
        {"I received the parcel yesterday, everything was in order except the small bag, which came in "
         "a darker shade than the one in the picture. Can I exchange it for the light one, or should I "
         "send it back first and order again?",
         "استلمت الطرد أمس وكان كل شيء سليماً إلا الحقيبة الصغيرة، فقد وصلت بلون أغمق من الذي في الصورة. "
         "هل يمكنني استبدالها باللون الفاتح، أم أعيدها أولاً ثم أطلب من جديد؟"},
        {"Sure, we will send the light one today and collect the dark one when the courier comes.",
         "بالتأكيد، سنرسل الفاتحة اليوم ونستلم الغامقة عند وصول المندوب."},
        {"Do you have it in green?", "هل يتوفر باللون الأخضر؟"},
        {"Order 1042: 2 × cotton dress (M), 1 × linen scarf. Total 38.500 JOD, paid on delivery.",
         "الطلب 1042: فستان قطني (M) × 2، وشاح كتان × 1. المجموع 38.500 دينار، الدفع عند الاستلام."},
        {"ok", "تمام"},
    };
    static const char* const captions[][2] = {
        {"The new colours", "الألوان الجديدة"},
        {"Is this the one you meant?", "هل هذا ما قصدته؟"},
    };
    static const char* const transcripts[][2] = {
        {"Please call me when you are at the door.", "اتصلوا بي عندما تصلون إلى الباب من فضلك."},
        {"I would like the same order as last month, with one more scarf.",
         "أريد نفس طلب الشهر الماضي مع وشاح إضافي."},
    };
    static const char* const notices[] = {"edited", "deleted", "contact", "history_media"};
    static const char* const reactions[] = {"👍", "❤️", "😂", "🙏"};
    // A few pictures, shared by the picture messages, so that the store stays light.
    const QList<QSize> pictureSizes{{640, 480}, {480, 640}, {800, 800}, {1200, 500}};
    QList<QByteArray> pictures;
    for (const QSize& size : pictureSizes)
        pictures.append(MediaRoutes::makePicture(size, "JPEG"));
    const QByteArray voice = demoFile("voice-note.ogg");
    const QByteArray clip = demoFile("clip.mp4");
    const QByteArray pdf = MediaRoutes::makePdf({{595, 842}});
    const QByteArray sticker = MediaRoutes::makePicture({160, 160}, "PNG");

    Json list = Json::array();
    qint64 previous = 0;
    for (int i = 0; i < kLongThreadMessages; ++i) {
        const qint64 messageId = ++m_lastMessageId;
        // About one message every three and a half hours, the last one two hours ago.
        const double minutesAgo = 120 + (kLongThreadMessages - 1 - i) * 210.0;
        const int direction = (i / 3 + i) % 2;
        const auto& text = texts[std::size_t(i * 7) % std::size(texts)];
        Json m = message(messageId, id, direction, pair(text[0], text[1]), minutesAgo, 1 + i % 4);
        switch (i % 25) {
        case 3:
        case 16: {
            const bool captioned = i % 2 == 0;
            m = mediaMessage(messageId, id, direction, 1, "image/jpeg",
                             captioned ? pair(captions[i % 2][0], captions[i % 2][1]) : Json(), minutesAgo);
            // One picture in ten is no longer kept by the server.
            if (i % 10 != 3) media.insert(messageId, {pictures[i % pictures.size()], "image/jpeg"});
            break;
        }
        case 5:
            m = mediaMessage(messageId, id, direction, 4, "audio/ogg; codecs=opus", Json(), minutesAgo);
            if (i % 2) m["transcript"] = pair(transcripts[i % 2][0], transcripts[i % 2][1]);
            media.insert(messageId, {voice, "audio/ogg"});
            break;
        case 8:
            m = mediaMessage(messageId, id, direction, 2, "video/mp4", Json(), minutesAgo);
            media.insert(messageId, {clip, "video/mp4"});
            break;
        case 11:
            m = mediaMessage(messageId, id, direction, 3, "application/pdf", pair("The invoice", "الفاتورة"),
                             minutesAgo);
            m["fileName"] = "invoice-" + std::to_string(1000 + i) + ".pdf";
            media.insert(messageId, {pdf, "application/pdf"});
            break;
        case 13:
            m = mediaMessage(messageId, id, 0, 7, "image/png", Json(), minutesAgo);
            media.insert(messageId, {sticker, "image/png"});
            break;
        case 14:
            m = mediaMessage(messageId, id, 0, 6, "", Json(), minutesAgo);
            m.erase("mediaMimeType");
            break;
        case 18:
            m = message(messageId, id, 1, pair("Hello, your order is on its way.", "مرحباً، طلبك في الطريق."),
                        minutesAgo);
            m["templateName"] = "order_update";
            break;
        case 20:
            m = Json{{"id", messageId},
                     {"conversationId", id},
                     {"direction", 0},
                     {"messageType", 9},
                     {"notice", notices[std::size_t(i / 25) % std::size(notices)]},
                     {"body", pair("Can you deliver it on Thursday?", "هل يمكن التوصيل يوم الخميس؟")},
                     {"messageTimestamp", at(minutesAgo)}};
            break;
        case 22:
            m["isDeleted"] = true;
            m["body"] = pair("", "");
            break;
        default:
            break;
        }
        if (i % 9 == 4 && previous) m["replyToMessageId"] = previous;
        if (i % 7 == 2) m[direction == 0 ? "agentReaction" : "reaction"] = reactions[std::size_t(i) % 4];
        previous = messageId;
        list.push_back(std::move(m));
    }
    list[0]["direction"] = 0;
    list[0]["ad"] =
        Json{{"adId", 9001},
             {"sourceUrl", "https://www.instagram.com/p/demo-summer"},
             {"name", pair("Summer dresses", "فساتين الصيف")},
             {"body", pair("Light cotton dresses in six colours.", "فساتين قطنية خفيفة بستة ألوان.")},
             {"mediaType", "image"},
             {"thumbnailFile", "summer-dresses.jpg"}};
    const Json& last = list.back();
    conversations.push_back(Json{{"id", id},
                                 {"contactId", 590},
                                 {"contactName", pair("Nadia Saber", "نادية صابر")},
                                 {"contactPhone", "+962795550190"},
                                 {"channel", 1},
                                 {"phoneNumberRowId", 1},
                                 {"businessNumber", numbers[0]["displayPhoneNumber"]},
                                 {"unreadCount", 0},
                                 {"lastMessagePreview", last.value("body", Json(""))},
                                 {"lastMessageAt", last["messageTimestamp"]},
                                 {"lastMessageDirection", last["direction"]},
                                 {"windowOpen", true},
                                 {"marketingOptOut", false},
                                 {"tags", Json::array({tags[0]})}});
    threads[std::to_string(id)] = std::move(list);
}

} // namespace velmora::testbackend
