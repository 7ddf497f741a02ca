#include "features/inbox/template_send_picker.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "features/inbox/inbox_look.h"
#include "features/templates/template_text.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include <qcoro/qcorosignal.h>

namespace velmora::inbox {

namespace template_picker_texts {
using l10n::InlineText;
constexpr InlineText search{.en = "Search templates", .ar = "بحث في القوالب"};
constexpr InlineText noMatches{.en = "No matches", .ar = "لا توجد نتائج"};
constexpr InlineText untitled{.en = "Template", .ar = "قالب"};
constexpr InlineText value{.en = "Value ", .ar = "القيمة "};
constexpr InlineText send{.en = "Send", .ar = "إرسال"};
} // namespace template_picker_texts

namespace template_picker {

constexpr IconGlyph documentIcon = regularIcon(0xF15C); // file-lines
constexpr IconGlyph searchIcon = solidIcon(0xF002);     // magnifying-glass

} // namespace template_picker

using namespace template_picker;

namespace template_picker {

QWidget* templateRow(const WhatsappTemplateEntity& t) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(look::templateRowPaddingX, look::templateRowPaddingY, look::templateRowPaddingX,
                             look::templateRowPaddingY);
    line->setSpacing(look::templateRowGap);
    auto* icon = new IconView(documentIcon, look::templateRowIconSize, look::greyText, row);
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::templateRowLineGap);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel(row);
    name->setTextFormat(Qt::PlainText);
    name->setFont(look::templateRowNameFont());
    name->setText(elidedToFit(name->fontMetrics(), t.templateName.value_or(QString()), Qt::ElideRight,
                              look::templateRowNameWidth));
    auto* language = new QLabel(t.language.value_or(QString()), row);
    language->setTextFormat(Qt::PlainText);
    language->setFont(look::templateRowLanguageFont());
    language->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    top->addWidget(name);
    top->addWidget(language);
    top->addStretch();
    texts->addLayout(top);
    const QString body = t.bodyContent.value_or(QString()).trimmed();
    if (!body.isEmpty()) {
        auto* preview = new QLabel(row);
        preview->setTextFormat(Qt::PlainText);
        preview->setFont(look::templateRowBodyFont());
        preview->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        preview->setText(elidedToFit(preview->fontMetrics(), body.simplified(), Qt::ElideRight,
                                     look::templateRowBodyWidth));
        texts->addWidget(preview);
    }
    line->addLayout(texts, 1);
    return row;
}

QCoro::Task<std::optional<WhatsappTemplateEntity>> showTemplatePicker(QWidget* context) {
    QPointer<QWidget> alive(context);
    LoadingHold hold(context);
    const auto response = co_await api::APICaller::instance().templates().getWhatsAppApprovedTemplates();
    hold.release();
    if (!alive) co_return std::nullopt;
    const QList<WhatsappTemplateEntity> templates =
        response.entity() ? *response.entity() : QList<WhatsappTemplateEntity>{};
    if (templates.isEmpty()) {
        toastInfoShow(S::current().WHATSAPP_INBOX_noApprovedTemplates());
        co_return std::nullopt;
    }

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("templatePicker"));
    body->setMinimumWidth(look::templatePickerWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    QLineEdit* search = nullptr;
    if (templates.size() >= kTemplateSearchFrom) {
        search = new QLineEdit(body);
        search->setObjectName(QStringLiteral("templateSearch"));
        search->setPlaceholderText(template_picker_texts::search.text());
        search->addAction(QIcon(iconPixmap(searchIcon, look::templateRowIconSize, look::greyText)),
                          QLineEdit::LeadingPosition);
        column->addWidget(search);
    }
    auto* list = new QListWidget(body);
    list->setObjectName(QStringLiteral("templateList"));
    list->setMaximumHeight(int(context->window()->height() * look::templatePickerListHeight));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen row is tinted lightly, so its grey body line stays readable (a full highlight is not).
    QColor tint = AppTheme::palette().color1;
    tint.setAlphaF(look::selectedRowTint);
    list->setStyleSheet(
        QStringLiteral("QListWidget::item { border-bottom: 1px solid %1; }"
                       " QListWidget::item:selected, QListWidget::item:hover { background: %2; }")
            .arg(look::css(look::inboxDivider), look::css(tint)));
    column->addWidget(list);
    auto* none = new QLabel(template_picker_texts::noMatches.text(), body);
    none->setObjectName(QStringLiteral("templateNoMatches"));
    none->setAlignment(Qt::AlignCenter);
    none->hide();
    column->addWidget(none);

    auto redraw = [=](const QString& query) {
        list->clear();
        const QList<qsizetype> shown = velmora::templates::matchingTemplates(templates, query);
        for (const qsizetype i : shown) {
            auto* item = new QListWidgetItem(list);
            item->setData(Qt::UserRole, qlonglong(i));
            QWidget* row = templateRow(templates[i]);
            item->setSizeHint(row->sizeHint());
            list->setItemWidget(item, row);
        }
        list->setVisible(!shown.isEmpty());
        none->setVisible(shown.isEmpty());
        if (!shown.isEmpty()) list->setCurrentRow(0);
    };
    redraw({});

    AlertDialog* dialog =
        customAlertDialog({body}, context, documentIcon, S::current().WHATSAPP_INBOX_pickTemplate());
    if (!dialog) co_return std::nullopt;
    auto chosen = std::make_shared<std::optional<WhatsappTemplateEntity>>();
    auto choose = [=](QListWidgetItem* item) {
        if (!item) return;
        *chosen = templates[qsizetype(item->data(Qt::UserRole).toLongLong())];
        dialog->closeDialog();
    };
    QObject::connect(list, &QListWidget::itemClicked, dialog, choose);
    QObject::connect(list, &QListWidget::itemActivated, dialog, choose);
    if (search) {
        QObject::connect(search, &QLineEdit::textChanged, dialog, redraw);
        QObject::connect(search, &QLineEdit::returnPressed, dialog, [=] { choose(list->currentItem()); });
        search->setFocus();
    } else {
        list->setFocus();
    }
    co_await untilClosed(dialog);
    co_return *chosen;
}

QCoro::Task<std::optional<QStringList>> askTemplateParameters(QWidget* context,
                                                              const WhatsappTemplateEntity& t, int count) {
    using namespace template_picker_texts;
    const std::function<FormCheck<QStringList>(FormDialog&)> build =
        [&t, count](FormDialog& form) -> FormCheck<QStringList> {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("templateParameters"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::templateValuesGap);
        // The bubble is a frame around the text: its inner margin is a layout's, so the wrapped text's
        // height counts it and no line is cut at the top or bottom.
        auto* bubble = new QFrame(body);
        bubble->setObjectName(QStringLiteral("templatePreviewBubble"));
        bubble->setStyleSheet(
            QStringLiteral("QFrame#templatePreviewBubble { background: %1; border-radius: %2px; }")
                .arg(look::css(look::bubbleOutgoing))
                .arg(look::bubbleRadius));
        auto* bubbleColumn = new QVBoxLayout(bubble);
        bubbleColumn->setContentsMargins(look::bubblePaddingX, look::bubblePaddingX, look::bubblePaddingX,
                                         look::bubblePaddingX);
        auto* preview = new QLabel(bubble);
        preview->setObjectName(QStringLiteral("templatePreview"));
        preview->setTextFormat(Qt::PlainText);
        preview->setWordWrap(true);
        bubbleColumn->addWidget(preview);
        column->addWidget(bubble);
        QList<QLineEdit*> inputs;
        for (int i = 1; i <= count; ++i) {
            auto* box = new CustomTextField(
                outlinedField(velmora::templates::templatePlaceholder(i), value.text() + QString::number(i)),
                body);
            QLineEdit* input = box->input();
            input->setObjectName(QStringLiteral("templateValue%1").arg(i));
            column->addWidget(box);
            inputs.append(input);
        }
        form.addWidget(body);
        const auto values = [inputs] {
            QStringList out;
            for (QLineEdit* input : inputs)
                out.append(input->text().trimmed());
            return out;
        };
        // "Send" waits for every value.
        const auto refresh = [values, preview, send = QPointer<QAbstractButton>(form.saveButton()),
                              body = t.bodyContent] {
            const QStringList typed = values();
            preview->setText(velmora::templates::fillTemplatePreview(body, typed));
            if (send)
                send->setEnabled(
                    std::none_of(typed.begin(), typed.end(), [](const QString& v) { return v.isEmpty(); }));
        };
        for (QLineEdit* input : inputs)
            QObject::connect(input, &QLineEdit::textChanged, body, refresh);
        refresh();
        return [values] { return Checked<QStringList>(values()); };
    };
    const QString title = t.templateName && !t.templateName->isEmpty() ? *t.templateName : untitled.text();
    co_return co_await showFormDialog<QStringList>(context, [title] { return title; }, build,
                                                   {.icon = documentIcon,
                                                    .width = look::templateValuesWidth,
                                                    .saveText = [] { return send.text(); },
                                                    .saveName = QStringLiteral("templateSend"),
                                                    .cancelName = QStringLiteral("templateCancel")});
}

} // namespace template_picker

QCoro::Task<std::optional<PickedWhatsAppTemplate>> pickWhatsAppTemplateToSend(QWidget* context) {
    QPointer<QWidget> alive(context);
    const std::optional<WhatsappTemplateEntity> chosen = co_await showTemplatePicker(context);
    if (!alive || !chosen || !chosen->id) co_return std::nullopt;
    const int count = velmora::templates::countTemplateParameters(chosen->bodyContent);
    if (count == 0) co_return PickedWhatsAppTemplate{*chosen, std::nullopt};
    std::optional<QStringList> values = co_await askTemplateParameters(context, *chosen, count);
    if (!alive || !values) co_return std::nullopt;
    co_return PickedWhatsAppTemplate{*chosen, std::move(values)};
}

} // namespace velmora::inbox
