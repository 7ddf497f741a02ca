#include "features/templates/add_edit_template.h"
#include "features/templates/template_detail_view.h"
#include "features/templates/template_health.h"
#include "features/templates/template_preview.h"
#include "features/templates/template_text.h"
#include "features/templates/template_text_edit.h"
#include "features/templates/templates_look.h"
#include "features/templates/templates_screens.h"
#include "features/templates/templates_view.h"
#include "hub_endpoint.h"
#include "l10n/isolate.h"
#include "navigation/list_page.h"
#include "net/signalr/hub_connection.h"
#include "support/reading_order.h"
#include "support/screen_test.h"
#include "template_routes.h"
#include "ui/alert_dialogs.h"
#include "ui/buttons.h"
#include "ui/fit_text_label.h"
#include "ui/responsive_table.h"

#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace velmora::test {
namespace templates_view_test {

using templates::TemplateAction;
using templates::WhatsappTemplatesView;
using Routes = testbackend::TemplateRoutes;

const QString kTemplates = QString::fromLatin1(Routes::kTemplatesPath);

TEST(TemplateHealth, MetasTextsReadByTheirUpperCase) {
    struct Quality {
        std::optional<QString> rating;
        const char* key;
    };
    const Quality qualities[] = {
        {QStringLiteral("YELLOW"), "yellow"},
        {QStringLiteral("QUALITY_HIGH"), "unknown"},
        {QStringLiteral("FLAGGED"), "red"},
        {QStringLiteral("green"), "green"},
        {QStringLiteral("Green"), "green"},
        {QStringLiteral("high"), "green"},
        {QStringLiteral("MEDIUM"), "yellow"},
        {QStringLiteral("LOW"), "red"},
        {std::nullopt, "unknown"},
        {QString(), "unknown"},
    };
    for (const Quality& q : qualities)
        EXPECT_EQ(templates::whatsappQualityKey(q.rating), q.key)
            << q.rating.value_or("(none)").toStdString();
    EXPECT_EQ(templates::whatsappQualityColor(QStringLiteral("YELLOW")), QColor(0xFF9800));
    EXPECT_EQ(templates::whatsappQualityColor(std::nullopt), QColor(0x9E9E9E));
    EXPECT_EQ(templates::whatsappQualityLabel(QStringLiteral("red")), "Low");
    EXPECT_EQ(templates::whatsappQualityLabel(std::nullopt), "Not rated yet");

    const std::pair<std::optional<QString>, const char*> tiers[] = {
        {QStringLiteral("TIER_1K"), "1,000"},
        {QStringLiteral("TIER_2K"), "2,000"},
        {QStringLiteral("TIER_10K"), "10,000"},
        {QStringLiteral("TIER_100K"), "100,000"},
        {QStringLiteral("tier_unlimited"), "Unlimited"},
        {QStringLiteral("TIER_250"), "250"},
        {QStringLiteral("TIER_50"), "TIER_50"},
        {std::nullopt, "—"},
    };
    for (const auto& [tier, label] : tiers)
        EXPECT_EQ(templates::whatsappTierLabel(tier), QString::fromUtf8(label));

    for (const char* restricted : {"RESTRICTED", "BANNED", "DISABLED", "account_restriction"})
        EXPECT_TRUE(templates::whatsappAccountRestricted(QString::fromLatin1(restricted))) << restricted;
    for (const char* fine : {"CONNECTED", "FLAGGED"})
        EXPECT_FALSE(templates::whatsappAccountRestricted(QString::fromLatin1(fine))) << fine;
    EXPECT_FALSE(templates::whatsappAccountRestricted(std::nullopt));
}

TEST(TemplateListRules, LabelsAndTheActionsEachStatusOffers) {
    EXPECT_EQ(templates::templateCategoryLabel(QStringLiteral("marketing")), "Marketing");
    EXPECT_EQ(templates::templateCategoryLabel(QStringLiteral("SERVICE")), "SERVICE");
    EXPECT_EQ(templates::templateLanguageLabel(QStringLiteral("en_US")), "English");
    EXPECT_EQ(templates::templateLanguageLabel(QStringLiteral("fr")), "fr");
    EXPECT_EQ(templates::templateStatusLabel(7, QStringLiteral("PAUSED")), "PAUSED");
    EXPECT_EQ(templates::templateStatusFromName(QStringLiteral("approved")), "Approved");
    EXPECT_EQ(templates::templateStatusFromName(QStringLiteral("PAUSED")), "PAUSED");

    using A = TemplateAction;
    struct Case {
        qint64 status;
        std::optional<bool> active;
        bool deletedAtMeta;
        QList<A> offered;
    };
    const Case cases[] = {
        {0, {}, false, {A::Edit, A::Submit, A::Delete}},
        {3, {}, false, {A::Edit, A::Submit, A::Delete}},
        {1, {}, false, {A::Delete}},
        {2, {}, false, {A::Deactivate, A::Delete}},
        {2, true, false, {A::Deactivate, A::Delete}},
        {2, false, false, {A::Activate, A::Delete}},
        {2, {}, true, {}},
        {3, {}, true, {A::Edit, A::Submit}},
    };
    for (const Case& c : cases) {
        WhatsappTemplateEntity t;
        t.status = c.status;
        t.isActive = c.active;
        if (c.deletedAtMeta) t.metaDeletedAt = QStringLiteral("2025-01-01T00:00:00");
        EXPECT_EQ(templates::templateActions(t), c.offered) << c.status;
    }
    WhatsappTemplateEntity noFlag;
    EXPECT_FALSE(templates::templateActivationFlag(noFlag)); // absent counts as active: the press deactivates
    noFlag.isActive = false;
    EXPECT_TRUE(templates::templateActivationFlag(noFlag));
}

class TemplatesViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        templates::registerTemplateScreens();
        signIn();
        app->resize(1280, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    WhatsappTemplatesView* openList() {
        auto* view = open<WhatsappTemplatesView>(QStringLiteral("/whatsapp/templates"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] {
            return view && !view->loading() && view->hub() &&
                   view->hub()->state() == net::signalr::HubConnectionState::Connected;
        }));
        return view;
    }
    int rowOf(const WhatsappTemplatesView& view, qint64 id) const {
        for (int i = 0; i < view.rows().size(); ++i)
            if (view.rows()[i].id == id) return i;
        return -1;
    }
    int loads() const { return int(backend.requestsTo(kTemplates).size()); }
    void push(const Json& arguments) {
        backend.hub().push(QStringLiteral("TemplateStatusChanged"), arguments);
    }

    Routes routes{backend};
};

TEST_F(TemplatesViewTest, StatusChangesAtMetaReloadTheListAndSaySo) {
    WhatsappTemplatesView* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->rows().size(), routes.templates.size());
    const int before = loads();
    push(Json::array({Json{{"templateName", "promo"}, {"newStatus", "approved"}}}));
    ASSERT_TRUE(waitFor([&] { return loads() == before + 1; }));
    EXPECT_EQ(toastText(), "Template \"promo\" is now Approved");
    // An event the screen cannot read reloads without a word.
    push(Json::array({Json("promo")}));
    ASSERT_TRUE(waitFor([&] { return loads() == before + 2; }));
    EXPECT_EQ(toastText(), "Template \"promo\" is now Approved");
    expectNoStaleTexts(view);
    expectNoLatinText(view, {QStringLiteral("order_update_ar promo welcome_back flash_offer winter_sale"),
                             QStringLiteral("The template's content looks like spam to Meta's review.")});
}

// The tip on a rejected status holds the server's reason, in English whatever the page: it keeps its own
// order under the page's heading, its full stop at its end. The tip lays all its lines in the direction
// of its whole text, as one paragraph.
TEST_F(TemplatesViewTest, TheRejectionTipReadsTheServersReasonInItsOwnOrder) {
    const QString reason = QStringLiteral("The template's content looks like spam to Meta's review.");
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        WhatsappTemplatesView* view = openList();
        ASSERT_TRUE(view);
        QStringList tips;
        for (QWidget* pill : view->findChildren<QWidget*>(QStringLiteral("statusPill")))
            if (!pill->toolTip().isEmpty()) tips << pill->toolTip();
        ASSERT_FALSE(tips.isEmpty());
        for (const QString& tip : tips) {
            EXPECT_EQ(l10n::withoutIsolates(tip), S::current().WTEMPLATE_rejectionReason() + u'\n' + reason);
            const QString asOneLine = QString(tip).replace(u'\n', u' ');
            EXPECT_EQ(runsOutOfOrder(asOneLine, tip.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight),
                      QStringList())
                << l10n::withoutIsolates(tip).toStdString();
        }
    }
}

TEST_F(TemplatesViewTest, DeactivatingAnApprovedTemplateSendsFalse) {
    WhatsappTemplatesView* view = openList();
    ASSERT_TRUE(view);
    const int row = rowOf(*view, 9);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(view->actionButton(row, TemplateAction::Activate));
    auto* deactivate = qobject_cast<QAbstractButton*>(view->actionButton(row, TemplateAction::Deactivate));
    ASSERT_TRUE(deactivate);
    const int before = loads();
    deactivate->click();
    ASSERT_TRUE(waitFor([&] { return loads() == before + 1; }));
    EXPECT_EQ(backend.lastRequestTo(QString::fromLatin1(Routes::kActivePath))->query,
              "templateId=9&isActive=false");
    EXPECT_EQ(toastText(), "Template deactivated");
    // Pending: only Delete. Deleted at Meta and approved: nothing.
    const int pending = rowOf(*view, 11);
    EXPECT_TRUE(view->actionButton(pending, TemplateAction::Delete));
    EXPECT_FALSE(view->actionButton(pending, TemplateAction::Edit));
    const int gone = rowOf(*view, 15);
    EXPECT_FALSE(view->actionButton(gone, TemplateAction::Delete));
    EXPECT_TRUE(view->statusCell(gone)->findChild<QWidget*>(QStringLiteral("metaDeletedChip")));
}

TEST_F(TemplatesViewTest, ARefusedSubmissionShowsTheServersWholeText) {
    routes.templates[3]["bodyContent"] = "{{1}} is back";
    WhatsappTemplatesView* view = openList();
    ASSERT_TRUE(view);
    const int row = rowOf(*view, 12);
    auto submit = view->runAction(row, TemplateAction::Submit);
    AlertDialog* question = nullptr;
    ASSERT_TRUE(waitFor([&] { return (question = app->findChild<AlertDialog*>()) != nullptr; }));
    QPushButton* yes = nullptr;
    for (QPushButton* b : question->findChildren<QPushButton*>())
        if (b->text() == "Yes") yes = b;
    ASSERT_TRUE(yes);
    yes->click();
    QCoro::waitFor(std::move(submit));
    QLabel* error = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (error = app->findChild<QLabel*>(QStringLiteral("submitError"))) != nullptr; }));
    EXPECT_EQ(error->text(), "Meta refused the template: the body may not start with a variable.");
}

TEST_F(TemplatesViewTest, TheHubRetriesFourTimesThenStopsAndAReconnectDoesNotReload) {
    WhatsappTemplatesView* view = openList();
    ASSERT_TRUE(view);
    const int before = loads();
    ScopedClockScale fast{0.02};
    backend.hub().clearAttempts();
    backend.hub().refuseNegotiation();
    backend.hub().drop();
    ASSERT_TRUE(waitFor([&] { return backend.hub().attempts().size() >= 4; }));
    passProgramTime(75000); // no fifth attempt
    const auto attempts = backend.hub().attempts();
    ASSERT_EQ(attempts.size(), 4);
    const int delays[] = {0, 2000, 10000, 30000};
    for (qsizetype i = 1; i < 4; ++i)
        EXPECT_GE(attempts[i].atMs - attempts[i - 1].atMs, delays[i] * 97 / 100) << "attempt " << i;
    EXPECT_EQ(loads(), before);
}

TEST_F(TemplatesViewTest, AReadOnlyMemberChangesNoTemplate) {
    PageAccess::setReadOnlyProvider([] { return true; });
    WhatsappTemplatesView* view = openList();
    ASSERT_TRUE(view);
    for (int row = 0; row < view->rows().size(); ++row)
        for (const TemplateAction action : templates::templateActions(view->rows()[row])) {
            auto* button = qobject_cast<ActionButton*>(view->actionButton(row, action));
            ASSERT_TRUE(button);
            EXPECT_FALSE(button->isActive()) << row;
        }
}

TEST(TemplateDetailRules, ButtonLabelsLanguagesAndDates) {
    const auto labels = [](const char* json, const char* language = "en") {
        return templates::templateButtonLabels(QString::fromUtf8(json), QString::fromLatin1(language));
    };
    EXPECT_TRUE(labels("[").isEmpty());
    EXPECT_TRUE(labels(R"({"text":"x"})").isEmpty());
    EXPECT_EQ(labels(R"([{"type":"OTP","otp_type":"ONE_TAP"}])", "ar"), QStringList{"ملء تلقائي"});
    EXPECT_EQ(
        labels(R"([{"otp_type":"ZERO_TAP"},{"otp_type":"COPY_CODE"},{"text":"Track"},7,{"otp_type":""}])"),
        QStringList({"Zero-Tap", "Copy code", "Track"}));
    EXPECT_TRUE(templates::templateButtonLabels(std::nullopt, std::nullopt).isEmpty());
    const auto code = [](const char* c) { return l10n::isolate(QString::fromLatin1(c), Qt::LeftToRight); };
    EXPECT_EQ(templates::templateDetailLanguage(QStringLiteral(" en_US ")),
              "English (" + code("en_US") + ")");
    EXPECT_EQ(templates::templateDetailLanguage(QStringLiteral("ar")), "Arabic (" + code("ar") + ")");
    EXPECT_EQ(templates::templateDetailLanguage(QStringLiteral("fr")), "fr");
    // The editor's list names a known language in the interface language, another by the server's name.
    S::load("ar");
    EXPECT_EQ(templates::templateLanguageChoice(QStringLiteral("en_US"), QStringLiteral("English (US)")),
              S::current().WTEMPLATE_langEnglish() + QString::fromUtf8(" (الولايات المتحدة)"));
    EXPECT_EQ(templates::templateLanguageChoice(QStringLiteral("ar"), QStringLiteral("Arabic")),
              S::current().WTEMPLATE_langArabic());
    EXPECT_EQ(templates::templateLanguageChoice(QStringLiteral("fr"), QStringLiteral("French")),
              l10n::isolate("French", Qt::LayoutDirectionAuto));
    EXPECT_EQ(templates::templateLanguageChoice(QStringLiteral("fr"), std::nullopt), "fr");
    S::load("en");
    EXPECT_EQ(templates::templateDateText(std::nullopt), "—");
    EXPECT_EQ(templates::templateDateText(QStringLiteral("yesterday")), "yesterday");
    const QDateTime utc(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC);
    EXPECT_EQ(templates::templateDateText(QStringLiteral("2024-05-01T10:30:00")),
              utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

TEST_F(TemplatesViewTest, ThePreviewLoadsOnlyWebAddressesAndPrefersPickedBytes) {
    using templates::WhatsappTemplatePreview;
    const QString picture = QStringLiteral("/files/pictures/header.jpg");
    WhatsappTemplatePreview other({.headerType = QStringLiteral("image"),
                                   .headerImageUrl = QStringLiteral("ftp://example.com/a.jpg"),
                                   .body = QString()});
    EXPECT_TRUE(other.placeholder());
    EXPECT_EQ(other.bodyLabel()->text(), "…");
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    WhatsappTemplatePreview picked({.headerType = QStringLiteral("IMAGE"),
                                    .headerImageUrl = backend.baseUrl().toString() + picture,
                                    .headerImageBytes = bytes,
                                    .body = QStringLiteral("{{1}} stays")});
    EXPECT_TRUE(picked.headerPicture());
    EXPECT_EQ(picked.bodyLabel()->text(), "{{1}} stays");
    QApplication::processEvents();
    EXPECT_TRUE(backend.requestsTo(picture).isEmpty());
    WhatsappTemplatePreview video({.headerType = QStringLiteral("VIDEO"), .body = QStringLiteral("b")});
    EXPECT_EQ(video.placeholder()->findChild<QLabel*>(QStringLiteral("previewPlaceholderText"))->text(),
              "Video");
}

TEST_F(TemplatesViewTest, ThePreviewPaintsTheChatTheBubbleItsPlaceholderAndTheButtonRules) {
    templates::WhatsappTemplatePreview preview(
        {.headerType = QStringLiteral("DOCUMENT"), .body = QStringLiteral("b"), .buttons = {"Yes", "No"}});
    preview.resize(preview.sizeHint());
    preview.show();
    QApplication::processEvents();
    const QImage shot = preview.grab().toImage();
    const QPoint bubble = preview.findChild<QWidget*>(QStringLiteral("previewBubble"))->pos();
    const QList<QWidget*> buttons = preview.findChildren<QWidget*>(QStringLiteral("previewButton"));
    ASSERT_EQ(buttons.size(), 2);
    const auto at = [&](const QWidget* part, int x, int y) {
        return shot.pixelColor(bubble + part->pos() + QPoint(x, y));
    };
    EXPECT_EQ(shot.pixelColor(2, shot.height() / 2), look::previewChatColor);
    EXPECT_EQ(at(preview.placeholder(), 4, look::previewPlaceholderHeight / 3),
              look::previewPlaceholderColor);
    for (const QWidget* button : buttons) {
        EXPECT_EQ(at(button, 4, 0), look::previewRuleColor);
        EXPECT_EQ(at(button, 4, 2), look::white);
    }
}

TEST_F(TemplatesViewTest, TheDetailPageOffersEditOnlyForDraftsAndRejections) {
    for (const qint64 status : {0, 1, 2, 3}) {
        WhatsappTemplateEntity t = WhatsappTemplateEntity::fromJson(routes.templates[0]);
        t.status = status;
        templates::WhatsappTemplateDetailView page(t);
        EXPECT_EQ(page.editButton() != nullptr, status == 0 || status == 3) << status;
    }
    WhatsappTemplateEntity image = WhatsappTemplateEntity::fromJson(routes.templates[0]);
    image.headerType = QStringLiteral("IMAGE");
    image.headerContent = QStringLiteral("https://cdn.example/header.jpg");
    image.bodyContent.reset();
    templates::WhatsappTemplateDetailView page(image);
    QStringList values;
    for (QLabel* value : page.findChildren<QLabel*>(QStringLiteral("detailValue")))
        values << value->text();
    EXPECT_TRUE(values.contains("IMAGE"));
    EXPECT_FALSE(values.contains("https://cdn.example/header.jpg"));
    EXPECT_FALSE(page.findChild<QToolButton*>(QStringLiteral("copyBody"))); // no body to copy
    // The placeholder names its kind in English in both languages, as the phone does.
    expectNoStaleTexts(&page, {QStringLiteral("Image"), QStringLiteral("Video"), QStringLiteral("Document")});
    expectNoLatinText(&page, {QStringLiteral("en")}); // the language's code beside its name
}

TEST_F(TemplatesViewTest, NarrowCardsOfferTheDetailAndTheRowsActions) {
    app->resize(600, 800);
    auto* view = openList();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->table()->showsCards(); }));
    const int draft = rowOf(*view, 12);
    const int pending = rowOf(*view, 11);
    EXPECT_TRUE(view->actionButton(draft, TemplateAction::Edit, true));
    EXPECT_TRUE(view->actionButton(draft, TemplateAction::Submit, true));
    EXPECT_FALSE(view->actionButton(pending, TemplateAction::Edit, true));
    EXPECT_TRUE(view->actionButton(pending, TemplateAction::Delete, true));
    QWidget* cell = view->table()->cards()->indexWidget(view->table()->cards()->model()->index(draft, 0));
    ASSERT_TRUE(cell);
    auto* detail = cell->findChild<QAbstractButton*>(QStringLiteral("templateDetail"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(
        view->page()->rowAction(draft, QStringLiteral("templateDetail"))); // the table has the name link
    detail->click();
    auto* page = shownScreen<templates::WhatsappTemplateDetailView>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->entity().id, 12);
}

// Narrow, a card shows a long name and the "deleted from Meta" pill with its reserved line whole, in
// either language: each wraps onto the lines it needs and the card's line grows with them.
TEST_F(TemplatesViewTest, NarrowACardShowsItsNameAndStatusWhole) {
    routes.templates[0]["templateName"] = "cart_reminder_coupon";
    app->resize(460, 800);
    auto* view = openList();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->table()->showsCards(); }));
    QListView* cards = view->table()->cards();
    // Every text of the name and the status: drawn at the height its width needs, uncut, inside the card.
    const auto wholeOnCard = [&](int row, const QStringList& expected) {
        const QModelIndex index = cards->model()->index(row, 0);
        QWidget* card = cards->indexWidget(index);
        if (!card) return false;
        const QRect place = cards->visualRect(index);
        QStringList shown;
        for (QWidget* text : card->findChildren<QWidget*>()) {
            const QString name = text->objectName();
            const bool wanted = name == QStringLiteral("templateName") ||
                                name == QStringLiteral("statusLabel") ||
                                name == QStringLiteral("reservedLine");
            if (!wanted || !text->isVisibleTo(cards)) continue;
            const bool tallEnough = text->hasHeightForWidth()
                                        ? text->height() >= text->heightForWidth(text->width())
                                        : text->width() >= text->sizeHint().width();
            auto* fitted = qobject_cast<FitTextLabel*>(text);
            const bool uncut = fitted ? !fitted->isElided() : true;
            const QRect at(text->mapTo(cards->viewport(), QPoint(0, 0)), text->size());
            if (tallEnough && uncut && place.contains(at))
                shown << (fitted ? fitted->text() : qobject_cast<QAbstractButton*>(text)->text());
        }
        return shown == expected;
    };
    const int coupon = rowOf(*view, 9);
    const int gone = rowOf(*view, 15);
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        S::load(language);
        const bool arabic = QByteArray(language) == "ar";
        const QString approved = arabic ? QStringLiteral("معتمد") : QStringLiteral("Approved");
        EXPECT_TRUE(waitFor([&] {
            return wholeOnCard(coupon, {QStringLiteral("cart_reminder_coupon"), approved});
        }));
        const QStringList deleted =
            arabic ? QStringList{QStringLiteral("winter_sale"), QStringLiteral("محذوف من ميتا"),
                                 QStringLiteral("الاسم محجوز 27 يومًا")}
                   : QStringList{QStringLiteral("winter_sale"), QStringLiteral("Deleted from Meta"),
                                 QStringLiteral("Name reserved 27 days")};
        EXPECT_TRUE(waitFor([&] { return wholeOnCard(gone, deleted); }));
    }
}

// A draft edited from its detail page, as a merchant does it: the detail, the editor opened again and
// the list all show the saved body, not the one the detail was opened with.
TEST_F(TemplatesViewTest, AnEditSavedFromTheDetailIsWhatTheDetailTheEditorAndTheListShow) {
    auto* view = openList();
    ASSERT_TRUE(view);
    QPushButton* name = nullptr;
    for (QPushButton* link : view->findChildren<QPushButton*>(QStringLiteral("templateName")))
        if (link->text() == QStringLiteral("welcome_back") && link->isVisible()) name = link;
    ASSERT_TRUE(name);
    name->click();
    templates::WhatsappTemplateDetailView* detail = nullptr;
    ASSERT_TRUE(waitFor([&] { return (detail = shownScreen<templates::WhatsappTemplateDetailView>()); }));
    const auto shownBody = [](QWidget* page) {
        for (QLabel* value : page->findChildren<QLabel*>(QStringLiteral("detailValue")))
            if (value->text().startsWith(QStringLiteral("Welcome back"))) return value->text();
        return QString();
    };
    const QString before = shownBody(detail);
    ASSERT_FALSE(before.isEmpty());
    const auto openEditor = [&] {
        detail->editButton()->click();
        templates::AddEditWhatsappTemplate* editor = nullptr;
        EXPECT_TRUE(waitFor([&] {
            return (editor = shownScreen<templates::AddEditWhatsappTemplate>()) && editor->listsLoaded();
        }));
        return editor;
    };
    templates::AddEditWhatsappTemplate* editor = openEditor();
    ASSERT_TRUE(editor);
    editor->bodyEdit()->setFocus();
    editor->bodyEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->bodyEdit(), QStringLiteral(" Enjoy it"));
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return shownScreen<templates::WhatsappTemplateDetailView>() == detail; }));
    ASSERT_TRUE(waitFor([&] { return shownBody(detail) == before + QStringLiteral(" Enjoy it"); }))
        << shownBody(detail).toStdString();
    EXPECT_EQ(routes.templates[3]["bodyContent"], (before + QStringLiteral(" Enjoy it")).toStdString());

    editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->bodyEdit()->toPlainText(), before + QStringLiteral(" Enjoy it"));
    router().back();
    ASSERT_TRUE(waitFor([&] { return shownScreen<templates::WhatsappTemplateDetailView>() == detail; }));
    const int loadsBefore = loads();
    qobject_cast<QAbstractButton*>(detail->frame()->backArrow())->click();
    ASSERT_TRUE(
        waitFor([&] { return shownScreen<WhatsappTemplatesView>() == view && loads() > loadsBefore; }));
    EXPECT_TRUE(waitFor([&] {
        return rowOf(*view, 12) >= 0 &&
               view->rows()[rowOf(*view, 12)].bodyContent == before + QStringLiteral(" Enjoy it");
    }));
}

} // namespace templates_view_test
} // namespace velmora::test
