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

void LetterAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_style.fill);
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(m_style.text);
    painter.setFont(m_style.font);
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}

} // namespace velmora
