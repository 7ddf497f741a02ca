#include "features/ai/ai_console_chat_tab.h"

#include "api/ai_console_endpoints.h"
#include "api/api_caller.h"
#include "features/ai/ai_console_shared.h"
#include "features/ai/ai_look.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "net/remote_picture.h"
#include "ui/app_theme.h"
#include "ui/busy_ring.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/elided_label.h"
#include "ui/elided_text.h"
#include "ui/icon_font.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::ai {

namespace ai_chat_tab {

constexpr IconGlyph robotIcon = solidIcon(0xF544);
constexpr IconGlyph commentsIcon = solidIcon(0xF086);
constexpr IconGlyph sendIcon = solidIcon(0xF1D8);          // paper-plane
constexpr IconGlyph brokenImageIcon = regularIcon(0xF03E); // image
constexpr Qt::TextFlag kWrap = Qt::TextWordWrap;

// Where the parts of one bubble's row lie, relative to the row's top left corner.
struct BubbleGeometry {
    QRect bubble;
    QRect text;
    QRect spinner;
    QList<QRect> images;
    QRect chip;
    int height = 0;
    bool rightToLeft = false;
};

int chipLineHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

QStringList chipLines(const ChatBubble& bubble) {
    QStringList lines{costHeadline(bubble)};
    if (bubble.expanded) lines << costDetails(bubble) << costNote();
    return lines;
}

BubbleGeometry measure(const ChatBubble& bubble, int viewWidth, int windowWidth) {
    BubbleGeometry g;
    const int side = look::aiBubbleSide;
    const int pad = look::aiBubblePadding;
    const int maxWidth =
        std::max(4 * pad, std::min(viewWidth - 2 * side, int(windowWidth * look::aiBubbleMaxShare)));
    const int inner = maxWidth - 2 * pad;
    const QString text = bubble.shownText();
    const QFontMetrics metrics(look::aiBubbleFont());
    int contentWidth = 0;
    int y = pad;
    if (!text.isEmpty()) {
        g.rightToLeft = textReadsRightToLeft(text);
        const QRect box = metrics.boundingRect(QRect(0, 0, inner, 1 << 20), kWrap, text);
        g.text = QRect(0, y, std::min(inner, box.width() + 1), box.height());
        contentWidth = g.text.width();
        y += box.height();
    } else if (!bubble.isUser() && !bubble.failed()) {
        g.spinner = QRect(0, y, look::aiSmallSpinnerSide, look::aiSmallSpinnerSide);
        contentWidth = look::aiSmallSpinnerSide;
        y += look::aiSmallSpinnerSide;
    }
    if (!bubble.images.isEmpty()) {
        if (y > pad) y += look::aiImageGap;
        const int step = look::aiImageSide + look::aiImageGap;
        const int perRow = std::max(1, (inner + look::aiImageGap) / step);
        for (int i = 0; i < bubble.images.size(); ++i) {
            const int column = i % perRow;
            const int row = i / perRow;
            g.images << QRect(column * step, y + row * step, look::aiImageSide, look::aiImageSide);
        }
        const int rows = int((bubble.images.size() + perRow - 1) / perRow);
        const int columns = int(std::min<qsizetype>(perRow, bubble.images.size()));
        contentWidth = std::max(contentWidth, columns * step - look::aiImageGap);
        y += rows * step - look::aiImageGap;
    }
    const int width = contentWidth + 2 * pad;
    const int height = y + pad;
    const int left = bubble.isUser() ? viewWidth - side - width : side;
    g.bubble = QRect(left, look::aiBubbleGap, width, height);
    const QPoint offset = g.bubble.topLeft() + QPoint(pad, 0);
    g.text.translate(offset);
    g.spinner.translate(offset);
    for (QRect& image : g.images)
        image.translate(offset);
    if (g.text.isValid() && g.rightToLeft) g.text.moveRight(g.bubble.right() - pad);
    int bottom = g.bubble.bottom() + 1;
    if (!bubble.isUser() && bubble.hasCost()) {
        const QStringList lines = chipLines(bubble);
        int chipWidth = 0;
        int chipHeight = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const QFont font = i == 0 ? look::aiChipFont()
                                      : (i == lines.size() - 1 && bubble.expanded ? look::aiChipNoteFont()
                                                                                  : look::aiChipDetailFont());
            chipWidth = std::max(chipWidth, QFontMetrics(font).horizontalAdvance(lines[i]) +
                                                (i == 0 ? int(look::aiChipArrowSize) + look::aiChipGap : 0));
            chipHeight += chipLineHeight(font) + (i ? look::aiChipGap : 0);
        }
        chipWidth = std::min(chipWidth + 2 * look::aiChipPaddingX + 1, maxWidth);
        g.chip = QRect(side, bottom + look::aiChipGap, chipWidth, chipHeight + 2 * look::aiChipPaddingY);
        bottom = g.chip.bottom() + 1;
    }
    g.height = bottom + look::aiBubbleGap;
    return g;
}

int windowWidthOf(const QWidget* widget) {
    return widget && widget->window() ? widget->window()->width() : 0;
}

// Draws the bubbles; the text opens as a selectable read-only label (double click or F2), a click on the
// cost chip flips its details.
class BubbleDelegate : public QStyledItemDelegate {
public:
    BubbleDelegate(ChatBubbleModel* model, ChatPictures* pictures, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_pictures(pictures) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ChatBubble* bubble = m_model->bubble(index);
        if (!bubble) return {};
        const int width = viewWidth(option);
        return {width, measure(*bubble, width, windowWidthOf(option.widget)).height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ChatBubble* bubble = m_model->bubble(index);
        if (!bubble) return;
        const BubbleGeometry g = measure(*bubble, viewWidth(option), windowWidthOf(option.widget));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(option.rect.topLeft());
        QColor fill = look::aiBubbleAssistantFill;
        QColor ink = look::aiBubbleText;
        if (bubble->failed()) {
            fill = look::aiBubbleFailedFill;
            ink = look::aiBubbleFailedText;
        } else if (bubble->isUser()) {
            fill = AppTheme::palette().color1;
            fill.setAlpha(look::aiBubbleUserTintAlpha);
        }
        QPainterPath shape;
        shape.addRoundedRect(g.bubble, look::aiBubbleRadius, look::aiBubbleRadius);
        painter->fillPath(shape, fill);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(look::accentBlue, 1.5));
            painter->drawPath(shape);
        }
        if (g.text.isValid()) {
            painter->setPen(ink);
            painter->setFont(look::aiBubbleFont());
            QTextOption text;
            text.setWrapMode(QTextOption::WordWrap);
            text.setTextDirection(g.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            text.setAlignment((g.rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
            painter->drawText(QRectF(g.text), bubble->shownText(), text);
        }
        if (g.spinner.isValid()) paintSpinner(*painter, g.spinner);
        for (int i = 0; i < g.images.size(); ++i)
            paintPicture(*painter, g.images[i], bubble->images[i].preview());
        if (g.chip.isValid()) paintChip(*painter, g.chip, *bubble);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const ChatBubble* bubble = m_model->bubble(index);
        if (!bubble) return nullptr;
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(look::aiBubbleFont());
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        label->setAutoFillBackground(false);
        label->setStyleSheet(
            QStringLiteral("QLabel { background: transparent; color: %1; }")
                .arg(look::css(bubble->failed() ? look::aiBubbleFailedText : look::aiBubbleText)));
        return label;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const ChatBubble* bubble = m_model->bubble(index);
        auto* label = static_cast<QLabel*>(editor);
        if (!bubble) return;
        label->setText(bubble->shownText());
        const bool rtl = textReadsRightToLeft(bubble->shownText());
        label->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
    }

    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        const ChatBubble* bubble = m_model->bubble(index);
        if (!bubble) return;
        const BubbleGeometry g = measure(*bubble, viewWidth(option), windowWidthOf(option.widget));
        editor->setGeometry(g.text.translated(option.rect.topLeft()).adjusted(0, 0, 2, 2));
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const ChatBubble* bubble = m_model->bubble(index);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (bubble && mouse->button() == Qt::LeftButton) {
                const BubbleGeometry g = measure(*bubble, viewWidth(option), windowWidthOf(option.widget));
                if (g.chip.translated(option.rect.topLeft()).contains(mouse->position().toPoint())) {
                    m_model->toggleExpanded(index);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    static int viewWidth(const QStyleOptionViewItem& option) {
        if (const auto* view = qobject_cast<const QListView*>(option.widget))
            return view->viewport()->width();
        return option.rect.width();
    }

    static void paintSpinner(QPainter& painter, const QRect& rect) {
        // A still three-quarter ring: the stream's events repaint the row often enough to show progress.
        painter.setPen(
            QPen(AppTheme::palette().color1, look::aiSmallSpinnerStroke, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(rect).adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    }

    void paintPicture(QPainter& painter, const QRect& rect, const QString& address) const {
        QPainterPath clip;
        clip.addRoundedRect(rect, look::aiImageRadius, look::aiImageRadius);
        const QImage picture = m_pictures->picture(address);
        if (picture.isNull()) {
            painter.fillPath(clip, look::aiImageMissingFill);
            if (m_pictures->failed(address))
                paintIcon(painter, rect, brokenImageIcon, look::aiImageMissingIconSize,
                          look::aiImageMissingIcon);
            return;
        }
        painter.save();
        painter.setClipPath(clip);
        // Cropped to fill the square.
        const QSize scaled = picture.size().scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(rect.center().x() - scaled.width() / 2 + 1,
                           rect.center().y() - scaled.height() / 2 + 1, scaled.width(), scaled.height());
        painter.drawImage(target, picture);
        painter.restore();
    }

    static void paintChip(QPainter& painter, const QRect& rect, const ChatBubble& bubble) {
        QPainterPath shape;
        shape.addRoundedRect(rect, look::aiChipRadius, look::aiChipRadius);
        painter.fillPath(shape, look::aiChipFill);
        const bool rtl = l10n::arabicInterface();
        const QStringList lines = chipLines(bubble);
        const QRect inner = rect.adjusted(look::aiChipPaddingX, look::aiChipPaddingY, -look::aiChipPaddingX,
                                          -look::aiChipPaddingY);
        int y = inner.top();
        QTextOption option;
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        for (int i = 0; i < lines.size(); ++i) {
            const bool note = bubble.expanded && i == lines.size() - 1;
            const QFont font = i == 0 ? look::aiChipFont()
                               : note ? look::aiChipNoteFont()
                                      : look::aiChipDetailFont();
            const int h = chipLineHeight(font);
            QRect line(inner.left(), y, inner.width(), h);
            painter.setFont(font);
            painter.setPen(look::aiChipText);
            if (i == 0) {
                const int arrow = int(look::aiChipArrowSize);
                const QRect arrowBox =
                    rtl ? QRect(line.left(), y, arrow, h) : QRect(line.right() - arrow + 1, y, arrow, h);
                paintIcon(painter, arrowBox, bubble.expanded ? icons::chevronUp : icons::chevronDown,
                          look::aiChipArrowSize, look::aiChipText);
                line = rtl ? line.adjusted(arrow + look::aiChipGap, 0, 0, 0)
                           : line.adjusted(0, 0, -(arrow + look::aiChipGap), 0);
            }
            const QString text = elidedToFit(QFontMetrics(font), lines[i], Qt::ElideRight, line.width());
            painter.drawText(QRectF(line), text, option);
            y += h + look::aiChipGap;
        }
    }

    ChatBubbleModel* m_model;
    ChatPictures* m_pictures;
};

// The list view of the bubbles: Space on a bubble with a cost chip flips its details.
class BubbleList : public QListView {
public:
    BubbleList(ChatBubbleModel* model, QWidget* parent)
        : QListView(parent)
        , m_model(model) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
            const ChatBubble* bubble = m_model->bubble(currentIndex());
            if (bubble && bubble->hasCost() && !bubble->isUser()) {
                m_model->toggleExpanded(currentIndex());
                return;
            }
        }
        if (event->matches(QKeySequence::Copy) && currentIndex().isValid()) {
            if (const ChatBubble* bubble = m_model->bubble(currentIndex())) {
                QApplication::clipboard()->setText(bubble->shownText());
                return;
            }
        }
        QListView::keyPressEvent(event);
    }

private:
    ChatBubbleModel* m_model;
};

} // namespace ai_chat_tab

// ---- ChatPictures

QImage ChatPictures::picture(const QString& address) {
    if (const auto it = m_pictures.constFind(address); it != m_pictures.cend()) return *it;
    if (m_failed.contains(address) || m_pending.contains(address)) return {};
    m_pending.insert(address);
    QPointer<ChatPictures> self(this);
    QCoro::connect(net::remotePicture(address, look::aiImageDecodeWidth), this,
                   [self, address](QImage image) {
                       if (!self) return;
                       self->m_pending.remove(address);
                       if (image.isNull())
                           self->m_failed.insert(address);
                       else
                           self->m_pictures.insert(address, image);
                       emit self->arrived(address);
                   });
    return {};
}

// ---- ChatBubbleModel

int ChatBubbleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant ChatBubbleModel::data(const QModelIndex& index, int role) const {
    const ChatBubble* b = bubble(index);
    if (!b) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return role == Qt::ToolTipRole ? QVariant() : QVariant(b->shownText());
    return {};
}

Qt::ItemFlags ChatBubbleModel::flags(const QModelIndex& index) const {
    const ChatBubble* b = bubble(index);
    if (!b) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!b->shownText().isEmpty()) flags |= Qt::ItemIsEditable; // opens the selectable text
    return flags;
}

const ChatBubble* ChatBubbleModel::bubble(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= m_chat.bubbles().size() || index.row() >= m_rows) return nullptr;
    return &m_chat.bubbles()[index.row()];
}

void ChatBubbleModel::toggleExpanded(const QModelIndex& index) {
    if (!bubble(index)) return;
    ChatBubble& b = m_chat.bubbles()[index.row()];
    b.expanded = !b.expanded;
    emit dataChanged(index, index);
    emit layoutChanged();
}

void ChatBubbleModel::appended(int count) {
    if (count <= 0) return;
    beginInsertRows({}, m_rows, m_rows + count - 1);
    m_rows += count;
    endInsertRows();
}

void ChatBubbleModel::lastChanged() {
    if (m_rows == 0) return;
    const QModelIndex last = index(m_rows - 1);
    emit dataChanged(last, last);
    emit layoutChanged(); // its height may have changed
}

void ChatBubbleModel::changedAll() {
    beginResetModel();
    m_rows = int(m_chat.bubbles().size());
    endResetModel();
}

// ---- AiConsoleChatTab

AiConsoleChatTab::AiConsoleChatTab(QWidget* parent)
    : QWidget(parent)
    , m_model(new ChatBubbleModel(m_chat, this))
    , m_pictures(new ChatPictures(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, look::aiPageGap, 0, look::aiPageGap);
    column->setSpacing(look::aiPageGap);

    m_stack = new QStackedLayout;
    m_welcome = new QWidget(this);
    auto* welcomeColumn = new QVBoxLayout(m_welcome);
    welcomeColumn->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
    welcomeColumn->addWidget(new AiIntroCard(
        ai_chat_tab::robotIcon,
        {.en = "Talk to your assistant exactly the way a customer would. It answers from the Q&A, rules, "
               "glossary "
               "and tools you set up in the other tabs — so this is the fastest way to see what a customer "
               "will "
               "actually get.",
         .ar = "تحدّث مع مساعدك تمامًا كما سيفعل العميل. يجيب اعتمادًا على الأسئلة والقواعد والمصطلحات والأدوات "
               "التي أعددتها في التبويبات الأخرى — وهذه أسرع طريقة لترى ما سيحصل عليه العميل فعليًا."},
        AppTheme::palette().color1, m_welcome));
    welcomeColumn->addSpacing(look::aiWelcomeGap);
    welcomeColumn->addWidget(
        new IconView(ai_chat_tab::commentsIcon, look::aiWelcomeIconSize, look::aiEmptyGrey, m_welcome), 0,
        Qt::AlignHCenter);
    m_welcomeLine = new QLabel(m_welcome);
    m_welcomeLine->setAlignment(Qt::AlignCenter);
    m_welcomeLine->setWordWrap(true);
    m_welcomeLine->setFont(look::aiWelcomeFont());
    m_welcomeLine->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    welcomeColumn->addWidget(m_welcomeLine);
    welcomeColumn->addStretch(1);
    m_stack->addWidget(m_welcome);

    m_list = new ai_chat_tab::BubbleList(m_model, this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ai_chat_tab::BubbleDelegate(m_model, m_pictures, m_list));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_stack->addWidget(m_list);
    column->addLayout(m_stack, 1);
    connect(m_pictures, &ChatPictures::arrived, this, [this] { m_list->viewport()->update(); });

    m_statusRow = new QWidget(this);
    auto* statusLine = new QHBoxLayout(m_statusRow);
    statusLine->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
    statusLine->setSpacing(look::aiChipGap * 2);
    auto* ring = new ProgressRing(&DashboardPalette::color1, look::aiSmallSpinnerStroke, m_statusRow);
    ring->setFixedSize(look::aiSmallSpinnerSide, look::aiSmallSpinnerSide);
    statusLine->addWidget(ring);
    m_status = new ElidedLabel({}, m_statusRow);
    m_status->setFont(look::aiStatusFont());
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_status->setTextFormat(Qt::PlainText);
    statusLine->addWidget(m_status, 1);
    column->addWidget(m_statusRow);

    auto* composerBox = new Panel(
        {.fill = look::white, .border = look::aiFieldBorder, .radius = qreal(look::aiComposerRadius)}, this);
    composerBox->setObjectName(QStringLiteral("aiComposerBox"));
    auto* composerRow = new QHBoxLayout(composerBox);
    composerRow->setContentsMargins(look::aiComposerPadding, look::aiChipPaddingY, look::aiChipPaddingY,
                                    look::aiChipPaddingY);
    m_composer = new QPlainTextEdit(composerBox);
    m_composer->setFont(look::aiComposerFont());
    m_composer->setFrameShape(QFrame::NoFrame);
    m_composer->setTabChangesFocus(true);
    m_composer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_composer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_composer->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_composer->installEventFilter(this);
    composerRow->addWidget(m_composer, 1);
    auto* sendButton = new QPushButton(composerBox);
    sendButton->setIcon(iconPixmap(ai_chat_tab::sendIcon, look::aiSendIconSize, AppTheme::palette().color1));
    sendButton->setIconSize(QSize(int(look::aiSendIconSize), int(look::aiSendIconSize)));
    sendButton->setFixedSize(look::aiSendSide, look::aiSendSide);
    sendButton->setFlat(true);
    sendButton->setCursor(Qt::PointingHandCursor);
    m_send = sendButton;
    m_sendRing =
        attachBusyRing(sendButton, {.side = look::aiSmallSpinnerSide, .stroke = look::aiSmallSpinnerStroke});
    composerRow->addWidget(sendButton, 0, Qt::AlignBottom);
    auto* composerLine = new QHBoxLayout;
    composerLine->setContentsMargins(look::aiPageSide, 0, look::aiPageSide, 0);
    composerLine->addWidget(composerBox);
    column->addLayout(composerLine);
    connect(sendButton, &QAbstractButton::clicked, this, [this] {
        send();
        m_composer->setFocus();
    });
    connect(m_composer, &QPlainTextEdit::textChanged, this, [this] {
        if (m_composer->document()->characterCount() - 1 > look::aiComposerMaxLength) {
            QTextCursor cut(m_composer->document());
            cut.setPosition(look::aiComposerMaxLength);
            cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        fitComposer();
    });

    m_note = new QLabel(this);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->setFont(look::aiComposerNoteFont());
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_note);

    fitComposer();
    retranslate();
    redraw();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
        m_model->changedAll();
    });
}

AiConsoleChatTab::~AiConsoleChatTab() {
    stopStream();
}

void AiConsoleChatTab::retranslate() {
    m_welcomeLine->setText(
        l10n::InlineText{"Send a message to try your assistant.", "أرسل رسالة لتجربة مساعدك."}.text());
    m_composer->setPlaceholderText(
        l10n::InlineText{"Ask something a customer would ask…", "اسأل شيئًا قد يسأله العميل…"}.text());
    m_send->setToolTip(l10n::InlineText{"Send", "إرسال"}.text());
    m_send->setAccessibleName(l10n::InlineText{"Send", "إرسال"}.text());
    m_note->setText(l10n::InlineText{
        "Replies here are generated by your assistant and billed like a real customer reply.",
        "الردود هنا يولّدها مساعدك وتُحتسب تكلفتها كأي رد على عميل حقيقي."}
                        .text());
}

bool AiConsoleChatTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_composer && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            send();
            m_composer->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AiConsoleChatTab::fitComposer() {
    const int needed = int(m_composer->document()->documentLayout()->documentSize().height());
    const int lines = std::clamp(needed, 1, look::aiComposerMaxLines);
    // Beyond four lines the input scrolls.
    m_composer->setVerticalScrollBarPolicy(needed > look::aiComposerMaxLines ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(m_composer->font());
    const int margins = int(2 * m_composer->document()->documentMargin()) +
                        m_composer->contentsMargins().top() + m_composer->contentsMargins().bottom();
    m_composer->setFixedHeight(lines * metrics.lineSpacing() + margins);
}

QString AiConsoleChatTab::statusText() const {
    return m_chat.status() ? m_chat.status()->text() : QString();
}

void AiConsoleChatTab::send() {
    const std::optional<Json> messages = m_chat.send(m_composer->toPlainText());
    if (!messages) return;
    m_composer->clear();
    m_model->appended(2);
    redraw();
    scrollToEnd();
    const int turn = ++m_turn;
    api::AiChatStream* stream = api::APICaller::instance().aiConsole().sendAiConsoleChat(*messages, this);
    m_stream = stream;
    connect(stream, &api::AiChatStream::eventReceived, this,
            [this, turn](const AiChatEventEntity& event) { onEvent(turn, event); });
    connect(stream, &api::AiChatStream::finished, this, [this, turn] { onDone(turn); });
    stream->start();
}

void AiConsoleChatTab::onEvent(int turn, const AiChatEventEntity& event) {
    // Only the running turn's stream reaches the conversation: a failed or cleared turn's late events
    // would land on the next turn's answer.
    if (turn != m_turn || !m_stream) return;
    const ChatConversation::Change change = m_chat.apply(event);
    if (change == ChatConversation::Change::none) return;
    if (event.type == QLatin1String("error")) stopStream();
    m_model->lastChanged();
    redraw();
    if (change == ChatConversation::Change::scroll) scrollToEnd();
}

void AiConsoleChatTab::onDone(int turn) {
    if (turn != m_turn || !m_stream) return;
    stopStream();
    m_chat.done();
    m_model->lastChanged();
    redraw();
}

void AiConsoleChatTab::stopStream() {
    if (!m_stream) return;
    api::AiChatStream* stream = m_stream;
    m_stream = nullptr;
    stream->disconnect(this);
    stream->cancel();
    stream->deleteLater();
}

void AiConsoleChatTab::clearChat() {
    stopStream();
    ++m_turn;
    m_chat.clear();
    m_model->changedAll();
    redraw();
}

void AiConsoleChatTab::redraw() {
    m_stack->setCurrentWidget(m_chat.bubbles().isEmpty() ? m_welcome : static_cast<QWidget*>(m_list));
    const bool hasStatus = m_chat.status().has_value();
    m_statusRow->setVisible(hasStatus);
    m_status->setText(statusText());
    m_status->setToolTip(m_status->text());
    const bool running = m_chat.running();
    m_send->setEnabled(!running);
    m_send->setIcon(
        running ? QIcon()
                : QIcon(iconPixmap(ai_chat_tab::sendIcon, look::aiSendIconSize, AppTheme::palette().color1)));
    m_sendRing->setVisible(running);
}

void AiConsoleChatTab::scrollToEnd() {
    QPointer<AiConsoleChatTab> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_list->isVisible()) return;
        self->m_list->scrollToBottom();
    });
}

} // namespace velmora::ai

#include "moc_ai_console_chat_tab.cpp"
