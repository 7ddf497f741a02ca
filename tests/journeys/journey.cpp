#include "journeys/journey.h"

#include "api/api_caller.h"
#include "app/backend_client.h"
#include "app/hub_effects.h"
#include "app/main_window.h"
#include "app/shell_wiring.h"
#include "app/ui_feedback.h"
#include "core/json.h"
#include "core/preferences.h"
#include "core/session_facts.h"
#include "demo_store.h"
#include "features/entry/login_screen.h"
#include "features/feature_screens.h"
#include "features/media/table_image.h"
#include "frame/dashboard_tabs.h"
#include "frame/frame_look.h"
#include "frame/global_search_overlay.h"
#include "frame/main_page.h"
#include "frame/user_details.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "navigation/deferred_modules.h"
#include "navigation/my_app.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "net/layer_hooks.h"
#include "net/net_fixture.h"
#include "net/remote_picture.h"
#include "net/session_state.h"
#include "net/user_feedback.h"
#include "platform/editor_surface.h"
#include "platform/secret_store.h"
#include "platform/sound_player.h"
#include "platform/url_opener.h"
#include "session/app_configuration.h"
#include "session/app_hub.h"
#include "session/enabled_services.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "support/dashboard_state.h"
#include "support/error_toasts.h"
#include "support/waits.h"
#include "test_backend.h"
#include "ui/alert_dialogs.h"
#include "ui/animations.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/overlay_host.h"
#include "ui/toast_log.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace velmora::journeys {

using testbackend::AuthRoutes;

std::string settingName(const ::testing::TestParamInfo<Setting>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.width);
}

// The rich text editor's page as the browser engine shows it, without the engine: it says it has loaded,
// keeps the HTML it is started with or given, answers the editor's requests for it, and reports what is
// typed into it, each a turn later as the page's messages come.
class StandInEditorPage final : public platform::EditorSurface {
public:
    using EditorSurface::EditorSurface;

    void load() override { says(Json{{"type", "loaded"}}); }
    void send(const QString& command) override {
        const Json sent = parseJson(command.toUtf8());
        const std::string kind = sent.value("cmd", std::string());
        if (kind == "init" || kind == "setHtml")
            m_html = QString::fromStdString(sent.value("html", std::string()));
        if (kind == "init") says(Json{{"type", "ready"}});
        if (kind == "getHtml")
            says(Json{{"type", "html"}, {"id", sent.value("id", Json())}, {"html", m_html.toStdString()}});
    }
    void typed(const QString& html) {
        m_html = html;
        says(Json{{"type", "change"}, {"html", html.toStdString()}});
    }
    [[nodiscard]] const QString& html() const { return m_html; }

private:
    void says(const Json& message) {
        QTimer::singleShot(0, this, [this, text = jsonText(message)] { deliver(text); });
    }
    QString m_html;
};

// What lives for one test: the folder, the store on it, and the dashboard of the run under way.
struct Journey::Run {
    QTemporaryDir dir;
    std::unique_ptr<testbackend::TestBackend> backend;
    std::unique_ptr<testbackend::DemoStore> store;
    std::unique_ptr<Preferences> prefs;
    platform::MemorySecretStore secrets;
    platform::FakeSoundPlayer sounds;
    platform::FakeUrlOpener browser;
    ScopedInstantAnimations instant;
    ScopedToastLog toastLog;
    app::DashboardHubEffects hubEffects;
    std::unique_ptr<session::AppConfiguration> configuration;
    std::unique_ptr<app::MainWindow> window;
    std::unique_ptr<test::ErrorToasts> errors;
    QStringList expectedErrors;
    QPointer<QWidget> typedInto; // the field typed into last, where keys go when nothing has the focus
    QString email = QString::fromLatin1(AuthRoutes::kDemoEmail);
};

Journey::Journey()
    : m_run(std::make_unique<Run>()) {}

Journey::~Journey() = default;

void Journey::SetUp() {
    ASSERT_TRUE(m_run->dir.isValid());
    m_run->prefs = std::make_unique<Preferences>(filePath(QStringLiteral("prefs.ini")));
    Preferences::setCurrent(m_run->prefs.get());
    platform::SecretStore::setCurrent(&m_run->secrets);
    platform::SoundPlayer::setCurrent(&m_run->sounds);
    platform::UrlOpener::setCurrent(&m_run->browser);
    platform::setEditorSurfaceFactory([](QWidget* parent) { return new StandInEditorPage(parent); });
    // A build the demo store's version call accepts, as the program numbers itself.
    api::APICaller::setAppVersion(QStringLiteral("1.0.0"), 1);
    // A loaded machine may answer a hub negotiation late: a screen whose first start fails does not try
    // again, so its live rows would never come. A hung one still ends the journey.
    session::hubLimits() = {.requestTimeoutMs = test::kWaitBoundMs, .handshakeTimeoutMs = test::kWaitBoundMs};
    ASSERT_NO_FATAL_FAILURE(startStore());
    m_run->errors = std::make_unique<test::ErrorToasts>(
        [this] { return m_run->window ? router().currentRouteName() : QString(); });
    ASSERT_NO_FATAL_FAILURE(openDashboard());
}

void Journey::TearDown() {
    QStringList unexpected = m_run->errors->seen;
    for (const QString& expected : m_run->expectedErrors)
        for (qsizetype i = 0; i < unexpected.size(); ++i)
            if (unexpected.at(i).endsWith(QStringLiteral(": ") + expected)) {
                unexpected.removeAt(i);
                break;
            }
    EXPECT_EQ(unexpected, QStringList{}) << "error toasts the merchant did not cause";
    m_run->errors.reset();
    closeDashboard();
    m_run->store.reset();
    m_run->backend.reset();
    platform::setEditorSurfaceFactory({});
    session::hubLimits() = {};
    platform::UrlOpener::setCurrent(nullptr);
    platform::SoundPlayer::setCurrent(nullptr);
    platform::SecretStore::setCurrent(nullptr);
    Preferences::setCurrent(nullptr);
    S::load("en");
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The demo store on the database of the test's folder, served on a free port of its own as the demo
// program serves it (a new address each start, so the dashboard keeps no token of the store before).
void Journey::startStore() {
    m_run->backend = std::make_unique<testbackend::TestBackend>();
    const testbackend::DemoStore::Keeping keeping{.database = filePath(QStringLiteral("demo-store.sqlite"))};
    m_run->store =
        std::make_unique<testbackend::DemoStore>(*m_run->backend, QStringLiteral(":/data/demo"), keeping);
    ASSERT_EQ(m_run->store->keepingError(), QString());
    ASSERT_NE(m_run->backend->listen(), 0);
}

void Journey::openDashboard() {
    net::resetLayerHooks();
    app::wireRequestLayerTexts();
    session::resetSignedInState();
    session::resetShellSeams();
    session::installSignedInSession();
    app::installShellSeams();
    features::registerFeatureScreens();
    m_run->window = std::make_unique<app::MainWindow>();
    m_run->window->resize(GetParam().width, GetParam().height);
    app::installUiFeedback(*m_run->window);
    m_run->configuration =
        std::make_unique<session::AppConfiguration>(m_run->backend->baseUrl().toString(), &m_run->hubEffects);
    const QString language = QString::fromLatin1(GetParam().language);
    session::AppConfiguration::changeLanguage(language);
    SessionFacts::setCurrentLocale(language);
    m_run->window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_run->window.get()));
    // The merchant works in the window: it has the keyboard (a field's focus, a scanner's Enter).
    m_run->window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_run->window.get()));
    m_run->window->root()->start();
}

void Journey::closeDashboard() {
    // The next configuration replaces the request manager, which would drop what is still on its way.
    test::finishRequests();
    if (net::SessionState::instance().isSignedIn()) QCoro::waitFor(session::clearMerchantSession());
    GlobalSearchOverlay::hide();
    if (ToastCard* toast = currentToast()) delete toast;
    OverlayHost::setWindow(nullptr);
    m_run->window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::finishRequests();
    m_run->configuration.reset();
    net::UserFeedback::setCurrent(nullptr);
    test::clearDashboardState();
    net::resetLayerHooks();
    // A picture shown before the restart must load again from the store, not from memory.
    net::clearRemotePictures();
    SessionFacts::reset();
}

void Journey::restart(const char* email) {
    settle();
    closeDashboard();
    m_run->store.reset();
    m_run->backend.reset();
    ASSERT_NO_FATAL_FAILURE(startStore());
    ASSERT_NO_FATAL_FAILURE(openDashboard());
    const QByteArray account = email ? QByteArray(email) : m_run->email.toLatin1();
    ASSERT_NO_FATAL_FAILURE(signIn(account.constData()));
}

testbackend::DemoStore& Journey::store() const {
    return *m_run->store;
}

testbackend::TestBackend& Journey::backend() const {
    return *m_run->backend;
}

QWidget* Journey::window() const {
    return m_run->window.get();
}

Router& Journey::router() const {
    return *m_run->window->root()->navigator();
}

QString Journey::route() const {
    return router().currentRouteName();
}

bool Journey::arabic() const {
    return qstrcmp(GetParam().language, "ar") == 0;
}

QString Journey::filePath(const QString& name) const {
    return m_run->dir.filePath(name);
}

// The account card the dashboard shows (the wide header's card stands in a scaling frame of its own,
// outside the window's children).
static const UserDetails* shownAccountCard() {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* card = qobject_cast<UserDetails*>(widget);
        if (!card || !card->isVisible()) continue;
        const QGraphicsProxyWidget* proxy = card->window()->graphicsProxyWidget();
        if (!proxy) return card;
        for (const QGraphicsView* view : proxy->scene()->views())
            if (view->isVisible()) return card;
    }
    return nullptr;
}

QString Journey::headerEmail() const {
    const UserDetails* card = shownAccountCard();
    const auto* email = card ? card->findChild<FitTextLabel*>() : nullptr;
    return email ? email->text() : QString();
}

QString Journey::headerPlan() const {
    const UserDetails* card = shownAccountCard();
    return card ? card->planText() : QString();
}

QStringList Journey::openedAddresses() const {
    QStringList opened;
    for (const QUrl& url : m_run->browser.opened)
        opened << url.toString();
    return opened;
}

QString Journey::fetchAsBrowser(const QString& address) {
    QNetworkAccessManager browser;
    std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(QUrl(address))));
    if (!waitFor([&] { return reply->isFinished(); })) return {};
    return reply->error() == QNetworkReply::NoError ? QString::fromUtf8(reply->readAll()) : QString();
}

void Journey::signIn(const char* email) {
    m_run->email = QString::fromLatin1(email ? email : AuthRoutes::kDemoEmail);
    entry::LoginScreen* login = nullptr;
    ASSERT_TRUE(waitFor([&] {
        RoutePage* page = router().currentPage();
        login = page ? page->findChild<entry::LoginScreen*>() : nullptr;
        return login && login->isVisible();
    })) << "no login screen: "
        << route().toStdString();
    type(login->signInEmailField()->input(), m_run->email);
    type(login->signInPasswordField()->input(), QString::fromLatin1(AuthRoutes::kDemoPassword));
    click(login->loginButton());
    const QLatin1String landing(m_run->email == QLatin1String(AuthRoutes::kNewStoreEmail) ? "/welcome"
                                                                                          : "/overview");
    ASSERT_TRUE(waitFor([&] { return route() == landing; })) << "signed in to " << route().toStdString();
    settle();
}

bool Journey::waitFor(const std::function<bool()>& done) {
    return test::waitUntilHolds(done);
}

void Journey::settle() {
    qsizetype seen = -1;
    for (int round = 0; round < 100 && seen != m_run->backend->requests().size(); ++round) {
        seen = m_run->backend->requests().size();
        test::passProgramTime(60);
    }
    test::settleEvents();
}

// ---- Finding what the window shows

static QString plain(QString text) {
    text.remove(u'&');
    return l10n::withoutIsolates(text).simplified();
}

// Every visible widget of the window and of the top-level widgets shown beside it (pop-up menus, Qt's
// own dialogs), in tree order.
static QList<QWidget*> visibleWidgets(QWidget* window) {
    QList<QWidget*> all;
    QList<QWidget*> roots{window};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible()) roots << top;
    for (QWidget* root : roots) {
        if (!root || !root->isVisible()) continue;
        all << root;
        for (QWidget* child : root->findChildren<QWidget*>())
            if (child->isVisible()) all << child;
    }
    return all;
}

// The topmost question or form open over the window: what a merchant can reach while it stands.
static QWidget* openDialog(QWidget* window) {
    QWidget* top = nullptr;
    for (AlertDialog* dialog : window->findChildren<AlertDialog*>())
        if (dialog->isVisible()) top = dialog;
    return top;
}

static QList<QWidget*> reachableWidgets(QWidget* window) {
    QList<QWidget*> all = visibleWidgets(window);
    if (QWidget* dialog = openDialog(window)) {
        QList<QWidget*> inside;
        for (QWidget* widget : all)
            if (widget == dialog || dialog->isAncestorOf(widget)) inside << widget;
        return inside;
    }
    return all;
}

static MainPage* shownFrame(QWidget* window) {
    for (MainPage* frame : window->findChildren<MainPage*>())
        if (frame->isVisible()) return frame;
    return nullptr;
}

// A button's words: its text, or the label it draws them with.
static QString buttonText(const QAbstractButton* button) {
    if (!button->text().isEmpty()) return plain(button->text());
    for (const QWidget* child : button->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->text().isEmpty())
            return plain(label->text());
        if (const auto* fit = qobject_cast<const FitTextLabel*>(child); fit && !fit->text().isEmpty())
            return plain(fit->text());
    }
    return {};
}

QAbstractButton* Journey::button(const QString& text) const {
    const QString wanted = plain(text);
    for (QWidget* widget : reachableWidgets(window()))
        if (auto* candidate = qobject_cast<QAbstractButton*>(widget))
            if (buttonText(candidate) == wanted || plain(candidate->toolTip()) == wanted ||
                plain(candidate->accessibleName()) == wanted)
                return candidate;
    return nullptr;
}

// A tab of a page's own tab bar, by its text: the bar and the tab's index.
static std::pair<QTabBar*, int> pageTab(QWidget* window, const QString& text) {
    for (QWidget* widget : reachableWidgets(window))
        if (auto* bar = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < bar->count(); ++tab)
                if (plain(bar->tabText(tab)) == plain(text)) return {bar, tab};
    return {nullptr, -1};
}

void Journey::click(const QString& text) {
    QAbstractButton* found = nullptr;
    std::pair<QTabBar*, int> tab;
    ASSERT_TRUE(waitFor([&] {
        return (found = button(text)) != nullptr || (tab = pageTab(window(), text)).first != nullptr;
    })) << "no button \""
        << text.toStdString() << "\" among " << shownTexts().join(" | ").toStdString();
    if (!found) {
        click(tab.first, tab.first->tabRect(tab.second).center());
        return;
    }
    ASSERT_TRUE(found->isEnabled()) << "the button \"" << text.toStdString() << "\" is disabled";
    click(found);
}

// Where a press on the widget at `at` lands: the widget itself, or for a widget drawn scaled inside a
// graphics view (the narrow top bar) the view's viewport at the place it is drawn, as a real press goes.
static std::pair<QWidget*, QPoint> pressTarget(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QGraphicsProxyWidget* proxy = top ? top->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return {widget, at};
    QGraphicsView* view = proxy->scene()->views().first();
    const QPointF inScene = proxy->mapToScene(QPointF(widget->mapTo(top, at)));
    return {view->viewport(), view->mapFromScene(inScene)};
}

void Journey::click(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    const auto [target, point] = pressTarget(widget, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    test::settleEvents();
}

void Journey::doubleClick(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    const auto [target, point] = pressTarget(widget, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    test::settleEvents();
}

void Journey::pointAndClick(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    QWidget* top = widget->window();
    ASSERT_TRUE(top->windowHandle());
    const QPoint there = widget->mapTo(top, at == QPoint(-1, -1) ? widget->rect().center() : at);
    QTest::mouseMove(top->windowHandle(), there);
    test::settleEvents();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, there);
    test::settleEvents();
}

QWidget* Journey::named(const QString& objectName) const {
    for (QWidget* widget : reachableWidgets(window()))
        if (widget->objectName() == objectName) return widget;
    return nullptr;
}

QLineEdit* Journey::field(const QString& label) const {
    const QString wanted = plain(label);
    for (QWidget* widget : reachableWidgets(window())) {
        if (auto* boxed = qobject_cast<CustomTextField*>(widget)) {
            if ((boxed->caption() && plain(boxed->caption()->text()) == wanted) ||
                plain(boxed->options().label) == wanted || plain(boxed->input()->placeholderText()) == wanted)
                return boxed->input();
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (plain(line->placeholderText()) == wanted || plain(line->accessibleName()) == wanted)
                return line;
        }
    }
    return nullptr;
}

QLineEdit* Journey::fieldHolding(const QString& text) const {
    for (QWidget* widget : reachableWidgets(window()))
        if (auto* line = qobject_cast<QLineEdit*>(widget); line && line->text() == text) return line;
    return nullptr;
}

QWidget* Journey::textBox(const QString& label) const {
    const QString wanted = plain(label);
    const QList<QWidget*> shown = reachableWidgets(window());
    for (QWidget* widget : shown)
        if (auto* caption = qobject_cast<QLabel*>(widget);
            caption && caption->buddy() && plain(caption->text()) == wanted && caption->buddy()->isVisible())
            return caption->buddy();
    for (QWidget* widget : shown) {
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget);
            edit && plain(edit->placeholderText()) == wanted)
            return edit;
        if (auto* edit = qobject_cast<QTextEdit*>(widget); edit && plain(edit->placeholderText()) == wanted)
            return edit;
    }
    return nullptr;
}

QString Journey::textIn(const QWidget* box) {
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(box)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(box)) return edit->toPlainText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    return {};
}

// Keys as a keyboard of the text's script sends them: a letter outside Latin-1 (Arabic) comes as the text
// of a key the test library has no code for. The window handles each key before the next comes, as it
// does a person's typing.
static void typeKeys(QWidget* input, const QString& text) {
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80)
            QTest::keyClick(input, letter.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

void Journey::type(const QString& label, const QString& text) {
    QLineEdit* found = nullptr;
    ASSERT_TRUE(waitFor([&] { return (found = field(label)) != nullptr; }))
        << "no field \"" << label.toStdString() << "\" among " << shownTexts().join(" | ").toStdString();
    type(found, text);
}

void Journey::type(QWidget* input, const QString& text) {
    ASSERT_TRUE(input);
    m_run->typedInto = input;
    input->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(input, Qt::Key_Delete);
    else
        typeKeys(input, text);
    test::settleEvents();
}

void Journey::key(int key, int modifiers) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = m_run->typedInto;
    if (!target) target = window();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    test::settleEvents();
}

std::pair<QAbstractItemView*, int> Journey::row(const QString& text) const {
    const QString wanted = plain(text);
    for (QWidget* widget : reachableWidgets(window())) {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (!view || !view->model()) continue;
        const QAbstractItemModel& model = *view->model();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                if (plain(model.index(r, c).data().toString()).contains(wanted)) return {view, r};
    }
    return {nullptr, -1};
}

bool Journey::showsRow(const QString& text) const {
    return row(text).first != nullptr;
}

// The place of the row's first cell that is drawn, in the view's viewport.
static QPoint rowPoint(QAbstractItemView* view, int r) {
    const QAbstractItemModel& model = *view->model();
    for (int c = 0; c < model.columnCount(); ++c) {
        const QRect place = view->visualRect(model.index(r, c));
        if (place.isValid() && !place.isEmpty()) return place.center();
    }
    return {};
}

static QPoint shownRowPoint(QAbstractItemView* view, int r) {
    view->scrollTo(view->model()->index(r, 0));
    test::settleEvents();
    return rowPoint(view, r);
}

void Journey::clickRow(const QString& text) {
    std::pair<QAbstractItemView*, int> found;
    ASSERT_TRUE(waitFor([&] { return (found = row(text)).first != nullptr; }))
        << "no row \"" << text.toStdString() << "\"";
    click(found.first->viewport(), shownRowPoint(found.first, found.second));
}

void Journey::doubleClickRow(const QString& text) {
    std::pair<QAbstractItemView*, int> found;
    ASSERT_TRUE(waitFor([&] { return (found = row(text)).first != nullptr; }))
        << "no row \"" << text.toStdString() << "\"";
    doubleClick(found.first->viewport(), shownRowPoint(found.first, found.second));
}

void Journey::clickRowAction(const QString& rowText, const QString& action) {
    const QString wanted = plain(action);
    QAbstractButton* found = nullptr;
    QStringList offered;
    ASSERT_TRUE(waitFor([&] {
        const auto [view, r] = row(rowText);
        if (!view) return false;
        offered.clear();
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            QWidget* cell = view->indexWidget(view->model()->index(r, c));
            if (!cell) continue;
            QList<QAbstractButton*> buttons = cell->findChildren<QAbstractButton*>();
            if (auto* own = qobject_cast<QAbstractButton*>(cell)) buttons.prepend(own);
            for (QAbstractButton* candidate : buttons) {
                offered << plain(candidate->toolTip()) + u'/' + plain(candidate->text());
                if (plain(candidate->toolTip()) == wanted || plain(candidate->text()) == wanted) {
                    view->scrollTo(view->model()->index(r, c));
                    found = candidate;
                    return true;
                }
            }
        }
        return false;
    })) << "no button \""
        << action.toStdString() << "\" on the row \"" << rowText.toStdString() << "\" among "
        << offered.join(" | ").toStdString();
    click(found);
}

QImage Journey::rowPicture(const QString& rowText) const {
    const auto [view, r] = row(rowText);
    if (!view) return {};
    const QAbstractItemModel& model = *view->model();
    for (int c = 0; c < model.columnCount(); ++c) {
        const QModelIndex index = model.index(r, c);
        if (QWidget* cell = view->indexWidget(index)) {
            QList<media::TableImage*> pictures = cell->findChildren<media::TableImage*>();
            if (auto* own = qobject_cast<media::TableImage*>(cell)) pictures.prepend(own);
            for (const media::TableImage* picture : pictures) {
                if (picture->showsMissingIcon()) return missingPictureImage();
                if (!picture->picture().isNull()) return picture->picture();
            }
        }
        if (const QVariant drawn = index.data(Qt::DecorationRole); drawn.typeId() == QMetaType::QImage)
            return drawn.value<QImage>();
    }
    return {};
}

void Journey::drag(QWidget* from, QWidget* onto, QPoint at, int holdMs) {
    ASSERT_TRUE(from);
    ASSERT_TRUE(onto);
    const QPoint start = from->rect().center();
    QPointer<QWidget> source(from);
    QTest::mousePress(from, Qt::LeftButton, {}, start);
    if (holdMs > 0) test::passProgramTime(holdMs);
    test::settleEvents();
    ASSERT_TRUE(source) << "the widget went when it was pressed";
    // The first step past the drag distance starts Qt's drag where the press began one. Offscreen that
    // drag returns at once and leaves its object (with what it carries) to be dropped by the window
    // system, as here.
    QTest::mouseMove(from, start + QPoint(0, QApplication::startDragDistance() + 2));
    // (Taken before the next turn, which deletes the drag object.)
    QDrag* started = source ? source->findChild<QDrag*>() : nullptr;
    QMimeData carried;
    if (started && started->mimeData())
        for (const QString& format : started->mimeData()->formats())
            carried.setData(format, started->mimeData()->data(format));
    const Qt::DropActions actions = started ? started->supportedActions() : Qt::IgnoreAction;
    // The place it goes to, scrolled into view once the start has laid out what it changes.
    test::settleEvents();
    for (QWidget* holder = onto->parentWidget(); holder; holder = holder->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(holder)) area->ensureWidgetVisible(onto);
    const QPoint end = onto->mapToGlobal(at == QPoint(-1, -1) ? onto->rect().center() : at);
    if (carried.formats().isEmpty()) {
        ASSERT_TRUE(source);
        const QPoint there = from->mapFromGlobal(end);
        QTest::mouseMove(from, there);
        QTest::mouseRelease(from, Qt::LeftButton, {}, there);
        test::settleEvents();
        return;
    }
    QWidget* target = window()->childAt(window()->mapFromGlobal(end));
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    ASSERT_TRUE(target) << "nothing there takes a drop";
    const QPoint local = target->mapFromGlobal(end);
    QDragEnterEvent enter(local, actions, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the drop is refused by " << target->objectName().toStdString();
    QDragMoveEvent move(local, actions, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(local), actions, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QTest::mouseRelease(onto, Qt::LeftButton, {}, onto->mapFromGlobal(end));
    test::settleEvents();
}

static StandInEditorPage* shownEditorPage(QWidget* window) {
    for (QWidget* widget : reachableWidgets(window))
        if (auto* page = dynamic_cast<StandInEditorPage*>(widget)) return page;
    return nullptr;
}

QString Journey::editorHtml() const {
    StandInEditorPage* page = shownEditorPage(window());
    return page ? page->html() : QString();
}

void Journey::typeInEditor(const QString& html) {
    StandInEditorPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shownEditorPage(window())) != nullptr; })) << "no editor shown";
    page->typed(html);
    test::settleEvents();
}

void Journey::chooseFromRowMenu(const QString& rowText, const QString& entry) {
    std::pair<QAbstractItemView*, int> found;
    ASSERT_TRUE(waitFor([&] { return (found = row(rowText)).first != nullptr; }))
        << "no row \"" << rowText.toStdString() << "\"";
    QWidget* viewport = found.first->viewport();
    const QPoint at = shownRowPoint(found.first, found.second);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    test::settleEvents();
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(entry));
}

// The text a widget shows of its own.
static QString ownText(const QWidget* widget);

void Journey::chooseFromMenu(const QString& entry) {
    QWidget* popup = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popup = QApplication::activePopupWidget()) && popup->isVisible(); }))
        << "no menu open for \"" << entry.toStdString() << "\"";
    QStringList entries;
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        for (QAction* action : menu->actions()) {
            entries << plain(action->text());
            if (plain(action->text()) != plain(entry)) continue;
            ASSERT_TRUE(action->isEnabled())
                << "the menu entry \"" << entry.toStdString() << "\" is disabled";
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            test::settleEvents();
            return;
        }
    } else {
        // A list of rows of its own (a page chooser, a drop-down's list): the row that shows the entry's
        // text takes the press.
        for (QAbstractItemView* list : popup->findChildren<QAbstractItemView*>()) {
            if (!list->isVisible() || !list->model()) continue;
            for (int r = 0; r < list->model()->rowCount(); ++r) {
                const QModelIndex index = list->model()->index(r, 0);
                entries << plain(index.data().toString());
                if (plain(index.data().toString()) != plain(entry)) continue;
                list->scrollTo(index);
                click(list->viewport(), list->visualRect(index).center());
                return;
            }
        }
        for (QWidget* widget : popup->findChildren<QWidget*>()) {
            if (!widget->isVisible() || ownText(widget).isEmpty()) continue;
            entries << plain(ownText(widget));
            if (plain(ownText(widget)) != plain(entry)) continue;
            click(widget);
            return;
        }
    }
    FAIL() << "no menu entry \"" << entry.toStdString() << "\" among " << entries.join(" | ").toStdString();
}

static QString ownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* fit = qobject_cast<const FitTextLabel*>(widget)) return fit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return edit->toPlainText();
    return {};
}

void Journey::clickText(const QString& text) {
    QWidget* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* widget : reachableWidgets(window()))
            if (plain(ownText(widget)) == plain(text)) {
                found = widget;
                return true;
            }
        return false;
    })) << "no text \""
        << text.toStdString() << "\" among " << shownTexts().join(" | ").toStdString();
    click(found);
}

void Journey::answer(const char* name) {
    QAbstractButton* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
        QWidget* dialog = openDialog(window());
        found = dialog ? dialog->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
        return found && found->isVisible();
    })) << "no question with \""
        << name << "\"";
    click(found);
}

void Journey::closeDialog() {
    AlertDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        dialog = qobject_cast<AlertDialog*>(openDialog(window()));
        return dialog && dialog->closeCross() && dialog->closeCross()->isVisible();
    })) << "no dialog with a ×";
    click(dialog->closeCross());
}

// The visible drop-down of that caption.
static WizardDropdown* dropdown(QWidget* window, const QString& label) {
    for (QWidget* widget : reachableWidgets(window))
        if (auto* found = qobject_cast<WizardDropdown*>(widget))
            if (auto* caption = found->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
                caption && plain(caption->text()) == plain(label))
                return found;
    return nullptr;
}

void Journey::chooseFromDropdown(const QString& label, const QString& entry) {
    WizardDropdown* found = nullptr;
    ASSERT_TRUE(waitFor([&] { return (found = dropdown(window(), label)) && found->pickEnabled(); }))
        << "no drop-down \"" << label.toStdString() << "\" among " << shownTexts().join(" | ").toStdString();
    auto* box = found->findChild<QWidget*>(QStringLiteral("dropdownBox"));
    ASSERT_TRUE(box);
    click(box);
    QWidget* popup = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }))
        << "the drop-down \"" << label.toStdString() << "\" did not open";
    // A long list shows the entry once it has been scrolled to.
    if (auto* list = popup->findChild<QAbstractItemView*>())
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex index = list->model()->index(r, 0);
            QWidget* shown = list->indexWidget(index);
            if (!shown) continue;
            const QList<QLabel*> texts = shown->findChildren<QLabel*>();
            if (std::none_of(texts.begin(), texts.end(),
                             [&](const QLabel* text) { return plain(text->text()) == plain(entry); }))
                continue;
            list->scrollTo(index);
            test::settleEvents();
            break;
        }
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu(entry));
}

QString Journey::dropdownText(const QString& label) const {
    WizardDropdown* found = dropdown(window(), label);
    auto* box = found ? found->findChild<QWidget*>(QStringLiteral("dropdownBox")) : nullptr;
    if (!box) return {};
    for (QLabel* text : box->findChildren<QLabel*>())
        if (text->isVisible() && !text->text().isEmpty()) return plain(text->text());
    return {};
}

QStringList Journey::shownTexts() const {
    QStringList texts;
    for (QWidget* widget : reachableWidgets(window())) {
        QString text = plain(ownText(widget));
        if (text.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = plain(button->toolTip());
        if (!text.isEmpty()) texts << text;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int r = 0; r < view->model()->rowCount(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    if (const QString cell = plain(view->model()->index(r, c).data().toString());
                        !cell.isEmpty())
                        texts << cell;
    }
    return texts;
}

bool Journey::shows(const QString& text) const {
    const QString wanted = plain(text);
    for (const QString& shown : shownTexts())
        if (shown.contains(wanted)) return true;
    return false;
}

// ---- The frame

// The frame of the page on top with its menu in reach: the drawer opened in the narrow layout.
static void openMenu(QWidget* window, MainPage*& frame) {
    ASSERT_TRUE(test::waitUntilHolds([&] { return (frame = shownFrame(window)) != nullptr; }))
        << "no dashboard frame";
    if (frame->wide() || frame->drawerOpen()) return;
    // The narrow bar is drawn by a graphics view: its button is the view's, not the frame's.
    auto* opener =
        frame->topBar() ? frame->topBar()->findChild<QWidget*>(QStringLiteral("drawerButton")) : nullptr;
    ASSERT_TRUE(opener);
    const auto [target, point] = pressTarget(opener, opener->rect().center());
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    ASSERT_TRUE(test::waitUntilHolds([&] { return frame->drawerOpen(); }));
    test::settleEvents();
}

void Journey::chooseTab(const QString& title) {
    MainPage* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMenu(window(), frame));
    QStringList titles;
    for (DashboardTab* tab : frame->tabs()) {
        if (!tab->isVisible()) continue;
        titles << tab->title();
        if (plain(tab->title()) != plain(title)) continue;
        click(tab);
        ASSERT_TRUE(waitFor([&] { return tab->selected(); }));
        test::settleEvents();
        return;
    }
    FAIL() << "no tab \"" << title.toStdString() << "\" among " << titles.join(" | ").toStdString();
}

void Journey::chooseMenuEntry(const QString& title, const QString& tab) {
    if (!tab.isEmpty()) ASSERT_NO_FATAL_FAILURE(chooseTab(tab));
    MainPage* frame = nullptr;
    QStringList titles;
    const auto findTile = [&]() -> TileWidget* {
        for (TileWidget* tile : frame->tiles()) {
            titles << tile->title();
            if (plain(tile->title()) == plain(title)) return tile;
        }
        return nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(openMenu(window(), frame));
    TileWidget* tile = findTile();
    // Without a group named, the merchant looks through the groups for the page.
    if (!tile && tab.isEmpty()) {
        QStringList groups;
        for (DashboardTab* group : frame->tabs())
            groups << group->title();
        for (const QString& group : groups) {
            ASSERT_NO_FATAL_FAILURE(chooseTab(group));
            ASSERT_NO_FATAL_FAILURE(openMenu(window(), frame));
            if ((tile = findTile())) break;
        }
    }
    ASSERT_TRUE(tile) << "no menu entry \"" << title.toStdString() << "\" among "
                      << titles.join(" | ").toStdString();
    ASSERT_FALSE(tile->comingSoon()) << "\"" << title.toStdString() << "\" is coming soon";
    // The tile takes a press on its own row, not on the divider under it.
    click(tile, QPoint(tile->width() / 2, look::menuTileHeight / 2));
    settle();
}

QStringList Journey::menuEntries() {
    MainPage* frame = nullptr;
    openMenu(window(), frame);
    if (!frame) return {};
    QStringList groups;
    for (DashboardTab* group : frame->tabs())
        groups << group->title();
    QStringList titles;
    const auto listTiles = [&] {
        for (TileWidget* tile : frame->tiles())
            titles << tile->title();
    };
    if (groups.isEmpty()) listTiles();
    for (const QString& group : groups) {
        chooseTab(group);
        openMenu(window(), frame);
        if (frame) listTiles();
    }
    return titles;
}

// ---- Toasts

void Journey::expectErrorToast(const QString& message) {
    m_run->expectedErrors << message;
}

QStringList Journey::toasts() const {
    return ScopedToastLog::messages();
}

} // namespace velmora::journeys
