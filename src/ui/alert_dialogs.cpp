#include "ui/alert_dialogs.h"

#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/confirmed_call.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"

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
#include <QToolButton>
#include <QVBoxLayout>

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
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(
            m_options.scrollable && !m_options.maxHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        m_scroll->setStyleSheet(
            QStringLiteral(
                "QScrollArea { background: transparent; } QScrollBar:vertical { width: %1px; background: "
                "transparent; } QScrollBar::handle:vertical { background: %2; border-radius: %3px; "
                "min-height: %4px; } QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
                .arg(look::dialogScrollBarWidth)
                .arg(look::css(look::dialogScrollHandle))
                .arg(look::dialogScrollBarWidth / 2)
                .arg(look::dialogScrollHandleMinimum));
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
    place();
    show();
    raise();
    setFocus();
}

void AlertDialog::place() {
    QWidget* window = parentWidget();
    setGeometry(window->rect());
    const QMargins inset = m_options.insetPadding;
    const int roomWidth = std::max(0, width() - inset.left() - inset.right());
    const int roomHeight = std::max(0, height() - inset.top() - inset.bottom());
    const int w = m_options.width ? std::min(*m_options.width, roomWidth) : roomWidth;
    QLayout* layout = m_panel->layout();
    layout->activate();
    int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->sizeHint().height();
    if (m_scroll) {
        const int chrome = look::dialogHeaderHeight + look::dialogGapUnderHeader +
                           (m_options.actions.isEmpty()
                                ? 0
                                : look::dialogActionsBottom + m_options.actions[0]->sizeHint().height());
        const int natural = m_body->layout()->hasHeightForWidth() ? m_body->layout()->totalHeightForWidth(w)
                                                                  : m_body->sizeHint().height();
        int content = natural;
        if (m_options.maxHeight)
            content = std::min(natural, *m_options.maxHeight);
        else
            content = m_options.height.value_or(roomHeight - chrome);
        h = chrome + content;
    }
    h = std::min(h, roomHeight);
    m_panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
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
    hide();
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
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

bool AlertDialog::focusNextPrevChild(bool next) {
    // Keyboard focus stays inside the dialog, as with a modal window.
    QWidget* current = focusWidget();
    QWidget* candidate =
        current ? (next ? current->nextInFocusChain() : current->previousInFocusChain()) : nullptr;
    for (int guard = 0; candidate && guard < 500; ++guard) {
        if ((candidate == this || isAncestorOf(candidate)) && candidate->isVisible() &&
            candidate->isEnabled() && candidate->focusPolicy() & Qt::TabFocus) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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

namespace yes_no_dialog {

struct Question {
    AlertDialog* dialog = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
};

// The message over a red "Yes" and a blue "No" (or the question's own words); the caller connects the
// buttons.
Question ask(QWidget* context, IconGlyph icon, const QString& message, const QString& title,
             const ConfirmWords& words = {}) {
    if (!context) return {};
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = new QLabel(message, body);
    text->setWordWrap(true);
    text->setFont(look::dialogBodyFont());
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(look::dialogYesNoGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(look::dialogYesNoGap);
    row->addStretch();
    auto* yes = dialogTextButton(words.yes.isEmpty() ? S::current().yes() : words.yes, look::dangerText,
                                 look::dialogYesFont(), true, body);
    yes->setObjectName(QStringLiteral("yesButton"));
    auto* no = dialogTextButton(words.no.isEmpty() ? S::current().no() : words.no, look::infoText,
                                look::dialogNoFont(), true, body);
    no->setObjectName(QStringLiteral("noButton"));
    // Enter with no button focused answers the question.
    yes->setDefault(true);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    column->addLayout(row);
    AlertDialog* dialog = customAlertDialog({body}, context, icon, title, {.cross = CrossAlignment::stretch});
    QObject::connect(no, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    return {dialog, yes, no};
}

// A settings page's question: the text at the start, a flat "no" and a raised "yes" in the question's
// colour under it, on a sheet of a confirmation's width (or the text's fixed one).
Question askFilled(QWidget* context, IconGlyph icon, const QString& message, const QString& title,
                   const ConfirmWords& words) {
    if (!context) return {};
    auto* text = new QLabel(message);
    text->setObjectName(QStringLiteral("questionText"));
    text->setWordWrap(true);
    text->setFont(look::questionFilledTextFont());
    if (words.textWidth > 0) text->setFixedWidth(words.textWidth);
    auto* no = new QPushButton(words.no.isEmpty() ? S::current().no() : words.no);
    no->setObjectName(QStringLiteral("noButton"));
    no->setFlat(true);
    auto* yes = new QPushButton(words.yes.isEmpty() ? S::current().yes() : words.yes);
    yes->setObjectName(QStringLiteral("yesButton"));
    yes->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                       "padding: %4px %5px; }")
            .arg(look::css(words.yesFill), look::css(look::white))
            .arg(look::confirmYesRadius)
            .arg(look::questionFilledPaddingY)
            .arg(look::questionFilledPaddingX));
    AlertDialogOptions options;
    options.actions = {no, yes};
    // The text takes the sheet's whole width, the one its wrapped height is measured for.
    options.cross = CrossAlignment::stretch;
    if (words.textWidth > 0)
        options.width = words.textWidth + options.padding.left() + options.padding.right();
    else if (context->window()->width() >= look::confirmWidthFrom)
        options.width = look::confirmWidth;
    AlertDialog* dialog = customAlertDialog({text}, context, icon, title, options);
    if (!dialog) return {};
    QObject::connect(no, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    yes->setFocus();
    return {dialog, yes, no};
}

// Resumes the awaiting coroutine inside the dialog's one emission of `closed`, whichever way it closes
// (its deletion with the window included), so the answer is known when the click returns.
struct Closed {
    AlertDialog* dialog;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        QObject::connect(dialog, &AlertDialog::closed, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace yes_no_dialog

AlertDialog* customAlertDialogYesNo(QWidget* context, IconGlyph icon, const QString& message,
                                    std::function<void()> onYes, const QString& title) {
    const yes_no_dialog::Question question = yes_no_dialog::ask(context, icon, message, title);
    if (!question.dialog) return nullptr;
    QObject::connect(question.yes, &QPushButton::clicked, question.dialog, [dialog = question.dialog, onYes] {
        dialog->closeDialog();
        if (onYes) onYes();
    });
    return question.dialog;
}

QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, QString message, QString title) {
    return confirm(context, icon, std::move(message), std::move(title), ConfirmWords{});
}

QCoro::Task<bool> confirm(QWidget* context, IconGlyph icon, QString message, QString title,
                          ConfirmWords words) {
    const yes_no_dialog::Question question =
        words.yesFill.isValid() ? yes_no_dialog::askFilled(context, icon, message, title, words)
                                : yes_no_dialog::ask(context, icon, message, title, words);
    if (!question.dialog) co_return false;
    auto answer = std::make_shared<bool>(false);
    QObject::connect(question.yes, &QPushButton::clicked, question.dialog,
                     [dialog = question.dialog, answer] {
                         *answer = true;
                         dialog->closeDialog();
                     });
    const yes_no_dialog::Closed closed{question.dialog};
    co_await closed;
    co_return *answer;
}

AlertDialog* themingAlertDialogYesNo(QWidget* context, const QString& message, std::function<void()> onYes) {
    return customAlertDialogYesNo(context, icons::brush, message, std::move(onYes),
                                  S::current().THEMING_theming());
}

bool confirmTextMatches(const QString& typed, const QString& confirmWord) {
    return typed.trimmed().toLower() == confirmWord.trimmed().toLower();
}

AlertDialog* customAlertDialogConfirmText(const QString& confirmWord, QWidget* context, const QString& label,
                                          const QString& message, std::function<void()> onConfirm,
                                          const QString& title) {
    if (!context) return nullptr;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = new QLabel(message, body);
    text->setWordWrap(true);
    text->setFont(look::dialogBodyFont());
    column->addWidget(text);
    column->addSpacing(look::confirmGapAfterMessage);
    auto* caption = new QLabel(label, body);
    caption->setFont(look::confirmCaptionFont());
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    caption->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    column->addWidget(caption);
    column->addSpacing(look::confirmGapAfterCaption);
    auto* field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("confirmField"));
    field->setPlaceholderText(confirmWord);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(look::dialogBodyFont());
    column->addWidget(field);
    column->addSpacing(look::confirmGapAfterField);
    auto* row = new QHBoxLayout;
    row->setSpacing(look::confirmButtonSpacing);
    row->addStretch();
    auto* no = dialogTextButton(S::current().no(), look::greyText, look::confirmNoFont(), true, body);
    no->setObjectName(QStringLiteral("noButton"));
    auto* yes = new QPushButton(S::current().yes(), body);
    yes->setObjectName(QStringLiteral("yesButton"));
    yes->setFont(look::confirmYesFont());
    yes->setCursor(Qt::PointingHandCursor);
    yes->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; "
                       "padding: %4px %5px; } QPushButton:disabled { background: %6; color: %7; }")
            .arg(look::css(look::dangerText), look::css(look::white))
            .arg(look::confirmYesRadius)
            .arg(look::confirmYesPaddingY)
            .arg(look::confirmYesPaddingX)
            .arg(look::css(look::confirmYesDisabled), look::css(look::confirmYesDisabledText)) +
        QStringLiteral("QPushButton:focus { border: %1px solid %2; padding: %3px %4px; }")
            .arg(look::dialogTextButtonFocusWidth)
            .arg(look::css(look::dialogTextButtonFocusRing))
            .arg(look::confirmYesPaddingY - look::dialogTextButtonFocusWidth)
            .arg(look::confirmYesPaddingX - look::dialogTextButtonFocusWidth));
    yes->setEnabled(false);
    row->addWidget(no);
    row->addWidget(yes);
    column->addLayout(row);

    auto styleField = [field](bool matches) {
        field->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: %2px solid %3; border-radius: %4px; "
                           "padding: %5px; } QLineEdit:focus { border: %6px solid %7; }")
                .arg(look::css(look::confirmFieldFill))
                .arg(look::dividerThickness)
                .arg(look::css(look::confirmFieldBorder))
                .arg(look::confirmFieldRadius)
                .arg(look::confirmFieldPadding)
                .arg(look::confirmFieldFocusWidth)
                .arg(look::css(matches ? look::dangerText : look::infoText)));
    };
    styleField(false);

    const int windowWidth = context->window()->width();
    AlertDialogOptions options;
    options.cross = CrossAlignment::stretch;
    options.padding = QMargins(look::confirmPaddingSide, look::confirmPaddingSide, look::confirmPaddingSide,
                               look::confirmPaddingBottom);
    if (windowWidth >= look::confirmWidthFrom) options.width = look::confirmWidth;
    AlertDialog* dialog = customAlertDialog({body}, context, icons::linkSlash, title, std::move(options));
    auto confirm = [dialog, field, confirmWord, onConfirm] {
        if (!confirmTextMatches(field->text(), confirmWord)) return;
        dialog->closeDialog();
        if (onConfirm) onConfirm();
    };
    QObject::connect(field, &QLineEdit::textChanged, dialog,
                     [yes, styleField, confirmWord](const QString& typed) {
                         const bool matches = confirmTextMatches(typed, confirmWord);
                         yes->setEnabled(matches);
                         styleField(matches);
                     });
    QObject::connect(field, &QLineEdit::returnPressed, dialog, confirm);
    QObject::connect(yes, &QPushButton::clicked, dialog, confirm);
    QObject::connect(no, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    field->setFocus();
    return dialog;
}

} // namespace velmora

#include "moc_alert_dialogs.cpp"
