#pragma once

// What the app and the editor page say to each other, shared by the web view (a library of its own,
// opened when the first editor opens) and the rest of the editor. Only Qt's own types: the web view's
// library holds no copy of the dashboard's code.

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

namespace velmora::richeditor {

// The address of the editor page the view loads.
[[nodiscard]] inline QUrl editorPageUrl() {
    return QUrl(QStringLiteral("qrc:/richeditor/editor.html"));
}

// The message of a call of the page's host bridge: its first argument when the handler is
// "velmoraEditor" and that argument is a text; nothing for any other call.
[[nodiscard]] inline std::optional<QString> editorMessageOf(const QString& name,
                                                            const QVariantList& arguments) {
    if (name != QLatin1String("velmoraEditor") || arguments.isEmpty()) return std::nullopt;
    if (arguments.first().typeId() != QMetaType::QString) return std::nullopt;
    return arguments.first().toString();
}

// The script that hands one command text to the page, as one JSON string literal.
[[nodiscard]] inline QString editorCommandScript(const QString& command) {
    const QByteArray array = QJsonDocument(QJsonArray{command}).toJson(QJsonDocument::Compact);
    return QStringLiteral("window.VelmoraEditor && window.VelmoraEditor.receive(") +
           QString::fromUtf8(array.mid(1, array.size() - 2)) + QStringLiteral(");");
}

} // namespace velmora::richeditor
