#pragma once

// A person's or a conversation's round mark: a letter on a filled circle, the first of the name (a screen
// says what stands for a name without one). A screen whose avatars look different passes its own colours
// and font; it draws no circle of its own.
//
//     row->addWidget(new LetterAvatar(avatarLetter(contact.name), look::optedOutAvatarRadius * 2));
//
// A list that paints its rows (a delegate) draws the same mark with `LetterAvatar::paint`.

#include "ui/look.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace velmora {

// The name's first letter (a whole user-perceived character), in capitals; `blank` when the name is blank.
[[nodiscard]] QString avatarLetter(const QString& name, const QString& blank = QStringLiteral("?"));

struct LetterAvatarStyle {
    QColor fill = look::avatarFill;
    QColor text = look::avatarText;
    QFont font = look::avatarFont();
};

class LetterAvatar : public QWidget {
public:
    LetterAvatar(const QString& letter, int diameter, LetterAvatarStyle style = {},
                 QWidget* parent = nullptr);

    void setLetter(const QString& letter);
    [[nodiscard]] QString letter() const { return m_letter; }

    // The mark drawn in `circle` by a painter of the caller's (which keeps its pen, brush and font).
    static void paint(QPainter& painter, const QRectF& circle, const QString& letter,
                      const LetterAvatarStyle& style = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    LetterAvatarStyle m_style;
};

} // namespace velmora
