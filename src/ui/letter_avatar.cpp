#include "ui/letter_avatar.h"

#include "core/graphemes.h"

#include <QPainter>

namespace velmora {

QString avatarLetter(const QString& name, const QString& blank) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? blank : firstGrapheme(trimmed).toUpper();
}

LetterAvatar::LetterAvatar(const QString& letter, int diameter, LetterAvatarStyle style, QWidget* parent)
    : QWidget(parent)
    , m_letter(letter)
    , m_style(std::move(style)) {
    setFixedSize(diameter, diameter);
    setAccessibleName(m_letter);
}

void LetterAvatar::setLetter(const QString& letter) {
    m_letter = letter;
    setAccessibleName(m_letter);
    update();
}

void LetterAvatar::paint(QPainter& painter, const QRectF& circle, const QString& letter,
                         const LetterAvatarStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.fill);
    painter.drawEllipse(circle);
    painter.setPen(style.text);
    painter.setFont(style.font);
    painter.drawText(circle, Qt::AlignCenter, letter);
    painter.restore();
}

void LetterAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_letter, m_style);
}

} // namespace velmora
