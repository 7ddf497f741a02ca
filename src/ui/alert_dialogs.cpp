#include "ui/alert_dialogs.h"

#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/theming_question.h"
#include "ui/transparent_scroll.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <coroutine>

namespace velmora {
namespace {

class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent)
        : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), look::dialogRadius, look::dialogRadius);
        painter.fillPath(path, AppTheme::dashWindowBackground);
    }
};

class HeaderBar : public QWidget {
public:
    explicit HeaderBar(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(look::dialogHeaderHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), look::dialogRadius, look::dialogRadius);
        path.addRect(QRectF(0, look::dialogRadius, width(), height() - look::dialogRadius));
        path.setFillRule(Qt::WindingFill);
        const Argb menu = AppTheme::palette().dashMenuBackground.rgba();
        painter.fillPath(path.simplified(),
                         QColor::fromRgba(AppTheme::lighten(menu, look::dialogHeaderLighten)));
    }
};

class CrossButton : public QToolButton {
public:
    explicit CrossButton(QWidget* parent)
        : QToolButton(parent) {
        setFixedSize(look::dialogCrossSide, look::dialogCrossSide);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, rect(), icons::xmark, look::dialogCrossIconSize, look::dialogHeaderText);
        // Tab reaches the cross first: a ring shows that Enter or Space now closes the dialog.
        if (!hasFocus()) return;
        const qreal width = look::dialogTextButtonFocusWidth;
        painter.setPen(QPen(look::dialogHeaderText, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(width, width, -width, -width));
    }
};

Qt::Alignment alignmentOf(CrossAlignment cross) {
    switch (cross) {
    case CrossAlignment::start:
        return Qt::AlignLeading;
    case CrossAlignment::end:
        return Qt::AlignTrailing;
    case CrossAlignment::stretch:
        return {};
    case CrossAlignment::center:
        break;
    }
    return Qt::AlignHCenter;
}

} // namespace

AlertDialog::AlertDialog(QList<QWidget*> children, QWidget* window, IconGlyph icon, const QString& title,
                         AlertDialogOptions options)
    : QWidget(window)
    , m_options(std::move(options))
    , m_panel(new Panel(this))
    , m_body(new QWidget) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new HeaderBar(m_panel);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(look::dialogHeaderStart, 0, look::dialogHeaderEnd, 0);
    row->setSpacing(0);
    row->addWidget(new IconView(icon, look::dialogIconSize, look::dialogHeaderText, header));
    row->addSpacing(look::dialogIconGap);
    auto* titleLabel = new FitTextLabel(title, header);
    m_title = titleLabel;
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setFont(look::dialogTitleFont());
    titleLabel->setColor(look::dialogHeaderText);
    titleLabel->setMinimumFontSize(look::dialogTitleMinimumSize);
    titleLabel->setTextShadow(look::dialogTitleShadow,
                              {look::dialogTitleShadowOffset, look::dialogTitleShadowOffset},
                              look::dialogTitleShadowBlur);
    row->addWidget(titleLabel, 1);
    if (m_options.canBeDismissed || m_options.onXClicked) {
        auto* cross = new CrossButton(header);
        m_cross = cross;
        connect(cross, &QToolButton::clicked, this, [this] {
            if (m_options.onXClicked)
                m_options.onXClicked();
            else
                closeDialog();
        });
        row->addWidget(cross);
    }
    column->addWidget(header);
    column->addSpacing(look::dialogGapUnderHeader);

    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(m_options.padding);
    bodyLayout->setSpacing(0);
    for (QWidget* child : children)
        bodyLayout->addWidget(child, 0, alignmentOf(m_options.cross));
    const bool scrolls = m_options.maxHeight || m_options.scrollable;
    if (scrolls) {
        m_scroll = new QScrollArea(m_panel);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area is no Tab stop: it showed nothing and Space or Enter on it did nothing. Tab goes
        // to its buttons and fields, and the area scrolls to the one reached (focusNextPrevChild).
        m_scroll->setFocusPolicy(Qt::NoFocus);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(
            m_options.scrollable && !m_options.maxHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } ") +
                                thinScrollBarSheet(Qt::Vertical, look::dialogScrollBarWidth,
                                                   look::dialogScrollHandleMinimum,
                                                   look::dialogScrollHandle));
        m_body->setAutoFillBackground(false);
        m_scroll->setWidget(m_body);
        m_scroll->viewport()->setAutoFillBackground(false);
        column->addWidget(m_scroll, 1);
    } else {
        m_body->setParent(m_panel);
        column->addWidget(m_body);
    }
    if (!m_options.actions.isEmpty()) {
        auto* actions = new QHBoxLayout;
        actions->setContentsMargins(look::dialogActionsSide, 0, look::dialogActionsSide,
                                    look::dialogActionsBottom);
        for (QWidget* action : m_options.actions)
            actions->addWidget(action);
        column->addLayout(actions);
    }
    window->installEventFilter(this);
    // A body that grows or shrinks while the dialog is open (search results that arrive, a line that
    // shows) takes the dialog's height with it, up to its maximum.
    m_body->installEventFilter(this);
    place();
    m_focusBefore = QApplication::focusWidget();
    show();
    raise();
    setFocus();
    // The layouts the showing itself asks for still centre the dialog; what changes after them keeps
    // its top.
    QTimer::singleShot(0, this, [this] { m_settled = true; });
    // A focused field or button that goes away (a removed line) leaves the window with no focus, and the
    // next Tab or Enter would act on the page behind: the open dialog takes the keyboard back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) QTimer::singleShot(0, this, [this] { keepKeyboard(); });
    });
}

void AlertDialog::keepKeyboard() {
    if (m_closing || !isVisible() || QApplication::focusWidget() || !window()->isActiveWindow()) return;
    // Only the dialog on top: the one under it gets the keyboard back when that one closes.
    AlertDialog* top = nullptr;
    for (AlertDialog* open : parentWidget()->findChildren<AlertDialog*>(Qt::FindDirectChildrenOnly))
        if (open->isVisible() && !open->m_closing) top = open;
    if (top == this) setFocus(Qt::OtherFocusReason);
}

int AlertDialog::widthForTitle() const {
    // The header's row less its title: the margins, the icon, the gaps and the cross.
    QLayout* row = m_title->parentWidget()->layout();
    const int around = row->sizeHint().width() - m_title->sizeHint().width();
    // A title that fits the given width, shrunk or not, keeps it; one that would be cut even at its
    // smallest size widens the dialog to its own size, as far as the window allows (and shrinks there).
    if (*m_options.width - around >= m_title->smallestWidth()) return 0;
    return around + m_title->sizeHint().width();
}

void AlertDialog::place(bool bodyChanged) {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    const QMargins inset = m_options.insetPadding;
    const int roomWidth = std::max(0, width() - inset.left() - inset.right());
    const int roomHeight = std::max(0, height() - inset.top() - inset.bottom());
    const int w =
        m_options.width ? std::min(std::max(*m_options.width, widthForTitle()), roomWidth) : roomWidth;
    QLayout* layout = m_panel->layout();
    layout->activate();
    int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->sizeHint().height();
    if (m_scroll) {
        // The buttons as tall as the panel's layout makes them: a minimum height above their hint
        // counts, which left the body that much short of its height.
        int actionsHeight = 0;
        for (const QWidget* action : m_options.actions)
            actionsHeight = std::max({actionsHeight, action->sizeHint().height(), action->minimumHeight()});
        const int chrome = look::dialogHeaderHeight + look::dialogGapUnderHeader +
                           (m_options.actions.isEmpty() ? 0 : look::dialogActionsBottom + actionsHeight);
        // The body is as tall as its scroll area will make it: its height for the panel's width, and never
        // less than its minimum. A child of fixed height counts its hint there, measured at the child's own
        // narrower width where a help line wraps once more: a panel of the height for the width alone
        // cut the last row by that line.
        const QLayout* body = m_body->layout();
        const int natural =
            std::max(body->hasHeightForWidth() ? body->totalHeightForWidth(w) : m_body->sizeHint().height(),
                     body->totalMinimumSize().height());
        int content = natural;
        if (m_options.maxHeight)
            content = std::min(natural, *m_options.maxHeight);
        else
            content = m_options.height.value_or(roomHeight - chrome);
        h = chrome + content;
    }
    h = std::min(h, roomHeight);
    int top = (height() - h) / 2;
    // A body that changes while the dialog is shown (a search's results that filter) keeps the dialog's
    // top edge, so that the field being typed in stays under the caret: the dialog grows and shrinks at
    // its bottom, and goes up only as far as the window needs to hold it.
    if (bodyChanged && m_settled)
        top = std::max(inset.top(), std::min(m_panel->y(), height() - inset.bottom() - h));
    m_panel->setGeometry((width() - w) / 2, top, w, h);
}

void DialogClosed::await_suspend(std::coroutine_handle<> waiting) const {
    // The wake-up is queued on the application, which outlives the dialog.
    QObject::connect(dialog, &AlertDialog::closed, [waiting] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    });
}

AlertDialog::~AlertDialog() {
    if (m_closing) return;
    m_closing = true;
    emit closed();
}

void AlertDialog::closeDialog() {
    if (m_closing) return;
    m_closing = true;
    QWidget* focused = QApplication::focusWidget();
    const bool hadKeyboard = focused && (focused == this || isAncestorOf(focused));
    hide();
    // The keyboard goes back where it was (else it would stay with the hidden dialog, and keys would do
    // nothing until a click), as a window given back its turn gives it: the widget there shows it as it
    // did before the dialog (a button clicked wears no keyboard ring).
    if (hadKeyboard && m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::ActiveWindowFocusReason);
    emit closed();
    deleteLater();
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), look::dialogBarrier);
}

void AlertDialog::setCanBeDismissed(bool dismissible) {
    m_options.canBeDismissed = dismissible;
    if (m_cross && !m_options.onXClicked) m_cross->setEnabled(dismissible);
}

void AlertDialog::mousePressEvent(QMouseEvent* event) {
    // The barrier: a tap outside the panel closes only a dismissible dialog.
    if (!m_panel->geometry().contains(event->position().toPoint()) && m_options.canBeDismissed) closeDialog();
    event->accept();
}

void AlertDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (m_options.canBeDismissed) closeDialog();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        // The focused button answers; with none focused, the dialog's default button does.
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (!button || !isAncestorOf(button)) {
            button = nullptr;
            for (QPushButton* candidate : findChildren<QPushButton*>())
                if (candidate->isDefault()) {
                    button = candidate;
                    break;
                }
        }
        if (button && button->isEnabled() && button->isVisible()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool AlertDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    else if (watched == m_body && event->type() == QEvent::LayoutRequest && !m_closing)
        place(true);
    return QWidget::eventFilter(watched, event);
}

bool AlertDialog::focusNextPrevChild(bool next) {
    // Keyboard focus stays inside the dialog, as with a modal window, and goes from button to field to
    // button: the dialog itself, which holds the focus as it opens, shows none and is no stop of its own.
    QWidget* current = focusWidget();
    QWidget* candidate =
        current ? (next ? current->nextInFocusChain() : current->previousInFocusChain()) : nullptr;
    for (int guard = 0; candidate && guard < 500; ++guard) {
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisible() &&
            candidate->isEnabled() && candidate->focusPolicy() & Qt::TabFocus) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (m_scroll && m_scroll->widget() && m_scroll->widget()->isAncestorOf(candidate))
                m_scroll->ensureWidgetVisible(candidate);
            return true;
        }
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    }
    return true;
}

AlertDialog* customAlertDialog(QList<QWidget*> children, QWidget* context, IconGlyph icon,
                               const QString& title, AlertDialogOptions options) {
    if (!context) {
        qDeleteAll(children);
        return nullptr;
    }
    return new AlertDialog(std::move(children), context->window(), icon, title, std::move(options));
}

AlertDialog* themingAlertDialogYesNo(QWidget* context, const QString& message, std::function<void()> onYes) {
    return themingQuestion(context, icons::brush, message, S::current().THEMING_theming(), std::move(onYes));
}

bool confirmTextMatches(const QString& typed, const QString& confirmWord) {
    return typed.trimmed().toLower() == confirmWord.trimmed().toLower();
}

} // namespace velmora

#include "moc_alert_dialogs.cpp"
