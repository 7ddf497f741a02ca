#include "features/templates/template_detail_view.h"

#include "api/api_caller.h"
#include "api/template_endpoints.h"
#include "core/date_time.h"
#include "core/json.h"
#include "features/templates/template_editor_rules.h"
#include "features/templates/template_preview.h"
#include "features/templates/template_text.h"
#include "features/templates/templates_look.h"
#include "features/templates/templates_view.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/push_for_result.h"
#include "navigation/route_path.h"
#include "navigation/router.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::templates {

namespace template_detail {
using l10n::InlineText;
constexpr InlineText approvedAt{.en = "Approved at", .ar = "تاريخ الاعتماد"};
constexpr InlineText copied{.en = "Copied", .ar = "تم النسخ"};
constexpr IconGlyph copyGlyph = regularIcon(0xF0C5); // copy
const QString kDash = QStringLiteral("—");

QColor statusColor(std::optional<qint64> status) {
    switch (status.value_or(-1)) {
    case 1:
        return look::templateStatusOrange;
    case 2:
        return look::templateStatusGreen;
    case 3:
        return look::templateStatusRed;
    default:
        return look::templateStatusGrey;
    }
}

QLabel* rowLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(look::detailLabelFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    label->setFixedWidth(look::detailLabelWidth);
    label->setWordWrap(true);
    return label;
}

} // namespace template_detail

using namespace template_detail;

QStringList templateButtonLabels(const std::optional<QString>& buttonsJson,
                                 const std::optional<QString>& language) {
    QStringList labels;
    const Json parsed = existingButtons(buttonsJson);
    for (const Json& button : parsed) {
        if (!button.is_object()) continue;
        QString label = button.contains("text") ? jsonValueText(button["text"]) : QString();
        if (label.isEmpty()) {
            const QString otp = button.contains("otp_type") ? jsonValueText(button["otp_type"]) : QString();
            if (otp.isEmpty()) continue;
            label = WhatsappAuthCopy(language).buttonLabel(otp);
        }
        if (!label.isEmpty()) labels.append(label);
    }
    return labels;
}

QString templateDetailLanguage(const std::optional<QString>& language) {
    const QString code = language.value_or(QString()).trimmed();
    const QString lower = code.toLower();
    QString name;
    if (lower.startsWith(QLatin1String("en"))) name = S::current().WTEMPLATE_langEnglish();
    if (lower.startsWith(QLatin1String("ar"))) name = S::current().WTEMPLATE_langArabic();
    if (!name.isEmpty() && !code.isEmpty())
        return name + QStringLiteral(" (") + l10n::isolate(code, Qt::LeftToRight) + QLatin1Char(')');
    return code;
}

QString templateLanguageChoice(const std::optional<QString>& code, const std::optional<QString>& serverName) {
    const QString trimmed = code.value_or(QString()).trimmed();
    const QString language = trimmed.section(u'_', 0, 0).toLower();
    const QString region = trimmed.section(u'_', 1);
    const S s = S::current();
    QString name = language == QLatin1String("en")   ? s.WTEMPLATE_langEnglish()
                   : language == QLatin1String("ar") ? s.WTEMPLATE_langArabic()
                                                     : QString();
    // A language the dashboard has no name of keeps the server's name.
    if (name.isEmpty())
        return serverName && !serverName->isEmpty() ? l10n::isolate(*serverName, Qt::LayoutDirectionAuto)
                                                    : trimmed;
    if (region.isEmpty()) return name;
    static constexpr l10n::InlineText kUnitedStates{.en = "US", .ar = "الولايات المتحدة"};
    static constexpr l10n::InlineText kUnitedKingdom{.en = "UK", .ar = "المملكة المتحدة"};
    const QString place = region.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0 ? kUnitedStates.text()
                          : region.compare(QLatin1String("GB"), Qt::CaseInsensitive) == 0
                              ? kUnitedKingdom.text()
                              : l10n::isolate(region, Qt::LeftToRight);
    return name + QStringLiteral(" (") + place + u')';
}

QString templateDateText(const std::optional<QString>& date) {
    if (!date || date->isEmpty()) return kDash;
    const std::optional<QDateTime> local = parseServerDateToLocal(date);
    return local ? local->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : *date;
}

WhatsappTemplateDetailView::WhatsappTemplateDetailView(WhatsappTemplateEntity entity, QWidget* parent)
    : QWidget(parent)
    , m_entity(std::move(entity)) {
    setObjectName(QStringLiteral("templateDetail"));
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    const qint64 status = m_entity.status.value_or(-1);
    if (status == 0 || status == 3) {
        // A text action of the page, like the page's other links: no native frame around it.
        ButtonLook edit = flatButtonLook(look::actionBlue);
        edit.icon = AppTheme::dashEditIcon;
        edit.iconSize = look::detailCopyIcon;
        m_edit = lookButton(QString(), edit, top);
        m_edit->setObjectName(QStringLiteral("editTemplate"));
        m_edit->setFlat(true);
        // A saved edit is read back from the server: the page then shows what was kept, and the next
        // edit starts from it.
        connect(m_edit, &QPushButton::clicked, this, [this] {
            pushForResult(
                Routes::withId(QStringLiteral("/whatsapp/templates/:id/edit"), m_entity.id.value_or(0)),
                QVariant::fromValue(m_entity), this, [this] { QCoro::connect(reload(), this, [] {}); });
        });
        topRow->addWidget(m_edit);
    }
    topRow->addStretch();

    // The page frame's light background shows through, as on every other page.
    auto* scroll = transparentScroll();
    m_content = new QWidget;
    scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // the scroll area turns it on
    m_frame = new TitleWidget(scroll, true, QString(), {.topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    build();
    // The page keeps nothing typed: it is built again in the new language.
    l10n::onLanguageChanged(this, [this] { build(); });
}

QCoro::Task<> WhatsappTemplateDetailView::reload() {
    QPointer<WhatsappTemplateDetailView> self(this);
    const auto answer =
        co_await api::APICaller::instance().templates().getWhatsAppTemplate(m_entity.id.value_or(0));
    if (!self || answer.failed() || !answer.entity()) co_return;
    m_entity = *answer.entity();
    m_frame->setBackButtonResult(true); // the list under it shows the change too
    build();
}

void WhatsappTemplateDetailView::build() {
    const S& s = S::current();
    m_frame->titleLabel()->setText(s.WTEMPLATE_detailTitle());
    if (m_edit) m_edit->setText(s.edit());
    delete m_content->layout();
    for (QWidget* child : m_content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->deleteLater();
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(look::detailMargin, look::detailMargin, look::detailMargin,
                               look::detailMargin);
    column->setSpacing(2 * look::detailRowGap);
    const WhatsappTemplateEntity& t = m_entity;
    const auto row = [&](const QString& label, const QString& value, bool copyable = false,
                         std::optional<QColor> color = std::nullopt) {
        auto* line = new QHBoxLayout;
        line->addWidget(rowLabel(label, m_content), 0, Qt::AlignTop);
        auto* shown = new QLabel(value.isEmpty() ? kDash : value, m_content);
        shown->setObjectName(QStringLiteral("detailValue"));
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setFont(look::detailValueFont());
        // A wrapped value stands at the start of the reading direction, whatever its own text's.
        const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
        shown->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop);
        if (color) shown->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(*color)));
        line->addWidget(shown, 1);
        if (copyable && !value.isEmpty()) {
            auto* button = new QToolButton(m_content);
            button->setObjectName(QStringLiteral("copyBody"));
            button->setAutoRaise(true);
            button->setIcon(QIcon(iconPixmap(copyGlyph, look::detailCopyIcon, look::greyText)));
            button->setToolTip(S::current().copy());
            connect(button, &QToolButton::clicked, this, [value] {
                QGuiApplication::clipboard()->setText(value);
                toastCopyShow(copied.text());
            });
            line->addWidget(button, 0, Qt::AlignTop);
        }
        column->addLayout(line);
        return shown;
    };
    row(s.WTEMPLATE_colName(), t.templateName.value_or(QString()));
    row(s.WTEMPLATE_categoryLabel(), templateCategoryLabel(t.categoryName));
    row(s.WTEMPLATE_languageLabel(), templateDetailLanguage(t.language));
    {
        auto* line = new QHBoxLayout;
        line->addWidget(rowLabel(s.WTEMPLATE_statusLabel(), m_content));
        const QColor color = statusColor(t.status);
        QColor tint = color;
        tint.setAlphaF(look::qualityPillTint);
        auto* pill = new DisplayChip(templateStatusLabel(t.status, t.statusName),
                                     {.font = look::pillFont(),
                                      .paddingX = look::pillPaddingX,
                                      .paddingY = look::pillPaddingY,
                                      .radius = look::pillRadius,
                                      .fill = tint,
                                      .border = color,
                                      .text = color},
                                     m_content);
        pill->setObjectName(QStringLiteral("detailStatus"));
        line->addWidget(pill);
        line->addStretch();
        column->addLayout(line);
    }
    if (t.rejectionReason && !t.rejectionReason->isEmpty())
        row(s.WTEMPLATE_rejectionReason(), *t.rejectionReason, false, look::templateStatusRed);
    if (t.headerType && *t.headerType != QLatin1String("NONE"))
        row(s.WTEMPLATE_headerTypeLabel(), *t.headerType);
    if (t.headerContent && !t.headerContent->isEmpty() && t.headerType != QStringLiteral("IMAGE"))
        row(s.WTEMPLATE_headerContentLabel(), *t.headerContent);
    row(s.WTEMPLATE_bodyContentLabel(), t.bodyContent.value_or(QString()), true);
    if (t.footerContent && !t.footerContent->isEmpty()) row(s.WTEMPLATE_footerTitle(), *t.footerContent);
    row(s.WTEMPLATE_createdAt(), templateDateText(t.createdAt));
    if (t.metaApprovedAt && !t.metaApprovedAt->isEmpty())
        row(approvedAt.text(), templateDateText(t.metaApprovedAt), false, look::templateStatusGreen);
    column->addSpacing(look::detailPreviewGap);
    auto* heading = new QLabel(s.WHATSAPP_TEMPLATE_PREVIEW(), m_content);
    heading->setFont(look::detailHeadingFont());
    column->addWidget(heading);
    column->addWidget(
        new WhatsappTemplatePreview({.headerType = t.headerType,
                                     .headerText = t.headerContent,
                                     .headerImageUrl = t.headerContent,
                                     .body = t.bodyContent.value_or(QString()),
                                     .footer = t.footerContent,
                                     .buttons = templateButtonLabels(t.buttonsJson, t.language)},
                                    m_content));
    column->addStretch();
}

} // namespace velmora::templates

#include "moc_template_detail_view.cpp"
