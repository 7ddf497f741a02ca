#pragma once

// What the channels pages show in Latin letters on an Arabic page: Meta's and the demo store's names,
// addresses and fixed keys, colour codes, protocol words, the opt-out words WhatsApp fixes, and the tools
// the texts name. Keys the demo store makes up afresh are read off the page by the test that shows them.

#include <QSet>
#include <QString>

namespace velmora::test {

inline const QSet<QString> kChannelsLatin = {
    QStringLiteral("Velmora Demo Sales Muscat Perfumes Shop WABA Old website Meta is not answering"),
    QStringLiteral("velmora-demo.example blog.velmora-demo.example shop.example.com localhost"),
    QStringLiteral("https://your-server.example.com/velmora/webhook </body> cURL Postman API OK"),
    QStringLiteral("vcb_sec_ k9Qe vk_live_8Hq2 vk_live_Zt91 vk_live_p0Lm"),
    QStringLiteral("Till app Order system Warehouse app halt0 halt1 halt2 halt3 halt4 halt5 halt6 halt7"),
    QStringLiteral("#12805C #1F6FEB #6D28D9 #8B2E5B #B91C1C #FF7300"),
    QStringLiteral("START STOP stop the order"),
    QStringLiteral("Hi! How can we help you today?"), // the English greeting's own example
};

} // namespace velmora::test
