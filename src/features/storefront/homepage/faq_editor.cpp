#include "features/storefront/homepage/faq_editor.h"

#include "core/store_languages.h"
#include "features/storefront/homepage/homepage_look.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/row_drag_handle.h"
#include "ui/title_widget.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace velmora::storefront::homepage {

namespace faq_editor {

QString& fieldOf(FaqQuestion& row, int field) {
    switch (field) {
    case 0:
        return row.questionEn;
    case 1:
        return row.questionAr;
    case 2:
        return row.answerEn;
    default:
        return row.answerAr;
    }
}

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

bool isEmpty(const FaqQuestion& row) {
    return blank(row.questionEn) && blank(row.questionAr) && blank(row.answerEn) && blank(row.answerAr);
}

} // namespace faq_editor

using namespace faq_editor;

Checked<QString> checkQuestions(const QList<FaqQuestion>& rows) {
    for (int i = 0; i < rows.size(); ++i)
        if (AddEditHomeFaq::missing(rows[i]))
            return FieldProblem{QString(), S::current().HOMEFAQ_fillQuestion({.position = i + 1})};
    QList<FaqQuestion> kept;
    for (const FaqQuestion& row : rows)
        if (!isEmpty(row)) kept.append(row);
    return writeQuestions(kept);
}

AddEditHomeFaq::AddEditHomeFaq(const QString& value, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addEditHomeFaq"));
    const auto questions = readQuestions(value);
    if (questions)
        m_rows = *questions;
    else
        m_unreadable = true;
    if (m_rows.isEmpty()) m_rows.append(FaqQuestion{});
    m_page = new EditorPage<QList<FaqQuestion>, QString>(
        this, m_rows, [this] { return m_rows; }, checkQuestions);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setAlignment(Qt::AlignTop);
    m_list->setSpacing(12);
    scroll->setWidget(body);
    auto* submit = new SubmitButton(
        S::current().submit(),
        [this] {
            if (const auto text = save()) Router::root()->back(*text);
        },
        true);
    submit->setObjectName(QStringLiteral("faqSubmit"));
    m_frame = new TitleWidget(scroll, true, S::current().HOMEFAQ_title(), {.botChild = submit});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    rebuild();
}

bool AddEditHomeFaq::missing(const FaqQuestion& row) {
    if (isEmpty(row)) return false;
    if (StoreLanguages::hasEnglish() && (blank(row.questionEn) || blank(row.answerEn))) return true;
    if (StoreLanguages::hasArabic() && (blank(row.questionAr) || blank(row.answerAr))) return true;
    return false;
}

void AddEditHomeFaq::setRowText(int row, int field, const QString& text) {
    if (row < 0 || row >= m_rows.size()) return;
    fieldOf(m_rows[row], field) = text;
}

void AddEditHomeFaq::addRow() {
    if (m_rows.size() >= kMostQuestions) return;
    m_rows.append(FaqQuestion{});
    rebuild();
}

void AddEditHomeFaq::removeRow(int row) {
    if (row < 0 || row >= m_rows.size()) return;
    m_rows.removeAt(row);
    rebuild();
}

void AddEditHomeFaq::moveRow(int from, int gap) {
    if (from < 0 || from >= m_rows.size()) return;
    if (from < gap) --gap;
    FaqQuestion moved = m_rows.takeAt(from);
    m_rows.insert(std::clamp<qsizetype>(gap, 0, m_rows.size()), moved);
    rebuild();
}

bool AddEditHomeFaq::hasChanges() const {
    return m_page->dirty();
}

std::optional<QString> AddEditHomeFaq::save() {
    const Checked<QString> checked = m_page->check();
    if (!checked) {
        m_showMissing = true;
        rebuild();
        editor_pages::showProblem(this, checked.problem());
        return std::nullopt;
    }
    return checked.request();
}

void AddEditHomeFaq::rebuild() {
    // The old cards may hold the control whose signal led here: they go once it is done.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_cards.clear();
    m_wide = isWide();
    const S& s = S::current();
    auto* note = new QLabel;
    note->setObjectName(QStringLiteral("faqNote"));
    note->setWordWrap(true);
    if (m_unreadable) {
        note->setText(s.HOMEFAQ_unreadable());
        note->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(look::css(look::dangerText)));
    } else {
        note->setText(m_rows.isEmpty() ? s.HOMEFAQ_noQuestions() : s.HOMEFAQ_note());
        note->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(look::css(look::greyText)));
    }
    m_list->addWidget(note);
    for (int i = 0; i < m_rows.size(); ++i) {
        QWidget* card = questionCard(i);
        m_cards.append(card);
        m_list->addWidget(card);
    }
    QPushButton* add = lookButton(s.HOMEFAQ_addQuestion(), look::addRowButtonLook());
    add->setObjectName(QStringLiteral("faqAdd"));
    add->setEnabled(m_rows.size() < kMostQuestions && !PageAccess::currentPageIsReadOnly());
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    m_list->addWidget(add, 0, Qt::AlignHCenter);
    // The room the cards do not need stays under them: a card is as tall as its fields.
    m_list->addStretch(1);
}

bool AddEditHomeFaq::isWide() const {
    return width() >= 760 || window()->width() >= 760;
}

void AddEditHomeFaq::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Built before it had a window, the page may have the other layout than its width asks for.
    if (isWide() != m_wide) rebuild();
}

namespace faq_editor {

// A question's card: its outline red while the question is marked missing.
PanelStyle faqCardStyle(bool marked) {
    return {.fill = Qt::transparent,
            .border = marked ? look::dangerText : look::blockCardOutline,
            .radius = look::faqCardRadius,
            .padding = look::faqCardPadding,
            .gap = look::faqCardGap};
}

} // namespace faq_editor

QWidget* AddEditHomeFaq::questionCard(int row) {
    const S& s = S::current();
    const bool marked = m_showMissing && missing(m_rows[row]);
    const bool readOnly = PageAccess::currentPageIsReadOnly();
    auto* card = new Panel(faqCardStyle(marked));
    card->setObjectName(QStringLiteral("faqCard"));
    card->setProperty("missing", marked);
    QVBoxLayout* column = card->body();
    auto* head = new QHBoxLayout;
    auto* handle = new RowDragHandle(
        row, [this](int from, QPoint at) { moveRow(from, dropGap(m_cards, at)); }, nullptr);
    handle->setEnabled(!readOnly);
    head->addWidget(handle);
    auto* title = new QLabel(s.HOMEFAQ_question() + u' ' + QString::number(row + 1));
    title->setObjectName(QStringLiteral("faqCardTitle"));
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    head->addWidget(title, 1);
    auto* remove =
        new ActionButton(&DashboardPalette::color1, solidIcon(0xF2ED),
                         [this, row] { QTimer::singleShot(0, this, [this, row] { removeRow(row); }); },
                         {.title = s.delete_(), .requiresEdit = true});
    remove->setObjectName(QStringLiteral("faqRemove"));
    head->addWidget(remove);
    column->addLayout(head);

    const bool wide = m_wide;
    const auto pair = [&](int english, int arabic, bool answer) {
        auto* holder = new QWidget;
        QBoxLayout* layout = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(holder))
                                  : static_cast<QBoxLayout*>(new QVBoxLayout(holder));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        for (const int field : localizedFieldOrder(arabic, english)) {
            const QString label = field == 0   ? s.HOMEFAQ_questionEnglish()
                                  : field == 1 ? s.HOMEFAQ_questionArabic()
                                  : field == 2 ? s.HOMEFAQ_answerEnglish()
                                               : s.HOMEFAQ_answerArabic();
            const bool red = marked && blank(fieldOf(m_rows[row], field));
            const QString border =
                QStringLiteral("border: 1px solid %1; border-radius: 4px; padding: 4px;")
                    .arg(red ? look::css(look::dangerText) : look::css(look::faqFieldOutline));
            auto* box = new QVBoxLayout;
            box->setSpacing(2);
            auto* caption = new QLabel(label);
            caption->setStyleSheet(
                QStringLiteral("color: %1; font-size: 12px;").arg(look::css(look::greyText)));
            box->addWidget(caption);
            const auto changed = [this, card, row, field](QWidget* edit, const QString& kind,
                                                          const QString& text) {
                setRowText(row, field, text);
                if (!m_showMissing || row >= m_cards.size()) return;
                // The marks follow the typing.
                const bool rowMarked = missing(m_rows[row]);
                card->setStyle(faqCardStyle(rowMarked));
                edit->setStyleSheet(
                    QStringLiteral("%1 { border: 1px solid %2; border-radius: 4px; padding: 4px; }")
                        .arg(kind, rowMarked && blank(text) ? look::css(look::dangerText)
                                                            : look::css(look::faqFieldOutline)));
            };
            if (answer) {
                auto* edit = new QPlainTextEdit(fieldOf(m_rows[row], field));
                edit->setObjectName(QStringLiteral("faqField%1").arg(field));
                edit->setAccessibleName(label);
                edit->setTabChangesFocus(true);
                edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
                edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 6 + 12);
                edit->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(border));
                edit->setReadOnly(readOnly);
                connect(edit, &QPlainTextEdit::textChanged, this, [edit, changed] {
                    QString text = edit->toPlainText();
                    if (text.size() > kAnswerLength) {
                        text.truncate(kAnswerLength);
                        edit->setPlainText(text);
                        edit->moveCursor(QTextCursor::End);
                    }
                    changed(edit, QStringLiteral("QPlainTextEdit"), text);
                });
                box->addWidget(edit);
            } else {
                auto* edit = new QLineEdit(fieldOf(m_rows[row], field));
                edit->setObjectName(QStringLiteral("faqField%1").arg(field));
                edit->setAccessibleName(label);
                edit->setMaxLength(kQuestionLength);
                edit->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(border));
                edit->setReadOnly(readOnly);
                connect(edit, &QLineEdit::textChanged, this, [edit, changed](const QString& text) {
                    changed(edit, QStringLiteral("QLineEdit"), text);
                });
                box->addWidget(edit);
            }
            layout->addLayout(box, 1);
        }
        return holder;
    };
    column->addWidget(pair(0, 1, false));
    column->addWidget(pair(2, 3, true));
    return card;
}

} // namespace velmora::storefront::homepage

#include "moc_faq_editor.cpp"
