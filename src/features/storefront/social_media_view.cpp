#include "features/storefront/social_media_view.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "features/storefront/site_look.h"
#include "features/storefront/storefront_look.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/soft_shadow.h"
#include "ui/switch_knob.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>

namespace velmora::storefront {

namespace social_media {

constexpr auto kRowMime = "application/x-velmora-link-row";
enum Field { kValueField = 0, kSecondField = 1 };

// A card's field: the outlined kit field in the links' own corner and text size, red while its value breaks
// the rules.
CustomTextField* linkField(const char* name, std::optional<Qt::LayoutDirection> direction, QWidget* parent) {
    CustomTextField::Options options = outlinedField();
    options.borderRadius = look::linksFieldRadius;
    options.fontSize = look::linksFieldTextSize;
    options.textDirection = direction;
    auto* field = new CustomTextField(std::move(options), parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QLabel* caption(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(uiFont(look::linksFieldLabelSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::linksFieldLabel)));
    return label;
}

} // namespace social_media

using namespace social_media;

// ---- The switch

LinksSwitch::LinksSwitch(QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("floatingButtonSwitch"));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnPaletteChange(this);
}

QSize LinksSwitch::sizeHint() const {
    return {look::linksSwitchWidth, look::linksSwitchHeight};
}

void LinksSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    QColor fill = isChecked() ? AppTheme::palette().color1 : look::inactiveGrey;
    if (!isEnabled()) fill.setAlphaF(0.4);
    p.setPen(hasFocus() ? QPen(look::greyText, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 4;
    const qreal x =
        switchThumbAtRight(isChecked(), layoutDirection()) ? track.right() - 2 - knob : track.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(look::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// ---- A row's card

LinkRowCard::LinkRowCard(SocialMediaView* page, int key)
    : m_page(page)
    , m_key(key) {
    setObjectName(QStringLiteral("linkRowCard"));
    setAcceptDrops(true);
    m_handle = new IconView(solidIcon(0xF58E), look::linksHandleSize, &DashboardPalette::color1, this);
    m_handle->setObjectName(QStringLiteral("linkRowHandle"));
    m_handle->setCursor(Qt::OpenHandCursor);
    m_handle->installEventFilter(this);
    m_valueBox = new QWidget(this);
    auto* valueColumn = new QVBoxLayout(m_valueBox);
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->setSpacing(2);
    m_valueLabel = caption(m_valueBox);
    // A link or a number reads left to right.
    m_valueField = linkField("linkValue", Qt::LeftToRight, m_valueBox);
    m_value = m_valueField->input();
    m_value->setMaxLength(site_links::kMaxValueLength);
    valueColumn->addWidget(m_valueLabel);
    valueColumn->addWidget(m_valueField);
    m_secondBox = new QWidget(this);
    auto* secondColumn = new QVBoxLayout(m_secondBox);
    secondColumn->setContentsMargins(0, 0, 0, 0);
    secondColumn->setSpacing(2);
    m_secondLabel = caption(m_secondBox);
    m_secondField = linkField("linkSecond", std::nullopt, m_secondBox);
    m_second = m_secondField->input();
    m_second->setMaxLength(site_links::kMaxNameLength);
    secondColumn->addWidget(m_secondLabel);
    secondColumn->addWidget(m_secondField);
    QPointer<SocialMediaView> owner(page);
    connect(m_value, &QLineEdit::textEdited, this, [owner, key](const QString& text) {
        if (owner) owner->edited(key, kValueField, text);
    });
    connect(m_second, &QLineEdit::textEdited, this, [owner, key](const QString& text) {
        if (owner) owner->edited(key, kSecondField, text);
    });
    m_delete = new ActionButton(
        look::accentRed, solidIcon(0xF1F8),
        [owner, key] {
            if (owner) owner->removeRow(key);
        },
        {.title = S::current().delete_(), .requiresEdit = true}, this);
    m_delete->setObjectName(QStringLiteral("linkDelete"));
}

void LinkRowCard::refresh(const LinkRow& row, const QStringList& kinds, bool showErrors, bool wide,
                          bool readOnly) {
    const S& s = S::current();
    const bool whatsapp = row.kind == QLatin1String(site_links::kWhatsapp);
    const bool maroof = row.kind == QLatin1String(site_links::kMaroof);
    const bool valueBad = showErrors && !SiteLinks::linkOk(row);
    const bool licenseBad = showErrors && !SiteLinks::licenseOk(row);
    m_bad = showErrors && !SiteLinks::ok(row);
    // The drop-down is made again when what it offers changes (or its language does).
    const QString signature = kinds.join(u',') + u'|' + row.kind + u'|' + s.SITELOOK_type();
    if (!m_kind || signature != m_kindShown) {
        // A turn later: this may run inside the old drop-down's own choice.
        if (m_kind) {
            m_kind->hide();
            m_kind->deleteLater();
        }
        QStringList offered = kinds;
        if (!offered.contains(row.kind)) offered.append(row.kind);
        QList<DropdownItem> items;
        for (const QString& id : offered) {
            const LinkKind kind = linkKind(id);
            items.append({.text = kind.label,
                          .icon = QIcon(iconPixmap(kind.icon, look::linksKindIconSize, look::greyText))});
        }
        QPointer<SocialMediaView> owner(m_page);
        const int key = m_key;
        m_kind = new WizardDropdown(s.SITELOOK_type(), false, this);
        m_kind->setOutlined(); // as the row's fields beside it
        m_kind->setItems(items);
        m_kind->setSelectedIndex(int(offered.indexOf(row.kind)));
        connect(m_kind, &WizardDropdown::picked, this, [owner, key, offered](int index) {
            if (owner && index >= 0 && index < offered.size()) owner->chooseKind(key, offered[index]);
        });
        m_kind->setObjectName(QStringLiteral("linkKind"));
        m_kindShown = signature;
        m_wide.reset(); // placed anew below
    }
    m_kind->setPickEnabled(!readOnly);
    m_kind->setEnabled(!readOnly);
    m_handle->setEnabled(!readOnly);
    m_handle->setCursor(readOnly ? Qt::ArrowCursor : Qt::OpenHandCursor);

    const LinkKind kind = linkKind(row.kind);
    m_valueLabel->setText(whatsapp ? s.SITELOOK_number() : s.SITELOOK_link());
    m_value->setPlaceholderText(kind.hint);
    if (m_value->text() != row.value) m_value->setText(row.value);
    m_value->setInputMethodHints(whatsapp ? Qt::ImhDialableCharactersOnly : Qt::ImhUrlCharactersOnly);
    m_valueField->setError(valueBad);
    m_valueField->setEnabled(!readOnly);
    m_secondBox->setVisible(whatsapp || maroof);
    if (whatsapp || maroof) {
        m_secondLabel->setText(whatsapp ? s.SITELOOK_name() : s.SITELOOK_license());
        m_second->setPlaceholderText(maroof ? QStringLiteral("L1234567") : QString());
        const QString text = whatsapp ? row.name : row.license;
        if (m_second->text() != text) m_second->setText(text);
        m_secondField->setError(maroof && licenseBad);
        m_secondField->setEnabled(!readOnly);
    }
    m_delete->setTitle(s.delete_());
    update(); // the border follows the marks
    if (m_wide != wide) arrange(wide);
}

void LinkRowCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(),
               {.border = m_bad ? look::linksCardBadEdge : look::linksCardEdge,
                .borderWidth = look::linksCardBorder,
                .radius = look::linksCardRadius});
}

void LinkRowCard::arrange(bool wide) {
    m_wide = wide;
    delete layout();
    auto* column = new QVBoxLayout(this);
    // The padding inside the border.
    const int edge = look::linksCardBorder;
    column->setContentsMargins(look::linksCardPaddingX + edge, look::linksCardPaddingY + edge,
                               look::linksCardPaddingX + edge, look::linksCardPaddingY + edge);
    column->setSpacing(look::linksFieldGap);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(m_handle, 0, Qt::AlignVCenter);
    line->addSpacing(look::linksRowGap);
    column->addLayout(line);
    if (wide) {
        // One width for every row's drop-down, so that the rows' value fields line up.
        m_kind->setFixedWidth(look::linksKindWidth);
        line->addWidget(m_kind, 0, Qt::AlignBottom);
        line->addSpacing(look::linksFieldGap);
        line->addWidget(m_valueBox, 1);
        m_secondBox->setFixedWidth(look::linksSecondFieldWidth);
        line->addSpacing(look::linksFieldGap);
        line->addWidget(m_secondBox);
        line->addSpacing(look::linksRowGap);
        line->addWidget(m_delete, 0, Qt::AlignBottom);
    } else {
        m_kind->setMinimumWidth(0);
        m_kind->setMaximumWidth(QWIDGETSIZE_MAX);
        line->addWidget(m_kind, 1);
        line->addSpacing(look::linksRowGap);
        line->addWidget(m_delete, 0, Qt::AlignBottom); // beside the kind's box, under its caption
        m_secondBox->setMinimumWidth(0);
        m_secondBox->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(m_valueBox);
        column->addWidget(m_secondBox);
    }
    // Tab goes along the row as it reads.
    setTabOrder(m_kind, m_value);
    setTabOrder(m_value, m_second);
    setTabOrder(m_second, m_delete);
}

bool LinkRowCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_handle && event->type() == QEvent::MouseButtonPress && m_handle->isEnabled()) {
        // The handle moves its row at once.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(kRowMime), QByteArray::number(m_key));
        drag->setMimeData(mime);
        drag->setPixmap(grab());
        drag->setHotSpot(m_handle->geometry().center());
        drag->exec(Qt::MoveAction);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void LinkRowCard::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QLatin1String(kRowMime))) event->acceptProposedAction();
}

void LinkRowCard::dropEvent(QDropEvent* event) {
    const int moved = event->mimeData()->data(QLatin1String(kRowMime)).toInt();
    const QList<LinkRowCard*> cards = m_page->cards();
    qsizetype from = -1;
    qsizetype here = -1;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i]->key() == moved) from = i;
        if (cards[i] == this) here = i;
    }
    if (from < 0 || here < 0) return;
    // Dropped on the lower half: the row goes after this one.
    const qsizetype to = here + (event->position().y() > height() / 2.0 ? 1 : 0);
    event->acceptProposedAction();
    QPointer<SocialMediaView> owner(m_page);
    QTimer::singleShot(0, m_page, [owner, from, to] {
        if (owner) owner->moveRow(from, to);
    });
}

// ---- The page

namespace social_media_view {

// The links to send, or what stops the save (the marks show where).
Checked<api::SiteLinksRequest> checkSiteLinks(const SiteLinksEntries& entries) {
    SiteLinks links;
    links.rows = entries.rows;
    links.floatingButtonOn = entries.floatingButtonOn;
    const S& s = S::current();
    switch (links.problem()) {
    case SiteLinks::Problem::none:
        break;
    case SiteLinks::Problem::number:
        // The example is the number field's own hint, kept in its left-to-right order on an Arabic page.
        return FieldProblem{QString(),
                            s.SITELOOK_badNumber(
                                {.example = l10n::isolate(linkKind(QLatin1String(site_links::kWhatsapp)).hint,
                                                          Qt::LeftToRight)})};
    case SiteLinks::Problem::link:
        return FieldProblem{QString(), s.SITELOOK_badLink()};
    case SiteLinks::Problem::license:
        return FieldProblem{QString(), s.SITELOOK_needLicense()};
    }
    return api::SiteLinksRequest{.links = links.linkObjects(), .floatingButton = links.floatingButtonOn};
}

} // namespace social_media_view

using namespace social_media_view;

SocialMediaView::SocialMediaView(QWidget* parent)
    : QWidget(parent)
    , m_readOnly(PageAccess::currentPageIsReadOnly()) {
    setObjectName(QStringLiteral("socialMediaView"));
    m_editor = new EditorPage<SiteLinksEntries, api::SiteLinksRequest>(
        this, siteLinksEntries(m_links), [this] { return siteLinksEntries(m_links); }, checkSiteLinks);
    auto* scroll = transparentScroll();
    scroll->setObjectName(QStringLiteral("socialMediaBody"));
    auto* body = new QWidget;
    auto* outerColumn = new QVBoxLayout(body);
    outerColumn->setContentsMargins(0, 0, 0, 0);

    m_page = new QWidget;
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(look::linksPageSide, look::linksPageTop, look::linksPageSide,
                               look::linksPageBottom);
    column->setSpacing(0);
    m_help = new DesignPageHelp(S::current().SITELOOK_linksHelp(), QMargins(0, 0, 0, look::linksHelpBottom));
    column->addWidget(m_help);
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("linksEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(0, look::linksEmptyGap, 0, look::linksEmptyGap);
    column->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(look::linksCardGap);
    m_rows->setContentsMargins(0, look::linksCardGap, 0, look::linksCardGap);
    column->addLayout(m_rows);
    auto* add = new QPushButton;
    add->setObjectName(QStringLiteral("linksAdd"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setIcon(QIcon(iconPixmap(solidIcon(0xF067), 14, look::accentRed)));
    ButtonLook addLook = flatButtonLook(look::accentRed);
    addLook.paddingX = look::linksAddPaddingX;
    addLook.paddingY = look::linksAddPaddingY;
    addLook.disabledText = look::inactiveGrey;
    applyButtonLook(add, addLook);
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    m_add = add;
    column->addSpacing(look::linksAddGap);
    column->addWidget(add, 0, Qt::AlignLeading);
    column->addSpacing(look::linksAddGap);
    column->addWidget(buildFloatingCard());
    column->addStretch();
    outerColumn->addWidget(m_page);

    m_failedView = new QWidget;
    auto* failed = new QVBoxLayout(m_failedView);
    failed->setContentsMargins(look::linksFailedSpacing, look::linksFailedSpacing, look::linksFailedSpacing,
                               look::linksFailedSpacing);
    failed->setSpacing(look::linksFailedGap);
    m_failedText = new QLabel;
    m_failedText->setObjectName(QStringLiteral("linksLoadFailed"));
    m_failedText->setAlignment(Qt::AlignCenter);
    m_failedText->setWordWrap(true);
    m_failedText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::linksFailedText)));
    failed->addWidget(m_failedText);
    auto* retry = new QPushButton;
    retry->setObjectName(QStringLiteral("linksTryAgain"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setIcon(QIcon(iconPixmap(solidIcon(0xF021), 14, look::greyText)));
    applyButtonLook(retry, {.border = look::linksFieldEdge,
                            .radius = look::linksRetryRadius,
                            .paddingX = look::linksRetryPaddingX,
                            .paddingY = look::linksRetryPaddingY});
    connect(retry, &QPushButton::clicked, this, [this] { this->retry(); });
    m_retry = retry;
    failed->addWidget(retry, 0, Qt::AlignHCenter);
    failed->addStretch();
    outerColumn->addWidget(m_failedView);
    m_failedView->hide();

    scroll->setWidget(body);
    body->setAutoFillBackground(false);
    m_submit = new SubmitButton(
        S::current().submit(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_submit->setObjectName(QStringLiteral("linksSubmit"));
    m_frame = new TitleWidget(scroll, false, S::current().SITELOOK_socialMedia(),
                              {.botChild = m_submit, .loadingBoolToCheck = true});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    retranslate();
    QCoro::connect(load(), this, [] {});
}

QWidget* SocialMediaView::buildFloatingCard() {
    auto* card = new Card({.radius = look::linksCardRadius,
                           .shadow = 0,
                           .border = look::linksCardEdge,
                           .padding = {look::linksFloatingStart, look::linksFloatingY, look::linksFloatingEnd,
                                       look::linksFloatingY}});
    card->setObjectName(QStringLiteral("floatingCard"));
    auto* line = new QHBoxLayout;
    card->body()->addLayout(line);
    line->setSpacing(0);
    line->addWidget(new IconView(brandsIcon(0xF232), look::linksFloatingLogo, look::linksWhatsappGreen));
    line->addSpacing(look::linksFloatingGap);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(look::linksFloatingNoteGap);
    m_floatingTitle = new QLabel;
    m_floatingTitle->setFont(look::linksFloatingTitleFont());
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("floatingNote"));
    m_note->setFont(look::linksFloatingNoteFont());
    m_note->setWordWrap(true);
    texts->addWidget(m_floatingTitle);
    texts->addWidget(m_note);
    line->addLayout(texts, 1);
    line->addSpacing(look::linksFloatingGap);
    m_switch = new LinksSwitch;
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        if (m_links.floatingButtonOn == on) return;
        m_links.floatingButtonOn = on;
        redraw();
    });
    line->addWidget(m_switch, 0, Qt::AlignVCenter);
    return card;
}

void SocialMediaView::retranslate() {
    const S& s = S::current();
    m_frame->titleLabel()->setText(s.SITELOOK_socialMedia());
    m_submit->setText(s.submit());
    m_submit->label()->setText(s.submit());
    static_cast<DesignPageHelp*>(m_help)->setHelpText(s.SITELOOK_linksHelp());
    m_empty->setText(s.SITELOOK_empty());
    m_add->setText(s.SITELOOK_add());
    m_floatingTitle->setText(s.SITELOOK_floating());
    m_failedText->setText(s.SITELOOK_loadFailed());
    m_retry->setText(s.SITELOOK_tryAgain());
    redraw();
}

bool SocialMediaView::isWide() const {
    return width() >= look::linksWideWidth;
}

QList<LinkRowCard*> SocialMediaView::cards() const {
    QList<LinkRowCard*> out;
    for (int i = 0; i < m_rows->count(); ++i)
        if (auto* card = qobject_cast<LinkRowCard*>(m_rows->itemAt(i)->widget())) out << card;
    return out;
}

void SocialMediaView::redraw() {
    const bool failed = !m_loading && !m_loaded;
    m_page->setVisible(!failed);
    m_failedView->setVisible(failed);
    m_submit->setVisible(!failed);
    if (QWidget* bar = m_frame->bottomBar()) bar->setVisible(!failed);
    m_frame->setLoading(m_loading);

    // The cards in the rows' order; a card goes with its row, a row without one gets one.
    QSet<int> keys;
    for (const LinkRow& row : m_links.rows)
        keys.insert(row.key);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!keys.contains(it.key())) {
            if (*it) {
                m_rows->removeWidget(*it);
                (*it)->hide();
                (*it)->deleteLater(); // its fields go after this frame
            }
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    const bool wide = isWide();
    m_wideShown = wide;
    for (qsizetype i = 0; i < m_links.rows.size(); ++i) {
        const LinkRow& row = m_links.rows[i];
        QPointer<LinkRowCard>& card = m_cards[row.key];
        if (!card) card = new LinkRowCard(this, row.key);
        card->refresh(row, m_links.kindsFor(&row), m_links.showErrors, wide, m_readOnly);
        if (m_rows->indexOf(card.data()) != i) {
            m_rows->removeWidget(card);
            m_rows->insertWidget(int(i), card);
        }
        card->show();
    }
    m_empty->setVisible(m_links.rows.isEmpty());
    m_add->setEnabled(!m_readOnly && m_links.canAdd());
    {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(m_links.floatingButtonOn);
    }
    m_switch->setEnabled(!m_readOnly);
    const bool warn = m_links.floatingButtonOn && !m_links.hasWhatsappNumber();
    const S& s = S::current();
    m_note->setText(warn ? s.SITELOOK_floatingNoNumber() : s.SITELOOK_floatingHelp());
    m_note->setStyleSheet(QStringLiteral("color: %1;")
                              .arg(look::css(warn ? look::linksFloatingWarning : look::linksFloatingHelp)));
}

void SocialMediaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_wideShown != isWide()) redraw();
}

QCoro::Task<> SocialMediaView::load() {
    QPointer<SocialMediaView> self(this);
    const auto answer = co_await api::APICaller::instance().storefront().getSiteLinks();
    if (!self) co_return;
    if (!answer.failed() && answer.entity() && answer.entity()->is_object()) {
        m_links.fill(*answer.entity());
        m_loaded = true;
        m_editor->setLoaded(siteLinksEntries(m_links));
    }
    m_loading = false;
    redraw();
}

bool SocialMediaView::hasChanges() const {
    return m_editor->dirty();
}

void SocialMediaView::retry() {
    m_loading = true;
    redraw();
    QCoro::connect(load(), this, [] {});
}

void SocialMediaView::add() {
    if (m_readOnly || !m_links.add()) return;
    redraw();
    if (LinkRowCard* card = m_cards.value(m_links.rows.last().key)) card->valueField()->setFocus();
}

void SocialMediaView::moveRow(qsizetype from, qsizetype to) {
    if (m_readOnly) return;
    m_links.move(from, to);
    redraw();
}

void SocialMediaView::removeRow(int key) {
    if (m_readOnly) return;
    qsizetype at = 0;
    while (at < m_links.rows.size() && m_links.rows[at].key != key)
        ++at;
    m_links.remove(key);
    // The keyboard stays where the merchant was: on the delete of the row that takes this one's place
    // (or of the one before it), else on "add". Left to itself it would land in another row's link with
    // its whole text selected, which the next key replaces.
    QWidget* next = nullptr;
    if (!m_links.rows.isEmpty()) {
        const LinkRow& row = m_links.rows[std::min(at, m_links.rows.size() - 1)];
        if (LinkRowCard* card = m_cards.value(row.key)) next = card->deleteButton();
    }
    if (!next) next = m_add;
    if (next) next->setFocus(Qt::OtherFocusReason);
    redraw();
}

void SocialMediaView::chooseKind(int key, const QString& kind) {
    if (m_readOnly) return;
    m_links.setKind(key, kind);
    redraw();
}

void SocialMediaView::edited(int key, int field, const QString& text) {
    LinkRow* row = m_links.row(key);
    if (!row) return;
    if (field == kValueField)
        row->value = text;
    else if (row->kind == QLatin1String(site_links::kWhatsapp))
        row->name = text;
    else
        row->license = text;
    redraw(); // the note and, while they show, the marks follow the typing
}

QCoro::Task<> SocialMediaView::save() {
    if (!m_loaded || m_readOnly) co_return;
    if (!m_editor->check()) {
        // The rows that break the rules turn red; the save below names the first problem.
        m_links.showErrors = true;
        redraw();
    }
    QPointer<SocialMediaView> self(this);
    const auto reply = co_await m_editor->saveInPlace(
        [](const api::SiteLinksRequest& request) {
            return api::APICaller::instance().storefront().saveSiteLinks(request);
        },
        S::current().Theming_updatedSuccessfully());
    if (!self || !reply) co_return; // a problem or a failed call: the rows stay as typed
    m_links.fill(reply->entity() ? *reply->entity() : Json()); // an answer that is no object leaves the rows
    m_editor->setLoaded(siteLinksEntries(m_links));
    redraw();
}

} // namespace velmora::storefront

#include "moc_social_media_view.cpp"
