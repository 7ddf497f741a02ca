// The creator's second step: the greeting, how the customer starts the chat (a ready message or up to
// five quick questions), and whether Velmora AI answers the ad's chats, with instructions it can write
// from the ad itself.

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "core/clock.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/inline_text.h"
#include "ui/icon_font.h"
#include "ui/progress_line.h"
#include "ui/switch_knob.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ads {

void AdCreatorView::setUseQuestions(bool on) {
    if (on == m_state.useQuestions) return;
    m_state.useQuestions = on;
    redraw();
    changed();
}

void AdCreatorView::addQuestion() {
    if (m_state.questions.size() >= kAdMaxQuestions) return;
    m_state.questions.append(QString());
    redraw(); // an empty question is no change of the draft
}

void AdCreatorView::removeQuestion(int index) {
    if (index < 0 || index >= m_state.questions.size()) return;
    m_state.questions.removeAt(index);
    redraw();
    changed();
}

void AdCreatorView::setAiEnabled(bool on) {
    if (on == m_state.aiEnabled) return;
    m_state.aiEnabled = on;
    redraw();
    changed();
}

QCoro::Task<std::optional<QString>> AdCreatorView::pictureNotesFor(QString address) {
    if (const auto it = m_pictureReadings.constFind(address); it != m_pictureReadings.constEnd())
        co_return it->notes;
    QPointer<AdCreatorView> self(this);
    const auto answer = co_await api::APICaller::instance().ads().readAdPicture(address);
    if (!self || answer.failed() || !answer.entity()) co_return std::nullopt;
    m_pictureReadings.insert(address, *answer.entity());
    co_return answer.entity()->notes;
}

void AdCreatorView::startProgressTicker() {
    if (m_progressTicker.isActive()) return;
    Clock::start(m_progressTicker, look::adProgressTickMs);
}

void AdCreatorView::tickProgress() {
    if (!m_writingInstructions && !m_state.writing) {
        m_progressTicker.stop();
        return;
    }
    // A bar creeps towards 92 % of the running step's share and only jumps when a step ends.
    const auto creep = [](double& progress, int step, int steps) {
        if (step >= steps) return;
        const double target = (step + 0.92) / steps;
        if (progress < target) progress += (target - progress) * 0.035;
    };
    if (m_state.writing)
        creep(m_state.writeProgress, m_state.writeStep,
              m_state.carouselSteps       ? int(m_state.carouselSteps->size())
              : m_state.writeReadsPicture ? 4
                                          : 3);
    if (m_writingInstructions) creep(m_instructionsProgress, m_instructionsStep, m_instructionsSteps);
    refreshTicking();
}

QCoro::Task<> AdCreatorView::writeInstructions() {
    if (m_writingInstructions) co_return;
    QPointer<AdCreatorView> self(this);
    const std::optional<QString> picture =
        m_state.carousel || !m_state.imageUrl || m_state.imageUrl->isEmpty() ? std::nullopt
                                                                             : m_state.imageUrl;
    const bool readFirst = picture && !m_pictureReadings.contains(*picture);
    m_writingInstructions = true;
    m_instructionsSteps = readFirst ? 2 : 1;
    m_instructionsStep = 0;
    m_instructionsProgress = 0;
    redraw();
    startProgressTicker();
    std::optional<QString> notes;
    if (m_state.carousel) {
        QStringList pieces;
        for (int i = 0; i < m_state.cards.size(); ++i) {
            const std::optional<QString>& address = m_state.cards[i].imageUrl;
            if (!address || !m_pictureReadings.contains(*address)) continue;
            pieces << QStringLiteral("Card %1: ").arg(i + 1) +
                          m_pictureReadings.value(*address).notes.value_or(QString());
        }
        if (!pieces.isEmpty()) notes = pieces.join(QStringLiteral(" | "));
    } else if (picture) {
        notes = co_await pictureNotesFor(*picture);
        if (!self) co_return;
        if (readFirst) {
            m_instructionsStep = 1;
            m_instructionsProgress = 0.5;
            refreshTicking();
        }
    }
    Json body = instructionsBody(m_state, notes);
    const auto answer = co_await api::APICaller::instance().ads().writeAdInstructions(std::move(body));
    if (!self) co_return;
    m_writingInstructions = false;
    const Json value = answer.failed() ? Json() : answer.raw();
    const QString text = value.is_string() ? toQString(value.get<std::string>()) : QString();
    if (!text.isEmpty()) m_state.aiInstructions = text;
    redraw();
    if (!text.isEmpty()) changed();
}

QWidget* AdCreatorView::stepChat() {
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("adChatStep"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxGap);
    column->addWidget(adH1(l10n::InlineText{"The chat", "المحادثة"}.text(),
                           l10n::InlineText{"What happens when someone taps WhatsApp on your ad.",
                                            "ما يحدث عندما يضغط أحد على «واتساب» في إعلانك."}
                               .text()));
    AdField* greeting = field(
        &m_state.greeting,
        {.hint = l10n::InlineText{"e.g. Welcome 👋 How can we help you?", "مثال: أهلاً بك 👋 كيف نقدر نساعدك؟"}
                     .text(),
         .maxLength = look::adGreetingMax,
         .lines = 3});
    greeting->setObjectName(QStringLiteral("adGreeting"));
    column->addWidget(
        adBox(greeting, l10n::InlineText{"Greeting", "الترحيب"}.text(),
              l10n::InlineText{"the first message they see from you", "أول رسالة يرونها منك"}.text()));

    auto* start = new QWidget;
    auto* startColumn = new QVBoxLayout(start);
    startColumn->setContentsMargins(0, 0, 0, 0);
    auto* ways = new AdSegments(
        {{QStringLiteral("ready"), l10n::InlineText{"A ready message", "رسالة جاهزة"}.text()},
         {QStringLiteral("questions"), l10n::InlineText{"Quick questions", "أسئلة سريعة"}.text()}},
        m_state.useQuestions ? QStringLiteral("questions") : QStringLiteral("ready"),
        [this](const QString& value) { setUseQuestions(value == QLatin1String("questions")); });
    ways->setObjectName(QStringLiteral("adChatStart"));
    startColumn->addWidget(ways);
    if (m_state.useQuestions) {
        startColumn->addWidget(
            adLabel(l10n::InlineText{"They tap a question and it is sent for them · up to 5",
                                     "يضغطون على سؤال فيُرسل عنهم · حتى 5"}
                        .text(),
                    look::greyText));
        for (int i = 0; i < m_state.questions.size(); ++i) {
            auto* row = new QHBoxLayout;
            AdField* question =
                field(&m_state.questions[i],
                      {.hint = l10n::InlineText{"Question", "سؤال"}.text() + u' ' + QString::number(i + 1),
                       .maxLength = look::adShortTextMax});
            question->setObjectName(QStringLiteral("adQuestion%1").arg(i + 1));
            row->addWidget(question, 1);
            row->addWidget(adIconButton(solidIcon(0xF00D), l10n::InlineText{"Remove", "إزالة"}.text(),
                                        [this, i] { removeQuestion(i); }));
            startColumn->addLayout(row);
        }
        if (m_state.questions.size() < kAdMaxQuestions) {
            QPushButton* add = adButton(
                l10n::InlineText{"Add a question", "أضف سؤالاً"}.text(), [this] { addQuestion(); },
                AdButtonKind::text, solidIcon(0x2B));
            add->setObjectName(QStringLiteral("adAddQuestion"));
            startColumn->addWidget(add, 0, Qt::AlignLeading);
        }
    } else {
        startColumn->addWidget(adLabel(
            l10n::InlineText{"They send it with one tap", "يرسلونها بضغطة واحدة"}.text(), look::greyText));
        AdField* ready =
            field(&m_state.prefilledMessage,
                  {.hint = l10n::InlineText{"Hi, I'd like to know more", "مرحباً، أريد معرفة المزيد"}.text(),
                   .maxLength = look::adReadyMessageMax});
        ready->setObjectName(QStringLiteral("adReadyMessage"));
        startColumn->addWidget(ready);
    }
    column->addWidget(adBox(start, l10n::InlineText{"How they start the chat", "كيف يبدأون المحادثة"}.text(),
                            l10n::InlineText{"Meta allows one of the two", "تسمح ميتا بواحد منهما"}.text()));
    column->addWidget(aiBox());
    auto* inbox = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(iconPixmap(solidIcon(0xF086), look::adTileIconSize * 0.7, look::greyText));
    inbox->addWidget(icon, 0, Qt::AlignTop);
    inbox->addWidget(
        adLabel(l10n::InlineText{"Chats from this ad show the ad's name in your Inbox, so you know where "
                                 "each customer came from.",
                                 "تظهر محادثات هذا الإعلان باسمه في صندوق الوارد، فتعرف من أين جاء كل عميل."}
                    .text(),
                look::greyText),
        1);
    column->addLayout(inbox);
    return step;
}

QWidget* AdCreatorView::aiBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new SwitchKnob;
    toggle->setObjectName(QStringLiteral("adAiSwitch"));
    toggle->setChecked(m_state.aiEnabled);
    connect(toggle, &QAbstractButton::clicked, this, [this](bool on) { setAiEnabled(on); });
    toggle->setAccessibleName(
        l10n::InlineText{"✨ Velmora AI answers these chats", "✨ فيلمورا AI يرد على هذه المحادثات"}.text());
    if (!m_state.aiEnabled) {
        column->addWidget(
            adLabel(l10n::InlineText{"Velmora AI won't answer chats from this ad — your team answers them.",
                                     "لن يرد فيلمورا AI على محادثات هذا الإعلان — يرد عليها فريقك."}
                        .text()));
    } else {
        if (m_state.autoReplyOn == false) {
            QWidget* warning = adWarn(l10n::InlineText{
                "Velmora AI auto-reply is off for your account, so these chats wait for your team. "
                "Turn it on in the AI console.",
                "الرد التلقائي من فيلمورا AI متوقف لحسابك، فتنتظر هذه المحادثات فريقك. فعّله من "
                "لوحة الذكاء الاصطناعي."}
                                          .text());
            warning->setObjectName(QStringLiteral("adAutoReplyOff"));
            column->addWidget(warning);
        }
        AdField* instructions =
            field(&m_state.aiInstructions,
                  {.label = l10n::InlineText{"What should Velmora AI know about this ad?",
                                             "ماذا يجب أن يعرف فيلمورا AI عن هذا الإعلان؟"}
                                .text(),
                   .hint =
                       l10n::InlineText{
                           "e.g. Explain the offer, invite them to the free trial, and pass the chat to a "
                           "person if they ask for a special price.",
                           "مثال: اشرح العرض، وادعُهم للتجربة المجانية، وحوّل المحادثة لشخص من الفريق إذا "
                           "طلبوا سعراً خاصاً."}
                           .text(),
                   .maxLength = look::adInstructionsMax,
                   .lines = 5});
        instructions->setObjectName(QStringLiteral("adInstructions"));
        column->addWidget(instructions);
        auto* row = new QHBoxLayout;
        QPushButton* write = adButton(
            l10n::InlineText{"Write it from my ad", "اكتبه من إعلاني"}.text(),
            [this] { QCoro::connect(writeInstructions(), this, [] {}); }, AdButtonKind::outlined,
            m_writingInstructions ? solidIcon(0xF110) : solidIcon(0xF0D0));
        write->setObjectName(QStringLiteral("adWriteInstructions"));
        write->setEnabled(!m_writingInstructions);
        row->addWidget(write);
        QLabel* note = adLabel(
            l10n::InlineText{
                "Only for chats that come from this ad · your main AI settings stay the same",
                "فقط للمحادثات القادمة من هذا الإعلان · إعدادات الذكاء الاصطناعي الأساسية لا تتغير"}
                .text(),
            look::greyText);
        note->setFont(look::adBoxHintFont());
        row->addWidget(note, 1);
        column->addLayout(row);
        if (m_writingInstructions)
            column->addWidget(ticking([this] {
                QString line = l10n::InlineText{"Velmora AI is reading your ad and writing the instructions…",
                                                "فيلمورا AI يقرأ إعلانك ويكتب التعليمات…"}
                                   .text();
                if (m_instructionsSteps == 2 && m_instructionsStep == 0)
                    line = l10n::InlineText{"Step 1 of 2 · Velmora AI is looking at your picture…",
                                            "الخطوة 1 من 2 · فيلمورا AI ينظر إلى صورتك…"}
                               .text();
                else if (m_instructionsSteps == 2)
                    line = l10n::InlineText{"Step 2 of 2 · ", "الخطوة 2 من 2 · "}.text() + line;
                return progressLine(line, m_instructionsProgress, QStringLiteral("adInstructionsProgress"),
                                    look::adProgressHeight);
            }));
    }
    return adBox(
        content,
        l10n::InlineText{"✨ Velmora AI answers these chats", "✨ فيلمورا AI يرد على هذه المحادثات"}.text(),
        QString(), toggle, true);
}

QWidget* AdCreatorView::progressLine(const QString& text, double progress, const QString& name,
                                     int barHeight) {
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    QLabel* line = adLabel(text, look::adAiTitle);
    line->setObjectName(QStringLiteral("adProgressText"));
    row->addWidget(line, 1);
    row->addWidget(adLabel(QString::number(std::lround(progress * 100)) + u'%', look::adAiTitle, true));
    column->addLayout(row);
    auto* bar = new ProgressLine;
    bar->setValue(progress);
    bar->setFixedHeight(barHeight);
    column->addWidget(bar);
    return box;
}

} // namespace velmora::ads
