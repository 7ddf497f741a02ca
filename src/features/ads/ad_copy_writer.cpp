// The AI copy writer of "Your ad": from a one-sentence brief, the ad's picture (a video's cover, or the
// cards' pictures), an upcoming occasion and a language, Velmora AI writes up to three versions of the
// ad's words one after the other (one goes into the ad, the others may run beside it as test versions),
// or a carousel's words in one answer.

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/inline_text.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/toasts.h"
#include "ui/wrap_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::ads {

namespace ad_copy {

enum class Chip { done, current, waiting };

// One step of a write: a green check when done, a purple spinner in bold purple while it runs, an empty
// grey circle while it waits.
QWidget* stepChip(const QString& text, Chip state) {
    auto* chip = new QWidget;
    chip->setObjectName(state == Chip::done      ? QStringLiteral("adStepDone")
                        : state == Chip::current ? QStringLiteral("adStepCurrent")
                                                 : QStringLiteral("adStepWaiting"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor color = state == Chip::done      ? look::adStepDone
                         : state == Chip::current ? look::adAiTitle
                                                  : look::greyText;
    const IconGlyph glyph = state == Chip::done      ? solidIcon(0xF00C)
                            : state == Chip::current ? solidIcon(0xF110)
                                                     : regularIcon(0xF111);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(glyph, look::adStepChipIconSize, color));
    row->addWidget(icon);
    QLabel* label = adLabel(text, color, state == Chip::current);
    label->setWordWrap(false);
    label->setFont(state == Chip::current ? look::adStepChipCurrentFont() : look::adStepChipFont());
    row->addWidget(label);
    return chip;
}

// A text cut with an ellipsis after `lines` lines.
FitTextLabel* lines(const QString& text, const QFont& font, int count, const QColor& color) {
    auto* label = new FitTextLabel(text);
    label->setFont(font);
    label->setMinimumFontSize(fontSize(font));
    label->setMaxLines(count);
    label->setColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A write's progress line over its step chips; `column` takes what follows them.
QWidget* progressBox(QWidget* line, const QList<QWidget*>& chips, QVBoxLayout** column) {
    auto* box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->addWidget(line);
    auto* row = new WrapLayout(nullptr, look::adBoxInnerGap, look::adBoxInnerGap / 2);
    for (QWidget* chip : chips)
        row->addWidget(chip);
    (*column)->addLayout(row);
    return box;
}

} // namespace ad_copy

bool AdCreatorView::pictureAlreadyRead() const {
    return m_state.imageUrl && !m_state.imageUrl->isEmpty() && m_pictureReadings.contains(*m_state.imageUrl);
}

void AdCreatorView::setWriteLanguage(const QString& language) {
    if (language == m_state.writeLanguage) return;
    m_state.writeLanguage = language; // not saved with the draft
    redraw();
}

void AdCreatorView::toggleOccasion(const QString& key) {
    m_state.occasion = m_state.occasion == key ? std::nullopt : std::optional<QString>(key);
    redraw();
}

void AdCreatorView::finishWrite(quint64 run) {
    if (run != m_state.writeRun) return;
    m_state.writing = false;
    m_state.carouselSteps.reset();
    refreshWriter();
}

QCoro::Task<> AdCreatorView::writeCopy() {
    const QString brief = m_state.aiBrief.trimmed();
    const std::optional<QString> picture = writerPicture(m_state);
    if (brief.isEmpty() && !picture && !m_state.occasion) {
        toastErrorShow(l10n::InlineText{
            "Write one sentence about what you want to advertise, or choose a picture first.",
            "اكتب جملة واحدة عمّا تريد الإعلان عنه، أو اختر صورة أولاً."}
                           .text());
        co_return;
    }
    QPointer<AdCreatorView> self(this);
    const quint64 run = ++m_state.writeRun;
    const auto outdated = [&self, run] { return !self || self->m_state.writeRun != run; };
    m_state.writing = true;
    m_state.carouselSteps.reset();
    m_state.copies.clear();
    m_state.chosenCopy.reset();
    m_state.writeReadsPicture = picture.has_value();
    m_state.writeStep = 0;
    m_state.writeProgress = 0;
    refreshWriter();
    startProgressTicker();

    std::optional<QString> notes;
    if (picture) {
        notes = co_await pictureNotesFor(*picture);
        if (outdated()) co_return;
        if (!notes && brief.isEmpty() && !m_state.occasion) {
            finishWrite(run); // nothing left to write from
            co_return;
        }
        if (notes) {
            m_state.writeStep = 1;
            m_state.writeProgress = 0.25;
        } else {
            m_state.writeReadsPicture = false; // goes on as a write of three steps
            m_state.writeStep = 0;
            m_state.writeProgress = 0;
        }
        refreshWriter();
    }
    const int steps = m_state.writeReadsPicture ? 4 : 3;
    for (qint64 version = 1; version <= 3; ++version) {
        Json previous = Json::array();
        for (const AdCopyVersionEntity& copy : m_state.copies)
            previous.push_back(Json{{"Language", copy.language.value_or(QString())},
                                    {"Headline", copy.headline.value_or(QString())},
                                    {"PrimaryText", copy.primaryText.value_or(QString())}});
        api::AdCopyRequest request{.idea = brief,
                                   .language = m_state.writeLanguage,
                                   .pageId = m_state.pageId.value_or(QString()),
                                   .version = version,
                                   .previous = std::move(previous),
                                   .pictureNotes = notes,
                                   .occasion = m_state.occasion};
        const auto answer = co_await api::APICaller::instance().ads().writeAdCopy(std::move(request));
        if (outdated()) co_return;
        const QList<AdCopyVersionEntity> written =
            answer.failed() || !answer.entity() ? QList<AdCopyVersionEntity>() : *answer.entity();
        if (written.isEmpty()) break; // the write ends with the versions it has
        m_state.copies.append(written.first());
        ++m_state.writeStep;
        m_state.writeProgress = double(m_state.writeStep) / steps;
        refreshWriter();
    }
    finishWrite(run);
}

QCoro::Task<> AdCreatorView::writeCarousel() {
    const QString brief = m_state.aiBrief.trimmed();
    if (m_state.cards.size() < 2) {
        toastErrorShow(l10n::InlineText{"Add at least 2 cards first.", "أضف بطاقتين على الأقل أولاً."}.text());
        co_return;
    }
    const bool pictured =
        std::any_of(m_state.cards.begin(), m_state.cards.end(),
                    [](const AdCardDraft& card) { return card.imageUrl && !card.imageUrl->isEmpty(); });
    if (brief.isEmpty() && !pictured && !m_state.occasion) {
        toastErrorShow(l10n::InlineText{
            "Write one sentence about what you want to advertise, or add the cards' pictures "
            "first.",
            "اكتب جملة واحدة عمّا تريد الإعلان عنه، أو أضف صور البطاقات أولاً."}
                           .text());
        co_return;
    }
    QPointer<AdCreatorView> self(this);
    const quint64 run = ++m_state.writeRun;
    const auto outdated = [&self, run] { return !self || self->m_state.writeRun != run; };
    // The cards as they were when the write started: each one's picture is read in turn.
    QList<std::optional<QString>> pictures;
    QStringList labels;
    for (int i = 0; i < m_state.cards.size(); ++i) {
        pictures << m_state.cards[i].imageUrl;
        labels << l10n::InlineText{"Card", "البطاقة"}.text() + u' ' + QString::number(i + 1);
    }
    labels << l10n::InlineText{"Ad text & chat", "النص والمحادثة"}.text();
    m_state.writing = true;
    m_state.carouselSteps = labels;
    m_state.writeStep = 0;
    m_state.writeProgress = 0;
    refreshWriter();
    startProgressTicker();

    QList<std::optional<QString>> cardNotes;
    for (const std::optional<QString>& address : pictures) {
        if (outdated()) co_return;
        std::optional<QString> notes;
        if (address && !address->isEmpty()) notes = co_await pictureNotesFor(*address);
        if (outdated()) co_return;
        cardNotes << notes;
        m_state.writeStep = int(cardNotes.size());
        m_state.writeProgress = double(m_state.writeStep) / labels.size();
        refreshWriter();
    }
    api::AdCarouselRequest request{.idea = brief,
                                   .language = m_state.writeLanguage,
                                   .pageId = m_state.pageId.value_or(QString()),
                                   .cardNotes = cardNotes,
                                   .occasion = m_state.occasion};
    const auto answer = co_await api::APICaller::instance().ads().writeAdCarousel(std::move(request));
    if (outdated()) co_return;
    m_state.writing = false;
    m_state.carouselSteps.reset();
    if (!answer.failed() && answer.entity()) {
        applyCarouselCopy(m_state, *answer.entity());
        redraw(); // the fields show the words they now hold
        changed();
        toastSuccessShow(l10n::InlineText{"Velmora AI filled in the words — edit anything you like.",
                                          "ملأ فيلمورا AI النصوص — عدّل ما تشاء."}
                             .text());
        co_return;
    }
    refreshWriter();
}

void AdCreatorView::useVersion(int index) {
    if (index < 0 || index >= m_state.copies.size()) return;
    useCopy(m_state, index);
    // The fields are built again around the words; the press that asked for it ends on the old page.
    redraw();
    changed();
}

void AdCreatorView::setTestVersions(bool on) {
    m_state.testVersions = on;
    if (on) {
        if (!m_state.copies.isEmpty() && !m_state.chosenCopy)
            toastErrorShow(
                l10n::InlineText{"Pick the main version first.", "اختر النسخة الأساسية أولاً."}.text());
        syncExtraVersions(m_state);
    }
    refreshWriter();
    changed();
}

QWidget* AdCreatorView::aiWriterBox(bool wide) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("adAiWriter"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxInnerGap);
    if (!m_state.occasions.isEmpty()) column->addWidget(occasionChips());

    // The brief, the language and the occasion are the writer's own: they are neither saved nor a change.
    auto* brief = new AdField(m_state.aiBrief, {.hint = briefHint(m_state)});
    brief->setObjectName(QStringLiteral("adBrief"));
    connect(brief, &AdField::edited, this, [this](const QString& text) { m_state.aiBrief = text; });
    auto* languages =
        new AdSegments({{QStringLiteral("en"), QStringLiteral("English")},
                        {QStringLiteral("ar"), QStringLiteral("العربية")},
                        {QStringLiteral("both"), QStringLiteral("Both · كلاهما")}},
                       m_state.writeLanguage, [this](const QString& value) { setWriteLanguage(value); });
    languages->setObjectName(QStringLiteral("adWriteLanguage"));
    QPushButton* write = adButton(
        QString(),
        [this] {
            if (m_state.carousel)
                QCoro::connect(writeCarousel(), this, [] {});
            else
                QCoro::connect(writeCopy(), this, [] {});
        },
        AdButtonKind::filled);
    write->setObjectName(QStringLiteral("adWrite"));
    const auto showWrite = [this, button = QPointer<QPushButton>(write)] {
        if (!button) return;
        button->setText(!m_state.copies.isEmpty() && !m_state.carousel
                            ? l10n::InlineText{"Write again", "اكتب من جديد"}.text()
                            : l10n::InlineText{"Write it", "اكتبه"}.text());
        button->setIcon(QIcon(iconPixmap(m_state.writing ? solidIcon(0xF110) : solidIcon(0xF0D0),
                                         look::adTileIconSize * 0.7, look::white)));
        button->setEnabled(!m_state.writing);
    };
    showWrite();
    m_writerParts.append(showWrite);
    if (wide) {
        auto* row = new QHBoxLayout;
        row->addWidget(brief, 1);
        row->addWidget(languages);
        row->addWidget(write);
        column->addLayout(row);
    } else {
        column->addWidget(brief);
        auto* row = new WrapLayout(nullptr, look::adBoxInnerGap, look::adBoxInnerGap);
        row->addWidget(languages);
        row->addWidget(write);
        column->addLayout(row);
    }
    column->addWidget(writerPart([this, wide] { return writerResults(wide); }));
    return adBox(content, l10n::InlineText{"✨ Let Velmora AI write it", "✨ دع فيلمورا AI يكتبه"}.text(),
                 l10n::InlineText{"optional", "اختياري"}.text(), nullptr, true);
}

QWidget* AdCreatorView::occasionChips() {
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("adOccasions"));
    auto* column = new QVBoxLayout(chips);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new WrapLayout(nullptr, look::adBoxInnerGap / 2, look::adBoxInnerGap / 2);
    row->addWidget(adLabel(l10n::InlineText{"Coming up:", "قريباً:"}.text(), look::greyText));
    for (const AdOccasionEntity& occasion : m_state.occasions) {
        const QString key = occasion.key.value_or(QString());
        const bool moon = key.startsWith(QLatin1String("ramadan")) || key.startsWith(QLatin1String("eid"));
        QAbstractButton* chip = adChoiceChip(
            occasionLabel(occasion), key == m_state.occasion, [this, key] { toggleOccasion(key); },
            moon ? solidIcon(0xF186) : solidIcon(0xF06B));
        chip->setObjectName(QStringLiteral("adOccasion_") + key);
        row->addWidget(chip);
    }
    column->addLayout(row);
    if (m_state.occasion)
        column->addWidget(adLabel(
            l10n::InlineText{"Velmora AI will write for it.", "سيكتب فيلمورا AI لهذه المناسبة."}.text(),
            look::adAiTitle));
    return chips;
}

QWidget* AdCreatorView::writerResults(bool wide) {
    const bool copyWrite = m_state.writing && !m_state.carouselSteps;
    const bool showSlots = !m_state.carousel && (!m_state.copies.isEmpty() || copyWrite);
    const bool restoredTest =
        !m_state.carousel && m_state.copies.size() < 2 && m_state.testVersions && !m_state.versions.isEmpty();
    if (!m_state.writing && !showSlots && !restoredTest) return nullptr;
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxInnerGap);
    if (m_state.writing)
        column->addWidget(
            ticking([this] { return m_state.carouselSteps ? carouselProgress() : writeProgress(); }));
    if (showSlots) {
        auto* slotRow = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        const int count = m_state.writing ? 3 : int(m_state.copies.size());
        for (int i = 0; i < count; ++i)
            slotRow->addWidget(versionSlot(i), 1, Qt::AlignTop);
        column->addLayout(slotRow);
        if (!m_state.writing) {
            if (pictureAlreadyRead())
                if (QWidget* line = pictureReadLine()) column->addWidget(line);
            QLabel* hint = adLabel(
                l10n::InlineText{"Pick one — it fills the words, the greeting and the quick questions. You "
                                 "can edit everything after.",
                                 "اختر واحداً — يملأ النص والترحيب والأسئلة السريعة. يمكنك تعديل كل شيء "
                                 "بعدها."}
                    .text(),
                look::greyText);
            hint->setFont(look::adBoxHintFont());
            column->addWidget(hint);
            if (m_state.copies.size() >= 2) column->addWidget(testVersionsToggle());
        }
    }
    if (restoredTest) column->addWidget(testVersionsToggle());
    return part;
}

QWidget* AdCreatorView::writeProgress() {
    const bool picture = m_state.writeReadsPicture;
    QString line;
    if (picture && m_state.writeStep == 0) {
        line =
            l10n::InlineText{"Velmora AI is looking at your picture…", "فيلمورا AI ينظر إلى صورتك…"}.text();
    } else {
        const int version = picture ? m_state.writeStep : m_state.writeStep + 1;
        const QString language = versionLanguageLabel(m_state.writeLanguage, version);
        line = l10n::InlineText{"Velmora AI is writing version", "فيلمورا AI يكتب النسخة"}.text() + u' ' +
               QString::number(version) + u' ' + l10n::InlineText{"of", "من"}.text() + QStringLiteral(" 3") +
               (language.isEmpty() ? QString() : QStringLiteral(" · ") + language) + QStringLiteral("…");
    }
    const auto state = [this](bool done, int position) {
        return done                            ? ad_copy::Chip::done
               : position == m_state.writeStep ? ad_copy::Chip::current
                                               : ad_copy::Chip::waiting;
    };
    QList<QWidget*> chips;
    if (picture)
        chips << ad_copy::stepChip(l10n::InlineText{"Your picture", "صورتك"}.text(),
                                   state(m_state.writeStep > 0, 0));
    for (int version = 1; version <= 3; ++version) {
        const bool done = m_state.copies.size() >= version;
        const QString language = done ? copyLanguageName(m_state.copies[version - 1])
                                      : versionLanguageLabel(m_state.writeLanguage, version);
        chips << ad_copy::stepChip(l10n::InlineText{"Version", "النسخة"}.text() + u' ' +
                                       QString::number(version) +
                                       (language.isEmpty() ? QString() : QStringLiteral(" · ") + language),
                                   state(done, picture ? version : version - 1));
    }
    QVBoxLayout* column = nullptr;
    QWidget* box =
        ad_copy::progressBox(progressLine(line, m_state.writeProgress, QStringLiteral("adWriteProgress"),
                                          look::adWriteProgressHeight),
                             chips, &column);
    if (picture && m_state.writeStep > 0)
        if (QWidget* reading = pictureReadLine()) column->addWidget(reading);
    return box;
}

QWidget* AdCreatorView::carouselProgress() {
    const QStringList labels = m_state.carouselSteps.value_or(QStringList());
    const int cards = int(labels.size()) - 1;
    const QString line =
        m_state.writeStep < cards
            ? l10n::InlineText{"Velmora AI is looking at card", "فيلمورا AI ينظر إلى البطاقة"}.text() + u' ' +
                  QString::number(m_state.writeStep + 1) + u' ' + l10n::InlineText{"of", "من"}.text() + u' ' +
                  QString::number(cards) + QStringLiteral("…")
            : l10n::InlineText{"Velmora AI is writing the ad text and the chat…",
                               "فيلمورا AI يكتب نص الإعلان والمحادثة…"}
                  .text();
    QList<QWidget*> chips;
    for (int i = 0; i < labels.size(); ++i)
        chips << ad_copy::stepChip(labels[i], i < m_state.writeStep    ? ad_copy::Chip::done
                                              : i == m_state.writeStep ? ad_copy::Chip::current
                                                                       : ad_copy::Chip::waiting);
    QVBoxLayout* column = nullptr;
    return ad_copy::progressBox(progressLine(line, m_state.writeProgress, QStringLiteral("adWriteProgress"),
                                             look::adWriteProgressHeight),
                                chips, &column);
}

QWidget* AdCreatorView::versionSlot(int index) {
    if (index < m_state.copies.size()) return versionCard(index);
    const bool writingHere = m_state.writing && !(m_state.writeReadsPicture && m_state.writeStep == 0) &&
                             index == m_state.copies.size();
    auto* slot = new Panel({.fill = writingHere ? look::white : look::adVersionWaitingFill,
                            .border = writingHere ? look::adAiTitle : look::adBoxBorder,
                            .radius = look::adFieldRadius,
                            .padding = look::adPanelPadding,
                            .gap = -1}); // the style's spacing
    slot->setObjectName(writingHere ? QStringLiteral("adSlotWriting") : QStringLiteral("adSlotWaiting"));
    slot->setFixedHeight(look::adVersionSlotHeight);
    QVBoxLayout* column = slot->body();
    column->addStretch(1);
    if (writingHere) {
        auto* spinner = new QLabel;
        spinner->setPixmap(iconPixmap(solidIcon(0xF110), look::adStepChipIconSize, look::adAiTitle));
        spinner->setAlignment(Qt::AlignCenter);
        column->addWidget(spinner);
    }
    QLabel* text = adLabel(writingHere ? l10n::InlineText{"Writing…", "يكتب…"}.text()
                                       : l10n::InlineText{"Waiting", "في الانتظار"}.text(),
                           writingHere ? look::adAiTitle : look::greyText);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return slot;
}

QWidget* AdCreatorView::versionCard(int index) {
    const AdCopyVersionEntity& copy = m_state.copies[index];
    const bool chosen = m_state.chosenCopy == index;
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("adVersion%1").arg(index + 1));
    card->setCursor(Qt::PointingHandCursor);
    card->setLayoutDirection(copy.language == QStringLiteral("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    // The focus ring keeps the frame's width; only its colour changes.
    const int frame = chosen ? look::adVersionChosenBorder : look::adVersionBorder;
    ButtonLook cardLook{.fill = look::white,
                        .border = chosen ? look::adAiTitle : look::adAiBorder,
                        .borderWidth = qreal(frame),
                        .radius = look::adFieldRadius};
    cardLook.focusBorder = look::adFieldFocus;
    cardLook.focusBorderWidth = frame;
    applyButtonLook(card, cardLook);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(look::adBoxInnerGap, look::adBoxInnerGap, look::adBoxInnerGap,
                               look::adBoxInnerGap);
    const QString headline = copy.headline.value_or(QString());
    const QString text = copy.primaryText.value_or(QString());
    card->setAccessibleName(headline.isEmpty() ? text : headline);
    column->addWidget(ad_copy::lines(headline, look::adBoldFont(), 2, look::black));
    column->addWidget(ad_copy::lines(text, look::adBodyFont(), 4, look::greyText));
    column->addStretch(1);
    QLabel* use = adLabel(chosen ? l10n::InlineText{"✓ In use", "✓ مستخدم"}.text()
                                 : l10n::InlineText{"Use this one", "استخدم هذا"}.text(),
                          look::adAiTitle, true);
    use->setObjectName(QStringLiteral("adVersionUse"));
    use->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(use);
    // Written versions stay usable while the later ones are still being written.
    connect(card, &QPushButton::clicked, this, [this, index] { useVersion(index); });
    card->setMinimumHeight(look::adVersionSlotHeight);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return card;
}

QWidget* AdCreatorView::pictureReadLine() {
    if (!m_state.imageUrl || !m_pictureReadings.contains(*m_state.imageUrl)) return nullptr;
    const AdPictureReadingEntity reading = m_pictureReadings.value(*m_state.imageUrl);
    QStringList quoted;
    for (const QString& line : reading.text.value_or(QStringList()))
        if (!line.trimmed().isEmpty()) quoted << QStringLiteral("«") + line.trimmed() + QStringLiteral("»");
    QString text = quoted.join(QStringLiteral("  "));
    if (quoted.isEmpty()) text = reading.offer.value_or(reading.shown.value_or(QString()));
    if (text.isEmpty()) return nullptr;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("adPictureReading"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(solidIcon(0xF03E), look::adStepChipIconSize, look::adAiTitle));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(
        ad_copy::lines(
            l10n::InlineText{"Velmora AI read on your picture:", "قرأ فيلمورا AI في صورتك:"}.text() + u' ' +
                text,
            look::adBoxHintFont(), 2, look::adAiTitle),
        1);
    return line;
}

QWidget* AdCreatorView::testVersionsToggle() {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    const QString text =
        l10n::InlineText{"Test the other versions too — Meta puts more money on the one that brings cheaper "
                         "chats",
                         "جرّب النسخ الأخرى أيضاً — تضع ميتا ميزانية أكبر على النسخة التي تجلب محادثات أرخص"}
            .text();
    QWidget* toggle = adCheckRow(text, m_state.testVersions, [this](bool on) { setTestVersions(on); });
    toggle->setObjectName(QStringLiteral("adTestVersions"));
    column->addWidget(toggle);
    if (m_state.testVersions && !m_state.versions.isEmpty()) {
        QStringList names;
        for (const AdTextVersionEntity& version : m_state.versions) {
            const QString headline = version.headline.value_or(QString()).trimmed();
            names << QStringLiteral("«") +
                         (headline.isEmpty() ? version.primaryText.value_or(QString()).trimmed() : headline) +
                         QStringLiteral("»");
        }
        FitTextLabel* also = ad_copy::lines(l10n::InlineText{"Also running:", "يعمل أيضاً:"}.text() + u' ' +
                                                names.join(QStringLiteral("  ")),
                                            look::adBoxHintFont(), 2, look::greyText);
        also->setObjectName(QStringLiteral("adAlsoRunning"));
        column->addWidget(also);
    }
    return part;
}

} // namespace velmora::ads
