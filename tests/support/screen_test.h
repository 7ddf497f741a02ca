#pragma once

// The one fixture of the screen tests: the root application offscreen with instant animations and English
// texts, the request layer against the in-process test backend (signIn() stores a valid login token),
// helpers to sign in to a store as the owner or as a member with given rights and to open a route, the
// toast's text, and one reset of every piece of process state a screen touches after each test.
//
//     class OrdersViewTest : public ScreenTest {};
//     TEST_F(OrdersViewTest, ...) {
//         signIn();
//         signInAsOwner();
//         auto* view = open<OrdersView>("/orders");
//         ...
//         expectNoStaleTexts(view);
//         expectNoLatinText(view, {"Rose Trading"});
//     }

#include "core/session_facts.h"
#include "core/text_direction.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "navigation/deferred_modules.h"
#include "navigation/offscreen_app.h"
#include "navigation/permissions.h"
#include "navigation/route_guards.h"
#include "navigation/router.h"
#include "navigation/shell_fixture.h"
#include "net/net_fixture.h"
#include "net/remote_picture.h"
#include "net/session_state.h"
#include "platform/editor_surface.h"
#include "session/app_hub.h"
#include "session/dashboard_slots.h"
#include "session/enabled_services.h"
#include "session/impersonation_switch.h"
#include "session/session_readiness.h"
#include "session/signed_in_session.h"
#include "support/dashboard_state.h"
#include "support/reading_order.h"
#include "support/waits.h"
#include "ui/fit_text_label.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <functional>

namespace velmora::test {

// The plain texts of the catalog `from` that the catalog `to` writes otherwise (and that are no text
// of `to` at all): what would show only when a screen kept a text of the language it left.
inline QSet<QString> catalogOnlyTexts(const char* from, const char* to) {
    const auto read = [](const char* language) {
        QFile file(QStringLiteral(":/l10n/%1.json").arg(QString::fromLatin1(language)));
        if (!file.open(QIODevice::ReadOnly)) return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    };
    const QJsonObject source = read(from);
    const QJsonObject target = read(to);
    QSet<QString> targetTexts;
    for (auto it = target.begin(); it != target.end(); ++it)
        if (it->isString()) targetTexts.insert(it->toString().trimmed());
    QSet<QString> texts;
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (!it->isString() || !target.contains(it.key())) continue;
        const QString text = it->toString().trimmed();
        if (text.isEmpty() || text.contains(u'{') || targetTexts.contains(text)) continue;
        texts.insert(text);
    }
    return texts;
}

// Every text the page shows a person, with its widget and what it is ("tooltip", "text", "placeholder",
// "header"): the visible labels, buttons, placeholders, tooltips and table headers.
inline void
forEachShownText(QWidget* page,
                 const std::function<void(const QWidget*, const QString&, const QString&)>& visit) {
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(page->window())) continue;
        visit(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) visit(widget, "text", label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            visit(widget, "text", button->text());
        if (const auto* fit = qobject_cast<const FitTextLabel*>(widget)) visit(widget, "text", fit->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget))
            visit(widget, "placeholder", field->placeholderText());
        if (const auto* header = qobject_cast<const QHeaderView*>(widget); header && header->model())
            for (int section = 0; section < header->count(); ++section)
                visit(widget, "header",
                      header->model()->headerData(section, header->orientation()).toString());
    }
}

// Switches the interface to the other language with the page open, and fails for every visible
// label, button, placeholder, tooltip or table header that still shows a catalog text of the
// language it left, but for the texts the screen shows in one language by design (`fixed`). The language
// it started in is loaded again after.
inline void expectNoStaleTexts(QWidget* page, const QSet<QString>& fixed = {}) {
    ASSERT_TRUE(page);
    const bool arabic = l10n::arabicInterface();
    const QSet<QString> left = catalogOnlyTexts(arabic ? "ar" : "en", arabic ? "en" : "ar");
    S::load(arabic ? "en" : "ar");
    // What a screen rebuilt goes before the next frame is painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QStringList stale;
    const auto check = [&](const QWidget* widget, const QString& what, const QString& text) {
        if (left.contains(text.trimmed()) && !fixed.contains(text.trimmed()))
            stale << QStringLiteral("%1 %2 %3: \"%4\"")
                         .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                              what, text);
    };
    forEachShownText(page, check);
    S::load(arabic ? "ar" : "en");
    QCoreApplication::processEvents();
    EXPECT_TRUE(stale.isEmpty()) << stale.join(u'\n').toStdString();
}

// The Latin words an Arabic page may show without being the merchant's data: the names the Arabic
// catalog itself writes in Latin letters ("WhatsApp", "OMR", "SKU", ...).
inline const QSet<QString>& arabicCatalogLatinWords() {
    static const QSet<QString> words = [] {
        QSet<QString> found;
        QFile file(QStringLiteral(":/l10n/ar.json"));
        if (!file.open(QIODevice::ReadOnly)) return found;
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
        const QString all = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : latin.globalMatch(all))
            found.insert(match.captured(0).toLower());
        return found;
    }();
    return words;
}

// Fails for every run that reads left to right (a phone number with its plus, an e-mail or web address,
// a path, a version, a number with its plus, a signed amount, a code, a Latin sentence:
// support/reading_order.h) that a visible label, button, placeholder, typed text, tooltip, table header or
// table cell of the page shows out of its order, each laid out as its widget lays it: a label and a
// tooltip in the direction of their text's first strong letter, a FitTextLabel and a table's start-aligned
// cell line by line the same way, the rest in the widget's direction. Run by expectNoLatinText on every
// page it looks at, laid out from the right.
inline void expectRunsInOrder(QWidget* page) {
    ASSERT_TRUE(page);
    QStringList found;
    const auto check = [&](const QWidget* widget, const QString& what, const QString& shown,
                           const std::function<Qt::LayoutDirection(const QString&)>& directionOf) {
        const QString text =
            Qt::mightBeRichText(shown) ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown;
        for (const QString& line : text.split(u'\n'))
            for (const QString& run : runsOutOfOrder(line, directionOf(line)))
                found << QStringLiteral("%1 %2 %3: \"%4\" in \"%5\"")
                             .arg(QString::fromLatin1(widget->metaObject()->className()),
                                  widget->objectName(), what, run, l10n::withoutIsolates(line));
    };
    const auto byText = [](const QString& line) {
        return line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    };
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(page->window())) continue;
        const Qt::LayoutDirection own = widget->layoutDirection();
        const auto byWidget = [own](const QString&) { return own; };
        check(widget, QStringLiteral("tooltip"), widget->toolTip(), byText);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // A plain label lays all its lines in the direction of its whole text.
            const QString text = label->text();
            const Qt::LayoutDirection whole = byText(text);
            if (Qt::mightBeRichText(text))
                check(widget, "text", text, byText);
            else
                check(widget, "text", text, [whole](const QString&) { return whole; });
        }
        if (const auto* fit = qobject_cast<const FitTextLabel*>(widget))
            check(widget, "text", fit->text(),
                  [own](const QString& line) { return directionOfText(line).value_or(own); });
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            check(widget, "text", button->text(), byWidget);
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            check(widget, "placeholder", field->placeholderText(), byWidget);
            check(widget, "typed text", field->text(), byWidget);
        }
        // A text box lays its lines in its document's direction, else in its own.
        QTextDocument* document = nullptr;
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) document = plain->document();
        if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) document = rich->document();
        if (document) {
            const Qt::LayoutDirection set = document->defaultTextOption().textDirection();
            const Qt::LayoutDirection lines = set == Qt::LayoutDirectionAuto ? own : set;
            check(widget, "typed text", document->toPlainText(), [lines](const QString&) { return lines; });
        }
        if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            if (header->model())
                for (int section = 0; section < header->count(); ++section)
                    check(widget, "header",
                          header->model()->headerData(section, header->orientation()).toString(), byWidget);
        } else if (const auto* table = qobject_cast<const QTableView*>(widget); table && table->model()) {
            // A table's cell at its start side lays each line in its own direction, as the list kit draws
            // it; a centred, end-aligned or wrapped one takes the table's (lists that paint their rows
            // themselves are left to their own tests).
            const QAbstractItemModel* model = table->model();
            const QModelIndex root = table->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row)
                for (int column = 0; column < model->columnCount(root); ++column) {
                    const QModelIndex index = model->index(row, column, root);
                    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
                    const bool own =
                        !table->wordWrap() && (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignLeading) == 0;
                    check(widget, "cell", index.data(Qt::DisplayRole).toString(),
                          own ? std::function(byText) : std::function(byWidget));
                }
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// Fails for every visible label, button, placeholder, tooltip or table header of the page, shown in
// Arabic, that holds a Latin word which is neither a name the Arabic catalog writes in Latin nor one of
// `allowed` (the merchant's data the test put on the page: names, codes, e-mail addresses; a whole text
// or a single word), and for every run it shows out of its order laid out from the right
// (expectRunsInOrder). A page open in English is switched to Arabic for the check and back after.
inline void expectNoLatinText(QWidget* page, const QSet<QString>& allowed = {}) {
    ASSERT_TRUE(page);
    const bool arabic = l10n::arabicInterface();
    if (!arabic) {
        S::load("ar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QSet<QString> words = arabicCatalogLatinWords();
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    for (const QString& text : allowed)
        for (const QRegularExpressionMatch& match : latin.globalMatch(text))
            words.insert(match.captured(0).toLower());
    QStringList latinTexts;
    const auto check = [&](const QWidget* widget, const QString& what, const QString& shown) {
        // A rich text is read as a person sees it, without its tags.
        const QString text =
            Qt::mightBeRichText(shown) ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown;
        if (text.isEmpty() || allowed.contains(text.trimmed())) return;
        for (const QRegularExpressionMatch& match : latin.globalMatch(text))
            if (!words.contains(match.captured(0).toLower())) {
                latinTexts << QStringLiteral("%1 %2 %3: \"%4\"")
                                  .arg(QString::fromLatin1(widget->metaObject()->className()),
                                       widget->objectName(), what, text);
                return;
            }
    };
    forEachShownText(page, check);
    // The page as it reads in Arabic, laid out from the right as the application lays it there.
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
    if (direction != Qt::RightToLeft) {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QCoreApplication::processEvents();
    }
    expectRunsInOrder(page);
    if (direction != Qt::RightToLeft) {
        QApplication::setLayoutDirection(direction);
        QCoreApplication::processEvents();
    }
    if (!arabic) {
        S::load("en");
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(latinTexts.isEmpty()) << latinTexts.join(u'\n').toStdString();
}

class ScreenTest : public NetTest, protected testing::OffscreenApp {
protected:
    void SetUp() override {
        NetTest::SetUp();
        resetProcessState();
        openApp();
    }
    void TearDown() override {
        finishRequests();
        LoadingOverlay::instance().dismiss();
        closeApp();
        resetProcessState();
        NetTest::TearDown();
    }

    // Every piece of process state that screens and the shell keep between pages.
    static void resetProcessState() {
        clearDashboardState();
        SessionRights::instance().setCurrentRoutePageId(std::nullopt);
        RouteState::setOpeningPageId(std::nullopt);
        PageAccess::setReadOnlyProvider({});
        setPageFrameFactory({});
        setDesignBarProvider({});
        session::dashboardSlots().clearForSignOut();
        session::dashboardSlots().setNotificationCount(0);
        session::dashboardSlots().setStoreChecklist(nullptr);
        // A loaded machine may answer a screen's hub negotiation late; a hung one still ends the test.
        session::hubLimits() = {.requestTimeoutMs = kWaitBoundMs, .handshakeTimeoutMs = kWaitBoundMs};
        net::clearRemotePictures();
        S::load("en");
        SessionFacts::reset();
        SessionFacts::setCurrentLocale(QStringLiteral("en"));
        SessionFacts::setCurrentLanguageCode(QStringLiteral("en"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // Rich text editors show the recording fake: no screen test starts the browser engine.
        platform::setEditorSurfaceFactory(platform::FakeEditorSurface::factory());
    }

    // Signed in to a store with these services, its post-login load done, as its owner.
    static void signInAsOwner(const QString& services = QStringLiteral("ecommerce,whatsapp")) {
        testing::signInToStore(services);
        testing::actAsOwner();
    }
    // The same as a member with these rights (area key to PermissionLevel).
    static void signInAsMember(QMap<QString, qint64> levels,
                               const QString& services = QStringLiteral("ecommerce,whatsapp")) {
        testing::signInToStore(services);
        MyPermissionsEntity rights;
        rights.isOwner = false;
        rights.grantsAll = false;
        rights.levels = std::move(levels);
        SessionRights::instance().setCurrentPermissions(rights);
    }

    // The interface in that language ("ar" or "en"), laid out from its side, in a window of that size.
    void showIn(const char* language, int width, int height = 800) {
        S::load(language);
        QApplication::setLayoutDirection(QString::fromLatin1(language) == u"ar" ? Qt::RightToLeft
                                                                                : Qt::LeftToRight);
        app->resize(width, height);
    }
    // Replaces the stack with the route and finds the screen on the page it opened.
    template <class Screen> Screen* open(const QString& route, const QVariant& argument = {}) {
        router().replaceAll(route, argument);
        return shownScreen<Screen>();
    }
    template <class Screen> [[nodiscard]] Screen* shownScreen() const {
        RoutePage* top = router().currentPage();
        return top ? top->findChild<Screen*>() : nullptr;
    }
    // The screen once the page on top shows it (an editor opened by id alone shows after its record
    // arrives); null when it never does.
    template <class Screen> [[nodiscard]] Screen* waitForScreen() const {
        Screen* screen = nullptr;
        waitFor([&] { return (screen = shownScreen<Screen>()) != nullptr; });
        return screen;
    }
    static bool waitFor(const std::function<bool()>& done, int ms = kWaitBoundMs) {
        return waitUntilHolds(done, ms);
    }
};

} // namespace velmora::test
