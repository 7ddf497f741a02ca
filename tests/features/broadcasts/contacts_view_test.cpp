#include "contact_routes.h"
#include "features/broadcasts/broadcasts_look.h"
#include "features/broadcasts/broadcasts_screens.h"
#include "features/broadcasts/contact_editor.h"
#include "features/broadcasts/contacts_export.h"
#include "features/broadcasts/contacts_rules.h"
#include "features/broadcasts/whatsapp_contacts_view.h"
#include "inbox_routes.h"
#include "l10n/isolate.h"
#include "navigation/list_page.h"
#include "net/user_feedback.h"
#include "platform/file_dialogs.h"
#include "support/screen_test.h"
#include "ui/alert_dialogs.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/pagination.h"
#include "ui/progress_line.h"
#include "workbook.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace velmora::test {
namespace contacts_view_test {

using broadcasts::WhatsappContactsView;
using Routes = testbackend::ContactRoutes;

const QString kList = QString::fromLatin1(Routes::kListPath);
const QString kSave = QString::fromLatin1(Routes::kSavePath);
const QString kExport = QString::fromLatin1(Routes::kExportPath);

TEST(ContactRules, InitialsNamesAndCells) {
    struct Case {
        std::optional<QString> name;
        std::optional<QString> phone;
        const char* initials;
    };
    const Case cases[] = {
        {QStringLiteral("north star trading"), QStringLiteral("96891234567"), "NS"},
        {QStringLiteral("  "), QStringLiteral("96891234567"), "9"},
        {std::nullopt, std::nullopt, "?"},
        {QStringLiteral("سارة   حداد"), std::nullopt, "سح"},
        {QStringLiteral("👍🏽 fan"), std::nullopt, "👍🏽F"},
    };
    for (const Case& c : cases) {
        ContactRowEntity contact;
        contact.displayName = c.name;
        contact.phoneNumber = c.phone;
        EXPECT_EQ(broadcasts::contactInitials(contact), QString::fromUtf8(c.initials));
    }
    ContactRowEntity blank;
    blank.displayName = QStringLiteral("  ");
    blank.phoneNumber = QStringLiteral("96891234567");
    EXPECT_EQ(broadcasts::contactName(blank), "");
    EXPECT_EQ(broadcasts::contactPhone(blank), l10n::isolate("+96891234567", Qt::LeftToRight));
    blank.phoneNumber = QString();
    EXPECT_EQ(broadcasts::contactPhone(blank), "");
    EXPECT_EQ(broadcasts::firstProfile(QStringLiteral(" instagram.com/sara \nx.com/sara")),
              "instagram.com/sara");
}

// A row's tag labels take the cell in order, each whole, and the count of the others always has its room
// inside the cell; only a first label wider than the whole cell is shortened.
TEST(ContactRules, TagLabelsStandWholeWithTheCountOfTheOthersInsideTheCell) {
    const auto count = [](int) { return 20; };
    struct Case {
        QList<int> widths;
        int room;
        QList<int> shown;
        bool shortened;
        int more;
    };
    const QList<Case> cases = {
        {{}, 100, {}, false, 0},
        {{30}, 100, {30}, false, 0},
        {{30, 40, 50, 60}, 200, {30, 40, 50}, false, 1}, // at most three
        {{30, 40, 50}, 100, {30, 40}, false, 1},         // the third would push the count out
        {{30, 70, 75}, 126, {30}, false, 2},             // "VIP", then "+2" where a cut label stood
        {{150}, 100, {100}, true, 0},
        {{150, 30}, 100, {76}, true, 1},
        {{150, 30}, 30, {}, false, 2}, // too little for a shortened label: the count names both
    };
    for (const Case& c : cases) {
        const broadcasts::TagLabelPlan plan = broadcasts::planTagLabels(c.widths, 4, c.room, 20, count);
        EXPECT_EQ(plan.widths, c.shown) << c.room;
        EXPECT_EQ(plan.shortened, c.shortened) << c.room;
        EXPECT_EQ(plan.more, c.more) << c.room;
        int used = plan.more > 0 ? 4 + count(plan.more) : 0;
        for (const int width : plan.widths)
            used += width + 4;
        EXPECT_LE(used - (plan.widths.isEmpty() ? 0 : 4), c.room) << c.room;
    }
}

TEST(ContactRules, TheLastActivityInWholeUnits) {
    const QDateTime now(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC);
    const auto ago = [&](qint64 seconds) {
        return broadcasts::contactAgo(now.addSecs(-seconds).toString(Qt::ISODate), now.toLocalTime());
    };
    const std::pair<qint64, const char*> cases[] = {
        {30, "just now"},
        {60, "1 minute ago"},
        {59 * 60, "59 minutes ago"},
        {60 * 60, "about 1 hour ago"},
        {24 * 3600 - 60, "about 23 hours ago"},
        {7 * 86400 - 3600, "6 days ago"},
        {-3600, "just now"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ago(seconds), QString::fromLatin1(text)) << seconds;
    const QDateTime weekAgo = now.addDays(-7).toLocalTime();
    EXPECT_EQ(ago(7 * 86400), weekAgo.date().toString(QStringLiteral("d MMM yyyy")));
    EXPECT_EQ(broadcasts::contactAgo(QStringLiteral("soon"), now), std::nullopt);
    // Arabic counts take their plural forms, and the date its Western digits.
    S::load("ar");
    const std::pair<qint64, const char*> arabic[] = {
        {60, "قبل دقيقة"},         {3 * 60, "قبل 3 دقائق"},
        {11 * 60, "قبل 11 دقيقة"}, {2 * 3600, "قبل ساعتين تقريبًا"},
        {2 * 86400, "قبل يومين"},
    };
    for (const auto& [seconds, text] : arabic)
        EXPECT_EQ(ago(seconds), QString::fromUtf8(text)) << seconds;
    EXPECT_EQ(ago(30 * 86400), "10 فبراير 2026");
    S::load("en");
}

TEST(ContactRules, ImportSummaryExportNameAndBody) {
    ImportContactsResultEntity counts;
    EXPECT_EQ(broadcasts::importSummary(counts), "Added 0 · updated 0 · already there 0");
    counts.added = 3;
    counts.updated = 0;
    counts.existing = 2;
    counts.invalid = 0;
    EXPECT_EQ(broadcasts::importSummary(counts), "Added 3 · updated 0 · already there 2");
    counts.invalid = 1;
    EXPECT_EQ(broadcasts::importSummary(counts), "Added 3 · updated 0 · already there 2 · invalid 1");

    EXPECT_EQ(broadcasts::exportFileName(QDateTime(QDate(2026, 3, 5), QTime(9, 7))),
              "contacts_5_3_2026_907.xlsx");
    EXPECT_EQ(broadcasts::exportFileName(QDateTime(QDate(2026, 3, 5), QTime(14, 30))),
              "contacts_5_3_2026_1430.xlsx");

    EXPECT_EQ(broadcasts::exportBody(QStringLiteral("  "), {}, {}).dump(),
              R"({"Search":null,"TagIds":null,"Ids":null})");
    EXPECT_EQ(broadcasts::exportBody(QStringLiteral(" ali "), {4, 2}, {77, 12}).dump(),
              R"({"Search":"ali","TagIds":[4,2],"Ids":[12,77]})");
}

TEST(ContactRules, TheEditorsSaveRequest) {
    broadcasts::ContactEntries typed{.name = QStringLiteral("Sara "),
                                     .phone = QStringLiteral(" 96890000001 ")};
    const Checked<broadcasts::ContactEntries> noPhone =
        broadcasts::checkContact(true, {.phone = QStringLiteral("   ")});
    EXPECT_EQ(noPhone.problem(),
              (FieldProblem{QStringLiteral("contactPhone"), QStringLiteral("Enter the phone number.")}));
    EXPECT_TRUE(broadcasts::checkContact(false, {}));
    const api::ContactRequest created = broadcasts::contactSaveRequest(std::nullopt, typed);
    EXPECT_EQ(created.id, 0);
    EXPECT_EQ(created.phone, " 96890000001 ");
    EXPECT_EQ(created.name, "Sara ");
    ContactRowEntity existing;
    existing.id = 41;
    existing.phoneNumber = QStringLiteral("96890000001");
    const api::ContactRequest edited = broadcasts::contactSaveRequest(existing, typed);
    EXPECT_EQ(edited.id, 41);
    EXPECT_EQ(edited.phone, std::nullopt);
    existing.id.reset();
    EXPECT_EQ(broadcasts::contactSaveRequest(existing, typed).id, 0);
    EXPECT_EQ(broadcasts::contactEditorWidth(500), 452);
    EXPECT_EQ(broadcasts::contactEditorWidth(1000), 460);
    EXPECT_EQ(broadcasts::contactsTableWidth(false), 1428);
    EXPECT_EQ(broadcasts::contactsTableWidth(true), 1472);
}

class ContactsViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        broadcasts::registerBroadcastScreens();
        platform::FileDialogs::setCurrent(&dialogs);
        signIn();
        app->resize(1280, 800);
        signInAsOwner(QStringLiteral("whatsapp"));
    }
    void TearDown() override {
        platform::FileDialogs::setCurrent(nullptr);
        ScreenTest::TearDown();
    }
    WhatsappContactsView* openList() {
        auto* view = open<WhatsappContactsView>(QStringLiteral("/whatsapp/contacts"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(waitFor([&] { return view && !view->list().busy() && !view->tags().isEmpty(); }));
        return view;
    }
    int loads() const { return int(backend.requestsTo(kList).size()); }
    Json lastLoad() const { return backend.lastRequestTo(kList)->json(); }
    void settle(WhatsappContactsView* view) {
        ASSERT_TRUE(waitFor([&] { return !view->list().busy(); }));
    }
    static AlertDialog* dialog(QWidget* root) { return root->findChild<AlertDialog*>(); }
    template <class W> W* part(const char* name) const {
        return app->findChild<W*>(QString::fromLatin1(name));
    }

    platform::FakeFileDialogs dialogs;
    testbackend::InboxRoutes inbox{backend};
    Routes routes{backend, inbox};
};

TEST_F(ContactsViewTest, OpensOnTheFirstPageAndSearchesAfterAPauseInTheTyping) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    EXPECT_EQ(backend.requestsTo(kList).first().json().dump(),
              R"({"Search":null,"TagIds":null,"Page":1,"PageSize":50})");
    EXPECT_EQ(view->rows().size(), 50);
    EXPECT_EQ(view->total(), 214);
    EXPECT_EQ(view->allChip()->text(), "All contacts (214)");
    EXPECT_TRUE(view->pagination()->nextButton()->isEnabled());

    ScopedClockScale fast{0.05};
    const int before = loads();
    view->searchField()->input()->setText(QStringLiteral("ab"));
    view->searchField()->input()->setText(QStringLiteral("abc"));
    ASSERT_TRUE(waitFor([&] { return loads() == before + 1; }));
    settle(view);
    passProgramTime(2000); // nothing more
    finishRequests();
    EXPECT_EQ(loads(), before + 1);
    EXPECT_EQ(lastLoad()["Search"], "abc");
    // Enter asks at once.
    view->searchField()->input()->setText(QStringLiteral("Salim"));
    QTest::keyClick(view->searchField()->input(), Qt::Key_Return);
    EXPECT_TRUE(view->list().busy()); // on its way before any pause
    settle(view);
    EXPECT_EQ(loads(), before + 2);
    EXPECT_EQ(lastLoad()["Search"], "Salim");
    passProgramTime(2000);
    finishRequests();
    EXPECT_EQ(loads(), before + 2);
    expectNoStaleTexts(view);
    // The store's own tags.
    expectNoLatinText(view, {QStringLiteral("VIP"), QStringLiteral("Wholesale"), QStringLiteral("Returning"),
                             QStringLiteral("Complaint")});
}

// On the page a 1400 wide window leaves, the table's columns give up room alike, so that the tags and the
// last activity stand inside it, with and without the tick column, in both languages; the names and the
// tags keep their whole widths, where the names of the store's contacts show whole, and the phone keeps
// room for a whole number of twelve digits of the widest figures; the full widths where there is room.
TEST_F(ContactsViewTest, EveryColumnStandsInsideTheTableOnAWindowOfUsualWidth) {
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        QApplication::setLayoutDirection(QString::fromLatin1(language) == u"ar" ? Qt::RightToLeft
                                                                                : Qt::LeftToRight);
        app->resize(1130, 800); // the page of a 1400 wide dashboard, beside its side menu
        WhatsappContactsView* view = openList();
        ASSERT_TRUE(view);
        QTableView* table = view->table()->table();
        for (const bool selecting : {false, true}) {
            if (selecting) view->selectButton()->click();
            ASSERT_TRUE(waitFor([&] { return table->isColumnHidden(broadcasts::kTickColumn) != selecting; }));
            EXPECT_TRUE(waitFor([&] {
                return table->horizontalHeader()->length() <= table->viewport()->width() &&
                       table->horizontalScrollBar()->maximum() == 0;
            })) << language
                << selecting << ": " << table->horizontalHeader()->length() << " in "
                << table->viewport()->width();
            for (const int column : {int(broadcasts::kNameColumn), int(broadcasts::kTagsColumn)})
                EXPECT_EQ(table->columnWidth(column), broadcasts::contactsColumnWidth(column)) << column;
            EXPECT_GE(table->columnWidth(broadcasts::kActivityColumn),
                      broadcasts::contactsColumnWidth(broadcasts::kActivityColumn) * 6 / 10);
            // A name beside its avatar, between the cell's paddings.
            const QFontMetrics metrics(look::contactsCellFont());
            const int around = 3 * look::contactsCellPadding + 2 * look::contactsAvatarRadius;
            for (const ContactRowEntity& contact : view->rows())
                if (contact.marketingOptOut != true)
                    EXPECT_LE(around + metrics.horizontalAdvance(broadcasts::contactName(contact)),
                              table->columnWidth(broadcasts::kNameColumn))
                        << broadcasts::contactName(contact).toStdString();
            // The number as the plain cell draws it, between the style's text margins.
            const int margins =
                2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
            for (const char* number : {"96892223344", "966555555555"})
                EXPECT_LE(margins + metrics.horizontalAdvance(broadcasts::contactPhone(
                                        {.phoneNumber = QString::fromLatin1(number)})),
                          table->columnWidth(broadcasts::kPhoneColumn))
                    << number << " in " << language << (selecting ? ", ticks" : "");
        }
    }
    app->resize(1600, 800);
    QTableView* table = shownScreen<WhatsappContactsView>()->table()->table();
    EXPECT_TRUE(waitFor([&] {
        return table->columnWidth(broadcasts::kActivityColumn) ==
               broadcasts::contactsColumnWidth(broadcasts::kActivityColumn);
    }));
}

TEST_F(ContactsViewTest, OnlyTheNewestAnswerFillsTheTable) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    testbackend::Answer slow = testbackend::Answer::envelope(
        Json{{"items", Json::array({Json{{"id", 1}, {"displayName", "Old page"}}})}, {"total", 1}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.once("POST", kList, slow);
    view->toggleTag(1, true);  // answered late
    view->chooseAllContacts(); // answered at once
    settle(view);
    ASSERT_TRUE(waitFor([&] { return backend.requestsTo(kList).size() >= 3 && view->total() == 214; }));
    gate->release();
    finishRequests();
    EXPECT_EQ(view->rows().size(), 50);
    EXPECT_EQ(view->total(), 214);
}

TEST_F(ContactsViewTest, ALoadOverShownRowsLeavesThemInPlaceDimmedAndDeafToThePointer) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    testbackend::Answer slow = testbackend::Answer::envelope(
        Json{{"items", Json::array({Json{{"id", 1}, {"displayName", "Next page"}}})}, {"total", 214}});
    const auto gate = std::make_shared<testbackend::AnswerGate>();
    slow.gate = gate;
    backend.once("POST", kList, slow);
    auto* progress = view->findChild<ProgressLine*>(QStringLiteral("contactsProgress"));
    ASSERT_TRUE(progress);
    EXPECT_FALSE(progress->isVisibleTo(view));
    view->pagination()->nextButton()->click();
    ASSERT_TRUE(waitFor([&] { return view->list().busy(); }));
    EXPECT_EQ(view->rows().size(), 50);
    EXPECT_TRUE(view->table()->isVisibleTo(view));
    EXPECT_TRUE(view->table()->graphicsEffect());
    EXPECT_TRUE(view->table()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(progress->isVisibleTo(view));
    EXPECT_FALSE(view->page()->busyShown()); // no ring in place of the rows
    gate->release();
    settle(view);
    EXPECT_EQ(view->rows().size(), 1);
    EXPECT_FALSE(view->table()->graphicsEffect());
    EXPECT_FALSE(view->table()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(progress->isVisibleTo(view));
}

TEST_F(ContactsViewTest, TagChipsFilterAndTheFirstChipCountsOnlyWithoutOne) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->tagChip(2));
    view->tagChip(2)->click();
    settle(view);
    EXPECT_EQ(lastLoad()["TagIds"], Json::array({2}));
    EXPECT_EQ(lastLoad()["Page"], 1);
    EXPECT_EQ(view->allChip()->text(), "All contacts");
    EXPECT_TRUE(view->tagChip(2)->isChecked());
    for (const ContactRowEntity& c : view->rows()) {
        bool tagged = false;
        for (const InboxTagEntity& t : c.tags.value_or(QList<InboxTagEntity>{}))
            tagged = tagged || t.id == 2;
        EXPECT_TRUE(tagged);
    }
    view->allChip()->click();
    settle(view);
    EXPECT_TRUE(lastLoad()["TagIds"].is_null());
    EXPECT_EQ(view->allChip()->text(), "All contacts (214)");
}

TEST_F(ContactsViewTest, TicksAddUpAcrossPagesAndTheExportSendsThem) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    view->selectButton()->click();
    EXPECT_EQ(view->selectButton()->text(), "Cancel selection");
    view->toggleRow(0);
    view->toggleRow(1);
    EXPECT_FALSE(view->pageTicked());
    view->pagination()->nextButton()->click();
    settle(view);
    EXPECT_EQ(lastLoad()["Page"], 2);
    view->tapRow(0); // in selection mode a tap ticks
    EXPECT_EQ(view->exportButton()->text(), "Export selected (3)");
    view->setPageTicked(true);
    EXPECT_TRUE(view->pageTicked());
    EXPECT_EQ(view->selected().size(), 52);
    view->setPageTicked(false);
    EXPECT_EQ(view->selected().size(), 2);
    view->toggleRow(0);

    const QString target = dir.filePath(QStringLiteral("out.xlsx"));
    dialogs.saveAs = target;
    QCoro::waitFor(view->exportContacts());
    const auto sent = backend.lastRequestTo(kExport);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->header("Accept"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    EXPECT_EQ(sent->header("Content-Type"), "application/json");
    EXPECT_EQ(sent->header("Authorization"), "Bearer login-token-1");
    EXPECT_EQ(sent->header("Accept-Language"), "en");
    const Json body = sent->json();
    EXPECT_TRUE(body["Search"].is_null());
    EXPECT_TRUE(body["TagIds"].is_null());
    EXPECT_EQ(body["Ids"].size(), 3u);
    ASSERT_EQ(dialogs.suggestedNames.size(), 1);
    EXPECT_TRUE(dialogs.suggestedNames.first().startsWith("contacts_"));
    EXPECT_TRUE(dialogs.suggestedNames.first().endsWith(".xlsx"));
    EXPECT_EQ(dialogs.askedSaveTypes.first().first().extensions, QStringList{"xlsx"});
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("PK"));
    EXPECT_EQ(toastText(), "Contacts exported");

    // A cancelled save writes nothing and says nothing; a refusal says its status.
    dialogs.saveAs.reset();
    QFile::remove(target);
    QCoro::waitFor(view->exportContacts());
    EXPECT_FALSE(QFile::exists(target));
    routes.failExport = true;
    QCoro::waitFor(view->exportContacts());
    EXPECT_EQ(toastText(), "Export failed: 500");
    EXPECT_EQ(dialogs.suggestedNames.size(), 2);

    // A search empties the ticks; leaving selection mode does too.
    view->searchField()->input()->setText(QStringLiteral("Omar"));
    EXPECT_EQ(view->exportButton()->text(), "Export");
    view->toggleRow(0);
    view->selectButton()->click();
    EXPECT_TRUE(view->selected().isEmpty());
}

TEST_F(ContactsViewTest, AnImportSaysWhatItAddedAndGoesBackToTheFirstPage) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    view->pagination()->nextButton()->click();
    settle(view);
    const QString path = dir.filePath(QStringLiteral("people.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three new people, two known numbers (one as the store writes it, one with spaces and a plus) and
    // a row without a usable number.
    const QString known = QString::fromStdString(routes.demo[0]["phoneNumber"].get<std::string>());
    const QString other = QString::fromStdString(routes.demo[1]["phoneNumber"].get<std::string>());
    file.write(
        testbackend::writeWorkbook({{QStringLiteral("Contacts"),
                                     {{QStringLiteral("Name"), QStringLiteral("Phone")},
                                      {QStringLiteral("Badr Al Maskari"), QStringLiteral("96899100001")},
                                      {QStringLiteral("شمسة العامري"), QStringLiteral("+968 9910 0002")},
                                      {QVariant(), QStringLiteral("96899100003")},
                                      {QVariant(), known},
                                      {QVariant(), u'+' + other.left(3) + u' ' + other.mid(3)},
                                      {QStringLiteral("No number"), QStringLiteral("n/a")}}}}));
    file.close();
    dialogs.toOpen = {path};
    QCoro::waitFor(view->importContacts());
    EXPECT_EQ(toastText(), "Added 3 · updated 0 · already there 2 · invalid 1");
    const auto part = backend.lastRequestTo(QString::fromLatin1(Routes::kImportPath))->formParts();
    ASSERT_EQ(part.size(), 1);
    EXPECT_EQ(part.first().fileName, "people.xlsx");
    settle(view);
    EXPECT_EQ(lastLoad()["Page"], 1);
    EXPECT_EQ(view->total(), 217);
    // Nothing picked: nothing sent.
    dialogs.toOpen.clear();
    const auto imports = backend.requestsTo(QString::fromLatin1(Routes::kImportPath)).size();
    QCoro::waitFor(view->importContacts());
    EXPECT_EQ(backend.requestsTo(QString::fromLatin1(Routes::kImportPath)).size(), imports);
}

// A row whose number the store knows brings every text it holds to that contact and counts as updated;
// an empty cell keeps what the contact has, and a row that says only what the contact reads already (in
// either language) is already there.
TEST_F(ContactsViewTest, AnImportedRowOfAKnownNumberBringsEveryTextItHolds) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    const auto phoneOf = [&](int i) {
        return QString::fromStdString(routes.demo[size_t(i)]["phoneNumber"].get<std::string>());
    };
    const Json second = routes.demo[1];
    const Json third = routes.demo[2];
    const QString path = dir.filePath(QStringLiteral("known.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testbackend::writeWorkbook(
        {{QStringLiteral("Contacts"),
          {{QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("Email"), QStringLiteral("City"),
            QStringLiteral("Country"), QStringLiteral("Social profiles")},
           // A new name and a new address.
           {QStringLiteral("Noura Again"), phoneOf(0), QStringLiteral("noura.new@mail.test")},
           // The same name, in Arabic, with a city and a country of its own.
           {QString::fromStdString(second["displayName"]["@ar"].get<std::string>()), phoneOf(1), QVariant(),
            QStringLiteral("Sur"), QStringLiteral("Qatar"), QStringLiteral("instagram.com/new")},
           // Only what the contact reads already.
           {QString::fromStdString(third["displayName"]["@en"].get<std::string>()), phoneOf(2), QVariant(),
            QString::fromStdString(third["city"]["@en"].get<std::string>())}}}}));
    file.close();
    dialogs.toOpen = {path};
    QCoro::waitFor(view->importContacts());
    EXPECT_EQ(toastText(), "Added 0 · updated 2 · already there 1");
    EXPECT_EQ(routes.demo[0]["displayName"], "Noura Again");
    EXPECT_EQ(routes.demo[0]["email"], "noura.new@mail.test");
    EXPECT_EQ(routes.demo[1]["displayName"], second["displayName"]);
    EXPECT_EQ(routes.demo[1]["city"], "Sur");
    EXPECT_EQ(routes.demo[1]["country"], "Qatar");
    EXPECT_EQ(routes.demo[1]["socialProfiles"], "instagram.com/new");
    EXPECT_EQ(routes.demo[1]["company"], second["company"]);
    EXPECT_EQ(routes.demo[2], third);
}

// The file holds what the list shows of each contact, its country, social profiles and tags included, in
// the language asked for; without ticks it holds the contacts the search finds.
TEST_F(ContactsViewTest, TheExportHoldsTheColumnsTheListShows) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    // A contact of the first page with social profiles, tags and every text.
    Json shown;
    for (size_t i = 0; i < 50 && shown.is_null(); ++i) {
        const Json& c = routes.demo[i];
        if (c.contains("socialProfiles") && !c["tags"].empty()) shown = c;
    }
    ASSERT_FALSE(shown.is_null());
    const auto exported = [&]() -> QList<QStringList> {
        const QString target = dir.filePath(QStringLiteral("out.xlsx"));
        QFile::remove(target);
        dialogs.saveAs = target;
        QCoro::waitFor(view->exportContacts());
        QFile saved(target);
        if (!saved.open(QIODevice::ReadOnly)) return {};
        const auto sheets = testbackend::readWorkbook(saved.readAll());
        return sheets && !sheets->isEmpty() ? sheets->first().rows : QList<QStringList>{};
    };
    view->selectButton()->click();
    for (int row = 0; row < view->rows().size(); ++row)
        if (view->rows()[row].id == shown["id"].get<qint64>()) view->toggleRow(row);
    for (const char* language : {"en", "ar"}) {
        S::load(language);
        const bool arabic = QString::fromLatin1(language) == u"ar";
        const std::string side = arabic ? "@ar" : "@en";
        const QList<QStringList> rows = exported();
        ASSERT_EQ(rows.size(), 2) << language;
        EXPECT_EQ(rows[0], QStringList({"Name", "Phone", "Email", "Company", "City", "Country",
                                        "Social profiles", "Tags"}))
            << language;
        QStringList tags;
        for (const Json& tag : shown["tags"])
            tags << QString::fromStdString(testbackend::inLanguage(tag["name"], arabic).get<std::string>());
        const auto typed = [&](const char* key) {
            const Json value = shown.value(key, Json(""));
            return QString::fromStdString((value.is_object() ? value[side] : value).get<std::string>());
        };
        EXPECT_EQ(rows[1], QStringList({typed("displayName"), typed("phoneNumber"), typed("email"),
                                        typed("company"), typed("city"), typed("country"),
                                        typed("socialProfiles"), tags.join(QStringLiteral(", "))}))
            << language;
    }
    S::load("en");
    view->selectButton()->click();
    view->searchField()->input()->setText(QStringLiteral("North Star"));
    QTest::keyClick(view->searchField()->input(), Qt::Key_Return);
    settle(view);
    const QList<QStringList> found = exported();
    ASSERT_EQ(found.size(), 1 + view->total());
    for (qsizetype i = 1; i < found.size(); ++i)
        EXPECT_EQ(found[i][3], "North Star Trading") << i;
}

TEST_F(ContactsViewTest, TheEditorCreatesAContactOrChangesOneInPlace) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    // A new contact: a blank number is refused, the number goes with its blanks.
    auto adding = view->openEditor(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("contactPhone") != nullptr; }));
    EXPECT_FALSE(part<QLineEdit>("contactPhone")->isReadOnly());
    EXPECT_FALSE(part<QPushButton>("contactSendTemplate"));
    part<QLineEdit>("contactPhone")->setText(QStringLiteral("   "));
    part<QPushButton>("contactSave")->click();
    EXPECT_EQ(toastText(), "Enter the phone number.");
    EXPECT_TRUE(backend.requestsTo(kSave).isEmpty());
    part<QLineEdit>("contactName")->setText(QStringLiteral("Badr"));
    part<QLineEdit>("contactPhone")->setText(QStringLiteral(" 96890000001 "));
    view->selectButton()->click();
    view->toggleRow(0);
    QTest::keyClick(part<QLineEdit>("contactPhone"), Qt::Key_Return); // Enter in a field saves
    EXPECT_FALSE(part<QPushButton>("contactSave")->isEnabled());      // no second press while it saves
    QCoro::waitFor(std::move(adding));
    const Json created = backend.lastRequestTo(kSave)->json();
    EXPECT_EQ(created["Id"], 0);
    EXPECT_EQ(created["Phone"], " 96890000001 ");
    EXPECT_EQ(toastText(), "Saved");
    settle(view);
    EXPECT_TRUE(view->selected().isEmpty());
    EXPECT_EQ(view->rows().first().displayName, "Badr");

    // An existing contact: the number cannot change and goes as null; the row changes without a reload.
    view->selectButton()->click();
    const int row = 3;
    const qint64 id = *view->rows().at(row).id;
    const int before = loads();
    auto editing = view->openEditor(row);
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("contactPhone") != nullptr; }));
    EXPECT_TRUE(part<QLineEdit>("contactPhone")->isReadOnly());
    part<QLineEdit>("contactCity")->setText(QStringLiteral("Sur"));
    part<QPushButton>("contactSave")->click();
    QCoro::waitFor(std::move(editing));
    const Json edited = backend.lastRequestTo(kSave)->json();
    EXPECT_EQ(edited["Id"], id);
    EXPECT_TRUE(edited["Phone"].is_null());
    EXPECT_EQ(view->rows().at(row).city, "Sur");
    EXPECT_EQ(view->total(), 215);
    EXPECT_EQ(loads(), before);
    expectNoStaleTexts(view);
}

// A number that could never be messaged, or an address that is none, is refused with the store's word
// for it: nothing is kept, and the editor stays open with what was typed. The usual separators of a
// number are no reason to refuse it.
TEST_F(ContactsViewTest, ANumberOrAnAddressThatCannotBeUsedIsRefusedWithWhatWasTyped) {
    // The request layer's error toasts, as the window shows them.
    struct Refusals : net::UserFeedback {
        void showError(const QString& text) override { shown = text; }
        QString shown;
    } refusals;
    net::UserFeedback::setCurrent(&refusals);
    const auto quiet = qScopeGuard([] { net::UserFeedback::setCurrent(nullptr); });
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    const struct {
        std::optional<int> row; // an existing contact, or a new one
        const char* phone;
        const char* email;
        const char* refusal;
    } cases[] = {
        {std::nullopt, "abc12", "", "Enter the number with its country code, digits only"},
        {std::nullopt, "96891", "", "Enter the number with its country code, digits only"},
        {std::nullopt, "968 9123 4567 8901 23", "", "Enter the number with its country code, digits only"},
        {std::nullopt, "96891234567", "foo@", "Enter a valid email"},
        {std::nullopt, "96891234567", "foo bar@mail.test", "Enter a valid email"},
        {2, nullptr, "noura@mail", "Enter a valid email"},
    };
    for (const auto& c : cases) {
        const std::string when = std::string(c.phone ? c.phone : "existing") + " / " + c.email;
        const Json keptBefore = routes.demo;
        auto editing = view->openEditor(c.row);
        ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("contactEmail") != nullptr; })) << when;
        part<QLineEdit>("contactName")->setText(QStringLiteral("Test Buyer"));
        if (c.phone) part<QLineEdit>("contactPhone")->setText(QString::fromUtf8(c.phone));
        part<QLineEdit>("contactEmail")->setText(QString::fromUtf8(c.email));
        const auto saves = backend.requestsTo(kSave).size();
        part<QPushButton>("contactSave")->click();
        ASSERT_TRUE(waitFor([&] {
            return backend.requestsTo(kSave).size() > saves && part<QPushButton>("contactSave")->isEnabled();
        })) << when;
        EXPECT_EQ(refusals.shown, QString::fromUtf8(c.refusal)) << when;
        EXPECT_EQ(routes.demo, keptBefore) << when;
        ASSERT_TRUE(part<QLineEdit>("contactEmail")) << when;
        EXPECT_EQ(part<QLineEdit>("contactEmail")->text(), QString::fromUtf8(c.email)) << when;
        if (c.phone) EXPECT_EQ(part<QLineEdit>("contactPhone")->text(), QString::fromUtf8(c.phone)) << when;
        part<QPushButton>("contactCancel")->click();
        QCoro::waitFor(std::move(editing));
    }
    // In Arabic too.
    S::load("ar");
    auto arabic = view->openEditor(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("contactPhone") != nullptr; }));
    part<QLineEdit>("contactPhone")->setText(QStringLiteral("abc12"));
    const auto saves = backend.requestsTo(kSave).size();
    part<QPushButton>("contactSave")->click();
    ASSERT_TRUE(waitFor([&] {
        return backend.requestsTo(kSave).size() > saves && part<QPushButton>("contactSave")->isEnabled();
    }));
    EXPECT_EQ(refusals.shown, QStringLiteral("اكتب الرقم مع رمز الدولة، بالأرقام فقط"));
    part<QPushButton>("contactCancel")->click();
    QCoro::waitFor(std::move(arabic));
    S::load("en");

    // A number written with a plus, blanks and a dash is kept as its digits, an address as typed.
    auto adding = view->openEditor(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return part<QLineEdit>("contactPhone") != nullptr; }));
    part<QLineEdit>("contactPhone")->setText(QStringLiteral("+968 9123-4567"));
    part<QLineEdit>("contactEmail")->setText(QStringLiteral("buyer@mail.test"));
    part<QPushButton>("contactSave")->click();
    QCoro::waitFor(std::move(adding));
    EXPECT_EQ(toastText(), "Saved");
    EXPECT_EQ(routes.demo[0]["phoneNumber"], "96891234567");
    EXPECT_EQ(routes.demo[0]["email"], "buyer@mail.test");
}

TEST_F(ContactsViewTest, ATemplateStartsAChatAndClosesTheEditorWithoutAResult) {
    WhatsappContactsView* view = openList();
    ASSERT_TRUE(view);
    int quiet = -1;
    int talking = -1;
    for (int i = 0; i < view->rows().size(); ++i)
        (view->rows()[i].hasConversation == true ? talking : quiet) = i;
    ASSERT_GE(quiet, 0);
    ASSERT_GE(talking, 0);
    {
        auto editing = view->openEditor(talking);
        ASSERT_TRUE(waitFor([&] { return part<QPushButton>("contactCancel") != nullptr; }));
        EXPECT_FALSE(part<QPushButton>("contactSendTemplate"));
        part<QPushButton>("contactCancel")->click();
        QCoro::waitFor(std::move(editing));
    }
    const ContactRowEntity before = view->rows().at(quiet);
    const int loadsBefore = loads();
    auto editing = view->openEditor(quiet);
    ASSERT_TRUE(waitFor([&] { return part<QPushButton>("contactSendTemplate") != nullptr; }));
    // The button stands whole in the dialog, a gap above its buttons, with nothing to scroll.
    QPushButton* send = part<QPushButton>("contactSendTemplate");
    QScrollArea* scroll = nullptr;
    for (QWidget* up = send; up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(waitFor([&] { return send->isVisible() && send->height() >= send->sizeHint().height(); }));
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(send->mapTo(scroll->viewport(), QPoint(0, send->height())).y() + look::contactEditorGap,
              scroll->viewport()->height());
    send->click();
    QListWidget* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = part<QListWidget>("templateList")) != nullptr; }));
    // The first approved template of the inbox's has no placeholder.
    int plain = -1;
    for (int i = 0; i < int(inbox.templates.size()); ++i)
        if (inbox.templates[size_t(i)].value("bodyContent", std::string()).find("{{") == std::string::npos)
            plain = i;
    ASSERT_GE(plain, 0);
    emit list->itemClicked(list->item(plain));
    QCoro::waitFor(std::move(editing));
    EXPECT_EQ(toastText(), "Template sent — the chat is now in the inbox.");
    const auto start = backend.lastRequestTo(QString::fromLatin1(Routes::kStartPath));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->query, QStringLiteral("contactId=%1").arg(*before.id));
    EXPECT_EQ(view->rows().at(quiet).hasConversation, before.hasConversation);
    EXPECT_EQ(loads(), loadsBefore);
}

} // namespace contacts_view_test
} // namespace velmora::test
