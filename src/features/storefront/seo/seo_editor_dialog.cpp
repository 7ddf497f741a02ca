#include "features/storefront/seo/seo_editor_dialog.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/store_languages.h"
#include "features/storefront/seo/seo_look.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "session/signed_in_session.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/orient_row_column.h"
#include "ui/page_access.h"
#include "ui/text_area.h"
#include "ui/toasts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::seo {

namespace seo_editor_dialog {

constexpr int kTitleLimit = 100, kDescriptionLimit = 500, kSlugLimit = 300;
constexpr int kDialogWidth = 620, kDialogMaxHeight = 700;

bool silentInSlug(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Other_Format || c == 0x0640;
}

bool letterOrDigit(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString nameIn(const SeoItemEntity& item, const QString& language) {
    return (language == QLatin1String("en") ? item.nameEn : item.nameAr).value_or(QString());
}

bool isCategory(const SeoItemEntity& item) {
    return item.entityType == 2;
}

bool hasSlug(const SeoItemEntity& item) {
    return item.entityType != 3;
}

QString trimmed(const QString& text) {
    return text.trimmed();
}

} // namespace seo_editor_dialog

using namespace seo_editor_dialog;

QString slugify(const QString& text) {
    const QString lower = text.trimmed().toLower();
    QString result;
    for (const char32_t c : lower.toUcs4()) {
        if (silentInSlug(c)) continue;
        if (letterOrDigit(c)) {
            result.append(QString::fromUcs4(&c, 1));
        } else if (!result.isEmpty() && !result.endsWith(u'-')) {
            result.append(u'-');
        }
    }
    while (result.startsWith(u'-'))
        result.remove(0, 1);
    while (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

QString storeOrigin() {
    const std::optional<CompanyEntity>& company = session::signedIn().currentCompany;
    if (!company) return {};
    const QString full = company->fullDomain.value_or(QString()).trimmed();
    if (!full.isEmpty())
        return full.startsWith(QLatin1String("http")) ? full : QStringLiteral("https://") + full;
    const QString trailing = company->trailingDomain.value_or(QString()).trimmed();
    if (!trailing.isEmpty()) return QStringLiteral("https://") + trailing + u'.' + session::storeHost();
    return {};
}

QString slugPreview(const SeoItemEntity& item, const QString& language, const QString& typed) {
    const QString prefix = language == StoreLanguages::primary() ? QString() : QStringLiteral("/") + language;
    const QString kind = isCategory(item) ? QStringLiteral("category") : QStringLiteral("product");
    QString link = slugify(typed);
    if (link.isEmpty()) link = slugify(nameIn(item, language));
    const QString id = QString::number(item.id.value_or(0));
    const QString path = storeOrigin() + prefix + u'/' + kind + u'/';
    return link.isEmpty() ? path + id : path + link + u'-' + id;
}

namespace seo_editor_dialog {

// A labelled box of three lines (the kit's, standing where the title fields stand) whose input is cut
// at the limit.
TextArea* multiLineField(const QString& label, const std::optional<QString>& value, int limit) {
    auto* field = new TextArea({.label = label, .text = value.value_or(QString()).left(limit)});
    QPlainTextEdit* input = field->input();
    QObject::connect(input, &QPlainTextEdit::textChanged, field, [input, limit] {
        const QString now = input->toPlainText();
        if (now.size() <= limit) return;
        const QSignalBlocker block(input);
        input->setPlainText(now.left(limit));
        input->moveCursor(QTextCursor::End);
    });
    field->setFocusProxy(input);
    return field;
}

CustomTextField* lineField(const QString& label, const std::optional<QString>& value, int limit,
                           QWidget* suffix = nullptr) {
    auto* field = new CustomTextField({.label = label, .icon = std::nullopt, .suffix = suffix});
    field->input()->setMaxLength(limit);
    field->setText(value.value_or(QString()));
    return field;
}

QLabel* smallText(const QString& text, const QString& color) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(uiFont(13));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    return label;
}

// Both inputs of a pair in the interface language's order, only the store's languages; side by side in
// a wide window, sharing its width equally, their boxes level whatever size their captions fit at.
// (A language the store does not use keeps its hidden input, whose loaded value goes back unchanged.)
QWidget* pairRow(QWidget* arabic, QWidget* english) {
    const QList<QWidget*> shown = localizedFieldOrder(arabic, english);
    auto* row = new OrientRowColumn(shown, {.equalShares = true});
    for (QWidget* input : shown)
        row->box()->setAlignment(input, Qt::AlignBottom);
    for (QWidget* input : {arabic, english}) {
        if (shown.contains(input)) continue;
        input->setParent(row);
        input->hide();
    }
    return row;
}

} // namespace seo_editor_dialog

using namespace seo_editor_dialog;

QCoro::Task<std::optional<SeoItemEntity>> showSeoEditorDialog(QWidget* context, SeoItemEntity item) {
    const auto build = [item](FormDialog& form) -> FormCheck<SeoItemEntity> {
        const S s = S::current();
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("seoEditorBody"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(
            smallText(s.SEO_leaveAnyFieldEmptyToUseTheAutomaticValue(), look::css(look::greyText)));
        if (item.entityType == 1) {
            auto* tip = new Panel(
                {.fill = look::seoTipFill, .border = look::seoTipEdge, .radius = qreal(look::seoTipRadius)},
                body);
            tip->setObjectName(QStringLiteral("seoBulkTip"));
            auto* tipRow = new QHBoxLayout;
            tip->body()->addLayout(tipRow);
            tipRow->addWidget(new IconView(regularIcon(0xF0EB), 18, look::accentAmber, tip), 0, Qt::AlignTop);
            tipRow->addWidget(smallText(s.SEO_bulkTipExportFillImport(), look::css(look::seoTipText)), 1);
            column->addWidget(tip);
        }
        CustomTextField* titleEn = lineField(s.SEO_pageTitleEnglish(), item.seoTitleEn, kTitleLimit);
        CustomTextField* titleAr = lineField(s.SEO_pageTitleArabic(), item.seoTitleAr, kTitleLimit);
        titleEn->setObjectName(QStringLiteral("seoTitleEn"));
        titleAr->setObjectName(QStringLiteral("seoTitleAr"));
        column->addWidget(pairRow(titleAr, titleEn));
        TextArea* descEn =
            multiLineField(s.SEO_metaDescriptionEnglish(), item.seoDescriptionEn, kDescriptionLimit);
        TextArea* descAr =
            multiLineField(s.SEO_metaDescriptionArabic(), item.seoDescriptionAr, kDescriptionLimit);
        descEn->setObjectName(QStringLiteral("seoDescriptionEn"));
        descAr->setObjectName(QStringLiteral("seoDescriptionAr"));
        column->addWidget(pairRow(descAr, descEn));

        CustomTextField* slugEn = nullptr;
        CustomTextField* slugAr = nullptr;
        if (hasSlug(item)) {
            for (const QString& point : {s.SEO_linkPointFollowsTheName(), s.SEO_linkPointTypeOrFreeze(),
                                         s.SEO_linkPointSharedLinksWork()})
                column->addWidget(smallText(QStringLiteral("• ") + point, look::css(look::greyText)));
            const auto slugField = [&](const QString& language, const QString& label,
                                       const std::optional<QString>& value) {
                auto* freeze = new QPushButton(s.SEO_freezeLink());
                freeze->setIcon(QIcon(iconPixmap(solidIcon(0xF023), 12, look::infoText)));
                freeze->setObjectName(QStringLiteral("seoFreeze"));
                freeze->setFlat(true);
                freeze->setCursor(Qt::PointingHandCursor);
                freeze->setToolTip(s.SEO_freezeThisLinkSoItStopsFollowingTheName());
                CustomTextField* field = lineField(label, value, kSlugLimit, freeze);
                field->setObjectName(QStringLiteral("seoSlug") +
                                     (language == u"en" ? QStringLiteral("En") : QStringLiteral("Ar")));
                auto* preview = new QLabel;
                preview->setObjectName(field->objectName() + QStringLiteral("Preview"));
                QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                setFontSize(mono, 12);
                preview->setFont(mono);
                preview->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::infoText)));
                preview->setLayoutDirection(Qt::LeftToRight);
                preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                const QString automatic = slugify(nameIn(item, language));
                const auto redraw = [field, preview, freeze, item, language, automatic] {
                    const QString typed = field->text();
                    const QString address = slugPreview(item, language, typed);
                    // An Arabic link's words stand in their order from the left, as the address reads.
                    preview->setText(l10n::address(elidedToFit(preview->fontMetrics(), address,
                                                               Qt::ElideRight, qMax(preview->width(), 200))));
                    preview->setToolTip(address);
                    preview->setProperty("address", address);
                    freeze->setVisible(slugify(typed).isEmpty() && !automatic.isEmpty());
                };
                QObject::connect(field->input(), &QLineEdit::textChanged, preview, redraw);
                QObject::connect(freeze, &QPushButton::clicked, field, [field, automatic] {
                    field->setText(automatic);
                    field->input()->setCursorPosition(int(automatic.size()));
                    field->input()->setFocus();
                });
                redraw();
                auto* holder = new QWidget;
                auto* stack = new QVBoxLayout(holder);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(2);
                stack->addWidget(field);
                stack->addWidget(preview);
                return std::pair{field, holder};
            };
            const bool category = isCategory(item);
            auto [en, enHolder] = slugField(
                QStringLiteral("en"),
                category ? s.SEO_customCategoryLinkEnglish() : s.SEO_customProductLinkEnglish(), item.slugEn);
            auto [ar, arHolder] = slugField(
                QStringLiteral("ar"),
                category ? s.SEO_customCategoryLinkArabic() : s.SEO_customProductLinkArabic(), item.slugAr);
            slugEn = en;
            slugAr = ar;
            const QList<QWidget*> shown = localizedFieldOrder<QWidget*>(arHolder, enHolder);
            for (QWidget* holder : shown)
                column->addWidget(holder);
            for (QWidget* holder : {enHolder, arHolder}) {
                if (shown.contains(holder)) continue;
                holder->setParent(body);
                holder->hide();
            }
        }

        // The fields keep their heights in a tall dialog; the room left stays under them.
        column->addStretch(1);
        form.addWidget(body);
        // A member who may only look reads the fields; nothing is sent.
        form.saveButton()->setEnabled(!PageAccess::currentPageIsReadOnly());
        return [item, titleEn, titleAr, descEn, descAr, slugEn, slugAr]() -> Checked<SeoItemEntity> {
            SeoItemEntity record;
            record.id = item.id;
            record.entityType = item.entityType;
            record.seoTitleEn = trimmed(titleEn->text());
            record.seoTitleAr = trimmed(titleAr->text());
            record.seoDescriptionEn = trimmed(descEn->text());
            record.seoDescriptionAr = trimmed(descAr->text());
            if (slugEn && slugAr) {
                record.slugEn = trimmed(slugEn->text());
                record.slugAr = trimmed(slugAr->text());
            }
            return record;
        };
    };
    // Saved, the dialog closes with what the server kept; a refusal (its toast shown) keeps it open with
    // everything typed.
    const FormSend<SeoItemEntity, SeoItemEntity> send =
        [](SeoItemEntity toSave) -> QCoro::Task<std::optional<SeoItemEntity>> {
        if (PageAccess::currentPageIsReadOnly()) co_return std::nullopt;
        const auto result = co_await api::APICaller::instance().storefront().updateSeoEntity(toSave);
        if (result.failed() || result.success() != true || !result.entity()) co_return std::nullopt;
        co_return *result.entity();
    };
    const QString title = item.localizedName();
    const std::optional<SeoItemEntity> saved = co_await showFormDialog<SeoItemEntity, SeoItemEntity>(
        context, [title] { return title; }, build, send,
        {.icon = solidIcon(0xE522),
         .width = kDialogWidth,
         .maxHeight = kDialogMaxHeight,
         .saveText = [] { return S::current().submit(); },
         .saveName = QStringLiteral("seoSubmit"),
         .cancelName = QStringLiteral("seoCancel"),
         .dialogName = QStringLiteral("seoEditor")});
    if (saved) toastSuccessShow(S::current().savedSuccessfully());
    co_return saved;
}

} // namespace velmora::seo
