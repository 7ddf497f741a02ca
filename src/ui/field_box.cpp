#include "ui/field_box.h"

#include "ui/app_theme.h"
#include "ui/field_look.h"
#include "ui/look.h"
#include "ui/soft_shadow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

QMargins fieldBoxRoom(const FieldBoxLook& look) {
    if (look.outlined) return {};
    return {look::fieldShadowRoomSide, look::fieldShadowRoomTop, look::fieldShadowRoomSide,
            look::fieldShadowRoomBottom};
}

FieldBox::FieldBox(FieldBoxLook look, QWidget* parent)
    : QWidget(parent)
    , m_look(std::move(look)) {}

void FieldBox::setInput(QWidget* input) {
    if (m_input) m_input->removeEventFilter(this);
    m_input = input;
    if (m_input) m_input->installEventFilter(this);
}

void FieldBox::setError(bool error) {
    if (m_error == error) return;
    m_error = error;
    update();
}

bool FieldBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FieldBox::mousePressEvent(QMouseEvent* event) {
    if (!m_input || !m_input->isEnabled() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_input->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QMargins room = fieldBoxRoom(m_look);
    QRectF shape = QRectF(rect()).marginsRemoved(QMarginsF(room));
    const bool enabled = !m_input || m_input->isEnabled();
    const QColor fill = enabled ? m_look.fill : look::fieldDisabledFill;
    if (!m_look.outlined) {
        paintSoftShadow(painter, shape, m_look.radius, m_look.shadow, look::fieldShadowBlur,
                        {0, look::fieldShadowOffsetY});
        QPainterPath path;
        path.addRoundedRect(shape, m_look.radius, m_look.radius);
        painter.fillPath(path, fill);
        if (m_error) {
            const qreal line = look::fieldErrorLine;
            painter.setPen(QPen(look::fieldErrorBorder, line));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(shape.adjusted(line / 2, line / 2, -line / 2, -line / 2), m_look.radius,
                                    m_look.radius);
        }
        return;
    }
    const bool focused = enabled && m_input && m_input->hasFocus();
    const qreal line = focused ? look::outlinedFieldFocusLine : look::outlinedFieldLine;
    shape.adjust(line / 2, line / 2, -line / 2, -line / 2);
    const QColor edge = m_error   ? look::fieldErrorBorder
                        : focused ? QColor(AppTheme::palette().color1)
                                  : look::outlinedFieldBorder;
    painter.setPen(QPen(edge, line));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, m_look.radius, m_look.radius);
}

} // namespace velmora
