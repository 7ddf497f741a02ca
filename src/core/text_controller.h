#pragma once

// A text holder that a record keeps for an editor field. The editor binds its input to the holder and
// writes what is typed back; the record fills the holder from its values. Copies of a record share the
// holder, as the editor that holds the record does; a record rebuilt from JSON gets fresh holders.

#include <QString>

#include <memory>

namespace velmora {

class TextController {
public:
    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

using SharedTextController = std::shared_ptr<TextController>;

[[nodiscard]] inline SharedTextController makeTextController() {
    return std::make_shared<TextController>();
}

} // namespace velmora
