#include "features/media/emoji_catalog.h"

#include <algorithm>

namespace velmora::media {
namespace emoji_catalog_detail {

QStringList& recent() {
    static QStringList emoji;
    return emoji;
}

} // namespace emoji_catalog_detail

const QStringList& emojiCategories() {
    static const QStringList names{QStringLiteral("Smileys & People"), QStringLiteral("Animals & Nature"),
                                   QStringLiteral("Food & Drink"),     QStringLiteral("Activity"),
                                   QStringLiteral("Travel & Places"),  QStringLiteral("Objects"),
                                   QStringLiteral("Symbols"),          QStringLiteral("Flags")};
    return names;
}

const QList<EmojiEntry>& emojiCatalog() {
    // clang-format off
    static const QList<EmojiEntry> all{
    {QStringLiteral("\U0001F600"), QStringLiteral("grinning face"), 0},
    {QStringLiteral("\U0001F603"), QStringLiteral("smiling face with big eyes"), 0},
    {QStringLiteral("\U0001F604"), QStringLiteral("smiling face with smiling eyes"), 0},
    {QStringLiteral("\U0001F601"), QStringLiteral("beaming face"), 0},
    {QStringLiteral("\U0001F602"), QStringLiteral("face with tears of joy"), 0},
    {QStringLiteral("\U0001F923"), QStringLiteral("rolling on the floor laughing"), 0},
    {QStringLiteral("\U0001F60A"), QStringLiteral("smiling face blush"), 0},
    {QStringLiteral("\U0001F607"), QStringLiteral("smiling face with halo"), 0},
    {QStringLiteral("\U0001F642"), QStringLiteral("slightly smiling face"), 0},
    {QStringLiteral("\U0001F609"), QStringLiteral("winking face"), 0},
    {QStringLiteral("\U0001F60D"), QStringLiteral("smiling face with heart eyes"), 0},
    {QStringLiteral("\U0001F618"), QStringLiteral("face blowing a kiss"), 0},
    {QStringLiteral("\U0001F60B"), QStringLiteral("face savoring food"), 0},
    {QStringLiteral("\U0001F60E"), QStringLiteral("smiling face with sunglasses"), 0},
    {QStringLiteral("\U0001F914"), QStringLiteral("thinking face"), 0},
    {QStringLiteral("\U0001F610"), QStringLiteral("neutral face"), 0},
    {QStringLiteral("\U0001F62E"), QStringLiteral("face with open mouth"), 0},
    {QStringLiteral("\U0001F622"), QStringLiteral("crying face"), 0},
    {QStringLiteral("\U0001F62D"), QStringLiteral("loudly crying face"), 0},
    {QStringLiteral("\U0001F621"), QStringLiteral("angry face"), 0},
    {QStringLiteral("\U0001F973"), QStringLiteral("partying face"), 0},
    {QStringLiteral("\U0001F929"), QStringLiteral("star struck"), 0},
    {QStringLiteral("\U0001F44D"), QStringLiteral("thumbs up"), 0},
    {QStringLiteral("\U0001F44E"), QStringLiteral("thumbs down"), 0},
    {QStringLiteral("\U0001F44F"), QStringLiteral("clapping hands"), 0},
    {QStringLiteral("\U0001F64F"), QStringLiteral("folded hands thanks"), 0},
    {QStringLiteral("\U0001F44B"), QStringLiteral("waving hand"), 0},
    {QStringLiteral("\U0000270C"), QStringLiteral("victory hand"), 0},
    {QStringLiteral("\U0001F4AA"), QStringLiteral("flexed biceps strong"), 0},
    {QStringLiteral("\U0001F440"), QStringLiteral("eyes"), 0},
    {QStringLiteral("\U0001F436"), QStringLiteral("dog face"), 1},
    {QStringLiteral("\U0001F431"), QStringLiteral("cat face"), 1},
    {QStringLiteral("\U0001F42D"), QStringLiteral("mouse face"), 1},
    {QStringLiteral("\U0001F430"), QStringLiteral("rabbit face"), 1},
    {QStringLiteral("\U0001F98A"), QStringLiteral("fox"), 1},
    {QStringLiteral("\U0001F43B"), QStringLiteral("bear"), 1},
    {QStringLiteral("\U0001F43C"), QStringLiteral("panda"), 1},
    {QStringLiteral("\U0001F981"), QStringLiteral("lion"), 1},
    {QStringLiteral("\U0001F42F"), QStringLiteral("tiger face"), 1},
    {QStringLiteral("\U0001F434"), QStringLiteral("horse face"), 1},
    {QStringLiteral("\U0001F42A"), QStringLiteral("camel"), 1},
    {QStringLiteral("\U0001F985"), QStringLiteral("eagle"), 1},
    {QStringLiteral("\U0001F98B"), QStringLiteral("butterfly"), 1},
    {QStringLiteral("\U0001F41D"), QStringLiteral("honeybee"), 1},
    {QStringLiteral("\U0001F33B"), QStringLiteral("sunflower"), 1},
    {QStringLiteral("\U0001F339"), QStringLiteral("rose"), 1},
    {QStringLiteral("\U0001F337"), QStringLiteral("tulip"), 1},
    {QStringLiteral("\U0001F334"), QStringLiteral("palm tree"), 1},
    {QStringLiteral("\U0001F335"), QStringLiteral("cactus"), 1},
    {QStringLiteral("\U0001F340"), QStringLiteral("four leaf clover"), 1},
    {QStringLiteral("\U00002600"), QStringLiteral("sun"), 1},
    {QStringLiteral("\U0001F319"), QStringLiteral("crescent moon"), 1},
    {QStringLiteral("\U00002B50"), QStringLiteral("star"), 1},
    {QStringLiteral("\U0001F308"), QStringLiteral("rainbow"), 1},
    {QStringLiteral("\U00002744"), QStringLiteral("snowflake"), 1},
    {QStringLiteral("\U0001F525"), QStringLiteral("fire"), 1},
    {QStringLiteral("\U0001F34E"), QStringLiteral("red apple"), 2},
    {QStringLiteral("\U0001F34A"), QStringLiteral("tangerine orange"), 2},
    {QStringLiteral("\U0001F34B"), QStringLiteral("lemon"), 2},
    {QStringLiteral("\U0001F349"), QStringLiteral("watermelon"), 2},
    {QStringLiteral("\U0001F347"), QStringLiteral("grapes"), 2},
    {QStringLiteral("\U0001F353"), QStringLiteral("strawberry"), 2},
    {QStringLiteral("\U0001F352"), QStringLiteral("cherries"), 2},
    {QStringLiteral("\U0001F34C"), QStringLiteral("banana"), 2},
    {QStringLiteral("\U0001F951"), QStringLiteral("avocado"), 2},
    {QStringLiteral("\U0001F955"), QStringLiteral("carrot"), 2},
    {QStringLiteral("\U0001F35E"), QStringLiteral("bread"), 2},
    {QStringLiteral("\U0001F9C0"), QStringLiteral("cheese"), 2},
    {QStringLiteral("\U0001F354"), QStringLiteral("hamburger"), 2},
    {QStringLiteral("\U0001F355"), QStringLiteral("pizza"), 2},
    {QStringLiteral("\U0001F32E"), QStringLiteral("taco"), 2},
    {QStringLiteral("\U0001F35F"), QStringLiteral("french fries"), 2},
    {QStringLiteral("\U0001F370"), QStringLiteral("shortcake"), 2},
    {QStringLiteral("\U0001F382"), QStringLiteral("birthday cake"), 2},
    {QStringLiteral("\U0001F36B"), QStringLiteral("chocolate bar"), 2},
    {QStringLiteral("\U0001F369"), QStringLiteral("doughnut"), 2},
    {QStringLiteral("\U0001F36A"), QStringLiteral("cookie"), 2},
    {QStringLiteral("\U00002615"), QStringLiteral("hot coffee"), 2},
    {QStringLiteral("\U0001F375"), QStringLiteral("tea"), 2},
    {QStringLiteral("\U0001F9C3"), QStringLiteral("juice box"), 2},
    {QStringLiteral("\U0001F964"), QStringLiteral("cup with straw"), 2},
    {QStringLiteral("\U000026BD"), QStringLiteral("soccer ball football"), 3},
    {QStringLiteral("\U0001F3C0"), QStringLiteral("basketball"), 3},
    {QStringLiteral("\U0001F3BE"), QStringLiteral("tennis"), 3},
    {QStringLiteral("\U0001F3C6"), QStringLiteral("trophy"), 3},
    {QStringLiteral("\U0001F3C5"), QStringLiteral("sports medal"), 3},
    {QStringLiteral("\U0001F947"), QStringLiteral("first place medal gold"), 3},
    {QStringLiteral("\U0001F3AE"), QStringLiteral("video game"), 3},
    {QStringLiteral("\U0001F3B2"), QStringLiteral("game die"), 3},
    {QStringLiteral("\U0001F3A8"), QStringLiteral("artist palette"), 3},
    {QStringLiteral("\U0001F3AC"), QStringLiteral("clapper board movie"), 3},
    {QStringLiteral("\U0001F3A4"), QStringLiteral("microphone"), 3},
    {QStringLiteral("\U0001F3A7"), QStringLiteral("headphone"), 3},
    {QStringLiteral("\U0001F3B8"), QStringLiteral("guitar"), 3},
    {QStringLiteral("\U0001F3AF"), QStringLiteral("direct hit target"), 3},
    {QStringLiteral("\U0001F389"), QStringLiteral("party popper"), 3},
    {QStringLiteral("\U0001F388"), QStringLiteral("balloon"), 3},
    {QStringLiteral("\U0001F381"), QStringLiteral("wrapped gift"), 3},
    {QStringLiteral("\U0001F380"), QStringLiteral("ribbon"), 3},
    {QStringLiteral("\U0001F697"), QStringLiteral("car automobile"), 4},
    {QStringLiteral("\U0001F695"), QStringLiteral("taxi"), 4},
    {QStringLiteral("\U0001F69A"), QStringLiteral("delivery truck"), 4},
    {QStringLiteral("\U0001F6B2"), QStringLiteral("bicycle"), 4},
    {QStringLiteral("\U00002708"), QStringLiteral("airplane"), 4},
    {QStringLiteral("\U0001F680"), QStringLiteral("rocket"), 4},
    {QStringLiteral("\U0001F6A2"), QStringLiteral("ship"), 4},
    {QStringLiteral("\U0001F3E0"), QStringLiteral("house"), 4},
    {QStringLiteral("\U0001F3EA"), QStringLiteral("convenience store shop"), 4},
    {QStringLiteral("\U0001F3EC"), QStringLiteral("department store"), 4},
    {QStringLiteral("\U0001F3E2"), QStringLiteral("office building"), 4},
    {QStringLiteral("\U0001F54C"), QStringLiteral("mosque"), 4},
    {QStringLiteral("\U0001F5FC"), QStringLiteral("tower"), 4},
    {QStringLiteral("\U0001F3D6"), QStringLiteral("beach with umbrella"), 4},
    {QStringLiteral("\U0001F3DD"), QStringLiteral("desert island"), 4},
    {QStringLiteral("\U0001F30D"), QStringLiteral("globe showing europe africa"), 4},
    {QStringLiteral("\U0001F5FA"), QStringLiteral("world map"), 4},
    {QStringLiteral("\U0001F4CD"), QStringLiteral("round pushpin location"), 4},
    {QStringLiteral("\U0001F4F1"), QStringLiteral("mobile phone"), 5},
    {QStringLiteral("\U0001F4BB"), QStringLiteral("laptop"), 5},
    {QStringLiteral("\U0001F4F7"), QStringLiteral("camera"), 5},
    {QStringLiteral("\U0001F4A1"), QStringLiteral("light bulb"), 5},
    {QStringLiteral("\U0001F4E6"), QStringLiteral("package box"), 5},
    {QStringLiteral("\U0001F6CD"), QStringLiteral("shopping bags"), 5},
    {QStringLiteral("\U0001F6D2"), QStringLiteral("shopping cart"), 5},
    {QStringLiteral("\U0001F4B0"), QStringLiteral("money bag"), 5},
    {QStringLiteral("\U0001F4B3"), QStringLiteral("credit card"), 5},
    {QStringLiteral("\U0001F9FE"), QStringLiteral("receipt"), 5},
    {QStringLiteral("\U0001F4C8"), QStringLiteral("chart increasing"), 5},
    {QStringLiteral("\U0001F4DD"), QStringLiteral("memo"), 5},
    {QStringLiteral("\U0001F4C5"), QStringLiteral("calendar"), 5},
    {QStringLiteral("\U0001F4E3"), QStringLiteral("megaphone"), 5},
    {QStringLiteral("\U0001F514"), QStringLiteral("bell"), 5},
    {QStringLiteral("\U0001F3F7"), QStringLiteral("label tag"), 5},
    {QStringLiteral("\U0001F511"), QStringLiteral("key"), 5},
    {QStringLiteral("\U0001F48E"), QStringLiteral("gem stone"), 5},
    {QStringLiteral("\U0001F45C"), QStringLiteral("handbag"), 5},
    {QStringLiteral("\U0001F455"), QStringLiteral("t-shirt"), 5},
    {QStringLiteral("\U0001F457"), QStringLiteral("dress"), 5},
    {QStringLiteral("\U0001F45F"), QStringLiteral("running shoe"), 5},
    {QStringLiteral("\U0001F453"), QStringLiteral("glasses"), 5},
    {QStringLiteral("\U0000231A"), QStringLiteral("watch"), 5},
    {QStringLiteral("\U00002764"), QStringLiteral("red heart"), 6},
    {QStringLiteral("\U0001F9E1"), QStringLiteral("orange heart"), 6},
    {QStringLiteral("\U0001F49B"), QStringLiteral("yellow heart"), 6},
    {QStringLiteral("\U0001F49A"), QStringLiteral("green heart"), 6},
    {QStringLiteral("\U0001F499"), QStringLiteral("blue heart"), 6},
    {QStringLiteral("\U0001F49C"), QStringLiteral("purple heart"), 6},
    {QStringLiteral("\U0001F5A4"), QStringLiteral("black heart"), 6},
    {QStringLiteral("\U0001F494"), QStringLiteral("broken heart"), 6},
    {QStringLiteral("\U0001F4AF"), QStringLiteral("hundred points"), 6},
    {QStringLiteral("\U00002705"), QStringLiteral("check mark button"), 6},
    {QStringLiteral("\U0000274C"), QStringLiteral("cross mark"), 6},
    {QStringLiteral("\U00002757"), QStringLiteral("exclamation mark"), 6},
    {QStringLiteral("\U00002753"), QStringLiteral("question mark"), 6},
    {QStringLiteral("\U0001F195"), QStringLiteral("new button"), 6},
    {QStringLiteral("\U0001F193"), QStringLiteral("free button"), 6},
    {QStringLiteral("\U0001F51D"), QStringLiteral("top arrow"), 6},
    {QStringLiteral("\U00002728"), QStringLiteral("sparkles"), 6},
    {QStringLiteral("\U0001F4A5"), QStringLiteral("collision"), 6},
    {QStringLiteral("\U0001F4AC"), QStringLiteral("speech balloon"), 6},
    {QStringLiteral("\U0001F6AB"), QStringLiteral("prohibited"), 6},
    {QStringLiteral("\U0000267B"), QStringLiteral("recycling symbol"), 6},
    {QStringLiteral("\U0001F53A"), QStringLiteral("red triangle"), 6},
    {QStringLiteral("\U0001F3C1"), QStringLiteral("chequered flag"), 7},
    {QStringLiteral("\U0001F6A9"), QStringLiteral("triangular flag"), 7},
    {QStringLiteral("\U0001F3F3"), QStringLiteral("white flag"), 7},
    {QStringLiteral("\U0001F1F8\U0001F1E6"), QStringLiteral("flag saudi arabia"), 7},
    {QStringLiteral("\U0001F1E6\U0001F1EA"), QStringLiteral("flag united arab emirates"), 7},
    {QStringLiteral("\U0001F1EA\U0001F1EC"), QStringLiteral("flag egypt"), 7},
    {QStringLiteral("\U0001F1F0\U0001F1FC"), QStringLiteral("flag kuwait"), 7},
    {QStringLiteral("\U0001F1F6\U0001F1E6"), QStringLiteral("flag qatar"), 7},
    {QStringLiteral("\U0001F1E7\U0001F1ED"), QStringLiteral("flag bahrain"), 7},
    {QStringLiteral("\U0001F1F4\U0001F1F2"), QStringLiteral("flag oman"), 7},
    {QStringLiteral("\U0001F1EF\U0001F1F4"), QStringLiteral("flag jordan"), 7},
    {QStringLiteral("\U0001F1FA\U0001F1F8"), QStringLiteral("flag united states"), 7},
    {QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("flag united kingdom"), 7},
    };
    // clang-format on
    return all;
}

QList<EmojiEntry> emojiMatching(int category, const QString& search) {
    const QStringList words = search.toLower().split(u' ', Qt::SkipEmptyParts);
    QList<EmojiEntry> found;
    for (const EmojiEntry& entry : emojiCatalog()) {
        if (words.isEmpty()) {
            if (entry.category == category) found << entry;
            continue;
        }
        if (std::all_of(words.begin(), words.end(),
                        [&](const QString& word) { return entry.name.contains(word); }))
            found << entry;
    }
    return found;
}

const QStringList& recentEmoji() {
    return emoji_catalog_detail::recent();
}

void rememberEmoji(const QString& emoji) {
    QStringList& recent = emoji_catalog_detail::recent();
    recent.removeAll(emoji);
    recent.prepend(emoji);
    while (recent.size() > recentEmojiLimit)
        recent.removeLast();
}

void clearRecentEmoji() {
    emoji_catalog_detail::recent().clear();
}

} // namespace velmora::media
