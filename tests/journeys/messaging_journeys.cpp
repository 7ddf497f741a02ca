// The messaging service as the merchant works it: a template's draft edited, a chat answered with a
// reaction, a forward and a picture, the sales stages renamed and an ad published, each read again after
// the demo store has restarted; a draft broadcast opened again after its load failed.
#include "features/inbox/conversation_rules.h"
#include "features/inbox/conversation_thread_view.h"
#include "features/inbox/inbox_rows.h"
#include "features/inbox/media_cache.h"
#include "features/inbox/sales_stages.h"
#include "journeys/wallet_steps.h"
#include "l10n/s.h"
#include "support/real_file_dialog.h"
#include "support/waits.h"
#include "test_backend.h"
#include "ui/alert_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace velmora::journeys {

class MessagingJourney : public WalletSteps {
protected:
    // Types at the end of a text of several lines, where the merchant clicks after its last word.
    void typeAtEnd(QWidget* input, const QString& text) {
        ASSERT_TRUE(input);
        ASSERT_NO_FATAL_FAILURE(click(input));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_End, Qt::ControlModifier));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    [[nodiscard]] QString bodyInEditor() const {
        auto* body = qobject_cast<QPlainTextEdit*>(named(QStringLiteral("bodyContent")));
        return body ? body->toPlainText() : QString();
    }
    // The templates page, one template's page opened from its name, and its editor from there.
    void openTemplate(const QString& name) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().TABS_whatsappTemplates()));
        ASSERT_NO_FATAL_FAILURE(click(name));
        ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("templateDetail")) != nullptr; }))
            << route().toStdString();
        settle();
    }
    void openTemplateEditor() {
        ASSERT_NO_FATAL_FAILURE(click(S::current().edit()));
        ASSERT_TRUE(waitFor([&] { return !bodyInEditor().isEmpty(); })) << route().toStdString();
        settle();
    }
};

// The chats, whose page lays out the list and the open chat side by side or one over the other.
class InboxJourney : public MessagingJourney {
protected:
    // The media the dashboard keeps on disk lie in a folder of the test's own, a new one for each run of
    // the dashboard: after a restart a chat's pictures come from the store again, as on another computer.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MessagingJourney::SetUp());
        newMediaFolder();
    }
    void TearDown() override {
        MessagingJourney::TearDown();
        inbox::MediaCache::instance().setRootForTests({});
    }
    void restart() {
        ASSERT_NO_FATAL_FAILURE(MessagingJourney::restart());
        newMediaFolder();
    }
    void newMediaFolder() {
        inbox::MediaCache::instance().setRootForTests(filePath(QStringLiteral("media-%1").arg(++m_runs)));
    }
    // The template picker that is open: the template of that name chosen from it, its values filled in
    // in their order, sent.
    void sendTemplate(const QString& name, const QStringList& values) {
        // The picker's row of that name (its rows are drawn by widgets of their own).
        QListWidget* list = nullptr;
        QListWidgetItem* chosen = nullptr;
        ASSERT_TRUE(waitFor([&] {
            list = qobject_cast<QListWidget*>(named(QStringLiteral("templateList")));
            for (int i = 0; list && i < list->count() && !chosen; ++i)
                for (const QLabel* label : list->itemWidget(list->item(i))->findChildren<QLabel*>())
                    if (label->text() == name) chosen = list->item(i);
            return chosen != nullptr;
        })) << shownTexts().join(" | ").toStdString();
        list->scrollToItem(chosen);
        ASSERT_NO_FATAL_FAILURE(click(list->viewport(), list->visualItemRect(chosen).center()));
        const QString last = QStringLiteral("templateValue%1").arg(values.size());
        ASSERT_TRUE(waitFor([&] { return named(last) != nullptr; }));
        for (qsizetype i = 0; i < values.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("templateValue%1").arg(i + 1)), values[i]));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    }
    // The inbox from the menu, searched for a text (a chat left open is closed first).
    void searchInbox(const QString& text) {
        if (QWidget* back = named(QStringLiteral("conversationBack"))) ASSERT_NO_FATAL_FAILURE(click(back));
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().WHATSAPP_INBOX_tab()));
        ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("inboxSearch")), text));
        ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
        settle();
    }
    // The thread of the chat that is open.
    [[nodiscard]] inbox::ThreadView* thread() const {
        for (auto* view : window()->findChildren<inbox::ThreadView*>())
            if (view->isVisible()) return view;
        return nullptr;
    }
    // The message of the open chat that says `text`, as its bubble is drawn (none when it is not there).
    [[nodiscard]] const InboxMessageEntity* message(const QString& text) const {
        inbox::ThreadView* view = thread();
        if (!view) return nullptr;
        const inbox::ThreadModel& model = view->threadModel();
        for (const inbox::ThreadRow& row : model.rows())
            if (row.kind == inbox::ThreadRow::Kind::Message && inbox::bubbleText(model.message(row)) == text)
                return &model.message(row);
        return nullptr;
    }
    // The inbox (back from a chat that stands alone in a narrow window), and the chat of that contact
    // opened from its row, its messages shown.
    void openChat(const QString& contact) {
        if (QWidget* back = named(QStringLiteral("conversationBack"))) ASSERT_NO_FATAL_FAILURE(click(back));
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().WHATSAPP_INBOX_tab()));
        ASSERT_NO_FATAL_FAILURE(clickRow(contact));
        ASSERT_TRUE(waitFor([&] {
            inbox::ThreadView* view = thread();
            return view && view->model()->rowCount() > 0;
        })) << shownTexts().join(" | ").toStdString();
        settle();
    }
    // The inbox's row of that contact reads `text` as the chat's last message.
    [[nodiscard]] bool listReads(const QString& contact, const QString& text) {
        if (QWidget* back = named(QStringLiteral("conversationBack"))) click(back);
        for (const QString& shown : shownTexts())
            if (shown.contains(contact) && shown.contains(text)) return true;
        return false;
    }
    // A right click on the bubble of the message that says `text` (a bubble is narrower than its row:
    // the click goes along the row until it lands on it), then the entry of the menu it opens.
    void chooseFromMessageMenu(const QString& text, const QString& entry) {
        std::pair<QAbstractItemView*, int> found;
        ASSERT_TRUE(waitFor([&] { return (found = row(text)).first != nullptr; }))
            << "no message \"" << text.toStdString() << "\"";
        auto [view, r] = found;
        view->scrollTo(view->model()->index(r, 0));
        test::settleEvents();
        const QRect place = view->visualRect(view->model()->index(r, 0));
        QWidget* viewport = view->viewport();
        for (int step = 1; step < 16 && !QApplication::activePopupWidget(); ++step) {
            const QPoint at(place.left() + place.width() * step / 16, place.center().y());
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &menuEvent);
            test::settleEvents();
        }
        ASSERT_NO_FATAL_FAILURE(chooseFromMenu(entry));
    }

private:
    int m_runs = 0;
};

TEST_P(InboxJourney, AReactionChosenFromTheSheetsPaletteIsShownOnTheMessageAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString contact = inLanguage("Sara Haddad", "سارة حداد");
    const QString text = inLanguage("I'd like two of them.", "أريد قطعتين منه.");
    ASSERT_NO_FATAL_FAILURE(openChat(contact));
    ASSERT_NO_FATAL_FAILURE(chooseFromMessageMenu(text, inLanguage("React", "تفاعل")));
    // The sheet offers the six quick reactions and "+", each whole where the merchant can press it.
    for (const char* quick : {"👍", "❤️", "😂", "😮", "😢", "🙏"}) {
        QAbstractButton* reaction = nullptr;
        ASSERT_TRUE(waitFor([&] { return (reaction = button(QString::fromUtf8(quick))) != nullptr; }))
            << quick << " among " << shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(inSight(reaction)) << quick;
    }
    QWidget* more = named(QStringLiteral("moreReactions"));
    ASSERT_TRUE(more);
    EXPECT_TRUE(inSight(more));
    // A sheet the size of its row, not a window-wide strip with the row lost in it.
    const AlertDialog* sheet = nullptr;
    for (QWidget* holder = more; holder && !sheet; holder = holder->parentWidget())
        sheet = qobject_cast<AlertDialog*>(holder);
    ASSERT_TRUE(sheet);
    EXPECT_LT(sheet->panel()->width(), 2 * more->parentWidget()->width());
    ASSERT_NO_FATAL_FAILURE(click(more));
    QAbstractButton* heartEyes = nullptr;
    ASSERT_TRUE(waitFor([&] { return (heartEyes = button(QStringLiteral("😍"))) != nullptr; }))
        << "the palette: " << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(inSight(heartEyes));
    ASSERT_NO_FATAL_FAILURE(click(heartEyes));
    // Under the bubble, beside nothing else: the customer had not reacted to it.
    const auto reactionShown = [&] {
        const InboxMessageEntity* m = message(text);
        return m ? inbox::reactionsText(*m) : QString();
    };
    ASSERT_TRUE(waitFor([&] { return reactionShown() == QStringLiteral("😍"); }))
        << reactionShown().toStdString();
    settle();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openChat(contact));
    EXPECT_EQ(reactionShown(), QStringLiteral("😍"));
}

TEST_P(InboxJourney, AForwardedMessageIsInTheOtherChatAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString text = inLanguage("I'd like two of them.", "أريد قطعتين منه.");
    const QString other = inLanguage("Nadia Saber", "نادية صابر");
    ASSERT_NO_FATAL_FAILURE(openChat(inLanguage("Sara Haddad", "سارة حداد")));
    ASSERT_NO_FATAL_FAILURE(chooseFromMessageMenu(text, inLanguage("Forward", "تحويل")));
    // The message is chosen; the bar over the chat forwards what is chosen.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("forwardSelected")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("forwardSelected"))));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("forwardSearch")) != nullptr; }));
    // The sheet stands whole in the window, a narrow one too.
    for (const char* part : {"forwardPicker", "forwardSearch", "forwardSend"})
        EXPECT_TRUE(inSight(named(QString::fromLatin1(part)))) << part;
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("forwardSearch")), other));
    QWidget* tick = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QLabel* name : window()->findChildren<QLabel*>())
            if (name->isVisible() && name->text() == other && name->parentWidget())
                tick = name->parentWidget()->findChild<QWidget*>(QStringLiteral("forwardTick"));
        return tick != nullptr;
    })) << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(inSight(tick));
    ASSERT_NO_FATAL_FAILURE(click(tick));
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("Forward (1)", "تحويل (1)")));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(inLanguage("Forwarded", "تم التحويل")); }))
        << toasts().join(" | ").toStdString();
    settle();
    EXPECT_TRUE(listReads(other, text)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openChat(other));
    EXPECT_TRUE(waitFor([&] { return message(text) != nullptr; })) << shownTexts().join(" | ").toStdString();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().WHATSAPP_INBOX_tab()));
    ASSERT_TRUE(waitFor([&] { return showsRow(other); }));
    EXPECT_TRUE(listReads(other, text)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openChat(other));
    EXPECT_TRUE(message(text)) << shownTexts().join(" | ").toStdString();
}

TEST_P(InboxJourney, ASentPictureLoadsAndARepliesTicksStayReadAfterTheChatIsOpenedAgainAndARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString contact = inLanguage("Sara Haddad", "سارة حداد");
    const QString other = inLanguage("Nadia Saber", "نادية صابر");
    const QString reply = inLanguage("Yes, it is in stock", "نعم متوفر");
    // A picture of one colour that nothing else in the chat is drawn with.
    const QRgb colour = qRgb(0xb0, 0x1e, 0x8e);
    QImage shelf(160, 120, QImage::Format_RGB32);
    shelf.fill(colour);
    const QString picture = filePath(QStringLiteral("shelf.png"));
    ASSERT_TRUE(shelf.save(picture));
    // The server's id of the merchant's last picture in the chat.
    const auto sentPicture = [&]() -> std::optional<qint64> {
        inbox::ThreadView* view = thread();
        if (!view) return std::nullopt;
        std::optional<qint64> last;
        for (const inbox::ThreadRow& row : view->threadModel().rows())
            if (row.kind == inbox::ThreadRow::Kind::Message) {
                const InboxMessageEntity& m = view->threadModel().message(row);
                if (m.direction == 1 && m.messageType == 1 && m.id && *m.id > 0) last = *m.id;
            }
        return last;
    };
    // The end of the chat as it is drawn shows the picture (not "Media unavailable" in its place): a
    // patch of its colour larger than a corner of it.
    const auto showsPicture = [&] {
        inbox::ThreadView* view = thread();
        if (!view) return false;
        view->scrollToEnd(false);
        const QImage shown = view->viewport()->grab().toImage();
        int patch = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb at = shown.pixel(x, y);
                if (std::abs(qRed(at) - qRed(colour)) + std::abs(qGreen(at) - qGreen(colour)) +
                        std::abs(qBlue(at) - qBlue(colour)) <=
                    6)
                    ++patch;
            }
        return patch > 40 * 40;
    };
    const auto loadsPicture = [&] {
        EXPECT_TRUE(waitFor(showsPicture)) << "\"Media unavailable\" in its place";
    };
    const auto replyStatus = [&] {
        const InboxMessageEntity* m = message(reply);
        return m ? m->status.value_or(0) : qint64(-1);
    };
    constexpr qint64 kRead = 3; // blue double ticks

    ASSERT_NO_FATAL_FAILURE(openChat(contact));
    const std::optional<qint64> before = sentPicture();
    {
        test::RealFileDialog dialog(test::RealFileDialog::Open, {picture});
        ASSERT_NO_FATAL_FAILURE(click(s.WHATSAPP_INBOX_attach()));
        ASSERT_NO_FATAL_FAILURE(click(s.WHATSAPP_INBOX_attachPhoto()));
        ASSERT_TRUE(dialog.waitAnswered());
    }
    ASSERT_TRUE(waitFor([&] { return sentPicture() != before; })) << shownTexts().join(" | ").toStdString();
    loadsPicture();

    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("composerField")), reply));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return replyStatus() == kRead; })) << replyStatus();
    ASSERT_NO_FATAL_FAILURE(openChat(other));
    ASSERT_NO_FATAL_FAILURE(openChat(contact));
    EXPECT_EQ(replyStatus(), kRead) << "the chat opened again";
    loadsPicture();

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openChat(contact));
    EXPECT_EQ(replyStatus(), kRead);
    loadsPicture();
}

// A chat started with a contact, from the inbox's search and from the contacts page, holds the sent
// template, goes by the contact's name in the first stage of the sales path, is first in the list and is
// found by name and by number, after a restart too.
TEST_P(InboxJourney, AChatStartedWithAContactHoldsItsTemplateAndIsFoundByNameAndNumberAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    struct Started {
        QString name;
        QString number;
        QString first; // the template's values: the first name and the order's number
        QString order;
        [[nodiscard]] QString sent() const {
            return QStringLiteral("Hello %1, your order %2 is on its way.").arg(first, order);
        }
    };
    // Two seeded contacts without a chat (each shares its name with another such contact).
    const Started omar{inLanguage("Omar Al Rawahi", "عمر الرواحي"), QStringLiteral("96891063352"),
                       inLanguage("Omar", "عمر"), QStringLiteral("1099")};
    const Started faisal{inLanguage("Faisal Al Harthy", "فيصل الحارثي"), QStringLiteral("96891031676"),
                         inLanguage("Faisal", "فيصل"), QStringLiteral("2044")};
    const QString withoutChat = inLanguage("Contacts without a chat", "جهات اتصال بدون محادثة");
    const auto sendOrderUpdate = [&](const Started& to) {
        sendTemplate(QStringLiteral("order_update"), {to.first, to.order});
    };
    // The inbox's list as shown: the name of its first chat, and whether it lists a chat of that name.
    const auto listedChats = [&] {
        QStringList names;
        for (auto* view : window()->findChildren<inbox::InboxRowsView*>())
            if (const auto* rows =
                    view->isVisible() ? qobject_cast<inbox::InboxRowsModel*>(view->model()) : nullptr)
                for (const auto& c : rows->content().conversations)
                    names << (c ? c->contactName.value_or(QString()) : QString());
        return names;
    };
    const auto lists = [&](const QString& name) { return listedChats().contains(name); };
    const auto opensWithTemplate = [&](const Started& chat) {
        EXPECT_TRUE(waitFor([&] { return message(chat.sent()) != nullptr; }))
            << shownTexts().join(" | ").toStdString();
        const inbox::SalesStageChip* chip = nullptr;
        EXPECT_TRUE(waitFor([&] {
            return (chip = qobject_cast<inbox::SalesStageChip*>(named(QStringLiteral("stageChip")))) &&
                   chip->options().label.startsWith(inLanguage("New lead", "عميل جديد"));
        }));
        EXPECT_TRUE(shows(chat.name)) << shownTexts().join(" | ").toStdString();
    };
    const auto search = [&](const QString& text) { searchInbox(text); };
    // Found by name and by number as a chat, and by its number no longer as a contact without one; opened
    // from its row.
    const auto findsChat = [&](const Started& chat) {
        for (const QString& text : {chat.name, chat.number}) {
            ASSERT_NO_FATAL_FAILURE(search(text));
            EXPECT_TRUE(waitFor([&] { return lists(chat.name); })) << text.toStdString();
        }
        EXPECT_FALSE(showsRow(withoutChat)) << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(clickRow(chat.name));
        opensWithTemplate(chat);
    };

    // From the inbox: the contact the search finds without a chat.
    ASSERT_NO_FATAL_FAILURE(search(omar.number));
    ASSERT_TRUE(waitFor([&] { return showsRow(omar.name); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(clickRow(omar.name));
    ASSERT_NO_FATAL_FAILURE(sendOrderUpdate(omar));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.WHATSAPP_INBOX_templateSent()); }))
        << toasts().join(" | ").toStdString();
    opensWithTemplate(omar);
    // The search cleared, the whole list has the new chat first.
    ASSERT_NO_FATAL_FAILURE(search(QString()));
    ASSERT_TRUE(waitFor([&] { return lists(omar.name); })) << listedChats().join(" | ").toStdString();
    EXPECT_EQ(listedChats().front(), omar.name);

    // From the contacts page: the contact's own button.
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(inLanguage("Contacts", "جهات الاتصال")));
    ASSERT_NO_FATAL_FAILURE(type(named(QStringLiteral("contactsSearch")), faisal.number));
    ASSERT_TRUE(waitFor([&] { return showsRow(faisal.number); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(clickRowAction(faisal.number, s.edit()));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("contactSendTemplate")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("contactSendTemplate"))));
    ASSERT_NO_FATAL_FAILURE(sendOrderUpdate(faisal));
    ASSERT_TRUE(waitFor([&] {
        return toasts().contains(inLanguage("Template sent — the chat is now in the inbox.",
                                            "تم إرسال القالب — المحادثة الآن في صندوق الوارد."));
    })) << toasts().join(" | ").toStdString();
    settle();
    ASSERT_NO_FATAL_FAILURE(findsChat(faisal));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(findsChat(omar));
    ASSERT_NO_FATAL_FAILURE(findsChat(faisal));
}

// A template sent in a chat whose 24 hours have passed is paid from the wallet as a single send is: the
// wallet shows it as a WhatsApp message line naming the template, its balance lowered by the price, after
// a restart too.
TEST_P(InboxJourney, ATemplateSentInAClosedChatIsPaidFromTheWalletForGood) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    ASSERT_NO_FATAL_FAILURE(openWallet());
    const double before = shownBalance();
    const QString line = s.WALLETVIEW_templateName({.templateName = QStringLiteral("cart_reminder")});
    ASSERT_FALSE(showsRow(line));

    const QString omar = inLanguage("Omar Khalil", "عمر خليل");
    ASSERT_NO_FATAL_FAILURE(searchInbox(QStringLiteral("971501112233")));
    ASSERT_TRUE(waitFor([&] { return showsRow(omar); })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(clickRow(omar));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("sendTemplate")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("sendTemplate"))));
    ASSERT_NO_FATAL_FAILURE(
        sendTemplate(QStringLiteral("cart_reminder"),
                     {inLanguage("Omar", "عمر"), QStringLiteral("2"), QStringLiteral("12")}));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(s.WHATSAPP_INBOX_templateSent()); }))
        << toasts().join(" | ").toStdString();
    if (QWidget* back = named(QStringLiteral("conversationBack"))) ASSERT_NO_FATAL_FAILURE(click(back));

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "sent");
        if (restarted) ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(openWallet());
        EXPECT_NEAR(shownBalance(), before - 0.05, 0.0001)
            << "a marketing-priced message outside Saudi Arabia";
        EXPECT_TRUE(showsRow(line)) << shownTexts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, InboxJourney, narrowSettings(), settingName);

TEST_P(MessagingJourney, ADraftTemplatesEditedBodyIsWhatItsPageAndEditorShowAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString before = QStringLiteral("Welcome back, {{1}}! Here is a gift for your next order.");
    const QString after = before + QStringLiteral(" Enjoy it");
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("welcome_back")));
    ASSERT_TRUE(shows(before)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    ASSERT_EQ(bodyInEditor(), before);
    ASSERT_NO_FATAL_FAILURE(typeAtEnd(named(QStringLiteral("bodyContent")), QStringLiteral(" Enjoy it")));
    ASSERT_EQ(bodyInEditor(), after);
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("Save as draft", "حفظ كمسودة")));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(S::current().WTEMPLATE_updatedSuccess()); }));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("templateDetail")) != nullptr; }));
    settle();
    EXPECT_TRUE(shows(after)) << "the page it was edited from: " << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    EXPECT_EQ(bodyInEditor(), after) << "the editor opened again";

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("welcome_back")));
    EXPECT_TRUE(shows(after)) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(openTemplateEditor());
    EXPECT_EQ(bodyInEditor(), after);
}

TEST_P(MessagingJourney, AStageAddedAndRenamedGoesByItsNameOnTheStagesAdsAndInboxPagesAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString messaging = s.LOGINVIEW_serviceTypeMessaging();
    const QString stages = inLanguage("Sales stages", "مراحل البيع");
    const QString ads = inLanguage("Ads", "الإعلانات");
    const QString added = inLanguage("Asked for a quote", "طلب سعر");
    const QString old = inLanguage("Interested", "مهتم");
    const QString renamed = inLanguage("Very interested", "مهتم جدا");
    const QString saved = inLanguage("Saved", "تم الحفظ");
    const QString name = inLanguage("Name", "الاسم");
    // A stage's row on its page, by the stage's name.
    const auto stageRow = [&](const QString& stage) -> QWidget* {
        for (auto* row : window()->findChildren<QAbstractButton*>())
            if (row->isVisible() && row->accessibleName() == stage) return row;
        return nullptr;
    };
    // The ads page's card of the stage that reports a lead to Meta: what it reads.
    const auto leadCard = [&] {
        QWidget* card = named(QStringLiteral("adsStatLead"));
        QStringList texts;
        for (QLabel* label : card ? card->findChildren<QLabel*>() : QList<QLabel*>())
            texts << label->text();
        return texts.join(u' ');
    };
    const auto savedTimes = [&] { return toasts().count(saved); };
    // The inbox's row of a chat in the renamed stage, and that chat's header chip, name the stage.
    const QString sara = inLanguage("Sara Haddad", "سارة حداد");
    const auto rowStage = [&] {
        for (auto* view : window()->findChildren<inbox::InboxRowsView*>())
            if (const auto* rows =
                    view->isVisible() ? qobject_cast<inbox::InboxRowsModel*>(view->model()) : nullptr)
                for (const auto& c : rows->content().conversations)
                    if (c && c->contactName == sara && c->salesStage)
                        return c->salesStage->name.value_or(QString());
        return QString();
    };
    const auto chipReads = [&](const QString& stage) {
        const auto* chip = qobject_cast<inbox::SalesStageChip*>(named(QStringLiteral("stageChip")));
        return chip && chip->options().label.startsWith(stage + QLatin1Char(' '));
    };
    const auto inboxNames = [&](const QString& stage) {
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(S::current().WHATSAPP_INBOX_tab(), messaging));
        EXPECT_TRUE(waitFor([&] { return rowStage() == stage; })) << rowStage().toStdString();
        ASSERT_NO_FATAL_FAILURE(clickRow(sara));
        EXPECT_TRUE(waitFor([&] { return chipReads(stage); }));
    };

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(stages, messaging));
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("Add a stage", "أضف مرحلة")));
    ASSERT_NO_FATAL_FAILURE(type(name, added));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("saveStage"))));
    ASSERT_TRUE(waitFor([&] { return savedTimes() == 1 && stageRow(added); }))
        << toasts().join(" | ").toStdString();
    QWidget* interested = stageRow(old);
    ASSERT_TRUE(interested) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(interested->findChild<QWidget*>(QStringLiteral("stageMenu"))));
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(inLanguage("Edit", "تعديل")));
    ASSERT_NO_FATAL_FAILURE(type(name, renamed));
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("saveStage"))));
    ASSERT_TRUE(waitFor([&] { return savedTimes() == 2 && stageRow(renamed) && !stageRow(old); }))
        << toasts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(ads, messaging));
    EXPECT_TRUE(waitFor([&] { return leadCard().contains(renamed); })) << leadCard().toStdString();
    ASSERT_NO_FATAL_FAILURE(inboxNames(renamed));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(stages, messaging));
    EXPECT_TRUE(waitFor([&] { return stageRow(added) && stageRow(renamed); }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(stageRow(old));
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(ads, messaging));
    EXPECT_TRUE(waitFor([&] { return leadCard().contains(renamed); })) << leadCard().toStdString();
    ASSERT_NO_FATAL_FAILURE(inboxNames(renamed));
}

TEST_P(MessagingJourney, ATagNameAnotherTagHasIsRefusedAndEachNameIsListedOnceAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString messaging = S::current().LOGINVIEW_serviceTypeMessaging();
    const QString tagsPage = inLanguage("Conversation tags", "وسوم المحادثات");
    const QString taken = inLanguage("VIP", "مميز");
    const QString added = inLanguage("VIP gold", "مميز ذهبي");
    const QString refusal = inLanguage("A tag with this name already exists", "يوجد وسم بهذا الاسم بالفعل");
    // How many of the page's tags go by that name.
    const auto listed = [&](const QString& name) {
        int n = 0;
        for (QLabel* label : window()->findChildren<QLabel*>(QStringLiteral("tagName")))
            if (label->isVisible() && label->text() == name) ++n;
        return n;
    };

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(tagsPage, messaging));
    ASSERT_TRUE(waitFor([&] { return listed(taken) == 1; })) << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("New tag", "وسم جديد")));
    expectErrorToast(refusal);
    ASSERT_NO_FATAL_FAILURE(type(inLanguage("Name", "الاسم"), taken));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return toasts().contains(refusal); })) << toasts().join(" | ").toStdString();
    settle();
    // Still open, with the name as typed.
    EXPECT_TRUE(named(QStringLiteral("tagEditor")));
    EXPECT_TRUE(fieldHolding(taken));
    ASSERT_NO_FATAL_FAILURE(type(inLanguage("Name", "الاسم"), added));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return !named(QStringLiteral("tagEditor")) && listed(added) == 1; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(listed(taken), 1);

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(tagsPage, messaging));
    EXPECT_TRUE(waitFor([&] { return listed(added) == 1; })) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(listed(taken), 1);
}

TEST_P(MessagingJourney, AnAdPublishedFromTheCreatorIsListedWithItsPictureOnTheAdsPageAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const S s = S::current();
    const QString messaging = s.LOGINVIEW_serviceTypeMessaging();
    const QString ads = inLanguage("Ads", "الإعلانات");
    const QString name = inLanguage("National Day oud", "عود العيد الوطني");
    // The input of one of the creator's fields (named by the creator), a line or a box of several.
    const auto input = [&](const char* field) -> QWidget* {
        QWidget* box = named(QLatin1String(field));
        if (!box) return nullptr;
        if (auto* line = box->findChild<QLineEdit*>()) return line;
        return box->findChild<QPlainTextEdit*>();
    };
    const auto next = [&] {
        ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("adNext")) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("adNext"))));
        settle();
    };

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(ads, messaging));
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("New ad", "إعلان جديد")));
    // Your ad: one of the last pictures, and its words.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("adThumb")) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("adThumb"))));
    ASSERT_NO_FATAL_FAILURE(
        type(input("adPrimaryText"),
             inLanguage("Oud for the holiday, delivered in Muscat.", "عود للعيد، يصلك في مسقط.")));
    ASSERT_NO_FATAL_FAILURE(next());
    // The chat as it comes; who and where: Oman.
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_NO_FATAL_FAILURE(click(inLanguage("Oman", "عُمان")));
    settle();
    ASSERT_NO_FATAL_FAILURE(next());
    // The budget, the name, and publish.
    ASSERT_TRUE(waitFor([&] { return input("adAmount") != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(type(input("adAmount"), QStringLiteral("5")));
    ASSERT_NO_FATAL_FAILURE(type(input("adName"), name));
    settle();
    ASSERT_NO_FATAL_FAILURE(click(named(QStringLiteral("adCreatePublish"))));
    ASSERT_NO_FATAL_FAILURE(answer("yesButton"));
    ASSERT_TRUE(waitFor([&] {
        return toasts().contains(inLanguage("Published. Meta checks the ad first, usually within 24 hours.",
                                            "تم النشر. تراجع ميتا الإعلان أولاً، عادةً خلال 24 ساعة."));
    })) << toasts().join(" | ").toStdString();
    ASSERT_TRUE(waitFor([&] { return shows(name); }))
        << "the ads page: " << shownTexts().join(" | ").toStdString();

    // The demo store starts again on another port: the ad's picture still loads on its card.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(ads, messaging));
    EXPECT_TRUE(waitFor([&] { return shows(name); })) << shownTexts().join(" | ").toStdString();
    const auto pictureLoaded = [&] {
        for (QLabel* label : window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(name))
                for (QWidget* card = label->parentWidget(); card; card = card->parentWidget())
                    if (auto* thumb = card->findChild<QLabel*>(QStringLiteral("adThumbnail")))
                        return thumb->pixmap().width() == thumb->width();
        return false;
    };
    EXPECT_TRUE(waitFor(pictureLoaded));
}

TEST_P(MessagingJourney, ADraftBroadcastWhoseLoadFailsOpensWithItsContentsTheNextTime) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    const QString messaging = S::current().LOGINVIEW_serviceTypeMessaging();
    const QString draft = inLanguage("Eid offer (draft)", "عرض العيد (مسودة)");
    const QString failure = QStringLiteral("The broadcast could not be read.");
    // The draft's card on the list, by its name.
    const auto openDraft = [&] {
        QLabel* title = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (QLabel* label : window()->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == draft) title = label;
            return title != nullptr;
        })) << shownTexts().join(" | ").toStdString();
        ASSERT_NO_FATAL_FAILURE(click(title));
    };

    ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(inLanguage("Broadcasts", "الرسائل الجماعية"), messaging));
    backend().once(QStringLiteral("GET"), QStringLiteral("/api/v1/Messaging/WhatsAppBroadcast/GetBroadcast"),
                   testbackend::Answer::envelope(nullptr, false, failure));
    expectErrorToast(failure);
    ASSERT_NO_FATAL_FAILURE(openDraft());
    ASSERT_TRUE(waitFor([&] { return toasts().contains(failure); })) << toasts().join(" | ").toStdString();
    settle();
    EXPECT_EQ(route(), QStringLiteral("/whatsapp/broadcast"));
    EXPECT_FALSE(named(QStringLiteral("broadcastName"))) << "no form for the draft that did not load";

    ASSERT_NO_FATAL_FAILURE(openDraft());
    EXPECT_TRUE(waitFor([&] { return fieldHolding(draft) != nullptr; }))
        << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(waitFor([&] { return fieldHolding(QStringLiteral("Sara")) != nullptr; }))
        << "the draft's phone list";
}

INSTANTIATE_TEST_SUITE_P(Journeys, MessagingJourney, journeySettings(), settingName);

} // namespace velmora::journeys
