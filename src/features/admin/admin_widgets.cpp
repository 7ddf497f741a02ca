#include "features/admin/admin_widgets.h"

#include "api/api_caller.h"
#include "api/store_admin_endpoints.h"
#include "features/admin/admin_look.h"
#include "features/media/image_pdf_picker.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/color_picker.h"
#include "ui/country_flag.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/orient_row_column.h"
#include "ui/question.h"
#include "ui/tooltips.h"
#include "ui/typed_direction.h"
#include "ui/window_watch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace velmora::admin {

QLabel* wrappedText(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* helpText(const QString& text) {
    QLabel* label = wrappedText(text);
    label->setFont(look::adminHelpFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::adminHelpText)));
    return label;
}

QWidget* horizontalDivider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    return line;
}

QWidget* narrowDivider() {
    QWidget* line = horizontalDivider();
    onWindowResized(line, [line] { line->setVisible(!isLandscape(line)); });
    line->setVisible(!isLandscape(line));
    return line;
}

QWidget* twoPartCard(QWidget* first, QWidget* second, const QString& dividerName) {
    auto* divider = new QFrame;
    divider->setObjectName(dividerName);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
    auto* block = new OrientRowColumn({first, divider, second});
    block->box()->setSpacing(look::adminGroupGap);
    block->box()->setStretch(0, 1);
    block->box()->setStretch(2, 1);
    const auto shapeDivider = [divider, block] {
        divider->setFrameShape(block->isRow() ? QFrame::VLine : QFrame::HLine);
    };
    onWindowResized(divider, shapeDivider);
    shapeDivider();
    auto* card = new Card;
    card->body()->addWidget(block);
    return card;
}

QWidget* displayField(const QString& label, const QString& text, const std::optional<QString>& flagCode,
                      const char* name) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::adminFlagGap);
    if (flagCode && isFlagCode(*flagCode)) {
        // Beside the field's box, not its caption.
        auto* flag = new QLabel;
        flag->setObjectName(QStringLiteral("countryFlag"));
        flag->setPixmap(countryFlag(*flagCode));
        flag->setFixedHeight(look::fieldHeight);
        flag->setAlignment(Qt::AlignCenter);
        row->setContentsMargins(0, 0, 0, look::fieldPaddingBottom);
        row->addWidget(flag, 0, Qt::AlignBottom);
    }
    CustomTextField::Options options;
    options.label = label;
    options.icon = std::nullopt;
    options.enabled = false;
    options.text = text;
    auto* field = new CustomTextField(options);
    field->setObjectName(QString::fromLatin1(name));
    row->addWidget(field, 1);
    return holder;
}

QWidget* descriptionField(const QString& label, const QString& text, const char* name,
                          Qt::LayoutDirection direction, std::function<void(const QString&)> changed) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label);
    caption->setFont(look::adminLabelFont());
    column->addWidget(caption);
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedHeight(look::adminDescriptionHeight);
    // A description is written in its own language: it keeps that language's direction and side on
    // either page, whatever is typed into it.
    placesOwnDirection(edit);
    edit->setLayoutDirection(direction);
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeft));
    edit->document()->setDefaultTextOption(option);
    edit->setPlainText(text); // after the option: the blocks take it as they are made
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [edit, changed = std::move(changed)] { changed(edit->toPlainText()); });
    column->addWidget(edit);
    return holder;
}

QWidget* pickerWithHelp(const QString& title, const QString& help, media::ImagePDFPickerController& picker,
                        std::function<void()> changed) {
    auto* marker = new WidgetTooltip(wrappedText(help), title, {});
    auto* view = new media::ImagePDFPickerView(
        title, picker, picker.existingUrl(),
        {.trailing = marker, .width = look::adminPickerSide, .height = look::adminPickerSide});
    QObject::connect(&picker, &media::ImagePDFPickerController::changed, view, std::move(changed));
    return view;
}

QIcon optionIcon(IconGlyph glyph) {
    return QIcon(iconPixmap(glyph, look::adminOptionIconSize, look::greyText));
}

QWidget* noteBox(const QString& text, IconGlyph icon, const QColor& fill, const QColor& iconColour) {
    auto* box =
        new Panel({.fill = fill, .border = QColor(), .radius = qreal(look::adminColourBoxRadius / 2)});
    box->setObjectName(QStringLiteral("note"));
    auto* row = new QHBoxLayout;
    box->body()->addLayout(row);
    row->setSpacing(look::adminOptionGap);
    row->addWidget(new IconView(icon, look::adminOptionIconSize, iconColour), 0, Qt::AlignTop);
    row->addWidget(wrappedText(text), 1);
    return box;
}

ColourBox::ColourBox(const QString& label, const QString& helpTitle, const QString& help, Argb colour,
                     std::function<void(Argb)> chosen, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_chosen(std::move(chosen))
    , m_box(new Panel({.border = QColor(), .radius = qreal(look::adminColourBoxRadius)})) {
    setObjectName(QStringLiteral("colourBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    // The label stays on one line beside its help; a longer one widens the box.
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("colourCaption"));
    caption->setFont(look::adminLabelFont());
    head->addWidget(caption);
    head->addWidget(new WidgetTooltip(wrappedText(help), helpTitle, {.width = look::adminTooltipWidth}));
    head->addStretch(1);
    column->addLayout(head);
    setFixedWidth(std::max(look::adminColourBoxWidth, head->sizeHint().width()));
    m_box->setObjectName(QStringLiteral("colourPanel"));
    m_box->setFixedHeight(look::adminColourBoxHeight);
    column->addWidget(m_box);
    showSwatch();
}

void ColourBox::showSwatch() {
    if (m_picker) m_picker->deleteLater();
    const QColor shown = QColor::fromRgba(m_colour);
    m_picker = new CustomColorPicker(HexColor::toHex(m_colour), shown,
                                     [this](const QColor& colour) {
                                         m_colour = colour.rgba();
                                         if (m_chosen) m_chosen(m_colour);
                                         showSwatch();
                                     },
                                     QString(), {.onInitialize = [this](const QColor& colour) {
                                         m_colour = colour.rgba();
                                         if (m_chosen) m_chosen(m_colour);
                                     }});
    m_picker->setObjectName(QStringLiteral("colourPicker"));
    m_box->body()->addWidget(m_picker);
    m_box->body()->setAlignment(m_picker, Qt::AlignCenter);
}

QCoro::Task<bool> confirmWithButtons(QWidget* context, IconGlyph icon, QString title, QString text,
                                     ConfirmButton confirming) {
    const S s = S::current();
    const QuestionAnswer answer = co_await ask(
        context, {.icon = icon,
                  .title = std::move(title),
                  .text = std::move(text),
                  .words = {.yes = confirming.confirmText.isEmpty() ? s.confirm() : confirming.confirmText,
                            .no = s.cancel(),
                            .yesColour = confirming.confirmColour.value_or(look::accentBlue),
                            .noColour = look::greyText},
                  .width = look::adminConfirmWidth});
    co_return answer.yes;
}

QCoro::Task<bool> saveCompanyProfile(QWidget* page, CompanyEntity profile, std::optional<QByteArray> logo,
                                     std::optional<QByteArray> favicon) {
    LoadingHold hold(page);
    const auto answer = co_await api::APICaller::instance().storeAdmin().updateMerchantCompany(
        std::move(profile), std::move(logo), std::move(favicon));
    co_return !answer.failed() && answer.success() == true;
}

} // namespace velmora::admin

#include "moc_admin_widgets.cpp"
