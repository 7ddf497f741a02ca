#include "core/json.h"

#include <cstdlib>

namespace velmora {

QString isoDateTimeText(const QDateTime& value) {
    const bool local = value.timeSpec() == Qt::LocalTime;
    const QDateTime v = local ? value : value.toUTC();
    const QDate d = v.date();
    const QTime t = v.time();
    const int year = d.year();
    QString yearText;
    if (year >= 0 && year <= 9999) yearText = QString::number(year).rightJustified(4, u'0');
    else yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(year)).rightJustified(6, u'0');
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                      .arg(yearText)
                      .arg(d.month(), 2, 10, QChar(u'0'))
                      .arg(d.day(), 2, 10, QChar(u'0'))
                      .arg(t.hour(), 2, 10, QChar(u'0'))
                      .arg(t.minute(), 2, 10, QChar(u'0'))
                      .arg(t.second(), 2, 10, QChar(u'0'))
                      .arg(t.msec(), 3, 10, QChar(u'0'));
    if (!local) out += u'Z';
    return out;
}

QString jsonText(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json parseJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }
Json parseJson(const QByteArray& text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

} // namespace velmora
