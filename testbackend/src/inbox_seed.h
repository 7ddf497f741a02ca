#pragma once

// What the inbox routes (inbox_routes.cpp) and their demo conversations (inbox_seed.cpp) both build with:
// typed texts, the server's times, and the records of a stage, a message and a conversation's stage. Only
// those two sources include it.

#include "core/json.h"

#include <QtGlobal>

#include <string>

namespace velmora::testbackend::inbox_seed {

// A typed text in both languages; the answer keeps the one the request asks for.
Json pair(const char* en, const char* ar);
// The server writes its times in UTC without a zone.
std::string at(double minutesAgo);
Json stage(qint64 id, Json name, const char* color, bool lost = false, Json rule = nullptr);
Json message(qint64 id, qint64 conversation, int direction, Json body, double minutesAgo, int status = 3);
Json conversationStage(qint64 conversation, const Json& s, bool byAi, double minutesAgo);

} // namespace velmora::testbackend::inbox_seed
